#pragma once

#include <optional>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/models/customer/customer_type.h"

namespace zt_core {

// An address sent with a create-customer request.
struct AddressRequest {
    std::optional<qint64> id;
    std::optional<QString> addressLine1;
    std::optional<QString> addressLine2;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<QString> pincode;
    std::optional<QString> phone;
    QString addressType;  // "SHIPPING" or "BILLING"

    // A new address (no id, or an id of 0 or less) goes without "ID".
    Json toJson() const;

    bool operator==(const AddressRequest&) const = default;
};

enum class Gender { male, female };
ZT_ENUM_NAMES_AND_KEYS(Gender, ("male", "female"), ("MALE", "FEMALE"))

class InvalidGenderError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The back office's value ("MALE", "FEMALE").
inline QString genderValue(Gender gender) {
    return enumKey(gender);
}
// Exact, case included; any other text throws InvalidGenderError
// ("Invalid Gender value: <text>").
Gender genderFromValue(const QString& value);
// "Gender.male".
inline QString toString(Gender gender) {
    return enumText(gender);
}

// Creates a customer in the back office (the add-customer screen).
struct CustomerCreateRequest {
    QString name;  // as typed; a company's name for a company
    QString phone;
    std::optional<QString> phoneCode;
    std::optional<QString> email;
    std::optional<Gender> gender;
    // A gender the back office holds that is neither "MALE" nor "FEMALE",
    // sent back as it came when no gender was chosen instead.
    std::optional<QString> keptGender;
    std::optional<QString> notes;
    std::optional<QString> dob;
    std::optional<QString> anniversary;
    CustomerType customerType = CustomerType::individual;
    std::optional<std::vector<AddressRequest>> addresses;
    bool registerCustomerOnEasyRewardz = false;
    std::optional<QString> panNumber;
    std::optional<QString> aadharNumber;
    std::optional<QString> gstNumber;
    std::optional<QString> companyContactPersonName;
    std::optional<QString> companyContactPersonPhone;
    std::optional<QString> countryCodeForCompanyPerson;

    static CustomerCreateRequest createCustomer(CustomerType customerType, std::optional<QString> email,
                                                const QString& name, std::optional<Gender> gender,
                                                const QString& phone, std::optional<QString> phoneCode,
                                                std::optional<QString> aadharNumber,
                                                std::optional<std::vector<AddressRequest>> address,
                                                std::optional<QString> anniversary, std::optional<QString> dob,
                                                std::optional<QString> notes, std::optional<QString> panNumber);
    // A company has no gender, notes, dates or Aadhaar number.
    static CustomerCreateRequest createCompany(std::optional<std::vector<AddressRequest>> addresses,
                                               std::optional<QString> companyContactPersonName,
                                               std::optional<QString> companyContactPersonPhone,
                                               std::optional<QString> countryCodeForCompanyPerson,
                                               CustomerType customerType, std::optional<QString> email,
                                               const QString& name, std::optional<QString> gstNumber,
                                               std::optional<QString> panNumber, const QString& phone,
                                               std::optional<QString> phoneCode);

    // The name is split into first, middle and last name; the address list
    // goes under two keys and its first entry alone under "address"; the
    // optional texts at the end are left out when absent.
    Json toJson() const;
};

}  // namespace zt_core
