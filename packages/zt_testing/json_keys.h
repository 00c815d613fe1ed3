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
