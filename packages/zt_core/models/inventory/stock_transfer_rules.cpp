/*
 * Turns the transfer-rule reply into the form's rules and filters the hubs by them. The reply is
 * read into DTOs, fromResponse keeps just the two destination texts of each, and narrow parses the
 * id texts when it is called.
 */
#include "zt_core/models/inventory/stock_transfer_rules.h"

#include <set>

#include "zt_core/utils/number_text.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(StockTransferRuleRequest, ZT_STOCK_TRANSFER_RULE_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(StockTransferRuleDto, ZT_STOCK_TRANSFER_RULE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StockTransferRuleDto, ZT_STOCK_TRANSFER_RULE_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(StockTransferRuleResponse, ZT_STOCK_TRANSFER_RULE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(StockTransferRuleResponse, ZT_STOCK_TRANSFER_RULE_RESPONSE_FIELDS)

StockTransferRules StockTransferRules::fromResponse(const StockTransferRuleResponse& response) {
    StockTransferRules rules;
    rules.items.reserve(response.data.size());
    for (const StockTransferRuleDto& rule : response.data) {
        // The two values are matched by position and both are texts, so swapping them would still
        // compile but exchange stores and warehouses.
        rules.items.push_back({rule.destinationStoreIDs, rule.destinationWarehouseIDs});
    }
    return rules;
}

namespace {

// "4,7," gives {4, 7}: empty pieces and pieces that are not whole numbers drop.
std::set<qint64> transferRuleIds(const QString& commaIds) {
    std::set<qint64> ids;
    for (const QString& piece : commaIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const auto id = parseIntegerText(piece.toStdString())) ids.insert(*id);
    }
    return ids;
}

}  // namespace

std::vector<InventoryHub> StockTransferRules::narrow(const std::vector<InventoryHub>& hubs) const {
    // Has to precede front(), which is undefined on an empty vector.
    if (items.empty()) return hubs;
    const std::set<qint64> stores = transferRuleIds(items.front().destinationStoreIDs);
    const std::set<qint64> warehouses = transferRuleIds(items.front().destinationWarehouseIDs);
    std::vector<InventoryHub> offered;
    // Two passes put warehouses ahead of stores while keeping the hubs' own order within each
    // group. Hubs of any other type are left out once a rule exists.
    for (const InventoryHub& hub : hubs) {
        if (hub.type == QLatin1String(InventoryHub::kWarehouse) && warehouses.count(hub.id)) offered.push_back(hub);
    }
    for (const InventoryHub& hub : hubs) {
        // With stores "4,7" the store hubs 4 and 5 reduce to 4; with "" both stay. The type is
        // compared as well because the two id sets are separate.
        if (hub.type == QLatin1String(InventoryHub::kStore) && (stores.empty() || stores.count(hub.id))) {
            offered.push_back(hub);
        }
    }
    return offered;
}

}  // namespace zt_core
