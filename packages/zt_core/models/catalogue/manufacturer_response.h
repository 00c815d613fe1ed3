#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_MANUFACTURER_DTO_FIELDS(F)        \
    F(Int, manufacturerID, "manufacturerID") \
    F(Int, isActive, "isActive")             \
    F(Text, manufacturerName, "manufacturerName")

// One manufacturer, for the manufacturer filter of the product-sales report.
struct ManufacturerDto {
    ZT_MANUFACTURER_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ManufacturerDto fromJson(const Json& json);
};

// A manufacturer as the product report's filter lists it: its id and name.
struct ManufacturerItem {
    qint64 id = -1;
    QString name;

    static ManufacturerItem fromDto(const ManufacturerDto& row) { return {row.manufacturerID, row.manufacturerName}; }
};

#define ZT_MANUFACTURER_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")              \
    F(RequiredList<ManufacturerDto>, data, "data")

// The reply of the manufacturer list.
struct ManufacturerResponse {
    ZT_MANUFACTURER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ManufacturerResponse fromJson(const Json& json);
};

// The manufacturers the product report's filter offers, in reply order.
struct Manufacturer {
    std::vector<ManufacturerItem> data;
};

}  // namespace zt_core
