#include "rodi/app/ui/payment/accept_payment.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/utils/display_payment_utils.h"
#include "rodi/domain/payment/accept_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/minor_units.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/payment/payment_inputs.h"

namespace rodi {

namespace {

// A refund's keystroke limit: a number above the most that may go back
// through this tender is refused and the field keeps its text.
class MaxAmountFormatter : public zt_core::TextInputFormatter {
public:
    explicit MaxAmountFormatter(qint64 maxMinor) : maxMinor_(maxMinor) {}
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override {
        return payment::acceptsRefundText(newValue.text, maxMinor_) ? newValue : oldValue;
    }

private:
    qint64 maxMinor_;
};

QString amountText(double amount) {
    // At most four decimals and no trailing zeros.
    QString text = QString::number(zt_core::toMinorUnits(amount) / 100.0, 'f', 4);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

QString currency() { return zt_auth::SessionManager::instance().currencyCode(); }

}  // namespace

QString tenderDisplayName(const QObject* context, const zt_core::Payment& tender) {
    return DisplayPaymentUtils::displayName(context, tender.key, tender.name);
}

QCoro::Task<std::optional<zt_core::AcceptPaymentModel>> AcceptPayment::navigate(QWidget* context,
                                                                                AcceptPaymentConfig config) {
    config.page = true;
    // The pushed sheet has no context of its own until it is shown.
    if (!config.tenderName) config.tenderName = tenderDisplayName(context, config.tender);
    auto* sheet = new AcceptPayment(std::move(config));
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, sheet);
    if (answer.canConvert<zt_core::AcceptPaymentModel>()) co_return answer.value<zt_core::AcceptPaymentModel>();
    co_return std::nullopt;
}

AcceptPayment::AcceptPayment(AcceptPaymentConfig config, QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      model_(zt_core::AcceptPaymentModel::ofAmount(config_.amount)),
      amountText_(new zt_widgets::ObservableText(amountText(config_.amount), this)),
      transactionNumber_(new zt_widgets::ObservableText(QString(), this)),
      lastFourDigits_(new zt_widgets::ObservableText(QString(), this)),
      cardType_(new zt_widgets::ObservableText(QStringLiteral("Card Type"), this)) {
    setObjectName(QStringLiteral("acceptPayment"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#acceptPayment { background: white; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    title_ = new QLabel((config_.isRefund ? QStringLiteral("Refund via ") : QStringLiteral("Pay via ")) +
                            (config_.tenderName ? *config_.tenderName : tenderDisplayName(this, config_.tender)),
                        this);
    title_->setObjectName(QStringLiteral("acceptTitle"));
    title_->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    column->addWidget(title_);

    zt_core::InputFormatters limits;
    if (config_.isRefund)
        limits.push_back(std::make_shared<MaxAmountFormatter>(payment::maxAllowedMinor(
            config_.tender.key, config_.amount, config_.refundCap, config_.settleableRefundTotal)));
    amount_ = new zt_widgets::PayableAmount(
        config_.isRefund ? QStringLiteral("Refundable Amount") : QStringLiteral("Payable Amount"), config_.readOnly,
        amountText_, limits, this);
    column->addWidget(amount_);
    connect(amountText_, &zt_widgets::ObservableText::changed, this, &AcceptPayment::onAmountText);

    if (!config_.isRefund) {
        change_ = new QLabel(this);
        change_->setObjectName(QStringLiteral("changeBack"));
        change_->setStyleSheet(QStringLiteral("color: #1E8E3E; font-weight: 600;"));
        change_->hide();
        column->addWidget(change_);
        const QString& key = config_.tender.key;
        if (key == QLatin1String("PAYMENT_CARD")) {
            if (!config_.supportsExternalPendingFlow) {
                column->addWidget(new zt_widgets::InputCardTransactionDetails(
                    transactionNumber_, lastFourDigits_, config_.cardTypes, cardType_, std::nullopt, this));
            } else if (zt_core::isNetworkApp()) {
                auto* note = new QLabel(QStringLiteral("Manual card payments are currently disabled. Please contact "
                                                       "the support team to have this feature enabled."),
                                        this);
                note->setWordWrap(true);
                column->addWidget(note);
            }
        } else if (key == QLatin1String("PAYMENT_WALLET")) {
            wallet_ = new zt_widgets::InputWalletAdditionalDetails(config_.walletTypes, this);
            column->addWidget(wallet_);
        } else if (key == QLatin1String("PAYMENT_CHEQUE")) {
            cheque_ = new zt_widgets::InputChequeAdditionalDetails(this);
            column->addWidget(cheque_);
        }
    }
    column->addStretch(1);
    button_ = new QPushButton(this);
    button_->setObjectName(QStringLiteral("acceptButton"));
    button_->setMinimumHeight(55);
    button_->setStyleSheet(QStringLiteral("QPushButton { background: #1565C0; color: white; border-radius: 8px; "
                                          "font-size: 16px; font-weight: 600; }"));
    connect(button_, &QPushButton::clicked, this, &AcceptPayment::accept);
    column->addWidget(button_);
    refreshButton();
}

QWidget* AcceptPayment::amountField() const { return amount_->field(); }

QString AcceptPayment::changeLine() const { return change_ && !change_->isHidden() ? change_->text() : QString(); }

QString AcceptPayment::title() const { return title_->text(); }

QString AcceptPayment::buttonText() const { return button_->text(); }

void AcceptPayment::setTransactionNumber(const QString& text) { transactionNumber_->setValue(text); }

void AcceptPayment::setLastFourDigits(const QString& text) { lastFourDigits_->setValue(text); }

void AcceptPayment::onAmountText() {
    model_ = payment::editedModel(model_, amountText_->value().value_or(QString()), config_.amount, config_.isRefund);
    if (change_) {
        const bool show = config_.tender.name == QLatin1String("Cash") && model_.changeBack() > 0;
        change_->setText(QStringLiteral("Change back ") + zt_core::NumberFormatter::price(model_.changeBack(), currency()));
        change_->setVisible(show);
    }
    refreshButton();
}

void AcceptPayment::refreshButton() {
    button_->setText((config_.isRefund ? QStringLiteral("Refund") : QStringLiteral("Accept")) + QLatin1Char(' ') +
                     zt_core::NumberFormatter::price(model_.amount(), currency()));
}

void AcceptPayment::warn(const QString& message) {
    lastMessage_ = message;
    zt_core::showSnackBar(this, message);
}

void AcceptPayment::accept() {
    payment::CardDetailsInput card;
    card.isRefund = config_.isRefund;
    card.verifyingFlavour = zt_core::isNetworkApp();
    card.supportsExternalPendingFlow = config_.supportsExternalPendingFlow;
    card.transactionNumber = transactionNumber_->value().value_or(QString());
    card.lastFourDigits = lastFourDigits_->value().value_or(QString());
    card.cardType = cardType_->value().value_or(QString());
    if (const auto refusal = payment::cardDetailsRefusal(config_.tender.key, card)) {
        warn(*refusal);
        return;
    }
    zt_core::AcceptPaymentModel::Changes details;
    details.transactionNumber = card.transactionNumber;
    details.lastFourDigit = card.lastFourDigits;
    details.cardType = card.cardType;
    details.originalPayable = config_.amount;
    details.changeBack = model_.changeBack();
    if (cheque_) {
        details.chequeNumber = cheque_->chequeNumber();
        details.bankName = cheque_->bankName();
        details.chequeDate = cheque_->chequeDate();
    }
    if (wallet_) details.walletType = wallet_->selectedWalletType();
    const zt_core::AcceptPaymentModel final = model_.copyWith(model_.amount(), details);
    const qint64 maxMinor =
        payment::maxAllowedMinor(config_.tender.key, config_.amount, config_.refundCap, config_.settleableRefundTotal);
    const auto taken = payment::acceptAmount(final, config_.tender, config_.amount, maxMinor);
    if (const auto* message = std::get_if<QString>(&taken)) {
        if (message->startsWith(QLatin1String("Amount should be less")))
            warn(*message + zt_core::NumberFormatter::price(maxMinor / 100.0, currency()));
        else
            warn(*message);
        return;
    }
    const zt_core::AcceptPaymentModel accepted = std::get<zt_core::AcceptPaymentModel>(taken);
    lastMessage_.clear();
    if (config_.page) {
        zt_core::AppNavigator::pop(this, QVariant::fromValue(accepted));
        return;
    }
    transactionNumber_->setValue(QString());
    lastFourDigits_->setValue(QString());
    amountText_->setValue(QString());
    if (config_.onAccept) config_.onAccept(accepted);
}

}  // namespace rodi
