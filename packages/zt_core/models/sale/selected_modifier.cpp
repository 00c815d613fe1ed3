#include "zt_core/models/sale/selected_modifier.h"

#include <functional>

namespace zt_core {

ZT_DEFINE_FROM_JSON(SelectedModifier, ZT_SELECTED_MODIFIER_FIELDS)
ZT_DEFINE_TO_JSON(SelectedModifier, ZT_SELECTED_MODIFIER_FIELDS)

bool SelectedModifier::operator==(const SelectedModifier& other) const {
    return product.id == other.product.id && group.groupId == other.group.groupId;
}

std::size_t SelectedModifier::hashCode() const {
    const std::hash<qint64> h;
    return h(group.groupId) ^ h(modifier.id) ^ h(product.id);
}

}  // namespace zt_core
