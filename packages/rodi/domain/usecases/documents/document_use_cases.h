/*
 * Declares one small class for each expense, stock-check and proforma task, so that a screen takes
 * only the calls it needs. Each object holds a shared pointer to one repository, set in the
 * constructor and never replaced, and keeps nothing about earlier calls, so calls need no
 * particular order. Answers arrive as a QCoro task of a Resource, which the caller awaits and then
 * checks for a Result or an Error.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/proforma_data.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/customer/customer_detail.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/models/sales_order/proforma_invoice_records.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
// Forward declarations are enough, since the classes below only hold shared pointers to these
// types. Code that calls a repository method needs the full header, as the .cpp does.
class ExpenseRepository;
class InventoryRepository;
class ProformaInvoiceRepository;
}  // namespace zt_data_source

namespace rodi {

// Expenses, the stock check before an inventory invoice and the proforma
// list, addressed with the session's chain id.

class GetExpenseCategoriesUseCase {
public:
    explicit GetExpenseCategoriesUseCase(std::shared_ptr<zt_data_source::ExpenseRepository> r) : expenses_(std::move(r)) {}
    // The active categories ("isActive" 1) by "sortOrder", ascending.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseCategoryDto>>> call();
    // Static and free of the session and the repository, so the filter and order can be applied to
    // any list at hand.
    static std::vector<zt_core::ExpenseCategoryDto> offered(std::vector<zt_core::ExpenseCategoryDto> categories);

private:
    std::shared_ptr<zt_data_source::ExpenseRepository> expenses_;
};

// Lists the expense orders of one category between two dates, for the session's store only; the
// caller cannot choose another store.
class GetExpenseOrdersUseCase {
public:
    explicit GetExpenseOrdersUseCase(std::shared_ptr<zt_data_source::ExpenseRepository> r) : expenses_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ExpenseOrderSummaryDto>>> call(QString categoryId, QDate from,
                                                                                     QDate to);
    // Every vendor (-1), the session's store as "STORE_<id>".
    static zt_core::ExpenseListRequest buildRequest(const QString& categoryId, const QDate& from, const QDate& to);

private:
    std::shared_ptr<zt_data_source::ExpenseRepository> expenses_;
};

// Fetches one expense order by its id and passes the repository's answer on without reshaping it.
class GetExpenseOrderDetailUseCase {
public:
    explicit GetExpenseOrderDetailUseCase(std::shared_ptr<zt_data_source::ExpenseRepository> r)
        : expenses_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::ExpenseOrderDetailResponse>> call(qint64 expenseOrderId);

private:
    std::shared_ptr<zt_data_source::ExpenseRepository> expenses_;
};

// Creates and updates go through one call with the same record, so the caller must set the flag to
// match the order being edited.
class SaveExpenseOrderUseCase {
public:
    explicit SaveExpenseOrderUseCase(std::shared_ptr<zt_data_source::ExpenseRepository> r) : expenses_(std::move(r)) {}
    // An update when the editor was opened on an existing expense order.
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> call(bool isUpdate, zt_core::ExpenseSaveRequest request);

private:
    std::shared_ptr<zt_data_source::ExpenseRepository> expenses_;
};

// The answer has three outcomes: a Result with the reply's status, a Result with status false when
// the office refuses the lines, and an Error when the call itself fails. Callers have to tell the
// last two apart.
class CheckStockInventoryInvoice {
public:
    explicit CheckStockInventoryInvoice(std::shared_ptr<zt_data_source::InventoryRepository> r)
        : inventory_(std::move(r)) {}
    // A store id of -1 asks for every store ("ALL").
    QCoro::Task<zt_core::Resource<zt_core::InventoryStatus>> call(qint64 storeId, zt_core::Json products);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

// The returned list can be shorter than the office's, so its size must not be taken as the number
// of invoices in the reply.
class GetProformaInvoicesUseCase {
public:
    explicit GetProformaInvoicesUseCase(std::shared_ptr<zt_data_source::ProformaInvoiceRepository> r)
        : proformas_(std::move(r)) {}
    // Invoices without a summary are left out.
    QCoro::Task<zt_core::Resource<std::vector<ProformaData>>> call(zt_core::PIRequest request);

private:
    std::shared_ptr<zt_data_source::ProformaInvoiceRepository> proformas_;
};

}  // namespace rodi
