/*
 * Converts the cloud terminal's requests and answers to and from JSON and renders them as text for
 * diagnostics. Most conversions are generated from the field lists in the header; those written by
 * hand cover fallback keys or an id that may come under two names. A status answer carries items,
 * and an item can decode its payload text into a further record on request. The text forms reuse
 * toJson, so a field added to a list also shows up there, except for the status item, which picks
 * its own fields.
 */
#include "zt_core/models/sale/cloud_payment_records.h"

#include "zt_core/json/json_parse.h"
#include "zt_core/utils/number_text.h"

namespace zt_core {

// The initiate request gets a writer only, while the payment data nested in it can also be read
// back.
ZT_DEFINE_FROM_JSON(CloudPaymentData, ZT_CLOUD_PAYMENT_DATA_FIELDS)
ZT_DEFINE_TO_JSON(CloudPaymentData, ZT_CLOUD_PAYMENT_DATA_FIELDS)
ZT_DEFINE_TO_JSON(InitiateCloudPaymentRequest, ZT_INITIATE_CLOUD_PAYMENT_REQUEST_FIELDS)

Json CheckStatusCloudPaymentRequest::toJson() const { return Json{{"transactionID", transactionID}}; }
// The double braces hold one key and value pair, which the JSON library turns into an object and
// not an array.
Json CancelCloudPaymentRequest::toJson() const { return Json{{"transactionID", transactionID}}; }

namespace {

QString cloudValueText(const Json& value) {
    // Taken directly because dump() would put quotes around the text and escape characters in it.
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_number_float()) return doubleToQString(value.get<double>());
    // Covers what is left: null, true and whole numbers appear as such, and a nested object or
    // list as compact JSON.
    return QString::fromStdString(value.dump());
}

// "Label(key: value, ...)" of the written fields, in order.
QString cloudDebugText(const char* label, const Json& fields) {
    QStringList parts;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        parts << QString::fromStdString(it.key()) + QStringLiteral(": ") + cloudValueText(it.value());
    }
    return QString::fromLatin1(label) + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

QString cloudTextOr(const Json& json, std::string_view key, std::string_view fallback) {
    const QString first = MapParse::parseString(json, key);
    // Tests for empty text and not for a missing key, so {"message": "", "msg": "Declined"} gives
    // "Declined". When both are empty the result is empty.
    return first.isEmpty() ? MapParse::parseString(json, fallback) : first;
}

}  // namespace

InitiateCloudPaymentData InitiateCloudPaymentData::fromJson(const Json& json) {
    InitiateCloudPaymentData d;
    d.requestId = MapParse::optionalText(json, "requestId");
    // A code that cannot be read ends as 0, so a 0 here does not show whether the terminal sent
    // it.
    d.responseCode = toIntSafe(MapParse::lookup(json, "responseCode"), 0);
    d.message = cloudTextOr(json, "message", "msg");
    d.orderIdentifier = cloudTextOr(json, "orderIdentifier", "orderId");
    d.initiatePaymentConfirmationCode = cloudTextOr(json, "initiatePaymentConfirmationCode", "confirmationCode");
    return d;
}

Json InitiateCloudPaymentData::toJson() const {
    Json out = Json::object();
    out["requestId"] = requestId;
    out["responseCode"] = responseCode;
    // Only the preferred names are written. An answer that came with "msg" leaves with "message",
    // which fromJson tries first, so the value survives a round trip.
    out["message"] = message;
    out["orderIdentifier"] = orderIdentifier;
    out["initiatePaymentConfirmationCode"] = initiatePaymentConfirmationCode;
    return out;
}

ZT_DEFINE_FROM_JSON(InitiateCloudPaymentResponse, ZT_INITIATE_CLOUD_PAYMENT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(InitiateCloudPaymentResponse, ZT_INITIATE_CLOUD_PAYMENT_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(CloudResponsePayload, ZT_CLOUD_RESPONSE_PAYLOAD_FIELDS)
ZT_DEFINE_TO_JSON(CloudResponsePayload, ZT_CLOUD_RESPONSE_PAYLOAD_FIELDS)

CheckStatusCloudPaymentItem CheckStatusCloudPaymentItem::fromJson(const Json& json) {
    CheckStatusCloudPaymentItem record;
    const Json* id = MapParse::lookup(json, "ID");
    // A null "ID" counts as missing: {"ID": null, "id": 7} gives 7. An "ID" of 0 is present and is
    // kept, without a look at "id".
    record.id = lenientInt(id && !id->is_null() ? id : MapParse::lookup(json, "id"));
    // The macro is handed only a type, a member and a key for each field, so it relies on the
    // names of the surrounding variables; renaming record or json breaks it.
    ZT_CHECK_STATUS_CLOUD_PAYMENT_ITEM_FIELDS(ZT_FIELD_READ)
    return record;
}

Json CheckStatusCloudPaymentItem::toJson() const {
    Json out = Json::object();
    out["ID"] = id;
    // Adds the listed fields to the object that already holds the id, which is kept out of the
    // list because its reading differs.
    ZT_CHECK_STATUS_CLOUD_PAYMENT_ITEM_FIELDS(ZT_FIELD_WRITE)
    return out;
}

std::optional<CloudResponsePayload> CheckStatusCloudPaymentItem::parseResponsePayloadJson() const {
    if (responsePayload.isEmpty()) return std::nullopt;
    const std::string text = responsePayload.toStdString();
    const Json decoded = parseJsonText(text);
    // Rejects both a failed parse and valid JSON of another shape: "[1]" gives none, while
    // {"amount": 12.5} gives a payload with that amount. Nothing is cached, so each call decodes
    // the text again.
    if (!decoded.is_object()) return std::nullopt;
    return CloudResponsePayload::fromJson(decoded);
}

ZT_DEFINE_FROM_JSON(CheckStatusCloudPaymentResponse, ZT_CHECK_STATUS_CLOUD_PAYMENT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CheckStatusCloudPaymentResponse, ZT_CHECK_STATUS_CLOUD_PAYMENT_RESPONSE_FIELDS)

CloudExternalApiData CloudExternalApiData::fromJson(const Json& json) {
    CloudExternalApiData d;
    d.requestId = MapParse::optionalText(json, "requestId");
    d.responseCode = toIntSafe(MapParse::lookup(json, "responseCode"), 0);
    // Unlike InitiateCloudPaymentData, this record has no fallback to "msg".
    d.message = MapParse::parseString(json, "message");
    return d;
}

Json CloudExternalApiData::toJson() const {
    Json out = Json::object();
    out["requestId"] = requestId;
    out["responseCode"] = responseCode;
    out["message"] = message;
    return out;
}

ZT_DEFINE_FROM_JSON(CloudExternalApiResponse, ZT_CLOUD_EXTERNAL_API_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CloudExternalApiResponse, ZT_CLOUD_EXTERNAL_API_RESPONSE_FIELDS)
ZT_DEFINE_FROM_JSON(CancelCloudPaymentResponse, ZT_CANCEL_CLOUD_PAYMENT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CancelCloudPaymentResponse, ZT_CANCEL_CLOUD_PAYMENT_RESPONSE_FIELDS)

QString CloudPaymentData::toString() const { return cloudDebugText("PaymentData", toJson()); }
QString InitiateCloudPaymentRequest::toString() const { return cloudDebugText("PaymentTransaction", toJson()); }
QString CheckStatusCloudPaymentRequest::toString() const { return cloudDebugText("CheckStatusCloudPaymentRequest", toJson()); }
QString CancelCloudPaymentRequest::toString() const { return cloudDebugText("CancelCloudPaymentRequest", toJson()); }
QString InitiateCloudPaymentData::toString() const { return cloudDebugText("InitiateCloudPaymentData", toJson()); }
// The nested data record is printed as JSON, so its texts are quoted while those at the top level
// are not.
QString InitiateCloudPaymentResponse::toString() const { return cloudDebugText("InitiateCloudPaymentResponse", toJson()); }
QString CheckStatusCloudPaymentResponse::toString() const { return cloudDebugText("CheckStatusCloudPaymentResponse", toJson()); }
QString CloudExternalApiData::toString() const { return cloudDebugText("CloudExternalApiData", toJson()); }
QString CloudExternalApiResponse::toString() const { return cloudDebugText("CloudExternalApiResponse", toJson()); }
QString CancelCloudPaymentResponse::toString() const { return cloudDebugText("CancelCloudPaymentResponse", toJson()); }

bool CheckStatusCloudPaymentItem::operator==(const CheckStatusCloudPaymentItem& other) const {
    // Remarks, timestamps and the other fields are ignored, so two status answers that differ only
    // in lastUpdatedAtUTC compare equal. The defaulted comparison of
    // CheckStatusCloudPaymentResponse relies on this for its items.
    return id == other.id && orderID == other.orderID && transactionID == other.transactionID &&
           paymentStatus == other.paymentStatus && paymentMode == other.paymentMode &&
           responsePayload == other.responsePayload;
}

QString CheckStatusCloudPaymentItem::toString() const {
    // Builds a small object of its own in place of toJson(), which keeps the long payload texts
    // out and shows the id as "id", not "ID".
    return cloudDebugText("CheckStatusCloudPaymentItem", Json{{"id", id},
                                                              {"orderID", orderID},
                                                              {"transactionID", transactionID},
                                                              {"paymentStatus", paymentStatus}});
}

}  // namespace zt_core
