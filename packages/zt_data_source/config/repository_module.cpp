/*
 * Holds the table of everything the repository layer registers and copies it into the service
 * locator. Each row pairs a type name, its lifetime kind and a list of dependencies with the
 * function that does the registering. RepositoryModule::provide() walks the table from top to
 * bottom and calls each function with the module's locator. The table itself is fixed data shared
 * by all callers; only the locator changes. A new repository needs both a registration function,
 * declared in one of the included headers, and a row here.
 */
#include "zt_data_source/config/repository_module.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/config/repositories_i.h"
#include "zt_data_source/implementation/order_repository_impl.h"
// Day, shift, customers, payments, inventory, sales documents, loyalty,
// reports, expenses, printers and the online channels.
#include "zt_data_source/implementation/day_shift_repository_impl.h"
#include "zt_data_source/implementation/customer_repository_impl.h"
#include "zt_data_source/implementation/expense_tax_repository_impl.h"
#include "zt_data_source/implementation/loyalty_repository_impl.h"
#include "zt_data_source/implementation/online_store_repository_impl.h"
#include "zt_data_source/implementation/report_repository_impl.h"
#include "zt_data_source/implementation/sales_document_repository_impl.h"
#include "zt_data_source/implementation/terminal_payment_repository_impl.h"
#include "zt_data_source/implementation/urbanpiper_item_repository_impl.h"
#include "zt_data_source/implementation/document_delivery_repository_impl.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"
#include "zt_data_source/implementation/payment_repository_impl.h"
#include "zt_data_source/implementation/printer_repository_impl.h"
#include "zt_data_source/implementation/sales_summary_repository_impl.h"
#include "zt_data_source/implementation/state_repository_impl.h"
#include "zt_data_source/implementation/so_setting_repository_impl.h"
#include "zt_data_source/implementation/web_socket_sync_repository_impl.h"
#include "zt_data_source/config/catalogue_registrations.h"
// Tables, the dining socket queue, the realtime channel and aggregator order status.
#include "zt_data_source/implementation/socket_repositories_impl.h"
#include "zt_data_source/implementation/table_repository_impl.h"
// The running restaurant orders.
#include "zt_data_source/implementation/dedo_dodi_order_repository_impl.h"

namespace zt_data_source {

// Only the function in the last column acts on the locator when provide() runs. The kind and the
// dependency string describe the registration but do not drive it: changing the PricingEngine row
// to K::factory would leave registerPricingEngine still calling registerLazySingleton. Both
// columns therefore have to be edited together with the function. The strings are not exact
// either: ProductRepository leaves out PricingEngine, and the core and store rows leave out
// AppPreference, which they fetch later through a function, while UserRepository names
// AppPreference because it is fetched during construction.
const std::vector<RepositoryRegistration>& repositoryRegistrations() {
    using K = RepositoryRegistration::Kind;
    // A repository joins by replacing its null entry with its registration.
    static const std::vector<RepositoryRegistration> list{
        {"AuthRepository", K::factory, "ApiService", &registerAuthRepository},
        {"CoreRepository", K::factory, "ApiService, DeviceDao, CounterDao, GlobalRemarkDao", &registerCoreRepository},
        {"ChainRepository", K::factory, "ApiService, ChainDao", &registerChainRepository},
        {"StoreRepository", K::factory, "ApiService, StoreDao", &registerStoreRepository},
        {"UserRepository", K::factory, "ApiService, EmployeeDao, PermissionDao, RoleDao, UserPermissionMappingDao, AppPreference", &registerUserRepository},
        {"SalesOrderRepository", K::factory, "ApiService", registerSalesOrderRepository},
        {"ScanTicketRepository", K::factory, "", registerScanTicketRepository},
        {"DepartmentRepository", K::factory, "ApiService, DepartmentDao", registerDepartmentRepository},
        {"CategoryRepository", K::factory, "ApiService, CategoryDao, SubCategoryDao", registerCategoryRepository},
        {"BrandRepository", K::factory, "ApiService, BrandDao", registerBrandRepository},
        {"ProductRepository", K::factory, "ApiService, ProductDao, ProductImageDao, BatchVariantDao, CustomAttributeDao", registerProductRepository},
        {"TaxChargesRepository", K::factory, "ApiService, TaxDao, ChargeDao", registerTaxChargesRepository},
        {"RFIDBandRepository", K::factory, "", registerRFIDBandRepository},
        {"CustomerRepository", K::factory, "ApiService, CustomerDao, CustomerAddressDao", registerCustomerRepository},
        {"ChannelRepository", K::factory, "ApiService, ChannelDao", registerChannelRepository},
        {"PriceListRepository", K::factory, "ApiService, PriceListSummaryDao", registerPriceListRepository},
        {"PricingDataProvider", K::factory, "PriceListSummaryDao, CustomPriceDetailDao", registerPricingDataProvider},
        {"PricingEngine", K::lazySingleton, "PricingDataProvider", registerPricingEngine},
        {"PaymentAndAccountRepository", K::factory, "ApiService, AccountInformationDao, PaymentDao, GlobalTypeDao, GlobalTypeValueDao, PaymentConfigDao", registerPaymentAndAccountRepository},
        {"OrderRepository", K::factory, "ApiService, HoldOrderDao, AppPreference, SyncEngine, ConnectivityWatcher, OrderDao, OrderItemDao, OrderTransactionDao", registerOrderRepository},
        {"MeasurementUnitRepository", K::factory, "ApiService, MeasurementUnitDao", registerMeasurementUnitRepository},
        {"LanguagesRepository", K::factory, "ApiService", &registerLanguagesRepository},
        {"DaysInfoRepository", K::factory, "ApiService, DaysInfoDao", registerDaysInfoRepository},
        {"GiftVoucherRepository", K::factory, "ApiService, GiftVoucherDao, ProductDao", registerGiftVoucherRepository},
        {"PineLabsRepository", K::factory, "PineLabsService", registerPineLabsRepository},
        {"StateRepository", K::factory, "ApiService, PostalApiService, StateDao", registerStateRepository},
        {"ReportRepository", K::factory, "ApiService", registerReportRepository},
        {"DiscountRepository", K::factory, "ApiService, DiscountDao, DiscountProductMapDao, DiscountSlotDao", registerDiscountRepository},
        {"ShiftInfoRepository", K::factory, "ApiService, ShiftDao", registerShiftInfoRepository},
        {"InventoryRepository", K::factory, "ApiService, EmployeeDao, StoreDao, WarehouseDao, VendorDao", registerInventoryRepository},
        {"ProformaInvoiceRepository", K::factory, "ApiService", registerProformaInvoiceRepository},
        {"SalesTransactionRepository", K::factory, "ApiService", registerSalesTransactionRepository},
        {"SalesSummaryRepository", K::factory, "ApiService, OrderDao, OrderItemDao, OrderTransactionDao, AppPreference", registerSalesSummaryRepository},
        {"CreditNoteRepository", K::factory, "ApiService", registerCreditNoteRepository},
        {"GstDetailsRepository", K::factory, "ApiService", registerGstDetailsRepository},
        {"SendInvoiceRepository", K::factory, "ApiService", registerSendInvoiceRepository},
        {"CreditSaleRepository", K::factory, "ApiService", registerCreditSaleRepository},
        {"EmailReportRepository", K::factory, "ApiService", registerEmailReportRepository},
        {"CatalogRepository", K::factory, "ProductDao", registerCatalogRepository},
        {"ModifierRepository", K::factory, "ApiService, ModifierDao, ModifierProductMapDao, ModifierGroupDao, ModifierGroupMapDao, ProductDao", registerModifierRepository},
        {"PrinterRepository", K::factory, "ApiService, PrintersDao", registerPrinterRepository},
        {"WeighingScaleRepository", K::factory, "WeighingScaleDao", &registerWeighingScaleRepository},
        {"AndroidBluetoothScaleAdapter", K::lazySingleton, "", &registerAndroidBluetoothScaleAdapter},
        {"AndroidUsbScaleAdapter", K::lazySingleton, "", &registerAndroidUsbScaleAdapter},
        {"WindowsBluetoothScaleAdapter", K::lazySingleton, "", &registerWindowsBluetoothScaleAdapter},
        {"WindowsUsbScaleAdapter", K::lazySingleton, "", &registerWindowsUsbScaleAdapter},
        {"ScaleAdapterFactory", K::lazySingleton, "", &registerScaleAdapterFactory},
        {"WeighingScaleManager", K::lazySingleton, "ScaleAdapterFactory", &registerWeighingScaleManager},
        {"WeighingScaleSessionRepository", K::lazySingleton, "WeighingScaleManager, WeighingScaleRepository", &registerWeighingScaleSessionRepository},
        {"BundleRepository", K::factory, "ApiService, BundleDao, ProductDao", registerBundleRepository},
        {"PrinterConfigurationRepository", K::factory, "ApiService, PrinterConfigurationDao", registerPrinterConfigurationRepository},
        {"LoyaltyRepository", K::factory, "ApiService", registerLoyaltyRepository},
        {"NectorRepository", K::factory, "ApiService", registerNectorRepository},
        {"ReceiptSettingRepository", K::factory, "ApiService, ReceiptSettingDao", registerReceiptSettingRepository},
        {"SOSettingRepository", K::factory, "ApiService, SalesOrderConfigDao", registerSoSettingRepository},
        {"SalesOrderConfigProvider", K::factory, "SOSettingRepository", registerSalesOrderConfigProvider},
        {"SalesOrderConfigHelper", K::lazySingleton, "SalesOrderConfigProvider", registerSalesOrderConfigHelper},
        {"ThirdPartyOrderRepository", K::factory, "ApiService", registerThirdPartyOrderRepository},
        {"UnicommerceRepository", K::factory, "ApiService", registerUnicommerceRepository},
        {"RealtimeRepository", K::factory, "UrbanPiperSocketAdapter", registerRealtimeRepository},
        {"EStoreRepository", K::factory, "ApiService", registerEStoreRepository},
        {"UrbanpiperItemRepository", K::factory, "ApiService, ProductDao", registerUrbanpiperItemRepository},
        {"TableRepository", K::factory, "ApiService, TableDao, FloorDao, RoomDao, OrderDao, KotDao", registerTableRepository},
        {"DedoDodiOrderRepository", K::factory, "ApiService, AppPreference, TableDao, OrderDao, OrderItemDao, KotDao, VoidKotItemDao", registerDedoDodiOrderRepository},
        {"DedoDodiSocketSyncRepository", K::factory, "DedoDodiSocketSyncQueueDao, DedoDodiSocketEventKeyDao", registerDedoDodiSocketSyncRepository},
        {"WebSocketSyncRepository", K::factory, "FloorDao, RoomDao, TableDao, OrderDao, OrderItemDao, KotDao, VoidKotItemDao", registerWebSocketSyncRepository},
        {"MappedPaymentTerminalRepository", K::factory, "ApiService, MappedPaymentTerminalDao", registerMappedPaymentTerminalRepository},
        {"NetworkDevicePaymentRepository", K::factory, "ApiService", registerNetworkDevicePaymentRepository},
        {"RazorpayRepository", K::factory, "ApiService", registerRazorpayRepository},
        {"TavoroPaymentRepository", K::factory, "TavoroService", &registerTavoroPaymentRepository},
        {"TavoroCloudPaymentRepository", K::factory, "ApiService", &registerTavoroCloudPaymentRepository},
        {"AccountBalanceRepository", K::factory, "TavoroService", &registerAccountBalanceRepository},
        {"TavoroAuthRepo", K::factory, "TavoroService", &registerTavoroAuthRepo},
        {"MerchantTransactionRepository", K::factory, "ApiService", &registerMerchantTransactionRepository},
        {"ExportTransactionHistoryRepository", K::factory, "TavoroService", &registerExportTransactionHistoryRepository},
        {"WorldLineRepository", K::factory, "ApiService", registerWorldLineRepository},
        {"PaytmRepository", K::factory, "ApiService", registerPaytmRepository},
        {"ExpenseRepository", K::factory, "ApiService", registerExpenseRepository},
        {"HsnRepository", K::factory, "ApiService, HsnCodeListDao, HsnCodeTaxSlabMappingDao", registerHsnRepository},
        {"LogRepository", K::factory, "ApiService", &registerLogRepository},
        {"GetLocalLogFilesUseCase", K::factory, "LogRepository", &registerGetLocalLogFilesUseCase},
        {"GetDatabaseTablesUseCase", K::factory, "LogRepository", &registerGetDatabaseTablesUseCase},
        {"ExportDatabaseSnapshotUseCase", K::factory, "LogRepository", &registerExportDatabaseSnapshotUseCase},
        {"SendLogFileUseCase", K::factory, "LogRepository", &registerSendLogFileUseCase},
        {"EWayBillRepository", K::factory, "ApiService", registerEWayBillRepository},
    };
    // The table is a function-local static, built on the first call and reused afterwards; C++
    // makes that first build happen once even if several threads arrive together. The returned
    // reference stays valid until static objects are destroyed at program exit, so callers can
    // keep it or point into it without copying. It is const, so rows cannot be added at run time.
    return list;
}

// Registers every row that has a function. There is no guard against a second call: it would run
// all the registrations again on the same locator, and the outcome would then depend on how the
// locator treats a type it already knows. If a registration throws, the loop stops there; the rows
// before it have already been applied and are not undone, the rows after it are skipped, and the
// exception is kept in the returned task until that is awaited.
QCoro::Task<void> RepositoryModule::provide() {
    // Row order is call order, but for the functions in repositories_i.cpp and
    // catalogue_registrations.cpp it is not a dependency order. They only hand over a lambda, so
    // PricingEngine could stand above PricingDataProvider and still work, as neither is built
    // during the loop. A registration function that looked something up immediately would need its
    // dependencies in earlier rows.
    for (const RepositoryRegistration& r : repositoryRegistrations()) {
        // A row with a null function is skipped silently, with no log entry and no error, because
        // calling a null function pointer is undefined behaviour. Its type is then not registered
        // by this module, which shows only when somebody asks for it. Rows written with and
        // without the ampersand behave the same here, since a function name converts to its own
        // address.
        if (r.registerInto) r.registerInto(locator_);
    }
    // No step above awaits anything, so the registrations are finished by the time the caller
    // receives the task. The co_return is still required: it makes the function a coroutine, and
    // without it the body would be an ordinary function that returns no task at all. Awaiting the
    // result adds no delay, but it is where an exception from a registration comes out.
    co_return;
}

}  // namespace zt_data_source
