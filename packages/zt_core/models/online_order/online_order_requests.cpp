/*
 * Builds the JSON bodies of the online-order calls: the two with keys that are sent only on a
 * condition are written by hand, the others are generated from their field lists.
 */
#include "zt_core/models/online_order/online_order_requests.h"

namespace zt_core {

Json FetchOnlineOrdersRequest::toJson() const {
    Json out = Json::object();
    out["PIType"] = piType;
    out["deviceID"] = deviceID;
    out["fromDate"] = fromDate;
    out["toDate"] = toDate;
    // The optional is tested first because using -> on an unset one is undefined.
    if (status && !status->isEmpty()) out["status"] = status->toLower();
    return out;
}

ZT_DEFINE_TO_JSON(FetchOnlineOrderDetailRequest, ZT_FETCH_ONLINE_ORDER_DETAIL_REQUEST_FIELDS)

Json OnlineOrderStatusRequest::toJson() const {
    Json out = Json::object();
    out["storeID"] = storeID;
    out["proformaInvoiceID"] = proformaInvoiceID;
    out["productCount"] = productCount;
    out["orderStatus"] = orderStatus;
    out["amount"] = amount;
    if (!message.isEmpty()) out["message"] = message;
    // The is_array() test is needed besides empty(), since a lone number or text counts as not
    // empty and would otherwise be sent as the list.
    if (itemTrackerList.is_array() && !itemTrackerList.empty()) out["itemTrackerList"] = itemTrackerList;
    return out;
}

ZT_DEFINE_TO_JSON(UrbanpiperItemStatusRequest, ZT_URBANPIPER_ITEM_STATUS_REQUEST_FIELDS)

}  // namespace zt_core
