/*
 * Generates only the reading of a remark; it has no toJson.
 */
#include "zt_core/models/order/answers/global_remark_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GlobalRemarkDTO, ZT_GLOBAL_REMARK_DTO_FIELDS)

}  // namespace zt_core
