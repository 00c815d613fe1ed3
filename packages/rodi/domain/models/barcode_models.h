#pragma once

#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "zt_core/models/catalogue/measurement_unit.h"
#include "zt_core/models/catalogue/product.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_core/models/sale/batch_variant.h"
#include "rodi/domain/enums/inventory_update_type.h"

namespace rodi {

// What a scanned code found in the local catalogue.
struct BarcodeProductResult {
    std::vector<zt_core::Product> products;  // never empty
};
struct BarcodeBatchVariantResult {
    zt_core::Product product;  // the product of the first variant
    std::vector<zt_core::BatchVariant> batchVariants;  // never empty
};
struct BarcodeNoResult {};
struct BarcodeSearchError {
    QString message;
};
using BarcodeSearchResult =
    std::variant<BarcodeProductResult, BarcodeBatchVariantResult, BarcodeNoResult, BarcodeSearchError>;

// A scanned quantity as the cart line takes it.
struct ResolvedBarcodeQuantity {
    double quantity = 1;
    zt_core::MeasurementUnit measurementUnit;  // the unit the quantity is in
    zt_core::MeasurementUnit baseUnit;         // the unit the product is sold in
    double price = 0;
};

// One stock movement of several lines.
struct InventoryUpdateParam {
    std::vector<zt_core::InventoryUpdate> items;
    InventoryUpdateType type = InventoryUpdateType::billing;
};

}  // namespace rodi
