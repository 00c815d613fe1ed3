#pragma once

// Twin: OrderPaymentDTO (order_response.h), a payment as the booked-order answer carries it.

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_DETAIL_PAYMENT_FIELDS(F)                                                  \
    F(Text, paymentType, "paymentType")                                              \
    F(Real, amount, "amount")                                                        \
    F(Text, lastFourDigits, "lastFourDigits")                                        \
    F(WrittenAs<"transactionId">::Kind<field::Text>, transactionId, "transactionID") \
    F(Text, cardType, "cardType")                                                    \
    F(Flag, manualEntry, "manualEntry")                                              \
    F(Text, referenceID, "referenceID")                                              \
    F(Text, bankRRN, "bankRRN")                                                      \
    F(Text, loyaltyName, "loyaltyName")

// One payment of a detailed order.
struct OrderPaymentDto {
    ZT_DETAIL_PAYMENT_FIELDS(ZT_FIELD_DECLARE)

    static OrderPaymentDto fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const OrderPaymentDto&) const = default;
};

}  // namespace zt_core
