/*
 * Turns local fine-dining changes into the JSON payloads that are sent to the other devices. Each
 * mapper builds its object from its arguments alone and keeps no state, so the mappers can be
 * called in any order; the sync service then puts the result into a frame as its "payload". Order
 * updates and split bills go through the private helpers for lines, product entries and amounts.
 * Some optional members are turned into a default and others are handed on as optionals, so how an
 * absent value is written is decided member by member and is part of what the receivers see.
 */
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "zt_core/json/json_parse.h"

#include <map>
#include <utility>

namespace rodi {

using zt_core::Json;

namespace {

// An absent text is sent as "", so members written through this are text in either case and never
// null.
Json payloadText(const std::optional<QString>& text) { return text.value_or(QString()); }

QString payloadJsonText(const Json& json) { return QString::fromStdString(json.dump()); }

// The value starts out as an array, so an empty list is sent as [] and not as null.
Json idList(const std::vector<qint64>& ids) {
    Json out = Json::array();
    for (qint64 id : ids) out.push_back(id);
    return out;
}

// Builds one "orderItems" entry. Absent values get fixed defaults, such as 0 for the prices, -1
// for the two bundle ids and 1 for the KOT sub-id. The table id is taken from the order and not
// from the line, so all entries of one payload name the same table.
Json orderItemForUpdate(const zt_core::OrderItemDTO& line, qint64 orderTableId) {
    Json o = Json::object();
    o["actualPrice"] = line.actualPrice.value_or(0.0);
    o["allowVariablePricing"] = line.allowVariablePricing;
    o["baseUnit"] = payloadText(line.baseUnit);
    o["batchVariant"] = payloadText(line.batchVariant);
    o["batchVariantID"] = line.batchVariantID.value_or(0);
    o["bundleID"] = line.bundleId.value_or(-1);
    o["bundleName"] = payloadText(line.bundleName);
    o["bundlePrice"] = line.bundlePrice.value_or(0.0);
    o["bundleQuantity"] = line.bundleQuantity.value_or(0);
    o["bundleSubID"] = line.bundleSubId.value_or(-1);
    o["bundles"] = payloadText(line.bundleItems);
    o["chargeIDs"] = line.chargeIDs;
    o["displayBundleItemsOnInvoice"] = line.displayBundleItemsOnInvoice.value_or(false);
    // No bundle id and a stored -1 both mean a line outside a bundle, which agrees with the -1
    // that "bundleID" gets when the id is absent.
    o["isBundleChild"] = line.bundleId.has_value() && *line.bundleId != -1;
    o["itemStatus"] = line.itemStatus;
    o["kotNumber"] = line.kotNumber;
    o["kotSubID"] = line.kotSubId.value_or(1);
    o["modifiers"] = payloadText(line.modifiers);
    writeLineSaleMembers(o, line);
    o["tableID"] = orderTableId;
    o["taxIDs"] = line.taxIDs;
    o["unit"] = line.unit;
    o["voidQty"] = line.voidQty;
    return o;
}

// One split detail's product entries: lines of quantity above 0, a bundle
// line as its children, each (KOT, sub-id) pair once at its first place.
Json splitProducts(const std::vector<zt_core::SplitBillItem>& items) {
    // A list with a linear search keeps the pairs in the order they were first met. Both numbers
    // are compared, so (7, 2) and (8, 2) stay two entries.
    std::vector<std::pair<qint64, qint64>> pairs;
    const auto add = [&pairs](qint64 kot, qint64 sub) {
        for (const auto& p : pairs) {
            if (p.first == kot && p.second == sub) return;
        }
        pairs.emplace_back(kot, sub);
    };
    for (const auto& item : items) {
        // The negated test also skips a quantity that is not a number, which a plain "qty <= 0"
        // would let through.
        if (!(item.qty > 0)) continue;
        if (!item.bundleKotSubIds || item.bundleKotSubIds->isEmpty()) {
            add(item.kotId, item.kotSubId);
            continue;
        }
        // The sub-ids come as comma-separated text, and pieces that are not whole numbers are
        // dropped. For KOT 7, "2, 3,2" gives (7, 2) and (7, 3). A bundle text without a usable
        // number adds nothing; the line's own sub-id is not used in its place.
        for (const QString& piece : item.bundleKotSubIds->split(QLatin1Char(','))) {
            bool ok = false;
            const qint64 sub = piece.trimmed().toLongLong(&ok);
            if (ok) add(item.kotId, sub);
        }
    }
    Json out = Json::array();
    for (const auto& [kot, sub] : pairs) out.push_back(Json{{"kotNumber", kot}, {"kotSubID", sub}});
    return out;
}

// The amounts go out as JSON text and not as a nested object, so a receiver has to parse
// "splitDetails" a second time.
QString splitDetailsText(const zt_core::SplitBillAmountSnapshot& snapshot) {
    const auto& a = snapshot.amount;
    Json o = Json::object();
    o["subtotal"] = a.subtotal();
    o["basePrice"] = a.basePrice();
    o["totalTax"] = a.totalTax();
    o["totalDiscount"] = a.totalDiscount();
    o["totalCharge"] = a.totalCharge();
    o["rounding"] = a.rounding();
    o["total"] = a.total();
    o["discountDetails"] = snapshot.discountDetails;
    o["chargesDetails"] = snapshot.chargesDetails;
    return payloadJsonText(o);
}

}  // namespace

// An update line calls this between its "modifiers" and "tableID"; keep the call there, since the
// members are written in a set order.
void writeLineSaleMembers(Json& o, const zt_core::OrderItemDTO& line) {
    o["mrp"] = line.mrp;
    o["price"] = line.price;
    o["priceIncludesTaxes"] = line.priceIncludesTaxes;
    o["productID"] = line.productID;
    o["productName"] = line.productName;
    o["qty"] = line.qty;
    o["remarks"] = payloadText(line.remarks);
    o["soldIn"] = line.soldIn;
    o["soldInValue"] = line.soldInValue;
}

// For example, {"name":"Asha"} comes back with "firstName" set to "Asha" and "name" still there,
// while "walk-in", which is not JSON, comes back unchanged.
QString ensureFirstNameInCustomerDetails(const std::optional<QString>& details) {
    if (!details) return QString();
    if (details->trimmed().isEmpty()) return *details;
    Json parsed = zt_core::parseJsonTextOrLog(details->toStdString(), QStringLiteral("An order's customer details"),
                                              QStringLiteral("OutgoingSocketRequests"));
    if (parsed.is_discarded() || !parsed.is_object()) return *details;
    Json name = nullptr;
    // A "firstName" that is present but null counts as missing, so "name" can still fill it. An
    // empty text is not null and is kept.
    if (const auto it = parsed.find("firstName"); it != parsed.end() && !it->is_null()) {
        name = *it;
    } else if (const auto n = parsed.find("name"); n != parsed.end()) {
        name = *n;
    }
    // With neither name usable, the object is written back without a new member rather than with a
    // null one.
    if (!name.is_null()) parsed["firstName"] = name;
    return payloadJsonText(parsed);
}

// This payload spells its member "tableId", while the other payloads here write "tableID". The
// spelling is part of the message, so do not align them.
Json ReserveTableSocketRequest::map(qint64 tableId, const QString& currentTableStatus,
                                    const QString& orderStartTime) const {
    return Json{{"tableId", tableId}, {"currentTableStatus", currentTableStatus}, {"orderStartTime", orderStartTime}};
}

Json MergeTableSocketRequest::map(qint64 tableID, const std::vector<qint64>& mergeTableIDs) const {
    return Json{{"tableID", tableID}, {"mergeTableIDs", idList(mergeTableIDs)}};
}

Json SplitTableSocketRequest::map(qint64 tableID, const std::vector<SplitTableItem>& splitTables) const {
    Json tables = Json::array();
    for (const auto& t : splitTables) {
        tables.push_back(Json{{"capacity", t.capacity}, {"tableName", t.tableName}, {"tableID", t.tableId}});
    }
    return Json{{"tableID", tableID}, {"splitTables", std::move(tables)}};
}

Json TransferTableSocketRequest::map(const TransferTableSyncData& data) const {
    return Json{{"currentTableID", data.currentTableID}, {"newTableID", data.newTableID}, {"comment", data.comment}};
}

Json ReOpenBillSocketRequest::map(qint64 tableID) const { return Json{{"tableID", tableID}}; }

Json EmptyTableSocketRequest::map(const std::vector<qint64>& tableIds) const {
    return Json{{"tableIDs", idList(tableIds)}};
}

Json FetchTableSocketRequest::map(const FetchTableSyncData& data) const { return Json{{"tableID", data.tableID}}; }

// Despite its name, `productsIDs` is sent as "kotSubIDs", and the sync service passes KOT sub-ids
// for it, as it does for the delivered event.
Json KotPreparedSocketRequest::map(qint64 kotNumber, const QString& orderID, const std::vector<qint64>& productsIDs,
                                   qint64 tableID) const {
    return Json{{"kotNumber", kotNumber}, {"orderID", orderID}, {"kotSubIDs", idList(productsIDs)}, {"tableID", tableID}};
}

Json KotDeliveredSocketRequest::map(qint64 kotNumber, const QString& orderID, const std::vector<qint64>& kotSubIDs,
                                    qint64 tableID) const {
    return Json{{"kotNumber", kotNumber}, {"orderID", orderID}, {"kotSubIDs", idList(kotSubIDs)}, {"tableID", tableID}};
}

Json VoidKotSocketRequest::map(const VoidKotSyncData& data) const {
    Json products = Json::array();
    for (const auto& p : data.productsList) products.push_back(p.toJson());
    Json o = Json::object();
    o["kotNumber"] = data.kotNumber;
    o["orderRefID"] = data.orderRefID;
    o["orderID"] = data.orderID;
    o["tableID"] = data.tableID;
    o["productsList"] = std::move(products);
    return o;
}

// The customer details pass through the first-name step here. The order reference, the billing
// user and the guest count are handed on as optionals, without the "" default that the two details
// texts get.
Json BillPrintSocketRequest::map(const Args& a) const {
    Json o = Json::object();
    o["orderRefID"] = a.orderRefID;
    o["orderID"] = a.orderID;
    o["tableID"] = a.tableID;
    o["customerDetails"] = ensureFirstNameInCustomerDetails(a.customerDetails);
    o["billingUserId"] = a.billingUserId;
    o["billingUserName"] = a.billingUserName;
    o["paxSize"] = a.paxSize;
    o["subTotal"] = a.subTotal;
    o["taxAmount"] = a.taxAmount;
    o["discountAmount"] = a.discountAmount;
    o["totalAmount"] = a.totalAmount;
    o["chargesDetails"] = payloadText(a.chargesDetails);
    o["discountDetails"] = payloadText(a.discountDetails);
    return o;
}

// Unlike the bill payload, this sends the customer details as stored, without the first-name step,
// and an absent order reference as "".
Json UpdateOrderSocketRequest::map(const zt_core::OrderDTO& order,
                                   const std::vector<zt_core::OrderItemDTO>& orderItems) const {
    Json summary = Json::object();
    summary["chargesDetails"] = payloadText(order.chargesDetails);
    summary["customerDetails"] = order.customerDetails;
    summary["discountAmount"] = order.discountAmount;
    summary["discountDetails"] = payloadText(order.discountDetails);
    summary["orderID"] = order.orderID;
    summary["orderRefID"] = payloadText(order.orderRefID);
    summary["orderStatus"] = order.orderStatus;
    summary["orderType"] = order.orderType;
    summary["paymentStatus"] = payloadText(order.paymentStatus);
    summary["subTotal"] = order.subTotal;
    summary["tableID"] = order.tableID;
    summary["tableName"] = payloadText(order.tableName);
    summary["billingUserId"] = order.billingUserId;
    summary["billingUserName"] = order.billingUserName;
    summary["paxSize"] = order.paxSize;
    summary["taxAmount"] = order.taxAmount;
    summary["totalAmount"] = order.totalAmount;
    Json o = Json::object();
    o["orderID"] = order.orderID;
    o["orderSummary"] = std::move(summary);
    if (!orderItems.empty()) {
        Json items = Json::array();
        for (const auto& line : orderItems) items.push_back(orderItemForUpdate(line, order.tableID));
        o["orderItems"] = std::move(items);
    }
    return o;
}

// Gives one detail per target that has items, in the order of the targets, and then one for what
// stays on the main bill.
Json SplitOrderSocketRequest::map(const QString& orderID, const std::optional<QString>& orderRefID, qint64 tableID,
                                  const std::vector<zt_core::SplitBillOrderTarget>& targets,
                                  const std::vector<zt_core::SplitBillItem>& mainBillItems,
                                  const std::optional<zt_core::SplitBillAmountSnapshot>& mainBillAmount) const {
    Json details = Json::array();
    // Each detail carries the main order's reference next to the split order's own id and
    // reference. "splitDetails" is left out when there is no amount snapshot.
    const auto detail = [&orderRefID](const QString& splitId, const Json& splitRefId,
                                      const std::vector<zt_core::SplitBillItem>& items,
                                      const std::optional<zt_core::SplitBillAmountSnapshot>& amount) {
        Json d = Json::object();
        d["orderRefID"] = orderRefID;
        d["splitOrderID"] = splitId;
        d["splitOrderRefID"] = splitRefId;
        d["productsList"] = splitProducts(items);
        if (amount) d["splitDetails"] = splitDetailsText(*amount);
        return d;
    };
    for (const auto& target : targets) {
        if (target.items.empty()) continue;
        details.push_back(detail(target.orderId, Json(target.orderRefId), target.items, target.amount));
    }
    // The main bill is listed as a split of itself: its "splitOrderID" is the order's own id. It
    // is left out when no items remain on it.
    if (!mainBillItems.empty()) details.push_back(detail(orderID, Json(orderRefID), mainBillItems, mainBillAmount));
    Json o = Json::object();
    o["orderID"] = orderID;
    o["orderRefID"] = orderRefID;
    o["tableID"] = tableID;
    o["splitOrderDetails"] = std::move(details);
    return o;
}

}  // namespace rodi
