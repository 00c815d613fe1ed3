#include "zt_core/models/sale/charge_data.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ChargeData ChargeData::fromJson(const Json& map) {
    ChargeData c;
    c.additionalChargeID = MapParse::parseInt(map, "additionalChargeID");
    c.accountID = MapParse::parseInt(map, "accountID");
    c.accountName = MapParse::parseString(map, "accountName");
    c.appliedOnLevel = MapParse::parseString(map, "appliedOnLevel");
    c.name = MapParse::parseString(map, "name");
    c.nameOnBill = MapParse::parseString(map, "nameOnBill");
    c.chargeType = MapParse::parseString(map, "chargeType");
    c.value = MapParse::parseDouble(map, "value");
    c.taxIDs = MapParse::parseString(map, "taxIDs");
    c.applyOnOrderDelivery = MapParse::parseInt(map, "applyOnOrderDelivery", 0);
    c.maximumOrderValue = MapParse::parseDouble(map, "maximumOrderValue");
    c.applyOnlyOnOnlineOrders = MapParse::parseInt(map, "applyOnlyOnOnlineOrders", 0);
    c.orderTypes = MapParse::parseString(map, "orderTypes");
    c.isAssignedToStore = MapParse::parseInt(map, "isAssignedToStore", 0);
    c.isServiceCharge = MapParse::parseInt(map, "isServiceCharge", 0);
    c.status = MapParse::parseString(map, "status");
    c.isActive = MapParse::parseInt(map, "isActive", 0);
    return c;
}

Json ChargeData::toJson() const {
    Json j = Json::object();
    j["additionalChargeID"] = additionalChargeID;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["appliedOnLevel"] = appliedOnLevel;
    j["name"] = name;
    j["nameOnBill"] = nameOnBill;
    j["chargeType"] = chargeType;
    j["value"] = value;
    j["taxIDs"] = taxIDs;
    j["applyOnOrderDelivery"] = applyOnOrderDelivery;
    j["maximumOrderValue"] = maximumOrderValue;
    j["applyOnlyOnOnlineOrders"] = applyOnlyOnOnlineOrders;
    j["orderTypes"] = orderTypes;
    j["isAssignedToStore"] = isAssignedToStore;
    j["isServiceCharge"] = isServiceCharge;
    j["status"] = status;
    j["isActive"] = isActive;
    return j;
}

ChargeData ChargeData::copyWith(qint64 newAccountID, const QString& newAccountName) const {
    ChargeData copy = *this;
    copy.accountID = newAccountID;
    copy.accountName = newAccountName;
    return copy;
}

}  // namespace zt_core
