/*
 * Turns a kind of stock movement into its dotted text with a switch that has no default, so a
 * compiler that warns about switches can point out an enumerator added without a case.
 */
#include "rodi/domain/enums/inventory_update_type.h"

namespace rodi {

QString toString(InventoryUpdateType type) {
    switch (type) {
    case InventoryUpdateType::billing: return QStringLiteral("InventoryUpdateType.billing");
    case InventoryUpdateType::refund: return QStringLiteral("InventoryUpdateType.refund");
    case InventoryUpdateType::addStock: return QStringLiteral("InventoryUpdateType.addStock");
    case InventoryUpdateType::transferStock: return QStringLiteral("InventoryUpdateType.transferStock");
    case InventoryUpdateType::stockOut: return QStringLiteral("InventoryUpdateType.stockOut");
    case InventoryUpdateType::stockValidation: return QStringLiteral("InventoryUpdateType.stockValidation");
    }
    // Reached for a value outside the enumerators; the result is a null QString.
    return {};
}

}  // namespace rodi
