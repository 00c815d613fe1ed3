#include "zt_core/models/sale/applied_charge.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

AppliedCharge AppliedCharge::fromJson(const Json& map) {
    AppliedCharge c;
    c.additionalChargeID = MapParse::parseInt(map, "additionalChargeID");
    c.additionalChargeName = MapParse::parseString(map, "additionalChargeName");
    c.accountID = MapParse::parseInt(map, "accountID");
    c.accountName = MapParse::parseString(map, "accountName");
    c.additionalChargePrice = MapParse::parseDouble(map, "additionalChargePrice");
    c.additionalChargeValue = MapParse::parseDouble(map, "additionalChargeValue");
    c.appliedOnLevel = MapParse::parseString(map, "appliedOnLevel");
    c.chargeType = MapParse::parseString(map, "chargeType");
    c.taxes = MapParse::listOrEmpty(map, "taxes", CalculatedTax::fromJson);
    return c;
}

Json AppliedCharge::toJson() const {
    Json taxList = Json::array();
    for (const CalculatedTax& t : taxes) taxList.push_back(t.toJson());
    Json j = Json::object();
    j["additionalChargeID"] = additionalChargeID;
    j["additionalChargeName"] = additionalChargeName;
    j["accountID"] = accountID;
    j["accountName"] = accountName;
    j["additionalChargePrice"] = additionalChargePrice;
    j["additionalChargeValue"] = additionalChargeValue;
    j["appliedOnLevel"] = appliedOnLevel;
    j["chargeType"] = chargeType;
    j["taxes"] = std::move(taxList);
    return j;
}

}  // namespace zt_core
