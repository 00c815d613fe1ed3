/*
 * Serves inventory data from two sides: vendors, warehouses, stores and employees come from local
 * DAOs, while purchase orders, stock transactions, requisitions and transfer rules go through the
 * REST client. Most methods only pick an ApiService or DAO member and hand it with the arguments
 * to a shared call helper, returning the helper's task. The real logic is in getInventoryHubs,
 * which joins local warehouse and store rows, limits them to one employee's lists when asked, and
 * for transfers applies a rule fetched from the server. Vendors and warehouses are fetched and
 * stored by separate calls, so the caller has to pass the fetched DTOs to the insert methods
 * before the local reads can show them. The registration function at the end wires the class into
 * the service locator.
 */
#include "zt_data_source/implementation/inventory_repository_impl.h"

#include <stdexcept>

#include "zt_core/models/inventory/add_stock_transfer_response.h"
#include "zt_core/models/inventory/create_purchase_order_records.h"
#include "zt_core/models/inventory/purchase_order_detail_response.h"
#include "zt_core/models/inventory/purchase_order_requests.h"
#include "zt_core/models/inventory/purchase_order_response.h"
#include "zt_core/models/inventory/purchase_orders.h"
#include "zt_core/models/inventory/requisition_response.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/stock_document_records.h"
#include "zt_core/models/inventory/stock_inventory_invoice.h"
#include "zt_core/models/inventory/stock_remark_validation.h"
#include "zt_core/models/inventory/stock_requisition.h"
#include "zt_core/models/inventory/stock_requisition_response.h"
#include "zt_core/models/inventory/stock_transaction.h"
#include "zt_core/models/inventory/stock_transaction_response.h"
#include "zt_core/models/inventory/stock_transfer_rules.h"
#include "zt_core/network/base_response.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/utils/number_text.h"
#include "zt_data_source/extensions/inventory_mappers.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_database/daos/store_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

// The parts of an employee's comma-separated list; empty parts (an empty
// list, "12,,15") are dropped rather than failing the whole hub list.
QStringList inventoryListParts(const std::optional<QString>& list) {
    // An employee row without a list gives an empty result, so that employee reaches no store or
    // warehouse through it rather than all of them.
    if (!list) return {};
    QStringList parts;
    // SkipEmptyParts removes only zero-length parts; a part made of blanks survives the split and
    // is dropped after trimming. For example " 7 , ,12" splits into three parts and returns "7"
    // and "12".
    for (const QString& part : list->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) parts.push_back(trimmed);
    }
    return parts;
}

}  // namespace

// Only returns the server's answer; nothing is written locally until the caller hands the DTOs to
// insertVendorsFromNetwork. Being no coroutine itself, it returns the helper's task directly, as
// the other one-line methods here do.
QCoro::Task<zt_core::VendorResponse> InventoryRepositoryImpl::getVendorsFromNetwork(qint64 chainId) {
    return serverData(api_, &zt_network::ApiService::getVendors, chainId);
}

QCoro::Task<zt_core::WarehouseResponse> InventoryRepositoryImpl::fetchWarehousesFromNetwork(qint64 chainId) {
    return serverData(api_, &zt_network::ApiService::getWarehouses, chainId);
}

// Takes the DTOs by value and moves them on to the DAO, so the caller can give up its vector
// without a copy. The number returned is whatever the DAO's insert reports.
QCoro::Task<qint64> InventoryRepositoryImpl::insertVendorsFromNetwork(std::vector<zt_core::VendorDTO> vendors) {
    return accessorResult(daos_.vendors, &zt_database::VendorDao::insertFromNetwork, std::move(vendors));
}

QCoro::Task<qint64> InventoryRepositoryImpl::insertWarehousesFromNetwork(std::vector<zt_core::WarehouseDTO> warehouses) {
    return accessorResult(daos_.warehouses, &zt_database::WarehouseDao::insertFromNetwork, std::move(warehouses));
}

QCoro::Task<std::vector<zt_core::Vendor>> InventoryRepositoryImpl::getVendors() {
    // The local copy of the shared pointer lives in the coroutine frame, so the DAO stays alive
    // across the suspension even if the repository is destroyed meanwhile.
    const auto dao = daos_.vendors;
    auto read = dao->getAll();
    const std::vector<zt_database::Vendors> rows = co_await std::move(read);
    std::vector<zt_core::Vendor> vendors;
    vendors.reserve(rows.size());
    // Only the id and the name are carried over; other fields of the domain vendor keep their
    // defaults, so callers can't rely on them after a local read.
    for (const auto& row : rows) {
        zt_core::Vendor vendor;
        vendor.vendorID = row.vendorID;
        vendor.vendorName = row.vendorName;
        vendors.push_back(std::move(vendor));
    }
    co_return vendors;
}

// Builds the list in three steps: read the rows (all, or those one employee may use), merge them
// into hubs, then narrow them by the transfer rule. Without transfer the work is purely local, and
// chainId and sourceStoreId go unused. Failures of the local reads reach the caller; only a
// failure of the rule request is absorbed.
QCoro::Task<std::vector<zt_core::InventoryHub>> InventoryRepositoryImpl::getInventoryHubs(
    qint64 chainId, std::optional<qint64> userId, std::optional<QString> sourceStoreId, bool transfer) {
    // Both members are copied before the first co_await, and the code after it uses these copies
    // only, so a resumed call doesn't depend on the repository still existing.
    const InventoryDaos daos = daos_;
    const auto api = api_;
    std::vector<zt_database::Warehouses> warehouses;
    std::vector<zt_database::Stores> stores;
    // No user id means no restriction: the full warehouse and store tables are read. A user id,
    // even one with empty lists, always takes the restricted branch.
    if (!userId) {
        auto readWarehouses = daos.warehouses->getAll();
        warehouses = co_await std::move(readWarehouses);
        auto readStores = daos.stores->getAll();
        stores = co_await std::move(readStores);
    } else {
        auto readUser = daos.employees->getUser(*userId);
        const std::optional<zt_database::Employees> user = co_await std::move(readUser);
        // An unknown user is an error and not an empty list, so the caller can tell a missing
        // employee row from an employee without hubs.
        if (!user) throw std::runtime_error("User not found " + std::to_string(*userId));
        std::vector<QString> storeIds;
        // Store ids are text and are used as they are, while the warehouse ids below have to be
        // parsed into numbers first.
        for (const QString& id : inventoryListParts(user->storeList)) storeIds.push_back(id);
        std::vector<qint64> warehouseIds;
        for (const QString& id : inventoryListParts(user->wareList)) {
            const std::optional<qint64> number = zt_core::parseIntegerText(id.toStdString());
            // One part that isn't a number fails the whole call: "3, 8" gives the ids 3 and 8, but
            // "3,x" throws. Parsing happens before the store and warehouse queries, so neither has
            // run by then.
            if (!number) throw std::invalid_argument("Invalid radix-10 number: " + id.toStdString());
            warehouseIds.push_back(*number);
        }
        auto readStores = daos.stores->getStoresByIds(std::move(storeIds));
        stores = co_await std::move(readStores);
        auto readWarehouses = daos.warehouses->getWarehouseByIds(std::move(warehouseIds));
        warehouses = co_await std::move(readWarehouses);
    }
    // The rows are reduced to id and name pairs, the form hubList takes. The two lists stay
    // separate because warehouse ids are integers and store ids are strings; warehouses are passed
    // first.
    std::vector<std::pair<qint64, QString>> warehouseHubs;
    warehouseHubs.reserve(warehouses.size());
    for (const auto& row : warehouses) warehouseHubs.emplace_back(row.warehouseID, row.warehouseName);
    std::vector<std::pair<QString, QString>> storeHubs;
    storeHubs.reserve(stores.size());
    for (const auto& row : stores) storeHubs.emplace_back(row.storeID, row.storeName);
    std::vector<zt_core::InventoryHub> hubs = zt_core::InventoryHub::hubList(warehouseHubs, storeHubs);
    // Leaves before any network access, so a plain hub list is available offline.
    if (!transfer) co_return hubs;

    // The rule only narrows what the user may reach: offline, or without a
    // rule, every hub stays offered.
    zt_core::StockTransferRuleRequest ask;
    // A missing source store is sent as an empty id; the rule is still requested rather than
    // skipped.
    ask.sourceID = sourceStoreId.value_or(QString());
    std::optional<zt_core::StockTransferRules> rules;
    try {
        // The mapper turns the response into the domain rules, inside the same try, so an
        // exception from the mapping is handled like a failed request.
        auto call = mappedServerData<zt_core::StockTransferRules>(api, &zt_network::ApiService::fetchStockTransferRule,
                                                                  &StockTransferRuleMapper::toDomain, chainId, ask);
        rules = co_await std::move(call);
    } catch (const std::exception&) {
        // Falls through to the unfiltered list below. Any std::exception ends up here, so the
        // caller gets no sign that the rule wasn't applied.
        rules.reset();
    }
    if (!rules) co_return hubs;
    co_return rules->narrow(hubs);
}

using zt_network::ApiService;

// Unlike the neighbouring calls this one goes through a mapper, so callers receive the domain
// PurchaseOrders and not the response type.
QCoro::Task<zt_core::PurchaseOrders> InventoryRepositoryImpl::getPurchaseOrders(
    qint64 chainId, zt_core::PurchaseOrderDetailRequest request) {
    return mappedServerData<zt_core::PurchaseOrders>(api_, &ApiService::getPurchaseOrders,
                                                     &PurchaseOrderDetailResponseMapper::toDomain, chainId,
                                                     std::move(request));
}

QCoro::Task<zt_core::PurchaseOrderResponse> InventoryRepositoryImpl::getPurchaseOrderDetail(
    qint64 chainId, zt_core::PurchaseOrderRequest request) {
    return serverData(api_, &ApiService::getPurchaseOrderDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::CreatePurchaseOrderResponse> InventoryRepositoryImpl::createPurchaseOrder(
    qint64 chainId, zt_core::CreatePurchaseOrderRequest request) {
    return serverData(api_, &ApiService::createPurchaseOrder, chainId, std::move(request));
}

// Shares its request and response types with createPurchaseOrder; only the ApiService member
// called tells the two apart, so mixing them up would still compile.
QCoro::Task<zt_core::CreatePurchaseOrderResponse> InventoryRepositoryImpl::updatePurchaseOrder(
    qint64 chainId, zt_core::CreatePurchaseOrderRequest request) {
    return serverData(api_, &ApiService::updatePurchaseOrder, chainId, std::move(request));
}

// Sends a body the caller has already built as JSON. The idempotency key also comes from the
// caller, so a repeat of the same request has to bring the same key, and update is passed through
// to the one ApiService member that serves both cases.
QCoro::Task<zt_core::CreatePurchaseOrderResponse> InventoryRepositoryImpl::purchaseOrderRaw(qint64 chainId,
                                                                                           zt_core::Json body,
                                                                                           QString idempotencyKey,
                                                                                           bool update) {
    return serverData(api_, &ApiService::purchaseOrderRaw, chainId, std::move(body), std::move(idempotencyKey),
                      update);
}

QCoro::Task<zt_core::PoStockRequisitionResponse> InventoryRepositoryImpl::getPoStockRequisition(qint64 chainId) {
    return serverData(api_, &ApiService::getPoStockRequisition, chainId);
}

// Vendor bills come back in the same response type as purchase order details.
QCoro::Task<zt_core::PurchaseOrderResponse> InventoryRepositoryImpl::getVendorBillDetail(
    qint64 chainId, zt_core::VendorBillDetailRequest request) {
    return serverData(api_, &ApiService::getVendorBillDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::SourceVendorResponse> InventoryRepositoryImpl::getSourceVendors(
    qint64 chainId, zt_core::SourceVendorRequest request) {
    return serverData(api_, &ApiService::getSourceVendors, chainId, std::move(request));
}

QCoro::Task<zt_core::StockTransactionResponse> InventoryRepositoryImpl::stockTransaction(
    qint64 chainId, zt_core::StockTransaction request) {
    return serverData(api_, &ApiService::stockTransaction, chainId, std::move(request));
}

QCoro::Task<zt_core::AddStockTransferResponse> InventoryRepositoryImpl::getStockTransactionDetail(
    qint64 chainId, zt_core::StockTransactionRequest request) {
    return serverData(api_, &ApiService::getStockTransactionDetail, chainId, std::move(request));
}

QCoro::Task<zt_core::StockTransactionPdfResponse> InventoryRepositoryImpl::getStockTransactionPdf(
    qint64 chainId, zt_core::StockTransactionPdfRequest request) {
    return serverData(api_, &ApiService::getStockTransactionPdf, chainId, std::move(request));
}

QCoro::Task<zt_core::StockRemarkValidationResponse> InventoryRepositoryImpl::stockRemarkValidation(
    qint64 chainId, zt_core::StockRemarkValidationRequest request) {
    return serverData(api_, &ApiService::stockRemarkValidation, chainId, std::move(request));
}

QCoro::Task<zt_core::StockRequisitionResponse> InventoryRepositoryImpl::requestStock(
    qint64 chainId, zt_core::StockRequisition request) {
    return serverData(api_, &ApiService::requestStock, chainId, std::move(request));
}

// The requisition counterpart of purchaseOrderRaw: ready-made JSON and the caller's key are moved
// on unchanged.
QCoro::Task<zt_core::StockRequisitionResponse> InventoryRepositoryImpl::requestStockRaw(qint64 chainId,
                                                                                        zt_core::Json body,
                                                                                        QString idempotencyKey) {
    return serverData(api_, &ApiService::requestStockRaw, chainId, std::move(body), std::move(idempotencyKey));
}

QCoro::Task<zt_core::RequisitionResponse> InventoryRepositoryImpl::getStockRequisitionDetail(
    qint64 chainId, zt_core::StockRequisitionRequest request) {
    return serverData(api_, &ApiService::getStockRequisitionDetail, chainId, std::move(request));
}

// Reuses the PDF response type of stock transactions, though the request type is its own.
QCoro::Task<zt_core::StockTransactionPdfResponse> InventoryRepositoryImpl::getStockRequisitionPdf(
    qint64 chainId, zt_core::StockRequisitionPdfRequest request) {
    return serverData(api_, &ApiService::getStockRequisitionPdf, chainId, std::move(request));
}

QCoro::Task<zt_core::StockInventoryInvoiceResponse> InventoryRepositoryImpl::checkStockInventoryInvoiceStock(
    qint64 chainId, zt_core::StockInventoryInvoiceRequest request) {
    return serverData(api_, &ApiService::checkStockInventoryForInvoice, chainId, std::move(request));
}

// Returns the unmapped response and lets a failure through, whereas getInventoryHubs calls the
// same endpoint, maps it and carries on without a rule.
QCoro::Task<zt_core::StockTransferRuleResponse> InventoryRepositoryImpl::fetchStockTransferRule(
    qint64 chainId, zt_core::StockTransferRuleRequest request) {
    return serverData(api_, &ApiService::fetchStockTransferRule, chainId, std::move(request));
}

void registerInventoryRepository(zt_core::ServiceLocator& locator) {
    // The lambda keeps a reference to the locator, which therefore has to outlive the
    // registration. The client and DAOs are looked up when the factory runs, so they may be
    // registered after this call but must be there before the repository is first requested.
    locator.registerFactory<InventoryRepository>([&locator]() -> std::shared_ptr<InventoryRepository> {
        return std::make_shared<InventoryRepositoryImpl>(
            locator.get<zt_network::ApiService>(),
            InventoryDaos{locator.get<zt_database::EmployeeDao>(), locator.get<zt_database::StoreDao>(),
                          locator.get<zt_database::WarehouseDao>(), locator.get<zt_database::VendorDao>()});
    });
}

}  // namespace zt_data_source
