#include "zt_core/models/customer/customer_address.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

CustomerAddress CustomerAddress::fromJson(const Json& map) {
    CustomerAddress a;
    a.addressLine1 = MapParse::parseString(map, "addressLine1");
    a.addressLine2 = MapParse::optionalText(map, "addressLine2");
    a.addressType = addressTypeFromKey(MapParse::parseString(map, "addressType"));
    a.city = MapParse::parseString(map, "city");
    a.country = MapParse::parseString(map, "country");
    a.customerID = MapParse::parseIntOrNull(map, "customerID");
    a.countryCode = MapParse::optionalText(map, "countryCode");
    a.id = MapParse::parseIntOrNull(map, "ID");
    a.isActive = MapParse::parseIntOrNull(map, "isActive");
    a.isPrimaryAddress = MapParse::parseIntOrNull(map, "isPrimaryAddress");
    a.landmark = MapParse::optionalText(map, "landmark");
    a.localID = MapParse::parseIntOrNull(map, "localID");
    a.location = MapParse::parseString(map, "location");
    a.pincode = MapParse::parseString(map, "pincode");
    a.phone = MapParse::parseString(map, "phone");
    a.state = MapParse::parseString(map, "state");
    return a;
}

Json CustomerAddress::toJson() const {
    Json j = Json::object();
    j["addressLine1"] = addressLine1;
    j["addressLine2"] = addressLine2.value_or(QString());
    j["addressType"] = addressTypeKey(addressType);
    j["city"] = city;
    j["country"] = country;
    j["customerID"] = customerID.value_or(0);
    j["countryCode"] = countryCode.value_or(QString());
    j["ID"] = id.value_or(0);
    j["isActive"] = isActive.value_or(1);
    j["isPrimaryAddress"] = isPrimaryAddress.value_or(0);
    j["landmark"] = landmark.value_or(QString());
    j["localID"] = localID.value_or(0);
    j["location"] = location;
    j["pincode"] = pincode;
    j["phone"] = phone;
    j["state"] = state;
    return j;
}

}  // namespace zt_core
