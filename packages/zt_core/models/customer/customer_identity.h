#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The identity documents of a customer.
struct CustomerIdentity {
    std::optional<QString> panNumber;
    std::optional<QString> aadhaarNumber;
    std::optional<QString> passportNumber;

    bool operator==(const CustomerIdentity&) const = default;
};

}  // namespace zt_core
