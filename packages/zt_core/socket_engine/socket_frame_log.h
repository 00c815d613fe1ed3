#pragma once

#include <optional>
#include <string>

#include <QString>

#include "zt_core/json/json.h"

namespace zt_core {

// A socket frame can be megabytes and may carry customer data: info lines
// name a frame (event, size, ids) and only a debug line shows its body,
// masked like an HTTP body and cut to kLoggedFrameBodyLimit characters.
// Masking costs a copy of the frame, so past kMaskedFrameLimit bytes the body
// is not shown at all (a whole 50 MB frame took seconds to log).
inline constexpr qsizetype kLoggedFrameBodyLimit = 2000;
inline constexpr size_t kMaskedFrameLimit = 64 * 1024;
// An event name or id on an info line is cut to this many characters: a
// frame may carry any text there.
inline constexpr qsizetype kLoggedFrameValueLimit = 64;

// The masked, shortened body of a parsed frame; none when the frame is too
// large to show or did not parse.
std::optional<QString> maskedFrameBody(const std::string& utf8, const Json& frame);

}  // namespace zt_core
