#pragma once

// The vendors that supply one store or warehouse: the body and the reply of
// "/getSourceVendorsListApp".

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/vendor.h"

namespace zt_core {

#define ZT_SOURCE_VENDOR_REQUEST_FIELDS(F) \
    F(Text, sourceID, "sourceID")          \
    F(Text, sourceType, "sourceType")

// The hub as decimal text and its type.
struct SourceVendorRequest {
    ZT_SOURCE_VENDOR_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static SourceVendorRequest forHub(const InventoryHub& hub) { return {QString::number(hub.id), hub.type}; }
    Json toJson() const;
};

#define ZT_SOURCE_VENDOR_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")               \
    F(RequiredList<Vendor>, data, "data")

// Without a "data" list the reply fails.
struct SourceVendorResponse {
    ZT_SOURCE_VENDOR_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SourceVendorResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
