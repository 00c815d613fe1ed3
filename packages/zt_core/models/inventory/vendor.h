#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_VENDOR_FIELDS(F)                                   \
    F(Int, vendorID, "vendorID")                              \
    F(Text, vendorName, "vendorName")                         \
    F(OptionalText, vendorAccountID, "vendorAccountID")       \
    F(OptionalText, vendorAccountName, "vendorAccountName")

// A vendor chosen for a document. Only a vendor of the source-vendor list has
// the account fields; one from the local vendor table or an existing order
// has the id and name alone (the account fields are written as null).
struct Vendor {
    ZT_VENDOR_FIELDS(ZT_FIELD_DECLARE)

    static Vendor fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const Vendor&) const = default;
};

}  // namespace zt_core
