/*
 * Follows a bank transfer or USSD payment that is still pending, until it is paid, cancelled or
 * expired. One timer counts down to the expiry and another sends status checks to the page's own
 * PaymentBloc; the buttons send checks and cancels the same way, and the answers come back as
 * states to onState. Three flags tie this together: checkInFlight_ keeps checks from overlapping,
 * showProgress_ separates a check the cashier asked for from a silent poll, and closed_ makes the
 * page ignore what arrives after it has closed. Endings go through close(), which stops both
 * timers before the page is popped.
 */
#include "rodi/app/ui/payment/tavoro_pending_payment_status/pending_payment_status_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/rail_page_support.h"
#include "rodi/domain/payment/rail_page_rules.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"

namespace rodi {

using namespace rail_pages;

namespace {

// The value is named `name` and its caption "<name>Label", as in "pendingTotal" and
// "pendingTotalLabel". The caption takes the spare width, which pushes the value to the right
// edge.
QHBoxLayout* pendingRow(const QString& label, const QString& value, const QString& name, QWidget* parent,
                        const QString& valueStyle = QString()) {
    auto* row = new QHBoxLayout;
    row->addWidget(textLabel(label, name + QStringLiteral("Label"), parent), 1);
    row->addWidget(textLabel(value, name, parent, valueStyle));
    return row;
}

}  // namespace

QCoro::Task<void> PendingPaymentStatusPage::navigate(QWidget* context, Args args,
                                                     zt_payment::PaymentBlocServices services) {
    co_await zt_core::AppNavigator::adaptivePush(context, withBlocProvider(std::move(args), std::move(services)));
}

PendingPaymentStatusPage* PendingPaymentStatusPage::withBlocProvider(Args args, zt_payment::PaymentBlocServices services,
                                                                     QWidget* parent) {
    return new PendingPaymentStatusPage(std::move(args), std::move(services), parent);
}

PendingPaymentStatusPage::PendingPaymentStatusPage(Args args, zt_payment::PaymentBlocServices services, QWidget* parent)
    : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("pendingPaymentStatusPage"));
    // Key presses reach keyPressEvent only if the page can hold the focus.
    setFocusPolicy(Qt::StrongFocus);
    setProperty("barrierLocked", true);
    // A clock given by the caller is kept; the system time is just the default.
    if (!args_.nowMillis) args_.nowMillis = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // A child of the page, so the state holder and its state end with the page. onState has to
    // allow for that when it runs the success callback.
    bloc_ = new zt_payment::PaymentBloc(std::move(services), this);
    countdown_ = new RepeatingTimer(this);
    poll_ = new RepeatingTimer(this);
    // Connected before the timers start, so the answer to the first check finds its listener.
    connect(bloc_, &zt_core::StateNotifier::stateChanged, this, &PendingPaymentStatusPage::onState);

    const auto& status = args_.paymentCheckStatus;
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    auto price = [&currency](double value) { return zt_core::NumberFormatter::price(value, currency); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* panel = roundedPanel(QStringLiteral("pendingPanel"), this);
    auto* inner = new QVBoxLayout(panel);
    inner->setContentsMargins(16, 16, 16, 16);
    inner->setSpacing(10);
    inner->addWidget(textLabel(QStringLiteral("Pending Payment"), QStringLiteral("pendingTitle"), panel,
                               QStringLiteral("font-size: 18px; font-weight: 600;")));
    inner->addWidget(dashedLine(panel));
    inner->addLayout(pendingRow(QStringLiteral("Balance Remaining"), price(status.amount), QStringLiteral("pendingBalance"),
                                panel, QStringLiteral("font-weight: 600;")));
    inner->addWidget(dashedLine(panel));

    auto* account = new QFrame(panel);
    account->setObjectName(QStringLiteral("pendingAccountBox"));
    account->setStyleSheet(QStringLiteral("#pendingAccountBox { background: white; border-radius: 10px; }"));
    auto* accountRow = new QHBoxLayout(account);
    auto* left = new QVBoxLayout;
    // Only the caption depends on this: the same paymentText below is shown as an account number
    // for a transfer and as a USSD code otherwise.
    const bool transfer = args_.payment.key == QLatin1String("PAYMENT_BANK_XFER");
    left->addWidget(textLabel(transfer ? QStringLiteral("Account Number") : QStringLiteral("USSD Code"),
                              QStringLiteral("pendingAccountLabel"), account));
    left->addWidget(textLabel(status.paymentText, QStringLiteral("pendingAccount"), account,
                              QStringLiteral("font-weight: 700; font-size: 16px;")));
    accountRow->addLayout(left, 1);
    auto* dotted = new QFrame(account);
    dotted->setObjectName(QStringLiteral("pendingDotted"));
    dotted->setFixedWidth(1);
    dotted->setStyleSheet(QStringLiteral("#pendingDotted { border-left: 1px dotted #B0B7C3; }"));
    accountRow->addWidget(dotted);
    auto* right = new QVBoxLayout;
    right->addWidget(textLabel(QStringLiteral("Bank"), QStringLiteral("pendingBankLabel"), account));
    // The fallback covers a bank name that is absent; one that is present but empty is shown
    // empty.
    right->addWidget(textLabel(args_.bankName.value_or(QStringLiteral("Duro")), QStringLiteral("pendingBank"), account,
                               QStringLiteral("font-weight: 700; font-size: 16px;")));
    accountRow->addLayout(right, 1);
    inner->addWidget(account);

    auto* prices = new QFrame(panel);
    prices->setObjectName(QStringLiteral("pendingPriceBox"));
    prices->setStyleSheet(QStringLiteral("#pendingPriceBox { background: white; border-radius: 10px; }"));
    auto* priceColumn = new QVBoxLayout(prices);
    priceColumn->addLayout(pendingRow(QStringLiteral("Total : "), price(status.amount), QStringLiteral("pendingTotal"),
                                      prices, QStringLiteral("font-weight: 700;")));
    auto* link = new QPushButton(QStringLiteral("View Price Breakdown"), prices);
    link->setObjectName(QStringLiteral("pendingBreakdownLink"));
    link->setFlat(true);
    link->setStyleSheet(QStringLiteral("color: #2A6AB4; text-decoration: underline; text-align: left;"));
    connect(link, &QPushButton::clicked, this, &PendingPaymentStatusPage::toggleBreakdown);
    priceColumn->addWidget(link, 0, Qt::AlignLeft);
    breakdown_ = new QWidget(prices);
    breakdown_->setObjectName(QStringLiteral("pendingBreakdown"));
    auto* breakdownColumn = new QVBoxLayout(breakdown_);
    breakdownColumn->setContentsMargins(0, 0, 0, 0);
    // An absent fee or tax is displayed as 0, but youReceive gets the optionals themselves, so how
    // a missing one enters the net amount is decided there.
    const struct {
        const char* label;
        const char* name;
        double value;
    } lines[] = {
        {"Customer Pays", "pendingCustomerPays", status.amount},
        {"Fee", "pendingFee", status.fee.value_or(0)},
        {"Taxes", "pendingTaxes", status.tax.value_or(0)},
        {"You Receive", "pendingYouReceive", payment::youReceive(status.amount, status.fee, status.tax)},
    };
    for (const auto& line : lines) {
        breakdownColumn->addLayout(pendingRow(QString::fromLatin1(line.label), price(line.value),
                                              QString::fromLatin1(line.name), breakdown_));
        breakdownColumn->addWidget(dashedLine(breakdown_));
    }
    // Starts folded, in keeping with the link's first text, "View Price Breakdown".
    breakdown_->setVisible(false);
    priceColumn->addWidget(breakdown_);
    priceColumn->addLayout(pendingRow(QStringLiteral("Account Name"),
                                      zt_auth::SessionManager::instance().storeName().value_or(QString()),
                                      QStringLiteral("pendingAccountName"), prices));
    priceColumn->addLayout(pendingRow(QStringLiteral("Status"), QStringLiteral("Pending"), QStringLiteral("pendingStatus"),
                                      prices,
                                      QStringLiteral("color: #D32F2F; background: #FDE7EA; border-radius: 8px; "
                                                     "padding: 2px 8px;")));
    auto* expiryRow = new QHBoxLayout;
    expiryRow->addWidget(textLabel(QStringLiteral("Time to Expiry"), QStringLiteral("pendingExpiryLabel"), prices), 1);
    expiry_ = textLabel(QString(), QStringLiteral("pendingExpiry"), prices, QStringLiteral("color: #D32F2F; font-weight: 600;"));
    expiryRow->addWidget(expiry_);
    priceColumn->addLayout(expiryRow);
    inner->addWidget(prices);
    inner->addStretch(1);
    link_ = nullptr;
    column->addWidget(panel, 1);
    auto* bar = new QHBoxLayout;
    auto* cancelButton = outlinedButton(QStringLiteral("Cancel"), QStringLiteral("pendingCancel"), this);
    connect(cancelButton, &QPushButton::clicked, this, &PendingPaymentStatusPage::cancel);
    auto* check = filledButton(QStringLiteral("Check Payment"), QStringLiteral("pendingCheckPayment"), this);
    connect(check, &QPushButton::clicked, this, &PendingPaymentStatusPage::checkPayment);
    bar->addWidget(cancelButton, 1);
    bar->addWidget(check, 1);
    column->addLayout(bar);

    // The countdown first, then the polls.
    remaining_ = payment::secondsUntilExpiry(status.expiry, args_.nowMillis());
    // Set here because the first tick comes a full second later, and the label would be blank
    // until then.
    expiry_->setText(payment::formatExpiryTime(remaining_));
    countdown_->start(1000, [this] { tick(); });
    // The first poll also waits a full period; "Check Payment" can ask sooner.
    poll_->start(pollPeriodMs, [this] { statusCheck(); });
}

PendingPaymentStatusPage::~PendingPaymentStatusPage() {
    countdown_->stop();
    poll_->stop();
}

// Any key other than this one counts as a bank transfer.
zt_payment::PaymentType PendingPaymentStatusPage::paymentType() const {
    return args_.payment.key == QLatin1String("PAYMENT_VODEVEVAZAZA") ? zt_payment::PaymentType::bankUSSD
                                                                      : zt_payment::PaymentType::bankXfer;
}

// Read from the session for each event instead of being kept, so an event carries the ids valid
// when it is sent. An id the session does not have is sent as an empty string.
zt_payment::TavoroProviderType PendingPaymentStatusPage::provider() const {
    const auto& session = zt_auth::SessionManager::instance();
    zt_payment::TavoroProviderType p;
    p.terminalId = session.tavoroTerminalID().value_or(QString());
    p.storeId = session.storeID() ? QString::number(*session.storeID()) : QString();
    return p;
}

void PendingPaymentStatusPage::toggleBreakdown() {
    breakdownShown_ = !breakdownShown_;
    breakdown_->setVisible(breakdownShown_);
    // The link is found by its object name, so that name must stay the same as the one set in the
    // constructor.
    if (auto* link = findChild<QPushButton*>(QStringLiteral("pendingBreakdownLink")))
        link->setText(breakdownShown_ ? QStringLiteral("Hide Price Breakdown") : QStringLiteral("View Price Breakdown"));
}

void PendingPaymentStatusPage::tick() {
    if (closed_) return;
    // Zero is still displayed for one second. With remaining_ at 2, the first tick shows 1, the
    // second shows 0, and the third finds 0 and closes the page. A payment with no time left on
    // opening therefore closes at the first tick.
    if (remaining_ < 1) {
        countdown_->stop();
        poll_->stop();
        showErrorSnack(this, QStringLiteral("Payment has expired"));
        close();
        return;
    }
    --remaining_;
    expiry_->setText(payment::formatExpiryTime(remaining_));
}

void PendingPaymentStatusPage::checkPayment() {
    // Set before the check is sent, because the loading state may come back while the event is
    // still being added. If a poll is already out, no second check is sent, but the outcome of
    // that poll is then treated as one the cashier asked for.
    showProgress_ = true;
    statusCheck();
}

void PendingPaymentStatusPage::statusCheck() {
    // A check that falls due while another is unanswered is dropped, not queued; the next poll
    // tries again. The flag is released in onState by the states that end a check, not by
    // PaymentLoading.
    if (checkInFlight_) return;
    checkInFlight_ = true;
    zt_payment::TavoroCheckPaymentStatusEvent event;
    event.paymentMode = args_.payment;
    // A check identifies the payment by paymentRequestId, whereas cancel() sends referenceId.
    event.referenceId = args_.paymentCheckStatus.paymentRequestId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(args_.paymentCheckStatus.amount);
    event.provider = provider();
    event.paymentType = paymentType();
    bloc_->add(event);
}

// Sends the request and leaves the page open: it closes when PaymentCancelled comes back, and
// until then the countdown and the polls go on. It does not wait for a check in flight.
void PendingPaymentStatusPage::cancel() {
    zt_payment::CancelPaymentEvent event;
    event.paymentMode = args_.payment;
    event.referenceId = args_.paymentCheckStatus.referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(args_.paymentCheckStatus.amount);
    event.provider = provider();
    event.paymentType = paymentType();
    event.transactionType = args_.isVoid ? QStringLiteral("Void") : QStringLiteral("Sale");
    bloc_->add(event);
}

QCoro::Task<void> PendingPaymentStatusPage::handleSystemBack() {
    // The timers keep running while the question is open, so the page may expire or be paid and be
    // destroyed before the cashier answers.
    QPointer<PendingPaymentStatusPage> self(this);
    const bool yes = co_await confirmCancelPayment(this);
    if (self && yes) cancel();
}

void PendingPaymentStatusPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepted so that the key does not travel on to a parent widget, which could close the
        // page without the question being asked.
        event->accept();
        // The task is not awaited: a QCoro task starts at once and carries on by itself after the
        // returned object is dropped.
        handleSystemBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Hides QWidget::close(), so calls in this class come here. Several endings can coincide, such as
// an expiry on the countdown and one reported by the state holder; the first one pops the page and
// later calls return at once.
void PendingPaymentStatusPage::close() {
    if (closed_) return;
    // Set before the pop, so a tick or state that arrives during it is ignored.
    closed_ = true;
    countdown_->stop();
    poll_->stop();
    zt_core::AppNavigator::pop(this);
}

void PendingPaymentStatusPage::onState() {
    if (closed_) return;
    // Hidden on every state and shown again below only for loading, so no ending can leave the
    // indicator behind.
    zt_core::ProgressHelper::hideProgress(this);
    const zt_payment::PaymentState& state = bloc_->state();
    if (const auto* paid = std::get_if<zt_payment::PaymentSuccess>(&state)) {
        checkInFlight_ = false;
        // Stopped before the callback, which may run for some time: otherwise the countdown could
        // report an expiry for a payment that has just been made.
        countdown_->stop();
        poll_->stop();
        // A copy, because the state belongs to bloc_ and the callback may destroy the page
        // together with it, or bring about another state.
        const zt_payment::PaymentSuccess result = *paid;
        QPointer<PendingPaymentStatusPage> self(this);
        if (args_.onSuccess) args_.onSuccess(result.orderPayment, result.paymentMode, result.acceptModel);
        // The callback may already have removed the page; close() is called only if it still
        // exists.
        if (self) close();
        return;
    }
    if (std::holds_alternative<zt_payment::PaymentLoading>(state)) {
        // Silent polls pass through loading as well, but must not cover the page with an indicator
        // each time.
        if (showProgress_) zt_core::ProgressHelper::showProgress(this);
        return;
    }
    if (const auto* expired = std::get_if<zt_payment::PaymentExpired>(&state)) {
        checkInFlight_ = false;
        showErrorSnack(this, expired->message);
        close();
        return;
    }
    if (const auto* cancelled = std::get_if<zt_payment::PaymentCancelled>(&state)) {
        checkInFlight_ = false;
        showSuccessSnack(this, cancelled->message);
        close();
        return;
    }
    // Still pending: the page stays as it is, and the next poll may go out.
    if (std::holds_alternative<zt_payment::PaymentCheckStatus>(state)) {
        checkInFlight_ = false;
        return;
    }
    if (const auto* error = std::get_if<zt_payment::PaymentError>(&state)) {
        checkInFlight_ = false;
        // The error of a silent poll is not shown, and polling simply goes on. After an error the
        // cashier asked for, the flag is cleared, so the polls that follow are silent again.
        if (showProgress_) {
            showProgress_ = false;
            showInfoSnack(this, error->message);
        }
    }
}

}  // namespace rodi

#include "moc_pending_payment_status_page.cpp"
