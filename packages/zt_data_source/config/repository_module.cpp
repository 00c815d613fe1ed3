#include "zt_data_source/config/repository_module.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/config/catalogue_registrations.h"

namespace zt_data_source {

const std::vector<RepositoryRegistration>& repositoryRegistrations() {
    using K = RepositoryRegistration::Kind;
    // A repository joins by replacing its null entry with its registration.
    static const std::vector<RepositoryRegistration> list{
        {"AuthRepository", K::factory, "ApiService", nullptr},
        {"CoreRepository", K::factory, "ApiService, DeviceDao, CounterDao, GlobalRemarkDao", nullptr},
        {"ChainRepository", K::factory, "ApiService, ChainDao", nullptr},
        {"StoreRepository", K::factory, "ApiService, StoreDao", nullptr},
        {"UserRepository", K::factory, "ApiService, EmployeeDao, PermissionDao, RoleDao, UserPermissionMappingDao, AppPreference", nullptr},
        {"SalesOrderRepository", K::factory, "ApiService", nullptr},
        {"ScanTicketRepository", K::factory, "", nullptr},
        {"DepartmentRepository", K::factory, "ApiService, DepartmentDao", registerDepartmentRepository},
        {"CategoryRepository", K::factory, "ApiService, CategoryDao, SubCategoryDao", registerCategoryRepository},
        {"BrandRepository", K::factory, "ApiService, BrandDao", registerBrandRepository},
        {"ProductRepository", K::factory, "ApiService, ProductDao, ProductImageDao, BatchVariantDao, CustomAttributeDao", registerProductRepository},
        {"TaxChargesRepository", K::factory, "ApiService, TaxDao, ChargeDao", registerTaxChargesRepository},
        {"RFIDBandRepository", K::factory, "", nullptr},
        {"CustomerRepository", K::factory, "ApiService, CustomerDao, CustomerAddressDao", nullptr},
        {"ChannelRepository", K::factory, "ApiService, ChannelDao", registerChannelRepository},
        {"PriceListRepository", K::factory, "ApiService, PriceListSummaryDao", registerPriceListRepository},
        {"PricingDataProvider", K::factory, "PriceListSummaryDao, CustomPriceDetailDao", registerPricingDataProvider},
        {"PricingEngine", K::lazySingleton, "PricingDataProvider", registerPricingEngine},
        {"PaymentAndAccountRepository", K::factory, "ApiService, AccountInformationDao, PaymentDao, GlobalTypeDao, GlobalTypeValueDao, PaymentConfigDao", nullptr},
        {"OrderRepository", K::factory, "ApiService, HoldOrderDao, AppPreference, SyncEngine, ConnectivityWatcher, OrderDao, OrderItemDao, OrderTransactionDao", nullptr},
        {"MeasurementUnitRepository", K::factory, "ApiService, MeasurementUnitDao", registerMeasurementUnitRepository},
        {"LanguagesRepository", K::factory, "ApiService", nullptr},
        {"DaysInfoRepository", K::factory, "ApiService, DaysInfoDao", nullptr},
        {"GiftVoucherRepository", K::factory, "ApiService, GiftVoucherDao, ProductDao", registerGiftVoucherRepository},
        {"PineLabsRepository", K::factory, "PineLabsService", nullptr},
        {"StateRepository", K::factory, "ApiService, PostalApiService, StateDao", nullptr},
        {"ReportRepository", K::factory, "ApiService", nullptr},
        {"DiscountRepository", K::factory, "ApiService, DiscountDao, DiscountProductMapDao, DiscountSlotDao", registerDiscountRepository},
        {"ShiftInfoRepository", K::factory, "ApiService, ShiftDao", nullptr},
        {"InventoryRepository", K::factory, "ApiService, EmployeeDao, StoreDao, WarehouseDao, VendorDao", nullptr},
        {"ProformaInvoiceRepository", K::factory, "ApiService", nullptr},
        {"SalesTransactionRepository", K::factory, "ApiService", nullptr},
        {"SalesSummaryRepository", K::factory, "ApiService, OrderDao, OrderItemDao, OrderTransactionDao, AppPreference", nullptr},
        {"CreditNoteRepository", K::factory, "ApiService", nullptr},
        {"GstDetailsRepository", K::factory, "ApiService", nullptr},
        {"SendInvoiceRepository", K::factory, "ApiService", nullptr},
        {"CreditSaleRepository", K::factory, "ApiService", nullptr},
        {"EmailReportRepository", K::factory, "ApiService", nullptr},
        {"CatalogRepository", K::factory, "ProductDao", registerCatalogRepository},
        {"ModifierRepository", K::factory, "ApiService, ModifierDao, ModifierProductMapDao, ModifierGroupDao, ModifierGroupMapDao, ProductDao", registerModifierRepository},
        {"PrinterRepository", K::factory, "ApiService, PrintersDao", nullptr},
        {"WeighingScaleRepository", K::factory, "WeighingScaleDao", nullptr},
        {"AndroidBluetoothScaleAdapter", K::lazySingleton, "", nullptr},
        {"AndroidUsbScaleAdapter", K::lazySingleton, "", nullptr},
        {"WindowsBluetoothScaleAdapter", K::lazySingleton, "", nullptr},
        {"WindowsUsbScaleAdapter", K::lazySingleton, "", nullptr},
        {"ScaleAdapterFactory", K::lazySingleton, "", nullptr},
        {"WeighingScaleManager", K::lazySingleton, "ScaleAdapterFactory", nullptr},
        {"WeighingScaleSessionRepository", K::lazySingleton, "WeighingScaleManager, WeighingScaleRepository", nullptr},
        {"BundleRepository", K::factory, "ApiService, BundleDao, ProductDao", registerBundleRepository},
        {"PrinterConfigurationRepository", K::factory, "ApiService, PrinterConfigurationDao", nullptr},
        {"LoyaltyRepository", K::factory, "ApiService", nullptr},
        {"NectorRepository", K::factory, "ApiService", nullptr},
        {"ReceiptSettingRepository", K::factory, "ApiService, ReceiptSettingDao", nullptr},
        {"SOSettingRepository", K::factory, "ApiService, SalesOrderConfigDao", nullptr},
        {"SalesOrderConfigProvider", K::factory, "SOSettingRepository", nullptr},
        {"SalesOrderConfigHelper", K::lazySingleton, "SalesOrderConfigProvider", nullptr},
        {"ThirdPartyOrderRepository", K::factory, "ApiService", nullptr},
        {"UnicommerceRepository", K::factory, "ApiService", nullptr},
        {"RealtimeRepository", K::factory, "UrbanPiperSocketAdapter", nullptr},
        {"EStoreRepository", K::factory, "ApiService", nullptr},
        {"UrbanpiperItemRepository", K::factory, "ApiService, ProductDao", nullptr},
        {"TableRepository", K::factory, "ApiService, TableDao, FloorDao, RoomDao, OrderDao, KotDao", nullptr},
        {"DedoDodiOrderRepository", K::factory, "ApiService, AppPreference, TableDao, OrderDao, OrderItemDao, KotDao, VoidKotItemDao", nullptr},
        {"DedoDodiSocketSyncRepository", K::factory, "DedoDodiSocketSyncQueueDao", nullptr},
        {"WebSocketSyncRepository", K::factory, "FloorDao, RoomDao, TableDao, OrderDao, OrderItemDao, KotDao, VoidKotItemDao", nullptr},
        {"MappedPaymentTerminalRepository", K::factory, "ApiService, MappedPaymentTerminalDao", nullptr},
        {"NetworkDevicePaymentRepository", K::factory, "ApiService", nullptr},
        {"RazorpayRepository", K::factory, "ApiService", nullptr},
        {"TavoroPaymentRepository", K::factory, "TavoroService", nullptr},
        {"TavoroCloudPaymentRepository", K::factory, "ApiService", nullptr},
        {"AccountBalanceRepository", K::factory, "TavoroService", nullptr},
        {"TavoroAuthRepo", K::factory, "TavoroService", nullptr},
        {"MerchantTransactionRepository", K::factory, "ApiService", nullptr},
        {"ExportTransactionHistoryRepository", K::factory, "TavoroService", nullptr},
        {"WorldLineRepository", K::factory, "ApiService", nullptr},
        {"PaytmRepository", K::factory, "ApiService", nullptr},
        {"ExpenseRepository", K::factory, "ApiService", nullptr},
        {"HsnRepository", K::factory, "ApiService, HsnCodeListDao, HsnCodeTaxSlabMappingDao", registerHsnRepository},
        {"LogRepository", K::factory, "ApiService", nullptr},
        {"GetLocalLogFilesUseCase", K::factory, "LogRepository", nullptr},
        {"GetDatabaseTablesUseCase", K::factory, "LogRepository", nullptr},
        {"ExportDatabaseSnapshotUseCase", K::factory, "LogRepository", nullptr},
        {"SendLogFileUseCase", K::factory, "LogRepository", nullptr},
        {"EWayBillRepository", K::factory, "ApiService", nullptr},
    };
    return list;
}

QCoro::Task<void> RepositoryModule::provide() {
    for (const RepositoryRegistration& r : repositoryRegistrations()) {
        if (r.registerInto) r.registerInto(locator_);
    }
    co_return;
}

}  // namespace zt_data_source
