/*
 * Generates the reader and writer of a warehouse row and the reader of the download reply.
 */
#include "zt_core/models/inventory/warehouse_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(WarehouseDTO, ZT_WAREHOUSE_DTO_FIELDS)
ZT_DEFINE_TO_JSON(WarehouseDTO, ZT_WAREHOUSE_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(WarehouseResponse, ZT_WAREHOUSE_RESPONSE_FIELDS)

}  // namespace zt_core
