/*
 * Builds the stock update of a counted product, turning its numeric ids into text keys.
 */
#include "zt_core/models/catalogue/inventory_update.h"

#include "zt_core/models/inventory/stock_product_dto.h"

namespace zt_core {

InventoryUpdate InventoryUpdate::fromDiscrepancy(const StockProductDTO& product) {
    return {QString::number(product.productID), QString::number(product.batchVariantID), product.newQuantity};
}

}  // namespace zt_core
