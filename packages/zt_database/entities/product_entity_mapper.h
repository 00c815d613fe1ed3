#pragma once

#include "zt_core/models/catalogue/bundle_response.h"
#include "zt_core/models/catalogue/modifier_response.h"
#include "zt_core/models/catalogue/product_response.h"
#include "zt_database/entities/product_rows.h"

// Downloaded records as product rows. Pure functions of the record: they
// cannot fail (a name the table refuses fails at the write, with the check
// before a write). A field left without a value is left out of the upsert,
// so a stored row keeps what it had there (photo_location, say).

namespace zt_database {

struct ProductEntityMapper {
    // One product variant of the product download, as product type "PRODUCT".
    static Products toEntity(const zt_core::ProductDTO& dto);
};

struct BundleEntityMapper {
    // A bundle as a sellable row; its kind comes from the record's productType.
    static Products toProductEntity(const zt_core::BundleDTO& dto);
};

struct ModifierEntityMapper {
    // A modifier as a product row, sellable on its own when it may be billed
    // directly.
    static Products toProductEntity(const zt_core::ModifierDTO& dto);
};

}  // namespace zt_database
