#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/json/type_name.h"
#include "zt_core/models/customer/address.h"

namespace zt_core {

class JsonTextValue;  // json_parse.h

struct CustomerDto;

// A customer as the back office's customer list download and the
// create-customer reply carry it (the record the local customer table keeps).
// The readings nothing uses are not held.
struct CustomerMainDto {
    qint64 custID = -1;
    QString countryCodeForCompanyPerson;
    QString phoneCode;
    QString countryCode;
    qint64 customerAccountID = -1;
    QString customerAccountName;
    QString customerType;  // "INDIVIDUAL" or "COMPANY"
    QString firstName;
    QString middleName;
    QString lastName;
    QString email;
    QString phone;
    QString addressLine1;
    QString addressLine2;
    QString city;
    QString state;
    QString country;
    QString pincode;
    QString gender;
    QString notes;
    QString landmark;
    QString DOB;
    QString anniversary;
    QString gstNumber;
    QString companyContactPersonName;
    QString companyContactPersonPhone;
    qint64 orderCount = -1;
    double purchase = 0;
    double discount = 0;
    double revenuePerOrder = 0;
    double discountPerOrder = 0;
    double balance = 0;
    qint64 priceListID = -1;
    QString passportNumber;
    qint64 customerGroupID = -1;
    QString panNumber;
    QString aadharNumber;
    QString address;  // the address as one text (a list's text form)
    std::optional<QString> customerGroupName;  // none when built from a search record
    QString createdOnLocal;
    QString createdOnUTC;
    std::vector<Address> addresses;

    // "address" is either a text (the one-line address, no list) or a list of
    // address objects; a null or any other value fails (JsonReadError).
    static CustomerMainDto fromJson(const Json& map);
    // The same record, read from a page text's own value.
    static CustomerMainDto fromTextValue(const JsonTextValue& object);
    // The record the customer repository stores for a customer found by the
    // search: the account name falls back to the account's, the one-line
    // address is the first line.
    static CustomerMainDto fromSearchRecord(const CustomerDto& customer);

    // The address list, or, when it is empty, one active, primary billing
    // address (id 0) made from the row's own address fields.
    std::vector<Address> allAddress() const;
};

// The back office calls the list shape CustomerDTO.
using CustomerDTO = CustomerMainDto;

// Failure texts name the back office's type.
template <>
struct TypeName<CustomerMainDto> {
    static std::string get() { return "CustomerDTO"; }
};

// One page of the customer list download.
struct CustomerInfoResponse {
    std::vector<CustomerMainDto> customers;
    qint64 custCount = -1;  // customers in total
    qint64 dataCount = -1;  // customers in this page

    // "data" must be a list of customers (JsonReadError otherwise).
    static CustomerInfoResponse fromJson(const Json& map);
    // The page read straight from its text, as ProductResponse::fromPageText.
    static std::optional<CustomerInfoResponse> fromPageText(std::string_view text, Json* top = nullptr);
};

}  // namespace zt_core
