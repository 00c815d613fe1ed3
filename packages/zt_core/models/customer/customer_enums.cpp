#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_type.h"
#include "zt_core/models/discount/discount_enums.h"

namespace zt_core {

template <>
struct EnumNames<CustomerType> {
    static constexpr const char* type = "CustomerType";
    static constexpr std::array values{"individual", "company"};
};

template <>
struct EnumNames<AddressType> {
    static constexpr const char* type = "AddressType";
    static constexpr std::array values{"shipping", "billing"};
};

template <>
struct EnumNames<Gender> {
    static constexpr const char* type = "Gender";
    static constexpr std::array values{"male", "female"};
};

QString customerTypeKey(CustomerType type) {
    return type == CustomerType::company ? QStringLiteral("COMPANY") : QStringLiteral("INDIVIDUAL");
}

CustomerType customerTypeFromKey(const QString& key) {
    return key == QLatin1String("COMPANY") ? CustomerType::company : CustomerType::individual;
}

QString toString(CustomerType type) { return enumText(type); }

QString addressTypeKey(AddressType type) {
    return type == AddressType::billing ? QStringLiteral("BILLING") : QStringLiteral("SHIPPING");
}

AddressType addressTypeFromKey(const QString& key) {
    return key == QLatin1String("BILLING") ? AddressType::billing : AddressType::shipping;
}

QString toString(AddressType type) { return enumText(type); }

QString genderValue(Gender gender) {
    return gender == Gender::female ? QStringLiteral("FEMALE") : QStringLiteral("MALE");
}

Gender genderFromValue(const QString& value) {
    if (value == QLatin1String("MALE")) return Gender::male;
    if (value == QLatin1String("FEMALE")) return Gender::female;
    throw InvalidGenderError("Invalid Gender value: " + value.toStdString());
}

QString toString(Gender gender) { return enumText(gender); }

}  // namespace zt_core
