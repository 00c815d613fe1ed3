#include "zt_core/models/order/requests/order_search_request.h"

namespace zt_core {

std::optional<OrderSearchRequest> OrderSearchRequest::byOrderId(const QString& storeID, const QString& typed) {
    if (typed.size() < kMinOrderIdLength) return std::nullopt;
    return OrderSearchRequest{storeID, typed, QString(), QString()};
}

std::optional<OrderSearchRequest> OrderSearchRequest::byPhone(const QString& storeID, const QString& typed) {
    if (typed.size() < kMinPhoneLength) return std::nullopt;
    return OrderSearchRequest{storeID, QStringLiteral("OR"), QStringLiteral("phone"), typed};
}

Json OrderSearchRequest::toJson() const {
    Json out = Json::object();
    out["storeID"] = storeID;
    out["orderString"] = orderString;
    out["searchParam"] = searchParam;
    out["searchValue"] = searchValue;
    return out;
}

}  // namespace zt_core
