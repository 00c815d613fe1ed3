#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The sibling product's wallet transaction history, paged by "pageNumber" in
// the body ("v1/duro/<chain or -1>/getTransactionHistoryApp").
struct MerchantTransactionHistoryRequest {
    std::optional<QString> fromDate;
    std::optional<QString> toDate;
    std::optional<QString> terminalId;
    std::optional<QString> transactionId;
    std::optional<QString> transactionGroupType;
    std::optional<QStringList> paymentMethodTypes;
    std::optional<QStringList> moneyTransferTypes;
    std::optional<qint64> pageNumber;

    // Entries without a value are left out.
    Json toJson() const;
};

// One part of a paid request, in the service's key order. Amounts are a
// number or a numeric text, else none; transactionDate is milliseconds since
// the epoch.
#define ZT_PART_PAYMENT_FIELDS(F)                                   \
    F(RealOrNull, amount, "amount")                                  \
    F(Text, bankName, "bankName")                                    \
    F(Text, customerName, "customerName")                            \
    F(Text, description, "description")                              \
    F(RealOrNull, expectedAmount, "expectedAmount")                  \
    F(RealOrNull, fee, "fee")                                        \
    F(RealOrNull, financialTransactionId, "financialTransactionId")  \
    F(Flag, isCredit, "isCredit")                                    \
    F(Flag, isRefunded, "isRefunded")                                \
    F(Text, paymentMethod, "paymentMethod")                          \
    F(Text, processChannel, "processChannel")                        \
    F(Text, processedBy, "processedBy")                              \
    F(Text, referenceNumber, "referenceNumber")                      \
    F(RealOrNull, settlementAmount, "settlementAmount")              \
    F(Text, shortCode, "shortCode")                                  \
    F(Text, status, "status")                                        \
    F(RealOrNull, tax, "tax")                                        \
    F(Text, teller, "teller")                                        \
    F(RealOrNull, tip, "tip")                                        \
    F(RealOrNull, transactionDate, "transactionDate")                \
    F(Text, transactionDateAndTime, "transactionDateAndTime")        \
    F(Text, transactionShortCode, "transactionShortCode")            \
    F(Text, transactionReference, "transactionReference")            \
    F(Text, bankAccountNumber, "bankAccountNumber")                  \
    F(Text, terminalId, "terminalId")                                \
    F(Text, processType, "processType")                              \
    F(Text, depositorName, "depositorName")                          \
    F(Text, transactionId, "transactionId")

struct PartPayment {
    ZT_PART_PAYMENT_FIELDS(ZT_FIELD_DECLARE)
    static PartPayment fromJson(const Json& json);
    Json toJson() const;

    // What the history shows, from the several keys the service may fill:
    // the first candidate that is not blank, without its surrounding blanks;
    // none when every candidate is blank.
    std::optional<QString> resolvedCustomerName() const;     // customerName, depositorName
    std::optional<QString> resolvedBank() const;             // bankName, bankAccountNumber
    std::optional<QString> resolvedReferenceNumber() const;  // referenceNumber, transactionReference
    std::optional<QString> resolvedShortCode() const;        // shortCode, transactionShortCode, transactionId
    // transactionDate when above 0 (whole milliseconds), else the ISO-8601
    // transactionDateAndTime, in local time; none when neither gives a date.
    std::optional<QDateTime> resolvedTransactionDate() const;
};

#define ZT_TRANSACTION_HISTORIES_FIELDS(F)                       \
    F(Text, accountNumber, "accountNumber")                       \
    F(RealOrNull, actualAmount, "actualAmount")                   \
    F(RealOrNull, expectedAmount, "expectedAmount")               \
    F(Text, expiryDate, "expiryDate")                             \
    F(Text, lastPaymentDate, "lastPaymentDate")                   \
    F(OptionalList<PartPayment>, partPayments, "partPayments")    \
    F(RealOrNull, payedAmount, "payedAmount")                     \
    F(Text, paymentCode, "paymentCode")                           \
    F(Text, paymentMethod, "paymentMethod")                       \
    F(Text, paymentRequestDate, "paymentRequestDate")             \
    F(Text, paymentRequestId, "paymentRequestId")                 \
    F(Text, referenceNumber, "referenceNumber")                   \
    F(Text, status, "status")                                     \
    F(Text, bankName, "bankName")                                 \
    F(Text, paymentRequestFee, "paymentRequestFee")               \
    F(Text, paymentRequestTax, "paymentRequestTax")               \
    F(FlagOrNone, credit, "credit")

// One payment request of the history; texts are empty when absent.
struct TransactionHistories {
    ZT_TRANSACTION_HISTORIES_FIELDS(ZT_FIELD_DECLARE)
    static TransactionHistories fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_TRANSACTION_DATA_FIELDS(F)                                              \
    F(Text, message, "message")                                                     \
    F(Int, responseCode, "responseCode")                                            \
    F(Int, totalNumberOfPages, "totalNumberOfPages")                                \
    F(Int, totalNumberOfTransaction, "totalNumberOfTransaction")                    \
    F(OptionalList<TransactionHistories>, transactionHistories, "transactionHistories")

struct TransactionData {
    ZT_TRANSACTION_DATA_FIELDS(ZT_FIELD_DECLARE)
    static TransactionData fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_MERCHANT_TRANSACTION_RESPONSE_FIELDS(F)    \
    F(OptionalRecord<TransactionData>, data, "data")   \
    F(Flag, status, "status")

struct MerchantTransactionResponse {
    ZT_MERCHANT_TRANSACTION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)
    static MerchantTransactionResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
