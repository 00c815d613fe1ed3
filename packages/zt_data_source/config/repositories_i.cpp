/*
 * Registers the builders for the sign-in, store, user, weighing-scale, log and Tavoro objects with
 * the service locator. The lambdas run at lookup and pull their own dependencies from the same
 * locator, so one request can set off a chain: asking for a log use case asks for LogRepository,
 * which asks for ApiService. Most types are registered as factories, while the scale adapters,
 * their manager and the session repository are lazy singletons. Two templates cover the
 * registrations that differ only in their types. The locator is captured by reference and must
 * outlive what is registered here.
 */
#include "zt_data_source/config/repositories_i.h"

#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/auth_repository_impl.h"
#include "zt_data_source/implementation/core_repository_impl.h"
#include "zt_data_source/implementation/log_repository_impl.h"
#include "zt_data_source/implementation/store_repositories_impl.h"
#include "zt_data_source/implementation/tavoro/tavoro_repositories_impl.h"
#include "zt_data_source/implementation/user_repository_impl.h"
#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_data_source/usecases/log_use_cases.h"
#include "zt_database/daos/chain_dao.h"
#include "zt_database/daos/counter_dao.h"
#include "zt_database/daos/device_dao.h"
#include "zt_database/daos/employee_dao.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_database/daos/permission_dao.h"
#include "zt_database/daos/store_dao.h"
#include "zt_database/daos/user_permission_mapping_dao.h"
#include "zt_database/daos/weighing_scale_dao.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

namespace zt_data_source {

using zt_core::ServiceLocator;
using zt_network::ApiService;

namespace {

// The preference store as the repositories that write it ask for it: at the
// write, not when they are built.
std::function<std::shared_ptr<zt_core::AppPreference>()> preferencesOf(ServiceLocator& locator) {
    // The returned function holds a reference to the locator, not a preference store, so each call
    // makes a new lookup. It must not be called once the locator is gone.
    return [&locator] { return locator.get<zt_core::AppPreference>(); };
}

// Registers Impl under Interface for classes whose constructor takes just the Tavoro service.
// Neither type can be deduced from the argument, so callers name both, interface first; a
// shared_ptr to Impl must convert to a shared_ptr to Interface, or the call does not compile.
template <typename Interface, typename Impl>
void registerOverTavoro(ServiceLocator& locator) {
    locator.registerFactory<Interface>(
        [&locator] { return std::make_shared<Impl>(locator.get<zt_network::TavoroService>()); });
}

// A use case is registered under its own concrete type, with no interface in between, and must be
// constructible from a LogRepository pointer alone. One that needs more has to be registered by
// hand.
template <typename UseCase>
void registerLogUseCase(ServiceLocator& locator) {
    locator.registerFactory<UseCase>([&locator] { return std::make_shared<UseCase>(locator.get<LogRepository>()); });
}

}  // namespace

void registerAuthRepository(ServiceLocator& locator) {
    locator.registerFactory<AuthRepository>(
        [&locator] { return std::make_shared<AuthRepositoryImpl>(locator.get<ApiService>()); });
}

void registerCoreRepository(ServiceLocator& locator) {
    locator.registerFactory<CoreRepository>([&locator] {
        // The client and the three accessors are fetched now, but the preference store is passed
        // as a function and fetched when the repository calls it. AppPreference can thus be
        // registered later than the first CoreRepository lookup.
        return std::make_shared<CoreRepositoryImpl>(
            locator.get<ApiService>(), locator.get<zt_database::DeviceDao>(), locator.get<zt_database::CounterDao>(),
            locator.get<zt_database::GlobalRemarkDao>(), preferencesOf(locator));
    });
}

void registerChainRepository(ServiceLocator& locator) {
    locator.registerFactory<ChainRepository>([&locator] {
        return std::make_shared<ChainRepositoryImpl>(locator.get<ApiService>(), locator.get<zt_database::ChainDao>());
    });
}

void registerStoreRepository(ServiceLocator& locator) {
    locator.registerFactory<StoreRepository>([&locator] {
        return std::make_shared<StoreRepositoryImpl>(locator.get<ApiService>(), locator.get<zt_database::StoreDao>(),
                                                     preferencesOf(locator));
    });
}

void registerUserRepository(ServiceLocator& locator) {
    locator.registerFactory<UserRepository>([&locator] {
        // Unlike the core and store repositories, this one gets the preference store itself, so
        // AppPreference must already be registered when a UserRepository is asked for.
        return std::make_shared<UserRepositoryImpl>(
            locator.get<ApiService>(), locator.get<zt_database::EmployeeDao>(),
            locator.get<zt_database::PermissionDao>(), locator.get<zt_database::RoleDao>(),
            locator.get<zt_database::UserPermissionMappingDao>(), locator.get<zt_core::AppPreference>());
    });
}

void registerLanguagesRepository(ServiceLocator& locator) {
    locator.registerFactory<LanguagesRepository>(
        [&locator] { return std::make_shared<LanguagesRepositoryImpl>(locator.get<ApiService>()); });
}

void registerWeighingScaleRepository(ServiceLocator& locator) {
    locator.registerFactory<WeighingScaleRepository>([&locator] {
        return std::make_shared<WeighingScaleRepositoryImpl>(locator.get<zt_database::WeighingScaleDao>());
    });
}

void registerAndroidBluetoothScaleAdapter(ServiceLocator& locator) {
    // The lambda captures nothing because the adapter needs nothing from the locator. As with the
    // other adapters, the builder does not check the platform; the object is created only if its
    // type is asked for.
    locator.registerLazySingleton<AndroidBluetoothScaleAdapter>(
        [] { return std::make_shared<AndroidBluetoothScaleAdapter>(); });
}

void registerAndroidUsbScaleAdapter(ServiceLocator& locator) {
    // These event streams are created for this adapter alone. They are not registered in the
    // locator and are a different object from the streams given to WeighingScaleManager.
    locator.registerLazySingleton<AndroidUsbScaleAdapter>(
        [] { return std::make_shared<AndroidUsbScaleAdapter>(std::make_shared<ScaleEventStreams>()); });
}

void registerWindowsBluetoothScaleAdapter(ServiceLocator& locator) {
    locator.registerLazySingleton<WindowsBluetoothScaleAdapter>(
        [] { return std::make_shared<WindowsBluetoothScaleAdapter>(); });
}

void registerWindowsUsbScaleAdapter(ServiceLocator& locator) {
    locator.registerLazySingleton<WindowsUsbScaleAdapter>([] { return std::make_shared<WindowsUsbScaleAdapter>(); });
}

void registerScaleAdapterFactory(ServiceLocator& locator) {
    locator.registerLazySingleton<ScaleAdapterFactory>([] { return std::make_shared<ScaleAdapterFactory>(); });
}

void registerWeighingScaleManager(ServiceLocator& locator) {
    // Being a lazy singleton, the manager keeps one set of event streams for its users. As a
    // factory it would create new streams at each lookup, and listeners on one manager would not
    // hear events from another.
    locator.registerLazySingleton<WeighingScaleManager>([&locator] {
        return std::make_shared<WeighingScaleManager>(locator.get<ScaleAdapterFactory>(),
                                                      std::make_shared<ScaleEventStreams>());
    });
}

void registerWeighingScaleSessionRepository(ServiceLocator& locator) {
    locator.registerLazySingleton<WeighingScaleSessionRepository>([&locator] {
        // Asking for the session repository builds the scale chain beneath it: the manager, which
        // asks for ScaleAdapterFactory, and a WeighingScaleRepository, which asks for
        // WeighingScaleDao. WeighingScaleDao must therefore be registered before the first
        // request.
        return std::make_shared<WeighingScaleSessionRepositoryImpl>(locator.get<WeighingScaleManager>(),
                                                                    locator.get<WeighingScaleRepository>());
    });
}

void registerLogRepository(ServiceLocator& locator) {
    locator.registerFactory<LogRepository>(
        [&locator] { return std::make_shared<LogRepositoryImpl>(locator.get<ApiService>()); });
}

void registerGetLocalLogFilesUseCase(ServiceLocator& locator) {
    registerLogUseCase<GetLocalLogFilesUseCase>(locator);
}
void registerGetDatabaseTablesUseCase(ServiceLocator& locator) {
    registerLogUseCase<GetDatabaseTablesUseCase>(locator);
}
void registerExportDatabaseSnapshotUseCase(ServiceLocator& locator) {
    registerLogUseCase<ExportDatabaseSnapshotUseCase>(locator);
}
void registerSendLogFileUseCase(ServiceLocator& locator) {
    registerLogUseCase<SendLogFileUseCase>(locator);
}

void registerTavoroPaymentRepository(ServiceLocator& locator) {
    registerOverTavoro<TavoroPaymentRepository, TavoroPaymentRepositoryImpl>(locator);
}
void registerAccountBalanceRepository(ServiceLocator& locator) {
    registerOverTavoro<AccountBalanceRepository, AccountBalanceRepositoryImpl>(locator);
}
void registerTavoroAuthRepo(ServiceLocator& locator) { registerOverTavoro<TavoroAuthRepo, TavoroAuthRepImpl>(locator); }
void registerExportTransactionHistoryRepository(ServiceLocator& locator) {
    registerOverTavoro<ExportTransactionHistoryRepository, ExportTransactionHistoryRepositoryImpl>(locator);
}
void registerTavoroCloudPaymentRepository(ServiceLocator& locator) {
    // Takes ApiService and not TavoroService, so registerOverTavoro does not fit despite the name.
    // The same goes for the merchant transaction repository below.
    locator.registerFactory<TavoroCloudPaymentRepository>(
        [&locator] { return std::make_shared<TavoroCloudPaymentImpl>(locator.get<ApiService>()); });
}
void registerMerchantTransactionRepository(ServiceLocator& locator) {
    locator.registerFactory<MerchantTransactionRepository>(
        [&locator] { return std::make_shared<MerchantTransactionHistoryRepositoryImpl>(locator.get<ApiService>()); });
}

}  // namespace zt_data_source
