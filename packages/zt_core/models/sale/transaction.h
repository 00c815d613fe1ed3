#pragma once

#include <optional>
#include <variant>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A paid tender as the payment strategy saw it; the named constructions are
// the one way each tender fills it.
struct Transaction {
    QString referenceId;
    QString cardType;
    QString transactionNumber;
    QString lastDigits;
    std::optional<qint64> creditNoteID;
    QString uniqueReferenceID;
    bool manualEntry = false;
    QString bankRRN;
    QString loyaltyName;
    std::optional<qint64> status;

    static Transaction cash(const QString& uniqueReferenceID);
    static Transaction card(const QString& bankRRN, const QString& referenceId, std::optional<qint64> status,
                            const std::optional<QString>& cardType = std::nullopt,
                            const std::optional<QString>& lastDigits = std::nullopt,
                            const std::optional<QString>& transactionNumber = std::nullopt);
    static Transaction defaultCard(const QString& cardType, const QString& lastDigits,
                                   const QString& transactionNumber, const QString& uniqueReferenceID);
    static Transaction defaultUPI(const QString& referenceId, const QString& uniqueReferenceID);
    static Transaction cloudPayment(const QString& lastDigits, const QString& referenceId,
                                    const QString& transactionNumber);
    static Transaction bankTransfer(const QString& referenceId, const QString& transactionNumber);
    static Transaction defaultBankTransfer(const QString& lastDigits, const QString& referenceId,
                                           const QString& transactionNumber);
    static Transaction creditNote(qint64 creditNoteID, const QString& uniqueReferenceID);
    static Transaction loyalty(const QString& loyaltyName, const QString& referenceId,
                               const QString& transactionNumber, const QString& uniqueReferenceID);
    static Transaction wallet(const QString& uniqueReferenceID, const std::optional<QString>& walletType = std::nullopt);
    static Transaction voucher(const QString& voucherCode, const QString& uniqueReferenceID);
    static Transaction noCharge(const QString& uniqueReferenceID,
                                const std::optional<QString>& referenceId = std::nullopt);
    // The cheque date is asked for on the screen but not kept.
    static Transaction cheque(const std::optional<QString>& bankName, const QString& chequeDate,
                              const QString& chequeNumber, const QString& uniqueReferenceID);

    bool operator==(const Transaction&) const = default;
};

// Started on a terminal or remote rail; the result is polled with referenceId.
struct TransactionInitiated {
    QString referenceId;
    QString message;
    qint64 resultCode = 0;
    // Bank transfer details shown to the customer.
    QString requestId;
    QString expiry;
    QString paymentRequestId;
    QString accountNumber;
    std::optional<double> fee;
    std::optional<double> feeTax;

    bool operator==(const TransactionInitiated&) const = default;
};

struct TransactionError {
    qint64 code = -1;
    QString message;

    // The rails report an expired payment request with these codes.
    bool isExpired() const { return code == 415 || code == -11; }
    bool operator==(const TransactionError&) const = default;
};

struct TransactionCancelled {
    QString referenceId;
    QString message;
    bool success = false;

    bool operator==(const TransactionCancelled&) const = default;
};

// No attempt was made (a rail without a status check).
struct TransactionEmpty {
    bool operator==(const TransactionEmpty&) const = default;
};

// The outcome of one payment attempt.
using Txn = std::variant<Transaction, TransactionInitiated, TransactionError, TransactionCancelled, TransactionEmpty>;

}  // namespace zt_core
