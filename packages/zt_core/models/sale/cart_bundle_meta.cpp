#include "zt_core/models/sale/cart_bundle_meta.h"

#include "zt_core/json/map_parse.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CartBundleMeta, ZT_CART_BUNDLE_META_FIELDS)
ZT_DEFINE_TO_JSON(CartBundleMeta, ZT_CART_BUNDLE_META_FIELDS)

}  // namespace zt_core
