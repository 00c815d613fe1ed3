/*
 * Forwards merchant account and stock document requests to their repositories and returns each
 * answer as a Resource task. Each method hands resourceOf its repository pointer and a lambda that
 * makes a single repository call. Where a chain id is needed, it is taken from the session inside
 * that lambda and not from the caller.
 */
#include "rodi/domain/usecases/reports/merchant_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/tavoro_repositories.h"

namespace rodi {

QCoro::Task<zt_core::Resource<zt_core::ExportTransactionHistoryResponse>>
ExportTransactionHistoryUseCase::exportTransactionHistory(zt_core::MerchantTransactionHistoryRequest request) {
    // The lambda owns the request. This is a plain function that returns a task, so its parameter
    // is gone once it returns, and a capture by reference could dangle.
    return resourceOf<zt_core::ExportTransactionHistoryResponse>(exports_, [request = std::move(request)](
                                                   zt_data_source::ExportTransactionHistoryRepository& r) {
        return r.exportTransactionHistory(request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::MerchantTransactionResponse>>
MerchantTransactionHistoryUseCase::getMerchantTransaction(zt_core::MerchantTransactionHistoryRequest request) {
    return resourceOf<zt_core::MerchantTransactionResponse>(
        history_, [request = std::move(request)](zt_data_source::MerchantTransactionRepository& r) {
            // Read when the lambda runs, so the id is the one the session holds at that moment.
            const std::optional<qint64> chain = zt_auth::SessionManager::instance().chainID();
            // A session without a chain still makes the call, with -1 as the id.
            return r.getMerchantTransactionHistory(chain.value_or(-1), request);
        });
}

QCoro::Task<zt_core::Resource<zt_core::GetAccountBalanceResponse>> GetAccountBalanceUseCase::getAccountBalance() {
    return resourceOf<zt_core::GetAccountBalanceResponse>(balances_,
                                     [](zt_data_source::AccountBalanceRepository& r) { return r.getAccountBalance(); });
}

QCoro::Task<zt_core::Resource<zt_core::StockTransactionPdfResponse>> StockInvoiceUseCase::getStockRequisitionPdf(
    zt_core::StockRequisitionPdfRequest request) {
    return resourceOf<zt_core::StockTransactionPdfResponse>(
        inventory_, [request = std::move(request)](zt_data_source::InventoryRepository& r) {
            // The chain id goes beside the request as an argument of its own; the request is
            // passed on unchanged.
            return r.getStockRequisitionPdf(sessionChainId(), request);
        });
}

QCoro::Task<zt_core::Resource<zt_core::StockTransactionPdfResponse>> StockInvoiceUseCase::getStockTransactionPdf(
    zt_core::StockTransactionPdfRequest request) {
    return resourceOf<zt_core::StockTransactionPdfResponse>(
        inventory_, [request = std::move(request)](zt_data_source::InventoryRepository& r) {
            // Differs from the requisition call in its request type and repository method; both
            // answer with the same response type.
            return r.getStockTransactionPdf(sessionChainId(), request);
        });
}

}  // namespace rodi
