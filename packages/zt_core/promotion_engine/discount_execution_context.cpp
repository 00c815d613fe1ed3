/*
 * Keeps the state of one discount run and answers which lines a discount covers, which are blocked
 * and what has been granted. The run starts from a snapshot whose line keys must be unique.
 * Granting and withdrawing keep the entry chains, the counts per discount id and the counts of
 * exclusive discounts in step. Scope tests turn ids into integers and cache one mask per discount
 * object, and the blocked tests combine those masks with the exclusive counts. Line prices are not
 * changed here after the start.
 */
#include "zt_core/promotion_engine/discount_execution_context.h"

#include <algorithm>

#include "zt_core/utils/number_text.h"

namespace zt_core {

// The state keeps the address of `l`, so the snapshot's line vector must not be resized or moved
// from during the run.
ProductExecutionState ProductExecutionState::fromSnapshot(const CartProductSnapshot& l) {
    ProductExecutionState s;
    s.line = &l;
    s.originalPrice = l.unitPrice;
    s.finalPrice = l.unitPrice;
    s.taxRate = l.taxRate;
    s.quantity = l.quantity;
    s.consumableQuantity = l.consumableQuantity;
    s.mrp = l.mrp;
    s.priceIncludesTaxes = l.priceIncludesTaxes;
    return s;
}

// `discount` is dereferenced and must not be null. `line` keeps its -1 here, while
// appliedDiscounts fills it in.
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

// All four texts go into one arg call, so a "%2" inside an id is not taken for a placeholder.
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
    // A filled set means the constructor chose hashing, which starts at 9 ids; with up to 8 the
    // set is empty and the list holds them.
    if (!set_.isEmpty()) return set_.contains(*attribute);
    return list_.contains(*attribute);
}

// Empty ids mean every line by this rule for order discounts only; other kinds depend on
// isAllSelection alone.
bool selectsAllBase(const BaseDiscount& d) {
    return (d.kind == DiscountKind::order && d.scope.baseIds.isEmpty()) || isAllSelection(d.scope.baseIds);
}

IdSelection baseSelection(const BaseDiscount& d) { return IdSelection(d.scope.baseIds, selectsAllBase(d)); }

DiscountExecutionContext::DiscountExecutionContext(std::vector<ProductExecutionState> states, QDateTime now)
    : states_(std::move(states)), now_(std::move(now)) {
    lineIds_.reserve(states_.size());
    lineOfId_.reserve(states_.size());
    for (int i = 0; i < static_cast<int>(states_.size()); ++i) {
        // A repeated key names its last line.
        const auto id = static_cast<std::size_t>(lineIds_.intern(states_[i].productId()));
        // Numbers are handed out consecutively from 0, so one equal to the size is new. Keys A, B,
        // A get 0, 1, 0 and leave {2, 1}, so indexOf(A) is 2.
        if (id == lineOfId_.size()) lineOfId_.push_back(i);
        else lineOfId_[id] = i;
    }
    firstOnLine_.assign(states_.size(), -1);
    lastOnLine_.assign(states_.size(), -1);
    // A typical run grants a few entries per line; growing into that one
    // doubling at a time costs more than the whole run on large carts.
    entries_.reserve(states_.size() * 4);
}

DiscountExecutionContext DiscountExecutionContext::fromSnapshot(const CartSnapshot& snapshot, QDateTime now) {
    std::vector<ProductExecutionState> states;
    states.reserve(snapshot.products.size());
    for (const CartProductSnapshot& line : snapshot.products) states.push_back(ProductExecutionState::fromSnapshot(line));
    DiscountExecutionContext ctx(std::move(states), std::move(now));
    // The context numbers the line keys as it is made: fewer numbers than
    // lines means a key came twice, and only then are they numbered again to
    // name the first repeated one.
    if (ctx.lineIds_.size() < static_cast<int>(ctx.states_.size())) {
        IdInterner seen;
        for (const CartProductSnapshot& line : snapshot.products) {
            // The size is read before interning: a new key gets exactly that number, a repeated
            // one a lower number. For A, B, A the third call returns 0 while `known` is 2, and A
            // is reported.
            const int known = seen.size();
            if (seen.intern(line.productId) < known) throw DuplicateLineKeyError(line.productId);
        }
    }
    return ctx;
}

std::vector<ResolvedProductDiscount> DiscountExecutionContext::appliedDiscounts() const {
    std::vector<ResolvedProductDiscount> out;
    out.reserve(entries_.size());
    const DiscountPtr* owner = nullptr;
    for (const GrantedEntry& g : entries_) {
        if (!g.live) continue;
        // Neighbouring entries often share a discount, so the search runs only when it changes. It
        // must find a match, as grant() records each discount in `granted_` and none is removed.
        if (!owner || owner->get() != g.discount) {
            owner = &*std::find_if(granted_.begin(), granted_.end(),
                                   [&](const DiscountPtr& d) { return d.get() == g.discount; });
        }
        ResolvedProductDiscount r;
        r.discount = *owner;
        r.productId = states_[g.line].productId();
        r.sourceDiscountId = g.discount->id;
        r.amount = g.amount;
        r.name = g.discount->name;
        r.sequence = g.discount->priority;
        r.kind = g.discount->kind;
        r.line = g.line;
        out.push_back(std::move(r));
    }
    return out;
}

void DiscountExecutionContext::grant(int line, const DiscountPtr& discount, double amount) {
    // The handle is the entry's index. It stays valid for the whole run, whereas a reference into
    // `entries_` may dangle after the next push_back.
    const int e = static_cast<int>(entries_.size());
    if (granted_.empty() || granted_.back() != discount) {
        if (std::find(granted_.begin(), granted_.end(), discount) == granted_.end()) granted_.push_back(discount);
    }
    entries_.push_back({discount.get(), amount, line, true});
    const auto place = static_cast<std::size_t>(line);
    // Links the entry to the end of its line's chain. If a line gets entries 0 and 3, its first is
    // 0, entry 0 points to 3, and its last is 3.
    if (lastOnLine_[place] < 0) {
        firstOnLine_[place] = e;
    } else {
        entries_[static_cast<std::size_t>(lastOnLine_[place])].nextOnLine = e;
    }
    lastOnLine_[place] = e;
    if (discount.get() != lastGranted_) {
        lastGranted_ = discount.get();
        lastGrantedId_ = static_cast<std::size_t>(discountIds_.intern(discount->id));
    }
    // The count belongs to the id, not the object: two discount objects with the same id add to
    // one number.
    const std::size_t id = lastGrantedId_;
    if (id == liveByDiscountId_.size()) liveByDiscountId_.push_back(0);
    liveByDiscountId_[id] += 1;
    // This must stay the last step, because the return below leaves grant() as soon as a known
    // exclusive discount is counted.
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
    GrantedEntry& g = entries_[e];
    // A second withdrawal does nothing, so the counts cannot be lowered twice for one entry. The
    // entry also stays in its line's chain, which keeps later entries reachable.
    if (!g.live) return;
    g.live = false;
    // Its discount was interned when the entry was granted.
    liveByDiscountId_[static_cast<std::size_t>(discountIds_.find(g.discount->id))] -= 1;
    if (g.discount->removeOtherDiscount) {
        // A count that falls to 0 keeps its place; the blocked tests skip it, and a later grant
        // raises it again.
        for (auto& [d, count] : exclusiveLive_) {
            if (d == g.discount) --count;
        }
    }
}

int DiscountExecutionContext::liveCountOf(const QString& discountId) const {
    // This looks up without interning. A number given out here would have no slot in
    // `liveByDiscountId_` and would break the size test in grant().
    const int id = discountIds_.find(discountId);
    return id < 0 ? 0 : liveByDiscountId_[static_cast<std::size_t>(id)];
}

namespace {

// The line attribute a scope entity reads, as a place in the interned tables.
std::size_t scopeSlot(EntityType entity) {
    // Entities may share a slot only if lineAttribute reads the same field for them, as the first
    // three do. Slots must stay below 7, the size of `lineKeys_`.
    switch (entity) {
    case EntityType::product:
    case EntityType::service:
    case EntityType::serviceGroup: return 0;
    case EntityType::category: return 1;
    case EntityType::brand: return 2;
    case EntityType::subCategory: return 3;
    case EntityType::incomeHead: return 4;
    case EntityType::manufacturer: return 5;
    case EntityType::productGroup: return 6;
    }
    return 0;
}

}  // namespace

const std::vector<int>& DiscountExecutionContext::lineKeys(EntityType entity) {
    const std::size_t slot = scopeSlot(entity);
    std::vector<int>& keys = lineKeys_[slot];
    if (lineKeysMade_[slot]) return keys;
    lineKeysMade_[slot] = true;
    keys.resize(states_.size());
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const QString* attribute = lineAttribute(*states_[i].line, entity);
        if (!attribute) {
            keys[i] = -1;
            continue;
        }
        // One table serves all attributes, so brand "5" and category "5" get the same number. They
        // are not confused, because a mask compares ids with the keys of one entity only.
        keys[i] = scopeIds_.intern(*attribute);
    }
    return keys;
}

// Lines with brands 7, none and 9 tested against the ids 9 and 4 give the mask 0, 0, 1.
std::vector<char> DiscountExecutionContext::scopeMask(const QStringList& ids, bool all, EntityType entity) {
    std::vector<char> mask(states_.size(), all ? 1 : 0);
    if (all) return mask;
    // This has to come before the lookups below: it interns the lines' ids, and without it an id
    // that a line does carry could be missed.
    const std::vector<int>& keys = lineKeys(entity);
    // An id no line carries matches nothing and is left out.
    std::vector<int> wanted;
    wanted.reserve(static_cast<std::size_t>(ids.size()));
    for (const QString& id : ids) {
        if (const int found = scopeIds_.find(id); found >= 0) wanted.push_back(found);
    }
    if (wanted.empty()) return mask;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const int key = keys[i];
        if (key >= 0 && std::find(wanted.begin(), wanted.end(), key) != wanted.end()) mask[i] = 1;
    }
    return mask;
}

// The cache goes by the object's address, so a scope changed after the first test is not noticed.
// Returned references survive later insertions, as unordered_map does not move its elements.
const std::vector<char>& DiscountExecutionContext::baseMask(const BaseDiscount& d) {
    auto it = baseMasks_.find(&d);
    if (it != baseMasks_.end()) return it->second;
    return baseMasks_.emplace(&d, scopeMask(d.scope.baseIds, selectsAllBase(d), d.scope.baseEntity)).first->second;
}

bool DiscountExecutionContext::inBaseScope(const BaseDiscount& d, int line) { return baseMask(d)[line]; }

// Base and target masks need separate maps, since one promotion can have both. An empty target
// list gets no special treatment here, unlike the base ids of an order discount.
const std::vector<char>& DiscountExecutionContext::targetMask(const PromotionalDiscount& d) {
    auto it = targetMasks_.find(&d);
    if (it == targetMasks_.end()) {
        it = targetMasks_.emplace(&d, scopeMask(d.targetIds, isAllSelection(d.targetIds), d.targetEntity)).first;
    }
    return it->second;
}

bool DiscountExecutionContext::inTargetScope(const PromotionalDiscount& d, int line) { return targetMask(d)[line]; }

// The result is built anew on each call because grants and withdrawals change it; a mask taken
// before either may be out of date.
std::vector<char> DiscountExecutionContext::blockedMask(const BaseDiscount& d) {
    std::vector<char> blocked(states_.size(), 0);
    for (const auto& [x, count] : exclusiveLive_) {
        // Ids are compared instead of addresses, so another object with the same id does not block
        // `d`.
        if (count <= 0 || x->id == d.id) continue;
        const std::vector<char>& scope = baseMask(*x);
        for (std::size_t i = 0; i < blocked.size(); ++i) blocked[i] |= scope[i];
    }
    return blocked;
}

// Gives the answer of blockedMask for one line and stops at the first blocking discount. The first
// test of a discount still builds its mask for the whole cart.
bool DiscountExecutionContext::isBlocked(const BaseDiscount& d, int line) {
    for (const auto& [x, count] : exclusiveLive_) {
        if (count <= 0 || x->id == d.id) continue;
        if (inBaseScope(*x, line)) return true;
    }
    return false;
}

}  // namespace zt_core
