/*
 * Builds both readers from their field tables; the detail reader starts inside "data", the list
 * reader at the body itself.
 */
#include "zt_core/models/sales_order/sales_quotation_responses.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON_UNDER(SalesQuotationDetailResponse, ZT_SALES_QUOTATION_DETAIL_RESPONSE_FIELDS, "data")
ZT_DEFINE_FROM_JSON(SalesQuotationListResponse, ZT_SALES_QUOTATION_LIST_RESPONSE_FIELDS)

}  // namespace zt_core
