/*
 * Forwards stock, purchase, vendor, sales summary and bank requests to their repositories. Nearly
 * all calls follow one path: the request is moved into a lambda, resourceOf runs it against the
 * held repository, and the reply comes back as a Resource without reshaping; only the bank list is
 * unwrapped from its reply. These functions are not coroutines themselves, so they return while
 * the work may still be pending, and their lambdas must own the data they send. The session's ids
 * are read inside the lambdas, not passed in by the screens.
 */
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/sales_summary_repository.h"
#include "zt_data_source/repository/tavoro_repositories.h"

namespace rodi {

using zt_data_source::InventoryRepository;

// Surrounding spaces are allowed but the rest must be one whole decimal number: " 42 " gives 42,
// while "", "12a" and a number too large for 64 bits give none. Zero and negative numbers are
// accepted.
std::optional<qint64> GetInventoryHubUseCase::userIdOf(const QString& text) {
    bool ok = false;
    // The conversion returns 0 on failure, so the flag is the only way to tell the text "0" from
    // unreadable text.
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::InventoryHub>>> GetInventoryHubUseCase::call(
    std::optional<qint64> userId, bool isTransfer) {
    // An absent user id is handed on as absent, not replaced by a number. The store id goes as
    // text here, although the session holds it as a number.
    return resourceOf<std::vector<zt_core::InventoryHub>>(inventory_, [userId, isTransfer](InventoryRepository& r) {
        return r.getInventoryHubs(sessionChainId(), userId, QString::number(sessionStoreId()), isTransfer);
    });
}

QCoro::Task<zt_core::Resource<zt_core::StockTransactionResponse>> StockInUseCase::call(
    zt_core::StockTransaction transaction) {
    // The transaction is moved into the lambda, which keeps it for as long as the call needs it;
    // capturing the parameter by reference would leave it dangling once this function returns.
    return resourceOf<zt_core::StockTransactionResponse>(
        inventory_, [t = std::move(transaction)](InventoryRepository& r) { return r.stockTransaction(sessionChainId(), t); });
}

// A separate request from the stock transaction: call does not run this validation first, so a
// screen that needs it has to ask for it.
QCoro::Task<zt_core::Resource<zt_core::StockRemarkValidationResponse>> StockInUseCase::stockRemarkValidation(
    zt_core::StockRemarkValidationRequest request) {
    return resourceOf<zt_core::StockRemarkValidationResponse>(
        inventory_,
        [q = std::move(request)](InventoryRepository& r) { return r.stockRemarkValidation(sessionChainId(), q); });
}

QCoro::Task<zt_core::Resource<zt_core::StockRequisitionResponse>> RequestStocksUseCase::call(
    zt_core::StockRequisition requisition) {
    return resourceOf<zt_core::StockRequisitionResponse>(
        inventory_, [q = std::move(requisition)](InventoryRepository& r) { return r.requestStock(sessionChainId(), q); });
}

QCoro::Task<zt_core::Resource<zt_core::StockRequisitionResponse>> RequestStocksUseCase::callRaw(
    zt_core::Json body, QString idempotencyKey) {
    // Unlike call, this takes a finished JSON body and sends it as given. The key travels beside
    // the body, so a retry has to pass the same pair again; a new key would make it look like a
    // new request.
    return resourceOf<zt_core::StockRequisitionResponse>(
        inventory_, [b = std::move(body), k = std::move(idempotencyKey)](InventoryRepository& r) {
            return r.requestStockRaw(sessionChainId(), b, k);
        });
}

// The request types are easy to mix up: the list takes PurchaseOrderDetailRequest, while the
// detail call below takes PurchaseOrderRequest.
QCoro::Task<zt_core::Resource<zt_core::PurchaseOrders>> PurchaseOrderUseCase::getPurchaseOrders(
    zt_core::PurchaseOrderDetailRequest request) {
    return resourceOf<zt_core::PurchaseOrders>(
        inventory_, [q = std::move(request)](InventoryRepository& r) { return r.getPurchaseOrders(sessionChainId(), q); });
}

QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> PurchaseOrderUseCase::getPurchaseOrderDetail(
    zt_core::PurchaseOrderRequest request) {
    return resourceOf<zt_core::PurchaseOrderResponse>(
        inventory_,
        [q = std::move(request)](InventoryRepository& r) { return r.getPurchaseOrderDetail(sessionChainId(), q); });
}

// Create and update share one request type and one response type, so the compiler cannot catch a
// mix-up between them; the method called is what decides.
QCoro::Task<zt_core::Resource<zt_core::CreatePurchaseOrderResponse>> PurchaseOrderUseCase::createPurchaseOrder(
    zt_core::CreatePurchaseOrderRequest request) {
    return resourceOf<zt_core::CreatePurchaseOrderResponse>(
        inventory_, [q = std::move(request)](InventoryRepository& r) { return r.createPurchaseOrder(sessionChainId(), q); });
}

QCoro::Task<zt_core::Resource<zt_core::CreatePurchaseOrderResponse>> PurchaseOrderUseCase::updatePurchaseOrder(
    zt_core::CreatePurchaseOrderRequest request) {
    return resourceOf<zt_core::CreatePurchaseOrderResponse>(
        inventory_, [q = std::move(request)](InventoryRepository& r) { return r.updatePurchaseOrder(sessionChainId(), q); });
}

QCoro::Task<zt_core::Resource<zt_core::CreatePurchaseOrderResponse>> PurchaseOrderUseCase::sendRaw(
    zt_core::Json body, QString idempotencyKey, bool update) {
    // One path serves both cases: the flag goes to the repository with the body and key, so a
    // retry must repeat it as well.
    return resourceOf<zt_core::CreatePurchaseOrderResponse>(
        inventory_, [b = std::move(body), k = std::move(idempotencyKey), update](InventoryRepository& r) {
            return r.purchaseOrderRaw(sessionChainId(), b, k, update);
        });
}

// Takes no filter from the caller; the session's chain id is the only thing that narrows the
// request.
QCoro::Task<zt_core::Resource<zt_core::PoStockRequisitionResponse>> StockRequisitionUseCase::getPoStockRequisition() {
    return resourceOf<zt_core::PoStockRequisitionResponse>(
        inventory_, [](InventoryRepository& r) { return r.getPoStockRequisition(sessionChainId()); });
}

QCoro::Task<zt_core::Resource<zt_core::RequisitionResponse>> StockRequisitionUseCase::getStockRequisitionDetail(
    zt_core::StockRequisitionRequest request) {
    return resourceOf<zt_core::RequisitionResponse>(
        inventory_,
        [q = std::move(request)](InventoryRepository& r) { return r.getStockRequisitionDetail(sessionChainId(), q); });
}

// Reads back the detail of a stock transaction; creating one goes through StockInUseCase.
QCoro::Task<zt_core::Resource<zt_core::AddStockTransferResponse>> StockTransactionUseCase::getStockTransactionDetail(
    zt_core::StockTransactionRequest request) {
    return resourceOf<zt_core::AddStockTransferResponse>(
        inventory_,
        [q = std::move(request)](InventoryRepository& r) { return r.getStockTransactionDetail(sessionChainId(), q); });
}

// A vendor bill comes back in the same record as a purchase order's detail, so a change to
// PurchaseOrderResponse affects both.
QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> VendorBillUseCase::getVendorBillDetail(
    zt_core::VendorBillDetailRequest request) {
    return resourceOf<zt_core::PurchaseOrderResponse>(
        inventory_, [q = std::move(request)](InventoryRepository& r) { return r.getVendorBillDetail(sessionChainId(), q); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Vendor>>> GetVendors::call() {
    // The one inventory call here that passes no chain id, so switching the session's chain does
    // not by itself change what is asked for.
    return resourceOf<std::vector<zt_core::Vendor>>(inventory_, [](InventoryRepository& r) { return r.getVendors(); });
}

// Unlike call above, this depends on the request and on the session's chain.
QCoro::Task<zt_core::Resource<zt_core::SourceVendorResponse>> GetVendors::getSourceVendors(
    zt_core::SourceVendorRequest request) {
    return resourceOf<zt_core::SourceVendorResponse>(
        inventory_, [q = std::move(request)](InventoryRepository& r) { return r.getSourceVendors(sessionChainId(), q); });
}

// The caller supplies the path id, and the session's chain id is not added here, so a wrong id is
// passed on unchanged.
QCoro::Task<zt_core::Resource<zt_core::SalesSummary>> GetSalesSummaryUseCase::call(qint64 pathId,
                                                                                 zt_core::SalesSummaryRequest request) {
    return resourceOf<zt_core::SalesSummary>(summaries_,
                                             [pathId, q = std::move(request)](zt_data_source::SalesSummaryRepository& r) {
                                                 return r.getSalesSummary(pathId, q);
                                             });
}

// Asks for the local figures directly and takes no path id.
QCoro::Task<zt_core::Resource<zt_core::SalesSummary>> GetSalesSummaryUseCase::getLocalSalesSummary(
    zt_core::SalesSummaryRequest request) {
    return resourceOf<zt_core::SalesSummary>(
        summaries_, [q = std::move(request)](zt_data_source::SalesSummaryRepository& r) { return r.getSalesSummaryFromLocal(q); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::Bank>>> GetUssdBanksUseCase::getUssdPaymentBanksList() {
    // The request carries no data, so a default one is built on the spot. The mapper keeps only
    // the banks of the reply, and an empty list still counts as a result.
    return zt_core::blockResource<std::vector<zt_core::Bank>>(
        heldCall(payments_, [](zt_data_source::TavoroPaymentRepository& r) { return r.getUssdPaymentsBanks(zt_core::GetUssdPaymentsBanksRequest{}); }),
        [](const zt_core::GetUssdPaymentsBanksResponse& reply) -> std::optional<std::vector<zt_core::Bank>> {
            return reply.banks;
        });
}

}  // namespace rodi
