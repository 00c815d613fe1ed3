#pragma once

#include <optional>
#include <vector>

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

// One part of a paid request. Reals are a number or a numeric text, or none.
#define ZT_PART_PAYMENT_FIELDS(F)                                   \
    F(RealOrNull, amount, "amount")                                  \
    F(RealOrNull, expectedAmount, "expectedAmount")                  \
    F(RealOrNull, fee, "fee")                                        \
    F(RealOrNull, settlementAmount, "settlementAmount")              \
    F(RealOrNull, tax, "tax")                                        \
    F(RealOrNull, tip, "tip")                                        \
    F(RealOrNull, transactionDate, "transactionDate")                \
    F(RealOrNull, financialTransactionId, "financialTransactionId")  \
    F(Text, transactionDateAndTime, "transactionDateAndTime")        \
    F(Text, bankName, "bankName")                                    \
    F(Text, customerName, "customerName")                            \
    F(Text, description, "description")                              \
    F(Text, paymentMethod, "paymentMethod")                          \
    F(Text, processChannel, "processChannel")                        \
    F(Text, processedBy, "processedBy")                              \
    F(Text, referenceNumber, "referenceNumber")                      \
    F(Text, shortCode, "shortCode")                                  \
    F(Text, status, "status")                                        \
    F(Text, teller, "teller")                                        \
    F(Text, transactionShortCode, "transactionShortCode")            \
    F(Text, transactionReference, "transactionReference")            \
    F(Text, bankAccountNumber, "bankAccountNumber")                  \
    F(Text, terminalId, "terminalId")                                \
    F(Text, processType, "processType")                              \
    F(Text, depositorName, "depositorName")                          \
    F(Text, transactionId, "transactionId")                          \
    F(Flag, isCredit, "isCredit")                                    \
    F(Flag, isRefunded, "isRefunded")

struct PartPayment {
    ZT_PART_PAYMENT_FIELDS(ZT_FIELD_DECLARE)
    static PartPayment fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_TRANSACTION_HISTORIES_FIELDS(F)                       \
    F(Text, accountNumber, "accountNumber")                       \
    F(Text, lastPaymentDate, "lastPaymentDate")                   \
    F(Text, expiryDate, "expiryDate")                             \
    F(Text, paymentCode, "paymentCode")                           \
    F(Text, paymentMethod, "paymentMethod")                       \
    F(Text, paymentRequestDate, "paymentRequestDate")             \
    F(Text, paymentRequestId, "paymentRequestId")                 \
    F(Text, referenceNumber, "referenceNumber")                   \
    F(Text, status, "status")                                     \
    F(Text, bankName, "bankName")                                 \
    F(Text, paymentRequestFee, "paymentRequestFee")               \
    F(Text, paymentRequestTax, "paymentRequestTax")               \
    F(RealOrNull, actualAmount, "actualAmount")                   \
    F(RealOrNull, expectedAmount, "expectedAmount")               \
    F(RealOrNull, payedAmount, "payedAmount")                     \
    F(OptionalList<PartPayment>, partPayments, "partPayments")    \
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
