#pragma once

#include <optional>

#include <QString>

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_COUNTER_DATA_FIELDS(F)                     \
    F(Int, counterID, "counterID")                    \
    F(Int, storeID, "storeID")                        \
    F(Text, counterType, "counterType")               \
    F(Text, counterName, "counterName")               \
    F(Raw, counterCode, "counterCode")                \
    F(Text, counterDescription, "counterDescription") \
    F(Int, isAvailable, "isAvailable")                \
    F(Int, isActive, "isActive")                      \
    F(Int, userID, "userID")

// A billing counter (till) of the store. Its code is kept as it came (the
// number 12 stays a number) and is null when the reply has none.
struct CounterData {
    ZT_COUNTER_DATA_FIELDS(ZT_FIELD_DECLARE)

    // The code as the counter table and the counter dialog show it: its text
    // form, none when there is no code.
    std::optional<QString> counterCodeText() const;

    static CounterData fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_COUNTER_LIST_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")              \
    F(OptionalList<CounterData>, data, "data")

// The reply of the counter download. Without "data" there are no counters; a
// "data" that is null or not a list of objects fails the reply.
struct CounterListResponse {
    ZT_COUNTER_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static CounterListResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
