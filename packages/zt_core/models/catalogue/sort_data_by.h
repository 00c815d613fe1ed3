#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// The row order of the product-wise sales and stock level reports; none keeps
// the order of the reply.
enum class SortDataBy { lowToHigh, highToLow, none };
ZT_ENUM_NAMES(SortDataBy, "lowToHigh", "highToLow", "none")

// "SortDataBy.lowToHigh".
inline QString toString(SortDataBy sort) {
    return enumText(sort);
}

}  // namespace zt_core
