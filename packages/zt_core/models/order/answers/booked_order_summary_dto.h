/*
 * Declares the totals of a booked order, with the members, the reading and the writing all driven
 * by one field list. The kind of an entry decides whether a missing value can be told from a zero:
 * the Real amounts always hold a number, while the optional kinds can also be unset. A few entries
 * stay raw JSON, and their form is left to the caller.
 */
#pragma once

// Twin: OrderSummaryDto (order_summary_dto.h), the summary of a listed or detailed order.

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The member status goes with the key "Status", written with a capital, unlike the "status" of the
// online-order records. JSON keys are case-sensitive, so changing it to match the others would
// lose the value in both directions. Yes-or-no entries such as isOpenBill and isNoCharge are
// OptionalInt and so have three states: unset, 0 and non-zero. customersIDs and couponCodes are
// kept as raw JSON, so check the type of what they hold before taking elements out.
#define ZT_ORDER_SUMMARY_DTO_FIELDS(F)                                                        \
    F(OptionalInt, storeID, "storeID")                                                        \
    F(OptionalText, orderID, "orderID")                                                       \
    F(OptionalText, currencyCode, "currencyCode")                                             \
    F(OptionalText, timezone, "timezone")                                                     \
    F(OptionalText, userName, "userName")                                                     \
    F(OptionalInt, deviceID, "deviceID")                                                      \
    F(Real, netBill, "netBill")                                                               \
    F(OptionalText, paymentStatus, "paymentStatus")                                           \
    F(OptionalText, orderType, "orderType")                                                   \
    F(OptionalText, orderSource, "orderSource")                                               \
    F(OptionalText, deliveryStatus, "deliveryStatus")                                         \
    F(OptionalText, PINumber, "PINumber")                                                     \
    F(OptionalInt, isOrderRounded, "isOrderRounded")                                          \
    F(OptionalText, billingUsername, "billingUsername")                                       \
    F(OptionalInt, isOpenBill, "isOpenBill")                                                  \
    F(OptionalInt, isPriceInclusive, "isPriceInclusive")                                      \
    F(OptionalReal, openBillAmount, "openBillAmount")                                         \
    F(OptionalInt, isQuickBill, "isQuickBill")                                                \
    F(Real, discountTotalValue, "discountTotalValue")                                         \
    F(OptionalReal, totalProductLevelAdditionalCharges, "totalProductLevelAdditionalCharges") \
    F(OptionalReal, totalChargeValue, "totalChargeValue")                                     \
    F(OptionalText, storeGstNumber, "storeGstNumber")                                         \
    F(OptionalText, storeFssaiNo, "storeFssaiNo")                                             \
    F(OptionalText, storePanNumber, "storePanNumber")                                         \
    F(OptionalText, storeTinNumber, "storeTinNumber")                                         \
    F(Real, taxes, "taxes")                                                                   \
    F(OptionalReal, rounding, "rounding")                                                     \
    F(Real, grossBill, "grossBill")                                                           \
    F(Real, payableAmount, "payableAmount")                                                   \
    F(OptionalReal, cashTendered, "cashTendered")                                             \
    F(OptionalReal, changeAmount, "changeAmount")                                             \
    F(OptionalText, orderRemarks, "orderRemarks")                                             \
    F(OptionalInt, numReceiptPrints, "numReceiptPrints")                                      \
    F(OptionalText, status, "Status")                                                         \
    F(OptionalInt, isNoCharge, "isNoCharge")                                                  \
    F(OptionalText, orderLogTimeLocal, "orderLogTimeLocal")                                   \
    F(OptionalText, orderLogTimeUTC, "orderLogTimeUTC")                                       \
    F(OptionalInt, loyaltyPointsRedeemed, "loyaltyPointsRedeemed")                            \
    F(OptionalInt, loyaltyPointsCollected, "loyaltyPointsCollected")                          \
    F(OptionalInt, loyaltyID, "loyaltyID")                                                    \
    F(OptionalText, posDate, "posDate")                                                       \
    F(OptionalText, orderCreationTimeLocal, "orderCreationTimeLocal")                         \
    F(OptionalText, orderCreationTimeUTC, "orderCreationTimeUTC")                             \
    F(Raw, customersIDs, "customersIDs")                                                      \
    F(OptionalText, invoiceNumber, "invoiceNumber")                                           \
    F(OptionalRawList, couponCodes, "couponCodes")                                            \
    F(OptionalText, IRNNumber, "IRNNumber")
// The totals of a booked order. The five amounts are always held; everything
// else may be unset in a summary the terminal built for an order it saved
// offline, and is then written as null.
struct OrderSummaryDTO {
    // The amounts that are always held are netBill, discountTotalValue, taxes, grossBill and
    // payableAmount, and these can go straight into a calculation. Others, such as rounding,
    // totalChargeValue and cashTendered, need a test or a default first: with a grossBill of 500
    // and an unset rounding, the caller has to decide that unset counts as 0. Moving an entry from
    // Real to an optional kind changes the member's type, so the code that calculates with it must
    // change too.
    ZT_ORDER_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static OrderSummaryDTO fromJson(const Json& json);
    // An unset member keeps its key with a null value, where the hand-written online-order request
    // bodies leave the key out. A rounding of 0 is written as 0 and an unset one as null, so the
    // difference survives being saved and read by a reader that respects null.
    Json toJson() const;
};

}  // namespace zt_core
