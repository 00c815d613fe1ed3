/*
 * Turns a gender's text into its enum value and throws InvalidGenderError for unknown text.
 */
#include "zt_core/models/customer/customer_create_request.h"

namespace zt_core {

Gender genderFromValue(const QString& value) {
    if (const auto gender = enumFromKey<Gender>(value)) return *gender;
    throw InvalidGenderError("Invalid Gender value: " + value.toStdString());
}

}  // namespace zt_core
