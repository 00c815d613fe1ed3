#include "zt_core/models/catalogue/custom_attribute_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomAttributeResponse, ZT_CUSTOM_ATTRIBUTE_RESPONSE_FIELDS)

}  // namespace zt_core
