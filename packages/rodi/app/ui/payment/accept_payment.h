#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/global_types_pojo.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt_core {
class DelayTimer;
}
namespace zt_payment {
class GetBanksCubit;
class GetMappedPaymentTerminalCubit;
class GetMappedPaymentTerminalsUseCase;
class GetPosDevicesCubit;
}  // namespace zt_payment

namespace zt_widgets {
class InputChequeAdditionalDetails;
class InputWalletAdditionalDetails;
class ObservableText;
class PayableAmount;
}  // namespace zt_widgets

namespace rodi {

// How the accept sheet is opened for one tender.
struct AcceptPaymentConfig {
    zt_core::Payment tender;
    double amount = 0;  // due in a sale; the tender's cap in a refund
    bool isRefund = false;
    std::optional<double> refundCap;
    std::optional<double> settleableRefundTotal;
    bool readOnly = false;
    bool supportsExternalPendingFlow = false;
    bool page = true;
    std::function<void(const zt_core::AcceptPaymentModel&)> onAccept;  // used when not a page
    std::vector<zt_core::CardTypes> cardTypes;
    std::vector<zt_core::WalletTypes> walletTypes;
    // The tender's display name; none: read from the sheet's own context.
    std::optional<QString> tenderName;
    // The store setting "enableManualCardPayment".
    bool manualCardPaymentEnabled = false;
    // A manager's approval of the manual card entry; none refuses it.
    std::function<QCoro::Task<bool>(QWidget* context)> approveManualCard;
    // The cloud terminals mapped to this device; none: the registered use case.
    std::shared_ptr<zt_payment::GetMappedPaymentTerminalsUseCase> mappedTerminals;
    // The pause before the fixed POS-device and bank lists; none: Qt's.
    std::shared_ptr<zt_core::DelayTimer> listDelay;
};

// The title's tender name: the key's display name, the tender's name when
// none is known.
QString tenderDisplayName(const QObject* context, const zt_core::Payment& tender);

// Where the cashier confirms one tender: the amount to take (or pay back)
// and what the tender needs (change for cash, card, wallet, cheque details).
// Pushed as a page it closes with the model; embedded it hands the model to
// onAccept and stays, emptied for the next tender.
class AcceptPayment : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<std::optional<zt_core::AcceptPaymentModel>> navigate(QWidget* context,
                                                                            AcceptPaymentConfig config);

    explicit AcceptPayment(AcceptPaymentConfig config, QWidget* parent = nullptr);

    const zt_core::AcceptPaymentModel& model() const { return model_; }
    const AcceptPaymentConfig& config() const { return config_; }
    QWidget* amountField() const;
    QString changeLine() const;
    QString title() const;
    QString buttonText() const;
    // The last refusal shown, for the cashier as a warning.
    const QString& lastMessage() const { return lastMessage_; }
    void setTransactionNumber(const QString& text);
    void setLastFourDigits(const QString& text);
    // Accept with the current model.
    void accept();
    // The manual card entry: opening it asks a manager first.
    QCoro::Task<void> setManualCardEntryOpen(bool open);
    bool isManualCardApproved() const { return manualApproved_; }
    bool isManualCardEntryOpen() const { return manualOpen_; }
    // The cloud terminal chosen (the first listed until one is picked).
    const std::optional<QString>& selectedTerminal() const { return terminalSerial_; }
    void setUseOtherBanks(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onAmountText();
    void addCardDetails(QWidget* holder, QVBoxLayout* into);
    void onTerminals();
    QWidget* buildOtherBanks();
    void warn(const QString& message);
    void refreshButton();

    AcceptPaymentConfig config_;
    zt_core::AcceptPaymentModel model_;
    zt_widgets::ObservableText* amountText_;
    zt_widgets::ObservableText* transactionNumber_;
    zt_widgets::ObservableText* lastFourDigits_;
    zt_widgets::ObservableText* cardType_;
    zt_widgets::PayableAmount* amount_ = nullptr;
    QPointer<zt_widgets::InputChequeAdditionalDetails> cheque_;
    QPointer<zt_widgets::InputWalletAdditionalDetails> wallet_;
    QLabel* title_ = nullptr;
    QLabel* change_ = nullptr;
    QPushButton* button_ = nullptr;
    QString lastMessage_;
    bool manualApproved_ = false;
    bool manualOpen_ = false;
    QWidget* manualBody_ = nullptr;
    QPushButton* manualToggle_ = nullptr;
    zt_payment::GetMappedPaymentTerminalCubit* terminals_ = nullptr;
    QVBoxLayout* terminalArea_ = nullptr;
    std::optional<QString> terminalSerial_;
    zt_payment::GetPosDevicesCubit* posDevices_ = nullptr;
    zt_payment::GetBanksCubit* banks_ = nullptr;
    QCheckBox* useOtherBanks_ = nullptr;
    QWidget* otherBanks_ = nullptr;
    bool started_ = false;
    bool focusGiven_ = false;
};

}  // namespace rodi
