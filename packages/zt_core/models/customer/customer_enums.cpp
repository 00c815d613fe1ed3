#include "zt_core/models/customer/customer_address.h"
#include "zt_core/models/customer/customer_create_request.h"
#include "zt_core/models/customer/customer_type.h"

namespace zt_core {

QString customerTypeKey(CustomerType type) {
    return type == CustomerType::company ? QStringLiteral("COMPANY") : QStringLiteral("INDIVIDUAL");
}

CustomerType customerTypeFromKey(const QString& key) {
    return key == QLatin1String("COMPANY") ? CustomerType::company : CustomerType::individual;
}

QString toString(CustomerType type) {
    return type == CustomerType::company ? QStringLiteral("CustomerType.company")
                                         : QStringLiteral("CustomerType.individual");
}

QString addressTypeKey(AddressType type) {
    return type == AddressType::billing ? QStringLiteral("BILLING") : QStringLiteral("SHIPPING");
}

AddressType addressTypeFromKey(const QString& key) {
    return key == QLatin1String("BILLING") ? AddressType::billing : AddressType::shipping;
}

QString toString(AddressType type) {
    return type == AddressType::billing ? QStringLiteral("AddressType.billing")
                                        : QStringLiteral("AddressType.shipping");
}

QString genderValue(Gender gender) {
    return gender == Gender::female ? QStringLiteral("FEMALE") : QStringLiteral("MALE");
}

Gender genderFromValue(const QString& value) {
    if (value == QLatin1String("MALE")) return Gender::male;
    if (value == QLatin1String("FEMALE")) return Gender::female;
    throw InvalidGenderError("Invalid Gender value: " + value.toStdString());
}

QString toString(Gender gender) {
    return gender == Gender::female ? QStringLiteral("Gender.female") : QStringLiteral("Gender.male");
}

}  // namespace zt_core
