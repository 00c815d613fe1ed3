#pragma once

#include <vector>

#include <QString>

#include "zt_core/json/json.h"
#include "zt_core/models/discount/base_discount.h"

namespace zt_core {

// The stored form of a discount inside a held order. Slot windows are not part
// of it: a restored discount is valid at any time.
struct DiscountJson {
    static Json toJson(const BaseDiscount& discount);
    // Tolerant: unknown names fall back (kind order, value type amount, entity
    // product, apply mode manual, repetition continuous), flags are true only
    // for JSON true. Fails only when a nested value is not an object.
    static DiscountPtr fromJson(const Json& map);

    // The list as JSON text, and back. Blank text, text that is not a JSON
    // array, elements that are not objects or cannot be read give no entry.
    static QString serializeList(const std::vector<DiscountPtr>& discounts);
    static std::vector<DiscountPtr> parseList(const QString& text);
};

}  // namespace zt_core
