#pragma once

// The words the key tables are written in: a key's kind, whether it must
// come, whether it may be null, and a list whose entries are records.

#include <memory>
#include <utility>
#include <vector>

#include "tools/backoffice_sim/core/conformance.h"

namespace backoffice_sim::shape_keys {

inline constexpr KeyKind text = KeyKind::text;
inline constexpr KeyKind integer = KeyKind::integer;
inline constexpr KeyKind number = KeyKind::number;
inline constexpr KeyKind boolean = KeyKind::boolean;
inline constexpr KeyKind list = KeyKind::list;
inline constexpr KeyKind any = KeyKind::any;

inline BodyKey req(const char* name, KeyKind kind) { return {name, kind, true, false}; }
inline BodyKey reqOrNull(const char* name, KeyKind kind) { return {name, kind, true, true}; }
inline BodyKey opt(const char* name, KeyKind kind) { return {name, kind, false, false}; }
// A list whose every entry is a record of these keys.
inline BodyKey listOf(const char* name, std::vector<BodyKey> entry) {
    return {name, KeyKind::list, true, false, std::make_shared<const std::vector<BodyKey>>(std::move(entry))};
}

}  // namespace backoffice_sim::shape_keys
