/*
 * Writes one table made by a split as a JSON object with three members.
 */
#include "rodi/domain/zeza_rovu/models/dedo_dodi_sync_data.h"

namespace rodi {

zt_core::Json SplitTableItem::toJson() const {
    zt_core::Json out = zt_core::Json::object();
    out["tableId"] = tableId;
    out["tableName"] = tableName;
    out["capacity"] = capacity;
    return out;
}

}  // namespace rodi
