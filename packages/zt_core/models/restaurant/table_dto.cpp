#include "zt_core/models/restaurant/table_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(TableDTO, ZT_TABLE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(TableDTO, ZT_TABLE_DTO_FIELDS)

TableDTO TableDTO::substitute(qint64 tableID) {
    TableDTO table;
    table.tableID = tableID;
    const bool takeaway = tableID == kTakeawayTableId;
    table.tableName = takeaway ? QStringLiteral("Takeaway") : QStringLiteral("Unknown");
    table.currentTableStatus = takeaway ? QStringLiteral("PREPARING") : QStringLiteral("EMPTY");
    return table;
}

}  // namespace zt_core
