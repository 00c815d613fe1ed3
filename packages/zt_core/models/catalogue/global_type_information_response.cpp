/*
 * Generates the JSON reader and writer of the global types reply, whose single field is the list
 * of types.
 */
#include "zt_core/models/catalogue/global_type_information_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GlobalTypeInformationResponse, ZT_GLOBAL_TYPE_INFORMATION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(GlobalTypeInformationResponse, ZT_GLOBAL_TYPE_INFORMATION_RESPONSE_FIELDS)

}  // namespace zt_core
