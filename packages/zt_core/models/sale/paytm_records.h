#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The messages of the Paytm counter terminals, relayed by the back office
// ("v1/paytm/<terminal chain>/..."). Requests are written in their key order.

#define ZT_PAYTM_TRANSACTION_REQUEST_FIELDS(F)                 \
    F(Int, storeID, "storeID")                                  \
    F(Text, deviceID, "deviceID")                               \
    F(Text, paymentMode, "paymentMode")                         \
    F(Text, merchantTransactionId, "merchantTransactionId")     \
    F(Text, transactionAmount, "transactionAmount")

// The sale; "transactionAmount" is the minor units as decimal text.
struct PaytmTransactionRequest {
    ZT_PAYTM_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

#define ZT_PAYTM_TRANSACTION_STATUS_REQUEST_FIELDS(F) \
    F(Int, storeID, "storeID")                         \
    F(Text, deviceID, "deviceID")                      \
    F(Text, merchantTransactionId, "merchantTransactionId")

struct PaytmTransactionStatusRequest {
    ZT_PAYTM_TRANSACTION_STATUS_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// The cancel: the last five keys are written only when they hold a text.
struct PaytmCancelTransactionRequest {
    QString storeID;
    QString deviceID;
    QString merchantTransactionId;
    std::optional<QString> orderID;
    std::optional<QString> transactionID;
    std::optional<QString> amount;  // currency units as text ("250.0")
    std::optional<QString> paymentType;
    std::optional<QString> transactionType;

    Json toJson() const;
};

#define ZT_PAYTM_VOID_TRANSACTION_REQUEST_FIELDS(F) \
    F(Text, storeID, "storeID")                      \
    F(Text, deviceID, "deviceID")                    \
    F(Text, orderID, "orderID")                      \
    F(Text, refID, "refID")                          \
    F(Text, txnID, "txnID")                          \
    F(Text, refundAmount, "refundAmount")

// The void, sent to the refund call.
struct PaytmVoidTransactionRequest {
    ZT_PAYTM_VOID_TRANSACTION_REQUEST_FIELDS(ZT_FIELD_DECLARE)
    Json toJson() const;
};

// --- answers ------------------------------------------------------------------
// The initiation, cancel and status answers come in several shapes, so each
// field is searched for: in "response"."body"."resultInfo", then
// "response"."body", then "response", then the answer itself, each place
// under each of the field's keys in turn. A text is the first non-empty text
// form, an integer the first whole-number text (200.0 is skipped), 0 when
// none is found.

struct PaytmTransactionResponse {
    bool status = false;
    QString message;
    qint64 httpCode = 0;
    QString rawResponse;
    qint64 responseCode = 0;
    // Whether any place held a whole-number code: an answer without one has
    // code 0, which must not read as the success code 0. Not written back.
    bool responseCodeFound = false;
    QString responseMessage;
    QString statusText;
    QString transactionId;
    QString referenceId;
    QString requestId;
    QString orderId;
    QString invoiceNumber;
    QString rrn;

    static PaytmTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

struct PaytmStatusResponse {
    bool status = false;
    QString message;
    qint64 httpCode = 0;
    qint64 responseCode = 0;
    QString responseMessage;
    QString paymentStatus;
    QString transactionId;
    QString referenceId;
    QString requestId;
    QString uniqueReferenceId;
    QString orderId;
    QString invoiceNumber;
    QString transactionNumber;
    QString upiTxnId;
    QString rrn;

    static PaytmStatusResponse fromJson(const Json& json);
    Json toJson() const;
};

// The refund answer is read strictly: every key must be there with its type.
struct PaytmVoidHead {
    qint64 responseTimestamp = 0;
    QString signature;
    QString version;

    static PaytmVoidHead fromJson(const Json& json);
    Json toJson() const;
};

struct PaytmVoidResultInfo {
    QString resultStatus;
    qint64 resultCode = 0;
    QString resultMsg;

    static PaytmVoidResultInfo fromJson(const Json& json);
    Json toJson() const;
};

struct PaytmVoidBody {
    QString txnTimestamp;
    QString orderId;
    QString mid;
    QString refId;
    PaytmVoidResultInfo resultInfo;
    qint64 refundId = 0;
    qint64 txnId = 0;
    qint64 refundAmount = 0;

    static PaytmVoidBody fromJson(const Json& json);
    Json toJson() const;
};

struct PaytmVoidResponseData {
    PaytmVoidHead head;
    PaytmVoidBody body;
    bool success = false;
    qint64 httpCode = 0;

    static PaytmVoidResponseData fromJson(const Json& json);
    Json toJson() const;
};

struct PaytmVoidTransactionResponse {
    bool status = false;
    QString message;
    qint64 resultCode = 0;
    QString paymentStatus;
    PaytmVoidResponseData response;

    static PaytmVoidTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
