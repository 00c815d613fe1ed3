/*
 * Declares four independent use cases, each a thin layer over one shared repository that is given
 * at construction. Their methods return tasks that yield a Resource, so a caller awaits the task
 * and then looks at the outcome. The objects keep no request or result between calls.
 */
#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/sale/merchant_transaction_records.h"
#include "zt_core/models/tavoro/tavoro_account_responses.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
// Declarations are enough here because a shared_ptr can be held and moved while its type is
// incomplete. The source file includes the full repository headers, which it needs to call their
// methods.
class AccountBalanceRepository;
class ExportTransactionHistoryRepository;
class InventoryRepository;
class MerchantTransactionRepository;
}  // namespace zt_data_source

namespace rodi {

// The sibling product's merchant account (export link, history, balance) and
// the stock documents as PDF.

class ExportTransactionHistoryUseCase {
public:
    // The pointer is taken by value and moved into the member, which saves a second change of the
    // reference count. Being explicit, the constructor allows no silent conversion from a
    // repository pointer.
    explicit ExportTransactionHistoryUseCase(std::shared_ptr<zt_data_source::ExportTransactionHistoryRepository> r)
        : exports_(std::move(r)) {}
    // The history list's own request; a finished export names its path.
    QCoro::Task<zt_core::Resource<zt_core::ExportTransactionHistoryResponse>> exportTransactionHistory(
        zt_core::MerchantTransactionHistoryRequest request);

private:
    std::shared_ptr<zt_data_source::ExportTransactionHistoryRepository> exports_;
};

class MerchantTransactionHistoryUseCase {
public:
    explicit MerchantTransactionHistoryUseCase(std::shared_ptr<zt_data_source::MerchantTransactionRepository> r)
        : history_(std::move(r)) {}
    // Under the session's chain, -1 without one.
    QCoro::Task<zt_core::Resource<zt_core::MerchantTransactionResponse>> getMerchantTransaction(
        zt_core::MerchantTransactionHistoryRequest request);

private:
    // Shared ownership: the repository lives at least as long as this object.
    std::shared_ptr<zt_data_source::MerchantTransactionRepository> history_;
};

class GetAccountBalanceUseCase {
public:
    explicit GetAccountBalanceUseCase(std::shared_ptr<zt_data_source::AccountBalanceRepository> r)
        : balances_(std::move(r)) {}
    // Takes no argument and adds no chain or store id to the repository call.
    QCoro::Task<zt_core::Resource<zt_core::GetAccountBalanceResponse>> getAccountBalance();

private:
    std::shared_ptr<zt_data_source::AccountBalanceRepository> balances_;
};

class StockInvoiceUseCase {
public:
    explicit StockInvoiceUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    // Takes its own request type but gives the same response type as getStockTransactionPdf, so a
    // caller can handle both documents alike.
    QCoro::Task<zt_core::Resource<zt_core::StockTransactionPdfResponse>> getStockRequisitionPdf(
        zt_core::StockRequisitionPdfRequest request);
    QCoro::Task<zt_core::Resource<zt_core::StockTransactionPdfResponse>> getStockTransactionPdf(
        zt_core::StockTransactionPdfRequest request);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

}  // namespace rodi
