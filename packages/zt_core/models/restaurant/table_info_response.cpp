#include "zt_core/models/restaurant/table_info_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(TableType, ZT_TABLE_TYPE_FIELDS)
ZT_DEFINE_FROM_JSON(TableInfoData, ZT_TABLE_INFO_DATA_FIELDS)
ZT_DEFINE_FROM_JSON(TableInfoResponse, ZT_TABLE_INFO_RESPONSE_FIELDS)

}  // namespace zt_core
