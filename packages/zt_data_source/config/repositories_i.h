/*
 * Declares one registration function per row, all with the same signature, so that the repository
 * table can hold their addresses side by side. A call only records how to build a type; the object
 * appears at a later lookup, which is why the functions can be called in any order. The locator is
 * forward-declared because a reference needs no full type, so code that calls methods on it must
 * include its own header.
 */
#pragma once

namespace zt_core {
class ServiceLocator;
}

namespace zt_data_source {

// The registrations of the sign-in, business, staff, settings, scale-session
// and diagnostic rows of the repository list. Each builds its object from
// lookups made when the type is asked for.
void registerAuthRepository(zt_core::ServiceLocator& locator);
void registerCoreRepository(zt_core::ServiceLocator& locator);
void registerChainRepository(zt_core::ServiceLocator& locator);
void registerStoreRepository(zt_core::ServiceLocator& locator);
void registerUserRepository(zt_core::ServiceLocator& locator);
void registerLanguagesRepository(zt_core::ServiceLocator& locator);
void registerWeighingScaleRepository(zt_core::ServiceLocator& locator);
void registerAndroidBluetoothScaleAdapter(zt_core::ServiceLocator& locator);
void registerAndroidUsbScaleAdapter(zt_core::ServiceLocator& locator);
void registerWindowsBluetoothScaleAdapter(zt_core::ServiceLocator& locator);
void registerWindowsUsbScaleAdapter(zt_core::ServiceLocator& locator);
void registerScaleAdapterFactory(zt_core::ServiceLocator& locator);
// Users share one manager, since it is registered as a lazy singleton together with its own event
// streams.
void registerWeighingScaleManager(zt_core::ServiceLocator& locator);
void registerWeighingScaleSessionRepository(zt_core::ServiceLocator& locator);
void registerLogRepository(zt_core::ServiceLocator& locator);
// The four log use cases get their LogRepository at lookup, so registerLogRepository must also
// have run by then.
void registerGetLocalLogFilesUseCase(zt_core::ServiceLocator& locator);
void registerGetDatabaseTablesUseCase(zt_core::ServiceLocator& locator);
void registerExportDatabaseSnapshotUseCase(zt_core::ServiceLocator& locator);
void registerSendLogFileUseCase(zt_core::ServiceLocator& locator);
void registerTavoroPaymentRepository(zt_core::ServiceLocator& locator);
void registerAccountBalanceRepository(zt_core::ServiceLocator& locator);
void registerTavoroAuthRepo(zt_core::ServiceLocator& locator);
void registerExportTransactionHistoryRepository(zt_core::ServiceLocator& locator);
void registerTavoroCloudPaymentRepository(zt_core::ServiceLocator& locator);
void registerMerchantTransactionRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
