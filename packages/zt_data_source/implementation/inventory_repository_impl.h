/*
 * Declares the inventory repository that combines the REST client with four local DAOs behind the
 * InventoryRepository interface. Callers receive QCoro tasks: server calls take a chain id, while
 * local vendor reads and inserts don't. The two sides meet in getInventoryHubs, which starts from
 * local rows and may consult the server. Instances are meant to be obtained through the service
 * locator after registerInventoryRepository has run.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/inventory_repository.h"

namespace zt_core {
// Forward declarations are enough here because the classes appear only behind references and
// shared pointers; the source file includes the full definitions where it calls them.
class ServiceLocator;
}
namespace zt_database {
class EmployeeDao;
class StoreDao;
class VendorDao;
class WarehouseDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// Groups the DAOs so that a coroutine can copy them in one go and keep them alive while it is
// suspended. It is filled by position in registerInventoryRepository, so a change in the order of
// the fields has to be made there too.
struct InventoryDaos {
    std::shared_ptr<zt_database::EmployeeDao> employees;
    std::shared_ptr<zt_database::StoreDao> stores;
    std::shared_ptr<zt_database::WarehouseDao> warehouses;
    std::shared_ptr<zt_database::VendorDao> vendors;
};

// Holds no cache and no state besides its shared pointers: each call asks the DAO or the server
// again.
class InventoryRepositoryImpl : public InventoryRepository {
public:
    // Takes shared ownership of the client and the DAOs. The employee, store, warehouse and vendor
    // DAOs have to be set, since the local reads dereference them directly.
    InventoryRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, InventoryDaos daos)
        : api_(std::move(api)), daos_(std::move(daos)) {}

    QCoro::Task<zt_core::VendorResponse> getVendorsFromNetwork(qint64 chainId) override;
    QCoro::Task<zt_core::WarehouseResponse> fetchWarehousesFromNetwork(qint64 chainId) override;
    // Stores what getVendorsFromNetwork delivered; the fetch itself doesn't do this.
    QCoro::Task<qint64> insertVendorsFromNetwork(std::vector<zt_core::VendorDTO> vendors) override;
    QCoro::Task<qint64> insertWarehousesFromNetwork(std::vector<zt_core::WarehouseDTO> warehouses) override;
    QCoro::Task<std::vector<zt_core::Vendor>> getVendors() override;
    // Without userId all local hubs are returned; with it only those in the employee's lists, and
    // an unknown user or a malformed warehouse id throws. sourceStoreId matters only when transfer
    // is true, where it names the store whose rule narrows the result.
    QCoro::Task<std::vector<zt_core::InventoryHub>> getInventoryHubs(qint64 chainId, std::optional<qint64> userId,
                                                                     std::optional<QString> sourceStoreId,
                                                                     bool transfer) override;
    QCoro::Task<zt_core::PurchaseOrders> getPurchaseOrders(qint64 chainId,
                                                           zt_core::PurchaseOrderDetailRequest request) override;
    QCoro::Task<zt_core::PurchaseOrderResponse> getPurchaseOrderDetail(qint64 chainId,
                                                                       zt_core::PurchaseOrderRequest request) override;
    QCoro::Task<zt_core::CreatePurchaseOrderResponse> createPurchaseOrder(
        qint64 chainId, zt_core::CreatePurchaseOrderRequest request) override;
    QCoro::Task<zt_core::CreatePurchaseOrderResponse> updatePurchaseOrder(
        qint64 chainId, zt_core::CreatePurchaseOrderRequest request) override;
    // For a body that already exists as JSON, together with the key it is to be sent under; the
    // typed create and update calls take no key.
    QCoro::Task<zt_core::CreatePurchaseOrderResponse> purchaseOrderRaw(qint64 chainId, zt_core::Json body,
                                                                       QString idempotencyKey, bool update) override;
    QCoro::Task<zt_core::PoStockRequisitionResponse> getPoStockRequisition(qint64 chainId) override;
    QCoro::Task<zt_core::PurchaseOrderResponse> getVendorBillDetail(qint64 chainId,
                                                                    zt_core::VendorBillDetailRequest request) override;
    QCoro::Task<zt_core::SourceVendorResponse> getSourceVendors(qint64 chainId,
                                                                zt_core::SourceVendorRequest request) override;
    QCoro::Task<zt_core::StockTransactionResponse> stockTransaction(qint64 chainId,
                                                                    zt_core::StockTransaction request) override;
    QCoro::Task<zt_core::AddStockTransferResponse> getStockTransactionDetail(
        qint64 chainId, zt_core::StockTransactionRequest request) override;
    QCoro::Task<zt_core::StockTransactionPdfResponse> getStockTransactionPdf(
        qint64 chainId, zt_core::StockTransactionPdfRequest request) override;
    QCoro::Task<zt_core::StockRemarkValidationResponse> stockRemarkValidation(
        qint64 chainId, zt_core::StockRemarkValidationRequest request) override;
    QCoro::Task<zt_core::StockRequisitionResponse> requestStock(qint64 chainId,
                                                                zt_core::StockRequisition request) override;
    // Same arrangement as purchaseOrderRaw, without an update flag.
    QCoro::Task<zt_core::StockRequisitionResponse> requestStockRaw(qint64 chainId, zt_core::Json body,
                                                                   QString idempotencyKey) override;
    QCoro::Task<zt_core::RequisitionResponse> getStockRequisitionDetail(
        qint64 chainId, zt_core::StockRequisitionRequest request) override;
    QCoro::Task<zt_core::StockTransactionPdfResponse> getStockRequisitionPdf(
        qint64 chainId, zt_core::StockRequisitionPdfRequest request) override;
    QCoro::Task<zt_core::StockInventoryInvoiceResponse> checkStockInventoryInvoiceStock(
        qint64 chainId, zt_core::StockInventoryInvoiceRequest request) override;
    // Hands out the rule itself; getInventoryHubs applies it on its own, so callers needn't fetch
    // it first.
    QCoro::Task<zt_core::StockTransferRuleResponse> fetchStockTransferRule(
        qint64 chainId, zt_core::StockTransferRuleRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    // Shared with whoever else the locator gives these DAOs to, and copied into coroutine frames
    // by the methods that suspend.
    InventoryDaos daos_;
};

// Registers a factory under the interface type, so users ask for InventoryRepository and don't
// need this class. The locator must stay alive as long as the factory can be called.
void registerInventoryRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
