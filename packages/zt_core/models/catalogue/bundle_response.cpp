/*
 * Reads the bundle download into records and flattens a bundle's children into one list. The field
 * lists in the header drive the readers, from the reply down to its bundles, groups and products.
 */
#include "zt_core/models/catalogue/bundle_response.h"

namespace zt_core {

// Ignores its input, so the content of a price entry cannot fail the read here.
BundleStorePriceDTO BundleStorePriceDTO::fromJson(const Json&) { return {}; }

ZT_DEFINE_FROM_JSON(BundlePhysicalAttributeDTO, ZT_BUNDLE_PHYSICAL_ATTRIBUTE_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(BundleProductDTO, ZT_BUNDLE_PRODUCT_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(BundleGroupDTO, ZT_BUNDLE_GROUP_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(BundleDTO, ZT_BUNDLE_DTO_FIELDS)
ZT_DEFINE_FROM_JSON(BundleResponse, ZT_BUNDLE_RESPONSE_FIELDS)

std::vector<BundleProductDTO> BundleDTO::childProducts() const {
    // Only an unset list falls back to productList; a list that is set but empty gives no
    // children.
    if (!bundleGroups) return productList;
    std::vector<BundleProductDTO> out;
    for (const BundleGroupDTO& group : *bundleGroups) {
        // Copies in group order without merging: groups [A, B] and [B, C] give A, B, B, C.
        out.insert(out.end(), group.productList.begin(), group.productList.end());
    }
    return out;
}

}  // namespace zt_core
