#include "rodi/domain/config/rodi_use_case_module.h"

#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/day/day_use_cases.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "rodi/domain/usecases/reports/merchant_use_cases.h"
#include "rodi/domain/usecases/reports/sales_summary_overview.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_core/config/app_config.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/utils/validation/validator_helper.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/expense_tax_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/loyalty_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_data_source/repository/report_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"
#include "zt_data_source/repository/sales_summary_repository.h"
#include "zt_data_source/repository/state_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/tavoro_repositories.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/pending_payment_dao.h"

namespace rodi {

namespace {

using Registration = std::function<void(zt_core::ServiceLocator&)>;

// A factory that builds the use case over the repository the locator holds
// at each lookup.
template <typename UseCase, typename Repository>
Registration overRepository() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<Repository>()); });
    };
}

template <typename UseCase>
Registration withoutFields() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>([] { return std::make_shared<UseCase>(); });
    };
}

// A factory over several services of the locator, in field order.
template <typename UseCase, typename... Services>
Registration overServices() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<Services>()...); });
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
        {"AddBalanceUseCase", "CustomerRepository", overRepository<AddBalanceUseCase, zt_data_source::CustomerRepository>()},
        {"CheckStockInventoryInvoice", "InventoryRepository", overRepository<CheckStockInventoryInvoice, zt_data_source::InventoryRepository>()},
        {"CouponUseCase", "DiscountRepository", overRepository<CouponUseCase, zt_data_source::DiscountRepository>()},
        {"CreateCustomerUseCase", "CustomerRepository", overRepository<CreateCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"CreateKotUseCase", "DedoDodiOrderRepository", nullptr},
        {"CreateOrderUseCase", "OrderRepository", overRepository<CreateOrderUseCase, zt_data_source::OrderRepository>()},
        {"CreateProformaInvoiceUseCase", "ProformaInvoiceRepository", overRepository<CreateProformaInvoiceUseCase, zt_data_source::ProformaInvoiceRepository>()},
        {"CreateSalesOrderUseCase", "SalesTransactionRepository", overRepository<CreateSalesOrderUseCase, zt_data_source::SalesTransactionRepository>()},
        {"CreateSalesQuotationUseCase", "SalesTransactionRepository", overRepository<CreateSalesQuotationUseCase, zt_data_source::SalesTransactionRepository>()},
        {"CreditNoteUseCase", "CustomerRepository, CreditNoteRepository", nullptr},
        {"CreditSettlementUseCase", "CreditSaleRepository", overRepository<CreditSettlementUseCase, zt_data_source::CreditSaleRepository>()},
        {"DayInfoUseCase", "DaysInfoRepository", overRepository<DayInfoUseCase, zt_data_source::DaysInfoRepository>()},
        {"DeleteHoldOrderUseCase", "OrderRepository", overRepository<DeleteHoldOrderUseCase, zt_data_source::OrderRepository>()},
        {"DeleteProformaInvoiceUseCase", "ProformaInvoiceRepository", overRepository<DeleteProformaInvoiceUseCase, zt_data_source::ProformaInvoiceRepository>()},
        {"EStoreUseCase", "EStoreRepository", nullptr},
        {"EmptyTablesUseCase", "DedoDodiOrderRepository", nullptr},
        {"ExportTransactionHistoryUseCase", "ExportTransactionHistoryRepository", overRepository<ExportTransactionHistoryUseCase, zt_data_source::ExportTransactionHistoryRepository>()},
        {"FetchNectorLoyaltyPreviewUseCase", "NectorRepository", overRepository<FetchNectorLoyaltyPreviewUseCase, zt_data_source::NectorRepository>()},
        {"FetchOnlineOrderDetailUseCase", "OrderRepository", nullptr},
        {"FetchOnlineOrderUseCase", "OrderRepository", nullptr},
        {"FindByBarcodeUseCase", "ProductRepository", overRepository<FindByBarcodeUseCase, zt_data_source::ProductRepository>()},
        {"DedoDodiOrderUseCase", "DedoDodiOrderRepository", nullptr},
        {"FulfillSalesOrderUseCase", "SalesTransactionRepository", overRepository<FulfillSalesOrderUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GenerateEWayBillUseCase", "EWayBillRepository", nullptr},
        {"GetAccountBalanceUseCase", "AccountBalanceRepository", overRepository<GetAccountBalanceUseCase, zt_data_source::AccountBalanceRepository>()},
        {"GetAccountTypeUseCase", "TaxChargesRepository, PaymentAndAccountRepository", nullptr},
        {"GetBatchVariantUseCase", "ProductRepository", overRepository<GetBatchVariantUseCase, zt_data_source::ProductRepository>()},
        {"GetBrandsUseCase", "BrandRepository", nullptr},
        {"GetBundle", "BundleRepository", nullptr},
        {"GetCardTypesUseCase", "PaymentAndAccountRepository", nullptr},
        {"GetCategoriesUseCase", "CategoryRepository", overRepository<GetCategoriesUseCase, zt_data_source::CategoryRepository>()},
        {"GetChainUseCase", "ChainRepository", nullptr},
        {"GetChannelsUseCase", "ChannelRepository", nullptr},
        {"GetChargesUseCase", "TaxChargesRepository", nullptr},
        {"GetCustomerUseCase", "CustomerRepository", overRepository<GetCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"GetCustomersUseCase", "CustomerRepository", overRepository<GetCustomersUseCase, zt_data_source::CustomerRepository>()},
        {"GetDiscountUseCase", "DiscountRepository", nullptr},
        {"GetEmployeeByPermissionUseCase", "UserRepository", employeeByPermission()},
        {"GetEmployeeSalesUseCase", "ReportRepository", overRepository<GetEmployeeSalesUseCase, zt_data_source::ReportRepository>()},
        {"GetEmployeesByRoleUseCase", "UserRepository", overRepository<GetEmployeesByRoleUseCase, zt_data_source::UserRepository>()},
        {"GetEntitySalesUseCase", "ReportRepository", overRepository<GetEntitySalesUseCase, zt_data_source::ReportRepository>()},
        {"GetExpenseCategoriesUseCase", "ExpenseRepository", overRepository<GetExpenseCategoriesUseCase, zt_data_source::ExpenseRepository>()},
        {"GetExpenseOrderDetailUseCase", "ExpenseRepository", overRepository<GetExpenseOrderDetailUseCase, zt_data_source::ExpenseRepository>()},
        {"GetExpenseOrdersUseCase", "ExpenseRepository", overRepository<GetExpenseOrdersUseCase, zt_data_source::ExpenseRepository>()},
        {"GetFloorsUseCase", "TableRepository", nullptr},
        {"GetGiftVoucherUseCase", "GiftVoucherRepository", overRepository<GetGiftVoucherUseCase, zt_data_source::GiftVoucherRepository>()},
        {"GetHoldOrdersUseCase", "OrderRepository", overRepository<GetHoldOrdersUseCase, zt_data_source::OrderRepository>()},
        {"GetHsnMappingsUseCase", "HsnRepository", nullptr},
        {"GetInventoryHubUseCase", "InventoryRepository", nullptr},
        {"GetLoyaltyPointsOfCustomerUseCase", "CustomerRepository", overRepository<GetLoyaltyPointsOfCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"GetLoyaltyStorePointsUseCase", "StoreRepository", overRepository<GetLoyaltyStorePointsUseCase, zt_data_source::StoreRepository>()},
        {"GetManufacturerUseCase", "ReportRepository", overRepository<GetManufacturerUseCase, zt_data_source::ReportRepository>()},
        {"GetMappedPaymentTerminalsUseCase", "MappedPaymentTerminalRepository", nullptr},
        {"GetMeasurementUnit", "MeasurementUnitRepository", overRepository<GetMeasurementUnit, zt_data_source::MeasurementUnitRepository>()},
        {"GetModifiers", "ModifierRepository", nullptr},
        {"GetOngoingOrdersUseCase", "DedoDodiOrderRepository", nullptr},
        {"GetOrderDetailUseCase", "OrderRepository", overRepository<GetOrderDetailUseCase, zt_data_source::OrderRepository>()},
        {"GetOrderSummaryUseCase", "OrderRepository", overRepository<GetOrderSummaryUseCase, zt_data_source::OrderRepository>()},
        {"GetPaymentConfigsUseCase", "PaymentAndAccountRepository", nullptr},
        {"GetPaymentTypes", "PaymentAndAccountRepository", nullptr},
        {"GetPostalAddressUseCase", "StateRepository", overRepository<GetPostalAddressUseCase, zt_data_source::StateRepository>()},
        {"GetProductSalesUseCase", "ReportRepository", overRepository<GetProductSalesUseCase, zt_data_source::ReportRepository>()},
        {"GetProductsByBrandUseCase", "CatalogRepository", nullptr},
        {"GetProductsUseCase", "ProductRepository", overRepository<GetProductsUseCase, zt_data_source::ProductRepository>()},
        {"GetProformaInvoicesUseCase", "ProformaInvoiceRepository", overRepository<GetProformaInvoicesUseCase, zt_data_source::ProformaInvoiceRepository>()},
        {"GetRoomsUseCase", "TableRepository", nullptr},
        {"GetSalesOrderDetailUseCase", "SalesTransactionRepository", overRepository<GetSalesOrderDetailUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesOrderFulfillmentDetailUseCase", "SalesTransactionRepository", overRepository<GetSalesOrderFulfillmentDetailUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesOrderFulfillmentsUseCase", "SalesTransactionRepository", overRepository<GetSalesOrderFulfillmentsUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesOrdersUseCase", "SalesTransactionRepository", overRepository<GetSalesOrdersUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesQuotationDetailUseCase", "SalesTransactionRepository", overRepository<GetSalesQuotationDetailUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesQuotationsUseCase", "SalesTransactionRepository", overRepository<GetSalesQuotationsUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesSummaryUseCase", "SalesSummaryRepository", nullptr},
        {"GetStatesUseCase", "StateRepository", overRepository<GetStatesUseCase, zt_data_source::StateRepository>()},
        {"GetStockLevelUseCase", "ReportRepository", overRepository<GetStockLevelUseCase, zt_data_source::ReportRepository>()},
        {"GetStockMovementUseCase", "ReportRepository", overRepository<GetStockMovementUseCase, zt_data_source::ReportRepository>()},
        {"GetStoresUseCase", "StoreRepository", nullptr},
        {"GetSubCategoriesUseCase", "CategoryRepository", nullptr},
        {"GetTablesUseCase", "TableRepository, DedoDodiOrderRepository", nullptr},
        {"GetTaxesUseCase", "TaxChargesRepository", overRepository<GetTaxesUseCase, zt_data_source::TaxChargesRepository>()},
        {"GetUssdBanksUseCase", "TavoroPaymentRepository", nullptr},
        {"GetVendors", "InventoryRepository", nullptr},
        {"GetWalletTypeUseCase", "PaymentAndAccountRepository", nullptr},
        {"GlobalRemarkUseCase", "CoreRepository", nullptr},
        {"GstDetailsUseCase", "GstDetailsRepository", overRepository<GstDetailsUseCase, zt_data_source::GstDetailsRepository>()},
        {"HoldOrderUseCase", "OrderRepository", overRepository<HoldOrderUseCase, zt_data_source::OrderRepository>()},
        {"InventoryUpdateUseCase", "ProductRepository", overRepository<InventoryUpdateUseCase, zt_data_source::ProductRepository>()},
        {"InvoiceSalesOrderUseCase", "SalesOrderRepository", overRepository<InvoiceSalesOrderUseCase, zt_data_source::SalesOrderRepository>()},
        {"ManageUrbanpiperItemsUseCase", "UrbanpiperItemRepository", nullptr},
        {"MerchantTransactionHistoryUseCase", "MerchantTransactionRepository", overRepository<MerchantTransactionHistoryUseCase, zt_data_source::MerchantTransactionRepository>()},
        {"MergeTablesUseCase", "TableRepository", nullptr},
        {"NectorRevertQueue", "PendingPaymentDao, RevertNectorRedemptionUseCase", overServices<NectorRevertQueue, zt_database::PendingPaymentDao, RevertNectorRedemptionUseCase>()},
        {"NectorSearchCustomerUseCase", "NectorRepository", overRepository<NectorSearchCustomerUseCase, zt_data_source::NectorRepository>()},
        {"ObserveDedoDodiTableSyncStatusUseCase", "DedoDodiSocketSyncRepository", nullptr},
        {"OccupyTableUseCase", "TableRepository", nullptr},
        {"PerformNectorRedemptionUseCase", "NectorRepository, NectorRevertQueue", overServices<PerformNectorRedemptionUseCase, zt_data_source::NectorRepository, NectorRevertQueue>()},
        {"PrintBillUseCase", "DedoDodiOrderRepository", nullptr},
        {"PrinterConfigurationUseCase", "PrinterConfigurationRepository", overRepository<PrinterConfigurationUseCase, zt_data_source::PrinterConfigurationRepository>()},
        {"PrinterUseCase", "PrinterRepository", overRepository<PrinterUseCase, zt_data_source::PrinterRepository>()},
        {"ProcessReturnSalesOrderUseCase", "SalesOrderRepository", overRepository<ProcessReturnSalesOrderUseCase, zt_data_source::SalesOrderRepository>()},
        {"PurchaseOrderUseCase", "InventoryRepository", nullptr},
        {"ReOpenBillUseCase", "DedoDodiOrderRepository", nullptr},
        {"ReceiptPrintCountUseCase", "OrderRepository", overRepository<ReceiptPrintCountUseCase, zt_data_source::OrderRepository>()},
        {"ReceiptSettingUseCase", "ReceiptSettingRepository", overRepository<ReceiptSettingUseCase, zt_data_source::ReceiptSettingRepository>()},
        {"RefundOrderUseCase", "OrderRepository", overRepository<RefundOrderUseCase, zt_data_source::OrderRepository>()},
        {"RequestStocksUseCase", "InventoryRepository", nullptr},
        {"ResetTableUseCase", "DedoDodiOrderRepository", nullptr},
        {"ReturnSalesOrderUseCase", "SalesOrderRepository", overRepository<ReturnSalesOrderUseCase, zt_data_source::SalesOrderRepository>()},
        {"RevertNectorRedemptionUseCase", "NectorRepository", overRepository<RevertNectorRedemptionUseCase, zt_data_source::NectorRepository>()},
        {"SalesSummaryOverviewAndReportUseCase", "SalesSummaryRepository", overRepository<SalesSummaryOverviewAndReportUseCase, zt_data_source::SalesSummaryRepository>()},
        {"SaveExpenseOrderUseCase", "ExpenseRepository", overRepository<SaveExpenseOrderUseCase, zt_data_source::ExpenseRepository>()},
        {"SearchCustomerUseCase", "CustomerRepository", overRepository<SearchCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"SearchOrdersUseCase", "OrderRepository", overRepository<SearchOrdersUseCase, zt_data_source::OrderRepository>()},
        {"SendInvoiceDetails", "SendInvoiceRepository", nullptr},
        {"SendLoyaltyOtpUseCase", "LoyaltyRepository", overRepository<SendLoyaltyOtpUseCase, zt_data_source::LoyaltyRepository>()},
        {"SendNectorOtpUseCase", "NectorRepository", overRepository<SendNectorOtpUseCase, zt_data_source::NectorRepository>()},
        {"ShiftInfoUseCase", "ShiftInfoRepository", overRepository<zt_auth::ShiftInfoUseCase, zt_data_source::ShiftInfoRepository>()},
        {"SplitTablesUseCase", "TableRepository", nullptr},
        {"StockInUseCase", "InventoryRepository", nullptr},
        {"StockInvoiceUseCase", "InventoryRepository", overRepository<StockInvoiceUseCase, zt_data_source::InventoryRepository>()},
        {"StockRequisitionUseCase", "InventoryRepository", nullptr},
        {"StockTransactionUseCase", "InventoryRepository", nullptr},
        {"TableOrderAccessUseCase", "UserRepository", nullptr},
        {"TransferTablesUseCase", "TableRepository", nullptr},
        {"UnblockVoucherUseCase", "GiftVoucherRepository", overRepository<UnblockVoucherUseCase, zt_data_source::GiftVoucherRepository>()},
        {"UnpaidOrdersUseCase", "OrderRepository", overRepository<UnpaidOrdersUseCase, zt_data_source::OrderRepository>()},
        {"UpdateCustomerPhoneUseCase", "CustomerRepository", overRepository<UpdateCustomerPhoneUseCase, zt_data_source::CustomerRepository>()},
        {"UpdateOnlineOrderStatusUseCase", "ThirdPartyOrderRepository, OrderRepository", nullptr},
        {"UpdateOnlineOrderStatusUseCaseForOrderDetail", "OrderRepository, ThirdPartyOrderRepository", nullptr},
        {"UpdateSalesQuotationStatusUseCase", "SalesTransactionRepository", overRepository<UpdateSalesQuotationStatusUseCase, zt_data_source::SalesTransactionRepository>()},
        {"UpdateSalesQuotationUseCase", "SalesTransactionRepository", overRepository<UpdateSalesQuotationUseCase, zt_data_source::SalesTransactionRepository>()},
        {"UrbanPiperUseCase", "RealtimeRepository", nullptr},
        {"ValidateVoucherUseCase", "GiftVoucherRepository", overRepository<ValidateVoucherUseCase, zt_data_source::GiftVoucherRepository>()},
        {"VendorBillUseCase", "InventoryRepository", nullptr},
        {"VerifyEmployeePermissionUseCase", "UserRepository", overRepository<zt_auth::VerifyEmployeePermissionUseCase, zt_data_source::UserRepository>()},
        {"ViewOrderInvoiceUseCase", "OrderRepository", overRepository<ViewOrderInvoiceUseCase, zt_data_source::OrderRepository>()},
        {"ViewProformaOrderInvoiceUseCase", "OrderRepository", overRepository<ViewProformaOrderInvoiceUseCase, zt_data_source::OrderRepository>()},
        {"VoidKotUseCase", "DedoDodiOrderRepository", nullptr},
        {"WeighingScaleSessionUseCase", "WeighingScaleSessionRepository", nullptr},
        {"WeighingScaleUseCase", "WeighingScaleRepository", nullptr},
        {"GetLastOrderUseCase", "OrderRepository, GetOngoingOrdersUseCase", nullptr},
        {"GetPermissionsByEmployeeUseCase", "UserRepository", nullptr},
        {"EmailReport", "EmailReportRepository", overRepository<EmailReport, zt_data_source::EmailReportRepository>()},
        {"IDGenerator", "", idGenerator()},
        {"EnqueueOfflineVoidOrderUseCase", "", withoutFields<EnqueueOfflineVoidOrderUseCase>()},
    };
    return list;
}

QCoro::Task<void> RodiUseCaseModule::provide() {
    // The phone rules follow the configured flavour; a process without a
    // configuration keeps the normal one.
    zt_core::ValidatorHelper::setSiblingFlavourCheck([&locator = locator_] {
        return locator.isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
    });
    for (const RodiUseCaseRegistration& r : rodiUseCaseRegistrations()) {
        if (r.registerInto) r.registerInto(locator_);
    }
    co_return;
}

}  // namespace rodi
