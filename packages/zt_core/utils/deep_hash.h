#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include <QtGlobal>

namespace zt_core {

// Value hashes of nested collections: lists in order, maps entry by entry in
// iteration order, sets independent of order, an absent value 0 (an absent
// list hashes as an empty one), and any
// other value through its hashCode() or std::hash.
struct DeepHash {
    // An ordered, well-mixed combination (the 64-bit golden-ratio mix).
    static quint64 combine(quint64 seed, quint64 value) {
        return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
    }
    static quint64 combineAll(std::initializer_list<quint64> values) {
        quint64 h = 17;
        for (quint64 v : values) h = combine(h, v);
        return h;
    }

    template <typename T>
    static quint64 hash(const std::optional<T>& value) {
        return value ? hash(*value) : 0;
    }
    // An absent list is an empty one, as line equality treats them.
    template <typename T>
    static quint64 hash(const std::optional<std::vector<T>>& list) {
        return list ? hash(*list) : hash(std::vector<T>{});
    }
    template <typename T>
    static quint64 hash(const std::vector<T>& list) {
        quint64 h = 17;
        for (const T& element : list) h = combine(h, hash(element));
        return h;
    }
    template <typename K, typename V>
    static quint64 hash(const std::map<K, V>& map) {
        quint64 h = 17;
        for (const auto& [k, v] : map) h = combine(h, combine(hash(k), hash(v)));
        return h;
    }
    template <typename T>
    static quint64 hash(const std::set<T>& set) {
        std::vector<quint64> hashes;
        hashes.reserve(set.size());
        for (const T& element : set) hashes.push_back(hash(element));
        std::sort(hashes.begin(), hashes.end());
        quint64 h = 17;
        for (quint64 v : hashes) h = combine(h, v);
        return h;
    }
    template <typename T>
    static quint64 hash(const T& value) {
        if constexpr (requires { value.hashCode(); }) {
            return static_cast<quint64>(value.hashCode());
        } else {
            return static_cast<quint64>(std::hash<T>{}(value));
        }
    }
};

}  // namespace zt_core
