#pragma once

// The expense replies: the categories, the store's expense orders of a date
// range, and one expense order read for editing.

#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_EXPENSE_CATEGORY_DTO_FIELDS(F)               \
    F(Int, categoryID, "categoryID")                    \
    F(Text, accountID, "accountID")                     \
    F(Int, metaCategoryID, "metaCategoryID")            \
    F(Int, masterCategoryID, "masterCategoryID")        \
    F(Text, categoryType, "categoryType")               \
    F(Text, categoryTempID, "categoryTempID")           \
    F(Text, categoryName, "categoryName")               \
    F(Text, description, "description")                 \
    F(Text, imageLocation, "imageLocation")             \
    F(Int, imageSize, "imageSize")                      \
    F(Text, creationTimeLocal, "creationTimeLocal")     \
    F(Text, creationTimeUTC, "creationTimeUTC")         \
    F(Text, timezone, "timezone")                       \
    F(Int, sortOrder, "sortOrder")                      \
    F(Int, isActive, "isActive")                        \
    F(Real, maxAmountAllowed, "maxAmountAllowed")

// One expense category. Only an active one (isActive 1) is offered; a
// maximum of 0 or less is no limit.
struct ExpenseCategoryDto {
    ZT_EXPENSE_CATEGORY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ExpenseCategoryDto fromJson(const Json& json);
    Json toJson() const;

    bool isOffered() const { return isActive == 1; }
};

#define ZT_EXPENSE_CATEGORY_RESPONSE_FIELDS(F) F(ParsedList<ExpenseCategoryDto>, data, "data")

// The reply of "fetchExpenseCategory"; without a "data" list it fails.
struct ExpenseCategoryResponse {
    ZT_EXPENSE_CATEGORY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ExpenseCategoryResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_EXPENSE_ORDER_SUMMARY_DTO_FIELDS(F)                  \
    F(Int, sourceID, "sourceID")                                \
    F(Text, sourceType, "sourceType")                           \
    F(Text, sourceName, "sourceName")                           \
    F(Int, expenseOrderID, "expenseOrderID")                    \
    F(Int, invoiceNumber, "invoiceNumber")                      \
    F(Int, expenseOrderSubID, "expenseOrderSubID")              \
    F(Text, expenseName, "expenseName")                         \
    F(Int, accountID, "accountID")                              \
    F(Text, accountName, "accountName")                         \
    F(Int, accountingGroupID, "accountingGroupID")              \
    F(Text, accountingGroupName, "accountingGroupName")         \
    F(Int, accountingGroupSubID, "accountingGroupSubID")        \
    F(Text, accountingGroupSubName, "accountingGroupSubName")   \
    F(Real, expenseAmount, "expenseAmount")                     \
    F(Text, orderDate, "orderDate")                             \
    F(Text, orderTime, "orderTime")                             \
    F(Int, vendorID, "vendorID")                                \
    F(Text, vendorName, "vendorName")                           \
    F(Int, itemCount, "itemCount")

// One expense order of the list ("accountID" is a whole number here).
struct ExpenseOrderSummaryDto {
    ZT_EXPENSE_ORDER_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ExpenseOrderSummaryDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_EXPENSE_ORDER_LIST_RESPONSE_FIELDS(F) F(ParsedList<ExpenseOrderSummaryDto>, data, "data")

// The reply of "productExpenseOrderInfoApp"; without a "data" list it fails.
struct ExpenseOrderListResponse {
    ZT_EXPENSE_ORDER_LIST_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ExpenseOrderListResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_EXPENSE_ORDER_DETAIL_ITEM_DTO_FIELDS(F)      \
    F(Int, expenseOrderSubID, "expenseOrderSubID")      \
    F(Text, expenseName, "expenseName")                 \
    F(Text, accountID, "accountID")                     \
    F(Text, accountName, "accountName")                 \
    F(Real, expenseAmount, "expenseAmount")

// One line of an expense order.
struct ExpenseOrderDetailItemDto {
    ZT_EXPENSE_ORDER_DETAIL_ITEM_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ExpenseOrderDetailItemDto fromJson(const Json& json);
    Json toJson() const;
};

// The reply of "expenseOrderDetailApp"; it never fails. The remark is the
// first summary's "expenseRemarks" when that summary is an object; the lines
// are the objects of "orderDetail" (anything else in it is skipped).
struct ExpenseOrderDetailResponse {
    QString remarks;
    std::vector<ExpenseOrderDetailItemDto> lines;

    static ExpenseOrderDetailResponse fromJson(const Json& json);
};

}  // namespace zt_core
