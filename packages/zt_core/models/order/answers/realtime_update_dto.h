#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The parts of a realtime message of the main websocket. All are read only;
// keys that nothing uses ("totalItems", an item's "total", "remarks", the
// body's keys) are not kept.

#define ZT_SYNC_SUMMARY_FIELDS(F)                       \
    F(Real, total, "total")                             \
    F(Text, channel, "channel")                         \
    F(Text, proformaInvoiceId, "proformaInvoiceId")     \
    F(Int, externalId, "externalId")                    \
    F(Text, time, "time")

// The incoming order in short; proformaInvoiceId identifies it for the
// notification, channel is its sales channel.
struct SyncSummary {
    ZT_SYNC_SUMMARY_FIELDS(ZT_FIELD_DECLARE)

    static SyncSummary fromJson(const Json& json);
};

#define ZT_SYNC_ITEM_FIELDS(F) \
    F(Text, name, "name")      \
    F(Int, quantity, "quantity")

struct SyncItem {
    ZT_SYNC_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static SyncItem fromJson(const Json& json);
};

#define ZT_SYNC_PAYLOAD_FIELDS(F)                              \
    F(OptionalRecord<SyncSummary>, summary, "summary")      \
    F(OptionalList<SyncItem>, items, "items")

struct SyncPayload {
    ZT_SYNC_PAYLOAD_FIELDS(ZT_FIELD_DECLARE)

    static SyncPayload fromJson(const Json& json);
};

#define ZT_SYNC_DATA_FIELDS(F) F(OptionalRecord<SyncPayload>, payload, "payload")

struct SyncData {
    ZT_SYNC_DATA_FIELDS(ZT_FIELD_DECLARE)

    static SyncData fromJson(const Json& json);
};

// The scheduling part of a message; nothing of it is used.
struct SyncBody {
    static SyncBody fromJson(const Json& json);
};

// One realtime message, for example {"event": "SYNC", "data": {...}}. A part
// that is present but of the wrong kind ("body", "data", "payload",
// "summary" not objects, "items" not a list of objects) fails the read.
struct RealtimeUpdateDto {
    QString event;
    std::optional<SyncData> data;

    static RealtimeUpdateDto fromJson(const Json& json);
};

}  // namespace zt_core
