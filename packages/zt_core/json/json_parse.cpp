#include "zt_core/json/json_parse.h"

#include <utility>
#include <vector>

namespace zt_core {

namespace {

// Counts brackets outside strings. Exact for JSON; for text that is not JSON
// the count may be off, but the parser then stops at the first fault, before
// anything deeper than what was counted up to there.
bool textNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

Json parseJsonText(std::string_view text, bool* tooDeep) {
    const bool deep = textNestsDeeperThan(text, kMaxJsonDepth);
    if (tooDeep) *tooDeep = deep;
    if (deep) return Json(Json::value_t::discarded);
    return Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
}

bool nestsDeeperThan(const Json& value, int limit) {
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        if (depth + 1 > limit) return true;
        for (const Json& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return false;
}

}  // namespace zt_core
