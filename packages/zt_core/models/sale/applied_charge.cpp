#include "zt_core/models/sale/applied_charge.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(AppliedCharge, ZT_APPLIED_CHARGE_FIELDS)
ZT_DEFINE_TO_JSON(AppliedCharge, ZT_APPLIED_CHARGE_FIELDS)

}  // namespace zt_core
