/*
 * Binds the application's use cases to the service locator through one static table, whose rows
 * hold a class name, a text of its dependencies and a function that registers it. The helpers in
 * the unnamed namespace make most of those functions; the others come from the socket engine.
 * provide walks the table and runs each function that is set. A helper's function only stores a
 * factory, and the dependencies are looked up later, when the use case is asked for, so a row may
 * stand above the rows it depends on. requireRodiUseCase searches the same table by name and tells
 * a caller whether a class has a registration.
 */
#include "rodi/domain/config/rodi_use_case_module.h"

#include <stdexcept>
#include <string>

#include "zt_core/service_locator/unavailable_service.h"

#include "rodi/domain/socket_engine_executor/handlers/dedo_dodi_event_handlers.h"
#include "rodi/domain/socket_engine_executor/models/kot_print_socket_request.h"
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "rodi/domain/socket_engine_executor/socket_engine_registrations.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/orders/invoice_delivery_use_cases.h"
#include "rodi/domain/usecases/coupons/coupon_use_cases.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "rodi/domain/usecases/day/day_use_cases.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/devices/scale_use_cases.h"
#include "rodi/domain/usecases/documents/chain_use_cases.h"
#include "rodi/domain/usecases/documents/document_use_cases.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "rodi/domain/usecases/nector/loyalty_use_cases.h"
#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "rodi/domain/usecases/orders/order_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/usecases/permissions/permission_rules.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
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
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/document_delivery_repository.h"
#include "zt_data_source/repository/expense_tax_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/online_store_repository.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/loyalty_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_data_source/repository/report_repository.h"
#include "zt_data_source/repository/sales_document_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_data_source/repository/table_repository.h"
#include "zt_data_source/repository/urbanpiper_item_repository.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"
#include "zt_data_source/repository/sales_summary_repository.h"
#include "zt_data_source/repository/state_repository.h"
#include "zt_data_source/repository/tavoro_repositories.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/pending_payment_dao.h"
#include "zt_payment/domain/usecases/payments/payment_lookups.h"

namespace rodi {

namespace {

using Registration = std::function<void(zt_core::ServiceLocator&)>;

// A factory that builds the use case over the repositories the locator
// holds at each lookup, in field order.
template <typename UseCase, typename... Repositories>
Registration overRepository() {
    // Two lambdas are nested here: the outer one is what the table stores and provide runs, the
    // inner one is what the locator keeps. The inner one captures locator by reference, and as
    // that is itself a reference parameter, it refers to the caller's object and stays valid after
    // the outer call has returned. The locator must therefore stay at the same address for as long
    // as its factories can run.
    return [](zt_core::ServiceLocator& locator) {
        // The pack expands to one get for each type, in the order written in the row, so the
        // template arguments must follow the constructor's parameters. For CreditNoteUseCase the
        // call becomes make_shared<CreditNoteUseCase>(get<CustomerRepository>(),
        // get<CreditNoteRepository>()). The language leaves open which argument is evaluated
        // first, so no lookup may rely on another having run before it. A use case can stand in
        // the pack too: PerformNectorRedemptionUseCase names NectorRevertQueue, whose own factory
        // then runs as part of the lookup.
        locator.registerFactory<UseCase>(
            [&locator] { return std::make_shared<UseCase>(locator.get<Repositories>()...); });
    };
}

// Emptying a table may number a running order without one, for fine dining.
Registration emptyTables() {
    // Nothing is looked up while this outer function runs. provide can therefore reach this row
    // well before the IDGenerator row, which stands much further down the table.
    return [](zt_core::ServiceLocator& locator) {
        // One lookup of EmptyTablesUseCase sets off two more, and the one for IDGenerator runs the
        // factory that idGenerator registered, which in turn asks for AppPreference.
        // DedoDodiOrderRepository, IDGenerator and AppPreference must all be registered by the
        // time this factory runs, though not when it is stored.
        locator.registerFactory<EmptyTablesUseCase>([&locator] {
            return std::make_shared<EmptyTablesUseCase>(locator.get<zt_data_source::DedoDodiOrderRepository>(),
                                                        locator.get<zt_core::IDGenerator>());
        });
    };
}

// For a use case that needs nothing but its default constructor; EnqueueOfflineVoidOrderUseCase is
// the row that uses it. A class without a default constructor fails to compile here, so the
// mistake cannot wait until the first lookup.
template <typename UseCase>
Registration withoutFields() {
    return [](zt_core::ServiceLocator& locator) {
        // The factory captures nothing and asks the locator for nothing, so its lookup cannot fail
        // over a missing dependency. A class that gains a constructor argument has to move to
        // overRepository, where the type of that argument joins the template list.
        locator.registerFactory<UseCase>([] { return std::make_shared<UseCase>(); });
    };
}

// The use case belongs to zt_auth, but it is wired here so that it shares the table with the
// classes of this namespace. Its row carries the bare class name, without the namespace.
Registration employeeByPermission() {
    return [](zt_core::ServiceLocator& locator) {
        // Both arguments are looked up again whenever the factory runs. If the locator holds
        // another UserRepository by then, the next use case is built over that one, while one
        // handed out earlier was given the previous repository.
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
    // The constructor takes no arguments, so the types in Looked have to be kept in step by hand.
    // In overRepository a wrong list usually fails to compile, because the constructor does not
    // accept it; here the compiler cannot tell that a type was left out, and the gap would surface
    // only when the use case does its work.
    return [](zt_core::ServiceLocator& locator) {
        // The fold over the comma operator runs the lookups from left to right, unlike the
        // argument list in overRepository, and the cast to void marks the dropped results as
        // intended. If one get throws, make_shared is not reached and the caller receives the
        // exception in place of a use case. For GetPermissionsByEmployeeUseCase the fold is the
        // single call get<UserRepository>(). With an empty Looked it would do nothing, and the
        // factory would act like the one in withoutFields.
        locator.registerFactory<UseCase>([&locator] {
            (static_cast<void>(locator.get<Looked>()), ...);
            // Nothing that was looked up is passed on: the lookups above serve only as a check
            // that has to succeed before the object is made.
            return std::make_shared<UseCase>();
        });
    };
}

// The last order's factory looks up the running restaurant orders too, once
// they are registered.
Registration lastOrder() {
    // lookingUp cannot express this class, because its fold performs every lookup without
    // condition, and here the second one depends on the state of the locator.
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<GetLastOrderUseCase>([&locator] {
            // This lookup has no guard, so OrderRepository is required even though the use case is
            // built without it.
            static_cast<void>(locator.get<zt_data_source::OrderRepository>());
            // The question is put when the factory runs, not when it is stored, so the answer
            // follows what the locator holds at that moment and the position of the rows does not
            // matter. Without the guard, a process that has no running restaurant orders
            // registered could not obtain the last order either; with it, the second lookup is
            // simply left out.
            if (locator.isRegistered<zt_auth::GetOngoingOrdersUseCase>()) {
                static_cast<void>(locator.get<zt_auth::GetOngoingOrdersUseCase>());
            }
            // Both paths end in the same default-constructed object. The branch above decides only
            // whether a second lookup takes place, not what the caller receives.
            return std::make_shared<GetLastOrderUseCase>();
        });
    };
}

// The counters live in the preferences; the chain id is read at each call.
Registration idGenerator() {
    // AppPreference is asked for inside the factory, so the preferences may be registered after
    // this row, as long as they are there before the first use case that needs a number is looked
    // up. EmptyTablesUseCase is one of those.
    return [](zt_core::ServiceLocator& locator) {
        // Each run of this factory makes a generator of its own. Because the counters are not held
        // in the generator, two of them continue one numbering instead of starting twice, provided
        // the locator hands out the same preferences to both.
        locator.registerFactory<zt_core::IDGenerator>([&locator] {
            // The second argument is a function, not a value. An id read at this point would be
            // fixed for the life of the generator, so one built before the session had a chain
            // would go on without it, and one built before a change of chain would keep the old
            // id. The lambda needs no capture, because the session is reached through its static
            // instance.
            return std::make_shared<zt_core::IDGenerator>(locator.get<zt_core::AppPreference>(), [] {
                const std::optional<qint64> chain = zt_auth::SessionManager::instance().chainID();
                // Only the presence of the id is tested, not its size: chain 42 gives "42", an id
                // of 0 would give "0", and a session without a chain gives a null QString, which
                // also counts as empty. The optional must not be dereferenced before this test.
                return chain ? QString::number(*chain) : QString();
            });
        });
    };
}

// Dependency text shared by the ten rows from HandleKotPreparedEvent to HandleUpdateOrderEvent. It
// is a description only: editing it does not change what a handler is built from, which is settled
// by the registration function in the same row. A handler with another set writes its own text, as
// HandleKotPrintEvent does because it also names TableRepository.
constexpr const char* kOrderEventFrom = "SocketEventExecutor, DedoDodiOrderRepository, DedoDodiSocketSyncRepository";
// The counterpart for the reserve, merge, split and change table rows, with TableRepository in the
// place of DedoDodiOrderRepository. Both constants are constexpr pointers to string literals, so
// they are ready before any dynamic initialisation and the table can read them however early its
// first caller comes.
constexpr const char* kTableEventFrom = "SocketEventExecutor, TableRepository, DedoDodiSocketSyncRepository";

}  // namespace

// The list is built on the first call, which the language guards against concurrent callers, and
// later calls return the same object. A row gives the class name, the dependency text, the
// registration and, for DedoDodiSocketSyncService and DedoDodiSocketListener, an explicit
// lifetime. Nothing ties the name to the template argument beside it, so a copied row needs both
// changed. Names leave out the namespace: "GetCardTypesUseCase" stands for
// zt_payment::GetCardTypesUseCase. Each name should occur once, because the search by name stops
// at the first match.
const std::vector<RodiUseCaseRegistration>& rodiUseCaseRegistrations() {
    // A class joins by replacing its null entry with its registration.
    static const std::vector<RodiUseCaseRegistration> list{
        {"CreateKotUseCase", "DedoDodiOrderRepository", overRepository<CreateKotUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"AddBalanceUseCase", "CustomerRepository", overRepository<AddBalanceUseCase, zt_data_source::CustomerRepository>()},
        {"CheckStockInventoryInvoice", "InventoryRepository", overRepository<CheckStockInventoryInvoice, zt_data_source::InventoryRepository>()},
        {"CouponUseCase", "DiscountRepository", overRepository<CouponUseCase, zt_data_source::DiscountRepository>()},
        {"CreateCustomerUseCase", "CustomerRepository", overRepository<CreateCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"CreateOrderUseCase", "OrderRepository", overRepository<CreateOrderUseCase, zt_data_source::OrderRepository>()},
        {"CreateProformaInvoiceUseCase", "ProformaInvoiceRepository", overRepository<CreateProformaInvoiceUseCase, zt_data_source::ProformaInvoiceRepository>()},
        {"CreateSalesOrderUseCase", "SalesTransactionRepository", overRepository<CreateSalesOrderUseCase, zt_data_source::SalesTransactionRepository>()},
        {"CreateSalesQuotationUseCase", "SalesTransactionRepository", overRepository<CreateSalesQuotationUseCase, zt_data_source::SalesTransactionRepository>()},
        {"CreditNoteUseCase", "CustomerRepository, CreditNoteRepository", overRepository<CreditNoteUseCase, zt_data_source::CustomerRepository, zt_data_source::CreditNoteRepository>()},
        {"CreditSettlementUseCase", "CreditSaleRepository", overRepository<CreditSettlementUseCase, zt_data_source::CreditSaleRepository>()},
        {"EStoreUseCase", "EStoreRepository", overRepository<EStoreUseCase, zt_data_source::EStoreRepository>()},
        {"EmptyTablesUseCase", "DedoDodiOrderRepository", emptyTables()},
        {"FetchOnlineOrderDetailUseCase", "OrderRepository", overRepository<FetchOnlineOrderDetailUseCase, zt_data_source::OrderRepository>()},
        {"FetchOnlineOrderUseCase", "OrderRepository", overRepository<FetchOnlineOrderUseCase, zt_data_source::OrderRepository>()},
        {"FindByBarcodeUseCase", "ProductRepository", overRepository<FindByBarcodeUseCase, zt_data_source::ProductRepository>()},
        {"DedoDodiOrderUseCase", "DedoDodiOrderRepository", overRepository<DedoDodiOrderUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"GenerateEWayBillUseCase", "EWayBillRepository", overRepository<GenerateEWayBillUseCase, zt_data_source::EWayBillRepository>()},
        {"GetAccountTypeUseCase", "TaxChargesRepository, PaymentAndAccountRepository", overRepository<GetAccountTypeUseCase, zt_data_source::TaxChargesRepository, zt_data_source::PaymentAndAccountRepository>()},
        {"DayInfoUseCase", "DaysInfoRepository", overRepository<DayInfoUseCase, zt_data_source::DaysInfoRepository>()},
        {"DeleteHoldOrderUseCase", "OrderRepository", overRepository<DeleteHoldOrderUseCase, zt_data_source::OrderRepository>()},
        {"DeleteProformaInvoiceUseCase", "ProformaInvoiceRepository", overRepository<DeleteProformaInvoiceUseCase, zt_data_source::ProformaInvoiceRepository>()},
        {"ExportTransactionHistoryUseCase", "ExportTransactionHistoryRepository", overRepository<ExportTransactionHistoryUseCase, zt_data_source::ExportTransactionHistoryRepository>()},
        {"FetchNectorLoyaltyPreviewUseCase", "NectorRepository", overRepository<FetchNectorLoyaltyPreviewUseCase, zt_data_source::NectorRepository>()},
        {"FulfillSalesOrderUseCase", "SalesTransactionRepository", overRepository<FulfillSalesOrderUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetAccountBalanceUseCase", "AccountBalanceRepository", overRepository<GetAccountBalanceUseCase, zt_data_source::AccountBalanceRepository>()},
        {"GetBatchVariantUseCase", "ProductRepository", overRepository<GetBatchVariantUseCase, zt_data_source::ProductRepository>()},
        {"GetBrandsUseCase", "BrandRepository", overRepository<GetBrandsUseCase, zt_data_source::BrandRepository>()},
        {"GetBundle", "BundleRepository", overRepository<GetBundle, zt_data_source::BundleRepository>()},
        {"GetCardTypesUseCase", "PaymentAndAccountRepository", overRepository<zt_payment::GetCardTypesUseCase, zt_data_source::PaymentAndAccountRepository>()},
        {"GetCategoriesUseCase", "CategoryRepository", overRepository<GetCategoriesUseCase, zt_data_source::CategoryRepository>()},
        {"GetChainUseCase", "ChainRepository", overRepository<GetChainUseCase, zt_data_source::ChainRepository>()},
        {"GetChannelsUseCase", "ChannelRepository", overRepository<GetChannelsUseCase, zt_data_source::ChannelRepository>()},
        {"GetChargesUseCase", "TaxChargesRepository", overRepository<GetChargesUseCase, zt_data_source::TaxChargesRepository>()},
        {"GetDiscountUseCase", "DiscountRepository", overRepository<GetDiscountUseCase, zt_data_source::DiscountRepository>()},
        {"GetCustomerUseCase", "CustomerRepository", overRepository<GetCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"GetCustomersUseCase", "CustomerRepository", overRepository<GetCustomersUseCase, zt_data_source::CustomerRepository>()},
        {"GetEmployeeByPermissionUseCase", "UserRepository", employeeByPermission()},
        {"GetEmployeeSalesUseCase", "ReportRepository", overRepository<GetEmployeeSalesUseCase, zt_data_source::ReportRepository>()},
        {"GetEmployeesByRoleUseCase", "UserRepository", overRepository<GetEmployeesByRoleUseCase, zt_data_source::UserRepository>()},
        {"GetFloorsUseCase", "TableRepository", overRepository<GetFloorsUseCase, zt_data_source::TableRepository>()},
        {"GetHsnMappingsUseCase", "HsnRepository", overRepository<GetHsnMappingsUseCase, zt_data_source::HsnRepository>()},
        {"GetEntitySalesUseCase", "ReportRepository", overRepository<GetEntitySalesUseCase, zt_data_source::ReportRepository>()},
        {"GetExpenseCategoriesUseCase", "ExpenseRepository", overRepository<GetExpenseCategoriesUseCase, zt_data_source::ExpenseRepository>()},
        {"GetExpenseOrderDetailUseCase", "ExpenseRepository", overRepository<GetExpenseOrderDetailUseCase, zt_data_source::ExpenseRepository>()},
        {"GetExpenseOrdersUseCase", "ExpenseRepository", overRepository<GetExpenseOrdersUseCase, zt_data_source::ExpenseRepository>()},
        {"GetGiftVoucherUseCase", "GiftVoucherRepository", overRepository<GetGiftVoucherUseCase, zt_data_source::GiftVoucherRepository>()},
        {"GetHoldOrdersUseCase", "OrderRepository", overRepository<GetHoldOrdersUseCase, zt_data_source::OrderRepository>()},
        {"GetInventoryHubUseCase", "InventoryRepository", overRepository<GetInventoryHubUseCase, zt_data_source::InventoryRepository>()},
        {"GetLoyaltyPointsOfCustomerUseCase", "CustomerRepository", overRepository<GetLoyaltyPointsOfCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"GetLoyaltyStorePointsUseCase", "StoreRepository", overRepository<GetLoyaltyStorePointsUseCase, zt_data_source::StoreRepository>()},
        {"GetManufacturerUseCase", "ReportRepository", overRepository<GetManufacturerUseCase, zt_data_source::ReportRepository>()},
        {"GetMappedPaymentTerminalsUseCase", "MappedPaymentTerminalRepository", overRepository<zt_payment::GetMappedPaymentTerminalsUseCase, zt_data_source::MappedPaymentTerminalRepository>()},
        {"GetMeasurementUnit", "MeasurementUnitRepository", overRepository<GetMeasurementUnit, zt_data_source::MeasurementUnitRepository>()},
        {"GetModifiers", "ModifierRepository", overRepository<GetModifiers, zt_data_source::ModifierRepository>()},
        {"GetOngoingOrdersUseCase", "DedoDodiOrderRepository", overRepository<GetOngoingOrdersUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"GetOrderDetailUseCase", "OrderRepository", overRepository<GetOrderDetailUseCase, zt_data_source::OrderRepository>()},
        {"GetOrderSummaryUseCase", "OrderRepository", overRepository<GetOrderSummaryUseCase, zt_data_source::OrderRepository>()},
        {"GetPaymentConfigsUseCase", "PaymentAndAccountRepository", overRepository<zt_payment::GetPaymentConfigsUseCase, zt_data_source::PaymentAndAccountRepository>()},
        {"GetPaymentTypes", "PaymentAndAccountRepository", overRepository<zt_payment::GetPaymentTypes, zt_data_source::PaymentAndAccountRepository>()},
        {"GetProductsByBrandUseCase", "CatalogRepository", overRepository<GetProductsByBrandUseCase, zt_data_source::CatalogRepository>()},
        {"GetProductsUseCase", "ProductRepository", overRepository<GetProductsUseCase, zt_data_source::ProductRepository>()},
        {"GetRoomsUseCase", "TableRepository", overRepository<GetRoomsUseCase, zt_data_source::TableRepository>()},
        {"GetSalesSummaryUseCase", "SalesSummaryRepository", overRepository<GetSalesSummaryUseCase, zt_data_source::SalesSummaryRepository>()},
        {"GetStoresUseCase", "StoreRepository", overRepository<GetStoresUseCase, zt_data_source::StoreRepository>()},
        {"GetSubCategoriesUseCase", "CategoryRepository", overRepository<GetSubCategoriesUseCase, zt_data_source::CategoryRepository>()},
        {"GetTablesUseCase", "TableRepository, DedoDodiOrderRepository", overRepository<GetTablesUseCase, zt_data_source::TableRepository, zt_data_source::DedoDodiOrderRepository>()},
        {"GetPostalAddressUseCase", "StateRepository", overRepository<GetPostalAddressUseCase, zt_data_source::StateRepository>()},
        {"GetProductSalesUseCase", "ReportRepository", overRepository<GetProductSalesUseCase, zt_data_source::ReportRepository>()},
        {"GetProformaInvoicesUseCase", "ProformaInvoiceRepository", overRepository<GetProformaInvoicesUseCase, zt_data_source::ProformaInvoiceRepository>()},
        {"GetSalesOrderDetailUseCase", "SalesTransactionRepository", overRepository<GetSalesOrderDetailUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesOrderFulfillmentDetailUseCase", "SalesTransactionRepository", overRepository<GetSalesOrderFulfillmentDetailUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesOrderFulfillmentsUseCase", "SalesTransactionRepository", overRepository<GetSalesOrderFulfillmentsUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesOrdersUseCase", "SalesTransactionRepository", overRepository<GetSalesOrdersUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesQuotationDetailUseCase", "SalesTransactionRepository", overRepository<GetSalesQuotationDetailUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetSalesQuotationsUseCase", "SalesTransactionRepository", overRepository<GetSalesQuotationsUseCase, zt_data_source::SalesTransactionRepository>()},
        {"GetStatesUseCase", "StateRepository", overRepository<GetStatesUseCase, zt_data_source::StateRepository>()},
        {"GetStockLevelUseCase", "ReportRepository", overRepository<GetStockLevelUseCase, zt_data_source::ReportRepository>()},
        {"GetStockMovementUseCase", "ReportRepository", overRepository<GetStockMovementUseCase, zt_data_source::ReportRepository>()},
        {"GetTaxesUseCase", "TaxChargesRepository", overRepository<GetTaxesUseCase, zt_data_source::TaxChargesRepository>()},
        {"GetUssdBanksUseCase", "TavoroPaymentRepository", overRepository<GetUssdBanksUseCase, zt_data_source::TavoroPaymentRepository>()},
        {"GetVendors", "InventoryRepository", overRepository<GetVendors, zt_data_source::InventoryRepository>()},
        {"GetWalletTypeUseCase", "PaymentAndAccountRepository", overRepository<zt_payment::GetWalletTypeUseCase, zt_data_source::PaymentAndAccountRepository>()},
        {"GlobalRemarkUseCase", "CoreRepository", overRepository<GlobalRemarkUseCase, zt_data_source::CoreRepository>()},
        {"InventoryUpdateUseCase", "ProductRepository", overRepository<InventoryUpdateUseCase, zt_data_source::ProductRepository>()},
        {"ManageUrbanpiperItemsUseCase", "UrbanpiperItemRepository", overRepository<ManageUrbanpiperItemsUseCase, zt_data_source::UrbanpiperItemRepository>()},
        {"MergeTablesUseCase", "TableRepository", overRepository<MergeTablesUseCase, zt_data_source::TableRepository>()},
        {"ObserveDedoDodiTableSyncStatusUseCase", "DedoDodiSocketSyncRepository", overRepository<ObserveDedoDodiTableSyncStatusUseCase, zt_data_source::DedoDodiSocketSyncRepository>()},
        {"OccupyTableUseCase", "TableRepository", overRepository<OccupyTableUseCase, zt_data_source::TableRepository>()},
        {"PrintBillUseCase", "DedoDodiOrderRepository", overRepository<PrintBillUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"GstDetailsUseCase", "GstDetailsRepository", overRepository<GstDetailsUseCase, zt_data_source::GstDetailsRepository>()},
        {"HoldOrderUseCase", "OrderRepository", overRepository<HoldOrderUseCase, zt_data_source::OrderRepository>()},
        {"InvoiceSalesOrderUseCase", "SalesOrderRepository", overRepository<InvoiceSalesOrderUseCase, zt_data_source::SalesOrderRepository>()},
        {"MerchantTransactionHistoryUseCase", "MerchantTransactionRepository", overRepository<MerchantTransactionHistoryUseCase, zt_data_source::MerchantTransactionRepository>()},
        {"NectorRevertQueue", "PendingPaymentDao, RevertNectorRedemptionUseCase", overRepository<NectorRevertQueue, zt_database::PendingPaymentDao, RevertNectorRedemptionUseCase>()},
        {"NectorSearchCustomerUseCase", "NectorRepository", overRepository<NectorSearchCustomerUseCase, zt_data_source::NectorRepository>()},
        {"PerformNectorRedemptionUseCase", "NectorRepository, NectorRevertQueue", overRepository<PerformNectorRedemptionUseCase, zt_data_source::NectorRepository, NectorRevertQueue>()},
        {"PrinterConfigurationUseCase", "PrinterConfigurationRepository", overRepository<PrinterConfigurationUseCase, zt_data_source::PrinterConfigurationRepository>()},
        {"PrinterUseCase", "PrinterRepository", overRepository<PrinterUseCase, zt_data_source::PrinterRepository>()},
        {"ProcessReturnSalesOrderUseCase", "SalesOrderRepository", overRepository<ProcessReturnSalesOrderUseCase, zt_data_source::SalesOrderRepository>()},
        {"PurchaseOrderUseCase", "InventoryRepository", overRepository<PurchaseOrderUseCase, zt_data_source::InventoryRepository>()},
        {"ReOpenBillUseCase", "DedoDodiOrderRepository", overRepository<ReOpenBillUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"ReceiptPrintCountUseCase", "OrderRepository", overRepository<ReceiptPrintCountUseCase, zt_data_source::OrderRepository>()},
        {"ReceiptSettingUseCase", "ReceiptSettingRepository", overRepository<ReceiptSettingUseCase, zt_data_source::ReceiptSettingRepository>()},
        {"RefundOrderUseCase", "OrderRepository", overRepository<RefundOrderUseCase, zt_data_source::OrderRepository>()},
        {"RequestStocksUseCase", "InventoryRepository", overRepository<RequestStocksUseCase, zt_data_source::InventoryRepository>()},
        {"ResetTableUseCase", "DedoDodiOrderRepository", overRepository<ResetTableUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"SearchOrdersUseCase", "OrderRepository", overRepository<SearchOrdersUseCase, zt_data_source::OrderRepository>()},
        {"SendInvoiceDetails", "SendInvoiceRepository", overRepository<SendInvoiceDetails, zt_data_source::SendInvoiceRepository>()},
        {"SplitTablesUseCase", "TableRepository", overRepository<SplitTablesUseCase, zt_data_source::TableRepository>()},
        {"ReturnSalesOrderUseCase", "SalesOrderRepository", overRepository<ReturnSalesOrderUseCase, zt_data_source::SalesOrderRepository>()},
        {"RevertNectorRedemptionUseCase", "NectorRepository", overRepository<RevertNectorRedemptionUseCase, zt_data_source::NectorRepository>()},
        {"SalesSummaryOverviewAndReportUseCase", "SalesSummaryRepository", overRepository<SalesSummaryOverviewAndReportUseCase, zt_data_source::SalesSummaryRepository>()},
        {"SaveExpenseOrderUseCase", "ExpenseRepository", overRepository<SaveExpenseOrderUseCase, zt_data_source::ExpenseRepository>()},
        {"SearchCustomerUseCase", "CustomerRepository", overRepository<SearchCustomerUseCase, zt_data_source::CustomerRepository>()},
        {"SendLoyaltyOtpUseCase", "LoyaltyRepository", overRepository<SendLoyaltyOtpUseCase, zt_data_source::LoyaltyRepository>()},
        {"SendNectorOtpUseCase", "NectorRepository", overRepository<SendNectorOtpUseCase, zt_data_source::NectorRepository>()},
        {"ShiftInfoUseCase", "ShiftInfoRepository", overRepository<zt_auth::ShiftInfoUseCase, zt_data_source::ShiftInfoRepository>()},
        {"StockInUseCase", "InventoryRepository", overRepository<StockInUseCase, zt_data_source::InventoryRepository>()},
        {"StockInvoiceUseCase", "InventoryRepository", overRepository<StockInvoiceUseCase, zt_data_source::InventoryRepository>()},
        {"StockRequisitionUseCase", "InventoryRepository", overRepository<StockRequisitionUseCase, zt_data_source::InventoryRepository>()},
        {"StockTransactionUseCase", "InventoryRepository", overRepository<StockTransactionUseCase, zt_data_source::InventoryRepository>()},
        {"TableOrderAccessUseCase", "UserRepository", overRepository<TableOrderAccessUseCase, zt_data_source::UserRepository>()},
        {"TransferTablesUseCase", "TableRepository", overRepository<TransferTablesUseCase, zt_data_source::TableRepository>()},
        {"UnpaidOrdersUseCase", "OrderRepository", overRepository<UnpaidOrdersUseCase, zt_data_source::OrderRepository>()},
        {"UpdateOnlineOrderStatusUseCase", "ThirdPartyOrderRepository, OrderRepository", overRepository<UpdateOnlineOrderStatusUseCase, zt_data_source::ThirdPartyOrderRepository, zt_data_source::OrderRepository>()},
        {"UpdateOnlineOrderStatusUseCaseForOrderDetail", "OrderRepository, ThirdPartyOrderRepository", overRepository<UpdateOnlineOrderStatusUseCaseForOrderDetail, zt_data_source::ThirdPartyOrderRepository, zt_data_source::OrderRepository>()},
        {"UrbanPiperUseCase", "RealtimeRepository", overRepository<UrbanPiperUseCase, zt_data_source::RealtimeRepository>()},
        {"UnblockVoucherUseCase", "GiftVoucherRepository", overRepository<UnblockVoucherUseCase, zt_data_source::GiftVoucherRepository>()},
        {"UpdateCustomerPhoneUseCase", "CustomerRepository", overRepository<UpdateCustomerPhoneUseCase, zt_data_source::CustomerRepository>()},
        {"UpdateSalesQuotationStatusUseCase", "SalesTransactionRepository", overRepository<UpdateSalesQuotationStatusUseCase, zt_data_source::SalesTransactionRepository>()},
        {"UpdateSalesQuotationUseCase", "SalesTransactionRepository", overRepository<UpdateSalesQuotationUseCase, zt_data_source::SalesTransactionRepository>()},
        {"ValidateVoucherUseCase", "GiftVoucherRepository", overRepository<ValidateVoucherUseCase, zt_data_source::GiftVoucherRepository>()},
        {"VendorBillUseCase", "InventoryRepository", overRepository<VendorBillUseCase, zt_data_source::InventoryRepository>()},
        {"VerifyEmployeePermissionUseCase", "UserRepository", overRepository<zt_auth::VerifyEmployeePermissionUseCase, zt_data_source::UserRepository>()},
        {"ViewOrderInvoiceUseCase", "OrderRepository", overRepository<ViewOrderInvoiceUseCase, zt_data_source::OrderRepository>()},
        {"ViewProformaOrderInvoiceUseCase", "OrderRepository", overRepository<ViewProformaOrderInvoiceUseCase, zt_data_source::OrderRepository>()},
        {"VoidKotUseCase", "DedoDodiOrderRepository", overRepository<VoidKotUseCase, zt_data_source::DedoDodiOrderRepository>()},
        {"WeighingScaleSessionUseCase", "WeighingScaleSessionRepository", overRepository<WeighingScaleSessionUseCase, zt_data_source::WeighingScaleSessionRepository>()},
        {"WeighingScaleUseCase", "WeighingScaleRepository", overRepository<WeighingScaleUseCase, zt_data_source::WeighingScaleRepository>()},
        {"GetLastOrderUseCase", "OrderRepository, GetOngoingOrdersUseCase", lastOrder()},
        {"GetPermissionsByEmployeeUseCase", "UserRepository", lookingUp<GetPermissionsByEmployeeUseCase, zt_data_source::UserRepository>()},
        {"EmailReport", "EmailReportRepository", overRepository<EmailReport, zt_data_source::EmailReportRepository>()},
        {"IDGenerator", "", idGenerator()},
        {"EnqueueOfflineVoidOrderUseCase", "", withoutFields<EnqueueOfflineVoidOrderUseCase>()},
        // The fine-dining socket events: their classes come with the socket
        // event executor, so these rows stay empty until then.
        {"HandleServerErrorEvent", "DedoDodiSocketSyncRepository", socketEventHandlerRegistration<HandleServerErrorEvent>()},
        {"DedoDodiSocketSyncService",
         "DedoDodiSocketAdapter, DedoDodiSocketSyncRepository, DedoDodiOrderRepository, KotPrintSocketRequest, "
         "BillPrintSocketRequest, UpdateOrderSocketRequest, SplitOrderSocketRequest, ReserveTableSocketRequest, "
         "FetchTableSocketRequest, MergeTableSocketRequest, SplitTableSocketRequest, TransferTableSocketRequest, "
         "VoidKotSocketRequest, KotDeliveredSocketRequest, KotPreparedSocketRequest, EmptyTableSocketRequest, "
         "ReOpenBillSocketRequest",
         dedoDodiSocketSyncServiceRegistration(), RodiUseCaseLifetime::lazySingleton},
        {"DedoDodiSocketListener", "DedoDodiSocketAdapter, SocketEventMapper<SocketEvent>, SocketEventProcessor<SocketEvent>",
         dedoDodiSocketListenerRegistration(), RodiUseCaseLifetime::lazySingleton},
        {"SocketEventMapper<SocketEvent>", "", socketEventMapperRegistration()},
        {"SocketEventProcessor<SocketEvent>", "DedoDodiSocketEventHandlerFactory", socketEventProcessorRegistration()},
        {"KotPrintSocketRequest", "KotPrintItemMapper", socketRequestRegistration<KotPrintSocketRequest>()},
        {"BillPrintSocketRequest", "", socketRequestRegistration<BillPrintSocketRequest>()},
        {"UpdateOrderSocketRequest", "", socketRequestRegistration<UpdateOrderSocketRequest>()},
        {"SplitOrderSocketRequest", "", socketRequestRegistration<SplitOrderSocketRequest>()},
        {"ReserveTableSocketRequest", "", socketRequestRegistration<ReserveTableSocketRequest>()},
        {"FetchTableSocketRequest", "", socketRequestRegistration<FetchTableSocketRequest>()},
        {"MergeTableSocketRequest", "", socketRequestRegistration<MergeTableSocketRequest>()},
        {"SplitTableSocketRequest", "", socketRequestRegistration<SplitTableSocketRequest>()},
        {"TransferTableSocketRequest", "", socketRequestRegistration<TransferTableSocketRequest>()},
        {"VoidKotSocketRequest", "", socketRequestRegistration<VoidKotSocketRequest>()},
        {"KotDeliveredSocketRequest", "", socketRequestRegistration<KotDeliveredSocketRequest>()},
        {"KotPreparedSocketRequest", "", socketRequestRegistration<KotPreparedSocketRequest>()},
        {"EmptyTableSocketRequest", "", socketRequestRegistration<EmptyTableSocketRequest>()},
        {"ReOpenBillSocketRequest", "", socketRequestRegistration<ReOpenBillSocketRequest>()},
        {"HandleDeviceConnectionEvent", "SocketEventExecutor, WebSocketSyncRepository, DedoDodiOrderRepository",
         socketEventHandlerRegistration<HandleDeviceConnectionEvent>()},
        {"HandleKotPrintEvent", "SocketEventExecutor, DedoDodiOrderRepository, TableRepository, DedoDodiSocketSyncRepository",
         socketEventHandlerRegistration<HandleKotPrintEvent>()},
        {"HandleTableDetailsEvent",
         "SocketEventExecutor, DedoDodiOrderRepository, DedoDodiSocketSyncRepository, WebSocketSyncRepository",
         socketEventHandlerRegistration<HandleTableDetailsEvent>()},
        {"HandleKotPreparedEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleKotPreparedEvent>()},
        {"HandleCompleteOrderEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleCompleteOrderEvent>()},
        {"HandleKotDeliveredEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleKotDeliveredEvent>()},
        {"HandleTakeAwayOrderEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleTakeAwayOrderEvent>()},
        {"HandleBillPrintEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleBillPrintEvent>()},
        {"HandleKotVoidEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleKotVoidEvent>()},
        {"HandleSplitOrderEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleSplitOrderEvent>()},
        {"HandleOpenTableEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleOpenTableEvent>()},
        {"HandleReOpenTableEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleReOpenTableEvent>()},
        {"HandleUpdateOrderEvent", kOrderEventFrom, socketEventHandlerRegistration<HandleUpdateOrderEvent>()},
        {"HandleReserveTableEvent", kTableEventFrom, socketEventHandlerRegistration<HandleReserveTableEvent>()},
        {"HandleMergeTableEvent", kTableEventFrom, socketEventHandlerRegistration<HandleMergeTableEvent>()},
        {"HandleSplitTableEvent", kTableEventFrom, socketEventHandlerRegistration<HandleSplitTableEvent>()},
        {"HandleChangeTableEvent", kTableEventFrom, socketEventHandlerRegistration<HandleChangeTableEvent>()},
    };
    // The reference stays valid until static objects are destroyed, and no row is copied on the
    // way out. Position carries no dependency: PerformNectorRedemptionUseCase stands above
    // RevertNectorRedemptionUseCase although it needs it. Once provide has run, its lookup goes to
    // NectorRepository and NectorRevertQueue, from there to PendingPaymentDao and
    // RevertNectorRedemptionUseCase, and from the latter to NectorRepository again. What the table
    // must not contain is a circle, since each factory would then call the next without end.
    return list;
}

// Must run before a use case is asked for, as the locator learns of them in the loop below. The
// helpers' rows add use cases and IDGenerator alone, so repositories, DAOs and AppPreference have
// to reach the locator by another way, at the latest before the first lookup that needs them. This
// is a coroutine, so an exception thrown by a registration is stored in the task and rethrown
// where it is awaited; the rows after the failing one then stay unregistered.
QCoro::Task<void> RodiUseCaseModule::provide() {
    // The phone rules follow the configured flavour; a process without a
    // configuration keeps the normal one.
    zt_core::ValidatorHelper::setSiblingFlavourCheck([&locator = locator_] {
        // The order of the operands matters: when no AppConfig is registered, the expression stops
        // at false and doDoreroRir is not called. The check is handed over here, not evaluated, so
        // a configuration registered after this call still counts the next time the check runs.
        // The lambda refers to the locator itself and not to a copy, so that locator must live for
        // as long as the phone rules can be applied.
        return locator.isRegistered<zt_core::AppConfig>() && zt_core::doDoreroRir();
    });
    // Registrations run in table order, which has no effect for the helpers' rows, because each
    // one only stores a factory for its own type. Two rows for the same type would make the result
    // depend on how the locator treats a second registration, so a class should keep to one row.
    for (const RodiUseCaseRegistration& r : rodiUseCaseRegistrations()) {
        // A row without a function is listed but cannot be built yet. Calling an empty
        // std::function would throw std::bad_function_call and cut off the rows after it, so such
        // a row is passed over. That happens silently: the class is missed only at its lookup, or
        // reported by requireRodiUseCase if the caller asks there first. The lifetime in the row
        // is not read here; whether a class becomes a factory or a singleton is settled inside
        // registerInto.
        if (r.registerInto) r.registerInto(locator_);
    }
    // Nothing above awaits, so this statement is what makes the function a coroutine; without it
    // the body would be a plain function that has to return a Task of its own. A QCoro task starts
    // running at once, so the registrations are already done when provide hands the task back,
    // even before it is awaited.
    co_return;
}

// Checks against the application's own table, and builds that table if this is its first use. The
// overload with rows does the work and accepts any list, so each outcome can also be brought about
// with a small list of one's own, for instance a single row with an empty registration.
void requireRodiUseCase(std::string_view className) { requireRodiUseCase(className, rodiUseCaseRegistrations()); }

// Returns quietly on success and otherwise throws one of two types, so that a caller can tell a
// listed class without a registration from an unknown name. Only the rows are consulted, not a
// locator: passing means that the row has a function, not that provide has run or that the
// dependencies can be resolved. The rows are borrowed for the call and not kept. An empty list
// ends in std::out_of_range for any name.
void requireRodiUseCase(std::string_view className, const std::vector<RodiUseCaseRegistration>& rows) {
    for (const RodiUseCaseRegistration& r : rows) {
        // The comparison goes by characters, so case, spelling and template arguments must match
        // exactly: "SocketEventMapper<SocketEvent>" is found, "SocketEventMapper" is not. In the
        // same way "ShiftInfoUseCase" is found, while "zt_auth::ShiftInfoUseCase" runs through to
        // the exception at the end.
        if (className != r.className) continue;
        // The first row with the name settles the answer. A second row of the same name would not
        // be looked at, even if it had a function and this one did not.
        if (!r.registerInto) {
            // A string_view cannot be joined to a literal with +, so the name is copied into a
            // std::string first. The message then owns its text and does not depend on the
            // caller's buffer while the exception travels.
            throw zt_core::ServiceUnavailable(std::string(className) + " cannot be built yet: its class is not built");
        }
        // Without this return the loop would run on to its end and report a listed and registered
        // class as unknown.
        return;
    }
    // Reached when the whole list was walked without a match, as with a misspelt name. In contrast
    // to ServiceUnavailable, this points at the argument of the call and not at a class that has
    // yet to be built.
    throw std::out_of_range(std::string(className) + " is not a use case of the application");
}

}  // namespace rodi
