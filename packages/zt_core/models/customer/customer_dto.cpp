#include "zt_core/models/customer/customer_dto.h"

#include "zt_core/models/customer/customer_info_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CreditNote, ZT_CREDIT_NOTE_FIELDS)
ZT_DEFINE_TO_JSON(CreditNote, ZT_CREDIT_NOTE_FIELDS)

ZT_DEFINE_FROM_JSON(CustomerDto, ZT_CUSTOMER_DTO_FIELDS)
ZT_DEFINE_TO_JSON(CustomerDto, ZT_CUSTOMER_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(CustomerResponse, ZT_CUSTOMER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(CustomerResponse, ZT_CUSTOMER_RESPONSE_FIELDS)

namespace {

// The one billing address a customer without address rows is given, from the
// record's own fields; the caller sets what the two shapes fill differently.
template <typename Record>
Address ownBillingAddress(const Record& c, qint64 customerId) {
    Address a;
    a.ID = 0;
    a.customerID = customerId;
    a.addressType = QStringLiteral("BILLING");
    a.addressLine1 = c.addressLine1;
    a.addressLine2 = c.addressLine2;
    a.city = c.city;
    a.state = c.state;
    a.country = c.country;
    a.pincode = c.pincode;
    a.landmark = c.landmark;
    a.isPrimaryAddress = 1;
    a.isActive = 1;
    a.name = c.firstName;
    a.email = c.email;
    a.phone = c.phone;
    a.gstNumber = c.gstNumber;
    return a;
}

}  // namespace

std::vector<Address> CustomerDto::allAddress() const {
    if (!address.empty()) return address;
    Address own = ownBillingAddress(*this, customerID);
    own.countryCode = country;
    return {own};
}

CustomerMainDto CustomerMainDto::fromJson(const Json& map) {
    auto text = [&](std::string_view key) { return MapParse::parseString(map, key); };
    CustomerMainDto c;
    c.custID = MapParse::parseInt(map, "custID");
    c.countryCodeForCompanyPerson = text("countryCodeForCompanyPerson");
    c.phoneCode = text("phoneCode");
    c.countryCode = text("countryCode");
    c.customerAccountID = MapParse::parseInt(map, "customerAccountID");
    c.customerAccountName = text("customerAccountName");
    c.customerType = text("customerType");
    c.firstName = text("firstName");
    c.middleName = text("middleName");
    c.lastName = text("lastName");
    c.email = text("email");
    c.phone = text("phone");
    c.addressLine1 = text("addressLine1");
    c.addressLine2 = text("addressLine2");
    c.city = text("city");
    c.state = text("state");
    c.country = text("country");
    c.pincode = text("pincode");
    c.gender = text("gender");
    c.notes = text("notes");
    c.landmark = text("landmark");
    c.DOB = text("DOB");
    c.anniversary = text("anniversary");
    c.gstNumber = text("gstNumber");
    c.companyContactPersonName = text("companyContactPersonName");
    c.companyContactPersonPhone = text("companyContactPersonPhone");
    c.orderCount = MapParse::parseInt(map, "orderCount");
    c.purchase = MapParse::parseDouble(map, "purchase");
    c.discount = MapParse::parseDouble(map, "discount");
    c.revenuePerOrder = MapParse::parseDouble(map, "revenuePerOrder");
    c.discountPerOrder = MapParse::parseDouble(map, "discountPerOrder");
    c.balance = MapParse::parseDouble(map, "balance");
    c.priceListID = MapParse::parseInt(map, "priceListID");
    c.passportNumber = text("passportNumber");
    c.customerGroupID = MapParse::parseInt(map, "customerGroupID");
    c.panNumber = text("panNumber");
    c.aadharNumber = text("aadharNumber");
    c.address = text("address");
    c.customerGroupName = text("customerGroupName");
    c.createdOnLocal = text("createdOnLocal");
    c.createdOnUTC = text("createdOnUTC");
    // The same key again, as rows: a text there is the one-line address only.
    const Json* value = MapParse::lookup(map, "address");
    if (MapParse::hasKey(map, "address") && !(value && value->is_string())) {
        c.addresses = MapParse::requiredList(map, "address", Address::fromJson);
    }
    return c;
}

CustomerMainDto CustomerMainDto::fromSearchRecord(const CustomerDto& s) {
    CustomerMainDto c;
    c.custID = s.customerID;
    c.countryCodeForCompanyPerson = s.countryCodeForCompanyPerson;
    c.phoneCode = s.phoneCode;
    c.countryCode = s.country;
    c.customerAccountID = s.accountID;
    c.customerAccountName = s.customerAccountName.isEmpty() ? s.accountName : s.customerAccountName;
    c.customerType = s.customerType;
    c.firstName = s.firstName;
    c.middleName = s.middleName;
    c.lastName = s.lastName;
    c.email = s.email;
    c.phone = s.phone;
    c.addressLine1 = s.addressLine1;
    c.addressLine2 = s.addressLine2;
    c.city = s.city;
    c.state = s.state;
    c.country = s.country;
    c.pincode = s.pincode;
    c.gender = s.gender;
    c.notes = s.notes;
    c.landmark = s.landmark;
    c.DOB = s.DOB;
    c.anniversary = s.anniversary;
    c.gstNumber = s.gstNumber;
    c.companyContactPersonName = s.companyContactPersonName;
    c.companyContactPersonPhone = s.companyContactPersonPhone;
    c.orderCount = s.orderCount;
    c.purchase = s.purchase;
    c.discount = s.discount;
    c.revenuePerOrder = s.revenuePerOrder;
    c.discountPerOrder = s.discountPerOrder;
    c.balance = s.balance;
    c.priceListID = s.priceListID;
    c.passportNumber = s.passportNumber;
    c.customerGroupID = s.customerGroupID;
    c.panNumber = s.panNumber;
    c.aadharNumber = s.aadharNumber;
    c.address = s.addressLine1;
    c.createdOnLocal = s.createdOnLocal;
    c.createdOnUTC = s.createdOnUTC;
    c.addresses = s.address;
    return c;
}

std::vector<Address> CustomerMainDto::allAddress() const {
    if (!addresses.empty()) return addresses;
    Address own = ownBillingAddress(*this, custID);
    own.location = address;
    own.countryCode = countryCode;
    return {own};
}

}  // namespace zt_core
