/*
 * Builds a placeholder table that keeps the requested id: -1 gives "Takeaway", 7 gives "Unknown".
 */
#include "zt_core/models/order/answers/table_dto.h"

namespace zt_core {

TableDTO TableDTO::substitute(qint64 tableID) {
    if (tableID == kTakeawayTableId) return {tableID, QStringLiteral("Takeaway"), QStringLiteral("PREPARING")};
    return {tableID, QStringLiteral("Unknown"), QStringLiteral("EMPTY")};
}

}  // namespace zt_core
