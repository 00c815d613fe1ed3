/*
 * Defines the summary's fields once, as a macro table that takes another macro and applies it to
 * each row. The struct expands the table to declare its members, and the source file expands it
 * again for fromJson and toJson. A field added, renamed or removed in the table therefore changes
 * the members, the reader and the writer together.
 */
#pragma once

// The header of a proforma invoice, nested in the proforma document and in the
// reply to a proforma's creation.

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

// Each row gives a field kind, the member name and the JSON key. The kind is looked up in
// zt_core::field and settles the member's type, its value when the key is absent, and how it is
// read and written. A kind nested inside NotWritten has to spell out field:: itself. Raw keeps
// whatever JSON value came, or null when there was none. Each row but the last must end in a
// backslash, and a // comment inside the table would swallow the rows after it.
#define ZT_PI_SUMMARY_FIELDS(F)                                                              \
    F(Text, proformaInvoiceID, "proformaInvoiceID")                                          \
    F(Text, currencyCode, "currencyCode")                                                    \
    F(Text, timezone, "timezone")                                                            \
    F(Text, userName, "userName")                                                            \
    F(Int, deviceID, "deviceID")                                                             \
    F(Real, netBill, "netBill")                                                              \
    F(Int, storeID, "storeID")                                                               \
    F(Int, isOrderRounded, "isOrderRounded")                                                 \
    F(Text, billingUsername, "billingUsername")                                              \
    F(Int, deliveryUser, "deliveryUser")                                                     \
    F(Text, deliveryDueDate, "deliveryDueDate")                                              \
    F(Text, deliveryType, "deliveryType")                                                    \
    F(Text, posDate, "posDate")                                                              \
    F(Real, discountTotalValue, "discountTotalValue")                                        \
    F(Int, isOpenBill, "isOpenBill")                                                         \
    F(Int, isPriceInclusive, "isPriceInclusive")                                             \
    F(Real, openBillAmount, "openBillAmount")                                                \
    F(Real, totalProductLevelAdditionalCharges, "totalProductLevelAdditionalCharges")        \
    F(NotWritten<field::Text>, additionalChargeIDs, "additionalChargeIDs")                        \
    F(NotWritten<field::Text>, additionalChargeNames, "additionalChargeNames")                    \
    F(NotWritten<field::Text>, additionalChargePrices, "additionalChargePrices")                  \
    F(Real, totalChargeValue, "totalChargeValue")                                            \
    F(Real, taxes, "taxes")                                                                  \
    F(Real, rounding, "rounding")                                                            \
    F(Real, grossBill, "grossBill")                                                          \
    F(Text, PICreationTimeLocal, "PICreationTimeLocal")                                      \
    F(Text, PICreationTimeUTC, "PICreationTimeUTC")                                          \
    F(Text, PIExpiryTimeLocal, "PIExpiryTimeLocal")                                          \
    F(Text, PIExpiryTimeUTC, "PIExpiryTimeUTC")                                              \
    F(Text, PIRemarks, "PIRemarks")                                                          \
    F(Int, numReceiptPrints, "numReceiptPrints")                                             \
    F(Text, status, "status")                                                                \
    F(Raw, customersIDs, "customersIDs")                                                     \
    F(NotWritten<field::Text>, PITaxNames, "PITaxNames")                                          \
    F(NotWritten<field::Text>, PITaxIDs, "PITaxIDs")                                              \
    F(NotWritten<field::Text>, PITaxPercentages, "PITaxPercentages")                              \
    F(NotWritten<field::Text>, PITaxValues, "PITaxValues")

// The order-level charges ("additionalCharge...") and taxes ("PITax...") come
// as parallel comma texts; the document's amounts are rebuilt from them, but
// they are never written back.
struct PISummary {
    // Members are declared in row order, so moving a row also changes the order of the struct's
    // members.
    ZT_PI_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static PISummary fromJson(const Json& json);
    // Writing and reading back loses detail: a summary read with PITaxValues "9,9" gives JSON
    // without that key, though the plain numbers taxes and totalChargeValue remain. Take the
    // order-level amounts from the summary first read, not from one that went through this JSON.
    Json toJson() const;
};

}  // namespace zt_core
