#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/utils/enum_names.h"

namespace zt_core {

enum class AddressType { shipping, billing };
ZT_ENUM_NAMES_AND_KEYS(AddressType, ("shipping", "billing"), ("SHIPPING", "BILLING"))

// The back office's key ("SHIPPING", "BILLING").
inline QString addressTypeKey(AddressType type) {
    return enumKey(type);
}
// "BILLING" (exactly) is a billing address; any other text a shipping one.
inline AddressType addressTypeFromKey(const QString& key) {
    return enumFromKey<AddressType>(key).value_or(AddressType::shipping);
}
// "AddressType.shipping".
inline QString toString(AddressType type) {
    return enumText(type);
}

#define ZT_CUSTOMER_ADDRESS_FIELDS(F)                                            \
    F(Text, addressLine1, "addressLine1")                                        \
    F(UnsetWrittenEmpty<field::NullableText>, addressLine2, "addressLine2")      \
    F(EnumKey<AddressType>, addressType, "addressType")                          \
    F(Text, city, "city")                                                        \
    F(Text, country, "country")                                                  \
    F(UnsetWrittenEmpty<field::IntOrNull>, customerID, "customerID")             \
    F(UnsetWrittenEmpty<field::NullableText>, countryCode, "countryCode")        \
    F(UnsetWrittenEmpty<field::IntOrNull>, id, "ID")                             \
    F(UnsetWrittenAs<1>::Kind<field::IntOrNull>, isActive, "isActive")           \
    F(UnsetWrittenEmpty<field::IntOrNull>, isPrimaryAddress, "isPrimaryAddress") \
    F(UnsetWrittenEmpty<field::NullableText>, landmark, "landmark")              \
    F(UnsetWrittenEmpty<field::IntOrNull>, localID, "localID")                   \
    F(Text, location, "location")                                                \
    F(Text, pincode, "pincode")                                                  \
    F(Text, phone, "phone")                                                      \
    F(Text, state, "state")

// One address of a customer, as the back office and the order payload carry it.
struct CustomerAddress {
    ZT_CUSTOMER_ADDRESS_FIELDS(ZT_FIELD_DECLARE)

    static CustomerAddress fromJson(const Json& map);
    Json toJson() const;

    bool operator==(const CustomerAddress&) const = default;
};

}  // namespace zt_core
