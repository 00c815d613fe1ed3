#pragma once

#include <optional>
#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sales_order/sales_order_item.h"
#include "zt_core/models/sales_order/sales_quotation_summary.h"

namespace zt_core {

#define ZT_SALES_QUOTATION_DETAIL_RESPONSE_FIELDS(F)               \
    F(RecordWhenObject<SalesQuotationSummary>, summary, "summary") \
    F(LenientList<SalesOrderItem>, items, "detail")

// One quotation in full, from the body's "data" object.
struct SalesQuotationDetailResponse {
    ZT_SALES_QUOTATION_DETAIL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesQuotationDetailResponse fromJson(const Json& body);

    std::vector<SalesOrderItemGroup> groupedItems() const { return SalesOrderItemGroup::group(items); }
};

#define ZT_SALES_QUOTATION_LIST_RESPONSE_FIELDS(F) F(LenientList<SalesQuotationSummary>, quotations, "data")

// The quotation list in the order the back office sends it.
struct SalesQuotationListResponse {
    ZT_SALES_QUOTATION_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesQuotationListResponse fromJson(const Json& body);
};

}  // namespace zt_core
