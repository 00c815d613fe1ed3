/*
 * Converts report replies into the models the pages show, by two routes. Replies that are plain
 * lists of rows pass through one template that converts row by row, while stock level and stock
 * movement hand the whole reply to their model's fromResponse.
 */
#include "zt_data_source/extensions/report_mappers.h"

namespace zt_data_source {

namespace {

// Item is named by the caller and Rows is deduced, so a new report needs only an item type with a
// static fromDto for its row. An empty reply gives an empty vector, not an error.
template <typename Item, typename Rows>
std::vector<Item> reportRowsOf(const Rows& rows) {
    std::vector<Item> items;
    items.reserve(rows.size());
    for (const auto& row : rows) items.push_back(Item::fromDto(row));
    return items;
}

}  // namespace

zt_core::SalesSummary SalesSummaryMapper::toDomain(const zt_core::SalesSummaryResponse& response) {
    return {reportRowsOf<zt_core::SalesSummaryItem>(response.data)};
}

zt_core::EmployeeSales EmployeeSalesMapper::toDomain(const zt_core::EmployeeSalesResponse& response) {
    // The store condition comes first because the braces fill the result by position.
    return {response.storeCondition, reportRowsOf<zt_core::EmployeeSalesItem>(response.data)};
}

zt_core::EntityWiseSales EntitySalesMapper::toDomain(const zt_core::EntityWiseSalesResponse& response) {
    return {reportRowsOf<zt_core::EntityWiseSalesItem>(response.data)};
}

zt_core::ProductSummary ProductSummaryMapper::toDomain(const zt_core::ProductSummaryResponse& response) {
    return {reportRowsOf<zt_core::ProductSummaryItem>(response.data)};
}

zt_core::Manufacturer ManufacturerMapper::toDomain(const zt_core::ManufacturerResponse& response) {
    return {reportRowsOf<zt_core::ManufacturerItem>(response.data)};
}

zt_core::StockLevel StockLevelMapper::toDomain(const zt_core::StockLevelResponse& response) {
    return zt_core::StockLevel::fromResponse(response);
}

zt_core::StockMovement StockMovementMapper::toStockMovement(const zt_core::StockMovementResponse& response) {
    return zt_core::StockMovement::fromResponse(response);
}

}  // namespace zt_data_source
