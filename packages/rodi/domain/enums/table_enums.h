#pragma once

#include "zt_core/utils/enum_names.h"

namespace rodi {

// The operations of the floor screen on its tables.
enum class TableOperations { empty, merge, split, transfer };

// Whether the current user may open a table order billed by someone else.
enum class TableOrderAccess { allowed, needsOverride };

}  // namespace rodi

namespace zt_core {
ZT_ENUM_NAMES(rodi::TableOperations, "empty", "merge", "split", "transfer")
ZT_ENUM_NAMES(rodi::TableOrderAccess, "allowed", "needsOverride")
}  // namespace zt_core
