#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/store/stock_transfer_rule_item.h"

namespace zt_core {

#define ZT_STOCK_TRANSFER_RULE_REQUEST_FIELDS(F) F(Text, sourceID, "sourceID")

// The body of "fetchStockTransferRuleApp": the signed-in store as decimal
// text, "" when the session has no store.
struct StockTransferRuleRequest {
    ZT_STOCK_TRANSFER_RULE_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static StockTransferRuleRequest forStore(const std::optional<qint64>& storeId) {
        return {storeId ? QString::number(*storeId) : QString()};
    }
    Json toJson() const;
};

#define ZT_STOCK_TRANSFER_RULE_DTO_FIELDS(F)                        \
    F(Int, sourceID, "sourceID")                                    \
    F(Text, configType, "configType")                               \
    F(Text, destinationStoreIDs, "destinationStoreIDs")             \
    F(Text, destinationWarehouseIDs, "destinationWarehouseIDs")     \
    F(Text, userName, "userName")                                   \
    F(Int, userID, "userID")                                        \
    F(Int, isActive, "isActive")

// Where stock of one source may go: comma-separated store and warehouse ids.
struct StockTransferRuleDto {
    ZT_STOCK_TRANSFER_RULE_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StockTransferRuleDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_STOCK_TRANSFER_RULE_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")                     \
    F(ListOrEmpty<StockTransferRuleDto>, data, "data")

// The reply of "fetchStockTransferRuleApp"; no "data" is no rule.
struct StockTransferRuleResponse {
    ZT_STOCK_TRANSFER_RULE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockTransferRuleResponse fromJson(const Json& json);
    Json toJson() const;
};

// The rules as the transfer form uses them, one item per rule in reply order.
struct StockTransferRules {
    std::vector<StockTransferRuleItem> items;

    static StockTransferRules fromResponse(const StockTransferRuleResponse& response);

    // The hubs a transfer may go to, by the first rule only: the warehouses
    // it names (none when it names none), then the stores it names, or every
    // store when it names none. Without a rule every hub is offered.
    std::vector<InventoryHub> narrow(const std::vector<InventoryHub>& hubs) const;

    bool operator==(const StockTransferRules&) const = default;
};

}  // namespace zt_core
