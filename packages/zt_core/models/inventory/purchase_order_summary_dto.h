/*
 * Describes the header of a purchase order or bill as one table of rows built from smaller tables.
 * Each run below takes F, and the full list hands its own F on to it, so a single expansion of the
 * full list covers the runs and the rows between them. The struct declares its members from that
 * list, and the source file defines fromJson and toJson from it. The order list's
 * PurchaseOrderSummary shares the runs, so a row changed in a run reaches both types, while a row
 * between runs changes only this one.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The runs of the purchase-order header that the list's PurchaseOrderSummary
// carries over; the charge, discount, void and reserved keys lie between them.
#define ZT_PO_SUMMARY_HEAD_FIELDS(F)                    \
    F(Int, id, "ID")                                    \
    F(Int, sourceID, "sourceID")                        \
    F(Text, sourceType, "sourceType")                   \
    F(Text, purchaseOrderID, "purchaseOrderID")         \
    F(Int, purchaseOrderSubID, "purchaseOrderSubID")    \
    F(Text, invoiceNumber, "invoiceNumber")             \
    F(Text, invoiceDate, "invoiceDate")                 \
    F(Int, vendorID, "vendorID")
// deviceID is an Int here, while voidDeviceID in the full list and deviceID in
// PurchaseOrderDetailRequest are Text, so convert before comparing them.
#define ZT_PO_SUMMARY_BILL_FIELDS(F)                    \
    F(Text, currencyCode, "currencyCode")               \
    F(Text, userName, "userName")                       \
    F(Int, deviceID, "deviceID")                        \
    F(Real, netBill, "netBill")
// These amounts are stored as read. Changing taxes or rounding does not recompute grossBill, nor
// does it touch netBill in the run above.
#define ZT_PO_SUMMARY_TOTAL_FIELDS(F)                           \
    F(Real, taxes, "taxes")                                     \
    F(Real, rounding, "rounding")                               \
    F(Real, grossBill, "grossBill")                             \
    F(Text, orderCreationTimeUTC, "orderCreationTimeUTC")       \
    F(Text, orderCreationTimeLocal, "orderCreationTimeLocal")
// The key text is what is looked up and written, so ordeFulfillmentDeviceID must keep this
// spelling in the key. "Status" has a capital S and holds a text; JSON keys are case-sensitive, so
// it is distinct from the "status" flag of PurchaseOrderResponse.
#define ZT_PO_SUMMARY_FULFILMENT_FIELDS(F)                               \
    F(Text, orderRemarks, "orderRemarks")                                \
    F(Text, tnc, "tnc")                                                  \
    F(Text, orderFulfillmentTimeLocal, "orderFulfillmentTimeLocal")      \
    F(Text, orderFulfillmentTimeUTC, "orderFulfillmentTimeUTC")          \
    F(Int, orderFulfillmentUser, "orderFulfillmentUser")                 \
    F(Int, ordeFulfillmentDeviceID, "ordeFulfillmentDeviceID")           \
    F(Real, orderFulfillmentAmount, "orderFulfillmentAmount")            \
    F(Text, orderFulfillmentRemarks, "orderFulfillmentRemarks")          \
    F(Int, numReceiptPrints, "numReceiptPrints")                         \
    F(Text, status, "Status")                                            \
    F(Text, paymentStatus, "paymentStatus")                              \
    F(Text, fulfillmentStatus, "fulfillmentStatus")                      \
    F(Text, billingUsername, "billingUsername")                          \
    F(Text, posDate, "posDate")                                          \
    F(Text, expectedDeliveryDate, "expectedDeliveryDate")                \
    F(Text, shipmentMode, "shipmentMode")
// These are Int rather than Flag, so they hold numbers. A text that is not a number reads as -1,
// which would pass a plain truth test.
#define ZT_PO_SUMMARY_SWITCH_FIELDS(F)                  \
    F(Int, isPriceInclusive, "isPriceInclusive")        \
    F(Int, isOrderRounded, "isOrderRounded")            \
    F(Int, isEditable, "isEditable")
// The totals are Real, so part quantities such as 2.5 survive, and they are read from their own
// keys rather than summed from the item lines.
#define ZT_PO_SUMMARY_QUANTITY_FIELDS(F)                            \
    F(Real, totalQuantityOrdered, "totalQuantityOrdered")           \
    F(Real, totalQuantityPurchased, "totalQuantityPurchased")       \
    F(Real, totalQuantityReturned, "totalQuantityReturned")         \
    F(Text, POApprovalStatus, "POApprovalStatus")                   \
    F(Int, draftMode, "draftMode")                                  \
    F(Text, sourceName, "sourceName")

// The list has 70 rows: 42 from the six runs (8 + 4 + 5 + 16 + 3 + 6) and 28 of its own. Leaving
// out vendorName gives the 69 keys that toJson writes, so a new row changes that count. A member
// may stand in only one run or row, since a repeat would declare it twice and fail to compile.
// dummy5 is Int though the other dummy rows are Text, and additionalChargeValue is singular here
// but additionalChargeValues on an item line.
#define ZT_PURCHASE_ORDER_SUMMARY_DTO_FIELDS(F)                                        \
    ZT_PO_SUMMARY_HEAD_FIELDS(F)                                                       \
    F(NotWritten<field::Text>, vendorName, "vendorName")                               \
    ZT_PO_SUMMARY_BILL_FIELDS(F)                                                       \
    F(Real, totalProductLevelAdditionalCharges, "totalProductLevelAdditionalCharges")  \
    F(Text, additionalChargeIDs, "additionalChargeIDs")                                \
    F(Text, additionalChargeNames, "additionalChargeNames")                            \
    F(Text, additionalChargePrices, "additionalChargePrices")                          \
    F(Text, additionalChargeValue, "additionalChargeValue")                            \
    F(Real, totalChargeValue, "totalChargeValue")                                      \
    F(Text, discountIDs, "discountIDs")                                                \
    F(Text, discountType, "discountType")                                              \
    F(Text, discountNames, "discountNames")                                            \
    F(Text, discountValues, "discountValues")                                          \
    F(Real, discountTotalValue, "discountTotalValue")                                  \
    F(Text, discountRemarks, "discountRemarks")                                        \
    F(Text, displayDiscountType, "displayDiscountType")                                \
    F(Real, displayDiscountValue, "displayDiscountValue")                              \
    ZT_PO_SUMMARY_TOTAL_FIELDS(F)                                                      \
    F(Text, voidTimeUTC, "voidTimeUTC")                                                \
    F(Text, voidTimeLocal, "voidTimeLocal")                                            \
    F(Text, voidUser, "voidUser")                                                      \
    F(Text, voidDeviceID, "voidDeviceID")                                              \
    F(Real, voidAmount, "voidAmount")                                                  \
    F(Text, timezone, "timezone")                                                      \
    F(Text, voidRemarks, "voidRemarks")                                                \
    ZT_PO_SUMMARY_FULFILMENT_FIELDS(F)                                                 \
    F(Text, dummy1, "dummy1")                                                          \
    ZT_PO_SUMMARY_SWITCH_FIELDS(F)                                                     \
    F(Text, dummy2, "dummy2")                                                          \
    F(Text, dummy3, "dummy3")                                                          \
    F(Text, dummy4, "dummy4")                                                          \
    F(Int, dummy5, "dummy5")                                                           \
    F(Text, dummy6, "dummy6")                                                          \
    ZT_PO_SUMMARY_QUANTITY_FIELDS(F)

// The header of a purchase order or vendor bill. The comma texts ("...IDs",
// "...Names", "...Values") stay unsplit. "vendorName" is read, never written.
struct PurchaseOrderSummaryDto {
    // A header written and read back loses its vendorName, so vendorID is what still identifies
    // the vendor after a round trip.
    ZT_PURCHASE_ORDER_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PurchaseOrderSummaryDto fromJson(const Json& json);
    // 69 keys: all but "vendorName".
    Json toJson() const;
};

}  // namespace zt_core
