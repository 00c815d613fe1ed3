#include "zt_core/models/order/requests/order_summary_request.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

Json OrderSummaryRequest::toJson() const {
    Json out = Json::object();
    out["fromDate"] = fromDate;
    out["toDate"] = toDate;
    out["deviceID"] = deviceID;
    MapExt::whenNotNull(out, "user", user);
    MapExt::whenNotNull(out, "paymentStatus", paymentStatus);
    MapExt::whenNotNull(out, "orderType", orderType);
    MapExt::whenNotNull(out, "orderStatus", orderStatus);
    MapExt::whenNotNull(out, "paymentType", paymentType);
    // The page values as held: a later page must not ask for the first again.
    out["showOnlineOrders"] = showOnlineOrders;
    out["limit"] = limit;
    out["offset"] = offset;
    return out;
}

}  // namespace zt_core
