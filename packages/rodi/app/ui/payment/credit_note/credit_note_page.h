#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "rodi/domain/tender_pages/credit_note_cubits.h"
#include "zt_core/models/sale/payment_request.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_widgets {
class ObservableText;
}

namespace rodi {

// Pays part of a bill with one of the customer's credit notes: the notes the
// back office holds for the sale's customer, one chosen, and (where the store
// asks for it) a one-time code sent to the customer's phone first. The code
// stays inside its holder: the code dialog gets no expected code and this page
// checks what is typed. The chosen note's id and the amount to apply go to
// onSelected; the page records nothing and does not close itself.
class CreditNotePage : public QWidget {
    Q_OBJECT
public:
    using OnSelected = std::function<void(const QString& creditNoteId, double amount)>;

    // Pushed on its own (side sheet on wider windows).
    static void navigate(QWidget* context, zt_core::PaymentRequest request, OnSelected onSelected, double amount);
    // The page with its state holders, for embedding.
    static CreditNotePage* withBlocProvider(zt_core::PaymentRequest request, OnSelected onSelected, double amount,
                                            QWidget* parent = nullptr, bool isPushed = false);

    CreditNotePage(zt_core::PaymentRequest request, OnSelected onSelected, double amount, CreditNoteCubit* notes,
                   CreditNoteSendOtpCubit* otp, bool isPushed, QWidget* parent = nullptr);

    // The title's tap: the list again, when the sale has a customer phone.
    void refresh();
    void select(const QString& creditNoteId);
    const std::optional<CreditNoteList>& selected() const { return selected_; }
    bool sendsCode() const { return sendsCode_; }

private:
    void onList();
    void onOtp();
    void followSelection();
    void tapBottom();
    void sendCode();
    void openCodeDialog();
    void checkCode(const QString& code);

    zt_core::PaymentRequest request_;
    OnSelected onSelected_;
    double amount_;
    bool sendsCode_;
    QPointer<CreditNoteCubit> notes_;
    QPointer<CreditNoteSendOtpCubit> otp_;
    std::shared_ptr<CreditNoteOtpRequestResponse> sent_;
    std::optional<CreditNoteList> selected_;
    std::vector<CreditNoteList> listed_;
    bool requested_ = false;

    QVBoxLayout* body_ = nullptr;
    QPushButton* bottomButton_ = nullptr;
    QWidget* bottomBusy_ = nullptr;
    QPointer<QWidget> dialog_;
    zt_widgets::ObservableText* codeError_ = nullptr;
};

}  // namespace rodi
