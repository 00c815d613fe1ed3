/*
 * Gives a payment record its starting values for a tender type, with zero amounts and empty
 * references.
 */
#include "zt_core/order_creation/order_payment_builder.h"

#include "zt_core/utils/date_time_utils.h"

namespace zt_core {

OrderPayment OrderPaymentBuilder::createPayment(const QString& tenderType) {
    // Used only for the comparisons, so "card" matches while paymentType and paymentName keep the
    // caller's spelling.
    const QString upper = tenderType.toUpper();
    OrderPayment p;
    p.accountName = QStringLiteral("AccountNameHere");
    p.accountType = QStringLiteral("AccountTypeHere");
    p.amount = 0;
    p.accountId = 0;
    p.referenceId = QString();
    p.uniqueReferenceID = QString();
    p.manualEntry = false;
    // A tender that matches none of the three, such as "cash", gets no card type or terminal here;
    // UPI gets a terminal only.
    if (upper == QLatin1String("WALLET")) p.cardType = QStringLiteral("WALLET_OTHER");
    if (upper == QLatin1String("CARD")) p.cardType = QStringLiteral("CARD_OTHER");
    p.shortAmount = 0.0;
    p.transactionID = QString();
    p.paymentType = tenderType;
    p.paymentName = tenderType;
    p.paymentSubID = 0;
    p.partyName = QString();
    p.pinVerified = false;
    p.signatureRequired = false;
    // The text has milliseconds but no UTC offset.
    p.posDate = DateTimeUtils::now().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (upper == QLatin1String("CARD")) p.paymentTerminal = QStringLiteral("PINELABS");
    if (upper == QLatin1String("UPI")) p.paymentTerminal = QStringLiteral("EPOS_UPI");
    return p;
}

}  // namespace zt_core
