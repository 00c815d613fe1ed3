#pragma once

#include <vector>

#include "zt_core/models/catalogue/modifier_group.h"
#include "zt_core/models/catalogue/modifier_product.h"

namespace zt_core {

// One modifier group of a product with its add-ons, each once, in the order
// the modifier table's read found them.
struct ModifierProductGroup {
    ModifierGroup group;
    std::vector<ModifierProduct> modifierProducts;
};

}  // namespace zt_core
