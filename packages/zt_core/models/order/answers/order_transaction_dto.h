#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// One payment line of an order, one field per column of the local
// order-transaction table, in the table's order and of the column's type.
// Payments of an order saved offline are stored this way; localId is the
// table's own row number. It carries card details as the terminal reports
// them (holder name, expiry, last four digits, bank RRN), never a full card
// number: keep it out of logs.
struct OrderTransactionDTO {
    std::optional<qint64> localId;
    std::optional<qint64> paymentID;
    QString orderID;
    qint64 accountId = -1;
    QString accountName;
    QString accountType;
    double amount = 0;
    std::optional<double> tenderAmount;
    std::optional<double> changeAmount;
    std::optional<double> shortAmount;
    std::optional<QString> tenderAmountCurrency;
    std::optional<QString> changeAmountCurrency;
    QString referenceID;
    QString uniqueReferenceID;
    QString transactionID;
    QString paymentType;
    QString paymentName;
    std::optional<QString> cardType;
    std::optional<QString> cardHolderName;
    std::optional<QString> expDate;
    std::optional<QString> lastFourDigits;
    std::optional<QString> acquiringBankCode;
    std::optional<QString> approvalCode;
    std::optional<QString> bankRRN;
    std::optional<QString> batchNo;
    std::optional<QString> roc;
    bool manualEntry = false;
    bool pinVerified = false;
    bool signatureRequired = false;
    std::optional<qint64> creditNoteID;
    std::optional<qint64> paymentSubID;
    std::optional<QString> loyaltyName;
    std::optional<QString> partyName;
    std::optional<QString> posDate;
    std::optional<QString> paymentTerminal;
    QString paymentStatus = QStringLiteral("SUCCESS");
    std::optional<qint64> collectedBy;
    std::optional<QString> creationDateLocal;
    std::optional<QString> creationDateUTC;
    std::optional<QString> updatedAt;
};

}  // namespace zt_core
