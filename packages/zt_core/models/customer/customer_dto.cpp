#include "zt_core/models/customer/customer_dto.h"

#include "zt_core/json/map_parse.h"
#include "zt_core/models/customer/customer_info_response.h"

namespace zt_core {

namespace {

QString text(const Json& map, std::string_view key) { return MapParse::parseString(map, key); }

CustomerAddress billingFallback(qint64 customerId, const QString& line1, const QString& line2, const QString& city,
                                const QString& state, const QString& country, const QString& pincode,
                                const QString& landmark, const QString& location, const QString& countryCode,
                                const QString& phone) {
    CustomerAddress a;
    a.id = 0;
    a.customerID = customerId;
    a.addressType = AddressType::billing;
    a.addressLine1 = line1;
    a.addressLine2 = line2;
    a.city = city;
    a.state = state;
    a.country = country;
    a.pincode = pincode;
    a.landmark = landmark;
    a.location = location;
    a.isPrimaryAddress = 1;
    a.isActive = 1;
    a.countryCode = countryCode;
    a.phone = phone;
    return a;
}

}  // namespace

CustomerDto CustomerDto::fromJson(const Json& map) {
    CustomerDto c;
    c.customerID = MapParse::parseInt(map, "customerID");
    c.accountID = MapParse::parseInt(map, "accountID");
    c.accountName = text(map, "accountName");
    c.customerType = text(map, "customerType");
    c.gstNumber = text(map, "gstNumber");
    c.customerAccountName = text(map, "customerAccountName");
    c.companyContactPersonName = text(map, "companyContactPersonName");
    c.countryCodeForCompanyPerson = text(map, "countryCodeForCompanyPerson");
    c.companyContactPersonPhone = text(map, "companyContactPersonPhone");
    c.firstName = text(map, "firstName");
    c.middleName = text(map, "middleName");
    c.lastName = text(map, "lastName");
    c.DOB = text(map, "DOB");
    c.gender = text(map, "gender");
    c.phoneCode = text(map, "phoneCode");
    c.phone = text(map, "phone");
    c.email = text(map, "email");
    c.passportNumber = text(map, "passportNumber");
    c.addressLine1 = text(map, "addressLine1");
    c.addressLine2 = text(map, "addressLine2");
    c.city = text(map, "city");
    c.state = text(map, "state");
    c.country = text(map, "country");
    c.pincode = text(map, "pincode");
    c.landmark = text(map, "landmark");
    c.anniversary = text(map, "anniversary");
    c.availablePoints = MapParse::parseDouble(map, "availablePoints");
    c.notes = text(map, "notes");
    c.panNumber = text(map, "panNumber");
    c.aadharNumber = text(map, "aadharNumber");
    c.priceListID = MapParse::parseInt(map, "priceListID");
    c.purchase = MapParse::parseDouble(map, "purchase");
    c.discount = MapParse::parseDouble(map, "discount");
    c.revenuePerOrder = MapParse::parseDouble(map, "revenuePerOrder");
    c.discountPerOrder = MapParse::parseDouble(map, "discountPerOrder");
    c.balance = MapParse::parseDouble(map, "balance");
    c.address = MapParse::requiredList(map, "address", CustomerAddress::fromJson);
    const auto orders = MapParse::optionalTextList(map, "orders");
    if (!orders) throw JsonReadError("Expected a list of texts under key : orders");
    c.orders = *orders;
    return c;
}

std::vector<CustomerAddress> CustomerDto::allAddress() const {
    if (!address.empty()) return address;
    return {billingFallback(customerID, addressLine1, addressLine2, city, state, country, pincode, landmark, QString(),
                            country, phone)};
}

CustomerMainDto CustomerMainDto::fromJson(const Json& map) {
    CustomerMainDto c;
    c.custID = MapParse::parseInt(map, "custID");
    c.countryCodeForCompanyPerson = text(map, "countryCodeForCompanyPerson");
    c.phoneCode = text(map, "phoneCode");
    c.countryCode = text(map, "countryCode");
    c.customerAccountID = MapParse::parseInt(map, "customerAccountID");
    c.customerAccountName = text(map, "customerAccountName");
    c.customerType = text(map, "customerType");
    c.firstName = text(map, "firstName");
    c.middleName = text(map, "middleName");
    c.lastName = text(map, "lastName");
    c.email = text(map, "email");
    c.phone = text(map, "phone");
    c.addressLine1 = text(map, "addressLine1");
    c.addressLine2 = text(map, "addressLine2");
    c.city = text(map, "city");
    c.state = text(map, "state");
    c.country = text(map, "country");
    c.pincode = text(map, "pincode");
    c.gender = text(map, "gender");
    c.notes = text(map, "notes");
    c.landmark = text(map, "landmark");
    c.DOB = text(map, "DOB");
    c.anniversary = text(map, "anniversary");
    c.gstNumber = text(map, "gstNumber");
    c.companyContactPersonName = text(map, "companyContactPersonName");
    c.companyContactPersonPhone = text(map, "companyContactPersonPhone");
    c.purchase = MapParse::parseDouble(map, "purchase");
    c.discount = MapParse::parseDouble(map, "discount");
    c.revenuePerOrder = MapParse::parseDouble(map, "revenuePerOrder");
    c.discountPerOrder = MapParse::parseDouble(map, "discountPerOrder");
    c.balance = MapParse::parseDouble(map, "balance");
    c.priceListID = MapParse::parseInt(map, "priceListID");
    c.passportNumber = text(map, "passportNumber");
    c.panNumber = text(map, "panNumber");
    c.aadharNumber = text(map, "aadharNumber");
    if (MapParse::hasKey(map, "address")) {
        const Json& value = map.at("address");
        if (value.is_string()) {
            c.address = QString::fromStdString(value.get<std::string>());
        } else if (value.is_array()) {
            c.address = QString::fromStdString(jsonTextForm(value));
            c.addresses = MapParse::requiredList(map, "address", CustomerAddress::fromJson);
        } else {
            throw JsonReadError("Expected a text or a list under key : address");
        }
    }
    return c;
}

std::vector<CustomerAddress> CustomerMainDto::allAddress() const {
    if (!addresses.empty()) return addresses;
    return {billingFallback(custID, addressLine1, addressLine2, city, state, country, pincode, landmark, address,
                            countryCode, phone)};
}

}  // namespace zt_core
