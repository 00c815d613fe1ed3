#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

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

}  // namespace zt_core
