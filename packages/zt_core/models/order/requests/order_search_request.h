#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ORDER_SEARCH_REQUEST_FIELDS(F) \
    F(Text, storeID, "storeID")           \
    F(Text, orderString, "orderString")   \
    F(Text, searchParam, "searchParam")   \
    F(Text, searchValue, "searchValue")

// The order suggestions asked for while the cashier types an order id or a
// customer's phone number.
struct OrderSearchRequest {
    static constexpr int kMinOrderIdLength = 3;
    static constexpr int kMinPhoneLength = 10;

    QString storeID;
    QString orderString;
    QString searchParam;
    QString searchValue;

    // None until enough has been typed: 3 characters of an order id, 10 of a
    // phone number.
    static std::optional<OrderSearchRequest> byOrderId(const QString& storeID, const QString& typed);
    static std::optional<OrderSearchRequest> byPhone(const QString& storeID, const QString& typed);

    Json toJson() const;
};

}  // namespace zt_core
