#include "zt_core/promotion_engine/discount_resolution_layer.h"

#include "zt_core/promotion_engine/discount_execution_context.h"
#include "zt_core/promotion_engine/id_interner.h"
#include "zt_core/promotion_engine/main_discount_engine.h"

namespace zt_core {

namespace {

// The lines' attribute of each scope entity as numbers, made the first time
// a discount of that entity is tried: each discount's ids are then looked up
// once, and each line costs a flag read instead of a compare with every id.
class LineScopes {
public:
    explicit LineScopes(const CartSnapshot& snapshot) : snapshot_(snapshot) {}

    // Whether each line lies in the discount's base scope, as
    // `baseSelection(d).matches(lineAttribute(line, ...))` says.
    const std::vector<char>& baseScope(const BaseDiscount& d) {
        const std::size_t lines = snapshot_.products.size();
        scope_.assign(lines, 0);
        if (selectsAllBase(d)) {
            scope_.assign(lines, 1);
            return scope_;
        }
        const std::vector<int>& keys = keysOf(d.scope.baseEntity);
        wanted_.assign(static_cast<std::size_t>(ids_.size()), 0);
        bool any = false;
        for (const QString& id : d.scope.baseIds) {
            if (const int found = ids_.find(id); found >= 0) {
                wanted_[static_cast<std::size_t>(found)] = 1;
                any = true;
            }
        }
        if (!any) return scope_;
        for (std::size_t i = 0; i < lines; ++i) {
            if (keys[i] >= 0) scope_[i] = wanted_[static_cast<std::size_t>(keys[i])];
        }
        return scope_;
    }

private:
    const std::vector<int>& keysOf(EntityType entity) {
        for (const auto& [e, keys] : keys_) {
            if (e == entity) return keys;
        }
        std::vector<int> keys(snapshot_.products.size(), -1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (const QString* attribute = lineAttribute(snapshot_.products[i], entity)) keys[i] = ids_.intern(*attribute);
        }
        keys_.emplace_back(entity, std::move(keys));
        return keys_.back().second;
    }

    const CartSnapshot& snapshot_;
    IdInterner ids_;
    std::vector<std::pair<EntityType, std::vector<int>>> keys_;
    std::vector<char> scope_;
    std::vector<char> wanted_;
};

}  // namespace

std::vector<DiscountPtr> DiscountResolutionLayer::resolve(const CartSnapshot& snapshot,
                                                          const std::vector<DiscountPtr>& discounts) const {
    const QDateTime now = clock_ ? clock_() : QDateTime::currentDateTime();
    double cartValue = 0;
    for (const auto& line : snapshot.products) cartValue += line.workingPrice * line.quantity;

    std::vector<DiscountPtr> out;
    LineScopes scopes(snapshot);
    for (const DiscountPtr& d : discounts) {
        if (!d || d->isVoucherEnabled) continue;
        if (!DiscountSlotValidator::isDiscountActive(*d, now)) continue;
        if (d->scope.minCartValue && cartValue < *d->scope.minCartValue) continue;
        const std::vector<char>& inScope = scopes.baseScope(*d);
        const auto* promotional = dynamic_cast<const PromotionalDiscount*>(d.get());
        bool anyInScope = false;
        double baseQty = 0;
        for (std::size_t i = 0; i < inScope.size(); ++i) {
            if (!inScope[i]) continue;
            const CartProductSnapshot& line = snapshot.products[i];
            anyInScope = true;
            // Only a buy-get discount needs the quantity in scope; for the
            // others the first line in scope settles it.
            if (!promotional) break;
            baseQty += line.quantity;
        }
        if (!anyInScope) continue;
        if (promotional && baseQty < promotional->minBaseQty) continue;
        out.push_back(d);
    }
    sortByKindAndPriority(out);
    return out;
}

std::vector<DiscountPtr> DiscountResolutionLayer::filterAutoApply(const std::vector<DiscountPtr>& discounts) {
    std::vector<DiscountPtr> out;
    for (const DiscountPtr& d : discounts) {
        if (d && d->applyMode == DiscountApplyMode::automatic) out.push_back(d);
    }
    return out;
}

}  // namespace zt_core
