#pragma once

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The Pine Labs cloud's status question and its two answers (to an upload of
// a billed transaction and to a status question), which carry the same four
// fields. The sale and void upload is PineLabsTransactionRequest.

// All texts; "MerchantID" and "SecurityToken" are credentials, masked by the
// request logging like every such key.
#define ZT_PINE_LABS_STATUS_REQUEST_FIELDS(F)             \
    F(Text, merchantID, "MerchantID")                     \
    F(Text, securityToken, "SecurityToken")               \
    F(Text, imei, "IMEI")                                 \
    F(Text, userID, "UserID")                             \
    F(Text, merchantStorePosCode, "MerchantStorePosCode") \
    F(Text, plutusTransactionReferenceID, "PlutusTransactionReferenceID")

struct PineLabsStatusRequest {
    ZT_PINE_LABS_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// Read leniently: a missing or unreadable number is -1, a missing text "".
// "ResponseCode" 0 is the success of the call (upload accepted, or
// transaction approved); the meaning of the others is the terminal
// adapter's business.
#define ZT_PINE_LABS_CARD_PAYMENT_FIELDS(F)                              \
    F(Int, responseCode, "ResponseCode")                                 \
    F(Text, responseMessage, "ResponseMessage")                          \
    F(Int, plutusTransactionReferenceID, "PlutusTransactionReferenceID") \
    F(Text, additionalInfo, "AdditionalInfo")

struct PineLabsCardPaymentInitiationResponse {
    ZT_PINE_LABS_CARD_PAYMENT_FIELDS(ZT_FIELD_DECLARE)
    static PineLabsCardPaymentInitiationResponse fromJson(const Json& json);
    Json toJson() const;
};

struct PineLabsCardPaymentStatusResponse {
    ZT_PINE_LABS_CARD_PAYMENT_FIELDS(ZT_FIELD_DECLARE)
    static PineLabsCardPaymentStatusResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
