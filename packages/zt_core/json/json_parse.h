#pragma once

#include <string_view>

#include "zt_core/json/json.h"

namespace zt_core {

// No answer of the back office, no frame and no stored record nests anywhere
// near this deep. Text from outside that does is refused at the parse, so the
// recursive walks over a value (dump, copy, the record readers) stay well
// within the stack.
inline constexpr int kMaxJsonDepth = 256;

// Text from outside (an answer, a frame, a file, a stored value) read as JSON:
// the discarded value when it is not JSON or when its lists and objects nest
// deeper than kMaxJsonDepth; `tooDeep`, when given, tells the second case.
Json parseJsonText(std::string_view text, bool* tooDeep = nullptr);

// Whether the lists and objects in the value nest deeper than `limit` (a
// scalar is depth 0, [] depth 1). Walks with its own stack.
bool nestsDeeperThan(const Json& value, int limit);

}  // namespace zt_core
