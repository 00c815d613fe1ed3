#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The sibling product's cloud (send-to-POS) terminal, reached through the
// back office ("v1/merchant/<cloud chain>/..."). No value of these answers is
// refused for its type: flags are true for true, "true" and "1", integers are
// read leniently, texts are the value's text form. Every message but the
// decoded payload compares field by field and has a text form for
// diagnostics: "Name(field: value, ...)"; the request's is labelled
// "PaymentTransaction(" and its data's "PaymentData(".

#define ZT_CLOUD_PAYMENT_DATA_FIELDS(F)                  \
    F(Text, chainId, "chainId")                           \
    F(Text, transactionId, "transactionId")               \
    F(Flag, isProcessed, "isProcessed")                   \
    F(Flag, isCancelled, "isCancelled")                   \
    F(Real, amount, "amount")                             \
    F(Text, deviceSerialNumber, "deviceSerialNumber")

// What the terminal is told of the sale; both flags always go out false.
struct CloudPaymentData {
    ZT_CLOUD_PAYMENT_DATA_FIELDS(ZT_FIELD_DECLARE)
    static CloudPaymentData fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CloudPaymentData&) const = default;
    QString toString() const;
};

#define ZT_INITIATE_CLOUD_PAYMENT_REQUEST_FIELDS(F)              \
    F(Real, amount, "amount")                                     \
    F(Text, deviceSerialNumber, "deviceSerialNumber")             \
    F(RecordOrEmpty<CloudPaymentData>, paymentData, "paymentData") \
    F(Text, transactionID, "transactionID")

struct InitiateCloudPaymentRequest {
    ZT_INITIATE_CLOUD_PAYMENT_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
    bool operator==(const InitiateCloudPaymentRequest&) const = default;
    QString toString() const;
};

// The status check and the cancel carry only the payment's reference.
struct CheckStatusCloudPaymentRequest {
    QString transactionID;
    Json toJson() const;
    bool operator==(const CheckStatusCloudPaymentRequest&) const = default;
    QString toString() const;
};

struct CancelCloudPaymentRequest {
    QString transactionID;
    Json toJson() const;
    bool operator==(const CancelCloudPaymentRequest&) const = default;
    QString toString() const;
};

// "message" falls back to "msg", "orderIdentifier" to "orderId" and the
// confirmation code to "confirmationCode". The code's text must be a whole
// number ("12.5" reads 0); a real number is cut toward zero.
struct InitiateCloudPaymentData {
    std::optional<QString> requestId;
    qint64 responseCode = 0;
    QString message;
    QString orderIdentifier;
    QString initiatePaymentConfirmationCode;

    static InitiateCloudPaymentData fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const InitiateCloudPaymentData&) const = default;
    QString toString() const;
};

#define ZT_INITIATE_CLOUD_PAYMENT_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                         \
    F(RecordWhenObject<InitiateCloudPaymentData>, data, "data")

struct InitiateCloudPaymentResponse {
    ZT_INITIATE_CLOUD_PAYMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static InitiateCloudPaymentResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const InitiateCloudPaymentResponse&) const = default;
    QString toString() const;
};

// The payment as the terminal reported it, decoded from the item's
// "responsePayload" text.
#define ZT_CLOUD_RESPONSE_PAYLOAD_FIELDS(F)               \
    F(Real, amount, "amount")                              \
    F(Text, chainId, "chainId")                            \
    F(Text, deviceSerialNumber, "deviceSerialNumber")      \
    F(Text, isCancelled, "isCancelled")                    \
    F(Text, isProcessed, "isProcessed")                    \
    F(Text, paymentType, "paymentType")                    \
    F(Text, referenceId, "referenceId")                    \
    F(Text, transactionId, "transactionId")

struct CloudResponsePayload {
    ZT_CLOUD_RESPONSE_PAYLOAD_FIELDS(ZT_FIELD_DECLARE)
    static CloudResponsePayload fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_CHECK_STATUS_CLOUD_PAYMENT_ITEM_FIELDS(F)                                          \
    F(Text, orderID, "orderID")                                                                \
    F(Text, transactionID, "transactionID")                                                    \
    F(Text, paymentStatus, "paymentStatus")                                                    \
    F(Text, paymentMode, "paymentMode")                                                        \
    F(Text, remarks, "remarks")                                                                \
    F(Text, creationTimeLocal, "creationTimeLocal")                                            \
    F(Text, creationTimeUTC, "creationTimeUTC")                                                \
    F(Text, lastUpdatedAtLocal, "lastUpdatedAtLocal")                                          \
    F(Text, lastUpdatedAtUTC, "lastUpdatedAtUTC")                                              \
    F(Text, timezone, "timezone")                                                              \
    F(LenientInt, isActive, "isActive")                                                        \
    F(Text, paymentCheckStatusRequestPayload, "paymentCheckStatusRequestPayload")              \
    F(Text, paymentCheckStatusResponsePayload, "paymentCheckStatusResponsePayload")            \
    F(Text, deviceID, "deviceID")                                                              \
    F(Text, paymentPartner, "paymentPartner")                                                  \
    F(Text, paymentTransactionID, "paymentTransactionID")                                      \
    F(Text, responsePayload, "responsePayload")                                                \
    F(Text, resquestPayload, "resquestPayload")                                                \
    F(Text, requestPayload, "requestPayload")

// One payment of the status answer; "paymentStatus" is "APPROVED", "PENDING",
// "EXPIRED" or another text. The id is read from "ID", else "id", and written
// under "ID".
struct CheckStatusCloudPaymentItem {
    qint64 id = 0;
    ZT_CHECK_STATUS_CLOUD_PAYMENT_ITEM_FIELDS(ZT_FIELD_DECLARE)

    // None for an empty payload, text that is not JSON, or JSON that is not an object.
    std::optional<CloudResponsePayload> parseResponsePayloadJson() const;

    static CheckStatusCloudPaymentItem fromJson(const Json& json);
    Json toJson() const;
    // Compares id, orderID, transactionID, paymentStatus, paymentMode and
    // responsePayload; the text form shows the first four.
    bool operator==(const CheckStatusCloudPaymentItem& other) const;
    QString toString() const;
};

#define ZT_CHECK_STATUS_CLOUD_PAYMENT_RESPONSE_FIELDS(F)             \
    F(Flag, status, "status")                                         \
    F(LenientList<CheckStatusCloudPaymentItem>, data, "data")       \
    F(Text, message, "message")

struct CheckStatusCloudPaymentResponse {
    ZT_CHECK_STATUS_CLOUD_PAYMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static CheckStatusCloudPaymentResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CheckStatusCloudPaymentResponse&) const = default;
    QString toString() const;
};

struct CloudExternalApiData {
    std::optional<QString> requestId;
    qint64 responseCode = 0;
    QString message;

    static CloudExternalApiData fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CloudExternalApiData&) const = default;
    QString toString() const;
};

#define ZT_CLOUD_EXTERNAL_API_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                     \
    F(RecordWhenObject<CloudExternalApiData>, data, "data")

struct CloudExternalApiResponse {
    ZT_CLOUD_EXTERNAL_API_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static CloudExternalApiResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CloudExternalApiResponse&) const = default;
    QString toString() const;
};

#define ZT_CANCEL_CLOUD_PAYMENT_RESPONSE_FIELDS(F)                                  \
    F(RecordWhenObject<CloudExternalApiResponse>, externalApiResponse, "externalApiResponse") \
    F(Flag, status, "status")                                                        \
    F(Text, message, "message")

struct CancelCloudPaymentResponse {
    ZT_CANCEL_CLOUD_PAYMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static CancelCloudPaymentResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const CancelCloudPaymentResponse&) const = default;
    QString toString() const;
};

}  // namespace zt_core
