#pragma once

#include <optional>

#include <QString>

namespace zt_core {

// The catalogue keys a cart line is matched against by the scopes of
// discounts (which key a scope reads is `lineAttribute`'s): the cart's input
// line and the discount engine's snapshot line both carry them.
struct ProductScope {
    std::optional<QString> categoryId;
    std::optional<QString> brandId;
    std::optional<QString> variantId;
    std::optional<QString> subCategoryId;
    std::optional<QString> incomeHead;
    std::optional<QString> manufacturerId;

    bool operator==(const ProductScope&) const = default;
};

}  // namespace zt_core
