/*
 * Builds the stock-movement request for one store or for all, and turns the reply into screen
 * rows. The reply's ids and figures stay raw JSON when read and become numbers only in toItem,
 * which fromResponse calls for each row.
 */
#include "zt_core/models/report/stock_movement_report.h"

#include <utility>

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(StockMovementRequest, ZT_STOCK_MOVEMENT_REQUEST_FIELDS)

StockMovementRequest StockMovementRequest::forStore(QString fromDate, QString toDate, std::optional<qint64> storeId) {
    StockMovementRequest request;
    request.fromDate = std::move(fromDate);
    request.toDate = std::move(toDate);
    // Store 12 gives "STORE_12" here and "12" below, and no id gives "ALL" in both. The test is
    // for presence, so an id of 0 still names a store.
    request.source = storeId ? QStringLiteral("STORE_") + QString::number(*storeId) : QStringLiteral("ALL");
    request.sourceID = storeId ? QString::number(*storeId) : QStringLiteral("ALL");
    return request;
}

ZT_DEFINE_FROM_JSON(StockMovementItemDto, ZT_STOCK_MOVEMENT_ITEM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(StockMovementItemDto, ZT_STOCK_MOVEMENT_ITEM_DTO_FIELDS)

StockMovementItem StockMovementItemDto::toItem() const {
    // This alias gives the copy macro below the name it reads from; it writes to out.
    const StockMovementItemDto& in = *this;
    StockMovementItem out;
    // The second argument is the result for an id that can't be read, so such a row is kept with
    // id 0.
    out.variantId = toIntSafe(variantID, 0);
    out.productId = toIntSafe(productID, 0);
    ZT_STOCK_MOVEMENT_NAME_FIELDS(ZT_FIELD_COPY)
    out.avgCost = lenientReal(&avgCost);
    // A text "12.5" becomes 12.5 and a null becomes 0, so one odd figure does not cost the whole
    // report.
    out.stockIn = lenientReal(&stockIn);
    out.stockTransfer = lenientReal(&stockTransfer);
    out.stockOut = lenientReal(&stockOut);
    out.stockOpening = lenientReal(&stockOpening);
    out.stockNet = lenientReal(&stockNet);
    out.stockClosing = lenientReal(&stockClosing);
    out.stockClosingCost = lenientReal(&stockClosingCost);
    out.itr = lenientReal(&itr);
    out.dsi = lenientReal(&dsi);
    out.avgStockLevel = lenientReal(&avgStockLevel);
    return out;
}

ZT_DEFINE_FROM_JSON(StockMovementResponse, ZT_STOCK_MOVEMENT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(StockMovementResponse, ZT_STOCK_MOVEMENT_RESPONSE_FIELDS)

StockMovement StockMovement::fromResponse(const StockMovementResponse& response) {
    StockMovement movement;
    movement.items.reserve(response.variantList.size());
    for (const StockMovementItemDto& row : response.variantList) movement.items.push_back(row.toItem());
    return movement;
}

}  // namespace zt_core
