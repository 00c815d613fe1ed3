/*
 * Gives ids small consecutive integers from one counter shared by two tables: plain decimal texts
 * go to an open-addressing table, other texts to a QHash. intern adds what it does not know, while
 * find only looks.
 */
#include "zt_core/promotion_engine/id_interner.h"

namespace zt_core {

std::optional<std::int64_t> IdInterner::canonicalNumber(const QString& id) {
    const qsizetype size = id.size();
    // Eighteen digits always fit in 64 bits, so the loop below cannot overflow.
    if (size == 0 || size > 18) return std::nullopt;
    const QChar* c = id.constData();
    // "07" is keyed as text, which keeps it distinct from "7".
    if (c[0] == u'0' && size > 1) return std::nullopt;
    std::int64_t value = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = c[i].unicode();
        if (u < u'0' || u > u'9') return std::nullopt;
        value = value * 10 + (u - u'0');
    }
    return value;
}

std::size_t IdInterner::slotOf(std::int64_t value) const {
    // Fibonacci hashing: consecutive ids spread over the whole table.
    const std::size_t mask = numbers_.size() - 1;
    // The mask needs a non-empty power-of-two table, and the probing ends only because free slots
    // remain.
    std::size_t at = static_cast<std::size_t>((static_cast<std::uint64_t>(value) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (numbers_[at].number >= 0 && numbers_[at].value != value) at = (at + 1) & mask;
    return at;
}

void IdInterner::grow() {
    std::vector<Slot> old = std::move(numbers_);
    numbers_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
    // A slot's place depends on the table size, so each entry is placed anew.
    for (const Slot& s : old) {
        if (s.number >= 0) numbers_[slotOf(s.value)] = s;
    }
}

void IdInterner::reserve(std::size_t count) {
    while (numbers_.size() < 2 * count) grow();
}

int IdInterner::intern(const QString& id) {
    if (const std::optional<std::int64_t> number = canonicalNumber(id)) {
        // Growing comes before the slot reference is taken, as it replaces the array. With 16
        // slots, the ninth number makes 18 > 16 and doubles it.
        if (2 * (numbersUsed_ + 1) > numbers_.size()) grow();
        Slot& slot = numbers_[slotOf(*number)];
        if (slot.number < 0) {
            slot = Slot{*number, next_++};
            ++numbersUsed_;
        }
        return slot.number;
    }
    const auto found = texts_.constFind(id);
    if (found != texts_.constEnd()) return *found;
    texts_.insert(id, next_);
    return next_++;
}

int IdInterner::find(const QString& id) const {
    if (const std::optional<std::int64_t> number = canonicalNumber(id)) {
        if (numbers_.empty()) return -1;
        return numbers_[slotOf(*number)].number;
    }
    return texts_.value(id, -1);
}

}  // namespace zt_core
