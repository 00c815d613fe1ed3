#pragma once

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

// A sale or void request of the Pine Labs cloud terminal. "MerchantID" and
// "SecurityToken" are credentials: they travel in the body only, and the log
// forms (toLogJson, toString) carry them masked.
struct PineLabsTransactionRequest {
    QString transactionNumber;
    qint64 sequenceNumber = 99;
    QString allowedPaymentMode;
    double amount = 0;  // in minor units (hundredths)
    QString userID;
    QString merchantID;
    QString securityToken;
    QString imei;
    QString merchantStorePosCode;
    qint64 autoCancelDurationInMinutes = 1;

    static PineLabsTransactionRequest pineLabsVoidPaymentRequest(
        const QString& allowedPaymentMode, const QString& imei, const QString& merchantID,
        const QString& merchantStorePosCode, const QString& securityToken, double amount,
        const QString& transactionNumber, const QString& userID);

    // An amount in the major unit as the terminal counts it: two-decimal
    // rounded, times 100, to the nearest whole hundredth (19.99 gives 1999).
    static double minorUnits(double amountDue);

    // The body sent to the terminal. "Amount" is always a whole number of
    // hundredths: amount times 100 in binary floating point is not (19.99 gives
    // 1998.999...), and the terminal must not be asked for a fraction of one.
    Json toJson() const;
    // The body with the two credentials masked, for logs.
    Json toLogJson() const;
    QString toString() const;

    bool operator==(const PineLabsTransactionRequest&) const = default;
};

}  // namespace zt_core
