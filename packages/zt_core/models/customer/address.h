#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

class JsonTextValue;  // json_parse.h

#define ZT_ADDRESS_FIELDS(F)                      \
    F(Int, ID, "ID")                              \
    F(Int, customerID, "customerID")              \
    F(Text, addressType, "addressType")           \
    F(Text, addressLine1, "addressLine1")         \
    F(Text, addressLine2, "addressLine2")         \
    F(Text, city, "city")                         \
    F(Text, state, "state")                       \
    F(Text, country, "country")                   \
    F(Text, pincode, "pincode")                   \
    F(Text, location, "location")                 \
    F(Text, landmark, "landmark")                 \
    F(Int, isPrimaryAddress, "isPrimaryAddress")  \
    F(Int, isActive, "isActive")                  \
    F(Text, countryCode, "countryCode")           \
    F(Text, name, "name")                         \
    F(Text, email, "email")                       \
    F(Text, phone, "phone")                       \
    F(Text, gstNumber, "gstNumber")               \
    F(Text, tanNumber, "tanNumber")

// One address of a customer as the back office's customer records carry it
// ("BILLING" or "SHIPPING"; an ID below 1 is not stored yet). Its JSON form
// carries phone and GST numbers: for the wire and the local tables only.
struct Address {
    ZT_ADDRESS_FIELDS(ZT_FIELD_DECLARE)

    static Address fromJson(const Json& json);
    static Address fromTextValue(const JsonTextValue& object);  // the same, from a page text's value
    Json toJson() const;
};

}  // namespace zt_core
