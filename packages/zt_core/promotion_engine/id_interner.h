#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QHash>
#include <QString>

namespace zt_core {

// Small numbers 0, 1, 2 ... for the ids of one engine run, given in order of
// first sight, so the run keys its tables by integers. The records' ids are
// decimal texts ("42"): such a text is keyed by its value, which is no dearer
// than a compare, where Qt's seeded string hash costs more than the rest of a
// short id's work. Any other text (a leading zero, a sign, letters, too long
// for 64 bits) is keyed by the text itself, so two ids share a number exactly
// when their texts are equal.
class IdInterner {
public:
    // The number of `id`, a new one on its first sight.
    int intern(const QString& id);
    // The number of `id`, -1 when it was never interned.
    int find(const QString& id) const;
    int size() const { return next_; }
    void reserve(std::size_t count);

private:
    // The value of a canonical decimal text: digits only, no leading zero but
    // in "0" itself, at most 18 of them.
    static std::optional<std::int64_t> canonicalNumber(const QString& id);

    // The numbers' table: open addressing over a power-of-two array, at most
    // half full, an empty slot's number -1. A run interns hundreds of ids, and
    // a node-based map paid an allocation for each.
    struct Slot {
        std::int64_t value = 0;
        int number = -1;
    };
    std::size_t slotOf(std::int64_t value) const;
    void grow();
    std::vector<Slot> numbers_;
    std::size_t numbersUsed_ = 0;
    QHash<QString, int> texts_;
    int next_ = 0;
};

}  // namespace zt_core
