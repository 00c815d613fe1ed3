#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_PRINTER_CONFIGURATION_DTO_FIELDS(F)      \
    F(Int, ID, "ID")                                \
    F(Text, configurationName, "configurationName") \
    F(Text, entityType, "entityType")               \
    F(Text, entityIDs, "entityIDs")                 \
    F(Text, excludedIDs, "excludedIDs")             \
    F(Text, excludedEntityType, "excludedEntityType") \
    F(Flag, isActive, "isActive")                   \
    F(Text, remarks, "remarks")

// One kitchen-ticket routing rule: the kind of catalogue entity it routes by,
// the ids of that kind ("ALL" for all of them) and the ids left out.
struct PrinterConfigurationDto {
    ZT_PRINTER_CONFIGURATION_DTO_FIELDS(ZT_FIELD_DECLARE)

    static PrinterConfigurationDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_PRINTER_CONFIGURATION_RESPONSE_FIELDS(F)                  \
    F(Flag, status, "status")                                        \
    F(ListOrEmpty<PrinterConfigurationDto>, data, "data") \
    F(Int, count, "count")

// The routing rules of the chain.
struct PrinterConfigurationResponse {
    ZT_PRINTER_CONFIGURATION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static PrinterConfigurationResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
