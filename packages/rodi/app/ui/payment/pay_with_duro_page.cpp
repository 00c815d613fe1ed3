/*
 * Asks a customer's account to pay, as a panel inside the payment page: an entry view built at
 * once, then a waiting view with a countdown and a poll. Requests go out on args_.bloc, while
 * their outcomes are read from args_.duro in onDuroState(). starting_ and current_ keep a second
 * request from going out, and waiting_ makes confirmLeave() ask before the panel may go. Success,
 * cancel and expiry all end in leave(), which stops both timers and calls onDismiss.
 */
#include "rodi/app/ui/payment/pay_with_duro_page.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/rail_page_support.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"

namespace rodi {

using namespace rail_pages;

PayWithDuroPage::PayWithDuroPage(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("payWithDuroPage"));
    // A caller may supply its own clock; it's the one the time left is reckoned from. The default
    // counts milliseconds since the epoch.
    if (!args_.nowMillis) args_.nowMillis = [] { return QDateTime::currentMSecsSinceEpoch(); };
    countdown_ = new RepeatingTimer(this);
    poll_ = new RepeatingTimer(this);
    if (args_.duro) connect(args_.duro, &zt_core::StateNotifier::stateChanged, this, &PayWithDuroPage::onDuroState);
    views_ = new QStackedLayout(this);

    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    const PanelView shell = panelView(QStringLiteral("duroEntryView"), QStringLiteral("duroPanel"), this, 12);
    auto* entry = shell.view;
    auto* column = shell.column;
    auto* panel = shell.panel;
    auto* inner = shell.inner;
    inner->addWidget(textLabel(QStringLiteral("Pay with Duro"), QStringLiteral("duroTitle"), panel,
                               QStringLiteral("font-size: 18px; font-weight: 600;")));
    inner->addWidget(dashedLine(panel));
    auto* balance = new QHBoxLayout;
    balance->addWidget(textLabel(QStringLiteral("Balance Remaining"), QStringLiteral("duroBalanceLabel"), panel), 1);
    balance->addWidget(textLabel(zt_core::NumberFormatter::price(args_.amount, currency), QStringLiteral("duroBalance"),
                                 panel, QStringLiteral("font-weight: 600;")));
    inner->addLayout(balance);
    inner->addWidget(dashedLine(panel));
    auto* box = new QFrame(panel);
    box->setObjectName(QStringLiteral("duroBox"));
    box->setStyleSheet(QStringLiteral("#duroBox { background: white; border-radius: 10px; }"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->addWidget(textLabel(QStringLiteral("Customer’s Duro Account ID"), QStringLiteral("duroAccountLabel"), box));
    accountId_ = new QLineEdit(box);
    accountId_->setObjectName(QStringLiteral("duroAccountId"));
    accountId_->setPlaceholderText(QStringLiteral("Email, Phone, Acct No."));
    boxColumn->addWidget(accountId_);
    inner->addWidget(box);
    inner->addStretch(1);
    column->addWidget(panel, 1);
    auto* proceedButton = filledButton(QStringLiteral("Proceed"), QStringLiteral("duroProceed"), entry);
    connect(proceedButton, &QPushButton::clicked, this, &PayWithDuroPage::proceed);
    column->addWidget(proceedButton);
    views_->addWidget(entry);
}

PayWithDuroPage::~PayWithDuroPage() {
    countdown_->stop();
    poll_->stop();
}

// Built anew for each event, so a change in the session is picked up. A missing terminal or store
// id becomes an empty string.
zt_payment::TavoroProviderType PayWithDuroPage::provider() const {
    const auto& session = zt_auth::SessionManager::instance();
    zt_payment::TavoroProviderType p;
    p.terminalId = session.tavoroTerminalID().value_or(QString());
    p.storeId = session.storeID() ? QString::number(*session.storeID()) : QString();
    return p;
}

void PayWithDuroPage::proceed() {
    // One request per attempt: each start asks the customer's account to pay.
    if (starting_ || current_) return;
    const QString id = accountId_->text();
    // The refusal test comes before the progress call and before starting_ is set, so the cashier
    // can correct the entry and press Proceed again.
    if (const auto refusal = payment::duroProceedRefusal(args_.amount, id)) {
        showErrorSnack(this, *refusal);
        return;
    }
    if (args_.onProgressChanged) args_.onProgressChanged(true);
    zt_payment::PayWithDuroEvent event;
    event.paymentMode = args_.payment;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(args_.amount);
    event.provider = provider();
    event.payerAccountIdentifier = id;
    if (!args_.bloc) return;
    // Set before add(), so an answer arriving during the call finds it. onDuroState() lowers it
    // only for an error with no payment known.
    starting_ = true;
    args_.bloc->add(event);
}

void PayWithDuroPage::checkPayment() {
    if (args_.onProgressChanged) args_.onProgressChanged(true);
    statusCheck();
}

// Used by the button through checkPayment() and by the poll directly, so only a click reports
// progress. A call during a running check, or before a payment is known, sends nothing. The check
// names the payment by paymentRequestId, whereas cancel() uses referenceId.
void PayWithDuroPage::statusCheck() {
    if (checkInFlight_ || !current_) return;
    checkInFlight_ = true;
    zt_payment::TavoroCheckPaymentStatusEvent event;
    event.paymentMode = args_.payment;
    event.referenceId = current_->paymentRequestId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(current_->amount);
    event.provider = provider();
    event.paymentType = zt_payment::PaymentType::payWithDuro;
    if (args_.bloc) args_.bloc->add(event);
}

// Only sends the request: countdown and poll run on, and the panel goes when onDuroState() sees
// the outcome.
void PayWithDuroPage::cancel() {
    if (!current_) return;
    zt_payment::CancelPaymentEvent event;
    event.paymentMode = args_.payment;
    event.referenceId = current_->referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(current_->amount);
    event.provider = provider();
    event.paymentType = zt_payment::PaymentType::payWithDuro;
    if (args_.bloc) args_.bloc->add(event);
}

// True means the caller may leave now, which holds only while nothing is being waited on. After a
// yes the answer is still false: the cancel has only been sent, and leave() takes the panel away
// once its outcome arrives.
QCoro::Task<bool> PayWithDuroPage::confirmLeave() {
    if (!waiting_) co_return true;
    QPointer<PayWithDuroPage> self(this);
    const bool yes = co_await confirmCancelPayment(this);
    if (self && yes) cancel();
    co_return false;
}

// Runs once a second. The test comes before the decrement, so 0 is still shown for a second: from
// 2 the ticks show 1, then 0, and the third one expires. A start value below 1 ends on the first
// tick.
void PayWithDuroPage::tick() {
    if (remaining_ < 1) {
        countdown_->stop();
        poll_->stop();
        showErrorSnack(this, QStringLiteral("Payment has expired"));
        leave();
        return;
    }
    --remaining_;
    if (expiry_) expiry_->setText(QStringLiteral("This will expire in ") + payment::formatExpiryTime(remaining_));
}

// waiting_ falls before onDismiss is called, so a confirmLeave() reached from there answers true
// without asking.
void PayWithDuroPage::leave() {
    waiting_ = false;
    countdown_->stop();
    poll_->stop();
    // The panel goes, never the payment page around it, which may hold
    // tenders already paid.
    if (args_.onDismiss) args_.onDismiss(true);
}

void PayWithDuroPage::onDuroState() {
    const auto& state = args_.duro->state();
    if (const auto* started = std::get_if<payment::PayWithDuroInitiated>(&state)) {
        // Copied first, as the lines below and the poll read current_. From here on proceed()
        // returns early.
        current_ = started->status;
        if (args_.onProgressChanged) args_.onProgressChanged(false);
        remaining_ = payment::secondsUntilExpiry(current_->expiry, args_.nowMillis());
        countdown_->start(1000, [this] { tick(); });
        waiting_ = true;
        const PanelView shell = panelView(QStringLiteral("duroCheckView"), QStringLiteral("duroWaitPanel"), this, 12);
        auto* view = shell.view;
        auto* column = shell.column;
        auto* panel = shell.panel;
        auto* inner = shell.inner;
        inner->addWidget(textLabel(QStringLiteral("Transaction Authorization"), QStringLiteral("duroWaitTitle"), panel,
                                   QStringLiteral("font-size: 18px; font-weight: 600;")));
        auto* note = textLabel(QStringLiteral("A notification has been sent to the customer. Ask the customer to "
                                              "authorize the transaction."),
                               QStringLiteral("duroWaitNote"), panel);
        note->setWordWrap(true);
        inner->addWidget(note);
        auto* box = new QFrame(panel);
        box->setObjectName(QStringLiteral("duroWaitBox"));
        box->setStyleSheet(QStringLiteral("#duroWaitBox { background: white; border-radius: 10px; }"));
        auto* boxColumn = new QVBoxLayout(box);
        auto* loader = new QLabel(box);
        loader->setFixedSize(200, 200);
        loader->setPixmap(QPixmap(QStringLiteral(":/assets/images/duro_loader.png")));
        boxColumn->addWidget(loader, 0, Qt::AlignHCenter);
        expiry_ = textLabel(QStringLiteral("This will expire in ") + payment::formatExpiryTime(remaining_),
                            QStringLiteral("duroExpiry"), box, QStringLiteral("font-weight: 600;"));
        boxColumn->addWidget(expiry_, 0, Qt::AlignHCenter);
        inner->addWidget(box);
        inner->addStretch(1);
        column->addWidget(panel, 1);
        auto* bar = new QHBoxLayout;
        auto* cancelButton = outlinedButton(QStringLiteral("Cancel"), QStringLiteral("duroCancel"), view);
        connect(cancelButton, &QPushButton::clicked, this, &PayWithDuroPage::cancel);
        auto* check = filledButton(QStringLiteral("Check Payment"), QStringLiteral("duroCheckPayment"), view);
        connect(check, &QPushButton::clicked, this, &PayWithDuroPage::checkPayment);
        bar->addWidget(cancelButton, 1);
        bar->addWidget(check, 1);
        column->addLayout(bar);
        // The state can come again; the former waiting view is then replaced, so the views don't
        // pile up.
        if (checkView_) checkView_->deleteLater();
        checkView_ = view;
        views_->addWidget(view);
        views_->setCurrentWidget(view);
        poll_->start(pollPeriodMs, [this] { statusCheck(); });
        return;
    }
    // Both end alike here: the panel goes, and nothing on this page hands over a tender.
    if (std::holds_alternative<payment::PayWithDuroSuccess>(state) ||
        std::holds_alternative<payment::PayWithDuroCancelled>(state)) {
        checkInFlight_ = false;
        leave();
        return;
    }
    // With a payment known, only the check flag falls: the waiting view and both timers stay, so
    // the next poll asks again.
    if (std::holds_alternative<payment::PayWithDuroError>(state)) {
        checkInFlight_ = false;
        // A start refused asked nothing of the customer: Proceed may again.
        if (!current_) starting_ = false;
        return;
    }
    // Whatever is neither handled above nor initial falls through to the expiry lines, so a new
    // state needs its own branch before this point.
    if (std::holds_alternative<payment::PayWithDuroInitial>(state)) return;
    // Expired: no further check goes out.
    checkInFlight_ = true;
    // The raised flag also stops a later click on Check Payment from sending a check.
    leave();
}

}  // namespace rodi

#include "moc_pay_with_duro_page.cpp"
