/*
 * Turns typed text into a search request once it is long enough, counting characters as typed,
 * spaces included.
 */
#include "zt_core/models/order/requests/order_search_request.h"

namespace zt_core {

std::optional<OrderSearchRequest> OrderSearchRequest::byOrderId(const QString& storeID, const QString& typed) {
    if (typed.size() < kMinOrderIdLength) return std::nullopt;
    return OrderSearchRequest{storeID, typed, QString(), QString()};
}

std::optional<OrderSearchRequest> OrderSearchRequest::byPhone(const QString& storeID, const QString& typed) {
    if (typed.size() < kMinPhoneLength) return std::nullopt;
    // The typed number goes in searchValue, with "OR" as orderString; byOrderId fills orderString
    // and leaves searchParam empty.
    return OrderSearchRequest{storeID, QStringLiteral("OR"), QStringLiteral("phone"), typed};
}

ZT_DEFINE_TO_JSON(OrderSearchRequest, ZT_ORDER_SEARCH_REQUEST_FIELDS)

}  // namespace zt_core
