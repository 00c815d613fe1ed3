#pragma once

#include <string>
#include <vector>

namespace zt_testing {

// The keys of a JSON object in their written order: wire records promise an
// order of keys, which comparing objects does not see.
template <typename JsonObject>
std::vector<std::string> keysOf(const JsonObject& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace zt_testing

namespace zt_testing {

// Each value's kind (nlohmann's value_t) with the keys and kinds below it:
// two values that dump the same can still read differently (0 signed or
// unsigned), which this tells apart.
template <typename Json>
std::string kindsOf(const Json& value) {
    std::string out = std::to_string(int(value.type()));
    if (value.is_structured()) {
        out += '(';
        for (const auto& item : value.items()) out += item.key() + ":" + kindsOf(item.value()) + ",";
        out += ')';
    }
    return out;
}

}  // namespace zt_testing
