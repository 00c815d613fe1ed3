/*
 * Reading expands from the field list; writing is by hand because one key is conditional.
 */
#include "zt_core/models/common/generic_api_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GenericApiResponse, ZT_GENERIC_API_RESPONSE_FIELDS)

Json GenericApiResponse::toJson() const {
    Json out = Json::object();
    out["status"] = status;
    out["message"] = message;
    // With a null payload the object has two keys, status and message.
    if (!data.is_null()) out["data"] = data;
    return out;
}

}  // namespace zt_core
