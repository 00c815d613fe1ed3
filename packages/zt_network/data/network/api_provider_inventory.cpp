// Inventory work and expenses: purchase orders and vendor bills, stock
// transactions and requisitions with their documents, validation remarks,
// transfer hubs and vendors of a source, the two raw-map product lookups, and
// expense orders. Every call is chain-keyed.

#include <stdexcept>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/expense_requests.h"
#include "zt_core/models/inventory/expense_responses.h"
#include "zt_core/models/inventory/purchase_order_detail_response.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"
#include "zt_network/data/network/api_provider_send.h"

namespace zt_network {

using namespace zt_core;

ApiService::Reply<PurchaseOrderDetailResponse> ApiProvider::getPurchaseOrders(
    qint64 chainId, const PurchaseOrderDetailRequest& request) {
    return send<PurchaseOrderDetailResponse>(kPost, apiPath(PathId::of(chainId), u"oldPurchaseOrderDetail"),
                                             request.toJson());
}

ApiService::Reply<PurchaseOrderResponse> ApiProvider::getPurchaseOrderDetail(qint64 chainId,
                                                                             const PurchaseOrderRequest& request) {
    return send<PurchaseOrderResponse>(kPost, apiPath(PathId::of(chainId), u"purchaseOrderDetail"), request.toJson());
}

ApiService::Reply<CreatePurchaseOrderResponse> ApiProvider::createPurchaseOrder(
    qint64 chainId, const CreatePurchaseOrderRequest& request) {
    return send<CreatePurchaseOrderResponse>(kPost, apiPath(PathId::of(chainId), u"purchaseOrder"), request.toJson());
}

ApiService::Reply<CreatePurchaseOrderResponse> ApiProvider::updatePurchaseOrder(
    qint64 chainId, const CreatePurchaseOrderRequest& request) {
    return send<CreatePurchaseOrderResponse>(kPost, apiPath(PathId::of(chainId), u"updatePurchaseOrder"),
                                             request.toJson());
}

ApiService::Reply<CreatePurchaseOrderResponse> ApiProvider::purchaseOrderRaw(qint64 chainId, const Json& body,
                                                                          const QString& idempotencyKey,
                                                                          bool update) {
    HttpHeaders headers;
    if (!idempotencyKey.trimmed().isEmpty()) {
        headers.emplace_back(QStringLiteral("Idempotency-Key"), idempotencyKey.trimmed());
    }
    return send<CreatePurchaseOrderResponse>(
        kPost, apiPath(PathId::of(chainId), update ? u"updatePurchaseOrder" : u"purchaseOrder"), body, headers);
}

ApiService::Reply<PurchaseOrderResponse> ApiProvider::getVendorBillDetail(qint64 chainId,
                                                                          const VendorBillDetailRequest& request) {
    return send<PurchaseOrderResponse>(kPost, apiPath(PathId::of(chainId), u"getVendorBillDetail"), request.toJson());
}

ApiService::Reply<StockTransactionResponse> ApiProvider::stockTransaction(qint64 chainId,
                                                                          const StockTransaction& request) {
    return send<StockTransactionResponse>(kPost, apiPath(PathId::of(chainId), u"stockTransaction"), request.toJson());
}

ApiService::Reply<AddStockTransferResponse> ApiProvider::getStockTransactionDetail(
    qint64 chainId, const StockTransactionRequest& request) {
    return send<AddStockTransferResponse>(kPost, apiPath(PathId::of(chainId), u"getTransactionDetailsApp"),
                                          request.toJson());
}

ApiService::Reply<StockRemarkValidationResponse> ApiProvider::stockRemarkValidation(
    qint64 chainId, const StockRemarkValidationRequest& request) {
    return send<StockRemarkValidationResponse>(kPost, apiPath(PathId::of(chainId), u"updateValidationRemarks"),
                                               request.toJson());
}

ApiService::Reply<StockRequisitionResponse> ApiProvider::requestStock(qint64 chainId,
                                                                      const StockRequisition& request) {
    return send<StockRequisitionResponse>(kPost, apiPath(PathId::of(chainId), u"stockRequisition"), request.toJson());
}

ApiService::Reply<StockRequisitionResponse> ApiProvider::requestStockRaw(qint64 chainId, const Json& body,
                                                                         const QString& idempotencyKey) {
    HttpHeaders headers;
    if (!idempotencyKey.trimmed().isEmpty()) {
        headers.emplace_back(QStringLiteral("Idempotency-Key"), idempotencyKey.trimmed());
    }
    return send<StockRequisitionResponse>(kPost, apiPath(PathId::of(chainId), u"stockRequisition"), body, headers);
}

ApiService::Reply<RequisitionResponse> ApiProvider::getStockRequisitionDetail(qint64 chainId,
                                                                              const StockRequisitionRequest& request) {
    return send<RequisitionResponse>(kPost, apiPath(PathId::of(chainId), u"getRequisitionInfo"), request.toJson());
}

ApiService::Reply<PoStockRequisitionResponse> ApiProvider::getPoStockRequisition(qint64 chainId) {
    return send<PoStockRequisitionResponse>(kGet, apiPath(PathId::of(chainId), u"getStockRequisitionsAPP"));
}

ApiService::Reply<StockTransactionPdfResponse> ApiProvider::getStockRequisitionPdf(
    qint64 chainId, const StockRequisitionPdfRequest& request) {
    return send<StockTransactionPdfResponse>(kPost, apiPath(PathId::of(chainId), u"stockRequisitionFile"),
                                             request.toJson());
}

ApiService::Reply<StockTransactionPdfResponse> ApiProvider::getStockTransactionPdf(
    qint64 chainId, const StockTransactionPdfRequest& request) {
    return send<StockTransactionPdfResponse>(kPost, apiPath(PathId::of(chainId), u"stockTransactionFile"),
                                             request.toJson());
}

ApiService::Reply<SourceVendorResponse> ApiProvider::getSourceVendors(qint64 chainId,
                                                                      const SourceVendorRequest& request) {
    return send<SourceVendorResponse>(kPost, apiPath(PathId::of(chainId), u"getSourceVendorsListApp"),
                                      request.toJson());
}

ApiService::Reply<StockTransferRuleResponse> ApiProvider::fetchStockTransferRule(
    qint64 chainId, const StockTransferRuleRequest& request) {
    return send<StockTransferRuleResponse>(kPost, apiPath(PathId::of(chainId), u"fetchStockTransferRuleApp"),
                                           request.toJson());
}

namespace {

QCoro::Task<Json> answerObjectOrEmpty(QCoro::Task<HttpResponse> pending) {
    const HttpResponse response = co_await std::move(pending);
    const Json* body = std::get_if<Json>(&response.data);
    if (body && body->is_object()) co_return Json(*body);
    co_return Json::object();
}

QCoro::Task<Json> refusedMapCall(std::string message) {
    throw std::invalid_argument(message);
    co_return Json::object();
}

}  // namespace

QCoro::Task<Json> ApiProvider::postForMap(std::optional<qint64> chainId, QStringView tail, const Json& body) {
    // With no chain the id segment would be empty, and the URL joining would
    // send "v1/merchant//tail" to "v1/merchant/tail", another endpoint.
    if (!chainId) return refusedMapCall("No chain id: the request was not sent");
    HttpRequest request = httpClient().newRequest(kPost, apiPath(PathId::of(*chainId), tail));
    request.body = body;
    return answerObjectOrEmpty(httpClient().fetch(std::move(request)));
}

QCoro::Task<Json> ApiProvider::fetchProductGroupForSingleItem(std::optional<qint64> chainId, const Json& body) {
    return postForMap(chainId, u"fetchProductGroupForSingleItem", body);
}

QCoro::Task<Json> ApiProvider::getStoreBatchVariantInventory(std::optional<qint64> chainId, const Json& body) {
    return postForMap(chainId, u"getStoreBatchVariantInventory", body);
}

ApiService::Reply<ExpenseCategoryResponse> ApiProvider::fetchExpenseCategory(qint64 chainId) {
    return send<ExpenseCategoryResponse>(kGet, apiPath(PathId::of(chainId), u"fetchExpenseCategory"));
}

ApiService::Reply<ExpenseOrderListResponse> ApiProvider::fetchExpenseOrders(qint64 chainId,
                                                                            const ExpenseListRequest& request) {
    return send<ExpenseOrderListResponse>(kPost, apiPath(PathId::of(chainId), u"productExpenseOrderInfoApp"),
                                          request.toJson());
}

ApiService::Reply<ExpenseOrderDetailResponse> ApiProvider::fetchExpenseOrderDetail(
    qint64 chainId, const ExpenseOrderDetailRequest& request) {
    return send<ExpenseOrderDetailResponse>(kPost, apiPath(PathId::of(chainId), u"expenseOrderDetailApp"),
                                            request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::createExpenseOrder(qint64 chainId,
                                                                      const ExpenseSaveRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"expenseOrderApp"), request.toJson());
}

ApiService::Reply<GenericApiResponse> ApiProvider::updateExpenseOrder(qint64 chainId,
                                                                      const ExpenseSaveRequest& request) {
    return send<GenericApiResponse>(kPost, apiPath(PathId::of(chainId), u"updateExpenseOrder"), request.toJson());
}

}  // namespace zt_network
