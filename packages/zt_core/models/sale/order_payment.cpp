/*
 * Builds an order's payment entry from the account, payment mode and transaction of an attempt,
 * and generates its JSON reader and writer from the header's field list.
 */
#include "zt_core/models/sale/order_payment.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

OrderPayment OrderPayment::create(const Account& account, const Payment& payment, const Transaction& transaction,
                                  double amount) {
    OrderPayment p;
    p.accountName = account.name;
    p.accountType = account.type;
    p.accountId = account.id;
    p.paymentType = payment.key;
    p.paymentName = payment.name;
    p.amount = amount;
    p.referenceId = transaction.referenceId;
    p.uniqueReferenceID = transaction.uniqueReferenceID;
    p.manualEntry = transaction.manualEntry;
    p.cardType = transaction.cardType;
    p.creditNoteID = transaction.creditNoteID;
    // The transaction's number becomes the entry's transactionID; its referenceId is carried
    // separately.
    p.transactionID = transaction.transactionNumber;
    p.lastFourDigits = transaction.lastDigits;
    p.bankRRN = transaction.bankRRN;
    if (payment.key == QLatin1String("PAYMENT_LOYALTY")) p.loyaltyName = transaction.loyaltyName;
    // 0 means not yet numbered, since positions start at 1.
    p.paymentSubID = 0;
    p.pinVerified = false;
    p.signatureRequired = false;
    return p;
}

ZT_DEFINE_FROM_JSON(OrderPayment, ZT_ORDER_PAYMENT_FIELDS)
ZT_DEFINE_TO_JSON(OrderPayment, ZT_ORDER_PAYMENT_FIELDS)

}  // namespace zt_core
