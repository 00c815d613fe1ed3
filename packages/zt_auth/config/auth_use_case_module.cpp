/*
 * Fills the service locator with the sign-in, staff, session and download use cases. One table
 * pairs each class name with its kind, a text naming its dependencies and a function that
 * registers it, and the module's provide step walks that table. The functions built here work in
 * two stages: the outer lambda registers, and the inner one looks up the dependencies when an
 * object is made. Download steps reach the signed-in session through small adapters over the
 * SessionManager singleton, so they depend on an interface and not on the singleton itself.
 */
#include "zt_auth/config/auth_use_case_module.h"

#include "zt_auth/domain/over_repository.h"

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/sign_in/sign_in_registrations.h"
#include "zt_auth/staff/staff_use_cases.h"
#include "zt_data_source/repository/auth_repository.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/day_shift_repository.h"
#include "zt_data_source/repository/discount_repository.h"
#include "zt_data_source/repository/inventory_repository.h"
#include "zt_data_source/repository/payment_repository.h"
#include "zt_data_source/repository/product_repository.h"
#include "zt_data_source/repository/so_setting_repository.h"
#include "zt_data_source/repository/state_repository.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/sync_runners.h"
#include "zt_sync/download/sync_session.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_data_source/repository/core_repository.h"
#include "zt_data_source/repository/order_repository.h"
#include "zt_data_source/repository/printer_repository.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/daos/order_dao.h"
#include "zt_sync/download/get_store_detail.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_table_data.h"
#include "zt_data_source/repository/table_repository.h"

namespace zt_auth {

namespace {

// Registered as a lazy singleton, unlike the factories in the rest of this namespace, so its users
// share one set of preferences. AppPreference is looked up in the inner lambda, which means it has
// to be registered before the first use, not before this registration.
std::function<void(zt_core::ServiceLocator&)> languagePrefs() {
    return [](zt_core::ServiceLocator& locator) {
        // The locator is captured by reference here and in the other creators that need it, so it
        // must outlive each creator it holds. It must not be a temporary or be moved elsewhere
        // after registration.
        locator.registerLazySingleton<zt_core::LanguagePrefs>([&locator] {
            return std::make_shared<zt_core::LanguagePrefs>(locator.get<zt_core::AppPreference>());
        });
    };
}

// The session as the download reads it, at each read.
class SessionSyncView : public zt_sync::SyncSession {
public:
    // No value is copied into this object. A view made before sign-in returns the new chain once
    // the session has one, and two reads within one step can differ if the session changes between
    // them. An absent value is passed on as an empty optional, so the reader has to handle it.
    std::optional<qint64> chainID() const override { return SessionManager::instance().chainID(); }
    std::optional<qint64> storeID() const override { return SessionManager::instance().storeID(); }
    std::optional<QString> deviceId() const override { return SessionManager::instance().deviceId(); }
    std::optional<QString> serialNumber() const override { return SessionManager::instance().serialNumber(); }
    std::optional<QString> userId() const override { return SessionManager::instance().userId(); }
    // The one value here that is not optional, so a caller cannot learn from it whether the
    // session has been filled.
    zt_core::Industry industry() const override { return SessionManager::instance().industry(); }
};

// The sync manager receives the locator itself instead of ready-made steps, so its dependencies do
// not appear in this code. Each creation makes a new manager and a new session view, and nothing
// is shared between two runs through these objects.
std::function<void(zt_core::ServiceLocator&)> initialSync() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_sync::InitialSync>([&locator] {
            return std::make_shared<zt_sync::InitialSync>(std::make_shared<zt_sync::SyncManager>(locator),
                                                          std::make_shared<SessionSyncView>());
        });
    };
}

std::function<void(zt_core::ServiceLocator&)> manualSync() {
    return [](zt_core::ServiceLocator& locator) {
        // Needs neither the locator nor the session, so the creator captures nothing.
        locator.registerFactory<zt_sync::ManualSync>([] { return std::make_shared<zt_sync::ManualSync>(); });
    };
}

// A download step over its one repository and the session.
template <typename Step, typename Repository>
std::function<void(zt_core::ServiceLocator&)> repositoryStep() {
    return [](zt_core::ServiceLocator& locator) {
        // Step is both the type registered and the type built. Its constructor must take the
        // repository first and the session view second. For SyncBrand this looks up
        // BrandRepository and passes it on with a new view. A step that needs anything more cannot
        // use this template and gets its own function, as the ones below do.
        locator.registerFactory<Step>([&locator] {
            return std::make_shared<Step>(locator.get<Repository>(), std::make_shared<SessionSyncView>());
        });
    };
}

// Separate from the template because the step also takes the sales order helper, placed between
// the repository and the session view.
std::function<void(zt_core::ServiceLocator&)> soSettingStep() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_sync::SyncSOSetting>([&locator] {
            return std::make_shared<zt_sync::SyncSOSetting>(locator.get<zt_data_source::SOSettingRepository>(),
                                                            locator.get<zt_core::SalesOrderConfigHelper>(),
                                                            std::make_shared<SessionSyncView>());
        });
    };
}

// The device download makes the device it finds the session's.
class SessionDeviceWriter : public zt_sync::SyncDeviceSession {
public:
    // Writes to the same singleton that SessionSyncView reads, so a step that asks for the device
    // ID after this call gets the new one, even through a view created earlier. The ID and the
    // type are set by two separate calls, so between them the session holds the new ID with the
    // previous type.
    void setDevice(const QString& deviceId, const QString& deviceType) override {
        SessionManager::instance().setDeviceId(deviceId);
        SessionManager::instance().setDeviceType(deviceType);
    }
};

// The step gets two adapters, one for reading the session and one for writing the device. The
// other download steps registered here receive just the reading one, which keeps this the single
// step that is handed a way to change the session.
std::function<void(zt_core::ServiceLocator&)> deviceStep() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_sync::SyncDevice>([&locator] {
            return std::make_shared<zt_sync::SyncDevice>(locator.get<zt_data_source::CoreRepository>(),
                                                         std::make_shared<SessionSyncView>(),
                                                         std::make_shared<SessionDeviceWriter>());
        });
    };
}

// Takes the shared LanguagePrefs singleton, so this step works on the same object as anyone else
// who asks the locator for it. The chain DAO is passed in directly beside the repository.
std::function<void(zt_core::ServiceLocator&)> languagesStep() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_sync::SyncLanguages>([&locator] {
            return std::make_shared<zt_sync::SyncLanguages>(
                locator.get<zt_data_source::LanguagesRepository>(), locator.get<zt_core::LanguagePrefs>(),
                locator.get<zt_database::ChainDao>(), std::make_shared<SessionSyncView>());
        });
    };
}

// Combines the order repository with direct access to the local order DAO, which is one dependency
// more than the common template can supply.
std::function<void(zt_core::ServiceLocator&)> lastOrderStep() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_sync::SyncLastOrder>([&locator] {
            return std::make_shared<zt_sync::SyncLastOrder>(locator.get<zt_data_source::OrderRepository>(),
                                                            locator.get<zt_database::OrderDao>(),
                                                            std::make_shared<SessionSyncView>());
        });
    };
}

// Gets no session view, unlike the download steps, so whatever it needs to know about the current
// session has to come from its caller.
std::function<void(zt_core::ServiceLocator&)> storeDetail() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerFactory<zt_sync::GetStoreDetail>([&locator] {
            return std::make_shared<zt_sync::GetStoreDetail>(locator.get<zt_data_source::StoreRepository>());
        });
    };
}

std::function<void(zt_core::ServiceLocator&)> sessionMeta() {
    return [](zt_core::ServiceLocator& locator) {
        // The return type is written out because the lambda would otherwise return a pointer to
        // GetSessionMetaImpl. The class is registered under its interface, and callers have to ask
        // the locator for GetSessionMeta.
        locator.registerFactory<GetSessionMeta>([&locator]() -> std::shared_ptr<GetSessionMeta> {
            // The four repositories are passed by position in the order chain, store, user, core,
            // the same order in which the table below names them.
            return std::make_shared<GetSessionMetaImpl>(
                locator.get<zt_data_source::ChainRepository>(), locator.get<zt_data_source::StoreRepository>(),
                locator.get<zt_data_source::UserRepository>(), locator.get<zt_data_source::CoreRepository>());
        });
    };
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference. Building it creates no use case. The dependency text is not used for any lookup here,
// so it has to be kept in step by hand with what the creator asks for: SyncLanguages names three
// classes, and languagesStep fetches those same three. A wrong name in the text would still
// compile.
const std::vector<AuthUseCaseRegistration>& authUseCaseRegistrations() {
    using K = AuthUseCaseRegistration::Kind;
    // A class joins by replacing its null entry with its registration.
    static const std::vector<AuthUseCaseRegistration> list{
        {"LoginUseCase", K::factory, "AuthRepository", loginUseCaseRegistration()},
        {"GenerateClientUseCase", K::factory, "AuthRepository", generateClientUseCaseRegistration()},
        {"GenerateAccessTokenUseCase", K::factory, "AuthRepository", generateAccessTokenUseCaseRegistration()},
        {"MerchantInfoUseCase", K::factory, "CoreRepository", merchantInfoUseCaseRegistration()},
        {"InitialSync", K::factory, "", initialSync()},
        {"ManualSync", K::factory, "", manualSync()},
        {"SyncChain", K::factory, "ChainRepository", repositoryStep<zt_sync::SyncChain, zt_data_source::ChainRepository>()},
        {"SyncStore", K::factory, "StoreRepository", repositoryStep<zt_sync::SyncStore, zt_data_source::StoreRepository>()},
        {"SyncStores", K::factory, "StoreRepository", repositoryStep<zt_sync::SyncStores, zt_data_source::StoreRepository>()},
        {"SyncDevice", K::factory, "CoreRepository", deviceStep()},
        {"SyncEmployee", K::factory, "UserRepository", repositoryStep<zt_sync::SyncEmployee, zt_data_source::UserRepository>()},
        {"SyncEmployeePermission", K::factory, "UserRepository", repositoryStep<zt_sync::SyncEmployeePermission, zt_data_source::UserRepository>()},
        {"SyncEmployeeRole", K::factory, "UserRepository", repositoryStep<zt_sync::SyncEmployeeRole, zt_data_source::UserRepository>()},
        {"SyncDepartment", K::factory, "DepartmentRepository", repositoryStep<zt_sync::SyncDepartment, zt_data_source::DepartmentRepository>()},
        {"SyncSetting", K::factory, "CoreRepository", repositoryStep<zt_sync::SyncSetting, zt_data_source::CoreRepository>()},
        {"SyncCounterUseCase", K::factory, "CoreRepository", repositoryStep<zt_sync::SyncCounterUseCase, zt_data_source::CoreRepository>()},
        {"DeleteCounterUseCase", K::factory, "CoreRepository", overRepository<DeleteCounterUseCase, DeleteCounterUseCaseImpl, zt_data_source::CoreRepository>()},
        {"ResetDeviceUseCase", K::factory, "AuthRepository", overRepository<ResetDeviceUseCase, ResetDeviceUseCase, zt_data_source::AuthRepository>()},
        {"SyncCategory", K::factory, "CategoryRepository", repositoryStep<zt_sync::SyncCategory, zt_data_source::CategoryRepository>()},
        {"SyncBrand", K::factory, "BrandRepository", repositoryStep<zt_sync::SyncBrand, zt_data_source::BrandRepository>()},
        {"SyncProduct", K::factory, "ProductRepository", repositoryStep<zt_sync::SyncProduct, zt_data_source::ProductRepository>()},
        {"SyncHsnCode", K::factory, "HsnRepository", repositoryStep<zt_sync::SyncHsnCode, zt_data_source::HsnRepository>()},
        {"SyncHSNTaxSlab", K::factory, "HsnRepository", repositoryStep<zt_sync::SyncHSNTaxSlab, zt_data_source::HsnRepository>()},
        {"SyncProductImage", K::factory, "ProductRepository", repositoryStep<zt_sync::SyncProductImage, zt_data_source::ProductRepository>()},
        {"SyncProductWithImage", K::factory, "ProductRepository", repositoryStep<zt_sync::SyncProductWithImage, zt_data_source::ProductRepository>()},
        {"SyncTaxesAndCharges", K::factory, "TaxChargesRepository", repositoryStep<zt_sync::SyncTaxesAndCharges, zt_data_source::TaxChargesRepository>()},
        {"SyncAccountInformation", K::factory, "PaymentAndAccountRepository", repositoryStep<zt_sync::SyncAccountInformation, zt_data_source::PaymentAndAccountRepository>()},
        {"SyncPaymentInformation", K::factory, "PaymentAndAccountRepository", repositoryStep<zt_sync::SyncPaymentInformation, zt_data_source::PaymentAndAccountRepository>()},
        {"SyncGlobalTypeInformation", K::factory, "PaymentAndAccountRepository", repositoryStep<zt_sync::SyncGlobalTypeInformation, zt_data_source::PaymentAndAccountRepository>()},
        {"LanguagePrefs", K::lazySingleton, "AppPreference", languagePrefs()},
        {"SyncLanguages", K::factory, "LanguagesRepository, LanguagePrefs, ChainDao", languagesStep()},
        {"GetSessionMeta", K::factory, "ChainRepository, StoreRepository, UserRepository, CoreRepository", sessionMeta()},
        {"SyncMeasurementUnit", K::factory, "MeasurementUnitRepository", repositoryStep<zt_sync::SyncMeasurementUnit, zt_data_source::MeasurementUnitRepository>()},
        {"SyncBatchVariant", K::factory, "ProductRepository", repositoryStep<zt_sync::SyncBatchVariant, zt_data_source::ProductRepository>()},
        {"SyncDaysInfo", K::factory, "DaysInfoRepository", repositoryStep<zt_sync::SyncDaysInfo, zt_data_source::DaysInfoRepository>()},
        {"SyncShiftDetails", K::factory, "ShiftInfoRepository", repositoryStep<zt_sync::SyncShiftDetails, zt_data_source::ShiftInfoRepository>()},
        {"SyncGiftVoucher", K::factory, "GiftVoucherRepository", repositoryStep<zt_sync::SyncGiftVoucher, zt_data_source::GiftVoucherRepository>()},
        {"SyncCustomer", K::factory, "CustomerRepository", repositoryStep<zt_sync::SyncCustomer, zt_data_source::CustomerRepository>()},
        {"EmployeeLoginUseCase", K::factory, "UserRepository", overRepository<EmployeeLoginUseCase, EmployeeLoginUseCase, zt_data_source::UserRepository>()},
        {"EmployeeLogoutUseCase", K::factory, "UserRepository", overRepository<EmployeeLogoutUseCase, EmployeeLogoutUseCase, zt_data_source::UserRepository>()},
        {"GetUsersUseCase", K::factory, "UserRepository", overRepository<GetUsersUseCase, GetUsersUseCase, zt_data_source::UserRepository>()},
        {"GetLoggedInUserUseCase", K::factory, "UserRepository", overRepository<GetLoggedInUserUseCase, GetLoggedInUserUseCaseImpl, zt_data_source::UserRepository>()},
        {"SyncState", K::factory, "StateRepository", repositoryStep<zt_sync::SyncState, zt_data_source::StateRepository>()},
        {"SyncDiscount", K::factory, "DiscountRepository", repositoryStep<zt_sync::SyncDiscount, zt_data_source::DiscountRepository>()},
        {"SyncGlobalRemarks", K::factory, "CoreRepository", repositoryStep<zt_sync::SyncGlobalRemarks, zt_data_source::CoreRepository>()},
        {"SyncReceiptSetting", K::factory, "ReceiptSettingRepository", repositoryStep<zt_sync::SyncReceiptSetting, zt_data_source::ReceiptSettingRepository>()},
        {"SyncWarehouse", K::factory, "InventoryRepository", repositoryStep<zt_sync::SyncWarehouse, zt_data_source::InventoryRepository>()},
        {"SyncVendors", K::factory, "InventoryRepository", repositoryStep<zt_sync::SyncVendors, zt_data_source::InventoryRepository>()},
        {"DeleteLocalDatabase", K::factory, "CoreRepository", overRepository<DeleteLocalDatabase, DeleteLocalDatabaseImpl, zt_data_source::CoreRepository>()},
        {"SyncPaymentConfig", K::factory, "PaymentAndAccountRepository", repositoryStep<zt_sync::SyncPaymentConfig, zt_data_source::PaymentAndAccountRepository>()},
        {"SyncSOSetting", K::factory, "SOSettingRepository, SalesOrderConfigHelper", soSettingStep()},
        {"SyncModifiers", K::factory, "ModifierRepository", repositoryStep<zt_sync::SyncModifiers, zt_data_source::ModifierRepository>()},
        {"SyncModifierGroups", K::factory, "ModifierRepository", repositoryStep<zt_sync::SyncModifierGroups, zt_data_source::ModifierRepository>()},
        {"SyncModifierGroupMap", K::factory, "ModifierRepository", repositoryStep<zt_sync::SyncModifierGroupMap, zt_data_source::ModifierRepository>()},
        {"SyncModifierProductMap", K::factory, "ModifierRepository", repositoryStep<zt_sync::SyncModifierProductMap, zt_data_source::ModifierRepository>()},
        {"SyncBundle", K::factory, "BundleRepository", repositoryStep<zt_sync::SyncBundle, zt_data_source::BundleRepository>()},
        {"SyncPrinter", K::factory, "PrinterRepository", repositoryStep<zt_sync::SyncPrinter, zt_data_source::PrinterRepository>()},
        {"SyncPrinterConfiguration", K::factory, "PrinterConfigurationRepository", repositoryStep<zt_sync::SyncPrinterConfiguration, zt_data_source::PrinterConfigurationRepository>()},
        {"SyncLastOrder", K::factory, "OrderRepository, OrderDao", lastOrderStep()},
        {"ForgotPasswordUseCase", K::factory, "AuthRepository", forgotPasswordUseCaseRegistration()},
        {"DemoRequestUseCase", K::factory, "AuthRepository", demoRequestUseCaseRegistration()},
        {"ResetLoginPasswordUseCase", K::factory, "AuthRepository", resetLoginPasswordUseCaseRegistration()},
        {"ShiftUseCase", K::factory, "ShiftInfoRepository", overRepository<ShiftUseCase, ShiftInfoUseCase, zt_data_source::ShiftInfoRepository>()},
        {"GetStoreDetail", K::factory, "StoreRepository", storeDetail()},
        {"SyncCustomAttributes", K::factory, "ProductRepository", repositoryStep<zt_sync::SyncCustomAttributes, zt_data_source::ProductRepository>()},
        {"SyncTableData", K::factory, "TableRepository", repositoryStep<zt_sync::SyncTableData, zt_data_source::TableRepository>()},
        {"SyncMappedPaymentTerminals", K::factory, "MappedPaymentTerminalRepository", repositoryStep<zt_sync::SyncMappedPaymentTerminals, zt_data_source::MappedPaymentTerminalRepository>()},
        {"SyncChannel", K::factory, "ChannelRepository", repositoryStep<zt_sync::SyncChannel, zt_data_source::ChannelRepository>()},
        {"SyncChannelPrice", K::factory, "PriceListRepository", repositoryStep<zt_sync::SyncChannelPrice, zt_data_source::PriceListRepository>()},
    };
    return list;
}

// Registers in table order, but the creators defined here do their lookups later, so an entry may
// depend on one further down. What counts is that the repositories, DAOs and helpers are in the
// locator before the first object is requested.
QCoro::Task<void> AuthUseCaseModule::provide() {
    for (const AuthUseCaseRegistration& r : authUseCaseRegistrations()) {
        // An entry may hold an empty function, which is how a class not yet joined is listed.
        // Calling an empty std::function throws, so without this test one such entry would end the
        // loop and leave the rest unregistered.
        if (r.registerInto) r.registerInto(locator_);
    }
    // Nothing is awaited, but this statement is what makes the function a coroutine and so lets it
    // return a task. QCoro starts a Task at once, so the registrations are complete when the
    // caller receives it.
    co_return;
}

}  // namespace zt_auth
