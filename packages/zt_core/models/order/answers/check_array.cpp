/*
 * Reads and writes the CheckArray control sums from one shared field list.
 */
#include "zt_core/models/order/answers/check_array.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CheckArray, ZT_CHECK_ARRAY_FIELDS)
ZT_DEFINE_TO_JSON(CheckArray, ZT_CHECK_ARRAY_FIELDS)

}  // namespace zt_core
