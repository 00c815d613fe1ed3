#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The messages of the Razorpay terminals, relayed by the back office
// ("v1/merchant/<terminal chain>/...Razorpay..."): one request for the sale,
// one for its status, cancel and refund, and one answer for all four.

#define ZT_RAZORPAY_TRANSACTION_REQUEST_FIELDS(F) \
    F(Text, deviceID, "deviceID")                  \
    F(Text, storeID, "storeID")                    \
    F(Text, amount, "amount")                      \
    F(AlwaysNull, mobileNumber, "mobileNumber")    \
    F(Text, orderID, "orderID")                    \
    F(Text, paymentType, "paymentType")            \
    F(AlwaysNull, email, "email")

// "mobileNumber" and "email" always go out as null; "paymentType" is
// "PAYMENT_CARD" or "PAYMENT_UPI".
struct RazorpayTransactionRequest {
    ZT_RAZORPAY_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

#define ZT_RAZORPAY_STATUS_REQUEST_FIELDS(F) \
    F(Text, storeID, "storeID")               \
    F(Text, orderID, "orderID")

struct RazorpayStatusRequest {
    ZT_RAZORPAY_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// Every field is the value's text form, empty when absent.
#define ZT_RAZORPAY_PAYMENT_DATA_FIELDS(F)          \
    F(Text, status, "status")                        \
    F(Text, message, "message")                      \
    F(Text, rrNumber, "rrNumber")                    \
    F(Text, cardType, "cardType")                    \
    F(Text, cardLastFourDigit, "cardLastFourDigit")  \
    F(Text, authCode, "authCode")                    \
    F(Text, txnId, "txnId")

struct RazorpayPaymentData {
    ZT_RAZORPAY_PAYMENT_DATA_FIELDS(ZT_FIELD_DECLARE)
    static RazorpayPaymentData fromJson(const Json& json);
    Json toJson() const;
};

// Read leniently: "status" true for the texts "true" and "1", "data" only when
// it is an object, "httpCode" a number cut to a whole one (0 otherwise).
#define ZT_RAZORPAY_PAYMENT_RESPONSE_FIELDS(F)                 \
    F(Flag, status, "status")                                   \
    F(Text, message, "message")                                 \
    F(Text, paymentStatus, "paymentStatus")                     \
    F(RecordWhenObject<RazorpayPaymentData>, data, "data")      \
    F(LenientInt, httpCode, "httpCode")

struct RazorpayPaymentResponse {
    ZT_RAZORPAY_PAYMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static RazorpayPaymentResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
