#include "zt_core/models/order/answers/order_search_response.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

OrderSearchDto OrderSearchDto::fromJson(const Json& json) {
    OrderSearchDto record;
    record.storeID = MapParse::parseInt(json, "storeID");
    record.customersIDs = MapParse::parseInt(json, "customersIDs");
    record.orderID = MapParse::parseString(json, "orderID");
    record.orderCreationTimeLocal = MapParse::parseString(json, "orderCreationTimeLocal");
    record.paymentStatus = MapParse::parseString(json, "paymentStatus");
    record.grossBill = MapParse::parseDouble(json, "grossBill");
    return record;
}

Json OrderSearchDto::toJson() const {
    Json out = Json::object();
    out["storeID"] = storeID;
    out["OrderID"] = orderID;
    out["OrderCreationTimeLocal"] = orderCreationTimeLocal;
    out["PaymentStatus"] = paymentStatus;
    out["grossBill"] = grossBill;
    out["customersIDs"] = customersIDs;
    return out;
}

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
