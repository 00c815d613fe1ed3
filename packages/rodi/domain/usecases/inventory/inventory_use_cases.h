#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/inventory_hub.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/inventory/vendor.h"
#include "zt_core/models/report/sales_summary_report.h"
#include "zt_core/models/tavoro/tavoro_payment_responses.h"
#include "zt_core/network/resource.h"

namespace zt_data_source {
class InventoryRepository;
class SalesSummaryRepository;
class TavoroPaymentRepository;
}  // namespace zt_data_source

namespace rodi {

// The inventory and purchase screens' calls, addressed with the session's
// chain id; failures come back as the Resource's Error.

class GetInventoryHubUseCase {
public:
    explicit GetInventoryHubUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    // The hubs the user may move stock between (every hub without a user);
    // a transfer is narrowed by the session store's transfer rule.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::InventoryHub>>> call(std::optional<qint64> userId, bool isTransfer);
    // The screens hold the user id as text: none when empty or not a number.
    static std::optional<qint64> userIdOf(const QString& text);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class StockInUseCase {
public:
    explicit StockInUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::StockTransactionResponse>> call(zt_core::StockTransaction transaction);
    QCoro::Task<zt_core::Resource<zt_core::StockRemarkValidationResponse>> stockRemarkValidation(
        zt_core::StockRemarkValidationRequest request);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class RequestStocksUseCase {
public:
    explicit RequestStocksUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::StockRequisitionResponse>> call(zt_core::StockRequisition requisition);
    // A body built once and kept for its retries, under its idempotency key.
    QCoro::Task<zt_core::Resource<zt_core::StockRequisitionResponse>> callRaw(zt_core::Json body,
                                                                              QString idempotencyKey);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class PurchaseOrderUseCase {
public:
    explicit PurchaseOrderUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::PurchaseOrders>> getPurchaseOrders(zt_core::PurchaseOrderDetailRequest request);
    QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> getPurchaseOrderDetail(
        zt_core::PurchaseOrderRequest request);
    QCoro::Task<zt_core::Resource<zt_core::CreatePurchaseOrderResponse>> createPurchaseOrder(
        zt_core::CreatePurchaseOrderRequest request);
    QCoro::Task<zt_core::Resource<zt_core::CreatePurchaseOrderResponse>> updatePurchaseOrder(
        zt_core::CreatePurchaseOrderRequest request);
    // The order's body built once and kept for its retries, under its key.
    QCoro::Task<zt_core::Resource<zt_core::CreatePurchaseOrderResponse>> sendRaw(zt_core::Json body,
                                                                                  QString idempotencyKey, bool update);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class StockRequisitionUseCase {
public:
    explicit StockRequisitionUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::PoStockRequisitionResponse>> getPoStockRequisition();
    QCoro::Task<zt_core::Resource<zt_core::RequisitionResponse>> getStockRequisitionDetail(
        zt_core::StockRequisitionRequest request);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class StockTransactionUseCase {
public:
    explicit StockTransactionUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::AddStockTransferResponse>> getStockTransactionDetail(
        zt_core::StockTransactionRequest request);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class VendorBillUseCase {
public:
    explicit VendorBillUseCase(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::PurchaseOrderResponse>> getVendorBillDetail(
        zt_core::VendorBillDetailRequest request);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

class GetVendors {
public:
    explicit GetVendors(std::shared_ptr<zt_data_source::InventoryRepository> r) : inventory_(std::move(r)) {}
    // The vendors kept by the last download.
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Vendor>>> call();
    QCoro::Task<zt_core::Resource<zt_core::SourceVendorResponse>> getSourceVendors(zt_core::SourceVendorRequest request);

private:
    std::shared_ptr<zt_data_source::InventoryRepository> inventory_;
};

// The daily sales report: the back office's (kept as it answers), or the
// kept answer or the local orders without a network.
class GetSalesSummaryUseCase {
public:
    explicit GetSalesSummaryUseCase(std::shared_ptr<zt_data_source::SalesSummaryRepository> r) : summaries_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<zt_core::SalesSummary>> call(qint64 pathId, zt_core::SalesSummaryRequest request);
    QCoro::Task<zt_core::Resource<zt_core::SalesSummary>> getLocalSalesSummary(zt_core::SalesSummaryRequest request);

private:
    std::shared_ptr<zt_data_source::SalesSummaryRepository> summaries_;
};

// The banks a USSD payment can be funded from.
class GetUssdBanksUseCase {
public:
    explicit GetUssdBanksUseCase(std::shared_ptr<zt_data_source::TavoroPaymentRepository> r) : payments_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::Bank>>> getUssdPaymentBanksList();

private:
    std::shared_ptr<zt_data_source::TavoroPaymentRepository> payments_;
};

}  // namespace rodi
