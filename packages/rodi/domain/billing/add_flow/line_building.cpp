#include "rodi/domain/billing/add_flow/line_building.h"

#include <algorithm>

#include "zt_core/utils/number_text.h"

namespace rodi::add_flow {

zt_core::CartItem buildCartLine(const zt_core::Product& product, const LineChoice& choice) {
    zt_core::CartItem line;
    const auto& variant = choice.batchVariant;
    line.productId = variant ? variant->productId : product.id;
    line.name = variant && variant->productName ? *variant->productName : product.name;
    line.price = choice.updatePrice.value_or(product.price);
    line.actualPrice = choice.actualPrice.value_or(product.price);
    line.qty = choice.unitQty;
    line.priceIncludesTaxes = choice.priceIncludesTaxes.value_or(product.priceIncludesTaxes.value_or(false));
    line.taxIds = choice.taxIds.value_or(product.taxIds.value_or(QStringList{}));
    line.chargeIds = product.chargeIds.value_or(QStringList{});
    line.image = product.image;
    line.mrp = product.mrp;
    line.categoryId = product.categoryId;
    line.subCategoryId = product.subCategoryId;
    line.brandId = product.brandId;
    line.manufacturerID = product.manufacturerID;
    line.incomeHead = product.incomeHead;
    line.hsnCode = product.hsnCode;
    line.allowVariablePricing = product.allowVariablePricing.value_or(false);
    line.soldIn = product.measurement.soldIn;
    line.soldInValue = product.measurement.soldInValue;
    line.unit = choice.measurementUnit;
    line.baseUnit = choice.baseUnit;
    line.batchVariant = variant;
    if (variant) line.batchVariantId = variant->id;
    line.modifiers = choice.modifiers;
    line.bundle = choice.bundle;
    line.bundleMeta = choice.bundleMeta;
    line.nonProduct = product.isNegativeProduct();
    return line;
}

double remainingBundleQty(const zt_core::CartItem& line, double quantity) {
    return std::max(0.0, quantity - line.baseQuantity());
}

std::map<qint64, double> cartQtyByVariant(const std::vector<zt_core::CartItem>& batchLines) {
    std::map<qint64, double> quantities;
    for (const auto& line : batchLines) {
        if (line.batchVariant) quantities[line.batchVariant->id] = line.qty;
        else if (line.batchVariantId) quantities[*line.batchVariantId] = line.qty;
    }
    return quantities;
}

QString priceDialogText(double price) { return zt_core::doubleToQString(price); }

}  // namespace rodi::add_flow
