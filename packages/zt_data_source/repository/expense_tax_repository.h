/*
 * Declares three abstract interfaces for store expenses, e-way bills and tax registration lookups,
 * with no state or code of their own beyond the destructors. Each operation is scoped by a chain
 * id and returns a QCoro task, so its result or error reaches the caller when the task is awaited.
 */
#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/customer/customer_lookup_requests.h"
#include "zt_core/models/customer/gst_details_response.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/models/order/requests/e_way_bill_request.h"

namespace zt_data_source {

// Store expenses at the back office. Every operation throws the call's error.
class ExpenseRepository {
public:
    virtual ~ExpenseRepository() = default;

    virtual QCoro::Task<zt_core::ExpenseCategoryResponse> fetchExpenseCategory(qint64 chainId) = 0;
    // The request is taken by value so that a coroutine implementation keeps its own copy across
    // suspensions; a reference could dangle once the caller's object is gone.
    virtual QCoro::Task<zt_core::ExpenseOrderListResponse> fetchExpenseOrders(
            qint64 chainId, zt_core::ExpenseListRequest request) = 0;
    virtual QCoro::Task<zt_core::ExpenseOrderDetailResponse> fetchExpenseOrderDetail(
            qint64 chainId, zt_core::ExpenseOrderDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> createExpenseOrder(
            qint64 chainId, zt_core::ExpenseSaveRequest request) = 0;
    // Takes the same request type as createExpenseOrder, so the compiler cannot catch a mix-up:
    // only the method called tells an update from a new expense.
    virtual QCoro::Task<zt_core::GenericApiResponse> updateExpenseOrder(
            qint64 chainId, zt_core::ExpenseSaveRequest request) = 0;
};

// The e-way bill of an order.
class EWayBillRepository {
public:
    virtual ~EWayBillRepository() = default;

    virtual QCoro::Task<zt_core::GenericApiResponse> generateEWayBill(
            qint64 chainId, zt_core::EWayBillRequest request) = 0;
};

// A business's tax registration by its tax number.
class GstDetailsRepository {
public:
    virtual ~GstDetailsRepository() = default;

    virtual QCoro::Task<zt_core::GstDetailsResponse> getGstDetails(
            qint64 chainId, zt_core::GstDetailRequest request) = 0;
};

}  // namespace zt_data_source
