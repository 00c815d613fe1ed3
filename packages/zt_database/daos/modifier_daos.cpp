#include "zt_database/daos/modifier_daos.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

Modifiers ModifierDao::toEntity(const zt_core::ModifierDTO& dto) {
    Modifiers row;
    row.modifierID = dto.modifierID;
    row.productID = dto.productID;
    row.modifierName = dto.modifierName;
    row.modifierPrice = 0.0;
    row.description = dto.description;
    row.modifierType = dto.modifierType;
    row.isVeg = dto.isVeg > 0;
    row.enableDirectBilling = false;
    row.tags = dto.tags;
    row.isActive = dto.isActive > 0;
    return row;
}

ModifierGroups ModifierGroupDao::toEntity(const zt_core::ModifierGroupDTO& dto) {
    ModifierGroups row;
    row.modifierGroupID = dto.modifierGroupID;
    row.metaModifierGroupID = dto.metaModifierGroupID;
    row.modifierGroupName = dto.modifierGroupName;
    row.minSelectable = dto.minSelectable;
    row.maxSelectable = dto.maxSelectable;
    row.mode = dto.mode;
    row.description = dto.description;
    row.tags = dto.tags;
    row.sortOrder = dto.sortOrder;
    row.isActive = dto.isActive > 0;
    return row;
}

ModifierGroupMap ModifierGroupMapDao::toEntity(const zt_core::ModifierGroupMapDto& dto) {
    ModifierGroupMap row;
    row.modifierGroupID = dto.modifierGroupID;
    row.modifierID = dto.modifierID;
    row.isActive = dto.isActive > 0;
    row.modifierName = dto.modifierName;
    row.modifierGroupName = dto.modifierGroupName;
    row.modifierDefaultPrice = dto.modifierDefaultPrice;
    return row;
}

ModifierProductMap ModifierProductMapDao::toEntity(const zt_core::ModifierProductMapDto& dto) {
    ModifierProductMap row;
    row.modifierID = dto.modifierID;
    row.productID = dto.productID;
    row.variantID = dto.variantID;
    row.modifierPrice = dto.modifierPrice;
    row.modifierQuantity = dto.modifierQuantity;
    row.modifierName = dto.modifierName;
    row.isActive = dto.isActive > 0;
    row.productName = dto.productName;
    row.variantName = dto.variantName;
    row.remarks = dto.remarks;
    row.isDefault = dto.isDefault > 0;
    row.batchVariantID = dto.batchVariantID;
    return row;
}

}  // namespace zt_database
