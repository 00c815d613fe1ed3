#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace zt_core {

// One cart line as the discount engine sees it: flat values only, so that the
// engine never touches cart records, JSON or Qt objects while it prices. The
// cart calculation builds these from its lines (prices net of tax).
struct CartProductSnapshot {
    QString productId;  // the line key: the line's identity in the engine and its results
    QString catalogProductId;
    double quantity = 0;
    double consumableQuantity = 0;
    double unitPrice = 0;  // net of tax
    bool priceIncludesTaxes = false;
    double taxRate = 0;  // total percent
    double mrp = 0;      // net of tax, like unitPrice
    std::optional<QString> categoryId;
    std::optional<QString> brandId;
    std::optional<QString> variantId;
    std::optional<QString> subCategoryId;
    std::optional<QString> incomeHead;
    std::optional<QString> manufacturerId;
    double workingPrice = 0;  // values the cart before discounts
};

struct CartSnapshot {
    std::vector<CartProductSnapshot> products;
    double subtotal = 0;  // what competing order discounts are ranked against
};

}  // namespace zt_core
