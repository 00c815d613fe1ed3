/*
 * Reads an order from a JSON map, key by key, into an OrderDTO. Most keys go straight through
 * MapParse with its defaults, while the reference ids and the billing user are looked up under
 * several spellings in a fixed order of preference.
 */
#include "zt_core/models/order/stored/order_dto.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

namespace {

// Gives none both for a key that is not found and for an empty text, so the caller need not tell
// them apart. A value that is not a text is taken in its text form.
std::optional<QString> nonEmptyText(const Json& map, std::string_view key) {
    const Json* v = MapParse::lookup(map, key);
    if (!v) return std::nullopt;
    QString text = QString::fromStdString(jsonTextForm(*v));
    if (text.isEmpty()) return std::nullopt;
    return text;
}

}  // namespace

OrderDTO OrderDTO::fromJson(const Json& map) {
    OrderDTO order;
    order.orderID = MapParse::parseString(map, "orderID");
    order.parentOrderID = nonEmptyText(map, "parentOrderID");
    order.orderRefID = nonEmptyText(map, "orderRefID");
    // The second spelling is tried when the first is missing or empty, so an empty "orderRefID"
    // does not hide a filled "orderRefId".
    if (!order.orderRefID) order.orderRefID = nonEmptyText(map, "orderRefId");
    order.tableID = MapParse::parseInt(map, "tableID");
    // A plain text is assigned, so the optional holds a value after reading even when that text is
    // empty, unlike the two reference ids above.
    order.tableName = MapParse::parseString(map, "tableName");
    order.orderType = MapParse::parseString(map, "orderType");
    order.orderStatus = MapParse::parseString(map, "orderStatus");
    order.customerDetails = MapParse::parseString(map, "customerDetails");

    // The first key present wins for the id; the first non-empty name wins.
    order.billingUserId = -1;
    for (std::string_view key : {"billingUserID", "billingUserId", "userId"}) {
        if (!MapParse::lookup(map, key)) continue;
        // A key that is present but does not read as a number gives -1 and still ends the search:
        // "billingUserID" of "abc" beside "userId" of 7 gives -1, not 7.
        order.billingUserId = MapParse::parseIntOrNull(map, key).value_or(-1);
        break;
    }
    for (std::string_view key : {"billingUserName", "billingUsername", "username"}) {
        const QString name = MapParse::parseString(map, key);
        if (!name.isEmpty()) {
            order.billingUserName = name;
            break;
        }
    }

    // Stays unset when there is no readable number, so an unknown party size is not mistaken for
    // 0.
    order.paxSize = MapParse::parseIntOrNull(map, "paxSize");
    order.discountDetails = MapParse::parseString(map, "discountDetails");
    order.chargesDetails = MapParse::parseString(map, "chargesDetails");
    order.subTotal = MapParse::parseDouble(map, "subTotal");
    order.taxAmount = MapParse::parseDouble(map, "taxAmount");
    order.discountAmount = MapParse::parseDouble(map, "discountAmount");
    order.totalAmount = MapParse::parseDouble(map, "totalAmount");
    order.paymentStatus = MapParse::parseString(map, "paymentStatus");
    order.createdBy = MapParse::parseString(map, "createdBy");
    // The date key is read first and serves as the default for the time key.
    order.creationTimeLocal =
        MapParse::parseString(map, "creationTimeLocal", MapParse::parseString(map, "creationDateLocal"));
    order.updatedAt = MapParse::parseString(map, "updatedAt");
    order.channelId = MapParse::parseInt(map, "channelId");
    order.invoiceNumber = MapParse::parseString(map, "invoiceNumber");
    order.numReceiptPrints = MapParse::parseInt(map, "numReceiptPrints", 1);
    return order;
}

}  // namespace zt_core
