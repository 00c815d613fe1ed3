/*
 * Sends expense, stock-check and proforma requests to their repositories and hands every answer
 * back as a Resource. A call packs its arguments into a lambda that is given the repository; the
 * reply then either passes through resourceOf unchanged or goes through heldCall and is reshaped
 * by the mapper given to blockResource. The stock check alone awaits its answer here, because it
 * has to turn one kind of error into a result. The other calls are plain functions that return the
 * helper's task, so their lambdas must own whatever they use.
 */
#include "rodi/domain/usecases/documents/document_use_cases.h"

#include <algorithm>

#include "rodi/domain/common/back_office_refusal.h"
#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/expense_tax_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"

namespace rodi {

using zt_data_source::ExpenseRepository;

// Takes the list by value so that it can be filtered and sorted in place without touching the
// caller's copy. An empty list, or one with nothing on offer, comes back empty.
std::vector<zt_core::ExpenseCategoryDto> GetExpenseCategoriesUseCase::offered(
    std::vector<zt_core::ExpenseCategoryDto> categories) {
    std::erase_if(categories, [](const zt_core::ExpenseCategoryDto& c) { return !c.isOffered(); });
    // The sort is stable, so categories that share a sortOrder keep the order of the reply: A(2),
    // B(1), C(2) becomes B, A, C.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
    return categories;
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseCategoryDto>>> GetExpenseCategoriesUseCase::call() {
    return zt_core::blockResource<std::vector<zt_core::ExpenseCategoryDto>>(
        heldCall(expenses_, [](ExpenseRepository& r) { return r.fetchExpenseCategory(sessionChainId()); }),
        [](const zt_core::ExpenseCategoryResponse& reply) -> std::optional<std::vector<zt_core::ExpenseCategoryDto>> {
            // The mapper always returns a filled optional, so a list that ends up empty is still a
            // result.
            return offered(reply.data);
        });
}

zt_core::ExpenseListRequest GetExpenseOrdersUseCase::buildRequest(const QString& categoryId, const QDate& from,
                                                                  const QDate& to) {
    zt_core::ExpenseListRequest request;
    // Both dates go out as zero-padded text, so 5 March 2024 becomes "2024-03-05". An invalid
    // QDate gives an empty string, and nothing here stops it from being sent.
    request.fromDate = from.toString(QStringLiteral("yyyy-MM-dd"));
    request.toDate = to.toString(QStringLiteral("yyyy-MM-dd"));
    request.source = QStringLiteral("STORE_") + QString::number(sessionStoreId());
    request.vendorID = -1;
    request.categoryID = categoryId;
    return request;
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseOrderSummaryDto>>> GetExpenseOrdersUseCase::call(
    QString categoryId, QDate from, QDate to) {
    // This function returns before the task has to be finished, so the lambda holds its own
    // category and dates. The request itself is built when the lambda runs, and the session's
    // chain and store are read at that point.
    auto fetch = [categoryId = std::move(categoryId), from, to](ExpenseRepository& r) {
        return r.fetchExpenseOrders(sessionChainId(), buildRequest(categoryId, from, to));
    };
    return zt_core::blockResource<std::vector<zt_core::ExpenseOrderSummaryDto>>(
        heldCall(expenses_, std::move(fetch)),
        [](const zt_core::ExpenseOrderListResponse& reply) -> std::optional<std::vector<zt_core::ExpenseOrderSummaryDto>> {
            return reply.data;
        });
}

QCoro::Task<zt_core::Resource<zt_core::ExpenseOrderDetailResponse>> GetExpenseOrderDetailUseCase::call(
    qint64 expenseOrderId) {
    return resourceOf<zt_core::ExpenseOrderDetailResponse>(expenses_, [expenseOrderId](ExpenseRepository& r) {
        zt_core::ExpenseOrderDetailRequest request;
        request.expenseOrderID = expenseOrderId;
        return r.fetchExpenseOrderDetail(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> SaveExpenseOrderUseCase::call(
    bool isUpdate, zt_core::ExpenseSaveRequest request) {
    return resourceOf<zt_core::GenericApiResponse>(expenses_, [isUpdate, request = std::move(request)](ExpenseRepository& r) {
        // Both branches send the same request record; the flag alone picks the repository method,
        // and nothing in the record is checked against it.
        return isUpdate ? r.updateExpenseOrder(sessionChainId(), request) : r.createExpenseOrder(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>> CheckStockInventoryInvoice::call(qint64 storeId,
                                                                                        zt_core::Json products) {
    auto check = [storeId, products = std::move(products)](zt_data_source::InventoryRepository& r) {
        zt_core::StockInventoryInvoiceRequest request;
        // The lambda is not mutable, so its captured products are const and are copied into the
        // request.
        request.productsList = products;
        request.storeID = storeId;
        return r.checkStockInventoryInvoiceStock(sessionChainId(), request);
    };
    auto checking = zt_core::blockResource<zt_core::InventoryStatus>(
        heldCall(inventory_, std::move(check)),
        [](const zt_core::StockInventoryInvoiceResponse& reply) -> std::optional<zt_core::InventoryStatus> {
            return zt_core::InventoryStatus::fromResponse(reply);
        });
    zt_core::Resource<zt_core::InventoryStatus> answer = co_await std::move(checking);
    // The office says a store is short of the lines with "status" false,
    // which the network layer hands over as a refusal: for this call it is
    // the answer "not available", while a lost or failed call stays a failure.
    if (const auto* refused = std::get_if<zt_core::Error<zt_core::InventoryStatus>>(&answer);
        refused && refusedInsideSuccess(refused->code)) {
        // Reached only when the answer holds an Error whose code counts as a refusal. The status
        // is built by hand, with the refusal's message kept for the caller to show.
        zt_core::InventoryStatus shortOf;
        shortOf.status = false;
        shortOf.message = refused->message;
        // The shortage leaves as a Result, so holding a Result does not yet mean the stock is
        // there: the caller still has to read its status.
        co_return zt_core::Result<zt_core::InventoryStatus>{std::move(shortOf)};
    }
    // Everything else leaves unchanged, both a normal Result and an Error with another code.
    co_return answer;
}

QCoro::Task<zt_core::Resource<std::vector<ProformaData>>> GetProformaInvoicesUseCase::call(zt_core::PIRequest request) {
    auto fetch = [request = std::move(request)](zt_data_source::ProformaInvoiceRepository& r) {
        return r.getProformaInvoices(sessionChainId(), request);
    };
    return zt_core::blockResource<std::vector<ProformaData>>(
        heldCall(proformas_, std::move(fetch)),
        [](const zt_core::PIResponse& reply) -> std::optional<std::vector<ProformaData>> {
            std::vector<ProformaData> out;
            for (const zt_core::PiData& invoice : reply.invoices) {
                // An invoice that gives no ProformaData is skipped and the rest keep their order,
                // so three invoices with an unusable second one give a list of two.
                if (std::optional<ProformaData> data = ProformaData::of(invoice)) out.push_back(std::move(*data));
            }
            return out;
        });
}

}  // namespace rodi
