/*
 * Follows each cart change: prices the cart, releases coupons the pricing left out, refreshes the
 * quantity text, and resets customer and totals once the cart is empty. onCartChanged gives every
 * change a run number and starts a coroutine for it, which compares that number with newestRun()
 * after waiting, so that a slow older run does not overwrite a newer one. Events added to the cart
 * from here can start a further run. The page's couponsBeingReleased set keeps two runs from
 * releasing one code at the same time, and its customerSetByPage flag separates the page's own
 * customer changes from the cashier's.
 */
#include "rodi/domain/billing/page/billing_cart_reactions.h"

#include <chrono>
#include <cmath>

#include <QPointer>
#include <qcoro/qcorotimer.h>

#include "rodi/domain/billing/page/billing_catalogue_loader.h"
#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/billing/page/billing_prefill.h"
#include "rodi/domain/billing/page/billing_restaurant.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/billing/page/option_menu_helper.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/number_text.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/print_stacktrace.h"

namespace rodi {

namespace {

const QString kReactionsTag = QStringLiteral("BillingCartReactions");
const QString kInvalidCoupon = QStringLiteral("This coupon is not valid on this cart.");
const QString kRevertFailed = QStringLiteral("Unable to revert one or more coupons. Please retry.");

// Used when the page's sources bring no release function. Only an answer holding a Result counts
// as released; a use case that is not registered, or another kind of answer, gives false.
QCoro::Task<bool> releaseThroughUseCase(QString code) {
    if (!zt_core::CoreDependencyInjection::isRegistered<CouponUseCase>()) co_return false;
    const auto useCase = zt_core::CoreDependencyInjection::inject<CouponUseCase>();
    const auto answer = co_await useCase->unblock(CouponCodeRequestHelper::buildRequest(code));
    co_return std::holds_alternative<zt_core::Result<zt_core::ValidateCouponResponse>>(answer);
}


// Takes the state by value, since the cart may move on while this run waits. Everything below
// works on that copy, and run tells whether it is still the newest.
QCoro::Task<void> afterItemState(QPointer<BillingPageState> page, quint64 run, cart::CartItemState state) {
    // The first new line of an open table marks it occupied; the occupation
    // listener tells the other terminals. A failure to occupy never keeps the
    // cart from being priced.
    if (page->paramAs<DedoDodiBillingParam>()) {
        try {
            auto occupying = page->restaurant().occupyTableIfNeeded();
            co_await std::move(occupying);
        } catch (const std::exception& e) {
            zt_logging::printStacktrace(e, std::nullopt, kReactionsTag);
        }
        if (!page || !page->mounted()) co_return;
    }
    // Priced with the channel selected at this moment, or with no channel config when none is
    // loaded or selected.
    auto pricing = cart::priceCartState(&page->holders().calculateCart(), cart::CartState{state},
                                        BillingCartReactions::channelConfigOf(*page));
    co_await std::move(pricing);
    // A newer change has its own pricing under way. Stopping here keeps this run from showing an
    // outdated error, judging coupons on old discounts or writing an old quantity.
    if (!page || !page->mounted() || page->cartReactions().newestRun() != run) co_return;
    if (const auto& failed = page->holders().calculateCart().state().pricingError) {
        page->host().showSnackBar(*failed, BillingPageHost::SnackKind::error);
    }

    // Coupons the calculation left out are released and leave the cart.
    const std::vector<zt_core::DiscountPtr> discounts =
        state.appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
    const std::vector<zt_core::DiscountPtr> invalid =
        BillingCartReactions::invalidCoupons(discounts, page->holders().calculateCart().lastAppliedDiscounts);
    if (!invalid.empty()) {
        // The coupons are released first and leave the cart after that, so the event below is
        // built from the discounts of this run's state, minus the invalid ones.
        co_await page->cartReactions().unblockCoupons(invalid, kInvalidCoupon);
        if (!page || !page->mounted()) co_return;
        cart::ApplyDiscountEvent2 event;
        event.discounts = DiscountGuardRules::withoutIds(discounts, invalid);
        event.loyaltyId = state.loyaltyId;
        event.loyaltyPoints = state.loyaltyPoints;
        page->holders().cart().add(event);
        // The event just added may already have led to a new cart state and so to a newer run,
        // which then writes the quantity text itself. If it has not, this run goes on.
        if (page->cartReactions().newestRun() != run) co_return;
    }
    page->setCartQtyDisplay(BillingCartReactions::cartQtyText(state));
    page->host().closePriceDetailSheet();
    // A page opened to settle an order (a proforma's "Settle Order") goes on
    // to its payment once the opening lines are priced.
    if (state.isNavigateToPayment) {
        page->host().showProgress(QStringLiteral("Validating..."));
        // The page can go away during this short wait, so it is tested again before the progress
        // is hidden and the payment opens.
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
        if (!page || !page->mounted()) co_return;
        page->host().hideProgress();
        page->host().navigateToPayment();
    }
}

QCoro::Task<void> afterEmptyState(QPointer<BillingPageState> page, quint64 run, cart::CartEmptyState state) {
    // The cart no longer holds its discounts at this point, so the coupons to release come from
    // the list the empty state carries.
    const std::vector<zt_core::DiscountPtr> coupons = CouponUtils::filterCoupons(state.clearedDiscounts);
    // No message is passed, so the cashier hears of this release only if it fails.
    if (!coupons.empty()) co_await page->cartReactions().unblockCoupons(coupons);
    // If a line was added during the release, a newer run exists and this one stops, so the
    // customer of the new sale is not cleared.
    if (!page || !page->mounted() || page->cartReactions().newestRun() != run) co_return;
    // Has to come before clear(): onCustomerChanged reads the flag, takes it down and does not
    // report a removed customer to the running order.
    page->customerSetByPage = true;
    page->holders().selectedCustomer().clear();
    page->holders().calculateCart().clearCalculation();
    page->setCartQtyDisplay(QStringLiteral("0 Items"));
    page->host().closePriceDetailSheet();
}

}  // namespace

QCoro::Task<bool> BillingCartReactions::releaseCoupon(std::function<QCoro::Task<bool>(QString)> release, QString code) {
    try {
        // A release function given by the caller goes first. The tasks are awaited inside the try
        // because their exceptions surface at the co_await; they are logged and become false, so a
        // caller going through several coupons can carry on with the next.
        if (release) co_return co_await release(code);
        co_return co_await releaseThroughUseCase(code);
    } catch (const std::exception& e) {
        zt_logging::printStacktrace(e, std::nullopt, kReactionsTag);
        co_return false;
    }
}

QString BillingCartReactions::cartQtyText(const cart::CartItemState& state) {
    // Three lines with five pieces give "3 Items (5 Qty)"; two lines weighing 2.5 together give "2
    // Items (2.5 Qty)".
    const auto [items, quantity] = state.getItemAndQty();
    // A weighed line's part stays: 2.5, as the receipt counts it, not 2.
    const QString count = quantity == std::trunc(quantity) ? QString::number(static_cast<qint64>(quantity))
                                                           : zt_core::doubleToQString(quantity);
    return QStringLiteral("%1 Items (%2 Qty)").arg(items).arg(count);
}

std::vector<zt_core::DiscountPtr> BillingCartReactions::invalidCoupons(
    const std::vector<zt_core::DiscountPtr>& discounts, const std::vector<zt_core::DiscountPtr>& applied) {
    std::vector<zt_core::DiscountPtr> out;
    for (const zt_core::DiscountPtr& coupon : CouponUtils::filterCoupons(discounts)) {
        // Matched by discount id. With coupons 7 and 9 in the cart and only 9 applied, 7 is
        // returned; if nothing was applied, every coupon is. Discounts that are not coupons are
        // never returned.
        const bool kept = std::any_of(applied.begin(), applied.end(),
                                      [&](const zt_core::DiscountPtr& a) { return a && a->id == coupon->id; });
        if (!kept) out.push_back(coupon);
    }
    return out;
}

QCoro::Task<void> BillingCartReactions::unblockCoupons(std::vector<zt_core::DiscountPtr> coupons,
                                                       std::optional<QString> invalidMessage) {
    if (coupons.empty()) co_return;
    // One release for each code, even when several discounts carry the same one.
    const std::vector<zt_core::DiscountPtr> unique = CouponUtils::uniqueByCode(coupons);
    if (unique.empty()) co_return;
    QPointer<BillingPageState> page(&page_);
    // A copy, so the function stays usable across the waits below even if the page goes away.
    const BillingCatalogueSources::CouponRelease release = page_.holders().sources().releaseCoupon;
    bool failed = false;
    for (const zt_core::DiscountPtr& coupon : unique) {
        const QString code = coupon->couponCode.value_or(QString()).trimmed();
        if (code.isEmpty() || !page) continue;
        // Lower case makes "SAVE5" and "save5" one entry in the set, while the release itself gets
        // the code as it was written.
        const QString key = code.toLower();
        // Also skipped while the way home releases it (the cart emptied meanwhile).
        if (page->couponsBeingReleased.count(key) || OptionMenuHelper::isCouponReleaseUnderWay(key)) continue;
        // Marked before the wait and unmarked after it, so another run that comes by meanwhile
        // skips this code. releaseCoupon turns standard exceptions into false, so they do not get
        // past the erase.
        page->couponsBeingReleased.insert(key);
        const bool released = co_await releaseCoupon(release, code);
        if (!page) co_return;
        page->couponsBeingReleased.erase(key);
        failed = failed || !released;
    }
    if (!page || !page->mounted()) co_return;
    // Messages wait until all codes are done: three coupons with two failures show the failure
    // text once. The caller's own message is shown whether or not the releases succeeded.
    if (invalidMessage) page->host().showSnackBar(*invalidMessage);
    if (failed) page->host().showSnackBar(kRevertFailed);
}

void BillingCartReactions::onCartChanged() {
    // Raised for every change, even to a state neither branch below handles, so any older run
    // still waiting becomes outdated at once.
    const quint64 run = ++newestRun_;
    const cart::CartState& state = page_.holders().cart().state();
    QPointer<BillingPageState> page(&page_);
    if (const auto* items = std::get_if<cart::CartItemState>(&state)) {
        page_.prefill().tryApplyInitialDiscounts();
        page_.prefill().tryApplyInitialCharges();
        zt_logging::runGuarded(afterItemState(page, run, *items), kReactionsTag);
    } else if (const auto* empty = std::get_if<cart::CartEmptyState>(&state)) {
        zt_logging::runGuarded(afterEmptyState(page, run, *empty), kReactionsTag);
    }
}

void BillingCartReactions::onCustomerChanged() {
    const std::optional<zt_core::SelectedCustomer>& customer = page_.holders().selectedCustomer().state();
    // A change the page made itself is consumed here; a customer the
    // cashier removed is told to the running order.
    if (page_.customerSetByPage) {
        page_.customerSetByPage = false;
    } else if (!customer) {
        page_.restaurant().scheduleUpdateOrderSync(true);
    }
    // Runs for both kinds of change. A removed customer passes no price list, so the channel
    // choice is looked at again then too.
    page_.holders().channels().autoSelectChannelByPriceList(customer ? customer->priceListId : std::nullopt);
}

// Gives nothing when the channels are not loaded, none is selected or the selected one has no
// pricing context.
std::optional<zt_core::ChannelPricingConfig> BillingCartReactions::channelConfigOf(BillingPageState& page) {
    const auto* loaded = std::get_if<BillingChannelLoaded>(&page.holders().channels().state());
    if (!loaded || !loaded->selectedChannel) return std::nullopt;
    const auto context = BillingCatalogueLoader::pricingContextOf(loaded->selectedChannel, std::nullopt);
    return context ? context->config : std::nullopt;
}

void BillingCartReactions::onHoldOrderBill() {
    // Only this state carries a held order to restore; the others are passed over.
    if (const auto* bill = std::get_if<CreateHoldOrderBill>(&page_.holders().holdOrders().state())) {
        // Each line with its own quantity, not one of each.
        page_.prefill().restoreHoldOrderToCart(bill->holdOrder);
    }
}

}  // namespace rodi
