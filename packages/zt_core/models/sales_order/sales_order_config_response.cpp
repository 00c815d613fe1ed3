/*
 * Generates reading and writing of the configuration reply and its page, and builds the fixed body
 * that asks for them.
 */
#include "zt_core/models/sales_order/sales_order_config_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SalesOrderConfigPage, ZT_SALES_ORDER_CONFIG_PAGE_FIELDS)
ZT_DEFINE_TO_JSON(SalesOrderConfigPage, ZT_SALES_ORDER_CONFIG_PAGE_FIELDS)

ZT_DEFINE_FROM_JSON(SalesOrderConfigResponse, ZT_SALES_ORDER_CONFIG_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(SalesOrderConfigResponse, ZT_SALES_ORDER_CONFIG_RESPONSE_FIELDS)

Json GetSoConfigsRequest::toJson() const {
    Json out = Json::object();
    // Text dimensions are opened with "ALL" and ids with -1, the same wildcard that a row with a
    // missing id reads as.
    out["serviceCode"] = "ALL";
    out["eventCode"] = "ALL";
    out["sourceType"] = "ALL";
    out["sourceID"] = -1;
    out["locationType"] = "ALL";
    out["locationID"] = -1;
    out["classificationType"] = "ALL";
    out["classificationID"] = -1;
    return out;
}

}  // namespace zt_core
