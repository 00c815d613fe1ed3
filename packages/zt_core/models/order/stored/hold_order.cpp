/*
 * Builds held orders and carries them to and from JSON. toJson and fromJson use the same keys, and
 * isoText writes the time in a form fromJson can read back with its local or UTC meaning intact.
 * Reading throws JsonReadError when the order id or time is null or the time cannot be parsed.
 */
#include "zt_core/models/order/stored/hold_order.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

namespace {

QString requiredText(const Json& map, std::string_view key) {
    const auto text = MapParse::optionalString(map, key);
    if (!text) throw JsonReadError("Expected a text under key : " + std::string(key) + ", found null");
    return *text;
}

}  // namespace

// Leaves isNoInvoiceSale at its default, so a caller that needs another value sets it on the
// result.
HoldOrder HoldOrder::order(AmountDetail amountDetail, QString orderID, std::vector<CartItem> productsList,
                           QDateTime orderTime, QString orderType, std::optional<Json> restoreMeta) {
    HoldOrder held;
    held.orderID = std::move(orderID);
    held.orderTime = std::move(orderTime);
    held.orderType = std::move(orderType);
    held.productsList = std::move(productsList);
    held.amountDetail = std::move(amountDetail);
    held.restoreMeta = std::move(restoreMeta);
    return held;
}

QString HoldOrder::isoText(const QDateTime& moment) {
    // Local time is written without a zone mark, which is how fromJson recognises it as local
    // again.
    if (moment.timeSpec() == Qt::LocalTime) return moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    // Anything else is converted to UTC first, so 12:00 at +05:30 becomes 06:30 with a "Z".
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"));
}

HoldOrder HoldOrder::fromJson(const Json& map) {
    HoldOrder held;
    held.orderID = requiredText(map, "orderID");
    const QString time = requiredText(map, "orderTime");
    QDateTime moment = QDateTime::fromString(time, Qt::ISODateWithMs);
    if (!moment.isValid()) throw JsonReadError("Invalid date format under key : orderTime: " + time.toStdString());
    // A time with an offset is normalised to UTC, matching what isoText would write for it.
    held.orderTime = moment.timeSpec() == Qt::LocalTime ? moment : moment.toUTC();
    // Without a stored type the field keeps its default.
    if (MapParse::lookup(map, "orderType")) held.orderType = MapParse::parseString(map, "orderType");
    held.productsList = MapParse::requiredList(map, "productsList", &CartItem::fromJson);
    held.isNoInvoiceSale = MapParse::parseTrueOnly(map, "isNoInvoiceSale");
    held.amountDetail = MapParse::requiredRecord(map, "amountDetail", &AmountDetail::fromJson);
    held.restoreMeta = MapParse::recordWhenObject(map, "restoreMeta", [](const Json& meta) { return meta; });
    return held;
}

Json HoldOrder::toJson() const {
    Json out = Json::object();
    out["orderID"] = orderID;
    out["orderTime"] = isoText(orderTime);
    out["orderType"] = orderType;
    out["productsList"] = field::listToJson(productsList);
    out["amountDetail"] = amountDetail.toJson();
    out["isNoInvoiceSale"] = isNoInvoiceSale;
    out["restoreMeta"] = restoreMeta;
    return out;
}

QString HoldOrder::orderJson() const {
    return QString::fromStdString(toJson().dump());
}

}  // namespace zt_core
