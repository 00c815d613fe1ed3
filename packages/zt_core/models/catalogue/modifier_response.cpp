#include "zt_core/models/catalogue/modifier_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ModifierResponse, ZT_MODIFIER_RESPONSE_FIELDS)

}  // namespace zt_core
