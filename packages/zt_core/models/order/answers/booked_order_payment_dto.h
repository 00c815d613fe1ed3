/*
 * Declares a booked payment whose members, reading and writing all rest on one field list, so a
 * key added there takes part in all three.
 */
#pragma once

#include "zt_core/models/order/answers/response_field_kinds.h"

namespace zt_core {

// The amount and the ids orderID, partyID and paymentBatchID are plain kinds and always have a
// value, while the OptionalText entries can be unset and have to be tested before use.
#define ZT_ORDER_PAYMENT_DTO_FIELDS(F)                      \
    F(Int, orderID, "orderID")                              \
    F(OptionalText, orderTimeUTC, "orderTimeUTC")           \
    F(OptionalText, orderTimeLocal, "orderTimeLocal")       \
    F(OptionalText, timezone, "timezone")                   \
    F(Real, amount, "amount")                               \
    F(OptionalText, paymentType, "paymentType")             \
    F(OptionalText, paymentPosDate, "paymentPosDate")       \
    F(OptionalText, paymentSubID, "paymentSubID")           \
    F(OptionalText, transactionID, "transactionID")         \
    F(OptionalText, cardType, "cardType")                   \
    F(OptionalText, lastFourDigits, "lastFourDigits")       \
    F(Int, partyID, "partyID")                              \
    F(OptionalText, partyType, "partyType")                 \
    F(OptionalText, partyName, "partyName")                 \
    F(OptionalText, cardHolderName, "cardHolderName")       \
    F(OptionalText, expDate, "expDate")                     \
    F(OptionalText, referenceID, "referenceID")             \
    F(OptionalText, bankRRN, "bankRRN")                     \
    F(OptionalText, approvalCode, "approvalCode")           \
    F(OptionalText, acquiringBankCode, "acquiringBankCode") \
    F(OptionalText, manualEntry, "manualEntry")             \
    F(OptionalText, paymentTerminal, "paymentTerminal")     \
    F(OptionalText, transactionType, "transactionType")     \
    F(Int, paymentBatchID, "paymentBatchID")                \
    F(OptionalText, paymentTransactionUsername, "paymentTransactionUsername")
// One payment as the back office booked it. "manualEntry" is a text here,
// whatever the wire sends (false reads as "false").
struct OrderPaymentDTO {
    // A manualEntry of false is held as the text "false", which is neither unset nor empty.
    // Testing it for presence or for being non-empty would therefore take a terminal payment for a
    // manual one; compare the text itself.
    ZT_ORDER_PAYMENT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderPaymentDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
