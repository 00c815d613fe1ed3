#include "rodi/domain/config/rodi_use_case_module.h"

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/document_delivery_repository.h"
#include "zt_data_source/repository/expense_tax_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/online_store_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/urbanpiper_item_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/employee_dao.h"

namespace rodi {

namespace {

using Registration = std::function<void(zt_core::ServiceLocator&)>;

// A factory that builds the use case over the repositories the locator
// holds at each lookup, in field order.
template <typename UseCase, typename... Repositories>
Registration overRepository() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>(
            [&locator] { return std::make_shared<UseCase>(locator.get<Repositories>()...); });
    };
}

// A factory over two repositories, looked up at each lookup.
template <typename UseCase, typename First, typename Second>
Registration overTwo() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>(
            [&locator] { return std::make_shared<UseCase>(locator.get<First>(), locator.get<Second>()); });
    };
}

// Emptying a table may number a running order without one, for fine dining.
Registration emptyTables() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<EmptyTablesUseCase>([&locator] {
            return std::make_shared<EmptyTablesUseCase>(locator.get<zt_data_source::DedoDodiOrderRepository>(),
                                                        locator.get<zt_core::IDGenerator>());
        });
    };
}

template <typename UseCase>
Registration withoutFields() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>([] { return std::make_shared<UseCase>(); });
    };
}

Registration employeeByPermission() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_auth::GetEmployeeByPermissionUseCase>([&locator] {
            return std::make_shared<zt_auth::GetEmployeeByPermissionUseCase>(
                locator.get<zt_data_source::UserRepository>(), locator.get<zt_database::EmployeeDao>());
        });
    };
}

// A use case that keeps nothing: its factory still looks up what it is
// built from, so a missing dependency is found at the lookup.
template <typename UseCase, typename... Looked>
Registration lookingUp() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>([&locator] {
            (static_cast<void>(locator.get<Looked>()), ...);
            return std::make_shared<UseCase>();
        });
    };
}

// The last order's factory looks up the running restaurant orders too, once
// they are registered.
Registration lastOrder() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<GetLastOrderUseCase>([&locator] {
            static_cast<void>(locator.get<zt_data_source::OrderRepository>());
            if (locator.isRegistered<zt_auth::GetOngoingOrdersUseCase>()) {
                static_cast<void>(locator.get<zt_auth::GetOngoingOrdersUseCase>());
            }
            return std::make_shared<GetLastOrderUseCase>();
        });
    };
}

// The counters live in the preferences; the chain id is read at each call.
Registration idGenerator() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_core::IDGenerator>([&locator] {
            return std::make_shared<zt_core::IDGenerator>(locator.get<zt_core::AppPreference>(), [] {
                const std::optional<qint64> chain = zt_auth::SessionManager::instance().chainID();
                return chain ? QString::number(*chain) : QString();
            });
        });
    };
}

}  // namespace

const std::vector<RodiUseCaseRegistration>& rodiUseCaseRegistrations() {
    // A class joins by replacing its null entry with its registration.
    static const std::vector<RodiUseCaseRegistration> list{
        {"AddBalanceUseCase", "CustomerRepository", nullptr},
        {"CheckStockInventoryInvoice", "InventoryRepository", nullptr},
        {"CouponUseCase", "DiscountRepository", nullptr},
        {"CreateCustomerUseCase", "CustomerRepository", nullptr},
        {"CreateKotUseCase", "DedoDodiOrderRepository", overRepository<CreateKotUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"CreateOrderUseCase", "OrderRepository", overRepository<CreateOrderUseCase, zt_data_source::OrderRepository>()},
        {"CreateProformaInvoiceUseCase", "ProformaInvoiceRepository", nullptr},
        {"CreateSalesOrderUseCase", "SalesTransactionRepository", nullptr},
        {"CreateSalesQuotationUseCase", "SalesTransactionRepository", nullptr},
        {"CreditNoteUseCase", "CustomerRepository, CreditNoteRepository", nullptr},
        {"CreditSettlementUseCase", "CreditSaleRepository", overRepository<CreditSettlementUseCase, zt_data_source::CreditSaleRepository>()},
        {"DayInfoUseCase", "DaysInfoRepository", nullptr},
        {"DeleteHoldOrderUseCase", "OrderRepository", nullptr},
        {"DeleteProformaInvoiceUseCase", "ProformaInvoiceRepository", nullptr},
        {"EStoreUseCase", "EStoreRepository", overRepository<EStoreUseCase, zt_data_source::EStoreRepository>()},
        {"EmptyTablesUseCase", "DedoDodiOrderRepository", emptyTables()},
        {"ExportTransactionHistoryUseCase", "ExportTransactionHistoryRepository", nullptr},
        {"FetchNectorLoyaltyPreviewUseCase", "NectorRepository", nullptr},
        {"FetchOnlineOrderDetailUseCase", "OrderRepository", overRepository<FetchOnlineOrderDetailUseCase, zt_data_source::OrderRepository>()},
        {"FetchOnlineOrderUseCase", "OrderRepository", overRepository<FetchOnlineOrderUseCase, zt_data_source::OrderRepository>()},
        {"FindByBarcodeUseCase", "ProductRepository", overRepository<FindByBarcodeUseCase, zt_data_source::ProductRepository>()},
        {"DedoDodiOrderUseCase", "DedoDodiOrderRepository", overRepository<DedoDodiOrderUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"FulfillSalesOrderUseCase", "SalesTransactionRepository", nullptr},
        {"GenerateEWayBillUseCase", "EWayBillRepository", overRepository<GenerateEWayBillUseCase, zt_data_source::EWayBillRepository>()},
        {"GetAccountBalanceUseCase", "AccountBalanceRepository", nullptr},
        {"GetAccountTypeUseCase", "TaxChargesRepository, PaymentAndAccountRepository", overRepository<GetAccountTypeUseCase, zt_data_source::TaxChargesRepository, zt_data_source::PaymentAndAccountRepository>()},
        {"GetBatchVariantUseCase", "ProductRepository", overRepository<GetBatchVariantUseCase, zt_data_source::ProductRepository>()},
        {"GetBrandsUseCase", "BrandRepository", overRepository<GetBrandsUseCase, zt_data_source::BrandRepository>()},
        {"GetBundle", "BundleRepository", overRepository<GetBundle, zt_data_source::BundleRepository>()},
        {"GetCardTypesUseCase", "PaymentAndAccountRepository", nullptr},
        {"GetCategoriesUseCase", "CategoryRepository", overRepository<GetCategoriesUseCase, zt_data_source::CategoryRepository>()},
        {"GetChainUseCase", "ChainRepository", overRepository<GetChainUseCase, zt_data_source::ChainRepository>()},
        {"GetChannelsUseCase", "ChannelRepository", overRepository<GetChannelsUseCase, zt_data_source::ChannelRepository>()},
        {"GetChargesUseCase", "TaxChargesRepository", overRepository<GetChargesUseCase, zt_data_source::TaxChargesRepository>()},
        {"GetCustomerUseCase", "CustomerRepository", nullptr},
        {"GetCustomersUseCase", "CustomerRepository", nullptr},
        {"GetDiscountUseCase", "DiscountRepository", overRepository<GetDiscountUseCase, zt_data_source::DiscountRepository>()},
        {"GetEmployeeByPermissionUseCase", "UserRepository", employeeByPermission()},
        {"GetEmployeeSalesUseCase", "ReportRepository", nullptr},
        {"GetEmployeesByRoleUseCase", "UserRepository", overRepository<GetEmployeesByRoleUseCase, zt_data_source::UserRepository>()},
        {"GetEntitySalesUseCase", "ReportRepository", nullptr},
        {"GetExpenseCategoriesUseCase", "ExpenseRepository", nullptr},
        {"GetExpenseOrderDetailUseCase", "ExpenseRepository", nullptr},
        {"GetExpenseOrdersUseCase", "ExpenseRepository", nullptr},
        {"GetFloorsUseCase", "TableRepository", overRepository<GetFloorsUseCase, zt_data_source::TableRepository>()},
        {"GetGiftVoucherUseCase", "GiftVoucherRepository", nullptr},
        {"GetHoldOrdersUseCase", "OrderRepository", nullptr},
        {"GetHsnMappingsUseCase", "HsnRepository", overRepository<GetHsnMappingsUseCase, zt_data_source::HsnRepository>()},
        {"GetInventoryHubUseCase", "InventoryRepository", nullptr},
        {"GetLoyaltyPointsOfCustomerUseCase", "CustomerRepository", nullptr},
        {"GetLoyaltyStorePointsUseCase", "StoreRepository", nullptr},
        {"GetManufacturerUseCase", "ReportRepository", nullptr},
        {"GetMappedPaymentTerminalsUseCase", "MappedPaymentTerminalRepository", nullptr},
        {"GetMeasurementUnit", "MeasurementUnitRepository", overRepository<GetMeasurementUnit, zt_data_source::MeasurementUnitRepository>()},
        {"GetModifiers", "ModifierRepository", overRepository<GetModifiers, zt_data_source::ModifierRepository>()},
        {"GetOngoingOrdersUseCase", "DedoDodiOrderRepository", overRepository<GetOngoingOrdersUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"GetOrderDetailUseCase", "OrderRepository", overRepository<GetOrderDetailUseCase, zt_data_source::OrderRepository>()},
        {"GetOrderSummaryUseCase", "OrderRepository", overRepository<GetOrderSummaryUseCase, zt_data_source::OrderRepository>()},
        {"GetPaymentConfigsUseCase", "PaymentAndAccountRepository", nullptr},
        {"GetPaymentTypes", "PaymentAndAccountRepository", nullptr},
        {"GetPostalAddressUseCase", "StateRepository", nullptr},
        {"GetProductSalesUseCase", "ReportRepository", nullptr},
        {"GetProductsByBrandUseCase", "CatalogRepository", overRepository<GetProductsByBrandUseCase, zt_data_source::CatalogRepository>()},
        {"GetProductsUseCase", "ProductRepository", overRepository<GetProductsUseCase, zt_data_source::ProductRepository>()},
        {"GetProformaInvoicesUseCase", "ProformaInvoiceRepository", nullptr},
        {"GetRoomsUseCase", "TableRepository", overRepository<GetRoomsUseCase, zt_data_source::TableRepository>()},
        {"GetSalesOrderDetailUseCase", "SalesTransactionRepository", nullptr},
        {"GetSalesOrderFulfillmentDetailUseCase", "SalesTransactionRepository", nullptr},
        {"GetSalesOrderFulfillmentsUseCase", "SalesTransactionRepository", nullptr},
        {"GetSalesOrdersUseCase", "SalesTransactionRepository", nullptr},
        {"GetSalesQuotationDetailUseCase", "SalesTransactionRepository", nullptr},
        {"GetSalesQuotationsUseCase", "SalesTransactionRepository", nullptr},
        {"GetSalesSummaryUseCase", "SalesSummaryRepository", nullptr},
        {"GetStatesUseCase", "StateRepository", nullptr},
        {"GetStockLevelUseCase", "ReportRepository", nullptr},
        {"GetStockMovementUseCase", "ReportRepository", nullptr},
        {"GetStoresUseCase", "StoreRepository", overRepository<GetStoresUseCase, zt_data_source::StoreRepository>()},
        {"GetSubCategoriesUseCase", "CategoryRepository", overRepository<GetSubCategoriesUseCase, zt_data_source::CategoryRepository>()},
        {"GetTablesUseCase", "TableRepository, DedoDodiOrderRepository", overTwo<GetTablesUseCase, zt_data_source::TableRepository, zt_data_source::DedoDodiOrderRepository>()},
        {"GetTaxesUseCase", "TaxChargesRepository", overRepository<GetTaxesUseCase, zt_data_source::TaxChargesRepository>()},
        {"GetUssdBanksUseCase", "TavoroPaymentRepository", nullptr},
        {"GetVendors", "InventoryRepository", nullptr},
        {"GetWalletTypeUseCase", "PaymentAndAccountRepository", nullptr},
        {"GlobalRemarkUseCase", "CoreRepository", overRepository<GlobalRemarkUseCase, zt_data_source::CoreRepository>()},
        {"GstDetailsUseCase", "GstDetailsRepository", nullptr},
        {"HoldOrderUseCase", "OrderRepository", nullptr},
        {"InventoryUpdateUseCase", "ProductRepository", overRepository<InventoryUpdateUseCase, zt_data_source::ProductRepository>()},
        {"InvoiceSalesOrderUseCase", "SalesOrderRepository", nullptr},
        {"ManageUrbanpiperItemsUseCase", "UrbanpiperItemRepository", overRepository<ManageUrbanpiperItemsUseCase, zt_data_source::UrbanpiperItemRepository>()},
        {"MerchantTransactionHistoryUseCase", "MerchantTransactionRepository", nullptr},
        {"MergeTablesUseCase", "TableRepository", overRepository<MergeTablesUseCase, zt_data_source::TableRepository>()},
        {"NectorRevertQueue", "PendingPaymentDao, RevertNectorRedemptionUseCase", nullptr},
        {"NectorSearchCustomerUseCase", "NectorRepository", nullptr},
        {"ObserveDedoDodiTableSyncStatusUseCase", "DedoDodiSocketSyncRepository", overRepository<ObserveDedoDodiTableSyncStatusUseCase, zt_data_source::DedoDodiSocketSyncRepository>()},
        {"OccupyTableUseCase", "TableRepository", overRepository<OccupyTableUseCase, zt_data_source::TableRepository>()},
        {"PerformNectorRedemptionUseCase", "NectorRepository, NectorRevertQueue", nullptr},
        {"PrintBillUseCase", "DedoDodiOrderRepository", overRepository<PrintBillUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"PrinterConfigurationUseCase", "PrinterConfigurationRepository", nullptr},
        {"PrinterUseCase", "PrinterRepository", nullptr},
        {"ProcessReturnSalesOrderUseCase", "SalesOrderRepository", nullptr},
        {"PurchaseOrderUseCase", "InventoryRepository", nullptr},
        {"ReOpenBillUseCase", "DedoDodiOrderRepository", overRepository<ReOpenBillUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"ReceiptPrintCountUseCase", "OrderRepository", overRepository<ReceiptPrintCountUseCase, zt_data_source::OrderRepository>()},
        {"ReceiptSettingUseCase", "ReceiptSettingRepository", nullptr},
        {"RefundOrderUseCase", "OrderRepository", overRepository<RefundOrderUseCase, zt_data_source::OrderRepository>()},
        {"RequestStocksUseCase", "InventoryRepository", nullptr},
        {"ResetTableUseCase", "DedoDodiOrderRepository", overRepository<ResetTableUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"ReturnSalesOrderUseCase", "SalesOrderRepository", nullptr},
        {"RevertNectorRedemptionUseCase", "NectorRepository", nullptr},
        {"SalesSummaryOverviewAndReportUseCase", "SalesSummaryRepository", nullptr},
        {"SaveExpenseOrderUseCase", "ExpenseRepository", nullptr},
        {"SearchCustomerUseCase", "CustomerRepository", nullptr},
        {"SearchOrdersUseCase", "OrderRepository", overRepository<SearchOrdersUseCase, zt_data_source::OrderRepository>()},
        {"SendInvoiceDetails", "SendInvoiceRepository", overRepository<SendInvoiceDetails, zt_data_source::SendInvoiceRepository>()},
        {"SendLoyaltyOtpUseCase", "LoyaltyRepository", nullptr},
        {"SendNectorOtpUseCase", "NectorRepository", nullptr},
        {"ShiftInfoUseCase", "ShiftInfoRepository", nullptr},
        {"SplitTablesUseCase", "TableRepository", overRepository<SplitTablesUseCase, zt_data_source::TableRepository>()},
        {"StockInUseCase", "InventoryRepository", nullptr},
        {"StockInvoiceUseCase", "InventoryRepository", nullptr},
        {"StockRequisitionUseCase", "InventoryRepository", nullptr},
        {"StockTransactionUseCase", "InventoryRepository", nullptr},
        {"TableOrderAccessUseCase", "UserRepository", overRepository<TableOrderAccessUseCase, zt_data_source::UserRepository>()},
        {"TransferTablesUseCase", "TableRepository", overRepository<TransferTablesUseCase, zt_data_source::TableRepository>()},
        {"UnblockVoucherUseCase", "GiftVoucherRepository", nullptr},
        {"UnicommerceUseCase", "UnicommerceRepository", overRepository<UnicommerceUseCase, zt_data_source::UnicommerceRepository>()},
        {"UnpaidOrdersUseCase", "OrderRepository", overRepository<UnpaidOrdersUseCase, zt_data_source::OrderRepository>()},
        {"UpdateCustomerPhoneUseCase", "CustomerRepository", nullptr},
        {"UpdateOnlineOrderStatusUseCase", "ThirdPartyOrderRepository, OrderRepository", overTwo<UpdateOnlineOrderStatusUseCase, zt_data_source::ThirdPartyOrderRepository, zt_data_source::OrderRepository>()},
        {"UpdateOnlineOrderStatusUseCaseForOrderDetail", "OrderRepository, ThirdPartyOrderRepository", overTwo<UpdateOnlineOrderStatusUseCaseForOrderDetail, zt_data_source::ThirdPartyOrderRepository, zt_data_source::OrderRepository>()},
        {"UpdateSalesQuotationStatusUseCase", "SalesTransactionRepository", nullptr},
        {"UpdateSalesQuotationUseCase", "SalesTransactionRepository", nullptr},
        {"UrbanPiperUseCase", "RealtimeRepository", overRepository<UrbanPiperUseCase, zt_data_source::RealtimeRepository>()},
        {"ValidateVoucherUseCase", "GiftVoucherRepository", nullptr},
        {"VendorBillUseCase", "InventoryRepository", nullptr},
        {"VerifyEmployeePermissionUseCase", "UserRepository", overRepository<zt_auth::VerifyEmployeePermissionUseCase, zt_data_source::UserRepository>()},
        {"ViewOrderInvoiceUseCase", "OrderRepository", overRepository<ViewOrderInvoiceUseCase, zt_data_source::OrderRepository>()},
        {"ViewProformaOrderInvoiceUseCase", "OrderRepository", overRepository<ViewProformaOrderInvoiceUseCase, zt_data_source::OrderRepository>()},
        {"VoidKotUseCase", "DedoDodiOrderRepository", overRepository<VoidKotUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"WeighingScaleSessionUseCase", "WeighingScaleSessionRepository", nullptr},
        {"WeighingScaleUseCase", "WeighingScaleRepository", nullptr},
        {"GetLastOrderUseCase", "OrderRepository, GetOngoingOrdersUseCase", lastOrder()},
        {"GetPermissionsByEmployeeUseCase", "UserRepository", lookingUp<GetPermissionsByEmployeeUseCase, zt_data_source::UserRepository>()},
        {"EmailReport", "EmailReportRepository", nullptr},
        {"IDGenerator", "", idGenerator()},
        {"EnqueueOfflineVoidOrderUseCase", "", withoutFields<EnqueueOfflineVoidOrderUseCase>()},
    };
    return list;
}

QCoro::Task<void> RodiUseCaseModule::provide() {
    for (const RodiUseCaseRegistration& r : rodiUseCaseRegistrations()) {
        if (r.registerInto) r.registerInto(locator_);
    }
    co_return;
}

}  // namespace rodi
