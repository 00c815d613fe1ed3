#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

namespace zt_core {

// Each space-separated piece capitalised, the rest lower case; runs of
// spaces stay as they are.
QString toNormalCase(const QString& text);

// The path + "/" + the value's text (ids appended to REST paths).
QString params(const QString& path, const QString& value);
QString params(const QString& path, qint64 value);

// Elements by key: keys in the order of their first element, elements in
// list order.
template <typename T, typename KeyFn>
auto groupBy(const std::vector<T>& items, KeyFn&& keyOf) {
    using Key = std::decay_t<std::invoke_result_t<KeyFn&, const T&>>;
    std::vector<std::pair<Key, std::vector<T>>> groups;
    for (const T& item : items) {
        Key key = keyOf(item);
        auto it = std::find_if(groups.begin(), groups.end(), [&key](const auto& g) { return g.first == key; });
        if (it == groups.end()) {
            groups.emplace_back(std::move(key), std::vector<T>{item});
        } else {
            it->second.push_back(item);
        }
    }
    return groups;
}

// Puts the entry only when both key and value are present.
template <typename Map, typename K, typename V>
void whenNotNull(Map& map, const std::optional<K>& key, const std::optional<V>& value) {
    if (key && value) map[*key] = *value;
}

}  // namespace zt_core
