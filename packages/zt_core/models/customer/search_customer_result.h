#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// One row of a customer search.
struct SearchCustomerResult {
    qint64 customerId = -1;
    QString fullName;
    QString phone;
    std::optional<QString> countryCode;

    bool operator==(const SearchCustomerResult&) const = default;
};

}  // namespace zt_core
