/*
 * Lets the cashier choose how much of a due amount to pay now, then takes that payment on the
 * payment page. A hidden line edit holds the typed text for the keypad, and each change to it runs
 * refresh, which redraws the amount, the caption and the pay button. The button and the keypad's
 * submit both lead to onPay, which checks the bounds, sets paying_ and starts the coroutine that
 * waits for the payment page. That page's result then closes the dialog and is passed on through
 * the navigator. Limits are compared in hundredths, not as doubles.
 */
#include "rodi/app/ui/orders/credit_settlement/settle_amount_dialog.h"

#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/credit_settlement/credit_settlement_posting.h"
#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_payment/domain/payment_result.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/numpad/numpad.h"

namespace rodi {

namespace {

// An empty session currency falls back to INR, so the symbol and the caption's price still get a
// code to format with.
QString settleCurrencyCode() {
    const QString code = zt_widgets::sessionCurrencyCode();
    return code.isEmpty() ? QStringLiteral("INR") : code;
}

// The tender, amount and reference of each line: never the card holder's
// name, the card's digits or its expiry.
QString paymentResultSummary(const QVariant& result) {
    // A valid result of some other type reads "not paid", while an invalid QVariant reads "none".
    if (!result.canConvert<zt_payment::ZTPaymentSuccess>()) {
        return result.isValid() ? QStringLiteral("not paid") : QStringLiteral("none");
    }
    const auto paid = result.value<zt_payment::ZTPaymentSuccess>();
    QStringList lines;
    for (const zt_core::OrderPayment& p : paid.payments) {
        lines << QStringLiteral("%1 %2 ref %3").arg(p.paymentType).arg(p.amount, 0, 'f', 2).arg(p.referenceId);
    }
    return QStringLiteral("paid [%1]").arg(lines.join(QStringLiteral(", ")));
}

}  // namespace

QString SettleAmountDialog::amountInput(double dueAmount) {
    // Written as !(x > 0) so that NaN gives an empty text too; x <= 0 would let it through.
    if (!(dueAmount > 0)) return {};
    if (dueAmount == std::trunc(dueAmount)) return QString::number(static_cast<qint64>(dueAmount));
    // 1250.5 becomes "1250.50" and then "1250.5". 99.999 is not whole but rounds to "100.00",
    // which the pattern cuts to "100.", so the bare dot has to go as well.
    QString text = QString::number(dueAmount, 'f', 2);
    text.remove(QRegularExpression(QStringLiteral("0+$")));
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}

double SettleAmountDialog::parsedAmount(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

SettleAmountDialog::SettleAmountDialog(double dueAmount, qint64 customerId, std::optional<QString> customerName,
                                       std::optional<QString> customerPhone, QWidget* parent)
    : QWidget(parent),
      dueAmount_(dueAmount),
      customerId_(customerId),
      customerName_(std::move(customerName)),
      customerPhone_(std::move(customerPhone)),
      dueInput_(amountInput(dueAmount)),
      customer_(std::make_unique<cart::SelectedCustomerCubit>()) {
    setObjectName(QStringLiteral("settleAmountDialog"));
    setFocusPolicy(Qt::StrongFocus);
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(12);

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(texts->enter_amount_to_pay(), this);
    title->setObjectName(QStringLiteral("settleAmountTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #101828;"));
    header->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("settleAmountClose"));
    close->setFlat(true);
    close->setFocusPolicy(Qt::NoFocus);
    close->setFixedSize(32, 32);
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close);
    column->addLayout(header);

    display_ = new QLabel(this);
    display_->setObjectName(QStringLiteral("settleAmountDisplay"));
    display_->setAlignment(Qt::AlignCenter);
    column->addWidget(display_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("settleAmountCaption"));
    caption_->setAlignment(Qt::AlignCenter);
    column->addWidget(caption_);

    // The keypad's text; the display shows it.
    amountController_ = new QLineEdit(dueInput_, this);
    // Starts with the full due amount, so paying everything needs no typing.
    amountController_->setObjectName(QStringLiteral("settleAmountField"));
    amountController_->hide();
    zt_widgets::Numpad::Options pad;
    const double due = dueAmount_;
    // Caps the text at the due amount: with 1250.50 due, 1250.51 is 125051 against 125050 and
    // fails. Zero passes here, since the lower bound is checked by inBounds.
    pad.validator = [due](const QString& text) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok && toHundredths(value) <= toHundredths(due);
    };
    pad.enableKeyboard = true;
    pad.onSubmit = [this] { submit(); };
    numpad_ = new zt_widgets::Numpad(zt_widgets::NumpadType::billing, amountController_, pad, this);
    numpad_->setObjectName(QStringLiteral("settleAmountNumpad"));
    numpad_->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(numpad_, 1);

    pay_ = new zt_core::PrimaryButton(texts->pay_amount(), false, {}, this);
    pay_->setObjectName(QStringLiteral("settleAmountPay"));
    // Taking no focus, the button leaves key presses with the keypad after a click.
    pay_->setFocusPolicy(Qt::NoFocus);
    connect(pay_, &QPushButton::clicked, this, [this] { onPay(parsedAmount(amountController_->text())); });
    column->addWidget(pay_);
    // Connected last because refresh uses display_, caption_ and pay_, which must exist by then.
    // The starting text was set before this connection, so refresh is also called once by hand.
    connect(amountController_, &QLineEdit::textChanged, this, [this] { refresh(); });
    refresh();
}

// Defined here because the header only forward-declares SelectedCustomerCubit, and the unique_ptr
// needs the full type to delete it.
SettleAmountDialog::~SettleAmountDialog() = default;

bool SettleAmountDialog::inBounds(double amount) const {
    const qint64 cents = toHundredths(amount);
    return cents > 0 && cents <= toHundredths(dueAmount_);
}

void SettleAmountDialog::refresh() {
    const QString typed = amountController_->text();
    const QString symbol = zt_core::NumberFormatter::currencySymbol(settleCurrencyCode());
    // The grey 0 is only a hint: the field stays empty, parsedAmount gives 0 and the button is
    // off. The label is given markup, so the symbol and the typed text are escaped first.
    if (typed.isEmpty()) {
        display_->setText(QStringLiteral("<span style='color:#101828'>%1 </span><span style='color:#D0D5DD'>0</span>")
                              .arg(symbol.toHtmlEscaped()));
    } else {
        display_->setText(QStringLiteral("<span style='color:#101828'>%1 %2</span>")
                              .arg(symbol.toHtmlEscaped(), typed.toHtmlEscaped()));
    }
    display_->setStyleSheet(QStringLiteral("font-size: 34px; font-weight: 700;"));
    if (amountError_) {
        caption_->setText(*amountError_);
        caption_->setStyleSheet(QStringLiteral("color: #D92D20;"));
    } else {
        caption_->setText(zt_widgets::textsOf(this)->amount() + QStringLiteral(" ") +
                          zt_core::NumberFormatter::price(dueAmount_, settleCurrencyCode()));
        caption_->setStyleSheet(QStringLiteral("color: #667085;"));
    }
    pay_->setEnabled(!paying_ && inBounds(parsedAmount(typed)));
}

void SettleAmountDialog::submit() {
    const double amount = parsedAmount(amountController_->text());
    // An amount out of bounds is ignored here without a message, whereas onPay would show the
    // error.
    if (inBounds(amount)) onPay(amount);
}

void SettleAmountDialog::onPay(double amount) {
    if (paying_) return;
    if (!inBounds(amount)) {
        amountError_ = zt_widgets::textsOf(this)->invalid_amount();
        refresh();
        return;
    }
    amountError_.reset();
    // Set before refresh so that the button goes off at once, and before the payment starts so
    // that a second submit returns at the top of onPay.
    paying_ = true;
    refresh();
    zt_logging::runGuarded(navigateToPaymentPage(amount), QStringLiteral("SettleAmountDialog"));
}

QCoro::Task<void> SettleAmountDialog::navigateToPaymentPage(double amount) {
    // The dialog may be destroyed while the payment page is open. After the co_await the log line
    // uses only the local result, and members are touched only if self is still set.
    QPointer<SettleAmountDialog> self(this);
    zt_core::SelectedCustomer customer;
    customer.id = customerId_;
    customer.firstName = customerName_.value_or(QString());
    customer.phone = customerPhone_.value_or(QString());
    // The cubit is filled before the page receives its pointer; the dialog keeps ownership of it.
    customer_->emitState(customer);
    zt_core::PaymentRequest request;
    request.paymentIds = zt_payment::PaymentModePolicy::forAddCustomerBalance();
    request.transactionType = QStringLiteral("creditSettlement");
    // Carries the chosen part, not the whole debt: 500 typed against 1250.50 due asks for 500.
    request.amountDetail = zt_core::AmountDetail::amount(amount);
    request.validatePan = false;
    request.customerName = customerName_;
    request.customerPhone = customerPhone_;
    auto paying = PaymentPage::navigate(this, std::move(request), {}, customer_.get());
    const QVariant result = co_await std::move(paying);
    zt_logging::LogEngine::instance().info(QStringLiteral("PaymentPageResult - ") + paymentResultSummary(result),
                                           QStringLiteral("SettleAmountDialog"));
    if (!self) co_return;
    self->paying_ = false;
    zt_core::AppNavigator::pop(self, result);
}

void SettleAmountDialog::keyPressEvent(QKeyEvent* event) {
    // Closes without a result, as the close button does, and the key is not passed on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        zt_core::AppNavigator::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettleAmountDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    numpad_->setFocus(Qt::OtherFocusReason);
}

}  // namespace rodi
