/*
 * Turns what the cashier does around the cart into a call on the page's host or an event on the
 * cart. Shortcuts and menu taps for discounts and charges meet in onActionBarTap, whose answer
 * goes to handleCartOptionResult, is read by effectOf and only then reaches the cart. What is
 * allowed is worked out afresh on each call from the page's param, the cart state and, for a
 * restaurant order, the running table order. The coroutines can outlast the page, so they keep a
 * QPointer to it and test it after a wait before they touch the page again.
 */
#include "rodi/domain/billing/page/billing_cart_options.h"

#include <QPointer>

#include "rodi/domain/billing/page/billing_cart_reactions.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/logout_cubit.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kCartOptionsTag = QStringLiteral("BillingCartOptions");

}  // namespace

// ---- what the body shows ----

bool BillingCartOptions::hasNewLines() const {
    // A cart without an item state gives null here, so both that and an empty line list read as no
    // new lines.
    const cart::CartItemState* state = page_.holders().cart().itemState();
    return state && !state->items->empty();
}

bool BillingCartOptions::hasItems() const {
    if (page_.param() && page_.param()->isRestaurantOrder()) {
        const TableOrderState& order = page_.holders().tableOrder().current();
        // New cart lines count only while the table order is empty. Once it is not, its own items
        // alone decide, whatever the cart holds.
        if (order.isEmpty()) return hasNewLines() || order.hasItems();
        return order.hasItems();
    }
    return hasNewLines();
}

bool BillingCartOptions::tableExtrasAllowed() const {
    if (!page_.param() || !page_.param()->isDineIn()) return false;
    const TableOrderState& order = page_.holders().tableOrder().current();
    // With two items on the running order and one unsent line in the cart this is false, and it
    // turns true once the cart has no new lines, unless the bill has been printed.
    return order.hasItems() && order.status != zt_core::TableStatus::billPrinted && !hasNewLines();
}

QString BillingCartOptions::proceedTextOf(const BillingParam* param, const QString& proceedWord,
                                          const QString& chargesWord) {
    // The param's type is tested before its billing mode, so a table gets the charges word in
    // whatever mode it is. A null param fails both casts and counts as a plain sale.
    if (dynamic_cast<const DedoDodiBillingParam*>(param)) return chargesWord;
    const BillingMode mode = param ? param->billingMode() : BillingMode::sale;
    if (mode == BillingMode::salesOrder) return QStringLiteral("Create Sales Order");
    if (mode != BillingMode::salesQuotation) return proceedWord;
    const auto* initial = dynamic_cast<const InitialCartBillingParam*>(param);
    // A quotation id that is set but empty counts as no quotation, so the button then offers to
    // create one.
    const bool editing = initial && initial->quotationId && !initial->quotationId->isEmpty();
    return editing ? QStringLiteral("Update Quotation") : QStringLiteral("Create Quotation");
}

QString BillingCartOptions::proceedText() const { return proceedTextOf(page_.param()); }

BillingMenuInputs BillingCartOptions::menuInputs(bool includeSplitBill, bool includeVoid) const {
    BillingMenuInputs in;
    in.includeSplitBill = includeSplitBill;
    in.includeVoid = includeVoid;
    in.param = page_.param();
    // The table order is read only for a restaurant order; otherwise tableStatus keeps its
    // default.
    if (page_.param() && page_.param()->isRestaurantOrder()) in.tableStatus = page_.holders().tableOrder().current().status;
    // A device type that is not known does not match, so such a terminal is not taken for a
    // secondary one.
    in.secondaryTerminal =
        zt_auth::SessionManager::instance().deviceType().value_or(QString()) == QLatin1String("DEV_SLAVE_TERMINAL");
    in.proformaSetting = zt_core::SettingHelper::isEnableProformaInvoice();
    return in;
}

OptionMenuHelper::Options BillingCartOptions::buildActionBar() const {
    if (page_.sourceQuotationId) return {};
    // Split bill and void share one answer, so the action bar offers the menu both inputs or
    // neither.
    const bool extras = tableExtrasAllowed();
    return OptionMenuHelper::buildBillingActionBarOptions(menuInputs(extras, extras));
}

bool BillingCartOptions::showProforma() const {
    return OptionMenuHelper::showProformaInBillingMore(page_.host().isLargeWindow(), page_.param(),
                                                       zt_core::SettingHelper::isEnableProformaInvoice());
}

// ---- shortcuts ----

BillingCartOptions::ShortcutAction BillingCartOptions::shortcutActionOf(const QString& id, const BillingParam* param) {
    // No param counts as a sale, as in proceedTextOf, so the button and the shortcuts agree on the
    // mode.
    const bool sale = !param || param->billingMode() == BillingMode::sale;
    // A restaurant order's cart panel has no quick payment.
    const bool quickPayPanel = !(param && param->isRestaurantOrder());
    // The mode is tested first, then the panel. So pay_card gives proceed on a sales quotation,
    // quickPayCard on a counter sale and none on a table being sold.
    const auto pay = [&](ShortcutAction quick) {
        if (!sale) return ShortcutAction::proceed;
        return quickPayPanel ? quick : ShortcutAction::none;
    };
    if (id == u"pay_cash") return pay(ShortcutAction::quickPayCash);
    if (id == u"pay_card") return pay(ShortcutAction::quickPayCard);
    if (id == u"pay_upi") return pay(ShortcutAction::quickPayUpi);
    // Does not go through pay, so a restaurant order, which has no quick payment, can still open
    // the payment page by shortcut.
    if (id == u"open_payment") return sale ? ShortcutAction::openPayment : ShortcutAction::proceed;
    if (id == u"add_customer") return ShortcutAction::addCustomer;
    if (id == u"add_discount") return ShortcutAction::addDiscount;
    if (id == u"add_charges") return ShortcutAction::addCharges;
    if (id == u"focus_search") return ShortcutAction::focusSearch;
    if (id == u"hold_sale") return ShortcutAction::holdSale;
    if (id == u"clear_cart") return ShortcutAction::clearCart;
    // Only a table's or a take-away's order goes to the kitchen.
    if (id == u"send_kot") return param && param->isRestaurantOrder() ? ShortcutAction::sendKot : ShortcutAction::none;
    // Ids are matched exactly, case included; an unknown one ends here and does nothing.
    return ShortcutAction::none;
}

// Resolves the id against the page's current param, then runs the action. This function cannot
// wait, so actions that return a task are handed to runGuarded with the file's tag.
void BillingCartOptions::dispatchShortcut(const QString& id) {
    if (!page_.mounted()) return;
    BillingPageHost& host = page_.host();
    const ShortcutAction action = shortcutActionOf(id, page_.param());
    // The pay keys stand for the cart bar's buttons, which an empty cart does
    // not show: nothing to charge, no payment page for 0. (A sales document's
    // proceed says so itself.)
    const bool pays = action == ShortcutAction::quickPayCash || action == ShortcutAction::quickPayCard ||
                      action == ShortcutAction::quickPayUpi || action == ShortcutAction::openPayment;
    // hasItems() also looks at the running order, so a table whose lines have all gone to the
    // kitchen can still be paid.
    if (pays && !hasItems()) return;
    switch (action) {
        case ShortcutAction::none: return;
        case ShortcutAction::quickPayCash: host.quickPay(QuickPayKind::cash); return;
        case ShortcutAction::quickPayCard: host.quickPay(QuickPayKind::card); return;
        case ShortcutAction::quickPayUpi: host.quickPay(QuickPayKind::upi); return;
        case ShortcutAction::proceed: host.proceed(); return;
        case ShortcutAction::openPayment: host.navigateToPayment(); return;
        case ShortcutAction::addCustomer: host.openAddCustomer(); return;
        // Takes the same way as a tap on the action bar, so the answer is handled in one place for
        // both.
        case ShortcutAction::addDiscount:
            zt_logging::runGuarded(onActionBarTap(QStringLiteral("Apply Discount")), kCartOptionsTag);
            return;
        case ShortcutAction::addCharges:
            zt_logging::runGuarded(onActionBarTap(QStringLiteral("Apply Charges")), kCartOptionsTag);
            return;
        case ShortcutAction::focusSearch: host.focusSearch(); return;
        case ShortcutAction::holdSale: zt_logging::runGuarded(host.holdSale(), kCartOptionsTag); return;
        case ShortcutAction::clearCart: zt_logging::runGuarded(clearCart(), kCartOptionsTag); return;
        case ShortcutAction::sendKot:
            // As the KOT button: only lines the kitchen has not had yet.
            if (hasNewLines()) page_.restaurant().createKot(true);
            return;
    }
}

// ---- cart options ----

QCoro::Task<void> BillingCartOptions::onActionBarTap(QString label) {
    // The option may stay open for long and the page may be destroyed meanwhile. The QPointer then
    // turns null, which the page_ reference could not tell.
    QPointer<BillingPageState> page(&page_);
    auto running = page_.host().runCartOption(std::move(label));
    CartOptionAnswer answer = co_await std::move(running);
    if (!page) co_return;
    // Reached through the tested page and not through this object, whose own life is not checked
    // after the wait.
    co_await page->cartOptions().handleCartOptionResult(std::move(answer));
}

// Same path as onActionBarTap, except that the answer comes from the "More" sheet and no label is
// passed.
QCoro::Task<void> BillingCartOptions::openMoreOptions() {
    QPointer<BillingPageState> page(&page_);
    auto opening = page_.host().openMoreOptionCart();
    CartOptionAnswer answer = co_await std::move(opening);
    if (!page) co_return;
    co_await page->cartOptions().handleCartOptionResult(std::move(answer));
}

QCoro::Task<void> BillingCartOptions::handleCartOptionResult(CartOptionAnswer answer) {
    QPointer<BillingPageState> page(&page_);
    BillingPageHost& host = page_.host();
    // Split bill jobs change nothing in the cart, so this branch ends the work before effectOf,
    // which has no case for them.
    if (auto* jobs = std::get_if<SplitBillJobsAnswer>(&answer)) {
        host.showSnackBar(QStringLiteral("Bill Printed"), BillingPageHost::SnackKind::success);
        co_await host.printSplitBills(jobs->jobs);
        co_return;
    }
    bool changed = false;
    const CartOptionEffect effect = effectOf(answer);
    if (effect.proforma) {
        co_await host.startProformaFlow();
        if (!page) co_return;
    }
    // page_ can be used here: either nothing has been awaited yet or the test above found the page
    // alive. An answer with a plain discount passes this line even when the page is no longer
    // mounted, while charges and loyalty are dropped.
    if (effect.onlyWhileShown && !page_.mounted()) co_return;
    if (effect.loyaltyPaymentRefused) {
        host.showSnackBar(QStringLiteral("Loyalty payment can only be made on the Payment page."));
        co_return;
    }
    if (effect.event) {
        page_.holders().cart().add(*effect.event);
        changed = true;
    }
    // The cart may have taken the event from a page that is no longer mounted; the sync and the
    // navigation below still need a mounted one.
    if (!page || !page->mounted()) co_return;
    if (changed) host.scheduleUpdateOrderSync();
    // "Void" gives an empty effect, so it adds no event here; on a small window it only leads to
    // the cart page.
    if (const auto* text = std::get_if<QString>(&answer); text && *text == u"Void" && !host.isLargeWindow()) {
        host.navigateToCartPage();
    }
}

// Reads the answer without touching the page or the cart, so the caller decides when to act. A
// text other than "Proforma Invoice", or an answer of a kind not tested here, gives an effect with
// its defaults, which changes nothing.
CartOptionEffect BillingCartOptions::effectOf(const CartOptionAnswer& answer) {
    CartOptionEffect effect;
    if (const auto* one = std::get_if<zt_core::DiscountPtr>(&answer)) {
        cart::ApplyDiscountEvent2 event;
        // A null discount gives an event with an empty list, not a list with a null entry.
        if (*one) event.discounts = {*one};
        effect.event = event;
    } else if (const auto* many = std::get_if<std::vector<zt_core::DiscountPtr>>(&answer)) {
        cart::ApplyDiscountEvent2 event;
        event.discounts = *many;
        effect.event = event;
    } else if (const auto* text = std::get_if<QString>(&answer); text && *text == u"Proforma Invoice") {
        effect.proforma = true;
    } else if (const auto* charges = std::get_if<std::vector<zt_core::ApplyCharge>>(&answer)) {
        cart::ApplyChargeEvent event;
        event.charges = *charges;
        effect.event = event;
        effect.onlyWhileShown = true;
    } else if (const auto* loyalty = std::get_if<zt_payment::LoyaltyPaymentMeta>(&answer)) {
        effect.onlyWhileShown = true;
        // A redemption is either refused or applied, never both: as a payment it sets only the
        // flag, as a discount it becomes one event that carries the discount together with its
        // loyalty id and points.
        if (loyalty->isPayment()) {
            effect.loyaltyPaymentRefused = true;
        } else {
            cart::ApplyDiscountEvent2 event;
            event.discounts = {loyalty->buildDiscount()};
            event.loyaltyId = loyalty->loyaltyId;
            event.loyaltyPoints = loyalty->pointsUsed;
            effect.event = event;
        }
    }
    return effect;
}

QCoro::Task<void> BillingCartOptions::clearCart() {
    if (!hasNewLines()) co_return;
    QPointer<BillingPageState> page(&page_);
    const bool confirmed = co_await page_.host().confirmClearCart();
    // The answer counts only if the page is still mounted. Coupons, customer and totals are not
    // reset here; BillingCartReactions does that when the cart state turns empty.
    if (!page || !page->mounted() || !confirmed) co_return;
    page->holders().cart().add(cart::ClearCartEvent{});
}

// ---- leaving ----

bool BillingCartOptions::backAllowedFor(const BillingParam* param, bool cartEmpty, bool hasNewLines) {
    // The cases are tried from the most general on. With one unsent line a table is refused, while
    // a take-away or a prefilled cart may leave. A null param fails each cast, so a cart with
    // lines and no param is refused.
    if (cartEmpty) return true;
    if (dynamic_cast<const InitialCartBillingParam*>(param)) return true;
    if (dynamic_cast<const DedoDodiBillingParam*>(param) && !hasNewLines) return true;
    return dynamic_cast<const TakeawayBillingParam*>(param) != nullptr;
}

bool BillingCartOptions::backAllowed() const {
    // Only CartEmptyState counts as empty; in another state without lines the param's type still
    // decides.
    const bool empty = std::holds_alternative<cart::CartEmptyState>(page_.holders().cart().state());
    return backAllowedFor(page_.param(), empty, hasNewLines());
}

// True lets the page change go on. The host is asked only when the cart is in its item state, and
// its answer is passed on unchanged.
QCoro::Task<bool> BillingCartOptions::handleBeforePageChange() {
    if (page_.isDedoDodiOrTakeaway()) co_return true;
    if (!page_.holders().cart().itemState()) co_return true;
    co_return co_await page_.host().showClearCartSuggestion(page_.billingMode(), page_.canShowHoldOrder());
}

QCoro::Task<void> BillingCartOptions::handleReleaseCoupon() {
    QPointer<BillingPageState> page(&page_);
    // Shown even if there turns out to be no coupon to release; it is taken down after the wait
    // only when the page is still mounted.
    page_.host().showProgress(QStringLiteral("Releasing coupon..."));
    co_await releaseCouponsOnExit();
    if (page && page->mounted()) page->host().hideProgress();
}

QCoro::Task<void> BillingCartOptions::releaseCouponsOnExit() {
    const cart::CartItemState* state = page_.holders().cart().itemState();
    if (!state) co_return;
    // The discounts and the loyalty values are copied before the wait, because state points into
    // the cart, which may move on to another state meanwhile.
    const std::vector<zt_core::DiscountPtr> applied = state->appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
    const std::vector<zt_core::DiscountPtr> coupons = CouponUtils::filterCoupons(applied);
    if (coupons.empty()) co_return;
    const std::optional<qint64> loyaltyId = state->loyaltyId;
    const std::optional<double> loyaltyPoints = state->loyaltyPoints;
    QPointer<BillingPageState> page(&page_);
    // Copied and then captured by value, so the release needs nothing from the page while it is
    // under way.
    const BillingCatalogueSources::CouponRelease own = page_.holders().sources().releaseCoupon;
    // Named, not built in the co_await: g++ 12 destroys a lambda converted there twice.
    OptionMenuHelper::CouponRelease release = [own](QString code) {
        return BillingCartReactions::releaseCoupon(own, std::move(code));
    };
    auto unblocking = OptionMenuHelper::unblockCouponsWith(coupons, std::move(release));
    co_await std::move(unblocking);
    if (!page || !page->mounted()) co_return;
    cart::ApplyDiscountEvent2 event;
    for (const zt_core::DiscountPtr& discount : applied) {
        // Keeps the discounts that have no coupon code. From a plain discount and a coupon "SAVE5"
        // only the plain one goes back to the cart. A code of spaces alone is empty once trimmed,
        // so its discount stays too; null entries are dropped.
        if (discount && discount->couponCode.value_or(QString()).trimmed().isEmpty()) event.discounts.push_back(discount);
    }
    // The event carries the loyalty fields next to the discounts, so the saved values are sent
    // along and not left unset.
    event.loyaltyId = loyaltyId;
    event.loyaltyPoints = loyaltyPoints;
    page->holders().cart().add(event);
}

// ---- the logout listener ----

void BillingCartOptions::onLogoutState() {
    if (!page_.mounted()) return;
    // A logout state other than the three tested below brings no reaction.
    const zt_auth::LogoutState& state = page_.holders().logout().state();
    if (std::holds_alternative<zt_auth::UserLogoutSuccess>(state)) {
        page_.host().onUserLogout();
    } else if (std::holds_alternative<zt_auth::LogoutSuccess>(state)) {
        page_.host().onMasterLogout();
    } else if (std::holds_alternative<zt_auth::LogoutFail>(state)) {
        page_.host().showSnackBar(QStringLiteral("Failed to logout"));
    }
}

// ---- the socket chip ----

bool BillingCartOptions::showsSocketChip(zt_core::IndustrySubType subType, bool tavoroFlavour, bool captainApp) {
    return subType == zt_core::IndustrySubType::qsr && !tavoroFlavour && captainApp;
}

}  // namespace rodi
