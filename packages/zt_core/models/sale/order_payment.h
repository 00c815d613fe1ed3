/*
 * Defines the payment entry stored with an order, together with the field list that drives its
 * JSON form. create fills an entry from an account, a payment mode and a transaction, the payment
 * screen's return gives it its position, and toJson and fromJson carry it to and from the written
 * form. The members are declared by hand, so the list and the struct have to be kept in step.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/transaction.h"

namespace zt_core {

// Each entry gives the JSON kind, the member and the key. A new member needs an entry here to be
// read and written, and its kind must fit the member's type: the NullableText and OrNull kinds
// belong to the std::optional members.
#define ZT_ORDER_PAYMENT_FIELDS(F)                                \
    F(Text, accountName, "accountName")                           \
    F(Text, accountType, "accountType")                           \
    F(Real, amount, "amount")                                     \
    F(Int, accountId, "accountId")                                \
    F(Text, referenceId, "referenceId")                           \
    F(Text, uniqueReferenceID, "uniqueReferenceID")               \
    F(Flag, manualEntry, "manualEntry")                           \
    F(Text, cardType, "cardType")                                 \
    F(NumberAsRealOrNull, tenderAmount, "tenderAmount")           \
    F(NumberAsRealOrNull, changeAmount, "changeAmount")           \
    F(NullableText, tenderAmountCurrency, "tenderAmountCurrency") \
    F(NullableText, changeAmountCurrency, "changeAmountCurrency") \
    F(NumberAsRealOrNull, shortAmount, "shortAmount")             \
    F(IntOrNull, creditNoteID, "creditNoteID")                    \
    F(NullableText, loyaltyName, "loyaltyName")                   \
    F(Text, transactionID, "transactionID")                       \
    F(NullableText, acquiringBankCode, "acquiringBankCode")       \
    F(NullableText, approvalCode, "approvalCode")                 \
    F(Text, lastFourDigits, "lastFourDigits")                     \
    F(Text, paymentType, "paymentType")                           \
    F(Text, paymentName, "paymentName")                           \
    F(IntOr<0>, paymentSubID, "paymentSubID")                     \
    F(NullableText, cardHolderName, "cardHolderName")             \
    F(NullableText, expDate, "expDate")                           \
    F(NullableText, partyName, "partyName")                       \
    F(NullableText, batchNo, "batchNo")                           \
    F(NullableText, roc, "roc")                                   \
    F(Flag, pinVerified, "pinVerified")                           \
    F(Flag, signatureRequired, "signatureRequired")               \
    F(Text, bankRRN, "bankRRN")                                   \
    F(NullableText, posDate, "posDate")                           \
    F(NullableText, paymentTerminal, "paymentTerminal")

// The payment entry of an order as the back office receives it. The fields
// nothing here fills (tendered and change amounts, card-terminal details) are
// still written, as null.
struct OrderPayment {
    QString accountName;
    QString accountType;
    // Taken from create's own argument, not from the transaction.
    double amount = 0;
    // -1 stands for no account, the same default as Account::id.
    qint64 accountId = -1;
    QString referenceId;
    QString uniqueReferenceID;
    bool manualEntry = false;
    QString cardType;
    // Unset differs from zero: a missing tender amount is written as null, an amount of 0 as a
    // number.
    std::optional<double> tenderAmount;
    std::optional<double> changeAmount;
    std::optional<QString> tenderAmountCurrency;
    std::optional<QString> changeAmountCurrency;
    std::optional<double> shortAmount;
    std::optional<qint64> creditNoteID;
    // For a PAYMENT_CASH entry, create leaves this unset even if the transaction has a loyalty
    // name.
    std::optional<QString> loyaltyName;
    QString transactionID;
    std::optional<QString> acquiringBankCode;
    std::optional<QString> approvalCode;
    QString lastFourDigits;
    // The tender key, such as "PAYMENT_CASH"; the display text goes into paymentName.
    QString paymentType;
    QString paymentName;
    qint64 paymentSubID = 0;  // position in the order from 1, set when the payment screen returns
    std::optional<QString> cardHolderName;
    std::optional<QString> expDate;
    std::optional<QString> partyName;
    std::optional<QString> batchNo;
    std::optional<QString> roc;
    bool pinVerified = false;
    bool signatureRequired = false;
    QString bankRRN;
    std::optional<QString> posDate;
    std::optional<QString> paymentTerminal;

    // The entry of a successful attempt; the loyalty name is kept only under
    // the loyalty payment mode.
    static OrderPayment create(const Account& account, const Payment& payment, const Transaction& transaction,
                               double amount);

    // Reads the written form back (stored orders keep their tenders in it).
    static OrderPayment fromJson(const Json& map);
    Json toJson() const;

    // Compares every member, including paymentSubID, so the same tender at positions 1 and 2 is
    // unequal. Amounts compare exactly: 0.1 + 0.2 does not equal 0.3.
    bool operator==(const OrderPayment&) const = default;
};

}  // namespace zt_core
