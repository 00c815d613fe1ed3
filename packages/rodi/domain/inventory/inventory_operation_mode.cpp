/*
 * Tells, for a stock document's kind, which hub it is headed for and which titles, posting type
 * and messages belong to it. The hub comes from visiting the variant, the rest from a fixed table
 * read at the variant's index.
 */
#include "rodi/domain/inventory/inventory_operation_mode.h"

namespace rodi {

using zt_core::StockTransactionType;

std::optional<zt_core::InventoryHub> destinationOf(const InventoryOperationMode& mode) {
    return std::visit(
        [](const auto& m) -> std::optional<zt_core::InventoryHub> {
            using M = std::decay_t<decltype(m)>;
            // A request has no destination field, so the other branch would not compile for it. A
            // new kind needs that field or a place in this test.
            if constexpr (std::is_same_v<M, AddStockMode> || std::is_same_v<M, RequestStockMode>) {
                return std::nullopt;
            } else {
                return m.destination;
            }
        },
        mode);
}

const std::vector<InventoryModeRow>& inventoryModeRows() {
    // Rows are found by position, so they must stand in the variant's order: a transfer has index
    // 1 and gets the second row.
    static const std::vector<InventoryModeRow> rows{
        {"add_stock", "Add Stock", "Add Stock", "Confirm Add Stock", StockTransactionType::stockIn,
         InventoryUpdateType::addStock, "Stock Added Successfully"},
        {"transfer_stocks", "Transfer Stocks", "Transfer Stock", "Confirm Transfer Stock",
         StockTransactionType::stockTransfer, InventoryUpdateType::transferStock, "Stock Transferred Successfully"},
        {"stock_out", "Stock Out", "Stock Out", "Confirm Stock Out", StockTransactionType::stockWastage,
         InventoryUpdateType::stockOut, "Stock Out Successfully"},
        {"stock_validation", "Stock Validation", "Stock Validation", "Confirm Stock Validation",
         StockTransactionType::stockValidation, InventoryUpdateType::stockValidation, "Stock Validation Successfully"},
        {"request_stock", "Request Stock", "Request Stock", "Confirm Stocks", std::nullopt, std::nullopt, ""},
        {"create_purchase_order", "Create Purchase Order", "Create Purchase Order", "Confirm Create Purchase Order",
         std::nullopt, std::nullopt, ""},
    };
    return rows;
}

const InventoryModeRow& inventoryModeRow(const InventoryOperationMode& mode) {
    // A kind without a row makes at() throw instead of reading past the table.
    return inventoryModeRows().at(mode.index());
}

}  // namespace rodi
