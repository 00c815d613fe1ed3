#pragma once

// A customer's balance top-up: the amount on the number pad (or a quick
// key), the PAN an Indian store needs above 50000, the customer's one-time
// code when the store asks for it, the payment page with every money tender,
// then the advance payment: the success view, one "Advance Payment"
// receipt, and the page closes with true. A payment whose post fails is kept
// in the outbox and the page says so; it is never taken twice.

#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/customers/add_balance_cubit.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/tender_pages/credit_note_cubits.h"
#include "zt_core/models/customer/customer_info.h"
#include "zt_core/models/order/status_screen_model.h"
#include "zt_core/models/sale/payment_request.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zt_widgets {
class Numpad;
class ObservableText;
}  // namespace zt_widgets

namespace rodi {

class GetPrinterCubit;
namespace cart {
class SelectedCustomerCubit;
}

// What the page works with; fromLocator() gives the program's own.
struct AddCustomerBalanceServices {
    AddBalanceServices balance;
    std::shared_ptr<zt_core::TimerFactory> timers;
    // The payment page: completes with a ZTPaymentSuccess, a PanUpdateRequested or nothing.
    std::function<QCoro::Task<QVariant>(QWidget*, zt_core::PaymentRequest, cart::SelectedCustomerCubit*)> pay;
    // The success view, as a dialog or as a page; completes when it closes.
    std::function<QCoro::Task<QVariant>(QWidget*, zt_core::StatusScreenModel, bool dialog)> showSuccess;
    std::function<std::shared_ptr<GetPrinterCubit>()> printers;
    std::function<bool()> indiaMarket;
    std::function<bool()> sendsOtp;  // "sendOtpOnCreditNotePayment"
    GetCustomerCubit::Source customers;  // empty: the program's customer use case

    static AddCustomerBalanceServices fromLocator();
};

class AddCustomerBalancePage : public QWidget {
    Q_OBJECT
public:
    // Opens the page (a side panel on large windows); completes with true
    // after a credited top-up, nothing otherwise.
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::CustomerInfo customerInfo, qint64 customerAccountId,
                                          QString panNumber, QString phone,
                                          AddCustomerBalanceServices services = AddCustomerBalanceServices::fromLocator());

    AddCustomerBalancePage(zt_core::CustomerInfo customerInfo, qint64 customerAccountId, QString panNumber,
                           QString phone, AddCustomerBalanceServices services, QWidget* parent = nullptr);
    ~AddCustomerBalancePage() override;

    QLineEdit* amountField() const { return amount_; }
    QString amountErrorText() const;
    QPushButton* payButton() const { return pay_; }
    QPushButton* updatePanButton() const { return updatePan_; }
    zt_widgets::Numpad* numpad() const { return numpad_; }
    AddBalanceCubit& balance() const { return *balance_; }
    UpdatePanCubit& panHolder() const { return *pan_; }
    CreditNoteSendOtpCubit& otpHolder() const { return *otp_; }
    // Receipts sent to the printers so far.
    int receiptsPrinted() const { return receipts_; }

private:
    void onAmountChanged();
    bool validateAmount(double amount);
    // Whether the customer and account are real ones; else says so under the amount.
    bool accountKnown();
    void payAmountTap();
    void sendOtp();
    void showOtpDialog(const QString& message);
    void checkCode(const QString& code);
    QCoro::Task<void> navigateToPayment(QString pan);
    void handleAfterPayment(const QVariant& result);
    void updatePan(std::optional<QString> pan);
    QCoro::Task<void> askPan();
    void onPanState();
    void onOtpState();
    void onBalanceState();
    void onCustomerState();
    void offerGivingBack(const AddBalanceQueued& refused);
    QCoro::Task<void> openSuccess(double amount);
    QCoro::Task<void> printReceipt(zt_core::CustomerDetail customer);
    void showAmountError();
    void followBusy();

    zt_core::CustomerInfo customerInfo_;
    qint64 customerAccountId_ = 0;
    QString panNumber_;
    QString codePan_;  // the PAN the payment takes once the code is entered
    QString phone_;
    AddCustomerBalanceServices services_;

    UpdatePanCubit* pan_ = nullptr;
    AddBalanceCubit* balance_ = nullptr;
    CreditNoteSendOtpCubit* otp_ = nullptr;
    cart::SelectedCustomerCubit* selectedCustomer_ = nullptr;
    GetCustomerCubit* customer_ = nullptr;

    QLineEdit* amount_ = nullptr;
    QLabel* amountError_ = nullptr;
    QLabel* waiting_ = nullptr;
    QPushButton* pay_ = nullptr;
    QLabel* busy_ = nullptr;
    QPushButton* updatePan_ = nullptr;
    zt_widgets::Numpad* numpad_ = nullptr;
    zt_widgets::ObservableText* codeError_ = nullptr;

    std::optional<QString> checkMessage_;  // the amount check's (PAN) message
    std::optional<QString> amountErrorValue_;  // `amountError`
    bool updatePanOn_ = false;
    bool progressShown_ = false;
    bool paying_ = false;
    // The code of the reply while its dialog is open; never shown or logged.
    std::shared_ptr<CreditNoteOtpRequestResponse> sentCode_;
    QPointer<QWidget> codeDialog_;
    // Each result (credited or waiting) is printed once.
    int resultSerial_ = 0;
    int printedSerial_ = 0;
    int receipts_ = 0;
    bool closedWithResult_ = false;
};

}  // namespace rodi
