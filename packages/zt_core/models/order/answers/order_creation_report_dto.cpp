#include "zt_core/models/order/answers/order_creation_report_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(OrderCreationReportDTO, ZT_ORDER_CREATION_REPORT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(OrderCreationReportDTO, ZT_ORDER_CREATION_REPORT_DTO_FIELDS)

}  // namespace zt_core
