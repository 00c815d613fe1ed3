/*
 * Generates the JSON reader and writer of a sales-order modifier.
 */
#include "zt_core/models/catalogue/modifier.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(Modifier, ZT_MODIFIER_FIELDS)
ZT_DEFINE_TO_JSON(Modifier, ZT_MODIFIER_FIELDS)

}  // namespace zt_core
