#pragma once

#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ORDER_SEARCH_DTO_FIELDS(F)                                                                           \
    F(Int, storeID, "storeID")                                                                                  \
    F(WrittenAs<"OrderID">::Kind<field::Text>, orderID, "orderID")                                              \
    F(WrittenAs<"OrderCreationTimeLocal">::Kind<field::Text>, orderCreationTimeLocal, "orderCreationTimeLocal") \
    F(WrittenAs<"PaymentStatus">::Kind<field::Text>, paymentStatus, "paymentStatus")                            \
    F(Real, grossBill, "grossBill")                                                                             \
    F(Int, customersIDs, "customersIDs")

// One suggestion of the order search.
struct OrderSearchDto {
    ZT_ORDER_SEARCH_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderSearchDto fromJson(const Json& json);
    // Three keys are written capitalised, unlike the keys read; what reads
    // them relies on that.
    Json toJson() const;
};

#define ZT_ORDER_SEARCH_RESPONSE_FIELDS(F) F(RequiredList<OrderSearchDto>, data, "data")

// The suggestions of the order search; "data" must be a list.
struct OrderSearchResponse {
    ZT_ORDER_SEARCH_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static OrderSearchResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
