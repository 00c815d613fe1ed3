#pragma once

#include <stdexcept>

#include <QString>

namespace zt_core {

// The chain's kind of business, as sign-in reports it.
enum class IndustryType { food, spa, electronic, grocery, retail, other };

// A code that names no industry type. Sign-in cannot go on without one.
class UnknownIndustryTypeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The back office's code ("FOOD", "SPA_AND_SALON", ...).
QString industryTypeCode(IndustryType type);
// The value whose code equals `code` exactly; throws UnknownIndustryTypeError.
IndustryType industryTypeFromType(const QString& code);
// "IndustryType.spa".
QString toString(IndustryType type);

}  // namespace zt_core
