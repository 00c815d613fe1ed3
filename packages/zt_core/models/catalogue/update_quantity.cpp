/*
 * Generates the reader of a stock change from its field list.
 */
#include "zt_core/models/catalogue/update_quantity.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(UpdateQuantity, ZT_UPDATE_QUANTITY_FIELDS)

}  // namespace zt_core
