#pragma once

// The stock-movement report ("/stockMovementApp"): its body, its reply and the
// rows the stock-movement screen shows.

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/store/stock_movement_item.h"

namespace zt_core {

#define ZT_STOCK_MOVEMENT_REQUEST_FIELDS(F) \
    F(Text, fromDate, "fromDate")           \
    F(Text, toDate, "toDate")               \
    F(Text, source, "source")               \
    F(Text, sourceID, "sourceID")

// Days as "yyyy-MM-dd"; the place is "STORE_<id>" with the id, or "ALL" for both.
struct StockMovementRequest {
    ZT_STOCK_MOVEMENT_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    static StockMovementRequest forStore(QString fromDate, QString toDate, std::optional<qint64> storeId);
    Json toJson() const;
};

// The numbers come as the back office sends them (numbers or texts) and are
// written back unchanged.
#define ZT_STOCK_MOVEMENT_ITEM_DTO_FIELDS(F)      \
    F(Raw, variantID, "variantID")                \
    F(Raw, productID, "productID")                \
    F(Raw, stockOrder, "stockOrder")              \
    ZT_STOCK_MOVEMENT_NAME_FIELDS(F)              \
    F(Raw, avgCost, "avgCost")                    \
    F(Raw, stockIn, "stockIn")                    \
    F(Raw, stockTransfer, "stockTransfer")        \
    F(Raw, stockValidation, "stockValidation")    \
    F(Raw, stockOut, "stockOut")                  \
    F(Raw, stockOpening, "stockOpening")          \
    F(Raw, stockNet, "stockNet")                  \
    F(Raw, stockClosing, "stockClosing")          \
    F(Raw, stockClosingCost, "stockClosingCost")  \
    F(Raw, itr, "itr")                            \
    F(Raw, dsi, "dsi")                            \
    F(Raw, avgStockLevel, "avgStockLevel")

// One variant's opening, in, out, transfers, closing and turnover over the period.
struct StockMovementItemDto {
    ZT_STOCK_MOVEMENT_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static StockMovementItemDto fromJson(const Json& json);
    Json toJson() const;

    // The screen's row: ids as whole numbers (a real cut toward zero, a text
    // read as an integer, anything else 0), the figures as reals (a text read
    // as a real, anything else 0). "stockValidation" and "stockOrder" are not
    // carried.
    StockMovementItem toItem() const;
};

// Anything but a list under "variantList" gives no rows; entries that are
// not objects are skipped.
#define ZT_STOCK_MOVEMENT_RESPONSE_FIELDS(F) F(LenientList<StockMovementItemDto>, variantList, "variantList")

struct StockMovementResponse {
    ZT_STOCK_MOVEMENT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockMovementResponse fromJson(const Json& json);
    Json toJson() const;
};

// What the stock-movement screen shows: one row per reply row, in reply order.
struct StockMovement {
    std::vector<StockMovementItem> items;

    static StockMovement fromResponse(const StockMovementResponse& response);
};

}  // namespace zt_core
