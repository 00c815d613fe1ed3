/*
 * Keeps discounts that no longer apply out of a payment or a proforma invoice. Each guard works
 * out which discounts may stay, sends the cart an ApplyDiscountEvent2 with that list, and waits
 * for a state signal through BoundedWait, which also ends on a timer. The slot guard answers false
 * after removing something, so payment has to be started again, while the proforma guard answers
 * true once the cashier has confirmed. Both look at the screen again after suspending, because it
 * can be closed meanwhile.
 */
#include "rodi/app/utils/discount_guards.h"

#include <memory>

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include "rodi/app/utils/sale_context.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/theme/text_styles.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

// One releaser serves every call of the slot guard, so any state it keeps carries over from one
// payment attempt to the next.
CouponReleaser& slotGuardReleaser() {
    static CouponReleaser releaser;
    return releaser;
}

// A wait that ends at the first of: the condition met on a change, or the
// time-out. Owned by the awaiting coroutine.
class BoundedWait : public QObject {
    Q_OBJECT
public:
    // Both the state change and the timer may call this; only the first call emits, so the waiting
    // coroutine is resumed once.
    void finish() {
        if (done_) return;
        done_ = true;
        emit finished();
    }
    // Has to be asked before awaiting finished(): if finish() already ran, the signal is past and
    // will not come again.
    bool done() const { return done_; }

signals:
    void finished();

private:
    bool done_ = false;
};

// A white box with an optional title, the text and one "Review Cart".
QWidget* reviewNotice(const QString& name, const QString& title, const QString& message, int maxTextWidth) {
    auto* view = new QWidget;
    view->setObjectName(name);
    view->setAttribute(Qt::WA_StyledBackground);
    // Selecting by object name confines the white background and rounded corners to the box, so
    // the labels inside do not pick them up.
    view->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; border-radius: 16px; }").arg(name));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(14);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title, view);
        heading->setObjectName(name + QStringLiteral("Title"));
        heading->setAlignment(Qt::AlignCenter);
        zt_widgets::applyTextStyle(heading, zt_core::TextStyle{QColor(0xFF161747u), 800, 18, false});
        column->addWidget(heading);
    }
    auto* text = new QLabel(message, view);
    text->setTextFormat(Qt::PlainText);
    text->setObjectName(name + QStringLiteral("Message"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setMaximumWidth(maxTextWidth);
    zt_widgets::applyTextStyle(text, zt_core::TextStyle{QColor(0xFF737491u), 400, 14, false});
    column->addWidget(text);
    zt_core::PrimaryButtonOptions look;
    look.height = 44;
    auto* review = new zt_core::PrimaryButton(QStringLiteral("Review Cart"), true, look, view);
    // It keeps its own object name: its style sheet selects by it.
    review->setProperty("ztRole", name + QStringLiteral("Review"));
    // The true passed to pop is the dialog's result, which showReviewCartDialog reads as
    // confirmation.
    QObject::connect(review, &QPushButton::clicked, view, [view] { zt_core::AppNavigator::pop(view, true); });
    column->addWidget(review);
    return view;
}

// Gives 0 when there is no context, which makes the caller choose its narrow layout.
int windowWidthOf(QWidget* context) {
    QWidget* window = context ? context->window() : nullptr;
    return window ? window->width() : 0;
}

}  // namespace

// Returns a reference to the stored function, so assigning to it replaces the time source for all
// later checks.
std::function<QDateTime()>& SlotDiscountPaymentGuardHelper::clock() {
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}

QCoro::Task<void> showExpiredDiscountDialog(QWidget* context, QString message) {
    QWidget* view = reviewNotice(QStringLiteral("expiredDiscountDialog"), QStringLiteral("Discount Updated"), message, 400);
    auto shown = zt_core::AppNavigator::showDialog(context, view, false, 440);
    co_await std::move(shown);
}

QCoro::Task<bool> SlotDiscountPaymentGuardHelper::ensureValidForPayment(QWidget* context) {
    QPointer<QWidget> screen(context);
    const SalePorts ports = salePortsOf(context);
    if (!ports.cart) co_return true;
    const std::optional<CartItemState> state = ports.cart->cartItemState();
    if (!state) co_return true;
    // Expiry is judged against a single reading of the clock, and the same list then drives the
    // coupon release, the removal and the message.
    const std::vector<zt_core::DiscountPtr> expired =
        DiscountGuardRules::expiredDiscounts(state->appliedDiscounts2, clock()());
    if (expired.empty()) co_return true;

    zt_core::ProgressHelper::showProgress(context, QStringLiteral("Updating discounts..."));
    try {
        // Coupons are released before the cart is changed; if the release throws, the cart keeps
        // its discounts.
        auto release = slotGuardReleaser().release(DiscountGuardRules::expiredCouponsToUnblock(expired));
        co_await std::move(release);
        if (screen) {
            const std::vector<zt_core::DiscountPtr> remaining =
                DiscountGuardRules::withoutIds(state->appliedDiscounts2, expired);
            // Listening before the event is added, so the new state cannot be missed.
            BoundedWait wait;
            QPointer<CartPort> cart(ports.cart);
            // Using wait as the context object ends the connection when it goes out of scope, so
            // the captured reference cannot dangle. A state whose discounts differ from the
            // remaining ones does not end the wait.
            QObject::connect(ports.cart, &CartPort::stateChanged, &wait, [&wait, cart, remaining] {
                if (!cart) return;
                const std::optional<CartItemState> now = cart->cartItemState();
                if (now && DiscountGuardRules::sameIds(now->appliedDiscounts2, remaining)) wait.finish();
            });
            zt_widgets::uiTimers().singleShot(&wait, kConfirmWaitMs, [&wait] { wait.finish(); });
            ports.cart->add(ApplyDiscountEvent2{remaining, state->loyaltyId, state->loyaltyPoints});
            // The cart may signal its new state while add() is still running. Awaiting the signal
            // after that would hang, since the timer's later finish() emits nothing.
            if (!wait.done()) {
                auto confirmed = qCoro(&wait, &BoundedWait::finished);
                co_await std::move(confirmed);
            }
        }
    } catch (...) {
        // The progress display must come down on the failure path too, before the exception goes
        // on to the caller.
        if (screen) zt_core::ProgressHelper::hideProgress(screen);
        throw;
    }
    if (screen) {
        zt_core::ProgressHelper::hideProgress(screen);
        auto dialog = showExpiredDiscountDialog(screen, DiscountGuardRules::expiredMessage(expired));
        co_await std::move(dialog);
    }
    // False although the removal went through: the total may have changed, and payment should not
    // open on the old one.
    co_return false;
}

QCoro::Task<bool> ProformaCustomDiscountGuardHelper::showReviewCartDialog(QWidget* context) {
    // A window 1000 wide gives text up to 480 and a dialog of 528; one 900 wide gives 340 and 388.
    // The extra 48 is the notice's left and right margins of 24 each.
    const int maxWidth = windowWidthOf(context) > 900 ? 480 : 340;
    QWidget* view = reviewNotice(
        QStringLiteral("reviewCartDialog"), QString(),
        QStringLiteral("Custom discounts can't be used on proforma invoices, so we removed it and recalculated your cart."),
        maxWidth);
    auto shown = zt_core::AppNavigator::showDialog(context, view, false, maxWidth + 48);
    const QVariant result = co_await std::move(shown);
    // A dialog closed without a result gives an invalid QVariant, which converts to false.
    co_return result.toBool();
}

QCoro::Task<bool> ProformaCustomDiscountGuardHelper::stripCustomDiscountsWithConfirmation(QWidget* context,
                                                                                         CartItemState state) {
    QPointer<QWidget> screen(context);
    if (!DiscountGuardRules::hasRuntimeCustomDiscount(state.appliedDiscounts2)) co_return true;
    const SalePorts before = salePortsOf(context);
    // Read before the dialog opens, as the mark to compare with after the discounts are removed.
    const quint64 shownVersion = before.pricedView ? before.pricedView->stateVersion() : 0;
    auto dialog = showReviewCartDialog(context);
    const bool confirmed = co_await std::move(dialog);
    // Without confirmation the cart is left untouched.
    if (!confirmed) co_return false;
    const std::vector<zt_core::DiscountPtr> remaining =
        DiscountGuardRules::removeRuntimeCustomDiscounts(state.appliedDiscounts2);
    if (!screen) co_return false;
    // Looked up afresh, because the ports found before the dialog may have gone while it was open.
    const SalePorts ports = salePortsOf(screen);
    if (ports.cart) ports.cart->add(ApplyDiscountEvent2{remaining, state.loyaltyId, state.loyaltyPoints});
    // Waits only while the version is unchanged: if 7 was read before the dialog and it is now 8,
    // the wait is skipped. Here any state change ends the wait, whatever discounts it carries.
    if (ports.pricedView && ports.pricedView->stateVersion() == shownVersion) {
        BoundedWait wait;
        QObject::connect(ports.pricedView, &PricedViewPort::stateChanged, &wait, [&wait] { wait.finish(); });
        zt_widgets::uiTimers().singleShot(&wait, kRecalculationWaitMs, [&wait] { wait.finish(); });
        if (!wait.done()) {
            auto recalculated = qCoro(&wait, &BoundedWait::finished);
            co_await std::move(recalculated);
        }
    }
    // Also reached after a time-out, so a slow recalculation delays the invoice but does not block
    // it.
    co_return true;
}

}  // namespace rodi

#include "discount_guards.moc"
