#pragma once

#include <cstddef>

#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/catalogue/modifier_group.h"
#include "zt_core/models/catalogue/modifier_info.h"
#include "zt_core/models/catalogue/modifier_product.h"
#include "zt_core/models/catalogue/product.h"

namespace zt_core {

#define ZT_SELECTED_MODIFIER_FIELDS(F)                     \
    F(RecordOrEmpty<ModifierGroup>, group, "group")        \
    F(RecordOrEmpty<ModifierInfo>, modifier, "modifier")   \
    F(NumberAsIntOr<-1>, batchVariantId, "batchVariantId") \
    F(RecordOrEmptyAs<ProductLineForm>, product, "product")

// One modifier chosen for a cart line: its group, the modifier and the product
// it sells (whose price is the modifier's price). The product is written in
// the line's own short form, not the catalogue's.
struct SelectedModifier {
    ZT_SELECTED_MODIFIER_FIELDS(ZT_FIELD_DECLARE)

    static SelectedModifier fromJson(const Json& map);
    Json toJson() const;

    // Two chosen modifiers are the same choice when product and group match.
    bool operator==(const SelectedModifier& other) const;
    // The add flows ask whether a group, a modifier or an offered
    // modifier-product pair is the one chosen here.
    bool operator==(const ModifierGroup& other) const { return other.groupId == group.groupId; }
    bool operator==(const ModifierInfo& other) const { return other.id == modifier.id; }
    bool operator==(const ModifierProduct& other) const {
        return other.modifier.id == modifier.id && other.product.id == product.id;
    }

    // From the product and group ids, the fields equality compares.
    std::size_t hashCode() const;
};

}  // namespace zt_core
