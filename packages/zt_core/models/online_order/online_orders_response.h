#pragma once

// The reply of the online-order list call.

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PROFORMA_ORDER_INFO_FIELDS(F)                  \
    F(Text, proformaInvoiceID, "proformaInvoiceID")       \
    F(Real, grossBill, "grossBill")                       \
    F(Text, PICreationTimeLocal, "PICreationTimeLocal")   \
    F(Text, status, "status")                             \
    F(Text, deliveryPlatform, "deliveryPlatform")         \
    F(Int, totalItems, "totalItems")                      \
    F(Text, aggregatorOrderID, "aggregatorOrderID")       \
    F(Text, externalOrderID, "externalOrderID")           \
    F(Text, SLA, "SLA")                                   \
    F(Text, TAT, "TAT")

// One listed online order.
struct ProformaOrderInfo {
    ZT_PROFORMA_ORDER_INFO_FIELDS(ZT_FIELD_DECLARE)

    static ProformaOrderInfo fromJson(const Json& json);
    Json toJson() const;
};

// "status" is true for the text forms "true" and "1" only; a reply without
// "data" has no list (written as null), which the list use case fails on.
#define ZT_ONLINE_ORDERS_RESPONSE_DTO_FIELDS(F) \
    F(Flag, status, "status")                  \
    F(Text, message, "message")                \
    F(OptionalList<ProformaOrderInfo>, data, "data")

struct OnlineOrdersResponseDTO {
    ZT_ONLINE_ORDERS_RESPONSE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OnlineOrdersResponseDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
