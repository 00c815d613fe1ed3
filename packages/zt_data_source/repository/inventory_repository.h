#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/vendor.h"
#include "zt_core/models/inventory/vendor_response.h"
#include "zt_core/models/inventory/warehouse_response.h"

namespace zt_core {
struct AddStockTransferResponse;
struct CreatePurchaseOrderRequest;
struct CreatePurchaseOrderResponse;
struct PoStockRequisitionResponse;
struct PurchaseOrderDetailRequest;
struct PurchaseOrderRequest;
struct PurchaseOrderResponse;
struct PurchaseOrders;
struct RequisitionResponse;
struct SourceVendorRequest;
struct SourceVendorResponse;
struct StockInventoryInvoiceRequest;
struct StockInventoryInvoiceResponse;
struct StockRemarkValidationRequest;
struct StockRemarkValidationResponse;
struct StockRequisition;
struct StockRequisitionPdfRequest;
struct StockRequisitionRequest;
struct StockRequisitionResponse;
struct StockTransaction;
struct StockTransactionPdfRequest;
struct StockTransactionPdfResponse;
struct StockTransactionRequest;
struct StockTransactionResponse;
struct StockTransferRuleRequest;
struct StockTransferRuleResponse;
struct VendorBillDetailRequest;
}  // namespace zt_core

namespace zt_data_source {

// Vendors, warehouses and the hubs (stores and warehouses) stock can move
// between. Server operations throw the call's error.
class InventoryRepository {
public:
    virtual ~InventoryRepository() = default;

    virtual QCoro::Task<zt_core::VendorResponse> getVendorsFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<zt_core::WarehouseResponse> fetchWarehousesFromNetwork(qint64 chainId) = 0;
    virtual QCoro::Task<qint64> insertVendorsFromNetwork(std::vector<zt_core::VendorDTO> vendors) = 0;
    virtual QCoro::Task<qint64> insertWarehousesFromNetwork(std::vector<zt_core::WarehouseDTO> warehouses) = 0;
    virtual QCoro::Task<std::vector<zt_core::Vendor>> getVendors() = 0;
    // Warehouses first, then stores: every one without a user, else the
    // employee's own lists (failing with "User not found <id>" for an
    // unknown user); empty parts of a list are dropped. For a transfer the
    // first stock transfer rule of the source store narrows the list; when
    // the rule call fails or gives no rule, the list stays whole.
    virtual QCoro::Task<std::vector<zt_core::InventoryHub>> getInventoryHubs(
        qint64 chainId, std::optional<qint64> userId, std::optional<QString> sourceStoreId = std::nullopt,
        bool transfer = false) = 0;

    // Purchase orders, stock documents, requisitions, vendor bills and the
    // stock check before invoicing, each one call of the chain.
    virtual QCoro::Task<zt_core::PurchaseOrders> getPurchaseOrders(qint64 chainId,
                                                                   zt_core::PurchaseOrderDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::PurchaseOrderResponse> getPurchaseOrderDetail(
        qint64 chainId, zt_core::PurchaseOrderRequest request) = 0;
    virtual QCoro::Task<zt_core::CreatePurchaseOrderResponse> createPurchaseOrder(
        qint64 chainId, zt_core::CreatePurchaseOrderRequest request) = 0;
    virtual QCoro::Task<zt_core::CreatePurchaseOrderResponse> updatePurchaseOrder(
        qint64 chainId, zt_core::CreatePurchaseOrderRequest request) = 0;
    // A kept body under its key (see ApiService::purchaseOrderRaw).
    virtual QCoro::Task<zt_core::CreatePurchaseOrderResponse> purchaseOrderRaw(qint64 chainId, zt_core::Json body,
                                                                               QString idempotencyKey,
                                                                               bool update) = 0;
    virtual QCoro::Task<zt_core::PoStockRequisitionResponse> getPoStockRequisition(qint64 chainId) = 0;
    virtual QCoro::Task<zt_core::PurchaseOrderResponse> getVendorBillDetail(
        qint64 chainId, zt_core::VendorBillDetailRequest request) = 0;
    virtual QCoro::Task<zt_core::SourceVendorResponse> getSourceVendors(qint64 chainId,
                                                                        zt_core::SourceVendorRequest request) = 0;
    virtual QCoro::Task<zt_core::StockTransactionResponse> stockTransaction(qint64 chainId,
                                                                            zt_core::StockTransaction request) = 0;
    virtual QCoro::Task<zt_core::AddStockTransferResponse> getStockTransactionDetail(
        qint64 chainId, zt_core::StockTransactionRequest request) = 0;
    virtual QCoro::Task<zt_core::StockTransactionPdfResponse> getStockTransactionPdf(
        qint64 chainId, zt_core::StockTransactionPdfRequest request) = 0;
    virtual QCoro::Task<zt_core::StockRemarkValidationResponse> stockRemarkValidation(
        qint64 chainId, zt_core::StockRemarkValidationRequest request) = 0;
    virtual QCoro::Task<zt_core::StockRequisitionResponse> requestStock(qint64 chainId,
                                                                        zt_core::StockRequisition request) = 0;
    // A kept requisition body, sent as it is under its idempotency key.
    virtual QCoro::Task<zt_core::StockRequisitionResponse> requestStockRaw(qint64 chainId, zt_core::Json body,
                                                                           QString idempotencyKey) = 0;
    virtual QCoro::Task<zt_core::RequisitionResponse> getStockRequisitionDetail(
        qint64 chainId, zt_core::StockRequisitionRequest request) = 0;
    virtual QCoro::Task<zt_core::StockTransactionPdfResponse> getStockRequisitionPdf(
        qint64 chainId, zt_core::StockRequisitionPdfRequest request) = 0;
    virtual QCoro::Task<zt_core::StockInventoryInvoiceResponse> checkStockInventoryInvoiceStock(
        qint64 chainId, zt_core::StockInventoryInvoiceRequest request) = 0;
    virtual QCoro::Task<zt_core::StockTransferRuleResponse> fetchStockTransferRule(
        qint64 chainId, zt_core::StockTransferRuleRequest request) = 0;
};

}  // namespace zt_data_source
