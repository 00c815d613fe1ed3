#include "rodi/domain/inventory/inventory_hub_tiles.h"

namespace rodi {

// The form routes are those the home menu opens, so both reach the same
// screens once they are built.
const std::vector<InventoryHubTile>& inventoryHubTiles() {
    static const std::vector<InventoryHubTile> tiles{
        {"request_stock", "Request Stock", "exit_to_app_2", nullptr, "/inventory/request-stock"},
        {"add_stock", "Add Stock", "playlist_add", "Stock In", "/inventory/stock-in"},
        {"transfer_stocks", "Transfer Stocks", "forward", "Stock Transfer", "/inventory/stock-transfer"},
        {"stock_out", "Stock Out", "orders", "Stock Out", "/inventory/stock-out"},
        {"stock_validation", "Stock Validation", "list_alt_check2", "Stock Validation", "/inventory/stock-validation"},
        {"purchase_order", "Purchase Order", "order_approve2", nullptr, "/purchase-orders"},
    };
    return tiles;
}

}  // namespace rodi
