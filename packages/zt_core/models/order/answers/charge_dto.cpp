/*
 * Generates both JSON directions of a charge from its field list.
 */
#include "zt_core/models/order/answers/charge_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ChargeDTO, ZT_CHARGE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ChargeDTO, ZT_CHARGE_DTO_FIELDS)

}  // namespace zt_core
