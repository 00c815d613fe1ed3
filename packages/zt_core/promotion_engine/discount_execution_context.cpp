#include "zt_core/promotion_engine/discount_execution_context.h"

#include "zt_core/utils/number_text.h"

namespace zt_core {

ProductExecutionState ProductExecutionState::fromSnapshot(const CartProductSnapshot& l) {
    ProductExecutionState s;
    s.productId = l.productId;
    s.catalogProductId = l.catalogProductId;
    s.originalPrice = l.unitPrice;
    s.finalPrice = l.unitPrice;
    s.taxRate = l.taxRate;
    s.quantity = l.quantity;
    s.consumableQuantity = l.consumableQuantity;
    s.mrp = l.mrp;
    s.categoryId = l.categoryId;
    s.brandId = l.brandId;
    s.variantId = l.variantId;
    s.subCategoryId = l.subCategoryId;
    s.incomeHead = l.incomeHead;
    s.manufacturerId = l.manufacturerId;
    s.priceIncludesTaxes = l.priceIncludesTaxes;
    return s;
}

ResolvedProductDiscount ResolvedProductDiscount::fromDiscount(const QString& productId, const DiscountPtr& discount,
                                                              double amount) {
    ResolvedProductDiscount r;
    r.productId = productId;
    r.sourceDiscountId = discount->id;
    r.amount = amount;
    r.name = discount->name;
    r.sequence = discount->priority;
    r.discount = discount;
    r.kind = discount->kind;
    return r;
}

QString ResolvedProductDiscount::toString() const {
    return QStringLiteral("ResolvedProductDiscount(productId: %1, sourceDiscountId: %2, amount: %3, sequence: %4)")
        .arg(productId, sourceDiscountId, QString::fromStdString(doubleToText(amount)), QString::number(sequence));
}

IdSelection::IdSelection(const QStringList& ids, bool all) : all_(all) {
    if (all_) return;
    // Short lists are faster to scan than to hash.
    if (ids.size() <= 8) {
        list_ = ids;
    } else {
        set_ = QSet<QString>(ids.begin(), ids.end());
    }
}

bool IdSelection::matches(const QString* attribute) const {
    if (all_) return true;
    if (!attribute) return false;
    if (!set_.isEmpty()) return set_.contains(*attribute);
    return list_.contains(*attribute);
}

IdSelection baseSelection(const BaseDiscount& d) {
    const bool all = (d.kind == DiscountKind::order && d.scope.baseIds.isEmpty()) || isAllSelection(d.scope.baseIds);
    return IdSelection(d.scope.baseIds, all);
}

DiscountExecutionContext::DiscountExecutionContext(std::vector<ProductExecutionState> states, QDateTime now)
    : states_(std::move(states)), now_(std::move(now)) {
    index_.reserve(static_cast<qsizetype>(states_.size()));
    for (int i = 0; i < static_cast<int>(states_.size()); ++i) index_.insert(states_[i].productId, i);
    byLine_.resize(states_.size());
}

DiscountExecutionContext DiscountExecutionContext::fromSnapshot(const CartSnapshot& snapshot, QDateTime now) {
    std::vector<ProductExecutionState> states;
    states.reserve(snapshot.products.size());
    QHash<QString, int> seen;
    seen.reserve(static_cast<qsizetype>(snapshot.products.size()));
    for (const CartProductSnapshot& line : snapshot.products) {
        const auto it = seen.constFind(line.productId);
        if (it != seen.constEnd()) {
            states[*it] = ProductExecutionState::fromSnapshot(line);
            continue;
        }
        seen.insert(line.productId, static_cast<int>(states.size()));
        states.push_back(ProductExecutionState::fromSnapshot(line));
    }
    return DiscountExecutionContext(std::move(states), std::move(now));
}

std::vector<ResolvedProductDiscount> DiscountExecutionContext::appliedDiscounts() const {
    std::vector<ResolvedProductDiscount> out;
    out.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (live_[i]) out.push_back(entries_[i]);
    }
    return out;
}

void DiscountExecutionContext::grant(int line, const DiscountPtr& discount, double amount) {
    const int e = static_cast<int>(entries_.size());
    entries_.push_back(ResolvedProductDiscount::fromDiscount(states_[line].productId, discount, amount));
    entryLine_.push_back(line);
    live_.push_back(1);
    byLine_[line].push_back(e);
    liveById_[discount->id] += 1;
    if (discount->removeOtherDiscount) {
        for (auto& [d, count] : exclusiveLive_) {
            if (d == discount.get()) {
                ++count;
                return;
            }
        }
        exclusiveLive_.emplace_back(discount.get(), 1);
    }
}

void DiscountExecutionContext::withdraw(int e) {
    if (!live_[e]) return;
    live_[e] = 0;
    const ResolvedProductDiscount& r = entries_[e];
    liveById_[r.sourceDiscountId] -= 1;
    if (r.discount->removeOtherDiscount) {
        for (auto& [d, count] : exclusiveLive_) {
            if (d == r.discount.get()) --count;
        }
    }
}

int DiscountExecutionContext::liveCountOf(const QString& discountId) const { return liveById_.value(discountId, 0); }

const std::vector<char>& DiscountExecutionContext::baseMask(const BaseDiscount& d) {
    auto it = baseMasks_.find(&d);
    if (it != baseMasks_.end()) return it->second;
    const IdSelection sel = baseSelection(d);
    std::vector<char> mask(states_.size());
    for (std::size_t i = 0; i < states_.size(); ++i) {
        mask[i] = sel.matches(lineAttribute(states_[i], d.scope.baseEntity)) ? 1 : 0;
    }
    return baseMasks_.emplace(&d, std::move(mask)).first->second;
}

bool DiscountExecutionContext::inBaseScope(const BaseDiscount& d, int line) { return baseMask(d)[line]; }

bool DiscountExecutionContext::inTargetScope(const PromotionalDiscount& d, int line) {
    auto it = targetMasks_.find(&d);
    if (it == targetMasks_.end()) {
        const IdSelection sel(d.targetIds, isAllSelection(d.targetIds));
        std::vector<char> mask(states_.size());
        for (std::size_t i = 0; i < states_.size(); ++i) {
            mask[i] = sel.matches(lineAttribute(states_[i], d.targetEntity)) ? 1 : 0;
        }
        it = targetMasks_.emplace(&d, std::move(mask)).first;
    }
    return it->second[line];
}

bool DiscountExecutionContext::isBlocked(const BaseDiscount& d, int line) {
    for (const auto& [x, count] : exclusiveLive_) {
        if (count <= 0 || x->id == d.id) continue;
        if (inBaseScope(*x, line)) return true;
    }
    return false;
}

}  // namespace zt_core
