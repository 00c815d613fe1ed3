#include "zt_core/models/order/answers/realtime_update_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SyncSummary, ZT_SYNC_SUMMARY_FIELDS)
ZT_DEFINE_FROM_JSON(SyncItem, ZT_SYNC_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON(SyncPayload, ZT_SYNC_PAYLOAD_FIELDS)
ZT_DEFINE_FROM_JSON(SyncData, ZT_SYNC_DATA_FIELDS)

SyncBody SyncBody::fromJson(const Json&) { return {}; }

RealtimeUpdateDto RealtimeUpdateDto::fromJson(const Json& json) {
    RealtimeUpdateDto update;
    update.event = MapParse::parseString(json, "event");
    // Read for its shape only: a body of the wrong kind marks a broken message.
    (void)MapParse::optionalRecord(json, "body", &SyncBody::fromJson);
    update.data = MapParse::optionalRecord(json, "data", &SyncData::fromJson);
    return update;
}

}  // namespace zt_core
