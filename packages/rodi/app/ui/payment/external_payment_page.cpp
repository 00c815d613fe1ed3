/*
 * Takes a payment through two views: an initiate view while current_ is empty, an authorization
 * view once it holds a status. Buttons and the poll timer put events on the bloc, and its answers
 * come back through onState(), which moves the flags, redraws or closes. When the opener gave a
 * save callback, the first waiting answer passes through savePending() before waitOn() shows it
 * and starts polling. Coroutines that touch members after a co_await first ask a QPointer whether
 * the page still lives.
 */
#include "rodi/app/ui/payment/external_payment_page.h"

#include <set>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "rodi/app/ui/payment/rail_page_support.h"
#include "rodi/app/utils/display_payment_utils.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/models/sale/payment_keys.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_payment/presentation/blocs/payment/payment_bloc.h"

namespace rodi {

using namespace rail_pages;
using zt_core::PaymentKeys;

namespace {

// The sales whose card start went unanswered in this run: the page opened
// again for the same sale asks before its first start as well, or Back and
// the Card tile would start the card again without a word.
std::set<QString>& unansweredStartOrders() {
    static std::set<QString> orders;
    return orders;
}

// The mode's key picks the event type, and the generic lambda fills the same four fields on
// whichever type it gets. A key outside the six cases gives nullopt, which start() turns into a
// message without sending anything.
std::optional<zt_payment::PaymentEvent> terminalStartEvent(const ExternalPaymentArgs& args) {
    auto fill = [&args](auto event) {
        event.paymentMode = args.payment;
        event.orderId = args.orderId;
        event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(args.amount);
        event.provider = args.paymentProvider;
        return zt_payment::PaymentEvent(event);
    };
    switch (zt_core::paymentKeysFromKey(args.payment.key)) {
        case PaymentKeys::card: return fill(zt_payment::CardPaymentEvent{});
        case PaymentKeys::upi: return fill(zt_payment::UpiPaymentEvent{});
        case PaymentKeys::aliPay: return fill(zt_payment::AlipayPaymentEvent{});
        case PaymentKeys::aaniPay: return fill(zt_payment::AaniPayPaymentEvent{});
        case PaymentKeys::wechatPay: return fill(zt_payment::WechatPayPaymentEvent{});
        case PaymentKeys::npci: return fill(zt_payment::NpciPaymentEvent{});
        default: return std::nullopt;
    }
}

// A provider of another kind makes get_if give null, so the answer is false. It decides whether
// the Cancel button is built and whether savePending() cancels after a failed save.
bool terminalCanCancel(const zt_payment::PaymentProviderType& provider) {
    const auto* terminal = std::get_if<zt_payment::ExternalTerminalProviderType>(&provider);
    return terminal && terminal->supportsOperation(zt_payment::ExternalTerminalOperation::cancel);
}

}  // namespace

QCoro::Task<void> ExternalPaymentPage::navigate(QWidget* context, ExternalPaymentArgs args,
                                                zt_payment::PaymentBlocServices services) {
    co_await zt_core::AppNavigator::adaptivePush(context, withBlocProvider(std::move(args), std::move(services)));
}

ExternalPaymentPage* ExternalPaymentPage::withBlocProvider(ExternalPaymentArgs args,
                                                           zt_payment::PaymentBlocServices services, QWidget* parent) {
    return new ExternalPaymentPage(std::move(args), std::move(services), parent);
}

ExternalPaymentPage::ExternalPaymentPage(ExternalPaymentArgs args, zt_payment::PaymentBlocServices services,
                                         QWidget* parent)
    : QWidget(parent), args_(std::move(args)), services_(std::move(services)) {
    setObjectName(QStringLiteral("externalPaymentPage"));
    setFocusPolicy(Qt::StrongFocus);
    // Closed only through its own back handler: a payment may be running.
    setProperty("barrierLocked", true);
    if (args_.orderId && unansweredStartOrders().count(*args_.orderId) > 0) startUnanswered_ = true;
    bloc_ = new zt_payment::PaymentBloc(services_, this);
    poll_ = new RepeatingTimer(this);
    connect(bloc_, &zt_core::StateNotifier::stateChanged, this, &ExternalPaymentPage::onState);
    views_ = new QStackedLayout(this);
    // A status handed in means the terminal already has the payment: the page opens on the
    // authorization view and starts polling right away. pendingSaved_ is set so that a waiting
    // answer to such a poll doesn't save a second order.
    if (args_.initialCheckStatus) {
        current_ = args_.initialCheckStatus;
        pendingSaved_ = true;
        startPolling();
    }
    // Drawn once shown: the mode's name comes from the window's catalogue.
}

// Qt may send this more than once, for example after a hide; shown_ keeps a later show from
// rebuilding the view. Focus is taken each time so that Escape reaches keyPressEvent().
void ExternalPaymentPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) redraw();
    setFocus();
}

QString ExternalPaymentPage::modeName() const {
    try {
        return DisplayPaymentUtils::displayName(this, args_.payment.key, args_.payment.name);
    } catch (const std::exception&) {
        return args_.payment.name;
    }
}

// The timer's callback holds a raw this, so it's stopped before the members go.
ExternalPaymentPage::~ExternalPaymentPage() { poll_->stop(); }

bool ExternalPaymentPage::isPolling() const { return poll_->isActive(); }

// Swaps the whole view instead of updating it. The old one is hidden now but deleted later,
// because a click handler of one of its buttons may still be running.
void ExternalPaymentPage::redraw() {
    if (shown_) {
        views_->removeWidget(shown_);
        shown_->hide();
        shown_->deleteLater();
    }
    shown_ = current_ ? buildAuthorization() : buildInitiate();
    views_->addWidget(shown_);
    views_->setCurrentWidget(shown_);
}

QWidget* ExternalPaymentPage::buildInitiate() {
    const QString name = modeName();
    const QString currency = zt_auth::SessionManager::instance().currencyCode();
    const PanelView shell = panelView(QStringLiteral("externalInitiateView"), QStringLiteral("externalPanel"), this);
    auto* view = shell.view;
    auto* column = shell.column;
    auto* panel = shell.panel;
    auto* inner = shell.inner;
    inner->addLayout(backHeader(name + QStringLiteral(" Payment"), QStringLiteral("externalBack"),
                                QStringLiteral("externalTitle"), panel, [this] { handleBack(); }));
    inner->addWidget(dashedLine(panel));
    auto* payable = new QHBoxLayout;
    payable->addWidget(textLabel(QStringLiteral("Payable Amount"), QStringLiteral("externalPayableLabel"), panel), 1);
    payable->addWidget(textLabel(zt_core::NumberFormatter::price(args_.amount, currency),
                                 QStringLiteral("externalPayable"), panel, QStringLiteral("font-weight: 600;")));
    inner->addLayout(payable);
    inner->addWidget(dashedLine(panel));
    auto* box = textLabel(QStringLiteral("Start the ") + name.toLower() +
                              QStringLiteral(" payment on your connected payment device."),
                          QStringLiteral("externalInstructions"), panel,
                          QStringLiteral("background: white; border-radius: 10px; padding: 16px;"));
    box->setWordWrap(true);
    inner->addWidget(box);
    inner->addStretch(1);
    column->addWidget(panel, 1);
    auto* bar = new QHBoxLayout;
    auto* acceptButton = filledButton(QStringLiteral("Accept          ") + zt_core::NumberFormatter::price(args_.amount, currency),
                                      QStringLiteral("externalAccept"), view);
    connect(acceptButton, &QPushButton::clicked, this, &ExternalPaymentPage::accept);
    bar->addWidget(acceptButton);
    column->addLayout(bar);
    return view;
}

// Needs current_ to be set, which redraw() sees to. Some object names, such as externalPanel, also
// occur in the initiate view, so a look-up by name can meet both until the old view is deleted.
QWidget* ExternalPaymentPage::buildAuthorization() {
    const QString name = modeName();
    const PanelView shell = panelView(QStringLiteral("externalAuthorizationView"), QStringLiteral("externalPanel"), this);
    auto* view = shell.view;
    auto* column = shell.column;
    auto* panel = shell.panel;
    auto* inner = shell.inner;
    inner->addLayout(backHeader(name + QStringLiteral(" Transaction Authorization"), QStringLiteral("externalBack"),
                                QStringLiteral("externalTitle"), panel, [this] { handleBack(); }));
    auto* note = textLabel(QStringLiteral("A notification has been sent to the customer. Ask the customer to authorize "
                                          "the transaction."),
                           QStringLiteral("externalNote"), panel);
    note->setWordWrap(true);
    inner->addWidget(note);
    auto* box = new QFrame(panel);
    box->setObjectName(QStringLiteral("externalBox"));
    box->setStyleSheet(QStringLiteral("#externalBox { background: white; border-radius: 10px; }"));
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(16, 16, 16, 16);
    boxColumn->addWidget(textLabel(QStringLiteral("Transaction ID: ") + current_->referenceId,
                                   QStringLiteral("externalReference"), box, QStringLiteral("font-weight: 600;")));
    auto* sent = textLabel(QStringLiteral("A payment request has been sent to the payment device. Authorize the "
                                          "transaction on the device to complete payment."),
                           QStringLiteral("externalSentNote"), box);
    sent->setWordWrap(true);
    boxColumn->addWidget(sent);
    if (!error_.isEmpty()) {
        auto* error = textLabel(error_, QStringLiteral("externalError"), box, QStringLiteral("color: #D32F2F;"));
        error->setAlignment(Qt::AlignCenter);
        error->setWordWrap(true);
        boxColumn->addWidget(error);
    }
    inner->addWidget(box);
    inner->addStretch(1);
    column->addWidget(panel, 1);
    auto* bar = new QHBoxLayout;
    if (terminalCanCancel(args_.paymentProvider)) {
        auto* cancelButton = outlinedButton(QStringLiteral("Cancel"), QStringLiteral("externalCancel"), view);
        connect(cancelButton, &QPushButton::clicked, this, &ExternalPaymentPage::cancel);
        bar->addWidget(cancelButton, 1);
    }
    auto* check = filledButton(QStringLiteral("Check Status"), QStringLiteral("externalCheckStatus"), view);
    // Only the click asks for the progress display; the timer calls checkStatus() directly, so its
    // polls don't raise it every three seconds. A click during a running check sends no second
    // one.
    connect(check, &QPushButton::clicked, this, [this] {
        showProgress_ = true;
        checkStatus();
    });
    bar->addWidget(check, 1);
    column->addLayout(bar);
    return view;
}

void ExternalPaymentPage::accept() {
    // One start per attempt: each start the terminal gets is a charge on the
    // customer's card, and the start view still shows while the first
    // start's answer and its pending order are on their way.
    if (starting_ || current_ || askingStartAgain_) return;
    if (startUnanswered_) {
        zt_logging::runGuarded(askStartAgain(), QStringLiteral("ExternalPaymentPage"));
        return;
    }
    start();
}

// askingStartAgain_ covers the time the question is open, so more clicks on Accept don't open a
// second one. A no leaves startUnanswered_ set, and the next Accept asks again.
QCoro::Task<void> ExternalPaymentPage::askStartAgain() {
    QPointer<ExternalPaymentPage> self(this);
    askingStartAgain_ = true;
    const bool again = co_await confirmStartAgain(this);
    if (!self) co_return;
    askingStartAgain_ = false;
    // The page kept running while the question was open, so the conditions are tested again: a
    // close, a start or a payment may have come meanwhile.
    if (!again || closed_ || starting_ || current_) co_return;
    // The cashier checked the terminal: this start is the one to follow.
    startUnanswered_ = false;
    if (args_.orderId) unansweredStartOrders().erase(*args_.orderId);
    start();
}

// Has no guard against a second start; accept() and askStartAgain() test for that before calling.
void ExternalPaymentPage::start() {
    showProgress_ = true;
    error_.clear();
    const auto event = terminalStartEvent(args_);
    if (!event) {
        showErrorSnack(this, QStringLiteral("Payment mode not supported"));
        return;
    }
    // Set only once there is an event, so an unsupported mode doesn't lock Accept, and before
    // add(), so an answer arriving during that call finds it set. It also holds back handleBack()
    // until the outcome is known.
    starting_ = true;
    bloc_->add(*event);
}

// Shared by the timer and the button. checkInFlight_ keeps checks from overlapping: if one goes
// out at 3 s and is answered at 10 s, the ticks at 6 s and 9 s return here and the tick at 12 s
// sends the next.
void ExternalPaymentPage::checkStatus() {
    if (!current_ || checkInFlight_) return;
    checkInFlight_ = true;
    error_.clear();
    zt_payment::PaymentStatusEvent event;
    event.paymentMode = args_.payment;
    event.referenceId = current_->referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(current_->amount);
    event.provider = args_.paymentProvider;
    event.paymentType = current_->paymentType;
    bloc_->add(event);
}

// Only asks the terminal; the page closes when onState() sees PaymentCancelled. Polling ends first
// so that no timed check follows the request, and checkInFlight_ is lowered so that the button can
// still check. If the cancel fails, the authorization view stays with the error and further checks
// come from that button.
void ExternalPaymentPage::cancel() {
    if (!current_) return;
    showProgress_ = true;
    checkInFlight_ = false;
    error_.clear();
    poll_->stop();
    zt_payment::CancelPaymentEvent event;
    event.paymentMode = args_.payment;
    event.referenceId = current_->referenceId;
    event.acceptModel = zt_core::AcceptPaymentModel::ofAmount(current_->amount);
    event.provider = args_.paymentProvider;
    event.paymentType = current_->paymentType;
    event.transactionType = args_.cancelTransactionType;
    bloc_->add(event);
}

void ExternalPaymentPage::startPolling() {
    // Started once per page: a timer stopped by a cancel stays stopped.
    if (pollCreated_) return;
    pollCreated_ = true;
    poll_->start(pollPeriodMs, [this] { checkStatus(); });
}

// Leaves only when no payment is known and no start is running. With a payment on the terminal, a
// yes sends a cancel and keeps the page until the answer, since the cancel may be refused or the
// payment may still succeed.
QCoro::Task<void> ExternalPaymentPage::handleBack() {
    if (!current_) {
        // A start on its way may already be charging the card: the page
        // stays until its answer says whether there is a payment to follow.
        if (starting_) co_return;
        close();
        co_return;
    }
    QPointer<ExternalPaymentPage> self(this);
    const bool yes = co_await confirmCancelPayment(this);
    if (self && yes) cancel();
}

void ExternalPaymentPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        event->accept();
        handleBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

// closed_ is set before the pop so that a state arriving during it is ignored. onClose is copied
// first because the pop may end the page, and it's called last.
void ExternalPaymentPage::close() {
    if (closed_) return;
    closed_ = true;
    poll_->stop();
    auto onClose = args_.onClose;
    zt_core::AppNavigator::pop(this);
    if (onClose) onClose();
}

// Besides the constructor, the only place that sets current_. It has to be set before
// startPolling() and redraw(): a check without it returns early, and redraw() would build the
// initiate view.
void ExternalPaymentPage::waitOn(const zt_payment::PaymentCheckStatus& status) {
    showProgress_ = false;
    checkInFlight_ = false;
    error_.clear();
    current_ = status;
    startPolling();
    redraw();
}

void ExternalPaymentPage::onState() {
    if (closed_) return;
    const zt_payment::PaymentState& state = bloc_->state();
    if (std::holds_alternative<zt_payment::PaymentLoading>(state)) {
        if (showProgress_) zt_core::ProgressHelper::showProgress(this);
        return;
    }
    zt_core::ProgressHelper::hideProgress(this);
    if (const auto* waiting = std::get_if<zt_payment::PaymentCheckStatus>(&state)) {
        // pendingSaved_ goes up before the save begins, so another waiting state during it goes to
        // waitOn() and not to a second save. Without a callback the status is shown directly.
        if (!pendingSaved_ && args_.onSavePendingOrder) {
            pendingSaved_ = true;
            savePending(*waiting);
            return;
        }
        waitOn(*waiting);
        return;
    }
    // Shared by errors and expiry. Which flags move depends on current_: before a payment is
    // known, starting_ is released so Accept works again; afterwards the page stays on the payment
    // and the error is drawn into the view.
    auto failed = [this](const QString& message, bool answerLost) {
        showProgress_ = false;
        checkInFlight_ = false;
        // A start the terminal refused took nothing: Accept may start again.
        // One whose answer never came may have been taken: the next Accept
        // asks first.
        QString told = message;
        // A lost answer is marked only for a start. For a check, current_ is set and the payment
        // can be asked about again.
        if (!current_ && starting_ && answerLost) {
            startUnanswered_ = true;
            if (args_.orderId) unansweredStartOrders().insert(*args_.orderId);
            told = QString::fromUtf8(kUnansweredStartText);
        }
        if (!current_) starting_ = false;
        error_ = told;
        if (current_ && shown_) redraw();
        showErrorSnack(this, told);
    };
    if (const auto* error = std::get_if<zt_payment::PaymentError>(&state)) return failed(error->message, error->answerLost);
    if (const auto* expired = std::get_if<zt_payment::PaymentExpired>(&state)) return failed(expired->message, false);
    if (const auto* cancelled = std::get_if<zt_payment::PaymentCancelled>(&state)) {
        showProgress_ = false;
        checkInFlight_ = false;
        error_.clear();
        // A decline ends the attempt: the cashier reads why and picks
        // another tender on the payment page.
        if (cancelled->declined) {
            showErrorSnack(this, cancelled->message);
        } else {
            showSuccessSnack(this, cancelled->message);
        }
        close();
        return;
    }
    if (const auto* paid = std::get_if<zt_payment::PaymentSuccess>(&state)) {
        showProgress_ = false;
        checkInFlight_ = false;
        error_.clear();
        closed_ = true;
        poll_->stop();
        // paid points into the bloc's state and args_ belongs to the page, and the pop may end
        // both, so the result and the callback are copied. close() isn't used because it would
        // also call onClose.
        const zt_payment::PaymentSuccess result = *paid;
        auto onSuccess = args_.onSuccess;
        // Off the screen first, then the tender is handed over.
        zt_core::AppNavigator::pop(this);
        if (onSuccess) onSuccess(result.orderPayment, result.paymentMode, result.acceptModel);
    }
}

// Takes the status by value, since the bloc's state can change while the coroutine waits. Until
// waitOn() runs, current_ is empty, so no check goes out, and starting_ still blocks Accept and
// Back.
QCoro::Task<void> ExternalPaymentPage::savePending(zt_payment::PaymentCheckStatus status) {
    QPointer<ExternalPaymentPage> self(this);
    auto saving = args_.onSavePendingOrder(status, args_.payment);
    const std::optional<QString> orderId = co_await std::move(saving);
    if (!self) co_return;
    if (!orderId) {
        // The terminal payment is running and its recovery row names no
        // order, so the page stays with it: cancelled where the terminal can,
        // else followed until it ends, so money taken still becomes a tender.
        showErrorSnack(this, QStringLiteral("Failed to create pending order."));
        // waitOn() comes before cancel(), which does nothing without current_. Polling starts
        // here, and cancel() stops it again where the terminal can cancel.
        waitOn(status);
        if (terminalCanCancel(args_.paymentProvider)) cancel();
        co_return;
    }
    // requestId wins over referenceId: with R7 and T3 the row of R7 is updated, with an empty
    // requestId that of T3. If both are empty no update is tried.
    const QString reference = !status.requestId.isEmpty() ? status.requestId : status.referenceId;
    zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY: Trying to update pending payment. refId: ") + reference +
                           QStringLiteral(", pendingOrderId: ") + *orderId);
    // A failure here is only logged, the missing table thrown below included, because the terminal
    // payment runs on and has to be followed regardless.
    try {
        if (reference.isEmpty()) {
            zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY ERROR: refId is empty!"));
        } else {
            auto dao = services_.pendingPayments ? services_.pendingPayments() : nullptr;
            if (!dao) throw std::runtime_error("no pending payment table");
            auto updating = dao->updateOrderIdByReferenceId(reference, *orderId);
            const int rows = co_await std::move(updating);
            zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY: DB update completed. Rows updated: ") +
                                   QString::number(rows));
        }
    } catch (const std::exception& e) {
        zt_core::DevLog::write(QStringLiteral("PAYMENT RECOVERY ERROR: Failed to update orderId in DB! Exception: ") +
                               QString::fromUtf8(e.what()));
    }
    if (!self) co_return;
    waitOn(status);
}

}  // namespace rodi

#include "moc_external_payment_page.cpp"
