/*
 * Fills the cart of a billing page from what the page was opened with: prefilled lines, a
 * customer, discounts and charges named by id, a held order, or a running table or take-away
 * order. Changes reach the cart as events, and a customer is also published to the
 * selected-customer holder. Ids can wait for a cart state and for a catalogue, so the two apply
 * methods return without raising their flag while something is missing, and each delivered
 * catalogue calls them again. The flags, the catalogues and customerSetByPage are kept on the page
 * state, not here.
 */
#include "rodi/domain/billing/page/billing_prefill.h"

#include <set>

#include <QPointer>

#include "rodi/domain/billing/page/billing_page_state.h"
#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_cubit.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kPrefillTag = QStringLiteral("BillingPage");

// Null when the page was opened with another kind of parameter, so each caller tests it before
// use.
const InitialCartBillingParam* initialOf(const BillingPageState& page) {
    return page.paramAs<InitialCartBillingParam>();
}

// An answer that is not a Result becomes nullopt, which keeps a failed read apart from a catalogue
// that was read and is empty.
QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>> storedDiscounts() {
    const auto useCase = zt_core::CoreDependencyInjection::inject<GetDiscountUseCase>();
    const auto answer = co_await useCase->getDiscountAdvanceList();
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::DiscountPtr>>>(&answer)) co_return ok->data;
    co_return std::nullopt;
}

QCoro::Task<std::optional<std::vector<zt_core::ChargeData>>> storedProductCharges() {
    const auto useCase = zt_core::CoreDependencyInjection::inject<GetChargesUseCase>();
    const auto answer = co_await useCase->call(QStringLiteral("PRODUCT"));
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<zt_core::ChargeData>>>(&answer)) co_return ok->data;
    co_return std::nullopt;
}

// The page can be destroyed while the read is waiting, so it is held by a QPointer and tested
// again before its prefill is touched. A nullopt is handed on as well, because onDiscountCatalogue
// has to complete the attempt even after a failed read.
QCoro::Task<void> loadDiscountCatalogue(QPointer<BillingPageState> page,
                                        std::function<QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>>()> source) {
    // source is a parameter by value and lives in the coroutine frame, so whatever the function
    // object captured stays valid until the awaited read ends.
    auto reading = source();
    std::optional<std::vector<zt_core::DiscountPtr>> discounts = co_await std::move(reading);
    if (!page || !page->mounted()) co_return;
    page->prefill().onDiscountCatalogue(std::move(discounts));
}

QCoro::Task<void> loadChargeCatalogue(QPointer<BillingPageState> page,
                                      std::function<QCoro::Task<std::optional<std::vector<zt_core::ChargeData>>>()> source) {
    auto reading = source();
    std::optional<std::vector<zt_core::ChargeData>> charges = co_await std::move(reading);
    // A charge catalogue that never arrives leaves the prefilled charges unapplied.
    if (!page || !page->mounted() || !charges) co_return;
    page->prefill().onChargeCatalogue(std::move(*charges));
}

}  // namespace

QStringList BillingPrefill::normaliseIds(const QStringList& ids) {
    QStringList out;
    std::set<QString> seen;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        // insert().second is false for an id already seen. { " 5", "7", "", "5" } gives { "5", "7"
        // }: the trim comes before the comparison, otherwise " 5" and "5" would both stay.
        if (id.isEmpty() || !seen.insert(id).second) continue;
        out << id;
    }
    return out;
}

std::map<QString, std::vector<qint64>> BillingPrefill::collectChargeProductIds(
    const std::vector<zt_core::CartItem>& cartItems) {
    std::map<QString, std::vector<qint64>> byCharge;
    for (const zt_core::CartItem& line : cartItems) {
        // Two lines of one product with the same charge list that product twice. A line without
        // charges adds no entry, so a lookup must expect a missing key.
        for (const QString& chargeId : line.chargeIds) byCharge[chargeId].push_back(line.productId);
    }
    return byCharge;
}

void BillingPrefill::initializeCart() {
    // A held order was replayed before the checks; an initialisation (which
    // has no lines for it) would only drop the held order's id, and the
    // completed sale would then leave the held order behind.
    if (page_.paramAs<HoldOrderBillingParam>()) return;
    const InitialCartBillingParam* initial = initialOf(page_);
    cart::InitializeCart event;
    // Without an initial parameter the event is still sent, with no lines and no customer; only a
    // held order page skips the initialisation.
    if (initial) {
        for (const zt_core::CartItem& item : initial->items) event.items.push_back(cart::lineOf(item));
        event.customer = initial->customer;
        event.isNavigateToPayment = initial->isSettleOrder;
        // These are the discounts that came as full objects. Those named by id are left to
        // tryApplyInitialDiscounts, which needs the catalogue.
        event.discounts = initial->discounts;
    }
    event.isNavigateToCart = !page_.host().isLargeWindow() && initial && !initial->items.empty();
    page_.holders().cart().add(event);
}

void BillingPrefill::handleInitialCartItems() {
    const InitialCartBillingParam* initial = initialOf(page_);
    if (!initial || !initial->customer) return;
    // Raised before the customer is published, so a listener that runs during emitState already
    // sees that the page itself made the change.
    page_.customerSetByPage = true;
    page_.holders().selectedCustomer().emitState(initial->customer);
    cart::AddCustomerEvent event;
    event.customer = initial->customer;
    page_.holders().cart().add(event);
}

// A discount from the catalogue wins over a prefilled one with the same id, and an id found in
// neither is skipped once the catalogue is known. The flag at the end is raised even when the ids
// normalise to nothing, so later cart states do not start over.
void BillingPrefill::tryApplyInitialDiscounts(std::optional<std::vector<zt_core::DiscountPtr>> allDiscounts) {
    const InitialCartBillingParam* initial = initialOf(page_);
    if (page_.initialDiscountsApplied || !initial || initial->discountIds.isEmpty()) return;
    if (!page_.holders().cart().itemState()) return;  // retried on the next cart state
    const QStringList ids = normaliseIds(initial->discountIds);
    if (!ids.isEmpty()) {
        // A list passed in replaces the stored catalogue; a retry without an argument works with
        // what an earlier answer left on the page.
        if (allDiscounts) {
            page_.discountCatalogueLoaded = true;
            page_.discountCatalogue = *allDiscounts;
        }
        // Without a discount-list holder on this page the catalogue is known
        // only once its answer came.
        const bool ready = page_.discountCatalogueLoaded;
        std::map<QString, zt_core::DiscountPtr> catalogue;
        for (const zt_core::DiscountPtr& d : page_.discountCatalogue) {
            if (d) catalogue[d->id] = d;
        }
        std::map<QString, zt_core::DiscountPtr> prefilled;
        for (const zt_core::DiscountPtr& d : initial->discounts) {
            if (d) prefilled[d->id] = d;
        }
        // Collected first and sent as one event: an early return in the loop leaves the cart
        // untouched instead of half discounted.
        std::vector<zt_core::DiscountPtr> taken;
        // With ids { "12", "-3" } and no catalogue yet, "12" ends the call with nothing applied.
        // Once the catalogue is in, 12 is taken from it and -3 from the prefilled discounts,
        // unless the catalogue has a -3 too.
        for (const QString& id : ids) {
            if (const auto hit = catalogue.find(id); hit != catalogue.end()) {
                taken.push_back(hit->second);
                continue;
            }
            // A custom discount ("-3") never waits for the catalogue.
            if (!id.startsWith(QLatin1Char('-')) && !ready) return;
            if (const auto own = prefilled.find(id); own != prefilled.end()) taken.push_back(own->second);
        }
        cart::ApplyDiscountEvent2 event;
        event.discounts = std::move(taken);
        page_.holders().cart().add(event);
    }
    page_.initialDiscountsApplied = true;
}

void BillingPrefill::tryApplyInitialCharges(std::optional<std::vector<zt_core::ChargeData>> allCharges) {
    const InitialCartBillingParam* initial = initialOf(page_);
    if (page_.initialChargesApplied || !initial || initial->chargeIds.isEmpty()) return;
    const cart::CartItemState* state = page_.holders().cart().itemState();
    if (!state) return;
    // An empty list counts as an answer, unlike nullopt: the event is then sent without charges
    // and the attempt is finished.
    const std::optional<std::vector<zt_core::ChargeData>> list = allCharges ? allCharges : page_.chargeCatalogue;
    if (!list) return;  // retried when the list arrives
    const QStringList ids = normaliseIds(initial->chargeIds);
    if (!ids.isEmpty()) {
        std::vector<zt_core::CartItem> lines;
        for (const cart::CartItemPtr& line : state->cartItems()) lines.push_back(*line);
        const std::map<QString, std::vector<qint64>> byCharge = collectChargeProductIds(lines);
        cart::ApplyChargeEvent event;
        for (const zt_core::ChargeData& charge : *list) {
            const QString id = QString::number(charge.additionalChargeID);
            if (!ids.contains(id)) continue;
            zt_core::ApplyCharge converted = zt_core::ApplyCharge::fromChargeData(charge);
            // The base ids are rebuilt from the cart's present lines, so those set by the
            // conversion go first. If the lines of products 101 and 102 carry charge "7", a
            // product-level charge 7 gets { "101", "102" }; a charge of another level keeps an
            // empty list.
            converted.baseIds.clear();
            if (charge.appliedOnLevel.toUpper() == QLatin1String("PRODUCT")) {
                if (const auto products = byCharge.find(id); products != byCharge.end()) {
                    for (qint64 productId : products->second) converted.baseIds << QString::number(productId);
                }
            }
            event.charges.push_back(std::move(converted));
        }
        page_.holders().cart().add(event);
    }
    page_.initialChargesApplied = true;
}

void restoreHoldOrderToHolders(BillingStateHolders& holders, const zt_core::HoldOrder& holdOrder,
                               const std::function<void()>& beforeCustomer) {
    cart::CartBloc& cart = holders.cart();
    cart.add(cart::ClearCartEvent{});
    const HoldOrderRestoreState meta = HoldOrderRestoreMapper::parse(holdOrder.restoreMeta, holdOrder.orderID);
    // After the clear: the restored sale deletes, or holds again, this held order.
    cart.orderId = holdOrder.orderID;
    // Each stored line with its own quantity, replacing: two stored lines
    // that compare equal stay the quantities they were held with.
    for (const zt_core::CartItem& line : holdOrder.productsList) {
        cart.add(cart::AddItemEvent(cart::lineOf(line), line.qty, false));
    }
    if (meta.customer) {
        if (beforeCustomer) beforeCustomer();
        holders.selectedCustomer().emitState(meta.customer);
        cart::AddCustomerEvent event;
        event.customer = meta.customer;
        cart.add(event);
    }
    if (!meta.discounts.empty()) {
        cart::ApplyDiscountEvent2 event;
        event.discounts = meta.discounts;
        event.loyaltyId = meta.loyaltyId;
        event.loyaltyPoints = meta.loyaltyPoints;
        cart.add(event);
    }
    if (!meta.charges.empty()) {
        cart::ApplyChargeEvent event;
        event.charges = meta.charges;
        cart.add(event);
    }
}

void BillingPrefill::restoreHoldOrderToCart(const zt_core::HoldOrder& holdOrder) {
    // The flag is raised through the callback, so it stays as it was when the held order has no
    // customer.
    restoreHoldOrderToHolders(page_.holders(), holdOrder, [this] { page_.customerSetByPage = true; });
}

// An order id names the order directly, and a table without one is looked up by its table id. A
// take-away has no such fallback, so without an order id it loads nothing.
void BillingPrefill::loadDedoDodiTableOrder() {
    if (const auto* table = page_.paramAs<DedoDodiBillingParam>()) {
        TableOrderCubit& orders = page_.holders().tableOrder();
        if (table->orderId && !table->orderId->isEmpty()) {
            zt_logging::runGuarded(orders.loadItemsByOrderId(*table->orderId), kPrefillTag);
        } else {
            zt_logging::runGuarded(orders.loadItemsByTableId(table->tableId), kPrefillTag);
        }
        return;
    }
    if (const auto* takeaway = page_.paramAs<TakeawayBillingParam>()) {
        if (takeaway->orderId && !takeaway->orderId->isEmpty()) {
            zt_logging::runGuarded(page_.holders().tableOrder().loadItemsByOrderId(*takeaway->orderId), kPrefillTag);
        }
    }
}

void BillingPrefill::loadTakeawayOrder(const QString& orderId) {
    if (!page_.paramAs<TakeawayBillingParam>()) return;
    zt_logging::runGuarded(page_.holders().tableOrder().loadItemsByOrderId(orderId), kPrefillTag);
}

void BillingPrefill::loadCatalogues() {
    const BillingCatalogueSources& sources = page_.holders().sources();
    auto discounts = sources.discounts ? sources.discounts : storedDiscounts;
    auto charges = sources.charges ? sources.charges : storedProductCharges;
    // Neither read waits for the other, so the answers may come in either order and after the page
    // is gone; the guard is what the coroutines test.
    QPointer<BillingPageState> page(&page_);
    zt_logging::runGuarded(loadDiscountCatalogue(page, std::move(discounts)), kPrefillTag);
    zt_logging::runGuarded(loadChargeCatalogue(page, std::move(charges)), kPrefillTag);
}

void BillingPrefill::onDiscountCatalogue(std::optional<std::vector<zt_core::DiscountPtr>> discounts) {
    // A failed read still completes the attempt: every id is then taken from
    // the prefilled discounts or dropped.
    page_.discountCatalogueLoaded = true;
    page_.discountCatalogue = discounts.value_or(std::vector<zt_core::DiscountPtr>{});
    // Only a successful read replaces the calculator's list; after a failed one it keeps what it
    // had.
    if (discounts && page_.holders().hasCalculateCart()) page_.holders().calculateCart().allDiscounts = *discounts;
    tryApplyInitialDiscounts(page_.discountCatalogue);
}

void BillingPrefill::onChargeCatalogue(std::vector<zt_core::ChargeData> charges) {
    // Stored before the retry: if that retry finds no cart state, a later one without an argument
    // still finds the charges here.
    page_.chargeCatalogue = charges;
    if (page_.holders().hasCalculateCart()) page_.holders().calculateCart().allCharges = charges;
    tryApplyInitialCharges(std::move(charges));
}

}  // namespace rodi
