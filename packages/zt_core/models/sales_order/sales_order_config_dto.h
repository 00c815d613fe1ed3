#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

// Numbers read by their text form: absent, null or 5.0 gives -1 (a missing id
// is the wildcard -1, a missing priority merges first). "isActive" is true
// for JSON true and 1 only ("TRUE" is not). "configJson" must be an object
// (absent or null gives an empty one): sent as a JSON text it fails the read.
#define ZT_SALES_ORDER_CONFIG_DTO_FIELDS(F)                 \
    F(Int, configID, "configID")                            \
    F(Text, configKey, "configKey")                         \
    F(Text, serviceCode, "serviceCode")                     \
    F(Text, eventCode, "eventCode")                         \
    F(Text, sourceType, "sourceType")                       \
    F(Int, sourceID, "sourceID")                            \
    F(Text, locationType, "locationType")                   \
    F(Int, locationID, "locationID")                        \
    F(Text, classificationType, "classificationType")       \
    F(Int, classificationID, "classificationID")            \
    F(Int, priority, "priority")                            \
    F(Text, inheritanceStrategy, "inheritanceStrategy")     \
    F(RawObjectOrEmpty, configJson, "configJson")           \
    F(Flag, isActive, "isActive")

// One sales-order configuration row, as the back office sends it and the
// local table keeps it: for a service, an event and a scope, an object of
// action codes to objects of field values. "configKey" and
// "inheritanceStrategy" are carried, never interpreted.
struct SalesOrderConfigDTO {
    ZT_SALES_ORDER_CONFIG_DTO_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderConfigDTO fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
