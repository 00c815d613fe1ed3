/*
 * Builds the payment record for each kind of tender. Every builder starts from a default
 * Transaction, copies in its arguments and sets manualEntry, so a field it does not assign keeps
 * the header default: empty text, no status, no credit note. Several tenders share one field for
 * different things, so a reader has to know the tender before interpreting cardType or
 * transactionNumber. The builders keep no shared state and check none of their arguments.
 */
#include "zt_core/models/sale/transaction.h"

namespace zt_core {

Transaction Transaction::cash(const QString& uniqueReferenceID) {
    Transaction t;
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = true;
    return t;
}

// The optional texts collapse to an empty QString, so an absent card type and an empty one look
// the same afterwards. The status stays optional: nullopt is passed on as it is and remains
// distinct from 0. Most arguments are QStrings, so swapping bankRRN and referenceId would still
// compile.
Transaction Transaction::card(const QString& bankRRN, const QString& referenceId, std::optional<qint64> status,
                              const std::optional<QString>& cardType, const std::optional<QString>& lastDigits,
                              const std::optional<QString>& transactionNumber) {
    Transaction t;
    t.referenceId = referenceId;
    t.bankRRN = bankRRN;
    t.status = status;
    t.cardType = cardType.value_or(QString());
    t.lastDigits = lastDigits.value_or(QString());
    t.transactionNumber = transactionNumber.value_or(QString());
    t.manualEntry = false;
    return t;
}

Transaction Transaction::defaultCard(const QString& cardType, const QString& lastDigits,
                                     const QString& transactionNumber, const QString& uniqueReferenceID) {
    Transaction t;
    t.cardType = cardType;
    t.lastDigits = lastDigits;
    t.transactionNumber = transactionNumber;
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = true;
    return t;
}

Transaction Transaction::defaultUPI(const QString& referenceId, const QString& uniqueReferenceID) {
    Transaction t;
    t.referenceId = referenceId;
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = false;
    return t;
}

Transaction Transaction::cloudPayment(const QString& lastDigits, const QString& referenceId,
                                      const QString& transactionNumber) {
    Transaction t;
    t.lastDigits = lastDigits;
    t.referenceId = referenceId;
    t.transactionNumber = transactionNumber;
    t.status = 1;
    t.manualEntry = false;
    return t;
}

Transaction Transaction::bankTransfer(const QString& referenceId, const QString& transactionNumber) {
    Transaction t;
    t.referenceId = referenceId;
    t.transactionNumber = transactionNumber;
    t.status = 1;
    t.manualEntry = false;
    return t;
}

// Differs from bankTransfer in keeping the last digits and in setting manualEntry to true; both
// record status 1 and leave uniqueReferenceID empty.
Transaction Transaction::defaultBankTransfer(const QString& lastDigits, const QString& referenceId,
                                             const QString& transactionNumber) {
    Transaction t;
    t.lastDigits = lastDigits;
    t.referenceId = referenceId;
    t.transactionNumber = transactionNumber;
    t.status = 1;
    t.manualEntry = true;
    return t;
}

// The id is stored twice, as a number and as decimal text: 42 gives creditNoteID 42 and
// transactionNumber "42". Code that changes one must change the other.
Transaction Transaction::creditNote(qint64 creditNoteID, const QString& uniqueReferenceID) {
    Transaction t;
    t.creditNoteID = creditNoteID;
    t.transactionNumber = QString::number(creditNoteID);
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = true;
    return t;
}

Transaction Transaction::loyalty(const QString& loyaltyName, const QString& referenceId,
                                 const QString& transactionNumber, const QString& uniqueReferenceID) {
    Transaction t;
    t.loyaltyName = loyaltyName;
    t.referenceId = referenceId;
    t.transactionNumber = transactionNumber;
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = true;
    return t;
}

// The wallet type travels in cardType, and is empty when none is given.
Transaction Transaction::wallet(const QString& uniqueReferenceID, const std::optional<QString>& walletType) {
    Transaction t;
    t.uniqueReferenceID = uniqueReferenceID;
    t.cardType = walletType.value_or(QString());
    t.manualEntry = true;
    return t;
}

// The voucher code is kept in transactionNumber; creditNoteID stays unset.
Transaction Transaction::voucher(const QString& voucherCode, const QString& uniqueReferenceID) {
    Transaction t;
    t.transactionNumber = voucherCode;
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = true;
    return t;
}

Transaction Transaction::noCharge(const QString& uniqueReferenceID, const std::optional<QString>& referenceId) {
    Transaction t;
    t.uniqueReferenceID = uniqueReferenceID;
    t.referenceId = referenceId.value_or(QString());
    t.manualEntry = true;
    return t;
}

// The bank name goes into cardType and the cheque number into transactionNumber.
Transaction Transaction::cheque(const std::optional<QString>& bankName, const QString& /*chequeDate*/,
                                const QString& chequeNumber, const QString& uniqueReferenceID) {
    Transaction t;
    t.cardType = bankName.value_or(QString());
    t.transactionNumber = chequeNumber;
    t.uniqueReferenceID = uniqueReferenceID;
    t.manualEntry = true;
    return t;
}

}  // namespace zt_core
