#pragma once

#include <QString>

namespace zt_core {

// The row order of the product-wise sales and stock level reports; none keeps
// the order of the reply.
enum class SortDataBy { lowToHigh, highToLow, none };

// "SortDataBy.lowToHigh".
QString toString(SortDataBy sort);

}  // namespace zt_core
