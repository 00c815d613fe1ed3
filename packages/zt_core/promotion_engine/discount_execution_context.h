#pragma once

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include "zt_core/models/discount/base_discount.h"
#include "zt_core/promotion_engine/cart_snapshot.h"
#include "zt_core/promotion_engine/id_interner.h"

namespace zt_core {

// One line during one engine run; `finalPrice` falls with every granted discount.
// The scope attributes (catalogue, category, brand ... ids) are read from the
// snapshot line, which outlives the run, instead of being copied per run.
struct ProductExecutionState {
    const CartProductSnapshot* line = nullptr;
    double originalPrice = 0;
    double finalPrice = 0;
    double taxRate = 0;
    double quantity = 0;
    double consumableQuantity = 0;
    double mrp = 0;
    bool priceIncludesTaxes = false;

    const QString& productId() const { return line->productId; }
    static ProductExecutionState fromSnapshot(const CartProductSnapshot& line);
};

// A granted entry inside a run, kept small: large carts grant thousands.
struct GrantedEntry {
    const BaseDiscount* discount = nullptr;
    double amount = 0;
    int line = 0;
    bool live = true;
    int nextOnLine = -1;  // the next entry granted on the same line, -1 for none
};

// The entry handles on one line, in grant order: a chain through the
// entries, so a line's list costs no allocation of its own. Entries granted
// while it is walked are reached when they join its line.
class LineEntries {
public:
    class iterator {
    public:
        iterator(const std::vector<GrantedEntry>* entries, int e) : entries_(entries), e_(e) {}
        int operator*() const { return e_; }
        iterator& operator++() {
            e_ = (*entries_)[static_cast<std::size_t>(e_)].nextOnLine;
            return *this;
        }
        bool operator==(const iterator& other) const { return e_ == other.e_; }

    private:
        const std::vector<GrantedEntry>* entries_;
        int e_;
    };
    LineEntries(const std::vector<GrantedEntry>* entries, int first) : entries_(entries), first_(first) {}
    iterator begin() const { return {entries_, first_}; }
    iterator end() const { return {entries_, -1}; }
    bool empty() const { return first_ < 0; }

private:
    const std::vector<GrantedEntry>* entries_;
    int first_;
};

// One discount granted on one line; `amount` covers the whole line quantity, unrounded.
struct ResolvedProductDiscount {
    QString productId;
    QString sourceDiscountId;
    double amount = 0;
    QString name;
    int sequence = 0;
    DiscountPtr discount;
    DiscountKind kind = DiscountKind::product;
    // The line's place in the snapshot the engine ran on, -1 when unknown:
    // the cart finds the line by it instead of by the key's text.
    int line = -1;

    static ResolvedProductDiscount fromDiscount(const QString& productId, const DiscountPtr& discount, double amount);
    QString toString() const;
};

// The line attribute a scope of `entity` is matched against; null when the line has none.
template <typename Line>
const QString* lineAttribute(const Line& line, EntityType entity) {
    auto opt = [](const std::optional<QString>& v) { return v ? &*v : nullptr; };
    switch (entity) {
    case EntityType::product:
    case EntityType::service:
    case EntityType::serviceGroup: return &line.catalogProductId;
    case EntityType::category: return opt(line.categoryId);
    case EntityType::brand: return opt(line.brandId);
    case EntityType::subCategory: return opt(line.subCategoryId);
    case EntityType::incomeHead: return opt(line.incomeHead);
    case EntityType::manufacturer: return opt(line.manufacturerId);
    case EntityType::productGroup: return opt(line.variantId);
    }
    return nullptr;
}

// An id list prepared for matching many lines.
class IdSelection {
public:
    IdSelection(const QStringList& ids, bool all);
    bool selectsAll() const { return all_; }
    bool matches(const QString* attribute) const;

private:
    bool all_;
    QStringList list_;
    QSet<QString> set_;
};

// The base selection of a discount: an order discount without ids covers every line.
IdSelection baseSelection(const BaseDiscount& d);
bool selectsAllBase(const BaseDiscount& d);

// Shared state of one engine run: the lines in cart order and the granted
// entries in grant order. Scope tests are cached per discount object, so a
// discount must stay alive while a context that has tested it is in use. Lines are addressed by their index; entries are
// only appended or withdrawn, so the grant order is kept without moving data.
class DiscountExecutionContext {
public:
    explicit DiscountExecutionContext(std::vector<ProductExecutionState> states, QDateTime now = {});
    // One state per line key in snapshot order; a repeated key replaces the
    // earlier line's values in the earlier place.
    // The states point into the snapshot, which must outlive the context.
    static DiscountExecutionContext fromSnapshot(const CartSnapshot& snapshot, QDateTime now);
    static DiscountExecutionContext fromSnapshot(CartSnapshot&& snapshot, QDateTime now) = delete;

    std::vector<ProductExecutionState>& productStates() { return states_; }
    const std::vector<ProductExecutionState>& productStates() const { return states_; }
    int indexOf(const QString& productId) const {
        const int id = lineIds_.find(productId);
        return id < 0 ? -1 : lineOfId_[static_cast<std::size_t>(id)];
    }
    const QDateTime& now() const { return now_; }

    // The entries still granted, in grant order.
    std::vector<ResolvedProductDiscount> appliedDiscounts() const;
    // Every entry in grant order, withdrawn ones included (`live` false), for
    // a reader that takes the discount's own fields from the discount rather
    // than a copy of them per line; `grantedDiscounts` keeps each alive.
    const std::vector<GrantedEntry>& entries() const { return entries_; }
    const std::vector<DiscountPtr>& grantedDiscounts() const { return granted_; }

    // Appends an entry for `line`; the caller has lowered the price already.
    void grant(int line, const DiscountPtr& discount, double amount);
    // Withdraws an entry (its price effect is the caller's to undo).
    void withdraw(int entry);
    // Entry handles on a line, in grant order, withdrawn ones included.
    LineEntries entriesOn(int line) const { return {&entries_, firstOnLine_[static_cast<std::size_t>(line)]}; }
    bool isLive(int e) const { return entries_[e].live; }
    const GrantedEntry& entry(int e) const { return entries_[e]; }
    int entryCount() const { return static_cast<int>(entries_.size()); }

    // Granted entries whose source id is `discountId` (or that of `d`).
    int liveCountOf(const QString& discountId) const;
    int liveCountOf(const BaseDiscount& d) const { return liveCountOf(d.id); }

    // Whether `line` lies in the base scope of `d` (cached per discount).
    bool inBaseScope(const BaseDiscount& d, int line);
    bool inTargetScope(const PromotionalDiscount& d, int line);
    // A line is blocked for `d` when another exclusive discount holds any
    // entry and the line lies in that discount's base scope.
    bool isBlocked(const BaseDiscount& d, int line);

    // The same tests for every line at once (one flag per line), for callers
    // that walk the whole cart: a lookup per line and discount costs more than
    // the walk itself on large carts.
    const std::vector<char>& baseMask(const BaseDiscount& d);
    const std::vector<char>& targetMask(const PromotionalDiscount& d);
    std::vector<char> blockedMask(const BaseDiscount& d);

private:
    // Which lines an id selection of `entity` covers, by interned ids.
    std::vector<char> scopeMask(const QStringList& ids, bool all, EntityType entity);
    // The lines' attribute of `entity` as interned ids (-1: none), made on first use.
    const std::vector<int>& lineKeys(EntityType entity);

    std::vector<ProductExecutionState> states_;
    // The line keys, and the line each one names.
    IdInterner lineIds_;
    std::vector<int> lineOfId_;
    QDateTime now_;

    std::vector<GrantedEntry> entries_;
    // Each line's first and last entry (-1: none yet), the heads and tails of
    // the chains through `entries_`.
    std::vector<int> firstOnLine_;
    std::vector<int> lastOnLine_;
    // Keeps every granted discount alive for the entries' plain pointers.
    std::vector<DiscountPtr> granted_;
    // Live entries by the interned source id of their discount.
    IdInterner discountIds_;
    std::vector<int> liveByDiscountId_;
    // The discount granted last and its interned id: a strategy grants one
    // discount to line after line, and its id need not be hashed for each.
    const BaseDiscount* lastGranted_ = nullptr;
    std::size_t lastGrantedId_ = 0;
    // Exclusive discounts with at least one granted entry, and how many.
    std::vector<std::pair<const BaseDiscount*, int>> exclusiveLive_;

    // Scope ids as small integers, interned once per run, so matching a
    // discount's scope against every line compares integers, not texts.
    IdInterner scopeIds_;
    std::array<std::vector<int>, 7> lineKeys_;
    std::array<bool, 7> lineKeysMade_{};

    std::unordered_map<const BaseDiscount*, std::vector<char>> baseMasks_;
    std::unordered_map<const BaseDiscount*, std::vector<char>> targetMasks_;
};

}  // namespace zt_core
