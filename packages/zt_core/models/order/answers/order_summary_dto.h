/*
 * Keeps the summary of one order as a single field table, from which the struct's members, its
 * JSON reader and its JSON writer are generated. A row gives the kind, the member and the key it
 * is read under; the kind settles how the value is converted and whether, and under which key, it
 * is written back. Since the three uses expand the same rows, a new field needs one new row and
 * the members cannot drift from the JSON code.
 */
#pragma once

// Twin: OrderSummaryDTO (booked_order_summary_dto.h), the booked order's summary.

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A WrittenAs row reads one key and writes another: a store 7 read from "storeID" goes out as
// "StoreID": 7. Two rows read "totalChargeValue", so a charge of 12.5 fills both totalChargeValue
// and orderChargeValue; the second is NotWritten, which keeps the key from being written twice.
// Notes between rows must stay in the slash-star form, because a double-slash comment would run on
// through the backslash and swallow the rows after it.
#define ZT_ORDER_SUMMARY_FIELDS(F)                                                                              \
    F(Int, id, "ID")                                                                                            \
    F(WrittenAs<"StoreID">::Kind<field::Int>, storeID, "storeID")                                               \
    F(WrittenAs<"OrderID">::Kind<field::Text>, orderID, "orderID")                                              \
    F(Text, orderRefID, "orderRefID")                                                                           \
    F(WrittenAs<"OrderType">::Kind<field::Text>, orderType, "orderType")                                        \
    F(WrittenAs<"OrderCreationTimeUTC">::Kind<field::Text>, orderCreationTimeUTC, "orderCreationTimeUTC")       \
    F(WrittenAs<"OrderCreationTimeLocal">::Kind<field::Text>, orderCreationTimeLocal, "orderCreationTimeLocal") \
    F(Text, posDate, "posDate")                                                                                 \
    F(WrittenAs<"PaymentStatus">::Kind<field::Text>, paymentStatus, "paymentStatus")                            \
    F(Text, IRDSyncStatus, "IRDSyncStatus")                                                                     \
    F(Real, netBill, "netBill")                                                                                 \
    F(Real, grossBill, "grossBill")                                                                             \
    F(Real, payableAmount, "payableAmount")                                                                     \
    F(Real, discountTotalValue, "discountTotalValue")                                                           \
    F(Real, totalChargeValue, "totalChargeValue")                                                               \
    F(Real, taxes, "taxes")                                                                                     \
    F(Real, rounding, "rounding")                                                                               \
    F(Int, isOrderRounded, "isOrderRounded")                                                                    \
    F(NotWritten<field::Real>, orderChargeValue,                                                                \
      "totalChargeValue")                /* read again: the order-level charge total of the detail */           \
    F(Int, customersIDs, "customersIDs") /* a list of ids reads as -1 */                                        \
    F(Text, invoiceNumber, "invoiceNumber")                                                                     \
    F(Text, refundOrderID, "refundOrderID")                                                                     \
    F(Text, voidTimeLocal, "voidTimeLocal")                                                                     \
    F(Text, voidUser, "voidUser")                                                                               \
    F(Real, voidAmount, "voidAmount")                                                                           \
    F(Text, orderRemarks, "orderRemarks")                                                                       \
    F(Text, PINumber, "PINumber")                                                                               \
    F(Text, externalOrderID, "externalOrderID")                                                                 \
    F(NotWritten<field::Text>, deliveryPlatform, "deliveryPlatform")                                            \
    F(Real, totalProductLevelAdditionalCharges, "totalProductLevelAdditionalCharges")                           \
    F(Text, additionalChargeIDs, "additionalChargeIDs")                                                         \
    F(Text, additionalChargeNames, "additionalChargeNames")                                                     \
    F(Text, additionalChargePrices, "additionalChargePrices")                                                   \
    F(Text, additionalChargeValue, "additionalChargeValue")                                                     \
    F(Text, IRNNumber, "IRNNumber")                                                                             \
    F(Int, numReceiptPrints, "numReceiptPrints")

// The summary of one listed or detailed order in the back office's answers.
// A follow-up order names its parent in orderRefID.
struct OrderSummaryDto {
    // Expands to one member per row, in row order, so moving a row also moves the member and
    // changes the order in which members are compared.
    ZT_ORDER_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static OrderSummaryDto fromJson(const Json& map);
    // Six keys are written with a capital first letter; orderChargeValue and
    // deliveryPlatform are not written.
    Json toJson() const;

    // Compares the members that are not written as well, so two summaries that give the same JSON
    // can still differ in deliveryPlatform. Amounts are compared exactly as doubles: a netBill
    // summed from 0.1 and 0.2 does not equal one set to 0.3.
    bool operator==(const OrderSummaryDto&) const = default;
};

}  // namespace zt_core
