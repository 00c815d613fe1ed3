#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PAYMENT_CONFIG_DTO_FIELDS(F)                \
    F(Int, id, "ID")                                   \
    F(Int, storeID, "storeID")                         \
    F(Text, paymentMode, "paymentMode")                \
    F(Text, paymentAggregator, "paymentAggregator")    \
    F(Text, aggregatorID, "aggregatorID")              \
    F(Text, aggregatorID2, "aggregatorID2")            \
    F(Text, aggregatorID3, "aggregatorID3")            \
    F(Text, aggregatorID4, "aggregatorID4")            \
    F(Text, aggregatorID5, "aggregatorID5")            \
    F(Text, aggregatorProvider, "aggregatorProvider")  \
    F(Flag, isActive, "isActive")

// One payment-device configuration of the store (the identifiers a payment
// aggregator gave the store's terminal), as the payment-configuration table
// keeps it; "isActive" is written as a JSON flag.
struct PaymentConfigDTO {
    ZT_PAYMENT_CONFIG_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PaymentConfigDTO fromJson(const Json& json);
    Json toJson() const;
};

// The payment-device configurations of the store; "data" must be a list.
struct PaymentConfigResponse {
    bool status = false;
    std::vector<PaymentConfigDTO> data;

    static PaymentConfigResponse fromJson(const Json& json);
};

}  // namespace zt_core
