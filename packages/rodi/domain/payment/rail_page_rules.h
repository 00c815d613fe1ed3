#pragma once

// What the pages that follow a started payment on the sibling product's
// rails compute without a screen: the time left to a request's expiry, the
// fee breakdown, the Duro start's checks, the USSD bank search, and the two
// state holders those pages read (the Duro panel's and the bank list's).

#include <optional>
#include <variant>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_payment/presentation/blocs/payment/payment_state.h"

namespace rodi::payment {

// "00:09:05" for 545 s; "1 days 02:00:00" from a whole day on. Hours wrap at
// 24 (the days carry them).
QString formatExpiryTime(qint64 seconds);
// Seconds from now to the expiry (whole epoch milliseconds as text),
// truncated towards zero; 0 when the text is no whole number.
qint64 secondsUntilExpiry(const QString& expiryMillis, qint64 nowMillis);
// What the merchant keeps of a rail payment: the amount less fee and tax.
double youReceive(double amount, std::optional<double> fee, std::optional<double> tax);

// Why the Duro start sends nothing (the amount first, then the empty id);
// none when it may go. The id is taken as typed, blanks and all.
std::optional<QString> duroProceedRefusal(double amount, const QString& accountId);

// The banks whose name holds the text, letter case ignored, in list order;
// an empty text gives the whole list.
std::vector<zt_core::Bank> filterBanks(const std::vector<zt_core::Bank>& banks, const QString& text);

// ---- the Duro panel's state holder, driven by the payment page ----
struct PayWithDuroInitial {};
struct PayWithDuroInitiated {
    zt_payment::PaymentCheckStatus status;
};
struct PayWithDuroSuccess {};
struct PayWithDuroError {};
struct PayWithDuroExpired {};
struct PayWithDuroCancelled {};
using PayWithDuroListStates = std::variant<PayWithDuroInitial, PayWithDuroInitiated, PayWithDuroSuccess,
                                           PayWithDuroError, PayWithDuroExpired, PayWithDuroCancelled>;

// Every call emits, so two errors in a row both reach the panel.
class PayWithDuroCubit : public zt_core::Cubit<PayWithDuroListStates> {
    Q_OBJECT
public:
    explicit PayWithDuroCubit(QObject* parent = nullptr) : Cubit(PayWithDuroInitial{}, parent) {}
    void payWithDuroInitiated(zt_payment::PaymentCheckStatus status) { emitState(PayWithDuroInitiated{std::move(status)}); }
    void payWithDuroSuccess() { emitState(PayWithDuroSuccess{}); }
    void payWithDuroError() { emitState(PayWithDuroError{}); }
    void payWithDuroExpired() { emitState(PayWithDuroExpired{}); }
    void payWithDuroCancelled() { emitState(PayWithDuroCancelled{}); }
};

// ---- the USSD bank list ----
struct UssdBanksListInitial {};
struct UssdBanksListLoading {};
struct UssdBanksListSuccess {
    std::vector<zt_core::Bank> banks;
};
struct UssdBanksListError {
    QString message;
};
using UssdBanksListStates =
    std::variant<UssdBanksListInitial, UssdBanksListLoading, UssdBanksListSuccess, UssdBanksListError>;

// Over the registered GetUssdBanksUseCase.
class GetUssdPaymentsBanksCubit : public zt_core::Cubit<UssdBanksListStates> {
    Q_OBJECT
public:
    explicit GetUssdPaymentsBanksCubit(QObject* parent = nullptr) : Cubit(UssdBanksListInitial{}, parent) {}
    QCoro::Task<void> getUssdPaymentBanksList();
};

}  // namespace rodi::payment
