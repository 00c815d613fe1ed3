#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/json.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

struct Address;

enum class AddressType { shipping, billing };
ZT_ENUM_NAMES_AND_KEYS(AddressType, ("shipping", "billing"), ("SHIPPING", "BILLING"))

// The back office's key ("SHIPPING", "BILLING").
inline QString addressTypeKey(AddressType type) {
    return enumKey(type);
}
// A stored row's key: "BILLING" (exactly) is a billing address; any other
// text a shipping one.
inline AddressType addressTypeFromKey(const QString& key) {
    return enumFromKey<AddressType>(key).value_or(AddressType::shipping);
}
// "AddressType.shipping".
inline QString toString(AddressType type) {
    return enumText(type);
}

// One address of the customer of a sale, as the cart's selected customer and
// the order payload carry it. The members from ID on are unset in a record a
// mapper builds; read from JSON they are always set.
struct CustomerAddress {
    QString addressLine1;
    std::optional<QString> addressLine2;
    QString city;
    QString state;
    QString country;
    QString pincode;
    QString phone;
    AddressType addressType = AddressType::billing;
    std::optional<qint64> ID;
    std::optional<qint64> customerID;
    std::optional<QString> countryCode;
    std::optional<qint64> isPrimaryAddress;
    std::optional<QString> landmark;
    std::optional<qint64> localID;  // the stored address row
    std::optional<QString> location;
    std::optional<qint64> isActive;

    // The address type is matched by value name without regard to case;
    // absent or unknown is a billing address.
    static CustomerAddress fromJson(const Json& map);
    // From the back office's address record of a customer.
    static CustomerAddress fromAddress(const Address& address);
    // Empty texts, a billing address, nothing else set.
    static CustomerAddress empty() { return {}; }
    Json toJson() const;

    // Line 1, city, state, country and postal code each hold more than blanks.
    bool isAddressValid() const;
    // "line 1, line 2, city, state, country, postal code"; line 2 only when
    // not empty, the other four always, even when empty.
    QString address() const;

    bool operator==(const CustomerAddress&) const = default;
};

}  // namespace zt_core
