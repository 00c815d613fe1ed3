#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"

namespace zt_core {

enum class AddressType { shipping, billing };

// The back office's key ("SHIPPING", "BILLING").
QString addressTypeKey(AddressType type);
// "BILLING" (exactly) is a billing address; any other text a shipping one.
AddressType addressTypeFromKey(const QString& key);
// "AddressType.shipping".
QString toString(AddressType type);

// One address of a customer, as the back office and the order payload carry it.
struct CustomerAddress {
    QString addressLine1;
    std::optional<QString> addressLine2;
    QString city;
    QString state;
    QString country;
    QString pincode;
    QString phone;
    AddressType addressType = AddressType::shipping;
    std::optional<qint64> id;
    std::optional<qint64> customerID;
    std::optional<QString> countryCode;
    std::optional<qint64> isPrimaryAddress;
    std::optional<QString> landmark;
    QString location;
    std::optional<qint64> isActive;
    std::optional<qint64> localID;

    // Reads the keys the writer writes; an unknown address type is a
    // shipping address.
    static CustomerAddress fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const CustomerAddress&) const = default;
};

}  // namespace zt_core
