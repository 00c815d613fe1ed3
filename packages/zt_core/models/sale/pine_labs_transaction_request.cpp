/*
 * Builds the Pine Labs request body and its masked log form. Both start from toJson, so the log
 * shows the fields that are sent, with the credentials replaced.
 */
#include "zt_core/models/sale/pine_labs_transaction_request.h"

#include <cmath>

#include "zt_core/utils/number_formatter.h"

namespace zt_core {

namespace {

const char* const kMasked = "***";

}  // namespace

// The amount is stored unchanged and must already be in hundredths: pass 1999 for 19.99, since a
// plain 19.99 would go out as 20.
PineLabsTransactionRequest PineLabsTransactionRequest::pineLabsVoidPaymentRequest(
    const QString& allowedPaymentMode, const QString& imei, const QString& merchantID,
    const QString& merchantStorePosCode, const QString& securityToken, double amount,
    const QString& transactionNumber, const QString& userID) {
    PineLabsTransactionRequest r;
    r.transactionNumber = transactionNumber;
    r.sequenceNumber = 99;
    r.allowedPaymentMode = allowedPaymentMode;
    r.amount = amount;
    r.userID = userID;
    r.merchantID = merchantID;
    r.securityToken = securityToken;
    r.imei = imei;
    r.merchantStorePosCode = merchantStorePosCode;
    r.autoCancelDurationInMinutes = 1;
    return r;
}

double PineLabsTransactionRequest::minorUnits(double amountDue) {
    // The last rounding removes the error of the multiplication: 0.29 * 100.0 gives 28.999...,
    // which becomes 29.
    return std::round(NumberFormatter::roundDouble(amountDue) * 100.0);
}

Json PineLabsTransactionRequest::toJson() const {
    Json j = Json::object();
    j["TransactionNumber"] = transactionNumber;
    j["SequenceNumber"] = sequenceNumber;
    j["AllowedPaymentMode"] = allowedPaymentMode;
    j["Amount"] = std::round(amount);
    j["UserID"] = userID;
    j["MerchantID"] = merchantID;
    j["SecurityToken"] = securityToken;
    j["IMEI"] = imei;
    j["MerchantStorePosCode"] = merchantStorePosCode;
    j["autoCancelDurationInMinutes"] = autoCancelDurationInMinutes;
    return j;
}

Json PineLabsTransactionRequest::toLogJson() const {
    // A field added to toJson appears here unmasked, so a new credential needs its own line below.
    // Empty credentials are masked too.
    Json j = toJson();
    j["MerchantID"] = kMasked;
    j["SecurityToken"] = kMasked;
    return j;
}

QString PineLabsTransactionRequest::toString() const {
    return QStringLiteral("PineLabsTransactionRequest") + QString::fromStdString(toLogJson().dump());
}

}  // namespace zt_core
