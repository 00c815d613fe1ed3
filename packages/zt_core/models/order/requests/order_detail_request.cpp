/*
 * Builds a two-key body from the order and store ids, reading neither argument.
 */
#include "zt_core/models/order/requests/order_detail_request.h"

namespace zt_core {

Json OrderDetailRequest::toJson(bool, std::optional<qint64>) const {
    Json out = Json::object();
    out["orderID"] = orderID;
    out["storeID"] = storeID;
    return out;
}

}  // namespace zt_core
