/*
 * Reads and writes the gateway's report from one field list.
 */
#include "zt_core/models/order/answers/debug_info.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(DebugInfo, ZT_DEBUG_INFO_FIELDS)
ZT_DEFINE_TO_JSON(DebugInfo, ZT_DEBUG_INFO_FIELDS)

}  // namespace zt_core
