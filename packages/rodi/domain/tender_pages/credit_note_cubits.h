#pragma once

// The state holders of the credit-note tender: the customer's notes, and the
// one-time code the back office sends to the customer before a note is
// redeemed. The customers' add-balance page sends its code the same way.

#include <memory>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_core/cubits/state_holder.h"

namespace rodi {

struct CreditNoteListInitial {};
struct CreditNoteListLoading {};
struct CreditNoteListSuccess {
    std::vector<CreditNoteList> notes;
};
struct CreditNoteListError {
    QString message;
};
using CreditNoteListStates =
    std::variant<CreditNoteListInitial, CreditNoteListLoading, CreditNoteListSuccess, CreditNoteListError>;

class CreditNoteCubit : public zt_core::Cubit<CreditNoteListStates> {
    Q_OBJECT
public:
    explicit CreditNoteCubit(QObject* parent = nullptr) : Cubit(CreditNoteListInitial{}, parent) {}
    QCoro::Task<void> getCreditNoteList(QString phone);
};

// The reply holds the code itself (OneTimePassword): states are copied, the
// code never is, so the reply is shared.
struct CreditNoteSendOtpInitial {};
struct CreditNoteSendOtpLoading {};
struct CreditNoteSendOtpSuccess {
    std::shared_ptr<CreditNoteOtpRequestResponse> response;
};
struct CreditNoteSendOtpError {
    QString message;
};
using CreditNoteSendOtpStates =
    std::variant<CreditNoteSendOtpInitial, CreditNoteSendOtpLoading, CreditNoteSendOtpSuccess, CreditNoteSendOtpError>;

class CreditNoteSendOtpCubit : public zt_core::Cubit<CreditNoteSendOtpStates> {
    Q_OBJECT
public:
    explicit CreditNoteSendOtpCubit(QObject* parent = nullptr) : Cubit(CreditNoteSendOtpInitial{}, parent) {}
    QCoro::Task<void> sendOtpForCreditNote(QString phone, double amount);
};

struct CreditNoteRules {
    // What a note can pay at most: what is left of it when the back office
    // gives its balance (a part-redeemed note pays no more than that, a note
    // spent whole nothing), else its amount.
    static double redeemable(const CreditNoteList& note);
    // What a note redeemed with a code pays: never more than it can pay, nor
    // than is left to pay.
    static double codedAmount(const CreditNoteList& note, double payingAmount);
    // The customer's balance as the card shows it: the first note's, through
    // the configured multiplier; 0 without notes.
    static double shownBalance(const std::vector<CreditNoteList>& notes);
    // The first note of that id, or none.
    static const CreditNoteList* find(const std::vector<CreditNoteList>& notes, const QString& id);
};

}  // namespace rodi
