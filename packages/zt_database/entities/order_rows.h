#pragma once

#include "zt_database/entities/row_support.h"
#include "zt_database/entities/tables.h"

// Rows and change sets of the running orders and of their payment lines.

namespace zt_database {

#define ZT_ORDER_FIELDS(X)                         \
    X(QString, orderID)                            \
    X(std::optional<QString>, parentOrderID)       \
    X(std::optional<QString>, orderRefID)          \
    X(qint64, tableID)                             \
    X(std::optional<QString>, diningTableName)     \
    X(QString, orderType)                          \
    X(QString, orderStatus)                        \
    X(QString, customerDetails)                    \
    X(qint64, billingUserID)                       \
    X(QString, billingUserName)                    \
    X(std::optional<QString>, discountDetails)     \
    X(std::optional<QString>, chargesDetails)      \
    X(double, subTotal)                            \
    X(double, taxAmount)                           \
    X(double, discountAmount)                      \
    X(double, totalAmount)                         \
    X(std::optional<QString>, paymentStatus)       \
    X(std::optional<QString>, createdBy)           \
    X(std::optional<QString>, creationDateLocal)   \
    X(std::optional<QString>, updatedAt)           \
    X(std::optional<QString>, externalTxnReferenceId) \
    X(std::optional<qint64>, channelId)            \
    X(std::optional<QString>, invoiceNumber)       \
    X(std::optional<qint64>, paxSize)              \
    X(qint64, numReceiptPrints)

// One running order. Its customer block is a customer's name and phone: the
// text and JSON forms are never logged. Written whole, an optional field
// without a value is left out, so an upsert keeps the stored value there.
struct Orders {
    ZT_ROW_CLASS_BODY(Orders, OrderEntityTable, ZT_ORDER_FIELDS)
};
// Keyed by text, so the table keeps SQLite's rowid and the change set its slot.
using OrderEntityCompanion = Companion<OrderEntityTable, true>;

#define ZT_ORDER_TRANSACTION_FIELDS(X)              \
    X(qint64, localId)                              \
    X(std::optional<qint64>, paymentID)             \
    X(QString, orderID)                             \
    X(qint64, accountId)                            \
    X(QString, accountName)                         \
    X(QString, accountType)                         \
    X(double, amount)                               \
    X(std::optional<double>, tenderAmount)          \
    X(std::optional<double>, changeAmount)          \
    X(std::optional<double>, shortAmount)           \
    X(std::optional<QString>, tenderAmountCurrency) \
    X(std::optional<QString>, changeAmountCurrency) \
    X(QString, referenceID)                         \
    X(QString, uniqueReferenceID)                   \
    X(QString, transactionID)                       \
    X(QString, paymentType)                         \
    X(QString, paymentName)                         \
    X(std::optional<QString>, cardType)             \
    X(std::optional<QString>, cardHolderName)       \
    X(std::optional<QString>, expDate)              \
    X(std::optional<QString>, lastFourDigits)       \
    X(std::optional<QString>, acquiringBankCode)    \
    X(std::optional<QString>, approvalCode)         \
    X(std::optional<QString>, bankRRN)              \
    X(std::optional<QString>, batchNo)              \
    X(std::optional<QString>, roc)                  \
    X(bool, manualEntry)                            \
    X(bool, pinVerified)                            \
    X(bool, signatureRequired)                      \
    X(std::optional<qint64>, creditNoteID)          \
    X(std::optional<qint64>, paymentSubID)          \
    X(std::optional<QString>, loyaltyName)          \
    X(std::optional<QString>, partyName)            \
    X(std::optional<QString>, posDate)              \
    X(std::optional<QString>, paymentTerminal)      \
    X(QString, paymentStatus)                       \
    X(std::optional<qint64>, collectedBy)           \
    X(std::optional<QString>, creationDateLocal)    \
    X(std::optional<QString>, creationDateUTC)      \
    X(std::optional<QString>, updatedAt)

// One payment line (one tender) of an order kept on the terminal. It holds
// card holder name, expiry, last four digits and bank RRN: the row, its text
// and JSON forms never reach the log engine.
struct OrderTransactions {
    ZT_ROW_CLASS_BODY(OrderTransactions, OrderTransactionEntityTable, ZT_ORDER_TRANSACTION_FIELDS)
};
using OrderTransactionEntityCompanion = Companion<OrderTransactionEntityTable>;

// The columns a refused write of a payment line shows by length only.
inline QStringList paymentCardColumns() {
    return {QStringLiteral("card_holder_name"), QStringLiteral("exp_date"), QStringLiteral("last_four_digits"),
            QStringLiteral("bank_r_r_n")};
}

}  // namespace zt_database
