/*
 * Builds the JSON of the Paytm requests and reads the answers in two ways. Transaction and status
 * answers go through a tolerant search: paytmPlaces lists four objects, and paytmText or
 * paytmFoundInt takes the first usable value, so an absent key gives an empty text or 0. The
 * refund answer goes through the paytmRequired readers, where the first absent or mistyped key
 * throws and no partial record is returned. The records are plain values that keep no link to the
 * JSON they came from.
 */
#include "zt_core/models/sale/paytm_records.h"

#include <array>
#include <initializer_list>

#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(PaytmTransactionRequest, ZT_PAYTM_TRANSACTION_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(PaytmTransactionStatusRequest, ZT_PAYTM_TRANSACTION_STATUS_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(PaytmVoidTransactionRequest, ZT_PAYTM_VOID_TRANSACTION_REQUEST_FIELDS)

Json PaytmCancelTransactionRequest::toJson() const {
    // These three keys are written even when their texts are empty, unlike the ones in the table
    // below.
    Json out = Json::object();
    out["storeID"] = storeID;
    out["deviceID"] = deviceID;
    out["merchantTransactionId"] = merchantTransactionId;
    // The table points at the members, so nothing is copied before the test. With amount "250.0",
    // orderID "" and transactionID unset, only "amount" is added.
    const std::pair<const char*, const std::optional<QString>*> optional[] = {
        {"orderID", &orderID}, {"transactionID", &transactionID}, {"amount", &amount},
        {"paymentType", &paymentType}, {"transactionType", &transactionType}};
    for (const auto& [key, value] : optional) {
        // The optional must be tested before its text is looked at; the double dereference goes
        // through the pointer, then the optional.
        if (*value && !(*value)->isEmpty()) out[key] = **value;
    }
    return out;
}

namespace {

using PaytmKeys = std::initializer_list<std::string_view>;

// The four places of the tolerant search, innermost first; a place that is
// missing or not an object is empty.
std::array<const Json*, 4> paytmPlaces(const Json& json) {
    // Static because its address is returned: the pointers must stay valid after this call. The
    // other pointers lead into json, so the caller must keep json alive while using them.
    static const Json empty = Json::object();
    auto inner = [](const Json* place, std::string_view key) -> const Json* {
        if (!place || !place->is_object()) return &empty;
        const Json* v = MapParse::lookup(*place, key);
        return v && v->is_object() ? v : &empty;
    };
    // Each step starts from the result of the one before. If "response" is absent, body and
    // resultInfo also become the empty object, so the callers can dereference all four entries
    // without a null test.
    const Json* response = inner(&json, "response");
    const Json* body = inner(response, "body");
    return {inner(body, "resultInfo"), body, response, json.is_object() ? &json : &empty};
}

// Places form the outer loop, so depth beats key order: for statusText, "resultStatus" in
// resultInfo wins over "status" in body, although "status" is listed first. Null and empty values
// are passed over, which lets a later key or an outer place supply the text.
QString paytmText(const Json& json, PaytmKeys keys) {
    for (const Json* place : paytmPlaces(json)) {
        for (std::string_view key : keys) {
            const Json* v = MapParse::lookup(*place, key);
            if (!v || v->is_null()) continue;
            const QString text = QString::fromStdString(jsonTextForm(*v));
            if (!text.isEmpty()) return text;
        }
    }
    return {};
}

// A value that does not parse does not end the search: with "responseCode" as "ABC" in body and 0
// at the top, the 0 is found. The optional keeps that found 0 apart from no number at all.
std::optional<qint64> paytmFoundInt(const Json& json, PaytmKeys keys) {
    for (const Json* place : paytmPlaces(json)) {
        for (std::string_view key : keys) {
            const Json* v = MapParse::lookup(*place, key);
            if (!v) continue;
            if (const auto number = parseIntegerText(jsonTextForm(*v))) return *number;
        }
    }
    return std::nullopt;
}

// For fields where a found 0 and an absent number may be treated alike; use paytmFoundInt where
// they must differ.
qint64 paytmInt(const Json& json, PaytmKeys keys) { return paytmFoundInt(json, keys).value_or(0); }

// The strict readers of the refund answer.
bool paytmRequiredFlag(const Json& json, const char* key) {
    // Only a JSON boolean passes: the text "true" and the number 1 both throw.
    const Json* v = MapParse::lookup(json, key);
    if (!v || !v->is_boolean()) throw JsonReadError(std::string("Expected a flag under key : ") + key);
    return v->get<bool>();
}

// Only a JSON integer passes: 200 is read, while 200.0 and "200" throw, with no conversion tried.
qint64 paytmRequiredInt(const Json& json, const char* key) {
    const Json* v = MapParse::lookup(json, key);
    if (!v || !v->is_number_integer()) throw JsonReadError(std::string("Expected an integer under key : ") + key);
    return v->get<qint64>();
}

QString paytmRequiredText(const Json& json, const char* key) {
    return field::RequiredText::read(json, key);
}

// Returns a reference into json, not a copy, so it is valid only as long as json is. The type is
// checked here so that the nested readers start from an object.
const Json& paytmRequiredObject(const Json& json, const char* key) {
    const Json* v = MapParse::lookup(json, key);
    if (!v || !v->is_object()) throw JsonReadError(std::string("Expected an object under key : ") + key);
    return *v;
}

}  // namespace

PaytmTransactionResponse PaytmTransactionResponse::fromJson(const Json& json) {
    PaytmTransactionResponse r;
    // The flag and the message are read from the answer itself, not through the four places.
    r.status = MapParse::parseBool(json, "status");
    r.message = MapParse::parseString(json, "message");
    // This one is searched: an "httpCode" inside "response" wins over one at the top.
    r.httpCode = paytmInt(json, {"httpCode"});
    r.rawResponse = MapParse::parseString(json, "rawResponse");
    // Kept as an optional so that the code and its found flag come from the same search. A found 0
    // gives 0 and true; no code gives 0 and false.
    const auto code = paytmFoundInt(json, {"responseCode", "response_code", "resultCodeId"});
    r.responseCode = code.value_or(0);
    r.responseCodeFound = code.has_value();
    r.responseMessage = paytmText(json, {"responseMessage", "response_message", "resultMsg", "statusMessage"});
    r.statusText = paytmText(json, {"status", "txnStatus", "paymentStatus", "resultStatus"});
    // "sourceId" is also a fallback of requestId, so an answer that has only "sourceId" fills both
    // fields with the same text.
    r.transactionId = paytmText(json, {"transactionId", "txnId", "paytmTransactionId", "sourceId", "urn"});
    r.referenceId = paytmText(json, {"referenceId", "merchantTransactionId", "request_urn", "requestUrn"});
    r.requestId = paytmText(json, {"requestId", "request_id", "sourceId"});
    r.orderId = paytmText(json, {"orderId", "orderID"});
    r.invoiceNumber = paytmText(json, {"invoiceNumber", "invoice_no"});
    r.rrn = paytmText(json, {"rrn", "bankRRN"});
    return r;
}

// Writes two different "status" keys: statusText inside "response" and the flag at the top. The
// searched fields go straight into "response", one of the places fromJson looks in, so no "body"
// is needed to read them back.
Json PaytmTransactionResponse::toJson() const {
    Json response = Json::object();
    response["responseCode"] = responseCode;
    response["responseMessage"] = responseMessage;
    response["status"] = statusText;
    response["transactionId"] = transactionId;
    response["referenceId"] = referenceId;
    response["requestId"] = requestId;
    response["orderId"] = orderId;
    response["invoiceNumber"] = invoiceNumber;
    response["rrn"] = rrn;
    Json out = Json::object();
    out["status"] = status;
    out["message"] = message;
    out["httpCode"] = httpCode;
    out["rawResponse"] = rawResponse;
    out["response"] = std::move(response);
    return out;
}

PaytmStatusResponse PaytmStatusResponse::fromJson(const Json& json) {
    PaytmStatusResponse r;
    r.status = MapParse::parseBool(json, "status");
    r.message = MapParse::parseString(json, "message");
    r.httpCode = paytmInt(json, {"httpCode"});
    r.responseCode = paytmInt(json, {"responseCode", "response_code", "resultCodeId"});
    r.responseMessage = paytmText(json, {"responseMessage", "response_message", "resultMsg", "statusMessage"});
    // "status" is among the keys: with no inner status the top-level flag's
    // text becomes the payment status.
    r.paymentStatus = paytmText(json, {"paymentStatus", "txnStatus", "status", "resultStatus"});
    r.transactionId = paytmText(json, {"transactionId", "txnId", "paytmTransactionId", "sourceId"});
    r.referenceId = paytmText(json, {"referenceId", "merchantTransactionId", "request_urn", "requestUrn"});
    r.requestId = paytmText(json, {"requestId", "request_id", "sourceId"});
    // The later keys here also feed upiTxnId and rrn below. An answer with only "rrn" therefore
    // fills both uniqueReferenceId and rrn.
    r.uniqueReferenceId = paytmText(json, {"uniqueReferenceId", "bankTransactionId", "upiTxnId", "rrn"});
    r.orderId = paytmText(json, {"orderId", "orderID"});
    r.invoiceNumber = paytmText(json, {"invoiceNumber", "invoice_no"});
    r.transactionNumber = paytmText(json, {"transactionNumber", "approvalCode", "authCode"});
    r.upiTxnId = paytmText(json, {"upiTxnId", "upiTransactionId"});
    r.rrn = paytmText(json, {"rrn", "bankRRN"});
    return r;
}

// The payment status goes out as "paymentStatus", the first key fromJson tries for it, which keeps
// it apart from the top-level "status" flag.
Json PaytmStatusResponse::toJson() const {
    Json response = Json::object();
    response["responseCode"] = responseCode;
    response["responseMessage"] = responseMessage;
    response["paymentStatus"] = paymentStatus;
    response["transactionId"] = transactionId;
    response["referenceId"] = referenceId;
    response["requestId"] = requestId;
    response["uniqueReferenceId"] = uniqueReferenceId;
    response["orderId"] = orderId;
    response["invoiceNumber"] = invoiceNumber;
    response["transactionNumber"] = transactionNumber;
    response["upiTxnId"] = upiTxnId;
    response["rrn"] = rrn;
    Json out = Json::object();
    out["status"] = status;
    out["message"] = message;
    out["httpCode"] = httpCode;
    out["response"] = std::move(response);
    return out;
}

// The values are matched to members by position. signature and version are both texts, so swapping
// either the members or these calls would still compile and exchange them silently.
PaytmVoidHead PaytmVoidHead::fromJson(const Json& json) {
    return {paytmRequiredInt(json, "responseTimestamp"), paytmRequiredText(json, "signature"),
            paytmRequiredText(json, "version")};
}

Json PaytmVoidHead::toJson() const {
    Json out = Json::object();
    out["responseTimestamp"] = responseTimestamp;
    out["signature"] = signature;
    out["version"] = version;
    return out;
}

// Positional as well: resultStatus and resultMsg have the same type, and only their order keeps
// them apart.
PaytmVoidResultInfo PaytmVoidResultInfo::fromJson(const Json& json) {
    return {paytmRequiredText(json, "resultStatus"), paytmRequiredInt(json, "resultCode"),
            paytmRequiredText(json, "resultMsg")};
}

Json PaytmVoidResultInfo::toJson() const {
    Json out = Json::object();
    out["resultStatus"] = resultStatus;
    out["resultCode"] = resultCode;
    out["resultMsg"] = resultMsg;
    return out;
}

PaytmVoidBody PaytmVoidBody::fromJson(const Json& json) {
    PaytmVoidBody b;
    b.txnTimestamp = paytmRequiredText(json, "txnTimestamp");
    b.orderId = paytmRequiredText(json, "orderId");
    b.mid = paytmRequiredText(json, "mid");
    b.refId = paytmRequiredText(json, "refId");
    // The object check runs first, so an absent "resultInfo" is reported under its own name and
    // not as a missing key within it.
    b.resultInfo = PaytmVoidResultInfo::fromJson(paytmRequiredObject(json, "resultInfo"));
    b.refundId = paytmRequiredInt(json, "refundId");
    b.txnId = paytmRequiredInt(json, "txnId");
    // The answer's amount must be an integer, although the void request sends its refundAmount as
    // text: 250 is read, "250" throws.
    b.refundAmount = paytmRequiredInt(json, "refundAmount");
    return b;
}

Json PaytmVoidBody::toJson() const {
    Json out = Json::object();
    out["txnTimestamp"] = txnTimestamp;
    out["orderId"] = orderId;
    out["mid"] = mid;
    out["refId"] = refId;
    out["resultInfo"] = resultInfo.toJson();
    out["refundId"] = refundId;
    out["txnId"] = txnId;
    out["refundAmount"] = refundAmount;
    return out;
}

// An error in either nested part leaves this function at once, so a caller gets a complete record
// or an exception.
PaytmVoidResponseData PaytmVoidResponseData::fromJson(const Json& json) {
    PaytmVoidResponseData d;
    d.head = PaytmVoidHead::fromJson(paytmRequiredObject(json, "head"));
    d.body = PaytmVoidBody::fromJson(paytmRequiredObject(json, "body"));
    d.success = paytmRequiredFlag(json, "success");
    d.httpCode = paytmRequiredInt(json, "httpCode");
    return d;
}

Json PaytmVoidResponseData::toJson() const {
    Json out = Json::object();
    out["head"] = head.toJson();
    out["body"] = body.toJson();
    out["success"] = success;
    out["httpCode"] = httpCode;
    return out;
}

// The outer status and resultCode are kept beside the nested success and resultInfo.resultCode.
// They are not compared, so an answer in which they disagree is still read.
PaytmVoidTransactionResponse PaytmVoidTransactionResponse::fromJson(const Json& json) {
    PaytmVoidTransactionResponse r;
    r.status = paytmRequiredFlag(json, "status");
    r.message = paytmRequiredText(json, "message");
    r.resultCode = paytmRequiredInt(json, "resultCode");
    r.paymentStatus = paytmRequiredText(json, "paymentStatus");
    r.response = PaytmVoidResponseData::fromJson(paytmRequiredObject(json, "response"));
    return r;
}

Json PaytmVoidTransactionResponse::toJson() const {
    Json out = Json::object();
    out["status"] = status;
    out["message"] = message;
    out["resultCode"] = resultCode;
    out["paymentStatus"] = paymentStatus;
    out["response"] = response.toJson();
    return out;
}

}  // namespace zt_core
