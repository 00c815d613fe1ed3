/*
 * Reads and writes the last numbers known for this device. A single table lists the members with
 * their keys, and fromJson and toJson each expand it with their own short-lived macros. The
 * table's two parameters, T and I, let reading treat text and integers differently.
 */
#include "zt_core/models/order/answers/last_order_response.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

// One table of member, key and kind, so reading and writing cannot drift apart.
#define ZT_LAST_ORDER_FIELDS(T, I)                                            \
    T(orderID, "orderID")                                                     \
    T(client_id, "client_id")                                                 \
    I(deviceId, "deviceId")                                                   \
    I(storeID, "storeID")                                                     \
    I(oldStoreID, "oldStoreID")                                               \
    T(lastFactoryResetTime, "lastFactoryResetTime")                           \
    T(refundOrderID, "refundOrderID")                                         \
    I(NCRefundOrderID, "NCRefundOrderID")                                     \
    T(invoiceNo, "invoiceNo")                                                 \
    T(lastOrderTime, "lastOrderTime")                                         \
    T(NCorderID, "NCorderID")                                                 \
    I(transactionID, "transactionID")                                         \
    T(customOrderPrefix, "customOrderPrefix")                                 \
    T(customRefundOrderPrefix, "customRefundOrderPrefix")                     \
    T(refundCustomStoreOrderPrefix, "refundCustomStoreOrderPrefix")           \
    T(NCCustomStoreOrderPrefix, "NCCustomStoreOrderPrefix")                   \
    T(NCRefundCustomStoreOrderPrefix, "NCRefundCustomStoreOrderPrefix")       \
    T(RWICustomStoreOrderPrefix, "RWICustomStoreOrderPrefix")                 \
    T(queueNumber, "queueNumber")

// Every member of the struct has a row in the table, so each one is assigned from the parser's
// result. The -1 defaults in the struct therefore remain only in objects that are not built here.
LastOrderResponse LastOrderResponse::fromJson(const Json& map) {
    LastOrderResponse r;
#define ZT_READ_TEXT(member, key) r.member = MapParse::parseString(map, key);
#define ZT_READ_INT(member, key) r.member = MapParse::parseInt(map, key);
    // The row I(storeID, "storeID") becomes r.storeID = MapParse::parseInt(map, "storeID"), while
    // a T row calls parseString. A row under the wrong letter would use the wrong parser.
    ZT_LAST_ORDER_FIELDS(ZT_READ_TEXT, ZT_READ_INT)
#undef ZT_READ_TEXT
#undef ZT_READ_INT
    return r;
}

// Writes every row of the table, including members that still hold their defaults.
Json LastOrderResponse::toJson() const {
    Json j = Json::object();
#define ZT_WRITE(member, key) j[key] = member;
    // Both parameters get the same macro, because the assignment to the JSON value follows the
    // member's own type.
    ZT_LAST_ORDER_FIELDS(ZT_WRITE, ZT_WRITE)
#undef ZT_WRITE
    return j;
}

#undef ZT_LAST_ORDER_FIELDS

}  // namespace zt_core
