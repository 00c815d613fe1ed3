/*
 * Builds the one table of the program's database accessors and registers each with the dependency
 * container. A table entry holds a name, a kind and a factory, where the factory is a callable
 * that performs the registration when run. daoRegistrations() creates the table and hands it out
 * by reference; DaoUseCaseModule::provide() walks it from top to bottom and runs the factories.
 * Building the table therefore registers nothing: an accessor becomes available through this
 * module only once provide() has reached its entry.
 */
#include "zt_database/daos/dao_use_case_module.h"

#include "zt_database/daos/batch_variant_dao.h"
#include "zt_database/daos/bundle_dao.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/daos/catalogue_group_daos.h"
#include "zt_database/daos/channel_dao.h"
#include "zt_database/daos/charge_dao.h"
#include "zt_database/daos/counter_dao.h"
#include "zt_database/daos/custom_attribute_dao.h"
#include "zt_database/daos/customer_daos.h"
#include "zt_database/daos/days_info_dao.h"
#include "zt_database/daos/dedo_dodi_socket_event_key_dao.h"
#include "zt_database/daos/device_dao.h"
#include "zt_database/daos/discount_daos.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/gift_voucher_dao.h"
#include "zt_database/daos/global_type_dao.h"
#include "zt_database/daos/hold_order_dao.h"
#include "zt_database/daos/hsn_code_daos.h"
#include "zt_database/daos/location_master_daos.h"
#include "zt_database/daos/measurement_unit_dao.h"
#include "zt_database/daos/modifier_daos.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/order_item_dao.h"
#include "zt_database/daos/order_transaction_dao.h"
#include "zt_database/daos/payment_config_dao.h"
#include "zt_database/daos/payment_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_database/daos/permission_dao.h"
#include "zt_database/daos/price_list_daos.h"
#include "zt_database/daos/printers_dao.h"
#include "zt_database/daos/product_dao.h"
#include "zt_database/daos/product_image_dao.h"
#include "zt_database/daos/receipt_setting_dao.h"
#include "zt_database/daos/sales_order_config_dao.h"
#include "zt_database/daos/shift_dao.h"
#include "zt_database/daos/store_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/daos/tax_dao.h"
#include "zt_database/daos/user_permission_mapping_dao.h"
#include "zt_database/daos/weighing_scale_dao.h"
// The fine-dining layout, tickets and event queue.
#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"
#include "zt_database/daos/floor_room_daos.h"
#include "zt_database/daos/kot_dao.h"
#include "zt_database/daos/table_dao.h"
#include "zt_database/daos/void_kot_item_dao.h"

namespace zt_database {

// The table is a function-local static, so it is built on the first call, once even if several
// threads arrive together, and later calls return the same vector. Each kind is written twice,
// once in the entry and once as the argument of daoFactory, and the two must agree: provide()
// never reads the entry's own kind, so changing only that one leaves the registration as it was.
// For example, moving ChannelDao from whenAbsent to always means editing both places on its line.
const std::vector<DaoRegistration>& daoRegistrations() {
    using K = DaoRegistration::Kind;
    // An accessor joins by replacing its null factory with daoFactory<ItsDao>(kind).
    static const std::vector<DaoRegistration> list{
        {"ChainDao", K::always, daoFactory<ChainDao>(K::always)},
        {"StoreDao", K::always, daoFactory<StoreDao>(K::always)},
        {"DeviceDao", K::always, daoFactory<DeviceDao>(K::always)},
        {"EmployeeDao", K::always, daoFactory<EmployeeDao>(K::always)},
        {"DepartmentDao", K::always, daoFactory<DepartmentDao>(K::always)},
        {"CounterDao", K::always, daoFactory<CounterDao>(K::always)},
        {"PrintersDao", K::always, daoFactory<PrintersDao>(K::always)},
        {"CategoryDao", K::always, daoFactory<CategoryDao>(K::always)},
        {"SubCategoryDao", K::always, daoFactory<SubCategoryDao>(K::always)},
        {"BrandDao", K::always, daoFactory<BrandDao>(K::always)},
        {"DedoDodiSocketSyncQueueDao", K::always, daoFactory<DedoDodiSocketSyncQueueDao>(K::always)},
        {"ProductDao", K::always, daoFactory<ProductDao>(K::always)},
        {"ProductImageDao", K::always, daoFactory<ProductImageDao>(K::always)},
        {"TaxDao", K::always, daoFactory<TaxDao>(K::always)},
        {"ChargeDao", K::always, daoFactory<ChargeDao>(K::always)},
        {"AccountInformationDao", K::always, daoFactory<AccountInformationDao>(K::always)},
        {"PaymentDao", K::always, daoFactory<PaymentDao>(K::always)},
        {"GlobalTypeDao", K::always, daoFactory<GlobalTypeDao>(K::always)},
        {"GlobalTypeValueDao", K::always, daoFactory<GlobalTypeValueDao>(K::always)},
        {"MeasurementUnitDao", K::always, daoFactory<MeasurementUnitDao>(K::always)},
        {"BatchVariantDao", K::always, daoFactory<BatchVariantDao>(K::always)},
        {"PermissionDao", K::always, daoFactory<PermissionDao>(K::always)},
        {"RoleDao", K::always, daoFactory<RoleDao>(K::always)},
        {"UserPermissionMappingDao", K::always, daoFactory<UserPermissionMappingDao>(K::always)},
        {"DaysInfoDao", K::always, daoFactory<DaysInfoDao>(K::always)},
        {"HoldOrderDao", K::always, daoFactory<HoldOrderDao>(K::always)},
        {"GiftVoucherDao", K::always, daoFactory<GiftVoucherDao>(K::always)},
        {"CustomerDao", K::always, daoFactory<CustomerDao>(K::always)},
        {"StateDao", K::always, daoFactory<StateDao>(K::always)},
        {"CustomerAddressDao", K::always, daoFactory<CustomerAddressDao>(K::always)},
        {"DiscountDao", K::always, daoFactory<DiscountDao>(K::always)},
        {"DiscountProductMapDao", K::always, daoFactory<DiscountProductMapDao>(K::always)},
        {"DiscountSlotDao", K::always, daoFactory<DiscountSlotDao>(K::always)},
        {"ShiftDao", K::always, daoFactory<ShiftDao>(K::always)},
        {"HsnCodeListDao", K::always, daoFactory<HsnCodeListDao>(K::always)},
        {"HsnCodeTaxSlabMappingDao", K::always, daoFactory<HsnCodeTaxSlabMappingDao>(K::always)},
        {"GlobalRemarkDao", K::always, daoFactory<GlobalRemarkDao>(K::always)},
        {"ReceiptSettingDao", K::always, daoFactory<ReceiptSettingDao>(K::always)},
        {"WarehouseDao", K::always, daoFactory<WarehouseDao>(K::always)},
        {"VendorDao", K::always, daoFactory<VendorDao>(K::always)},
        {"PaymentConfigDao", K::always, daoFactory<PaymentConfigDao>(K::always)},
        {"ModifierDao", K::always, daoFactory<ModifierDao>(K::always)},
        {"ModifierGroupDao", K::always, daoFactory<ModifierGroupDao>(K::always)},
        {"ModifierGroupMapDao", K::always, daoFactory<ModifierGroupMapDao>(K::always)},
        {"ModifierProductMapDao", K::always, daoFactory<ModifierProductMapDao>(K::always)},
        {"BundleDao", K::always, daoFactory<BundleDao>(K::always)},
        {"PrinterConfigurationDao", K::always, daoFactory<PrinterConfigurationDao>(K::always)},
        {"CustomAttributeDao", K::always, daoFactory<CustomAttributeDao>(K::always)},
        {"TableDao", K::always, daoFactory<TableDao>(K::always)},
        {"FloorDao", K::always, daoFactory<FloorDao>(K::always)},
        {"RoomDao", K::always, daoFactory<RoomDao>(K::always)},
        {"OrderDao", K::always, daoFactory<OrderDao>(K::always)},
        {"OrderItemDao", K::always, daoFactory<OrderItemDao>(K::always)},
        {"OrderTransactionDao", K::always, daoFactory<OrderTransactionDao>(K::always)},
        {"KotDao", K::always, daoFactory<KotDao>(K::always)},
        {"VoidKotItemDao", K::always, daoFactory<VoidKotItemDao>(K::always)},
        {"MappedPaymentTerminalDao", K::always, daoFactory<MappedPaymentTerminalDao>(K::always)},
        // One outbox accessor per database, shared by the engine and the screens.
        {"SyncOutboxDao", K::whenAbsent,
         [] {
             // Written by hand because the accessor comes from SyncOutboxDao::forDatabase and not
             // from daoFactory; the IfAbsent call is what carries out the whenAbsent kind here, so
             // the kind in the entry has no effect by itself. Two lambdas run at different times:
             // the outer one when provide() reaches this entry, the inner one when the container
             // calls it for an accessor. Neither captures anything, so the database is looked up
             // through DbHelper inside the inner call and no handle is kept from registration
             // time.
             zt_core::CoreDependencyInjection::registerFactoryIfAbsent<SyncOutboxDao>(
                 [] { return SyncOutboxDao::forDatabase(DbHelper::instance().db()); });
         }},
        {"ChannelDao", K::whenAbsent, daoFactory<ChannelDao>(K::whenAbsent)},
        {"PriceListSummaryDao", K::whenAbsent, daoFactory<PriceListSummaryDao>(K::whenAbsent)},
        {"CustomPriceDetailDao", K::whenAbsent, daoFactory<CustomPriceDetailDao>(K::whenAbsent)},
        {"PendingPaymentDao", K::whenAbsent, daoFactory<PendingPaymentDao>(K::whenAbsent)},
        {"WeighingScaleDao", K::always, daoFactory<WeighingScaleDao>(K::always)},
        {"SalesOrderConfigDao", K::whenAbsent, daoFactory<SalesOrderConfigDao>(K::whenAbsent)},
        {"DedoDodiSocketEventKeyDao", K::always, daoFactory<DedoDodiSocketEventKeyDao>(K::always)},
    };
    // Returning a reference is sound because the static vector lives until the program ends; being
    // const, it cannot be extended by callers at run time.
    return list;
}

// A coroutine that awaits nothing: QCoro tasks start at once, so the whole loop has run by the
// time the caller receives the task. An exception thrown by a factory does not leave this call
// directly; it is kept in the task and rethrown where the task is awaited, with the entries before
// it already run and those after it not.
QCoro::Task<void> DaoUseCaseModule::provide() {
    for (const DaoRegistration& r : daoRegistrations()) {
        // A null factory marks an accessor that is listed but has nothing to register; it is
        // passed over and the loop goes on with the next entry.
        if (r.registerFactory) r.registerFactory();
    }
    // This statement makes the function a coroutine. Without it the body would be an ordinary
    // function that ends without returning its task.
    co_return;
}

}  // namespace zt_database
