/*
 * Declares the warehouse download: a reply with a required list of warehouse rows.
 * WarehouseResponse reads the whole reply and its rows together, so one row that cannot be read
 * costs the entire download. A row can be written back to JSON, the reply cannot.
 */
#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Keys are matched as spelled: this record has "gstNumber" where VendorDTO has "GSTNumber", so the
// entries cannot be copied from one list to the other. The start and end dates are texts kept as
// sent, and isTrial, isActive and isDeactivated are whole numbers, not flags.
#define ZT_WAREHOUSE_DTO_FIELDS(F)                              \
    F(Int, warehouseID, "warehouseID")                          \
    F(Int, chainID, "chainID")                                  \
    F(Text, warehouseName, "warehouseName")                     \
    F(Text, shortCode, "shortCode")                             \
    F(Text, warehouseAddLine1, "warehouseAddLine1")             \
    F(Text, warehouseAddLine2, "warehouseAddLine2")             \
    F(Text, warehouseAddCity, "warehouseAddCity")               \
    F(Text, warehouseAddState, "warehouseAddState")             \
    F(Text, warehouseAddCountry, "warehouseAddCountry")         \
    F(Int, warehouseAddPincode, "warehouseAddPincode")          \
    F(Text, warehousePhoneCode, "warehousePhoneCode")           \
    F(Text, warehousePhone, "warehousePhone")                   \
    F(Text, warehouseEmail, "warehouseEmail")                   \
    F(Text, startDate, "startDate")                             \
    F(Text, endDate, "endDate")                                 \
    F(Text, timezone, "timezone")                               \
    F(Text, tags, "tags")                                       \
    F(Text, remarks, "remarks")                                 \
    F(Text, stockRequestRecipients, "stockRequestRecipients")   \
    F(Int, isTrial, "isTrial")                                  \
    F(Int, isActive, "isActive")                                \
    F(Int, isDeactivated, "isDeactivated")                      \
    F(Text, gstNumber, "gstNumber")                             \
    F(RequiredIntList, users, "users")

// A warehouse of the warehouse download. Its user ids must be a list of whole
// numbers (an empty one will do): without it the download fails.
struct WarehouseDTO {
    // A row with "users": [] is read, while the same row without the key is refused. Both isActive
    // and isDeactivated are stored as they come, and nothing here makes them agree.
    ZT_WAREHOUSE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static WarehouseDTO fromJson(const Json& json);
    Json toJson() const;
};

// The list is a required kind, so a reply without "warehouseList" fails instead of passing for a
// chain with no warehouses.
#define ZT_WAREHOUSE_RESPONSE_FIELDS(F) F(RequiredList<WarehouseDTO>, warehouseList, "warehouseList")

// The reply of "/getWarehouses".
struct WarehouseResponse {
    ZT_WAREHOUSE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static WarehouseResponse fromJson(const Json& json);
};

}  // namespace zt_core
