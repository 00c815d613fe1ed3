#pragma once

// The replies of the sibling product's payment rails: bank transfer, bank
// USSD and pay-with-Duro start, the status check all three share, the
// cancellation and the USSD bank list. The start and cancel replies are read
// tolerantly; the status check is read strictly, so a value of another JSON
// type (an amount of 500 where 500.0 is meant) makes the reply unreadable.

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The opening and the payment texts that both start replies carry, tolerantly read.
#define ZT_TAVORO_REQUEST_OPENED_FIELDS(F)                       \
    F(Text, requestId, "requestId")                              \
    F(Int, responseCode, "responseCode")                         \
    F(Text, message, "message")                                  \
    F(Int, expiryDate, "expiryDate")                             \
    F(Text, referenceNumber, "referenceNumber")                  \
    F(Text, externalReferenceNumber, "externalReferenceNumber")  \
    F(Text, paymentRequestId, "paymentRequestId")

#define ZT_TAVORO_PAYMENT_TEXT_FIELDS(F)                         \
    F(Text, ussdString, "ussdString")                            \
    F(Text, accountNumber, "accountNumber")                      \
    F(Text, paymentCode, "paymentCode")

#define ZT_TAVORO_BANK_TRANSFER_INITIATE_RESPONSE_FIELDS(F)      \
    ZT_TAVORO_REQUEST_OPENED_FIELDS(F)                           \
    F(Real, amount, "amount")                                    \
    F(Real, fee, "fee")                                          \
    F(Real, tax, "tax")                                          \
    ZT_TAVORO_PAYMENT_TEXT_FIELDS(F)                             \
    F(Flag, success, "success")                                  \
    F(Text, webPaymentLink, "webPaymentLink")

// The start of a bank transfer or a pay-with-Duro request; responseCode 0 is
// accepted. expiryDate is in milliseconds since the epoch, -1 when absent or
// not a whole number.
struct TavoroBankTransferInitiateResponse {
    ZT_TAVORO_BANK_TRANSFER_INITIATE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TavoroBankTransferInitiateResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TavoroBankTransferInitiateResponse&) const = default;
};

#define ZT_TAVORO_TRANSACTIONS_FIELDS(F)                \
    F(StrictOptionalText, transactionId, "transactionId") \
    F(WholeNumberOrNull, date, "date")                  \
    F(FractionalNumberOrNull, amount, "amount")         \
    F(FractionalNumberOrNull, fee, "fee")               \
    F(FractionalNumberOrNull, tax, "tax")               \
    F(FractionalNumberOrNull, tip, "tip")               \
    F(StrictOptionalText, customerName, "customerName") \
    F(StrictOptionalText, shortCode, "shortCode")       \
    F(StrictOptionalText, bankName, "bankName")         \
    F(Raw, processedBy, "processedBy")

// One payment received against a request.
struct Transactions {
    ZT_TAVORO_TRANSACTIONS_FIELDS(ZT_FIELD_DECLARE)

    static Transactions fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Transactions&) const = default;
};

#define ZT_TAVORO_BANK_XFER_CHECK_PAYMENT_RESPONSE_FIELDS(F)                   \
    F(StrictOptionalText, requestId, "requestId")                              \
    F(WholeNumberOrNull, responseCode, "responseCode")                         \
    F(StrictOptionalText, message, "message")                                  \
    F(FractionalNumberOrNull, payedAmount, "payedAmount")                      \
    F(FractionalNumberOrNull, expectedAmount, "expectedAmount")                \
    F(StrictOptionalText, accountNumber, "accountNumber")                      \
    F(OmittedWhenAbsent<field::OptionalList<Transactions>>, transactions, "transactions") \
    F(WholeNumberOrNull, createdDate, "createdDate")                           \
    F(WholeNumberOrNull, completedDate, "completedDate")                       \
    F(StrictOptionalText, paymentStatus, "paymentStatus")

// The status of a bank-transfer, USSD or pay-with-Duro request. Every key may
// be absent or null; the list exists only when its key holds one.
struct TavoroBankXferCheckPaymentResponse {
    ZT_TAVORO_BANK_XFER_CHECK_PAYMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TavoroBankXferCheckPaymentResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TavoroBankXferCheckPaymentResponse&) const = default;
};

#define ZT_TAVORO_CANCEL_PAYMENT_RESPONSE_FIELDS(F) \
    F(Text, requestId, "requestId")                 \
    F(Int, responseCode, "responseCode")            \
    F(Text, message, "message")                     \
    F(Flag, success, "success")

// responseCode 0 is a cancelled request; absent reads -1.
struct TavoroCancelPaymentResponse {
    ZT_TAVORO_CANCEL_PAYMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static TavoroCancelPaymentResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TavoroCancelPaymentResponse&) const = default;
};

#define ZT_TAVORO_BANK_FIELDS(F)                              \
    F(Text, bankPublicId, "bankPublicId")                     \
    F(Text, bankUUID, "bankUUID")                             \
    F(Text, bankName, "bankName")                             \
    F(Text, bankLogoUrl, "bankLogoUrl")                       \
    F(Text, bankShortName, "bankShortName")                   \
    F(Text, interInstitutionCode, "interInstitutionCode")     \
    F(Text, sortCode, "sortCode")                             \
    F(Text, ussdFundingCode, "ussdFundingCode")               \
    F(Flag, creditable, "creditable")                         \
    F(Flag, debitable, "debitable")

// One bank offered for USSD funding; bankPublicId is what a start sends.
struct Bank {
    ZT_TAVORO_BANK_FIELDS(ZT_FIELD_DECLARE)

    static Bank fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Bank&) const = default;
};

#define ZT_GET_USSD_PAYMENTS_BANKS_RESPONSE_FIELDS(F) \
    F(Int, responseCode, "responseCode")              \
    F(Text, message, "message")                       \
    F(RequiredList<Bank>, banks, "banks")

// The banks must be a list of objects: an answer without it is unreadable.
struct GetUssdPaymentsBanksResponse {
    ZT_GET_USSD_PAYMENTS_BANKS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static GetUssdPaymentsBanksResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const GetUssdPaymentsBanksResponse&) const = default;
};

#define ZT_INITIATE_BANK_USSD_PAYMENTS_RESPONSE_FIELDS(F)        \
    ZT_TAVORO_REQUEST_OPENED_FIELDS(F)                           \
    F(RequiredReal, amount, "amount")                            \
    F(RequiredReal, fee, "fee")                                  \
    F(RequiredReal, tax, "tax")                                  \
    ZT_TAVORO_PAYMENT_TEXT_FIELDS(F)                             \
    F(Text, webPaymentLink, "webPaymentLink")                    \
    F(Flag, success, "success")

// The start of a bank USSD request: tolerant like the bank-transfer start,
// except that "amount", "fee" and "tax" must be JSON numbers.
struct InitiateBankUssdPaymentsResponse {
    ZT_INITIATE_BANK_USSD_PAYMENTS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static InitiateBankUssdPaymentsResponse fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const InitiateBankUssdPaymentsResponse&) const = default;
};

}  // namespace zt_core
