/*
 * Declares the records that a creation answer is read into, from the outer response through "data"
 * down to its lists of headers, lines and tracker rows. Each record gets its members from a field
 * table, whose rows name a reader, a member and a JSON key. The reader sets how strict a key is:
 * the leaf records mostly accept anything, while the containers insist on their shape. Inner
 * records stand before the outer ones, because a record's type must be known where it becomes a
 * member. The header, tracker and combo records can also be written back as JSON; the containers
 * and the order line are read only.
 */
#pragma once

// The back office's own full form of a sales order, as it answers an order's
// creation: header, lines and fulfilment tracker rows. Separate from the
// sales-order records the screens read; no call asks for it yet.

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/modifier.h"

namespace zt_core {

// Every value tolerant: integers by their text form (-1 for 3.0 or nothing),
// reals 0 and texts "" when absent.
#define ZT_COMBO_PRODUCT_DTO_FIELDS(F)                  \
    F(Int, ID, "ID")                                    \
    F(Int, storeID, "storeID")                          \
    F(Text, salesOrderID, "salesOrderID")               \
    F(Text, refundSalesOrderID, "refundSalesOrderID")   \
    F(Int, salesOrderSubID, "salesOrderSubID")          \
    F(Int, productID, "productID")                      \
    F(Int, comboProductID, "comboProductID")            \
    F(Text, comboProductName, "comboProductName")       \
    F(Int, variantID, "variantID")                      \
    F(Text, productName, "productName")                 \
    F(Text, comboGroupName, "comboGroupName")           \
    F(Int, comboGroupID, "comboGroupID")                \
    F(Text, variantName, "variantName")                 \
    F(Text, incomeHead, "incomeHead")                   \
    F(Text, costCentre, "costCentre")                   \
    F(Text, courseType, "courseType")                   \
    F(Text, measurementUnitID, "measurementUnitID")     \
    F(Int, quantity, "quantity")                        \
    F(Int, itemQuantity, "itemQuantity")                \
    F(Int, unit, "unit")                                \
    F(Text, unitName, "unitName")                       \
    F(Text, salesOrderTimeLocal, "salesOrderTimeLocal") \
    F(Text, salesOrderTimeUTC, "salesOrderTimeUTC")     \
    F(Int, voidQuantity, "voidQuantity")                \
    F(Text, voidTimeLocal, "voidTimeLocal")             \
    F(Text, voidTimeUTC, "voidTimeUTC")                 \
    F(Text, timezone, "timezone")                       \
    F(Int, staffID, "staffID")                          \
    F(Text, staffUserName, "staffUserName")             \
    F(Text, dummy1, "dummy1")                           \
    F(Text, dummy2, "dummy2")                           \
    F(Text, dummy3, "dummy3")                           \
    F(Text, dummy4, "dummy4")                           \
    F(Text, dummy5, "dummy5")                           \
    F(Text, dummy6, "dummy6")

// One component of a combo product on an order line.
struct ComboProductDto {
    // The table is expanded here with the declaring macro, so a new key needs just one new row.
    // Since a missing integer reads as -1, quantities must be checked before any arithmetic: with
    // quantity 2 and no "voidQuantity" key, quantity - voidQuantity gives 2 - (-1) = 3. A test
    // such as voidQuantity > 0 is right for both 0 and -1, whereas voidQuantity != 0 also accepts
    // the missing key. The times are plain texts, so comparing or sorting them by date needs a
    // parse first.
    ZT_COMBO_PRODUCT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ComboProductDto fromJson(const Json& json);
    // Works only from the members, which hold values as they were read and not as they were sent.
    // A quantity sent as 3.0 is already -1 by then, and an absent text is already "", so the
    // result cannot tell a key that was missing from one that was sent with that value. Components
    // reached through an order line are checked and then dropped, so a record to write has to come
    // from a direct fromJson call or be filled by hand.
    Json toJson() const;
};

// Only the two lists can fail the read (present and not null, they must be
// lists of objects); they are read and not held, as every other key of a line
// but "ID".
#define ZT_SALES_ORDER_DETAIL_DTO_FIELDS(F)                                         \
    F(Int, ID, "ID")                                                                \
    F(Checked<field::OptionalList<Modifier>>, modifiers, "modifiers")               \
    F(Checked<field::OptionalList<ComboProductDto>>, comboProductsList, "comboProductsList")

// One line of the full order.
struct SalesOrderDetailDto {
    // After the read a line offers its ID and nothing else. The Checked rows exist for their
    // effect on the read: {"ID": 4, "modifiers": null} is accepted with ID 4, while {"ID": 4,
    // "modifiers": "none"} is refused although no member would have held the value. Removing such
    // a row would therefore change which answers are accepted, even though no code can be using a
    // member of that name. To hold one of the lists, its row needs a reader that keeps the value
    // in place of the Checked one.
    ZT_SALES_ORDER_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDetailDto fromJson(const Json& json);
};

// Every value tolerant, as on the combo component.
#define ZT_SALES_ORDER_FULFILLMENT_TRACKER_DTO_FIELDS(F)                    \
    F(Int, ID, "ID")                                                        \
    F(Int, storeID, "storeID")                                              \
    F(Text, fulfillmentID, "fulfillmentID")                                 \
    F(Text, uniqueReferenceID, "uniqueReferenceID")                         \
    F(Text, PINumber, "PINumber")                                           \
    F(Text, salesOrderID, "salesOrderID")                                   \
    F(Text, refundSalesOrderID, "refundSalesOrderID")                       \
    F(Int, salesOrderSubID, "salesOrderSubID")                              \
    F(Int, batchID, "batchID")                                              \
    F(Text, productType, "productType")                                     \
    F(Int, productID, "productID")                                          \
    F(Text, productName, "productName")                                     \
    F(Int, variantID, "variantID")                                          \
    F(Text, variantName, "variantName")                                     \
    F(Int, batchVariantID, "batchVariantID")                                \
    F(Text, batchVariantName, "batchVariantName")                           \
    F(Int, comboProductID, "comboProductID")                                \
    F(Text, comboProductName, "comboProductName")                           \
    F(Int, comboGroupID, "comboGroupID")                                    \
    F(Text, comboGroupName, "comboGroupName")                               \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                                   \
    F(Int, sizeID, "sizeID")                                                \
    F(Text, sizeName, "sizeName")                                           \
    F(Int, colourID, "colourID")                                            \
    F(Text, colourName, "colourName")                                       \
    F(Int, styleID, "styleID")                                              \
    F(Text, styleName, "styleName")                                         \
    F(Text, sizeVariant, "sizeVariant")                                     \
    F(Int, weight, "weight")                                                \
    F(Int, weightUnit, "weightUnit")                                        \
    F(Text, incomeHead, "incomeHead")                                       \
    F(Text, costCentre, "costCentre")                                       \
    F(Real, productBasePrice, "productBasePrice")                           \
    F(Real, productActualPrice, "productActualPrice")                       \
    F(Int, quantity, "quantity")                                            \
    F(Real, productTaxValue, "productTaxValue")                             \
    F(Real, productDiscountValue, "productDiscountValue")                   \
    F(Real, productValue, "productValue")                                   \
    F(Int, isFulfilled, "isFulfilled")                                      \
    F(Real, fulfillmentValue, "fulfillmentValue")                           \
    F(Text, creationTimeLocal, "creationTimeLocal")                         \
    F(Text, creationTimeUTC, "creationTimeUTC")                             \
    F(Text, fulfillmentTimeLocal, "fulfillmentTimeLocal")                   \
    F(Text, fulfillmentTimeUTC, "fulfillmentTimeUTC")                       \
    F(Text, billingUsername, "billingUsername")                             \
    F(Text, timezone, "timezone")                                           \
    F(Int, isSystemGenerated, "isSystemGenerated")                          \
    F(Text, posDate, "posDate")                                             \
    F(Text, deliveryTimeLocal, "deliveryTimeLocal")                         \
    F(Text, deliveryTimeUTC, "deliveryTimeUTC")                             \
    F(Text, deliveryStatus, "deliveryStatus")                               \
    F(Text, subCategory, "subCategory")                                     \
    F(Text, category, "category")                                           \
    F(Int, categoryID, "categoryID")                                        \
    F(Int, subCategoryID, "subCategoryID")                                  \
    F(Text, categoryName, "categoryName")                                   \
    F(Text, subCategoryName, "subCategoryName")                             \
    F(Int, brandID, "brandID")                                              \
    F(Text, brandName, "brandName")                                         \
    F(Int, manufacturerID, "manufacturerID")                                \
    F(Text, manufacturerName, "manufacturerName")                           \
    F(Text, barcode, "barcode")                                             \
    F(Text, sku, "sku")                                                     \
    F(Text, voucherCode, "voucherCode")                                     \
    F(Real, productLoyaltyRate, "productLoyaltyRate")                       \
    F(Real, productLoyaltyPointsCollected, "productLoyaltyPointsCollected") \
    F(Int, isNoCharge, "isNoCharge")                                        \
    F(Int, isOpenItem, "isOpenItem")                                        \
    F(Text, dummy1, "dummy1")                                               \
    F(Text, dummy2, "dummy2")                                               \
    F(Text, dummy3, "dummy3")                                               \
    F(Text, dummy4, "dummy4")                                               \
    F(Text, dummy5, "dummy5")                                               \
    F(Text, dummy6, "dummy6")                                               \
    ZT_ATTRIBUTE_1_TO_10_FIELDS(F)                                          \
    F(Int, bundleID, "bundleID")                                            \
    F(Text, bundleName, "bundleName")

// One row of an order's fulfilment tracker: a fulfilled quantity of one
// product, its value, times and delivery status. The "is..." flags hold 0 or 1.
struct SalesOrderFulfillmentTrackerDto {
    // An absent flag goes through the same integer reader as the other numbers and becomes -1,
    // which C++ treats as true. Compare a flag with 1, as in isFulfilled == 1, instead of using it
    // as a condition by itself. The weight is an integer too, so 1.5 is not kept as 1.5 but ends
    // as -1. Money uses the real reader, where an absent value and a true 0 look the same. The
    // attribute rows come from a shared table that is handed the same F, so they follow whatever
    // this table is expanded with.
    ZT_SALES_ORDER_FULFILLMENT_TRACKER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderFulfillmentTrackerDto fromJson(const Json& json);
    // Starts from the members alone, so whatever the read replaced stays replaced: a weight sent
    // as 1.5 is held as -1, and the original number cannot be recovered here. An absent price is
    // held as 0 in the same way. Reading a row and writing it again is therefore not certain to
    // give back the JSON that came in. The method is const and leaves the record as it was, so it
    // can be called at any point and more than once.
    Json toJson() const;
};

// Every value tolerant; "dummy5" is kept as it came. "name" and "phone" are
// read and not held, so they are never written back.
#define ZT_SALES_ORDER_SUMMARY_DTO_FIELDS(F)                                          \
    F(Int, ID, "ID")                                                                  \
    F(Int, storeID, "storeID")                                                        \
    F(Int, channelID, "channelID")                                                    \
    F(Int, sapID, "sapID")                                                            \
    F(Text, salesOrderID, "salesOrderID")                                             \
    F(Text, paymentDueDate, "paymentDueDate")                                         \
    F(Text, refundSalesOrderID, "refundSalesOrderID")                                 \
    F(Text, externalSalesOrderID, "externalSalesOrderID")                             \
    F(Text, salesOrderType, "salesOrderType")                                         \
    F(Text, salesOrderSource, "salesOrderSource")                                     \
    F(Int, invoiceNumber, "invoiceNumber")                                            \
    F(Text, gstOrderNumber, "gstOrderNumber")                                         \
    F(Text, PINumber, "PINumber")                                                     \
    F(Int, appointmentID, "appointmentID")                                            \
    F(Int, customerID, "customerID")                                                  \
    F(Int, salesmanID, "salesmanID")                                                  \
    F(Text, currencyCode, "currencyCode")                                             \
    F(Text, userName, "userName")                                                     \
    F(Int, deviceID, "deviceID")                                                      \
    F(Int, tableID, "tableID")                                                        \
    F(Text, tableName, "tableName")                                                   \
    F(Text, serverName, "serverName")                                                 \
    F(Int, paxSize, "paxSize")                                                        \
    F(Real, netBill, "netBill")                                                       \
    F(Int, quantityOrdered, "quantityOrdered")                                        \
    F(Int, quantityInvoiced, "quantityInvoiced")                                      \
    F(Text, invoiceStatus, "invoiceStatus")                                           \
    F(Real, totalProductLevelAdditionalCharges, "totalProductLevelAdditionalCharges") \
    F(Text, additionalChargeIDs, "additionalChargeIDs")                               \
    F(Text, additionalChargeNames, "additionalChargeNames")                           \
    F(Text, additionalChargePrices, "additionalChargePrices")                         \
    F(Real, additionalChargeValue, "additionalChargeValue")                           \
    F(Real, totalChargeValue, "totalChargeValue")                                     \
    F(Text, salesOrderTaxIDs, "salesOrderTaxIDs")                                     \
    F(Text, salesOrderTaxNames, "salesOrderTaxNames")                                 \
    F(Text, salesOrderTaxPercentages, "salesOrderTaxPercentages")                     \
    F(Text, salesOrderTaxValues, "salesOrderTaxValues")                               \
    F(Real, salesOrderTotalTaxValue, "salesOrderTotalTaxValue")                       \
    F(Text, discountIDs, "discountIDs")                                               \
    F(Text, discountType, "discountType")                                             \
    F(Text, discountNames, "discountNames")                                           \
    F(Text, discountValues, "discountValues")                                         \
    F(Real, discountTotalValue, "discountTotalValue")                                 \
    F(Text, discountRemarks, "discountRemarks")                                       \
    F(Int, loyaltyPointsCollected, "loyaltyPointsCollected")                          \
    F(Int, loyaltyPointsRedeemed, "loyaltyPointsRedeemed")                            \
    F(Real, taxes, "taxes")                                                           \
    F(Real, rounding, "rounding")                                                     \
    F(Real, grossBill, "grossBill")                                                   \
    F(Real, invoicedBill, "invoicedBill")                                             \
    F(Real, payableAmount, "payableAmount")                                           \
    F(Real, cashTendered, "cashTendered")                                             \
    F(Real, changeAmount, "changeAmount")                                             \
    F(Text, salesOrderCreationTimeUTC, "salesOrderCreationTimeUTC")                   \
    F(Text, salesOrderCreationTimeLocal, "salesOrderCreationTimeLocal")               \
    F(Text, voidTimeUTC, "voidTimeUTC")                                               \
    F(Text, voidTimeLocal, "voidTimeLocal")                                           \
    F(Text, voidUser, "voidUser")                                                     \
    F(Int, voidDeviceID, "voidDeviceID")                                              \
    F(Real, voidAmount, "voidAmount")                                                 \
    F(Text, timezone, "timezone")                                                     \
    F(Text, voidRemarks, "voidRemarks")                                               \
    F(Text, salesOrderRemarks, "salesOrderRemarks")                                   \
    F(Text, salesOrderDeliveredTimeLocal, "salesOrderDeliveredTimeLocal")             \
    F(Text, salesOrderDeliveredTimeUTC, "salesOrderDeliveredTimeUTC")                 \
    F(Int, salesOrderDeliveryUser, "salesOrderDeliveryUser")                          \
    F(Int, salesOrderDeliveryDeviceID, "salesOrderDeliveryDeviceID")                  \
    F(Real, salesOrderDeliveryAmount, "salesOrderDeliveryAmount")                     \
    F(Text, salesOrderDeliveryRemarks, "salesOrderDeliveryRemarks")                   \
    F(Int, numReceiptPrints, "numReceiptPrints")                                      \
    F(Text, status, "status")                                                         \
    F(Text, paymentStatus, "paymentStatus")                                           \
    F(Text, deliveryStatus, "deliveryStatus")                                         \
    F(Text, billingUsername, "billingUsername")                                       \
    F(Text, posDate, "posDate")                                                       \
    F(Text, samvatTime, "samvatTime")                                                 \
    F(Text, batchID, "batchID")                                                       \
    F(Int, isInventorySynced, "isInventorySynced")                                    \
    F(Int, isNoCharge, "isNoCharge")                                                  \
    F(Int, loyaltyID, "loyaltyID")                                                    \
    F(Int, isOpenBill, "isOpenBill")                                                  \
    F(Int, isPriceInclusive, "isPriceInclusive")                                      \
    F(Real, openBillAmount, "openBillAmount")                                         \
    F(Text, openBillTaxIDs, "openBillTaxIDs")                                         \
    F(Text, openBillTaxNames, "openBillTaxNames")                                     \
    F(Text, openBillTaxPercentages, "openBillTaxPercentages")                         \
    F(Text, openBillTaxValues, "openBillTaxValues")                                   \
    F(Int, isSalesOrderRounded, "isSalesOrderRounded")                                \
    F(Int, queueNumber, "queueNumber")                                                \
    F(Int, isQuickBill, "isQuickBill")                                                \
    F(Text, salesOrderLogTimeLocal, "salesOrderLogTimeLocal")                         \
    F(Text, salesOrderLogTimeUTC, "salesOrderLogTimeUTC")                             \
    F(Text, voidLogTimeLocal, "voidLogTimeLocal")                                     \
    F(Text, voidLogTimeUTC, "voidLogTimeUTC")                                         \
    F(Text, dummy1, "dummy1")                                                         \
    F(Int, isVoidPaymentUpdated, "isVoidPaymentUpdated")                              \
    F(Text, dummy2, "dummy2")                                                         \
    F(Text, dummy3, "dummy3")                                                         \
    F(Text, dummy4, "dummy4")                                                         \
    F(Raw, dummy5, "dummy5")                                                          \
    F(Text, dummy6, "dummy6")                                                         \
    F(Int, isNoInvoiceSale, "isNoInvoiceSale")                                        \
    F(Text, IRNNumber, "IRNNumber")                                                   \
    F(Text, ewayBillNo, "ewayBillNo")                                                 \
    F(Text, counterID, "counterID")                                                   \
    F(Text, MUNBillNumber, "MUNBillNumber")                                           \
    F(Text, MUNChallanNumber, "MUNChallanNumber")                                     \
    F(Real, latitude, "latitude")                                                     \
    F(Real, longitude, "longitude")                                                   \
    F(Text, IRDSyncStatus, "IRDSyncStatus")                                           \
    F(Text, IRDSyncCode, "IRDSyncCode")                                               \
    F(Int, isRealTime, "isRealTime")

// The header of the full order, 112 fields.
struct SalesOrderSummaryDto {
    // The same key can have another type in a neighbouring record: batchID is a text here and an
    // integer on a tracker row, so comparing the two needs a conversion. Loyalty points are
    // integers, which means 12.5 points end as -1. A missing latitude and longitude both read as
    // 0, and 0, 0 is also a real place, so these values alone do not show that a position was
    // sent. Flags such as isOpenBill are -1 when absent and should be compared with 1. Taxes,
    // charges and discounts stay as list texts and are not split here.
    ZT_SALES_ORDER_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderSummaryDto fromJson(const Json& json);
    // Has only the members as its source, so defaults set by the read, such as -1 for a missing
    // integer, stand where the sent value was. dummy5 differs from the fields around it: it is
    // held as raw JSON, so a number, a list or an object in it has not been turned into a text
    // before it gets here. Changing its reader to Text would lose that form. A key without a row
    // in the table has no member and so nothing to be written from.
    Json toJson() const;
};

// The summary and tracker lists must be lists of objects. The line list may
// be absent, null or one null (no lines); otherwise a list of objects.
#define ZT_SALES_ORDER_DTO_FIELDS(F)                                                           \
    F(RequiredList<SalesOrderSummaryDto>, salesOrderSummary, "salesOrderSummary")              \
    F(ListOrEmptyOrSingleNull<SalesOrderDetailDto>, salesOrderDetail, "salesOrderDetail")      \
    F(RequiredList<SalesOrderFulfillmentTrackerDto>, salesOrderFulfillmentTrackerArray,         \
      "salesOrderFulfillmentTrackerArray")

// The content of "data": one order spread over three separate lists. The header comes as a list as
// well, so code that wants it must take an element and should first check that there is one; a
// list that has to be present can still be empty. The record can be read but has no toJson of its
// own, so writing an order means converting the header and tracker rows one by one.
struct SalesOrderDto {
    // The three readers differ on purpose-relevant input: "salesOrderDetail": [null] gives no
    // lines, but the same [null] for the header or tracker list is refused, as its element is not
    // an object. Absent or null is likewise fine for the lines and refused for the other two.
    // Since a line holds just its ID, product, quantity and value have to be taken from the
    // tracker rows. Those rows carry their own salesOrderSubID and productID; a match by list
    // position has nothing here to support it.
    ZT_SALES_ORDER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderDto fromJson(const Json& json);
};

// Both values use the text reader, so a password such as "0123" keeps its leading zero, which an
// integer would lose as 123. A phone text keeps a leading plus sign or zero for the same reason.
// Any code that compares the password with typed input should compare texts and not numbers.
#define ZT_CUSTOMER_OTP_VERIFICATION_RESPONSE_FIELDS(F) \
    F(Text, otp, "otp")                                 \
    F(Text, phone, "phone")

// The one-time password the back office sent to the customer, and the phone
// it went to.
struct CustomerOtpVerificationResponse {
    // A missing key gives an empty text and does not fail the read, so an empty object still
    // produces a record with both members blank. The presence of the record is thus no proof that
    // a password came with it. Check that otp is not empty before comparing it with what was
    // typed, or an empty entry would match an empty password.
    ZT_CUSTOMER_OTP_VERIFICATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CustomerOtpVerificationResponse fromJson(const Json& json);
};

// "data" must be an object; the verification, when present and not null,
// an object too.
#define ZT_SALES_ORDER_RESPONSE_FIELDS(F)                                  \
    F(RequiredRecord<SalesOrderDto>, data, "data")                         \
    F(OptionalRecord<CustomerOtpVerificationResponse>, customerOtpVerificationResponse, \
      "customerOtpVerificationResponse")

// The answer to the creation of a sales order, in full.
struct SalesOrderResponse {
    // The verification is read from beside "data", not from inside it. Without that key, or with
    // null, the order is read as usual and the verification is left unset, so test it before use.
    // The strictness of the inner records applies here as well: {"data": {}} has the required
    // object but still fails, because the header and tracker lists inside it are required too. An
    // answer with both lists empty and no "salesOrderDetail" is accepted and gives an order
    // without header, lines or tracker rows.
    ZT_SALES_ORDER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderResponse fromJson(const Json& json);
};

}  // namespace zt_core
