/*
 * Writes the stock-check request by hand and generates the JSON code of its reply from field
 * lists.
 */
#include "zt_core/models/inventory/stock_inventory_invoice.h"

namespace zt_core {

Json StockInventoryInvoiceRequest::toJson() const {
    Json out = Json::object();
    out["productsList"] = productsList;
    // The key changes its JSON type: store 12 goes as the number 12, -1 as the text "ALL".
    if (storeID == -1) {
        out["storeID"] = "ALL";
    } else {
        out["storeID"] = storeID;
    }
    return out;
}

ZT_DEFINE_FROM_JSON(StockInventory, ZT_STOCK_INVENTORY_FIELDS)
ZT_DEFINE_TO_JSON(StockInventory, ZT_STOCK_INVENTORY_FIELDS)

ZT_DEFINE_FROM_JSON(StockInventoryInvoiceResponse, ZT_STOCK_INVENTORY_INVOICE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(StockInventoryInvoiceResponse, ZT_STOCK_INVENTORY_INVOICE_RESPONSE_FIELDS)

}  // namespace zt_core
