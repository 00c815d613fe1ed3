/*
 * Generates the JSON reader and writer of the product counts.
 */
#include "zt_core/models/catalogue/product_stats.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ProductStats, ZT_PRODUCT_STATS_FIELDS)
ZT_DEFINE_TO_JSON(ProductStats, ZT_PRODUCT_STATS_FIELDS)

}  // namespace zt_core
