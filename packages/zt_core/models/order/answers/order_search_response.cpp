#include "zt_core/models/order/answers/order_search_response.h"

#include "zt_core/json/record_fields.h"

namespace zt_core {

OrderSearchResponse OrderSearchResponse::fromJson(const Json& json) {
    OrderSearchResponse response;
    response.data = MapParse::requiredList(json, "data", &OrderSearchDto::fromJson);
    return response;
}

Json OrderSearchResponse::toJson() const {
    Json out = Json::object();
    out["data"] = field::listToJson(data);
    return out;
}

}  // namespace zt_core
