#pragma once

#include <QString>

namespace zt_core {

enum class CustomerType { individual, company };

// The back office's key ("INDIVIDUAL", "COMPANY").
QString customerTypeKey(CustomerType type);
// "COMPANY" (exactly) is a company; any other text is an individual.
CustomerType customerTypeFromKey(const QString& key);
// "CustomerType.individual".
QString toString(CustomerType type);

}  // namespace zt_core
