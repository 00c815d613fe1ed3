/*
 * Generates the JSON reader and writer of PerformanceDTO from its field table.
 */
#include "zt_core/models/order/answers/performance_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PerformanceDTO, ZT_PERFORMANCE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(PerformanceDTO, ZT_PERFORMANCE_DTO_FIELDS)

}  // namespace zt_core
