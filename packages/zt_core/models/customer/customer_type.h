#pragma once

#include <QString>

#include "zt_core/utils/enum_names.h"

namespace zt_core {

enum class CustomerType { individual, company };
ZT_ENUM_NAMES_AND_KEYS(CustomerType, ("individual", "company"), ("INDIVIDUAL", "COMPANY"))

// The back office's key ("INDIVIDUAL", "COMPANY").
inline QString customerTypeKey(CustomerType type) {
    return enumKey(type);
}
// "COMPANY" (exactly) is a company; any other text is an individual.
inline CustomerType customerTypeFromKey(const QString& key) {
    return enumFromKey<CustomerType>(key).value_or(CustomerType::individual);
}
// "CustomerType.individual".
inline QString toString(CustomerType type) {
    return enumText(type);
}

}  // namespace zt_core
