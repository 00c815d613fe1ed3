/*
 * Turns a dining event frame as it was sent into the frame to deliver, rebuilding flat payloads
 * into nested ones. `delivered` picks the rebuild by event name and leaves a payload alone when it
 * already holds the nested member, so passing a delivered frame through again changes nothing. The
 * ticket number is not read from the payload but parsed out of the frame's idempotency key. Absent
 * and null members are treated alike throughout the rebuilds, each getting a stated fallback.
 */
#include "tools/backoffice_sim/core/dining_frames.h"

#include <QStringList>

namespace backoffice_sim {

using zt_core::Json;

namespace {

// A value that is not a string comes back as its JSON text, so a key sent as the number 57 reads
// "57". Missing and null both give an empty string.
QString diningTextOf(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString::fromStdString(it->dump());
}

// Returns a copy, so callers may loop over the result or change it without touching the frame.
Json diningMemberOr(const Json& object, const char* key, Json fallback) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? fallback : *it;
}

Json nestedTicket(const Json& flat, const QString& key) {
    const Json summary = diningMemberOr(flat, "orderSummary", Json::object());
    const Json tableId = diningMemberOr(flat, "tableID", -1);
    const Json orderId = diningMemberOr(summary, "orderID", "");
    // This is -1 when the key yields no number, and that -1 then goes into the summary and each
    // item.
    const qint64 number = DiningFrames::ticketNumberOfKey(key);
    Json kot = Json::object();
    kot["ID"] = number;
    kot["kotNumber"] = number;
    kot["orderID"] = orderId;
    kot["tableID"] = tableId;
    kot["kotStatus"] = "PREPARING";
    kot["printerID"] = nullptr;
    kot["printerName"] = nullptr;
    kot["printStatus"] = "PENDING";
    kot["createdBy"] = diningMemberOr(summary, "billingUserName", "");
    kot["creationTimeLocal"] = diningMemberOr(summary, "creationTimeLocal", "");
    kot["creationTimeUTC"] = diningMemberOr(summary, "creationTimeUTC", "");
    // The fallback is the text "[]", not an empty array.
    kot["bundleSummary"] = diningMemberOr(flat, "bundleSummary", "[]");
    kot["printKotReceipt"] = diningMemberOr(flat, "printKotReceipt", false);
    Json items = Json::array();
    // Each line is copied with all its own fields, then stamped with the ticket's order, number
    // and table, replacing any values it had for them. Entries that are not objects are dropped.
    for (Json line : diningMemberOr(flat, "productsList", Json::array())) {
        if (!line.is_object()) continue;
        line["orderID"] = orderId;
        line["kotNumber"] = number;
        line["tableID"] = tableId;
        items.push_back(std::move(line));
    }
    Json out = Json::object();
    out["kotSummary"] = std::move(kot);
    out["orderSummary"] = summary;
    out["orderItems"] = std::move(items);
    // A missing table has become -1 above, so an order without a table gets no "tableDetails" at
    // all.
    if (tableId.is_number_integer() && tableId.get<qint64>() > 0) {
        out["tableDetails"] = Json{{"ID", tableId}, {"tableID", tableId}};
    }
    return out;
}

Json nestedVoid(const Json& flat) {
    const Json orderId = diningMemberOr(flat, "orderID", "");
    const Json tableId = diningMemberOr(flat, "tableID", -1);
    const Json kotNumber = diningMemberOr(flat, "kotNumber", 0);
    Json items = Json::array();
    qint64 line = 0;
    for (const Json& product : diningMemberOr(flat, "productsList", Json::array())) {
        if (!product.is_object()) continue;
        Json item = Json::object();
        // Counted after the object check, so skipped entries leave no gaps: the items are numbered
        // 1, 2, 3. Unlike ticket lines, void items keep just the product fields named here.
        item["voidKotID"] = ++line;
        item["orderID"] = orderId;
        item["kotNumber"] = kotNumber;
        item["tableID"] = tableId;
        item["kotSubID"] = diningMemberOr(product, "kotSubID", 0);
        item["productID"] = diningMemberOr(product, "productID", 0);
        item["qty"] = diningMemberOr(product, "qty", 0);
        item["batchVariantID"] = 0;
        items.push_back(std::move(item));
    }
    Json out = Json::object();
    out["tableID"] = tableId;
    out["orderRefID"] = diningMemberOr(flat, "orderRefID", nullptr);
    out["voidKotSummary"] = Json{{"voidKotID", 1}, {"kotNumber", kotNumber}, {"orderID", orderId}, {"tableID", tableId}};
    out["voidKotItems"] = std::move(items);
    return out;
}

Json nestedBill(const Json& flat) {
    Json summary = Json::object();
    for (const char* key : {"orderID", "orderRefID", "tableID", "customerDetails", "billingUserId", "billingUserName",
                            "paxSize", "subTotal", "taxAmount", "discountAmount", "totalAmount", "discountDetails",
                            "chargesDetails"}) {
        // Each listed key is present in the summary, null when the sender left it out. Payload
        // members not listed are not carried over.
        summary[key] = diningMemberOr(flat, key, nullptr);
    }
    summary["orderStatus"] = "BILL_PRINTED";
    Json out = Json::object();
    out["orderID"] = diningMemberOr(flat, "orderID", nullptr);
    out["tableID"] = diningMemberOr(flat, "tableID", nullptr);
    out["discountDetails"] = diningMemberOr(flat, "discountDetails", nullptr);
    out["chargesDetails"] = diningMemberOr(flat, "chargesDetails", nullptr);
    out["orderSummary"] = std::move(summary);
    return out;
}

}  // namespace

QString DiningFrames::eventName(const Json& frame) {
    if (!frame.is_object()) return {};
    const auto it = frame.find("eventName");
    return it != frame.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString DiningFrames::key(const Json& frame) {
    return frame.is_object() ? diningTextOf(frame, "eventIdempotencyKey") : QString();
}

Json DiningFrames::serverError(const QString& key, const QString& error) {
    return Json{{"eventName", "SERVER_ERROR"}, {"eventIdempotencyKey", key}, {"payload", {{"error", error}}}};
}

// The number is the second part from the end, so "kot_12_57_1" gives 57, and extra parts in the
// middle do no harm. With fewer than four parts ("kot_57_1"), another prefix or a part that is no
// number, the result is -1.
qint64 DiningFrames::ticketNumberOfKey(const QString& key) {
    for (const char* prefix : {"kot_", "takeaway_"}) {
        if (!key.startsWith(QLatin1String(prefix))) continue;
        const QStringList parts = key.split(QLatin1Char('_'));
        if (parts.size() < 4) return -1;
        bool ok = false;
        const qint64 number = parts[parts.size() - 2].toLongLong(&ok);
        return ok ? number : -1;
    }
    return -1;
}

Json DiningFrames::delivered(const Json& sent) {
    const QString name = eventName(sent);
    const Json payload = diningMemberOr(sent, "payload", Json::object());
    Json out = sent;
    // A missing or null payload counts as an empty object and goes on; a payload of another type,
    // such as a string, is delivered as sent.
    if (!payload.is_object()) return out;
    if (name == u"KOT_PRINT" || name == u"TAKE_AWAY_AND_QSR_ORDER") {
        // "kotSummary" has to be the marker here, because a flat ticket may carry an
        // "orderSummary" of its own. For bills, "orderSummary" is what tells the nested form.
        if (!payload.contains("kotSummary")) out["payload"] = nestedTicket(payload, key(sent));
    } else if (name == u"KOT_VOID") {
        if (!payload.contains("voidKotSummary")) out["payload"] = nestedVoid(payload);
    } else if (name == u"BILL_PRINT") {
        if (!payload.contains("orderSummary")) out["payload"] = nestedBill(payload);
    } else if (name == u"KOT_PREPARED" && !payload.contains("kotPrepared")) {
        // Added to the copied payload, so its other members stay, and a missing payload is created
        // by the assignment. A flag that was sent, even as false, is kept.
        out["payload"]["kotPrepared"] = true;
    } else if (name == u"KOT_DELIVERED" && !payload.contains("kotDelivered")) {
        out["payload"]["kotDelivered"] = true;
    }
    return out;
}

}  // namespace backoffice_sim
