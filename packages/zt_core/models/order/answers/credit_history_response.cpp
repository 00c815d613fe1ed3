/*
 * Reads and writes a customer's unpaid sales. OrderData is read by hand because two of its values
 * can arrive under either of two keys, while the enclosing answer is generated from its field list
 * and reads its entries as OrderData.
 */
#include "zt_core/models/order/answers/credit_history_response.h"

#include "zt_core/json/record_fields.h"

namespace zt_core {

OrderData OrderData::fromJson(const Json& json) {
    using field::NumberOrZero;
    OrderData record;
    // The sales-order key wins whenever it is there, even holding null.
    record.orderID = MapParse::parseString(json, MapParse::firstPresentKey(json, {"salesOrderID", "orderID"}));
    // Both amounts use the same field kind, so a value that is not a number stops the whole record
    // from being read.
    record.grossBill = NumberOrZero::read(json, "grossBill");
    record.amountDue = NumberOrZero::read(json, "amountDue");
    record.orderCreationTimeLocal = MapParse::parseString(
        json, MapParse::firstPresentKey(json, {"salesOrderCreationTimeLocal", "orderCreationTimeLocal"}));
    // The key has a capital S here, unlike the "status" flag of the enclosing answer; JSON keys
    // are case-sensitive.
    record.status = MapParse::parseString(json, "Status");
    record.paymentStatus = MapParse::parseString(json, "paymentStatus");
    return record;
}

Json OrderData::toJson() const {
    // A record read with "salesOrderID" S1 is written as "orderID" S1; on the next read the
    // sales-order key is absent, so the order key is used.
    return Json{{"orderID", orderID},
                {"grossBill", grossBill},
                {"amountDue", amountDue},
                {"orderCreationTimeLocal", orderCreationTimeLocal},
                {"Status", status},
                {"paymentStatus", paymentStatus}};
}

ZT_DEFINE_FROM_JSON(CreditHistoryResponse, ZT_CREDIT_HISTORY_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CreditHistoryResponse, ZT_CREDIT_HISTORY_RESPONSE_FIELDS)

}  // namespace zt_core
