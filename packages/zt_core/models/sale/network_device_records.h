/*
 * Describes the JSON bodies that start, poll, cancel and void a payment on a network device, and
 * the one that maps a terminal to a device. A list macro names each field's kind, member and key
 * once, and expanding it with ZT_FIELD_DECLARE inside a struct declares the members. Requests
 * offer toJson alone, while answers offer fromJson as well. The sale, cancel and void answers put
 * a common envelope around a nested "response" record whose fields differ per operation. The
 * status answer has its own envelope, with progress flags and a payment status beside the nested
 * record.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The messages of the payment devices on the store's network, which the back
// office drives ("v1/merchant/<terminal chain>/network..."). Requests are
// written in their key order; the sale, cancel and void answers are read
// strictly (an absent key takes its default, a value of another type fails
// the answer), the status answer leniently.

#define ZT_NETWORK_DEVICE_TRANSACTION_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                           \
    F(Int, deviceID, "deviceID")                         \
    F(Text, orderID, "orderID")                          \
    F(Text, amount, "amount")                            \
    F(Text, transactionType, "transactionType")

// The sale; "amount" is the minor units as decimal text.
struct NetworkDeviceTransactionRequest {
    // The amount is text, so the caller converts it first: 12.50 in a currency with two decimals
    // goes in as "1250", not "12.50".
    ZT_NETWORK_DEVICE_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// A payment is named here by transactionID, where the cancel and void requests name it by orderID.
// Both are texts, so passing one for the other compiles.
#define ZT_NETWORK_DEVICE_PAYMENT_STATUS_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                              \
    F(Int, deviceID, "deviceID")                            \
    F(Text, transactionID, "transactionID")

struct NetworkDevicePaymentStatusRequest {
    ZT_NETWORK_DEVICE_PAYMENT_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

#define ZT_NETWORK_DEVICE_CANCEL_TRANSACTION_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                                  \
    F(Int, deviceID, "deviceID")                                \
    F(Text, orderID, "orderID")

// Repeats the sale's storeID, deviceID and orderID but has no amount field, so a cancel cannot ask
// for a part of the payment.
struct NetworkDeviceCancelTransactionRequest {
    ZT_NETWORK_DEVICE_CANCEL_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// Two order ids travel together, refundOrderID before orderID. Both are plain texts, so a swap is
// not caught by the compiler; assign them by name.
#define ZT_NETWORK_DEVICE_VOID_TRANSACTION_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                                \
    F(Int, deviceID, "deviceID")                              \
    F(Text, refundOrderID, "refundOrderID")                   \
    F(Text, orderID, "orderID")

struct NetworkDeviceVoidTransactionRequest {
    ZT_NETWORK_DEVICE_VOID_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// A network terminal mapped to this store and device; "MID" and "TID" are
// the terminal's credentials (masked in every log). An absent id and an
// empty list of modes are left out of the body, not sent as null or [].
#define ZT_MAP_NETWORK_DEVICE_PAYMENT_CONFIGURATION_REQUEST_FIELDS(F)  \
    F(OmittedWhenAbsent<field::OptionalInt>, storeID, "storeID")               \
    F(OmittedWhenAbsent<field::OptionalInt>, deviceID, "deviceID")             \
    F(Text, MID, "MID")                                                 \
    F(Text, TID, "TID")                                                 \
    F(OmittedWhenEmpty<field::RawListOrEmpty>, paymentModes, "paymentModes")

// With deviceID 7, no storeID and no payment modes, the body has neither a "storeID" nor a
// "paymentModes" key. MID and TID have no such omission rule. As the body holds both credentials,
// mask it before it reaches a log.
struct MapNetworkDevicePaymentConfigurationRequest {
    ZT_MAP_NETWORK_DEVICE_PAYMENT_CONFIGURATION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// --- answers ------------------------------------------------------------------

#define ZT_NETWORK_DEVICE_ENVELOPE_FIELDS(F) \
    F(RawFlag, status, "status")             \
    F(RawText, message, "message")           \
    F(TextFormOr<"">, sourceId, "sourceId")

// An absent code reads as 0, just like a code sent as 0, so a 0 alone does not prove that the
// device reported anything.
#define ZT_NETWORK_DEVICE_RESPONSE_DATA_FIELDS(F)      \
    F(JsonIntegerOrZero, responseCode, "responseCode") \
    F(RawText, responseMessage, "responseMessage")     \
    F(JsonIntegerOrZero, httpCode, "httpCode")         \
    F(RawText, errorMessage, "errorMessage")

// Must stay above NetworkDeviceTransactionResponse, whose field list names this type as the kind
// of its "response".
struct NetworkDeviceResponseData {
    ZT_NETWORK_DEVICE_RESPONSE_DATA_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDeviceResponseData fromJson(const Json& json);
    Json toJson() const;
};

// The envelope list expands with the same F, so its three fields come before "response". A field
// added to the envelope appears in the sale, cancel and void answers at once, but not in the
// status answer.
#define ZT_NETWORK_DEVICE_TRANSACTION_RESPONSE_FIELDS(F) \
    ZT_NETWORK_DEVICE_ENVELOPE_FIELDS(F)                  \
    F(RecordOrEmpty<NetworkDeviceResponseData>, response, "response")

// Strict reading shows in "status": the text "true" fails this answer, while the status answer
// accepts it as true.
struct NetworkDeviceTransactionResponse {
    ZT_NETWORK_DEVICE_TRANSACTION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDeviceTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

// The sale's response fields plus errorCode. The two lists are independent, so a field added to
// one does not reach the other.
#define ZT_NETWORK_DEVICE_CANCEL_RESPONSE_DATA_FIELDS(F) \
    F(JsonIntegerOrZero, responseCode, "responseCode")   \
    F(RawText, responseMessage, "responseMessage")       \
    F(JsonIntegerOrZero, httpCode, "httpCode")           \
    F(JsonIntegerOrZero, errorCode, "errorCode")         \
    F(RawText, errorMessage, "errorMessage")

struct NetworkDeviceCancelResponseData {
    ZT_NETWORK_DEVICE_CANCEL_RESPONSE_DATA_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDeviceCancelResponseData fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_NETWORK_DEVICE_CANCEL_TRANSACTION_RESPONSE_FIELDS(F) \
    ZT_NETWORK_DEVICE_ENVELOPE_FIELDS(F)                         \
    F(RecordOrEmpty<NetworkDeviceCancelResponseData>, response, "response")

// When "response" is absent the nested record takes its defaults, so its codes are 0; check the
// envelope's status and message as well before reading meaning into them.
struct NetworkDeviceCancelTransactionResponse {
    ZT_NETWORK_DEVICE_CANCEL_TRANSACTION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDeviceCancelTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

// Unlike the sale and cancel data, this has no responseCode or responseMessage, so code that
// handles all three answers must look at errorCode, errorMessage or httpCode here.
#define ZT_NETWORK_DEVICE_VOID_DATA_FIELDS(F)    \
    F(JsonIntegerOrZero, errorCode, "errorCode") \
    F(RawText, errorMessage, "errorMessage")     \
    F(JsonIntegerOrZero, httpCode, "httpCode")

struct NetworkDeviceVoidTransactionData {
    ZT_NETWORK_DEVICE_VOID_DATA_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDeviceVoidTransactionData fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_NETWORK_DEVICE_VOID_TRANSACTION_RESPONSE_FIELDS(F) \
    ZT_NETWORK_DEVICE_ENVELOPE_FIELDS(F)                       \
    F(RecordOrEmpty<NetworkDeviceVoidTransactionData>, response, "response")

// Follows the sale answer's layout with the void data nested inside, and is read just as strictly:
// one value of the wrong type fails the whole answer.
struct NetworkDeviceVoidTransactionResponse {
    ZT_NETWORK_DEVICE_VOID_TRANSACTION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDeviceVoidTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

// The status answer's "response", read leniently: a flag is true for the
// texts "true" and "1", an integer is its whole-number text (12.0 is none),
// "declined", "rrn" and "sourceid" are kept as they came.
#define ZT_NETWORK_DEVICE_PAYMENT_STATUS_DATA_FIELDS(F)            \
    F(IntOr<0>, amount, "amount")                                   \
    F(IntOr<0>, authCode, "authCode")                               \
    F(Text, cardInserted, "cardInserted")                           \
    F(Text, cardReadMode, "cardReadMode")                           \
    F(Text, cardType, "cardType")                                   \
    F(IntOr<0>, cashback, "cashback")                               \
    F(Flag, complete, "complete")                                   \
    F(IntOr<0>, currency, "currency")                               \
    F(IntOr<0>, currencyDecimalPlaces, "currencyDecimalPlaces")     \
    F(Flag, dccAccepted, "dccAccepted")                             \
    F(IntOr<0>, dccAmount, "dccAmount")                             \
    F(IntOr<0>, dccCurrencyCode, "dccCurrencyCode")                 \
    F(IntOr<0>, dccDecimalPlaces, "dccDecimalPlaces")               \
    F(Real, dccExchangeRate, "dccExchangeRate")                     \
    F(Text, dccExchangeRateProvider, "dccExchangeRateProvider")     \
    F(IntOr<0>, dccMargin, "dccMargin")                             \
    F(Text, tokenTransaction, "tokenTransaction")                   \
    F(IntOr<0>, httpCode, "httpCode")                               \
    F(Flag, dccOffered, "dccOffered")                               \
    F(Raw, declined, "declined")                                    \
    F(IntOr<0>, discountAmount, "discountAmount")                   \
    F(Text, displayText, "displayText")                             \
    F(Text, eposCheckCard, "eposCheckCard")                         \
    F(Flag, inProgress, "inProgress")                               \
    F(IntOr<0>, maxTipAmount, "maxTipAmount")                       \
    F(IntOr<0>, newAmount, "newAmount")                             \
    F(Text, offline, "offline")                                     \
    F(Text, panMasked, "panMasked")                                 \
    F(Text, result, "result")                                       \
    F(IntOr<0>, resultCode, "resultCode")                           \
    F(Text, resultCodeDescription, "resultCodeDescription")         \
    F(Raw, rrn, "rrn")                                              \
    F(Text, signatureRequired, "signatureRequired")                 \
    F(Raw, sourceid, "sourceid")                                    \
    F(Flag, success, "success")                                     \
    F(Text, errorMessage, "errorMessage")                           \
    F(Int, errorCode, "errorCode")                                  \
    F(Text, type, "type")

// With IntOr<0>, an amount of 1250 is read as 1250 but 12.0 becomes 0, so a 0 may stand for an
// unreadable value. errorCode is the one integer declared as Int instead, so do not assume that it
// also falls back to 0. A Raw field keeps its JSON type, so check that type before use.
struct NetworkDevicePaymentStatusData {
    ZT_NETWORK_DEVICE_PAYMENT_STATUS_DATA_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDevicePaymentStatusData fromJson(const Json& json);
    Json toJson() const;
};

// complete, inProgress and success exist both here and in the nested data, as separate fields read
// from separate keys; a caller has to choose the level it means. The source id is spelled
// "sourceId" at this level and "sourceid" in the nested record.
#define ZT_NETWORK_DEVICE_PAYMENT_STATUS_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                                \
    F(Text, message, "message")                              \
    F(Text, sourceId, "sourceId")                            \
    F(Flag, complete, "complete")                            \
    F(Flag, inProgress, "inProgress")                        \
    F(Flag, success, "success")                              \
    F(Text, paymentStatus, "paymentStatus")                  \
    F(ObjectOrEmpty<NetworkDevicePaymentStatusData>, response, "response")

// Does not use the common envelope, because its flags and texts are read leniently: a "status"
// sent as the text "1" counts as true here.
struct NetworkDevicePaymentStatusResponse {
    ZT_NETWORK_DEVICE_PAYMENT_STATUS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static NetworkDevicePaymentStatusResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
