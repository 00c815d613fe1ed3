/*
 * Declares the record of a booked credit payment. One field list drives the members, the reading
 * and the writing, so the three stay in step when a row changes.
 */
#pragma once

#include "zt_core/models/order/answers/response_fields.h"

namespace zt_core {

// Each row holds a field kind, a member name and a JSON key. Renaming a member leaves the JSON as
// it is, but changing the quoted key changes both what is read and what is written.
#define ZT_CREDIT_PAYMENT_SUMMARY_FIELDS(F) \
    F(Int, creditNoteID, "creditNoteID")                     \
    F(Text, orderID, "orderID")                              \
    F(Int, paymentSubID, "paymentSubID")                     \
    F(Text, creditTransactionID, "creditTransactionID")      \
    F(Text, transactionType, "transactionType")              \
    F(Int, customerID, "customerID")                         \
    F(Int, storeID, "storeID")                               \
    F(Text, creditPaymentTimeLocal, "creditPaymentTimeLocal") \
    F(Text, creditPaymentTimeUTC, "creditPaymentTimeUTC")    \
    F(Text, timezone, "timezone")                            \
    F(Real, amount, "amount")                                \
    F(Real, amountCredited, "amountCredited")                \
    F(Int, user, "user")                                     \
    F(Raw, taxIDs, "taxIDs")                      \
    F(Raw, taxNames, "taxNames")                  \
    F(Raw, taxPercentages, "taxPercentages")      \
    F(Raw, taxValues, "taxValues")                \
    F(Real, totalTaxValue, "totalTaxValue")                  \
    F(Text, creditNoteExpiryDate, "creditNoteExpiryDate")    \
    F(Int, creditNoteExpiryDays, "creditNoteExpiryDays")

// The credit payment an advance payment booked, with the credit note it made.
struct CreditPaymentSummary {
    // Changing a row's kind can change the type of the member declared here, so check the code
    // that uses the member as well.
    ZT_CREDIT_PAYMENT_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static CreditPaymentSummary fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
