#include "zt_core/models/sale/selected_modifier.h"

#include <functional>

#include "zt_core/utils/deep_hash.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(SelectedModifier, ZT_SELECTED_MODIFIER_FIELDS)
ZT_DEFINE_TO_JSON(SelectedModifier, ZT_SELECTED_MODIFIER_FIELDS)

bool SelectedModifier::operator==(const SelectedModifier& other) const {
    return product.id == other.product.id && group.groupId == other.group.groupId;
}

std::size_t SelectedModifier::hashCode() const {
    // From exactly what equality compares: two choices of one product in one
    // group are equal whichever modifier record carried them, so the modifier
    // id must not split their hashes.
    return DeepHash::combineAll({DeepHash::hash(group.groupId), DeepHash::hash(product.id)});
}

}  // namespace zt_core
