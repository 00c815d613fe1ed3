#include "zt_core/models/report/sales_summary_report.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(SalesSummaryRequest, ZT_SALES_SUMMARY_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(SalesSummaryDto, ZT_SALES_SUMMARY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(SalesSummaryDto, ZT_SALES_SUMMARY_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(SalesSummaryResponse, ZT_SALES_SUMMARY_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(SalesSummaryResponse, ZT_SALES_SUMMARY_RESPONSE_FIELDS)

}  // namespace zt_core
