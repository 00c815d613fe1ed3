#pragma once

#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// The body of "checkStockInventoryForInvoice": the invoice's lines as the
// order-line writer makes them, and the fulfilment store, "ALL" for -1.
struct StockInventoryInvoiceRequest {
    Json productsList = Json::array();
    qint64 storeID = -1;

    Json toJson() const;
};

#define ZT_STOCK_INVENTORY_FIELDS(F)                 \
    F(LenientReal, inventory, "inventory")           \
    F(LenientReal, orderQuantity, "orderQuantity")   \
    F(Text, productName, "productName")              \
    F(LenientReal, totalQuantity, "totalQuantity")

// The stock of one invoice line at the store. The amounts are numbers or
// number texts; anything else reads 0.
struct StockInventory {
    ZT_STOCK_INVENTORY_FIELDS(ZT_FIELD_DECLARE)

    static StockInventory fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_STOCK_INVENTORY_INVOICE_RESPONSE_FIELDS(F) \
    F(ListOrEmpty<StockInventory>, data, "data")      \
    F(Text, message, "message")                       \
    F(Flag, status, "status")

// The reply of the stock check; no "data" is no line.
struct StockInventoryInvoiceResponse {
    ZT_STOCK_INVENTORY_INVOICE_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockInventoryInvoiceResponse fromJson(const Json& json);
    Json toJson() const;
};

// What the stock check tells the proforma screen: stock is there when
// `status` is true.
struct InventoryStatus {
    bool status = false;
    QString message;
    std::vector<StockInventory> data;

    static InventoryStatus fromResponse(const StockInventoryInvoiceResponse& response) {
        return {response.status, response.message, response.data};
    }
};

}  // namespace zt_core
