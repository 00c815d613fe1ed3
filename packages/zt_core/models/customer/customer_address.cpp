#include "zt_core/models/customer/customer_address.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/address.h"

namespace zt_core {

namespace {

AddressType addressTypeByName(const QString& name) {
    return name.compare(QLatin1String("shipping"), Qt::CaseInsensitive) == 0 ? AddressType::shipping
                                                                              : AddressType::billing;
}

}  // namespace

CustomerAddress CustomerAddress::fromJson(const Json& map) {
    CustomerAddress a;
    a.addressLine1 = MapParse::parseString(map, "addressLine1");
    a.addressLine2 = MapParse::parseString(map, "addressLine2");
    a.city = MapParse::parseString(map, "city");
    a.state = MapParse::parseString(map, "state");
    a.country = MapParse::parseString(map, "country");
    a.pincode = MapParse::parseString(map, "pincode");
    a.phone = MapParse::parseString(map, "phone");
    a.addressType = addressTypeByName(MapParse::parseString(map, "addressType"));
    a.ID = MapParse::parseInt(map, "ID");
    a.customerID = MapParse::parseInt(map, "customerID");
    a.countryCode = MapParse::parseString(map, "countryCode");
    a.isPrimaryAddress = MapParse::parseInt(map, "isPrimaryAddress");
    a.landmark = MapParse::parseString(map, "landmark");
    a.localID = MapParse::parseInt(map, "localID");
    a.location = MapParse::parseString(map, "location");
    a.isActive = MapParse::parseInt(map, "isActive");
    return a;
}

CustomerAddress CustomerAddress::fromAddress(const Address& address) {
    CustomerAddress a;
    a.addressLine1 = address.addressLine1;
    a.addressLine2 = address.addressLine2;
    a.city = address.city;
    a.state = address.state;
    a.country = address.country;
    a.pincode = address.pincode;
    a.phone = address.phone;
    a.addressType = addressTypeByName(address.addressType);
    a.ID = address.ID;
    a.customerID = address.customerID;
    a.countryCode = address.countryCode;
    a.isPrimaryAddress = address.isPrimaryAddress;
    a.landmark = address.landmark;
    a.location = address.location;
    a.isActive = address.isActive;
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
    j["ID"] = ID.value_or(0);
    j["isActive"] = isActive.value_or(1);
    j["isPrimaryAddress"] = isPrimaryAddress.value_or(0);
    j["landmark"] = landmark.value_or(QString());
    j["localID"] = localID.value_or(0);
    j["location"] = location.value_or(QString());
    j["pincode"] = pincode;
    j["phone"] = phone;
    j["state"] = state;
    return j;
}

bool CustomerAddress::isAddressValid() const {
    for (const QString* part : {&addressLine1, &city, &state, &country, &pincode}) {
        if (part->trimmed().isEmpty()) return false;
    }
    return true;
}

QString CustomerAddress::address() const {
    QString line = addressLine1;
    if (addressLine2 && !addressLine2->isEmpty()) line += QStringLiteral(", ") + *addressLine2;
    for (const QString* part : {&city, &state, &country, &pincode}) line += QStringLiteral(", ") + *part;
    return line;
}

}  // namespace zt_core
