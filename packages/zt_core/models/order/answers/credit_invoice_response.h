/*
 * Declares the answer of an advance payment and the records nested in it. Each struct has a field
 * list macro whose rows give a field kind, a member name and a JSON key. The struct expands its
 * list to declare its members, and the definitions of fromJson and toJson expand the same list, so
 * a row changed here changes the member, the reading and the writing together.
 * CreditInvoiceResponse comes last because its rows name the record types above it.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A new sum needs one row here and no other edit. The backslash must stay the last character of
// each row but the final one, or the list ends early.
#define ZT_CHECK_ARRAY_FIELDS(F) \
    F(Real, requestValue, "requestValue")                       \
    F(Real, creditSummaryArrayValue, "creditSummaryArrayValue") \
    F(Real, paymentArray, "paymentArray")                       \
    F(Real, creditPaymentDetail, "creditPaymentDetail")         \
    F(Real, custAccountArray, "custAccountArray")

// The control sums the back office computed over an advance payment.
struct CheckArray {
    // Members are declared in row order, so reordering the rows also reorders the struct.
    ZT_CHECK_ARRAY_FIELDS(ZT_FIELD_DECLARE)

    static CheckArray fromJson(const Json& json);
    Json toJson() const;
};

// The ids differ in kind: creditNoteID and paymentSubID are Int, while orderID and
// creditTransactionID are Text. The four per-tax entries are Raw, and only their total,
// totalTaxValue, is a Real.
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
    // The local and UTC payment times are two separate Text members; nothing in this struct
    // derives one from the other or checks that they agree.
    ZT_CREDIT_PAYMENT_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static CreditPaymentSummary fromJson(const Json& json);
    Json toJson() const;
};

// The credit settlement answer also has an "updateCustomerAccount" key, but its record,
// UpdateCustomerAccount, holds only the balance. This one adds the ids and the amount paid, so the
// two types are not interchangeable.
#define ZT_CUSTOMER_ACCOUNT_UPDATE_FIELDS(F) \
    F(Int, customerID, "customerID")               \
    F(Int, customerAccountID, "customerAccountID") \
    F(Real, amountPaid, "amountPaid")              \
    F(Real, balance, "balance")

// The customer's account after an advance payment; balance is what remains after the movement.
struct CustomerAccountUpdate {
    ZT_CUSTOMER_ACCOUNT_UPDATE_FIELDS(ZT_FIELD_DECLARE)

    static CustomerAccountUpdate fromJson(const Json& json);
    Json toJson() const;
};

// Debit and credit are separate Real members rather than one signed amount. Here transactionUser
// is Text, while the user of CreditPaymentSummary is an Int, so the two cannot be compared
// directly.
#define ZT_ORDER_ACCOUNTING_FIELDS(F) \
    F(Text, orderID, "orderID")                            \
    F(Int, orderSubID, "orderSubID")                       \
    F(Text, transactionTypeID, "transactionTypeID")        \
    F(Text, posDate, "posDate")                            \
    F(Text, accountType, "accountType")                    \
    F(Text, transactionPaymentType, "transactionPaymentType") \
    F(Int, accountID, "accountID")                         \
    F(Text, accountName, "accountName")                    \
    F(Real, debit, "debit")                                \
    F(Real, credit, "credit")                              \
    F(Real, exchange, "exchange")                          \
    F(Text, transactionTimeLocal, "transactionTimeLocal")  \
    F(Text, transactionTimeUTC, "transactionTimeUTC")      \
    F(Text, timezone, "timezone")                          \
    F(Text, accountLogTimeLocal, "accountLogTimeLocal")    \
    F(Text, accountLogTimeUTC, "accountLogTimeUTC")        \
    F(Text, transactionUser, "transactionUser")

// One ledger line of a credit movement (the order id is text here).
struct OrderAccounting {
    // The movement and its account log entry each have a local and a UTC time, held as Text with
    // the timezone in its own member.
    ZT_ORDER_ACCOUNTING_FIELDS(ZT_FIELD_DECLARE)

    static OrderAccounting fromJson(const Json& json);
    Json toJson() const;
};

// The field kind decides the shape of each nested value: orderAccountingArray is a list of
// records, while the account, the summary and the control sums are single optional records. The
// last two rows are Raw and name no record type, so their content has no members here to rely on.
#define ZT_CREDIT_INVOICE_RESPONSE_FIELDS(F)                                                        \
    F(Text, creditNoteMessage, "creditNoteMessage")                                                 \
    F(Flag, status, "status")                                                                       \
    F(ListEmptyAsNull<OrderAccounting>, orderAccountingArray, "orderAccountingArray")               \
    F(OptionalRecord<CustomerAccountUpdate>, updateCustomerAccount, "updateCustomerAccount")        \
    F(Int, storeID, "storeID")                                                                      \
    F(Text, orderID, "orderID")                                                                     \
    F(Int, creditNoteID, "creditNoteID")                                                            \
    F(OptionalRecord<CreditPaymentSummary>, creditPaymentSummaryArray, "creditPaymentSummaryArray") \
    F(OptionalRecord<CheckArray>, checkArray, "checkArray")                                         \
    F(Raw, salesOrderCreditSettlementResponse, "salesOrderCreditSettlementResponse")                \
    F(Raw, generalLedgerJob, "generalLedgerJob")

// The answer of an advance payment (balance top-up or credit note). The summary arrives as a single object despite its key's name.
struct CreditInvoiceResponse {
    // The orderID and creditNoteID here stand beside those inside the nested summary; the struct
    // does not tie the two pairs together, so changing one leaves the other as it was.
    ZT_CREDIT_INVOICE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CreditInvoiceResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
