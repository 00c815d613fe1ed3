/*
 * Generates both directions of the order-creation stock change from one field list.
 */
#include "zt_core/models/catalogue/update_quantity_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(UpdateQuantityDTO, ZT_UPDATE_QUANTITY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(UpdateQuantityDTO, ZT_UPDATE_QUANTITY_DTO_FIELDS)

}  // namespace zt_core
