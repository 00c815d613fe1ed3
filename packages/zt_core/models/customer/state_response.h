#pragma once

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_STATE_DTO_FIELDS(F)          \
    F(Int, id, "id")                    \
    F(Text, stateName, "stateName")     \
    F(Text, country, "country")         \
    F(Text, shortCode, "shortCode")     \
    F(Int, isActive, "isActive")

// One state of a country, offered when customer addresses are entered.
struct StateDTO {
    ZT_STATE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StateDTO fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_STATE_RESPONSE_FIELDS(F)                   \
    F(ParsedList<StateDTO>, stateList, "stateList")   \
    F(Text, country, "country")

// The reply of the state list; the list must be there.
struct StateResponse {
    ZT_STATE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StateResponse fromJson(const Json& json);
};

}  // namespace zt_core
