/*
 * Reads the chain's remarks and joins two lists of the reply into one.
 */
#include "zt_core/models/order/answers/global_remark_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(GlobalRemarkDTO, ZT_GLOBAL_REMARK_DTO_FIELDS)

GlobalRemarkResponse GlobalRemarkResponse::fromJson(const Json& json) {
    // This check comes before the lists are read, so a missing or non-boolean status throws even
    // when the lists are good. A status of false passes.
    const Json* status = MapParse::lookup(json, "status");
    if (!status || !status->is_boolean()) throw JsonReadError("Expected a boolean under key : status");
    GlobalRemarkResponse response;
    response.data = MapParse::listOrEmpty(json, "data", &GlobalRemarkDTO::fromJson);
    std::vector<GlobalRemarkDTO> cancelReasons =
        MapParse::listOrEmpty(json, "urbanpiperCancelRemarks", &GlobalRemarkDTO::fromJson);
    // With 2 order remarks and 3 cancel reasons, data holds 5 entries and the reasons start at
    // index 2. That boundary is not stored.
    response.data.insert(response.data.end(), cancelReasons.begin(), cancelReasons.end());
    return response;
}

}  // namespace zt_core
