#pragma once

#include <QtGlobal>

#include "zt_core/models/catalogue/modifier_info.h"
#include "zt_core/models/catalogue/product.h"

namespace zt_core {

// An add-on offered on a product: the modifier and the product it is sold as.
struct ModifierProduct {
    ModifierInfo modifier;
    Product product;
    qint64 batchVariantId = -1;  // -1: offered on every batch variant
};

}  // namespace zt_core
