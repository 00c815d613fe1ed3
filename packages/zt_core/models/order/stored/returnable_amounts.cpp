/*
 * Writes the tax, discount and charge records as JSON objects, turning their minor-unit amounts
 * back into major units on the way out, and builds the text key of a bundle reference.
 */
#include "zt_core/models/order/stored/returnable_amounts.h"

namespace zt_core {

namespace {

// The cast comes before the division, so 1250 gives 12.5 and not 12.
double major(qint64 minor) { return static_cast<double>(minor) / 100; }

}  // namespace

Json ReturnableTax::toJson() const {
    Json j = Json::object();
    j["taxID"] = taxID;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["taxValue"] = major(amountMinor);
    j["taxPercentage"] = percentage;
    // One name fills both keys.
    j["nameOnBill"] = name;
    j["taxName"] = name;
    j["isIGST"] = isIGST;
    return j;
}

Json ReturnableDiscount::toJson() const {
    Json j = Json::object();
    j["discountID"] = discountID;
    j["discountName"] = discountName;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    // The price key carries the money amount, the value key below the rate or figure it was worked
    // out from.
    j["discountPrice"] = major(amountMinor);
    j["discountType"] = discountType;
    j["discountValue"] = value;
    return j;
}

Json ReturnableCharge::toJson() const {
    Json j = Json::object();
    j["additionalChargeID"] = additionalChargeID;
    j["additionalChargeName"] = additionalChargeName;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["additionalChargePrice"] = major(amountMinor);
    j["additionalChargeValue"] = value;
    j["appliedOnLevel"] = appliedOnLevel;
    j["chargeType"] = chargeType;
    return j;
}

// The colon keeps bundle 1 with sub id 23 apart from bundle 12 with sub id 3.
QString ReturnableBundleRef::key() const { return QString::number(bundleId) + QLatin1Char(':') + QString::number(bundleSubId); }

}  // namespace zt_core
