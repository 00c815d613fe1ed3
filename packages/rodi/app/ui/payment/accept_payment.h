#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/global_types_pojo.h"

class QLabel;
class QPushButton;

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

private:
    void onAmountText();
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
};

}  // namespace rodi
