/*
 * Keeps the cart as a state that event handlers replace: they find a line by equality or position,
 * put a changed copy in its place and emit. Sent (KOT) lines and new lines are held apart, and
 * edits reach the new ones alone. Adding a product the cart already has takes two events, the
 * second of which settles the quantity. Where a maximum cart amount must be met, the state goes
 * through a step that spreads it over the line prices. A change of channel reprices the new lines
 * from a price list read in a coroutine. Copies of a state share one line vector until a handler
 * builds another, so an in-place edit also shows in the states copied from.
 */
#include "rodi/domain/cart/cart_bloc.h"

#include <cmath>

#include <QHash>

#include "rodi/domain/usecases/barcode/barcode_quantity.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/pricing_engine/pricing_data_provider.h"
#include "zt_core/utils/market_utils.h"

namespace rodi::cart {

CartLinePtr lineOf(zt_core::CartItem item) { return std::make_shared<zt_core::CartItem>(std::move(item)); }
CartLinePtr lineOf(zt_core::CartBatchVariant item) {
    return std::make_shared<zt_core::CartBatchVariant>(std::move(item));
}
// Null for an empty pointer and for a line of another type, so callers can pass an event's item
// unchecked. The line keeps ownership: the result dies with it.
zt_core::CartItem* asCartItem(const CartLinePtr& line) { return dynamic_cast<zt_core::CartItem*>(line.get()); }

namespace {

// Lines of other types are left out, so a position here need not be the position in the cart. The
// items are shared, not copied: what a caller writes into them is written into the cart's lines.
std::vector<CartItemPtr> productLines(const CartLines& lines) {
    std::vector<CartItemPtr> out;
    out.reserve(lines.size());
    for (const CartLinePtr& line : lines) {
        if (auto item = std::dynamic_pointer_cast<zt_core::CartItem>(line)) out.push_back(std::move(item));
    }
    return out;
}

qint64 keyIdOf(const zt_core::CartLineItem& line) { return line.lineKey(); }

// The line with `qty` (in the event's unit) added to `existingQty`; a
// weighed line changes unit by the validator and needs both units, else none.
std::optional<zt_core::CartItem> withQuantity(const zt_core::CartItem& line,
                                              const std::optional<zt_core::MeasurementUnit>& eventUnit, double qty,
                                              double existingQty) {
    // An increase passes the line's quantity as the existing one, a custom quantity passes 0 and
    // thereby replaces it: 3 on a line of 2 gives 5 in the first case and 3 in the second.
    zt_core::CartItemChanges changes;
    changes.qty = existingQty + qty;
    if (line.unit) {
        // On none the calling handlers return without emitting, so the cart stays as it was.
        if (!line.baseUnit || !eventUnit) return std::nullopt;
        auto [unit, total] = MeasurementUnitValidator::validateExist(*line.baseUnit, *eventUnit, *line.unit, qty, existingQty);
        changes.unit = unit;
        changes.qty = total;
    }
    return line.copyWith(changes);
}

// The discounts that go along into the empty state when the last line leaves; an empty list when
// none were set.
std::vector<zt_core::DiscountPtr> clearedOf(const CartItemState& state) {
    return state.appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{});
}

}  // namespace

// A field left unset in the changes keeps its present value, so this cannot take a customer or a
// loyalty id away; removeCustomer builds a fresh state for that. An empty list does count as set,
// which is how onRemoveItem drops the delivery plan.
CartItemState CartItemState::copyWith(const CartStateChanges& c) const {
    CartItemState next = *this;
    if (c.items) next.items = c.items;
    if (c.customer) next.customer = c.customer;
    if (c.appliedDiscounts2) next.appliedDiscounts2 = c.appliedDiscounts2;
    if (c.appliedCharges) next.appliedCharges = c.appliedCharges;
    if (c.discountAppliedManually) next.discountAppliedManually = *c.discountAppliedManually;
    if (c.chargeAppliedManually) next.chargeAppliedManually = *c.chargeAppliedManually;
    if (c.loyaltyId) next.loyaltyId = c.loyaltyId;
    if (c.loyaltyPoints) next.loyaltyPoints = c.loyaltyPoints;
    if (c.deliveryPlanDetails) next.deliveryPlanDetails = *c.deliveryPlanDetails;
    // Navigation is asked for once, by the state that InitializeCart emits. If copies carried the
    // flags on, the next change of quantity would ask for it again.
    next.isNavigateToCart = false;
    next.isNavigateToPayment = false;
    return next;
}

// Starts from a default state and takes over the lines and the delivery plan alone, so discounts,
// charges, both manual flags and the loyalty data go together with the customer.
CartItemState CartItemState::removeCustomer() const {
    CartItemState next;
    next.items = items;
    next.existingKotItems = existingKotItems;
    next.deliveryPlanDetails = deliveryPlanDetails;
    return next;
}

// Sent lines come first, new ones after them. Event positions count within the new lines, so they
// must not be used on this list. The vector behind `items` is read without a check and must never
// be null.
CartLines CartItemState::allLineItems() const {
    CartLines all = existingKotItems;
    all.insert(all.end(), items->begin(), items->end());
    return all;
}

std::vector<CartItemPtr> CartItemState::allCartItems() const { return productLines(allLineItems()); }
std::vector<CartItemPtr> CartItemState::cartItems() const { return productLines(*items); }
std::vector<CartItemPtr> CartItemState::kotItems() const { return productLines(existingKotItems); }

// The first number counts lines, not pieces: two lines with base quantities 0.5 and 2 give {2,
// 2.5}. Sent lines are included.
std::pair<int, double> CartItemState::getItemAndQty() const {
    const CartLines all = allLineItems();
    double qty = 0;
    // As the receipt counts it: a weighed line by its quantity in the unit
    // it is priced in (500 g is 0.5), not in the unit it was weighed in.
    for (const CartLinePtr& line : all) {
        const auto* item = dynamic_cast<const zt_core::CartItem*>(line.get());
        qty += item ? item->baseQuantity() : line->currentQty();
    }
    // Weighed parts are decimal (0.1 kg), their binary sum is not: three
    // 0.1 add up to 0.30000000000000004. No unit sells finer than a millionth.
    qty = std::round(qty * 1e6) / 1e6;
    return {static_cast<int>(all.size()), qty};
}

std::vector<zt_core::ItemSummary> CartItemState::itemSummary() const {
    std::vector<zt_core::ItemSummary> rows;
    for (const CartItemPtr& line : allCartItems()) rows.push_back(zt_core::ItemSummary::fromCartItem(*line));
    return rows;
}

// Without a customer or cached store data the answer is no, so IGST is not applied on a guess.
bool CartItemState::canApplyIGST() const {
    if (!customer) return false;
    const auto& meta = zt_auth::SessionManager::instance().cachedMeta();
    if (!meta) return false;
    return canApplyIGST(meta->store.country, meta->store.state);
}

// Takes the store's place from the caller instead of the session. All addresses of the customer
// are handed over with their type, and the choice among them is left to MarketUtils.
bool CartItemState::canApplyIGST(const std::optional<QString>& storeCountry, const QString& storeState) const {
    if (!customer) return false;
    std::vector<zt_core::TaxAddress> addresses;
    for (const zt_core::CustomerAddress& a : customer->address) {
        addresses.push_back({zt_core::addressTypeKey(a.addressType), a.state});
    }
    return zt_core::MarketUtils::isApplyIGST(addresses, customer->gstNumber, storeCountry, storeState);
}

// The id is compared with the line key, not the product id. Sent lines are not searched, and of
// several matches the first is returned; hasProducts gives them all, but only product lines.
CartLinePtr CartItemState::hasProduct(qint64 id) const {
    for (const CartLinePtr& line : *items) {
        if (keyIdOf(*line) == id) return line;
    }
    return nullptr;
}

std::vector<CartItemPtr> CartItemState::hasProducts(qint64 id) const {
    std::vector<CartItemPtr> out;
    for (const CartItemPtr& line : cartItems()) {
        if (line->lineKey() == id) out.push_back(line);
    }
    return out;
}

std::vector<CartItemPtr> CartItemState::getItemsOfBundleGroup(qint64 groupId) const {
    std::vector<CartItemPtr> out;
    for (const CartItemPtr& line : cartItems()) {
        if (line->bundleMeta && line->bundleMeta->groupId == groupId) out.push_back(line);
    }
    return out;
}

CartBloc::CartBloc(std::shared_ptr<zt_core::PricingDataProvider> prices, QObject* parent)
    : Bloc(CartEmptyState{}, parent), prices_(std::move(prices)) {
    // onValidate emits a cart built from the copy it took before waiting for the price list. An
    // event handled during that wait would have its change overwritten, hence the sequential
    // handling.
    setSequential(true);
    on<AddItemEvent>([this](const AddItemEvent& e) { onAddItem(e); });
    on<RemoveItemEvent>([this](const RemoveItemEvent& e) { onRemoveItem(e); });
    on<IncreaseQtyEvent>([this](const IncreaseQtyEvent& e) { onIncreaseQty(e); });
    on<CustomQtyEvent>([this](const CustomQtyEvent& e) { onCustomQty(e); });
    on<DecreaseQtyEvent>([this](const DecreaseQtyEvent& e) { onDecreaseQty(e); });
    on<ClearCartEvent>([this](const ClearCartEvent&) { onClearCart(); });
    on<AddCustomerEvent>([this](const AddCustomerEvent& e) {
        // Without a cart there is no state to hold a customer, so the event has no effect.
        if (const CartItemState* s = itemState()) emitState(s->copyWith({.customer = e.customer}));
    });
    on<RemoveCustomerEvent>([this](const RemoveCustomerEvent&) {
        if (const CartItemState* s = itemState()) emitState(s->removeCustomer());
    });
    on<ApplyDiscountEvent2>([this](const ApplyDiscountEvent2& e) { onApplyDiscount(e); });
    on<UpdateCartPrice>([this](const UpdateCartPrice& e) {
        const CartItemState* s = itemState();
        if (!s || !e.item) return;
        const int at = indexOfEqual(*s, *e.item);
        if (at < 0) return;  // not a new line (a sent one, or gone)
        (*s->items)[at] = lineOf(e.item->copyWith({.price = e.price}));
        // Price is part of what makes two lines equal. When a line at 100 is repriced to 90 and an
        // otherwise equal one at 90 exists, the two must become one, or later lookups would find
        // just the first.
        mergeEqualLines(*s->items);
        emitState(s->copyWith({.items = s->items}));
    });
    on<ReplaceCartItem>([this](const ReplaceCartItem& e) {
        const CartItemState* s = itemState();
        if (!s || !e.existCart || !e.item) return;
        const int at = indexOfEqual(*s, *e.existCart);
        if (at < 0) return;
        (*s->items)[at] = lineOf(*e.item);
        // The replacement may equal another line already in the cart. Merging comes before the
        // emit so that the amount is spread over the final lines.
        mergeEqualLines(*s->items);
        emitHonouring(s->copyWith({.items = s->items}), e.maxCartAmount);
    });
    on<InitializeCart>([this](const InitializeCart& e) { onInitializeCart(e); });
    on<InitializeKotCart>([this](const InitializeKotCart& e) { onInitializeKotCart(e); });
    on<ApplyChargeEvent>([this](const ApplyChargeEvent& e) {
        if (const CartItemState* s = itemState()) {
            // The manual flag goes up whatever list the event brings, so the cashier's choice is
            // told apart from charges that apply by themselves.
            emitState(s->copyWith({.appliedCharges = e.charges, .chargeAppliedManually = true}));
        }
    });
    onAsync<ValidateCartAgainstChannelEvent>(
        [this](ValidateCartAgainstChannelEvent e, zt_core::StateEmitter<CartState> out) -> QCoro::Task<void> {
            // The event and the emitter are moved into the coroutine's own parameters, which live
            // as long as it does. References to this lambda's arguments would be gone after the
            // first suspension.
            return onValidate(std::move(e), std::move(out));
        });
    on<UpdateCartRemarks>([this](const UpdateCartRemarks& e) {
        const CartItemState* s = itemState();
        if (!s || !e.item) return;
        const int at = indexOfEqual(*s, *e.item);
        if (at < 0) return;
        (*s->items)[at] = lineOf(e.item->copyWith({.remarks = e.remarks}));
        emitState(s->copyWith({.items = s->items}));
    });
    on<RestoreRecoveredCartEvent>([this](const RestoreRecoveredCartEvent& e) { onRestore(e); });
    on<SetDeliveryPlanEvent>([this](const SetDeliveryPlanEvent& e) {
        if (const CartItemState* s = itemState()) emitState(s->copyWith({.deliveryPlanDetails = e.deliveryPlanDetails}));
    });
}

// Sent and new product lines together, sent ones first; an empty list when there is no cart.
std::vector<CartItemPtr> CartBloc::getCartItems() const {
    const CartItemState* s = itemState();
    return s ? s->allCartItems() : std::vector<CartItemPtr>{};
}

std::vector<CartItemPtr> CartBloc::getKotItems() const {
    const CartItemState* s = itemState();
    return s ? s->kotItems() : std::vector<CartItemPtr>{};
}

// Looks at the new lines alone and skips those of the product that have no batch variant.
std::vector<CartItemPtr> CartBloc::getBatchCart(qint64 productId) const {
    std::vector<CartItemPtr> out;
    const CartItemState* s = itemState();
    if (!s) return out;
    for (const CartItemPtr& line : s->cartItems()) {
        if (line->productId == productId && line->batchVariantId) out.push_back(line);
    }
    return out;
}

// While pricesSpread_ is set, the price is taken out of the comparison: a copy of the right line
// gets the left one's price before they are compared. A price changed by spreading would otherwise
// make an added product look like a different line. Lines that are not both products are compared
// as they are.
bool CartBloc::sameLine(const zt_core::CartLineItem& a, const zt_core::CartLineItem& b) const {
    if (pricesSpread_) {
        const auto* left = dynamic_cast<const zt_core::CartItem*>(&a);
        const auto* right = dynamic_cast<const zt_core::CartItem*>(&b);
        if (left && right) {
            zt_core::CartItem aligned = *right;
            aligned.price = left->price;
            return left->isSameLine(&aligned);
        }
    }
    return a.isSameLine(&b);
}

// Sent lines are not searched, so adding a product that was already sent starts a new line and
// leaves the sent one untouched. Gives the first match, or -1.
int CartBloc::indexOfEqual(const CartItemState& state, const zt_core::CartLineItem& line) const {
    for (std::size_t i = 0; i < state.items->size(); ++i) {
        if (sameLine(*(*state.items)[i], line)) return static_cast<int>(i);
    }
    return -1;
}

// Folds later equal lines into the first one, which keeps its place and its details; just the
// twin's quantity is taken over. Works on the given vector in place and does not emit, so callers
// run it before they do.
void CartBloc::mergeEqualLines(CartLines& lines) const {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const zt_core::CartItem* kept = asCartItem(lines[i]);
        if (!kept) continue;
        for (std::size_t j = i + 1; j < lines.size();) {
            const zt_core::CartItem* twin = asCartItem(lines[j]);
            if (!twin || !sameLine(*kept, *twin)) {
                ++j;
                continue;
            }
            // The twin's quantity in the kept line's unit: a weighed twin may
            // have been entered in grams where the kept one is in kilograms.
            const double factor = kept->unit && kept->unit->conversionFactor > 0 ? kept->unit->conversionFactor : 1.0;
            const bool sameUnit = (!kept->unit && !twin->unit) ||
                                  (kept->unit && twin->unit && kept->unit->unitId == twin->unit->unitId);
            // Example: the kept line has 200 g (factor 0.001), the twin 1 kg with base quantity 1.
            // Then 1 / 0.001 = 1000 is added, giving 1200 g. With equal units the quantity is
            // added directly, without the detour through the base unit and its rounding.
            const double added = sameUnit ? twin->qty : twin->baseQuantity() / factor;
            lines[i] = lineOf(kept->copyWith({.qty = kept->qty + added}));
            // Replacing the element may have freed the old item, so the pointer is fetched anew
            // before the next comparison. `j` stays where it is after the erase, as the following
            // line has moved into that place.
            kept = asCartItem(lines[i]);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

void CartBloc::emitHonouring(CartItemState next, const std::optional<double>& maxCartAmount) {
    // Emitted before any spreading, so that itemState() below returns this very state. With a
    // maximum amount listeners therefore get two states, the second with the spread prices.
    emitState(next);
    if (!maxCartAmount) return;
    const CartItemState* s = itemState();
    if (!s) return;
    CartLines& lines = *s->items;
    // A weighed line is priced per base unit (500 g at 3,050 a kilogram is
    // 0.5 x 3,050), so its weight and its divisor are its base quantity; its
    // quantity in grams would weigh it a thousand times over.
    const auto quantityOf = [](const CartLinePtr& line) {
        const zt_core::CartItem* item = asCartItem(line);
        return item ? item->baseQuantity() : line->currentQty();
    };
    double total = 0;
    for (const CartLinePtr& line : lines) total += line->cartAmount() * quantityOf(line);
    // Avoids a division by zero. All weights are 0 then, so the shares are 0 as well and the
    // product prices end up at 0.
    if (total == 0) total = 1;
    // Divided first, then weighted, then per unit: the order the totals were
    // agreed in, so the rounding matches.
    const double perAmount = *maxCartAmount / total;
    for (CartLinePtr& line : lines) {
        const double share = perAmount * (line->cartAmount() * quantityOf(line));
        const double divisor = quantityOf(line) == 0 ? 1 : quantityOf(line);
        // Example: a maximum of 50 over 2 x 30 and 1 x 40. The total is 100 and perAmount 0.5, so
        // the shares are 30 and 20 and the unit amounts 15 and 20. A product's modifiers are then
        // taken off, since its price is held without them, and the result stops at 0.
        const double unitAmount = share / divisor;
        if (const zt_core::CartItem* item = asCartItem(line)) {
            // actualPrice stays, so spreading again starts from the same weights.
            const double price = std::max(0.0, unitAmount - item->modifierPrice());
            line = lineOf(item->copyWith({.price = price}));
        }
    }
    emitState(s->copyWith({.items = s->items}));
}

// A product that is new to the cart enters with the quantity it carries; the event's own quantity
// counts when an equal line is already there. That line is not changed here: its updated copy
// travels in a second event, which writes it at the position found.
void CartBloc::onAddItem(const AddItemEvent& e) {
    if (!e.item) return;
    const CartItemState* s = itemState();
    if (!s) {
        CartItemState first;
        first.items->push_back(e.item);
        emitHonouring(std::move(first), e.maxCartAmount);
        return;
    }
    const int at = indexOfEqual(*s, *e.item);
    if (at < 0) {
        s->items->push_back(e.item);
        emitHonouring(s->copyWith({.items = s->items}), e.maxCartAmount);
        return;
    }
    CartLinePtr target = (*s->items)[at];
    const zt_core::CartItem* existing = asCartItem(target);
    const zt_core::CartItem* added = asCartItem(e.item);
    if (existing && added) {
        std::optional<zt_core::SelectedBundle> bundle = added->bundle;
        if (bundle && !bundle->bundleSubId) {
            // The sub id already given to the bundle in the cart is kept when the added one has
            // none; the plain takeover of the added bundle would lose it.
            bundle->bundleSubId = existing->bundle ? existing->bundle->bundleSubId : std::nullopt;
        }
        zt_core::CartItemChanges changes;
        changes.bundle = bundle;
        changes.actualPrice = added->actualPrice;
        changes.price = added->price;
        target = lineOf(existing->copyWith(changes));
    }
    // The unit of the added item, not of the existing line, because the quantity is expressed in
    // it: grams added to a line in kilograms have to be converted by withQuantity.
    std::optional<zt_core::MeasurementUnit> unit = added ? added->unit : std::nullopt;
    // Handled after this event, behind any already waiting, against the state then.
    if (e.replaceQty) {
        add(CustomQtyEvent(target, e.qty, unit, at, e.maxCartAmount));
    } else {
        add(IncreaseQtyEvent(target, e.qty, unit, at, e.maxCartAmount));
    }
}

void CartBloc::onRemoveItem(const RemoveItemEvent& e) {
    const CartItemState* s = itemState();
    if (!s || e.index < 0 || e.index >= static_cast<int>(s->items->size())) return;
    // Works on a copy of the vector, so the state emitted before keeps its lines while the new one
    // is built.
    auto remaining = std::make_shared<CartLines>(*s->items);
    remaining->erase(remaining->begin() + e.index);
    if (remaining->empty()) {
        // The sent lines do not keep the cart: what is left to sell is nothing.
        emitState(CartEmptyState{clearedOf(*s)});
        return;
    }
    // A kept delivery plan names the lines by their place in the cart: with
    // one gone the later ones move up and would take over each other's plan.
    emitHonouring(s->copyWith({.items = remaining, .deliveryPlanDetails = std::vector<zt_core::DeliveryPlanDetail>{}}),
                  e.maxCartAmount);
}

// The sum starts from the quantity of the event's item, and that item replaces whatever stands at
// the position. Sender and cart must therefore agree: the item has to be the current line and the
// index its place among the new lines. A position out of range is ignored.
void CartBloc::onIncreaseQty(const IncreaseQtyEvent& e) {
    const CartItemState* s = itemState();
    if (!s || !e.item || e.index < 0 || e.index >= static_cast<int>(s->items->size())) return;
    if (const zt_core::CartItem* line = asCartItem(e.item)) {
        const std::optional<zt_core::CartItem> changed = withQuantity(*line, e.unit, e.qty, line->qty);
        if (!changed) return;
        (*s->items)[e.index] = lineOf(*changed);
        emitHonouring(s->copyWith({.items = s->items}), e.maxCartAmount);
        return;
    }
    // Batch lines have no unit to convert, so the quantity is simply added.
    if (const auto* batch = dynamic_cast<const zt_core::CartBatchVariant*>(e.item.get())) {
        (*s->items)[e.index] = lineOf(batch->copyWith(std::nullopt, batch->qty + e.qty));
        emitState(s->copyWith({.items = s->items}));
    }
}

void CartBloc::onCustomQty(const CustomQtyEvent& e) {
    const CartItemState* s = itemState();
    const zt_core::CartItem* line = asCartItem(e.item);
    if (!s || !line || e.index < 0 || e.index >= static_cast<int>(s->items->size())) return;
    // The existing quantity is given as 0, so the event's quantity replaces the old one instead of
    // being added to it.
    const std::optional<zt_core::CartItem> changed = withQuantity(*line, e.unit, e.qty, 0);
    if (!changed) return;
    (*s->items)[e.index] = lineOf(*changed);
    emitHonouring(s->copyWith({.items = s->items}), e.maxCartAmount);
}

void CartBloc::onDecreaseQty(const DecreaseQtyEvent& e) {
    const CartItemState* s = itemState();
    if (!s || !e.item || e.index < 0 || e.index >= static_cast<int>(s->items->size())) return;
    // Subtracted in the line's own unit, without conversion: 3 less 1 leaves 2.
    const double qty = e.item->currentQty() - e.qty;
    if (qty == 0) {
        // Removal goes through its own event, so the rules for the last line and the delivery plan
        // apply here too. Without removeAtZero the line keeps the quantity it had.
        if (e.removeAtZero) add(RemoveItemEvent(e.index, e.maxCartAmount));
        return;
    }
    if (const zt_core::CartItem* line = asCartItem(e.item)) {
        (*s->items)[e.index] = lineOf(line->copyWith({.qty = qty}));
    } else if (const auto* batch = dynamic_cast<const zt_core::CartBatchVariant*>(e.item.get())) {
        (*s->items)[e.index] = lineOf(zt_core::CartBatchVariant(batch->batchVariant, qty));
    } else {
        return;
    }
    emitHonouring(s->copyWith({.items = s->items}), e.maxCartAmount);
}

void CartBloc::onClearCart() {
    // The order id and the custom product counter are reset even when there is no cart, since they
    // live in the bloc and not in the state.
    orderId.reset();
    customProductId_ = -1;
    const CartItemState* s = itemState();
    if (!s) return;
    CouponRecoveryHelper::clearPendingCoupons();
    if (!s->existingKotItems.empty()) {
        // Sent lines keep the cart open: the new lines go, while customer, discounts, charges and
        // delivery plan stay. A fresh vector is used, so earlier states keep their lines.
        emitState(s->copyWith({.items = std::make_shared<CartLines>()}));
    } else {
        emitState(CartEmptyState{clearedOf(*s)});
    }
}

void CartBloc::onApplyDiscount(const ApplyDiscountEvent2& e) {
    const CartItemState* s = itemState();
    if (!s) return;
    std::vector<zt_core::DiscountPtr> applied;
    // Maps a discount id to its place in `applied`. Discounts A, B and then another A come out as
    // the later A followed by B.
    QHash<QString, std::size_t> at;
    for (const zt_core::DiscountPtr& d : e.discounts) {
        if (!d || d->id.isEmpty()) continue;
        // A later discount of a taken id replaces the earlier in its place.
        if (const auto it = at.constFind(d->id); it != at.constEnd()) {
            applied[*it] = d;
        } else {
            at.insert(d->id, applied.size());
            applied.push_back(d);
        }
    }
    // The manual flag is set even when the list is empty. Loyalty values missing from the event
    // leave the earlier ones standing, as copyWith skips unset fields.
    emitState(s->copyWith({.appliedDiscounts2 = applied,
                           .discountAppliedManually = true,
                           .loyaltyId = e.loyaltyId,
                           .loyaltyPoints = e.loyaltyPoints}));
    // Records the list after duplicates and entries without an id were dropped, the same one the
    // state now holds.
    CouponRecoveryHelper::recordFromDiscounts(applied);
}

void CartBloc::onInitializeCart(const InitializeCart& e) {
    orderId.reset();
    // Without items the present cart stays, though its order id has already been reset. Otherwise
    // the whole state is replaced, with sent lines, charges and loyalty data back at their
    // defaults.
    if (e.items.empty()) return;
    CartItemState next;
    next.items = std::make_shared<CartLines>(e.items);
    next.customer = e.customer;
    next.isNavigateToCart = e.isNavigateToCart;
    next.isNavigateToPayment = e.isNavigateToPayment;
    if (!e.discounts.empty()) next.appliedDiscounts2 = e.discounts;
    next.discountAppliedManually = !e.discounts.empty();
    emitState(std::move(next));
}

// The lines go in as sent ones and the list of new lines starts empty, so products added
// afterwards stay apart from them.
void CartBloc::onInitializeKotCart(const InitializeKotCart& e) {
    if (e.kotItems.empty()) {
        const CartItemState* s = itemState();
        emitState(CartEmptyState{s ? clearedOf(*s) : std::vector<zt_core::DiscountPtr>{}});
        return;
    }
    CartItemState next;
    next.existingKotItems = e.kotItems;
    next.appliedDiscounts2 = e.discounts;
    next.appliedCharges = e.charges;
    // Both flags are set even for empty lists: the discounts and charges that came with the KOT
    // are taken as chosen, none included.
    next.discountAppliedManually = true;
    next.chargeAppliedManually = true;
    emitState(std::move(next));
}

void CartBloc::onRestore(const RestoreRecoveredCartEvent& e) {
    orderId = e.orderId;
    customProductId_ = -1;
    CouponRecoveryHelper::clearPendingCoupons();
    CartItemState next;
    next.items = std::make_shared<CartLines>(e.items);
    next.customer = e.customer;
    next.appliedDiscounts2 = e.discounts;
    next.appliedCharges = e.charges;
    // Unlike a KOT cart, a restored one counts its discounts or charges as chosen by hand only if
    // there are some.
    next.discountAppliedManually = !e.discounts.empty();
    next.chargeAppliedManually = !e.charges.empty();
    emitState(std::move(next));
}

namespace {

// Of the list's rows of one product: the line's variant row, else the row
// without variant, else the first by id.
const zt_core::CustomPriceDetailResponse* rowFor(const std::vector<zt_core::CustomPriceDetailResponse>& rows,
                                                const zt_core::CartItem& line) {
    const zt_core::CustomPriceDetailResponse* plain = nullptr;
    const zt_core::CustomPriceDetailResponse* first = nullptr;
    const qint64 variant = line.batchVariantId.value_or(0);
    for (const auto& row : rows) {
        if (row.productID != line.productId) continue;
        // The lowest id decides, so the fallback does not depend on the order the rows arrive in.
        // Example: for a line of variant 9, rows 5 (variant 3) and 7 (no variant) give row 7;
        // without row 7 it would be row 5. The result points into `rows` and must not outlive it.
        if (!first || row.id < first->id) first = &row;
        if (variant != 0 && row.variantID == variant) return &row;
        if (row.variantID == 0 && (!plain || row.id < plain->id)) plain = &row;
    }
    return plain ? plain : first;
}

zt_core::CartItem repriced(const zt_core::CartItem& line, double price, std::optional<QString> warning,
                           std::optional<bool> invalid) {
    zt_core::CartItemChanges changes;
    changes.price = price;
    changes.isInvalid = invalid;
    if (warning) {
        changes.warningMessage = warning;
    } else {
        // A warning left by the previous channel has to be cleared explicitly once the line can be
        // sold again.
        changes.clearWarningMessage = true;
    }
    // A line without its own default keeps the one it had, so that the next
    // channel (one without a list) finds it rather than this list's price.
    if (!line.actualPrice) changes.actualPrice = line.price;
    zt_core::CartItem copy = line.copyWith(changes);
    // The channel's price replaces the price only; the line keeps its amounts
    // until the next calculation.
    copy.amountDetail = line.amountDetail;
    return copy;
}

}  // namespace

QCoro::Task<void> CartBloc::onValidate(ValidateCartAgainstChannelEvent e, zt_core::StateEmitter<CartState> out) {
    const CartItemState* current = itemState();
    if (!current || current->items->empty()) co_return;
    // The state is copied because the pointer may no longer be valid after the wait below. The new
    // lines are built in a vector of their own, so nothing shows until the single emit at the end.
    // Sent lines keep their prices.
    const CartItemState base = *current;
    const CartLines lines = *base.items;
    auto next = std::make_shared<CartLines>();
    next->reserve(lines.size());
    // The back office sends 0 (and a download without the key stores -1)
    // for a channel that sells at the catalogue's prices.
    const std::optional<qint64> listId =
        e.channel.priceListID && *e.channel.priceListID > 0 ? e.channel.priceListID : std::nullopt;
    if (!listId) {
        for (const CartLinePtr& line : lines) {
            const zt_core::CartItem* item = asCartItem(line);
            next->push_back(item ? lineOf(repriced(*item, item->actualPrice.value_or(item->price), std::nullopt,
                                                   std::nullopt))
                                 : line);
        }
        // Lines that differed in price alone can become equal once they are repriced.
        mergeEqualLines(*next);
        out(base.copyWith({.items = next}));
        co_return;
    }
    std::vector<qint64> productIds;
    for (const CartLinePtr& line : lines) {
        if (const zt_core::CartItem* item = asCartItem(line)) productIds.push_back(item->productId);
    }
    // The local pointer shares ownership, which keeps the provider alive while the coroutine waits
    // for its answer.
    std::shared_ptr<zt_core::PricingDataProvider> prices =
        prices_ ? prices_ : zt_core::CoreDependencyInjection::inject<zt_core::PricingDataProvider>();
    auto read = prices->getCustomPriceDetailsForProducts(QString::number(*listId), std::move(productIds));
    const std::vector<zt_core::CustomPriceDetailResponse> rows = co_await std::move(read);
    // The emitter may have ended during the wait; the result is then dropped before the bloc is
    // used again.
    if (!out.isAlive()) co_return;
    // A channel that does not say counts as not selling products missing from its list.
    const bool sellUnmapped = e.channel.allowSellingUnmappedProducts.value_or(0) != 0;
    for (const CartLinePtr& line : lines) {
        const zt_core::CartItem* item = asCartItem(line);
        if (!item) {
            next->push_back(line);
            continue;
        }
        const double defaultPrice = item->actualPrice.value_or(item->price);
        if (const auto* row = rowFor(rows, *item)) {
            // A row without a price of its own still counts as listed: the line sells at its
            // default price and is valid.
            next->push_back(lineOf(repriced(*item, row->price.value_or(defaultPrice), std::nullopt, false)));
        } else if (sellUnmapped) {
            next->push_back(lineOf(repriced(*item, defaultPrice, std::nullopt, false)));
        } else {
            // The line stays in the cart at its default price, marked invalid and with the
            // message, rather than vanishing from the cashier's view.
            next->push_back(
                lineOf(repriced(*item, defaultPrice, QString::fromLatin1(kNotInPriceListMessage), true)));
        }
    }
    mergeEqualLines(*next);
    out(base.copyWith({.items = next}));
}

}  // namespace rodi::cart
