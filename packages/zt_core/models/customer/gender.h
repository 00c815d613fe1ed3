#pragma once

#include <stdexcept>

#include <QString>

namespace zt_core {

enum class Gender { male, female };

class InvalidGenderError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The back office's value ("MALE", "FEMALE").
QString genderValue(Gender gender);
// Exact, case included; any other text throws InvalidGenderError
// ("Invalid Gender value: <text>").
Gender genderFromValue(const QString& value);
// "Gender.male".
QString toString(Gender gender);

}  // namespace zt_core
