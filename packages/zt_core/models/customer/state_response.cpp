/*
 * Expands the state list's field tables into readers, plus a writer for single states.
 */
#include "zt_core/models/customer/state_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(StateDTO, ZT_STATE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StateDTO, ZT_STATE_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(StateResponse, ZT_STATE_RESPONSE_FIELDS)

}  // namespace zt_core
