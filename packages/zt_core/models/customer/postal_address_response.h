#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_POSTAL_ADDRESS_FIELDS(F)            \
    F(Text, Name, "Name")                      \
    F(Text, Description, "Description")        \
    F(Text, BranchType, "BranchType")          \
    F(Text, DeliveryStatus, "DeliveryStatus")  \
    F(Text, Taluk, "Taluk")                    \
    F(Text, Circle, "Circle")                  \
    F(Text, District, "District")              \
    F(Text, Division, "Division")              \
    F(Text, Region, "Region")                  \
    F(Text, State, "State")                    \
    F(Text, Country, "Country")

// One post office of a postal code.
struct PostalAddress {
    ZT_POSTAL_ADDRESS_FIELDS(ZT_FIELD_DECLARE)

    static PostalAddress fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_POSTAL_ADDRESS_RESPONSE_FIELDS(F) \
    F(Text, Message, "Message")              \
    F(Text, Status, "Status")                \
    F(ParsedList<PostalAddress>, PostOffice, "PostOffice")

// The postal directory's answer for one postal code; "Status" "Success"
// carries the post offices, anything else the reason in "Message". The list
// must be there either way.
struct PostalAddressResponse {
    ZT_POSTAL_ADDRESS_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PostalAddressResponse fromJson(const Json& json);
    // One reply of the directory's array answer. A reply whose "Status" is not
    // "Success" carries null for its list ("No records found"): it reads with
    // no post offices, so the caller can fail with its Message; a "Success"
    // reply is read as fromJson reads it, its list required.
    static PostalAddressResponse fromDirectoryAnswer(const Json& json);
};

}  // namespace zt_core
