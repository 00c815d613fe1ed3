#include "zt_auth/config/auth_use_case_module.h"

#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_core/service_locator/unavailable_service.h"

namespace zt_auth {

namespace {

// The use case exists; the repository it is built from does not yet.
template <typename T>
std::function<void(zt_core::ServiceLocator&)> unavailable(const char* builtFrom) {
    return [builtFrom](zt_core::ServiceLocator& locator) {
        zt_core::registerUnavailableInto<T>(locator, builtFrom);
    };
}

std::function<void(zt_core::ServiceLocator&)> languagePrefs() {
    return [](zt_core::ServiceLocator& locator) {
        locator.registerLazySingleton<zt_core::LanguagePrefs>([&locator] {
            return std::make_shared<zt_core::LanguagePrefs>(locator.get<zt_core::AppPreference>());
        });
    };
}

}  // namespace

const std::vector<AuthUseCaseRegistration>& authUseCaseRegistrations() {
    using K = AuthUseCaseRegistration::Kind;
    // A class joins by replacing its null entry with its registration.
    static const std::vector<AuthUseCaseRegistration> list{
        {"LoginUseCase", K::factory, "AuthRepository", nullptr},
        {"GenerateClientUseCase", K::factory, "AuthRepository", nullptr},
        {"GenerateAccessTokenUseCase", K::factory, "AuthRepository", unavailable<GenerateAccessTokenUseCase>("AuthRepository")},
        {"MerchantInfoUseCase", K::factory, "CoreRepository", unavailable<MerchantInfoUseCase>("CoreRepository")},
        {"InitialSync", K::factory, "", nullptr},
        {"ManualSync", K::factory, "", nullptr},
        {"SyncChain", K::factory, "ChainRepository", nullptr},
        {"SyncStore", K::factory, "StoreRepository", nullptr},
        {"SyncStores", K::factory, "StoreRepository", nullptr},
        {"SyncDevice", K::factory, "CoreRepository", nullptr},
        {"SyncEmployee", K::factory, "UserRepository", nullptr},
        {"SyncEmployeePermission", K::factory, "UserRepository", nullptr},
        {"SyncEmployeeRole", K::factory, "UserRepository", nullptr},
        {"SyncDepartment", K::factory, "DepartmentRepository", nullptr},
        {"SyncSetting", K::factory, "CoreRepository", nullptr},
        {"SyncCounterUseCase", K::factory, "CoreRepository", nullptr},
        {"DeleteCounterUseCase", K::factory, "CoreRepository", unavailable<DeleteCounterUseCase>("CoreRepository")},
        {"ResetDeviceUseCase", K::factory, "AuthRepository", nullptr},
        {"SyncCategory", K::factory, "CategoryRepository", nullptr},
        {"SyncBrand", K::factory, "BrandRepository", nullptr},
        {"SyncProduct", K::factory, "ProductRepository", nullptr},
        {"SyncHsnCode", K::factory, "HsnRepository", nullptr},
        {"SyncHSNTaxSlab", K::factory, "HsnRepository", nullptr},
        {"SyncProductImage", K::factory, "ProductRepository", nullptr},
        {"SyncProductWithImage", K::factory, "ProductRepository", nullptr},
        {"SyncTaxesAndCharges", K::factory, "TaxChargesRepository", nullptr},
        {"SyncAccountInformation", K::factory, "PaymentAndAccountRepository", nullptr},
        {"SyncPaymentInformation", K::factory, "PaymentAndAccountRepository", nullptr},
        {"SyncGlobalTypeInformation", K::factory, "PaymentAndAccountRepository", nullptr},
        {"LanguagePrefs", K::lazySingleton, "AppPreference", languagePrefs()},
        {"SyncLanguages", K::factory, "LanguagesRepository, LanguagePrefs, ChainDao", nullptr},
        {"GetSessionMeta", K::factory, "ChainRepository, StoreRepository, UserRepository, CoreRepository", unavailable<GetSessionMeta>("ChainRepository, StoreRepository, UserRepository, CoreRepository")},
        {"SyncMeasurementUnit", K::factory, "MeasurementUnitRepository", nullptr},
        {"SyncBatchVariant", K::factory, "ProductRepository", nullptr},
        {"SyncDaysInfo", K::factory, "DaysInfoRepository", nullptr},
        {"SyncShiftDetails", K::factory, "ShiftInfoRepository", nullptr},
        {"SyncGiftVoucher", K::factory, "GiftVoucherRepository", nullptr},
        {"SyncCustomer", K::factory, "CustomerRepository", nullptr},
        {"EmployeeLoginUseCase", K::factory, "UserRepository", nullptr},
        {"EmployeeLogoutUseCase", K::factory, "UserRepository", nullptr},
        {"GetUsersUseCase", K::factory, "UserRepository", nullptr},
        {"GetLoggedInUserUseCase", K::factory, "UserRepository", unavailable<GetLoggedInUserUseCase>("UserRepository")},
        {"SyncState", K::factory, "StateRepository", nullptr},
        {"SyncDiscount", K::factory, "DiscountRepository", nullptr},
        {"SyncGlobalRemarks", K::factory, "CoreRepository", nullptr},
        {"SyncReceiptSetting", K::factory, "ReceiptSettingRepository", nullptr},
        {"SyncWarehouse", K::factory, "InventoryRepository", nullptr},
        {"SyncVendors", K::factory, "InventoryRepository", nullptr},
        {"DeleteLocalDatabase", K::factory, "CoreRepository", unavailable<DeleteLocalDatabase>("CoreRepository")},
        {"SyncPaymentConfig", K::factory, "PaymentAndAccountRepository", nullptr},
        {"SyncSOSetting", K::factory, "SOSettingRepository, SalesOrderConfigHelper", nullptr},
        {"SyncModifiers", K::factory, "ModifierRepository", nullptr},
        {"SyncModifierGroups", K::factory, "ModifierRepository", nullptr},
        {"SyncModifierGroupMap", K::factory, "ModifierRepository", nullptr},
        {"SyncModifierProductMap", K::factory, "ModifierRepository", nullptr},
        {"SyncBundle", K::factory, "BundleRepository", nullptr},
        {"SyncPrinter", K::factory, "PrinterRepository", nullptr},
        {"SyncPrinterConfiguration", K::factory, "PrinterConfigurationRepository", nullptr},
        {"SyncLastOrder", K::factory, "OrderRepository, OrderDao", nullptr},
        {"ForgotPasswordUseCase", K::factory, "AuthRepository", nullptr},
        {"DemoRequestUseCase", K::factory, "AuthRepository", nullptr},
        {"ResetLoginPasswordUseCase", K::factory, "AuthRepository", nullptr},
        {"ShiftUseCase", K::factory, "ShiftInfoRepository", unavailable<ShiftUseCase>("ShiftInfoRepository")},
        {"GetStoreDetail", K::factory, "StoreRepository", nullptr},
        {"SyncCustomAttributes", K::factory, "ProductRepository", nullptr},
        {"SyncTableData", K::factory, "TableRepository", nullptr},
        {"SyncMappedPaymentTerminals", K::factory, "MappedPaymentTerminalRepository", nullptr},
        {"SyncChannel", K::factory, "ChannelRepository", nullptr},
        {"SyncChannelPrice", K::factory, "PriceListRepository", nullptr},
    };
    return list;
}

QCoro::Task<void> AuthUseCaseModule::provide() {
    for (const AuthUseCaseRegistration& r : authUseCaseRegistrations()) {
        if (r.registerInto) r.registerInto(locator_);
    }
    co_return;
}

}  // namespace zt_auth
