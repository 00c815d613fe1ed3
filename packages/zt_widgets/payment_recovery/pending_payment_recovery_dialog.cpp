/*
 * Draws the dialog that settles a payment left pending, from two state holders it listens to. A
 * change in the payment holder is first handed to the recovery holder and then redrawn; a change
 * in the recovery holder is redrawn directly. A redraw throws away the old body and builds either
 * the verification view or the recovery view, chosen from both states together. Button presses
 * start coroutines on the recovery holder, whose state changes come back as the next redraw, or
 * call one of the caller's callbacks. The coroutines hold guarded pointers, because they can
 * outlast the dialog that started them.
 */
#include "zt_widgets/payment_recovery/pending_payment_recovery_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/socket_engine/delay_timer.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_payment/domain/strategy/terminals/terminal_refund_check.h"
#include "zt_payment/presentation/blocs/recovery/pending_payment_recovery.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"

namespace zt_widgets {
namespace {

// A wait ends when the timer renames its token (the resumption is queued
// to the token, which the waiting frame owns). The application owns the
// timer, so a wait outlives the screen that started it, as a QTimer's would.
class UiTimersDelay : public zt_core::DelayTimer {
public:
    // The wait is a signal await on a throwaway object. Its name starts empty, so setting it to
    // "due" is a real change and emits objectNameChanged; setting a name it already had would emit
    // nothing and the wait would not end.
    QCoro::Task<void> wait(std::chrono::milliseconds duration) override {
        auto token = std::make_unique<QObject>();
        // If the waiting coroutine is destroyed early, its token goes with it. This pointer then
        // reads null and the timer's late callback does nothing.
        QPointer<QObject> due(token.get());
        uiTimers().singleShot(QCoreApplication::instance(), static_cast<int>(duration.count()), [due] {
            if (due) due->setObjectName(QStringLiteral("due"));
        });
        co_await qCoro(token.get(), &QObject::objectNameChanged);
    }
};

using zt_payment::RecoveryOrderState;
using zt_payment::RecoveryVerificationView;

// The colours are 0xAARRGGBB values, and QColor takes just the lower three bytes from such a
// number. 0xFF15803D gives red 0x15 = 21, green 0x80 = 128 and blue 0x3D = 61, opaque whatever the
// top byte says. A translucent colour has to be made separately, as recoveryIcon does for its
// circle.
const QColor kRecoveryGreen(0xFF15803Du);
const QColor kRecoveryAmber(0xFFF59E0Bu);
const QColor kRecoveryRed(0xFFDC2626u);
const QColor kRecoveryDark(0xFF161747u);
const QString kRecoveryTag = QStringLiteral("PaymentRecoveryDialog");
// Also the base for the label heights in rebuild(), so it must stay the width the dialog is fixed
// to.
constexpr int kRecoveryWidth = 420;

// busy is drawn as a running bar, the other two as a glyph in the tint colour.
enum class RecoveryIcon { busy, check, warning };

// Builds a centred, wrapping label. Because it wraps, its height depends on the width it gets,
// which is settled later in rebuild() and not here.
QLabel* recoveryText(const QString& text, QColor color, int weight, double size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);  // terminal and server messages are outside text
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    applyTextStyle(label, zt_core::TextStyle{color, weight, size});
    return label;
}

// The icon in its tinted circle.
QWidget* recoveryIcon(RecoveryIcon kind, QColor tint, QWidget* parent) {
    auto* circle = new QWidget(parent);
    // The style rule below selects by this name. A rule without a selector would also apply to the
    // bar or glyph inside and give it the same tinted, rounded background.
    circle->setObjectName(QStringLiteral("recoveryIcon"));
    // The radius in the style sheet is half of this size: 64 / 2 = 32 makes the square a full
    // circle. Change both together.
    circle->setFixedSize(64, 64);
    circle->setAttribute(Qt::WA_StyledBackground);
    circle->setStyleSheet(QStringLiteral("#recoveryIcon { background: %1; border-radius: 32px; }")
                              .arg(cssColor(withOpacity(tint, 0.12))));
    auto* inner = new QVBoxLayout(circle);
    if (kind == RecoveryIcon::busy) {
        auto* ring = new QProgressBar(circle);
        ring->setObjectName(QStringLiteral("recoveryBusy"));
        // Equal minimum and maximum put the bar in its busy mode, which shows motion without a
        // percentage. The tint reaches just the circle here, not the bar.
        ring->setRange(0, 0);
        ring->setTextVisible(false);
        ring->setFixedSize(36, 6);
        inner->addWidget(ring, 0, Qt::AlignCenter);
    } else {
        auto* glyph = recoveryText(kind == RecoveryIcon::check ? QStringLiteral("\u2713") : QStringLiteral("!"), tint,
                                   700, 28, circle);
        inner->addWidget(glyph, 0, Qt::AlignCenter);
    }
    return circle;
}

// Takes the text as it should read on the button. Qt treats a single & as the mark of a keyboard
// shortcut and hides it, so each one is doubled: "Void & Retry" is passed on as "Void && Retry"
// and shows as written.
QPushButton* outlinedButton(const QString& text, QColor color, QWidget* parent) {
    auto* button = new QPushButton(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    button->setMinimumHeight(45);
    // Both %1 marks are filled by the one arg() call, so text and border share the colour.
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1; "
                                         "border-radius: 12px; font-weight: 600; }")
                              .arg(cssColor(color)));
    return button;
}

// Gives one or two lines for the id label. With order id "17" and reference "T5" the text is
// "Order ID: 17", a line break, then "Transaction Ref: T5"; with an absent or empty order id the
// first line is left out altogether.
QString idLines(const zt_database::PendingPaymentEntityData& record) {
    QString lines;
    if (record.orderId && !record.orderId->isEmpty()) lines += QStringLiteral("Order ID: ") + *record.orderId + '\n';
    return lines + QStringLiteral("Transaction Ref: ") + record.externalTxnReferenceId;
}

// Keeps the order for the outbox, or clears it away after a refund, then tells
// the caller, unless the dialog went meanwhile.
QCoro::Task<void> settleThen(QPointer<zt_payment::PendingPaymentRecovery> holder, bool keepOffline,
                             std::function<void()> after, QPointer<QObject> alive) {
    // With the holder gone there is nothing to settle, and the caller's callback is not run
    // either.
    if (!holder) co_return;
    if (keepOffline) {
        co_await holder->keepOrderOffline();
    } else {
        co_await holder->cleanupDatabase();
    }
    // Tested after the wait, since the dialog can be closed while the database work runs. The
    // callback itself is a copy held by this coroutine, so it does not depend on the dialog's own
    // callbacks still being there.
    if (alive && after) after();
}

}  // namespace

// The payment holder may be null; the recovery holder may not, as it is used here without a test.
// The payment holder is merely observed and stays the caller's, while the recovery holder becomes
// the dialog's.
PendingPaymentRecoveryDialog::PendingPaymentRecoveryDialog(const PaymentStates* payment,
                                                           zt_payment::PendingPaymentRecovery* recovery,
                                                           PendingPaymentRecoveryCallbacks callbacks, QWidget* parent)
    : QWidget(parent), payment_(payment), recovery_(recovery), callbacks_(std::move(callbacks)) {
    setObjectName(QStringLiteral("pendingPaymentRecoveryDialog"));
    setFixedWidth(kRecoveryWidth);
    // From here on the recovery holder is deleted together with the dialog, so the caller must not
    // delete it as well.
    recovery_->setParent(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 24, 24, 24);
    if (payment_) {
        // The recovery holder hears of the new payment state before the redraw, because rebuild()
        // chooses its view from both. If the holder changes its own state on the way, rebuild()
        // runs more than once, which is harmless as it starts from nothing each time.
        connect(payment_, &zt_core::StateNotifier::stateChanged, this, [this] {
            recovery_->paymentStateChanged(payment_->state());
            rebuild();
        });
        // The signal reports later changes, so the state the payment holder already has is passed
        // on by hand. This comes before the recovery holder's signal is connected, and the
        // rebuild() at the end draws the result.
        recovery_->paymentStateChanged(payment_->state());
    }
    connect(recovery_, &zt_core::StateNotifier::stateChanged, this, [this] { rebuild(); });
    rebuild();
}

// The delay keeps no state of its own between waits, so separate instances behave alike.
std::shared_ptr<zt_core::DelayTimer> uiTimersDelay() { return std::make_shared<UiTimersDelay>(); }

// The recovery holder is a child, and Qt deletes children after this body has run, so it can still
// be closed here.
PendingPaymentRecoveryDialog::~PendingPaymentRecoveryDialog() { recovery_->close(); }

// The dialog is built without a parent and then handed to the navigator with the same width the
// constructor fixed. The returned pointer lets the caller reach the dialog while it is open.
PendingPaymentRecoveryDialog* PendingPaymentRecoveryDialog::open(QWidget* context, const PaymentStates* payment,
                                                                 zt_payment::PendingPaymentRecovery* recovery,
                                                                 PendingPaymentRecoveryCallbacks callbacks) {
    auto* dialog = new PendingPaymentRecoveryDialog(payment, recovery, std::move(callbacks));
    zt_core::AppNavigator::openDialog(context, dialog, false, kRecoveryWidth);
    return dialog;
}

// True while the recovery is still at pendingCheck and the payment side has no result. Once the
// check ends as failed or already refunded, the view is no longer loading and this turns false,
// even though the recovery state may still be pendingCheck. Without a payment holder no result can
// arrive, so pendingCheck alone counts as checking.
bool PendingPaymentRecoveryDialog::isChecking() const {
    if (recovery_->state().recoveryState != RecoveryOrderState::pendingCheck) return false;
    return !payment_ || zt_payment::recoveryVerificationView(payment_->state()) == RecoveryVerificationView::loading;
}

void PendingPaymentRecoveryDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is accepted even when the dialog stays open; otherwise the key would travel on to the
    // parent widget, which could act on it. Creating an order or refunding does not hold the
    // dialog: isChecking() is false in those states and Escape closes it.
    if (event->key() == Qt::Key_Escape) {
        // The check must finish before the dialog may go.
        if (!isChecking()) zt_core::AppNavigator::pop(this);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Replaces the whole body instead of updating widgets, so no text, colour or button of an earlier
// state can linger. On the first call body_ is null and the delete does nothing.
void PendingPaymentRecoveryDialog::rebuild() {
    delete body_;
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("recoveryBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // This points into the payment holder's own state, so it is used for the next test and not
    // kept.
    const auto* found = payment_ ? std::get_if<zt_payment::PendingPaymentFoundState>(&payment_->state()) : nullptr;
    const bool verified = found && found->isSuccess.value_or(false);
    // Both conditions must hold for the recovery view. A missing isSuccess counts as not verified,
    // and so does a payment state that is not a found payment. For example, a recovery at
    // paymentVerified with isSuccess unset still shows the verification view.
    if (recovery_->state().recoveryState != RecoveryOrderState::pendingCheck && verified) {
        buildRecovery(column);
    } else {
        buildVerification(column);
    }
    // Styled texts know their size once polished; a wrapped one then needs
    // the height of its lines at the dialog's width, which a layout does not ask.
    body_->ensurePolished();
    // 48 is the dialog's left and right margin, 24 each, which leaves 420 - 48 = 372 for a line;
    // the body adds no margin of its own. If the margins in the constructor change, this number
    // must follow or wrapped text is cut off or padded.
    for (auto* label : body_->findChildren<QLabel*>()) {
        label->ensurePolished();
        if (label->wordWrap()) label->setMinimumHeight(label->heightForWidth(kRecoveryWidth - 48));
    }
    layout()->addWidget(body_);
    body_->show();  // counted by the layout now, not after the queued show
    layout()->activate();
    // The constructor's first rebuild runs before open() has given the dialog to a navigator, so
    // there may be none to ask for a new fit.
    if (auto* navigator = zt_core::Navigator::of(this)) navigator->refit(this);
}

// Shows the outcome of the check and the ways on from it. Loading and success have no button;
// already refunded offers a new order; failed offers payment again or a new order, unless a refund
// is still open.
void PendingPaymentRecoveryDialog::buildVerification(QVBoxLayout* column) {
    // A copy, so that the found payment and its message below stay valid for the whole build.
    // Without a payment holder a default state stands in and the waiting message is used.
    const zt_payment::PaymentState state = payment_ ? payment_->state() : zt_payment::PaymentState{};
    const auto* found = std::get_if<zt_payment::PendingPaymentFoundState>(&state);
    const QString message = found ? found->message : QStringLiteral("Checking last order payment status...");
    const RecoveryVerificationView view = zt_payment::recoveryVerificationView(state);
    const auto addIcon = [&](RecoveryIcon kind, QColor tint) {
        column->addWidget(recoveryIcon(kind, tint, body_), 0, Qt::AlignHCenter);
    };
    QString title, line;
    QColor lineColor = kRecoveryDark;
    int lineWeight = 400;
    // Already refunded has its own fixed line; the other three views show the message taken from
    // the payment state.
    switch (view) {
        case RecoveryVerificationView::loading:
            addIcon(RecoveryIcon::busy, themePrimary());
            title = QStringLiteral("Verifying Last Payment Status");
            line = message;
            break;
        case RecoveryVerificationView::success:
            addIcon(RecoveryIcon::check, kRecoveryGreen);
            title = QStringLiteral("Payment Verified");
            line = message;
            lineColor = kRecoveryGreen;
            lineWeight = 600;
            break;
        case RecoveryVerificationView::alreadyRefunded:
            addIcon(RecoveryIcon::warning, kRecoveryAmber);
            title = QStringLiteral("Last Payment is Already Refunded.");
            line = QStringLiteral("Payment is refunded to the customer from terminal.");
            lineColor = kRecoveryAmber;
            lineWeight = 600;
            break;
        case RecoveryVerificationView::failed:
            addIcon(RecoveryIcon::warning, kRecoveryAmber);
            title = QStringLiteral("Last Payment Attempt Failed");
            line = message;
            lineColor = kRecoveryAmber;
            lineWeight = 600;
            break;
    }
    auto* heading = recoveryText(title, kRecoveryDark, 700, 18, body_);
    heading->setObjectName(QStringLiteral("recoveryTitle"));
    column->addWidget(heading);
    auto* first = recoveryText(line, lineColor, lineWeight, 14, body_);
    first->setObjectName(QStringLiteral("recoveryMessage"));
    column->addWidget(first);
    auto* ids = recoveryText(idLines(recovery_->pendingPayment()), themePrimary(), 700, 13, body_);
    ids->setObjectName(QStringLiteral("recoveryIds"));
    column->addWidget(ids);
    // A refund the terminal took and has not ended, asked after without an
    // answer: the card may still hold the sale's money, so it is neither
    // taken again nor given up with the sale's records. Leaving keeps both
    // for the next start, which asks the terminal again.
    const bool refundUnknown = view == RecoveryVerificationView::failed &&
                               recovery_->pendingPayment().paymentProvider == zt_payment::kOpenRefundProvider;
    // This button calls onFinished, not onStartNewOrder as its namesake below does, since that one
    // drops the pending order. The early return also keeps the button for paying again off the
    // dialog.
    if (refundUnknown) {
        auto* kept = recoveryText(QStringLiteral("The sale stays unsent with its refund open; billing asks the "
                                                 "terminal again at its next start."),
                                  kRecoveryDark, 400, 13, body_);
        kept->setObjectName(QStringLiteral("recoveryKeptNote"));
        column->addWidget(kept);
        auto* start = new zt_core::PrimaryButton(QStringLiteral("Start New Order"), true, {}, body_);
        start->setObjectName(QStringLiteral("recoveryStartNew"));
        connect(start, &QPushButton::clicked, this, [this] {
            if (callbacks_.onFinished) callbacks_.onFinished();
        });
        column->addWidget(start);
        return;
    }
    if (view == RecoveryVerificationView::failed) {
        auto* proceed = new zt_core::PrimaryButton(QStringLiteral("Proceed to Make Payment"), true, {}, body_);
        proceed->setObjectName(QStringLiteral("recoveryProceed"));
        connect(proceed, &QPushButton::clicked, this, [this] {
            if (callbacks_.onProceedToPayment) callbacks_.onProceedToPayment();
        });
        column->addWidget(proceed);
    }
    // The look depends on what else is shown. After a refund this is the sole button and gets the
    // primary style; after a failure it stands below the primary button for paying again, so it is
    // a flat red one.
    if (view == RecoveryVerificationView::failed || view == RecoveryVerificationView::alreadyRefunded) {
        QPushButton* start = nullptr;
        if (view == RecoveryVerificationView::alreadyRefunded) {
            start = new zt_core::PrimaryButton(QStringLiteral("Start New Order"), true, {}, body_);
        } else {
            start = new QPushButton(QStringLiteral("Start New Order"), body_);
            start->setFlat(true);
            start->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; font-weight: 600; }")
                                     .arg(cssColor(kRecoveryRed)));
        }
        start->setObjectName(QStringLiteral("recoveryStartNew"));
        connect(start, &QPushButton::clicked, this, [this] {
            if (callbacks_.onStartNewOrder) callbacks_.onStartNewOrder();
        });
        column->addWidget(start);
    }
}

// Each recovery state fills in an icon, texts and a list of buttons; the widgets are then made in
// one place at the end. A new state needs just its own case, and one that adds no buttons shows
// none.
void PendingPaymentRecoveryDialog::buildRecovery(QVBoxLayout* column) {
    const auto& state = recovery_->state();
    const auto& record = recovery_->pendingPayment();
    const QString amount = zt_payment::recoveryAmountText(record.amount);
    // The actions below start work that may finish after the dialog is closed. They hold these
    // guarded pointers, which turn null when the object is deleted.
    QPointer<PendingPaymentRecoveryDialog> self(this);
    QPointer<zt_payment::PendingPaymentRecovery> holder(recovery_);
    // Turns an operation of the recovery holder into a button action. The holder is tested at the
    // press, not when the button is built, and the coroutine is started through runGuarded under
    // the dialog's tag.
    const auto run = [holder](QCoro::Task<void> (zt_payment::PendingPaymentRecovery::*operation)()) {
        return [holder, operation] {
            if (holder) zt_logging::runGuarded(((*holder).*operation)(), kRecoveryTag);
        };
    };
    // The refund does not start at the button press but is handed to the confirm dialog as its
    // action. That action tests the holder for itself, so it does nothing if the recovery dialog
    // has gone in the meantime.
    const auto confirmRefund = [this, amount, run] {
        ConfirmDialog::open(this, QStringLiteral("Confirm Refund"),
                            QStringLiteral("The payment amount of ") + amount +
                                QStringLiteral(" will be refunded back to the customer account. Do you want to proceed?"),
                            run(&zt_payment::PendingPaymentRecovery::performRefund),
                            {QStringLiteral("Cancel"), QStringLiteral("Confirm & Refund")});
    };
    // The clean-up first, then the caller's new order.
    const auto cleanThenStart = [holder, self] {
        // The dialog is passed as the last argument too, so the callback is dropped if the dialog
        // closes during the clean-up. keepOffline below works the same way, but keeps the order
        // and ends in onFinished.
        if (self) zt_logging::runGuarded(settleThen(holder, false, self->callbacks_.onStartNewOrder, QPointer<QObject>(self.data())), kRecoveryTag);
    };
    const auto keepOffline = [holder, self] {
        if (self) zt_logging::runGuarded(settleThen(holder, true, self->callbacks_.onFinished, QPointer<QObject>(self.data())), kRecoveryTag);
    };

    // The action is called without a test at the press, and an empty std::function would throw
    // there, so every entry needs one.
    struct Button {
        QString text;
        enum { primary, outlined, outlinedError } look;
        std::function<void()> action;
        QString name;
    };
    // These defaults describe a good outcome. The two failed states replace them with a red
    // warning, and refunding replaces just the tint; the others keep the green check.
    RecoveryIcon icon = RecoveryIcon::check;
    QColor tint = kRecoveryGreen;
    QString title, body;
    QColor bodyColor = kRecoveryDark;
    int bodyWeight = 400;
    bool busy = false;
    std::vector<Button> buttons;
    switch (state.recoveryState) {
        // rebuild() does not come here while the state is pendingCheck; it shares this case so
        // that the switch covers every state.
        case RecoveryOrderState::pendingCheck:
        case RecoveryOrderState::paymentVerified:
            title = QStringLiteral("Payment Verified");
            body = QStringLiteral("Payment of ") + amount +
                   QStringLiteral(" was successfully verified on the terminal. Click below to confirm and create the "
                                  "order on the server.");
            buttons = {{QStringLiteral("Confirm Payment & Create Order"), Button::primary,
                        run(&zt_payment::PendingPaymentRecovery::confirmPaymentAndCreateOrder), "recoveryConfirm"},
                       {QStringLiteral("Refund Payment"), Button::outlinedError, confirmRefund, "recoveryRefund"}};
            break;
        case RecoveryOrderState::creatingOrder:
            title = QStringLiteral("Creating Order");
            body = QStringLiteral("Creating order on server...");
            // Replaces the icon with the running bar; the green tint stays as the circle's colour.
            busy = true;
            break;
        case RecoveryOrderState::orderCreated:
            title = QStringLiteral("Order Finalized");
            body = QStringLiteral("Order created successfully on the server!");
            bodyColor = kRecoveryGreen;
            bodyWeight = 600;
            buttons = {{QStringLiteral("OK"), Button::primary,
                        [self] {
                            if (self && self->callbacks_.onFinished) self->callbacks_.onFinished();
                        },
                        "recoveryOk"}};
            break;
        case RecoveryOrderState::orderFailed:
            icon = RecoveryIcon::warning;
            tint = kRecoveryRed;
            title = QStringLiteral("Order Finalization Failed");
            body = QStringLiteral("Failed to create order: ") + state.errorMessage;
            bodyColor = kRecoveryRed;
            // The retry runs the same operation as the first confirmation. With keepable set the
            // buttons are retry, keep offline and refund, in that order; without it just retry and
            // refund.
            buttons = {{QStringLiteral("Retry Order Creation"), Button::primary,
                        run(&zt_payment::PendingPaymentRecovery::confirmPaymentAndCreateOrder), "recoveryRetryOrder"}};
            // Offered only with a paid order queued to keep: else the money
            // taken would leave no trace once the pending row goes.
            if (state.keepable) {
                buttons.push_back(
                    {QStringLiteral("Keep Order Offline"), Button::outlined, keepOffline, "recoveryKeepOffline"});
            }
            buttons.push_back({QStringLiteral("Refund Payment"), Button::outlinedError, confirmRefund, "recoveryRefund"});
            break;
        case RecoveryOrderState::refunding:
            tint = kRecoveryAmber;
            title = QStringLiteral("Refunding Payment");
            body = QStringLiteral("Processing terminal void/refund for ref: ") +
                   record.externalTxnReferenceId + QStringLiteral("...");
            busy = true;
            break;
        case RecoveryOrderState::refundSuccess:
            title = QStringLiteral("Refund Successful");
            body = QStringLiteral("Refund processed successfully. The payment amount has been voided/refunded.");
            bodyColor = kRecoveryGreen;
            bodyWeight = 600;
            // The records are cleared when this button is pressed, not when the refund succeeds.
            buttons = {{QStringLiteral("Start New Order"), Button::primary, cleanThenStart, "recoveryStartNew"}};
            break;
        case RecoveryOrderState::refundFailed:
            icon = RecoveryIcon::warning;
            tint = kRecoveryRed;
            title = QStringLiteral("Refund Failed");
            body = QStringLiteral("Refund failed: ") + state.errorMessage;
            bodyColor = kRecoveryRed;
            // The retry goes straight to the refund without asking for confirmation again.
            // Cancelling takes the same route as the button after a successful refund: the records
            // are cleaned up, then the caller starts a new order.
            buttons = {{QStringLiteral("Retry Refund"), Button::primary,
                        run(&zt_payment::PendingPaymentRecovery::performRefund), "recoveryRetryRefund"},
                       {QStringLiteral("Cancel without Refund"), Button::outlined, cleanThenStart,
                        "recoveryCancelWithoutRefund"}};
            break;
    }
    // busy wins over the icon a case has set, while the tint applies either way.
    column->addWidget(recoveryIcon(busy ? RecoveryIcon::busy : icon, tint, body_), 0, Qt::AlignHCenter);
    auto* heading = recoveryText(title, kRecoveryDark, 700, 18, body_);
    heading->setObjectName(QStringLiteral("recoveryTitle"));
    column->addWidget(heading);
    auto* text = recoveryText(body, bodyColor, bodyWeight, 14, body_);
    text->setObjectName(QStringLiteral("recoveryMessage"));
    column->addWidget(text);
    auto* ids = recoveryText(idLines(record), themePrimary(), 700, 13, body_);
    ids->setObjectName(QStringLiteral("recoveryIds"));
    column->addWidget(ids);
    for (const Button& b : buttons) {
        QPushButton* button = nullptr;
        if (b.look == Button::primary) {
            button = new zt_core::PrimaryButton(b.text, true, {}, body_);
        } else {
            button = outlinedButton(b.text, b.look == Button::outlinedError ? kRecoveryRed : themePrimary(), body_);
        }
        button->setObjectName(b.name);
        // The action is copied into the connection because the list of buttons ends with this
        // function. The connection goes when the button is deleted with the body at the next
        // redraw.
        connect(button, &QPushButton::clicked, this, [action = b.action] { action(); });
        column->addWidget(button);
    }
}

}  // namespace zt_widgets

#include "moc_pending_payment_recovery_dialog.cpp"
