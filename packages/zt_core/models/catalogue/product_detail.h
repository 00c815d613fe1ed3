#pragma once

#include <optional>

#include <QString>

#include "zt_core/models/catalogue/product.h"

namespace zt_core {

// What the product detail views show: the selling record and its descriptive
// texts. Built from a product row; no JSON form.
struct ProductDetail {
    Product product;
    std::optional<QString> categoryName;
    std::optional<QString> shortDescription;
    std::optional<QString> longDescription;
    double costPrice = 0;
    double mrp = 0;
    std::optional<QString> brandName;
    std::optional<QString> subCategoryName;
    std::optional<QString> colourName;
    std::optional<QString> manufacturerName;
    std::optional<QString> hsnCode;
    std::optional<QString> barcode;
    std::optional<QString> sku;
    std::optional<double> inventory;
};

}  // namespace zt_core
