#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// "isValid" and "isActive" come as flags or integers: true and 1 give 1.
#define ZT_DAYS_INFO_DTO_FIELDS(F)                        \
    F(Int, ID, "ID")                                      \
    F(Text, dayID, "dayID")                               \
    F(Int, deviceID, "deviceID")                          \
    F(Text, client_id, "client_id")                       \
    F(Text, posDate, "posDate")                           \
    F(Text, openingUser, "openingUser")                   \
    F(Text, closingUser, "closingUser")                   \
    F(Text, openingTimeUTC, "openingTimeUTC")             \
    F(Text, openingTimeLocal, "openingTimeLocal")         \
    F(Text, closingTimeUTC, "closingTimeUTC")             \
    F(Text, closingTimeLocal, "closingTimeLocal")         \
    F(Text, revertingTimeLocal, "revertingTimeLocal")     \
    F(Text, revertingTimeUTC, "revertingTimeUTC")         \
    F(Text, revertingUser, "revertingUser")               \
    F(SwitchOrFlag, isValid, "isValid")                   \
    F(Text, remarks, "remarks")                           \
    F(SwitchOrFlag, isActive, "isActive")

// One business day.
struct DaysInfoDto {
    ZT_DAYS_INFO_DTO_FIELDS(ZT_FIELD_DECLARE)

    static DaysInfoDto fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const DaysInfoDto&) const = default;
};

// The reply of the day download. The days come in several shapes: a list
// under "dayDetails", an object under "dayDetails" holding a "data" list or
// being one day itself, or else a list or one day under "data". Elements that
// are not objects are skipped; the reply never fails to read. It is written
// as {"dayDetails": {"data": [...]}}.
struct DaysInfoResponse {
    std::vector<DaysInfoDto> data;

    static DaysInfoResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
