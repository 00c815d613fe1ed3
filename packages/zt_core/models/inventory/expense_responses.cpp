/*
 * Generates the expense readers and writers from their field lists, except for the order detail,
 * which is read by hand because its remarks sit inside the first summary row.
 */
#include "zt_core/models/inventory/expense_responses.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ExpenseCategoryDto, ZT_EXPENSE_CATEGORY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ExpenseCategoryDto, ZT_EXPENSE_CATEGORY_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ExpenseCategoryResponse, ZT_EXPENSE_CATEGORY_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ExpenseCategoryResponse, ZT_EXPENSE_CATEGORY_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(ExpenseOrderSummaryDto, ZT_EXPENSE_ORDER_SUMMARY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ExpenseOrderSummaryDto, ZT_EXPENSE_ORDER_SUMMARY_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ExpenseOrderListResponse, ZT_EXPENSE_ORDER_LIST_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ExpenseOrderListResponse, ZT_EXPENSE_ORDER_LIST_RESPONSE_FIELDS)

ZT_DEFINE_FROM_JSON(ExpenseOrderDetailItemDto, ZT_EXPENSE_ORDER_DETAIL_ITEM_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ExpenseOrderDetailItemDto, ZT_EXPENSE_ORDER_DETAIL_ITEM_DTO_FIELDS)

ExpenseOrderDetailResponse ExpenseOrderDetailResponse::fromJson(const Json& json) {
    ExpenseOrderDetailResponse detail;
    const Json* summary = MapParse::lookup(json, "orderSummary");
    // A missing, non-array or empty summary, or a first entry that is no object, leaves the
    // remarks at their default. Checking for empty must come before front().
    if (summary && summary->is_array() && !summary->empty() && summary->front().is_object()) {
        detail.remarks = MapParse::parseString(summary->front(), "expenseRemarks");
    }
    // Read whatever the summary held, so an order without a summary still gets its lines.
    detail.lines = lenientObjects(MapParse::lookup(json, "orderDetail"), &ExpenseOrderDetailItemDto::fromJson);
    return detail;
}

}  // namespace zt_core
