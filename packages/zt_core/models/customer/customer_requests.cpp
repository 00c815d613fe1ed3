/*
 * Builds the body that creates a customer or a company. The two factories each fill the fields
 * that fit their kind of customer and leave the others at their defaults; toJson then serves both.
 * It splits the one entered name into three parts and repeats the phone and the addresses under
 * the several keys the body uses. Some keys are written even without a value, others only when
 * there is one.
 */
#include "zt_core/json/map_parse.h"

#include "zt_core/json/record_fields.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/utils/name_utils.h"

namespace zt_core {

Json AddressRequest::toJson() const {
    Json j = Json::object();
    j["addressLine1"] = addressLine1;
    j["addressLine2"] = addressLine2;
    j["city"] = city;
    j["state"] = state;
    j["country"] = country;
    j["pincode"] = pincode;
    j["phone"] = phone;
    j["isActive"] = 1;
    // An id is sent only when it is above 0: a missing id and 0, the id of an address made up from
    // a customer's own fields, both leave the key out.
    if (id && *id > 0) j["ID"] = *id;
    j["addressType"] = addressType;
    return j;
}

CustomerCreateRequest CustomerCreateRequest::createCustomer(
    CustomerType customerType, std::optional<QString> email, const QString& name, std::optional<Gender> gender,
    const QString& phone, std::optional<QString> phoneCode, std::optional<QString> aadharNumber,
    std::optional<std::vector<AddressRequest>> address, std::optional<QString> anniversary,
    std::optional<QString> dob, std::optional<QString> notes, std::optional<QString> panNumber) {
    // The GST number and company contact fields stay unset here, so toJson leaves their keys out.
    CustomerCreateRequest r;
    r.customerType = customerType;
    r.email = std::move(email);
    r.name = name;
    r.gender = gender;
    r.phone = phone;
    r.phoneCode = std::move(phoneCode);
    r.aadharNumber = std::move(aadharNumber);
    r.addresses = std::move(address);
    r.anniversary = std::move(anniversary);
    r.dob = std::move(dob);
    r.notes = std::move(notes);
    r.panNumber = std::move(panNumber);
    r.registerCustomerOnEasyRewardz = false;
    return r;
}

CustomerCreateRequest CustomerCreateRequest::createCompany(
    std::optional<std::vector<AddressRequest>> addresses, std::optional<QString> companyContactPersonName,
    std::optional<QString> companyContactPersonPhone, std::optional<QString> countryCodeForCompanyPerson,
    CustomerType customerType, std::optional<QString> email, const QString& name, std::optional<QString> gstNumber,
    std::optional<QString> panNumber, const QString& phone, std::optional<QString> phoneCode) {
    // No gender is taken for a company; unless keptGender is set afterwards, toJson writes an
    // empty text for it.
    CustomerCreateRequest r;
    r.addresses = std::move(addresses);
    r.companyContactPersonName = std::move(companyContactPersonName);
    r.companyContactPersonPhone = std::move(companyContactPersonPhone);
    r.countryCodeForCompanyPerson = std::move(countryCodeForCompanyPerson);
    r.customerType = customerType;
    r.email = std::move(email);
    r.name = name;
    r.gstNumber = std::move(gstNumber);
    r.panNumber = std::move(panNumber);
    r.phone = phone;
    r.phoneCode = std::move(phoneCode);
    r.registerCustomerOnEasyRewardz = false;
    return r;
}

Json CustomerCreateRequest::toJson() const {
    // The parts are worked out on each call, so a name changed after the factory is still split
    // correctly.
    const SplitName split = splitFullName(name);
    Json j = Json::object();
    j["firstName"] = split.firstName;
    j["middleName"] = split.middleName;
    j["lastName"] = split.lastName;
    j["phone"] = phone;
    j["customerPhone"] = phone;
    // Assigned directly, so the key is present even without a phone code, unlike the optional
    // fields at the end.
    j["phoneCode"] = phoneCode;
    j["customerType"] = customerTypeKey(customerType);
    if (addresses) {
        const Json list = field::listToJson(*addresses);
        j["addressList"] = list;
        j["customerAddress"] = list;
        // An empty list has no front element, so it gives null here while the two list keys hold
        // []. Without any list, all three are null.
        j["address"] = list.empty() ? Json(nullptr) : list.front();
    } else {
        j["addressList"] = nullptr;
        j["customerAddress"] = nullptr;
        j["address"] = nullptr;
    }
    j["registerCustomerOnEasyRewardz"] = registerCustomerOnEasyRewardz;
    // The back office keeps the wire value ("MALE"), the one it sends back
    // and the add-customer page reads again; a value of its own that the
    // page has no choice for goes back unchanged.
    j["gender"] = gender ? genderValue(*gender) : keptGender.value_or(QString());
    // From here on a field without a value leaves its key out altogether; an empty text counts as
    // a value.
    MapExt::whenNotNull(j, "email", email);
    MapExt::whenNotNull(j, "notes", notes);
    MapExt::whenNotNull(j, "panNumber", panNumber);
    MapExt::whenNotNull(j, "gstNumber", gstNumber);
    MapExt::whenNotNull(j, "aadharNumber", aadharNumber);
    MapExt::whenNotNull(j, "DOB", dob);
    MapExt::whenNotNull(j, "anniversary", anniversary);
    MapExt::whenNotNull(j, "companyContactPersonName", companyContactPersonName);
    MapExt::whenNotNull(j, "companyContactPersonPhone", companyContactPersonPhone);
    MapExt::whenNotNull(j, "countryCodeForCompanyPerson", countryCodeForCompanyPerson);
    return j;
}

}  // namespace zt_core
