/*
 * Connects printers, printer routing rules and receipt settings to their local tables and to the
 * server, and keeps the receipt logo image. Local reads map DAO rows to zt_core types, writes pass
 * through to the DAO, and server calls return the response without storing it, so callers combine
 * the two sides themselves. The exception to plain forwarding is the receipt settings download,
 * which stores the settings and then saves the logo of the first one. Coroutines copy the DAO or
 * helper pointer into a local before suspending, so the work can finish after the owning object is
 * released.
 */
#include "zt_data_source/implementation/printer_repository_impl.h"

#include "zt_core/network/base_response.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_core/services/download_helper.h"
#include "zt_data_source/extensions/settings_device_mappers.h"
#include "zt_database/daos/peripheral_daos.h"
#include "zt_database/daos/printers_dao.h"
#include "zt_database/daos/receipt_setting_dao.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

QCoro::Task<void> DownloadHelperLogoKeeper::saveImage(QString imageUrl) {
    // The copy keeps the download helper alive until the image is saved, even if the keeper is
    // destroyed in the meantime.
    const auto helper = helper_;
    auto saving = helper->saveImage(std::move(imageUrl));
    co_await std::move(saving);
}

QCoro::Task<void> DownloadHelperLogoKeeper::clearImage() {
    const auto helper = helper_;
    auto clearing = helper->clearImage();
    // Awaited and not just started, so a caller that awaits clearImage continues only when the
    // helper has finished.
    co_await std::move(clearing);
}

// --- printers -----------------------------------------------------------------

QCoro::Task<std::vector<zt_core::PrinterData>> PrinterRepositoryImpl::getPrinters() {
    const auto dao = dao_;
    auto read = dao->getAll();
    const std::vector<zt_database::Printer> rows = co_await std::move(read);
    std::vector<zt_core::PrinterData> printers;
    printers.reserve(rows.size());
    // Every stored row is returned, inactive printers included unless the DAO leaves them out;
    // nothing is filtered here.
    for (const auto& row : rows) printers.push_back(PrinterMapper::toDomain(row));
    co_return printers;
}

// Builds a complete table row from the domain object before handing it to the DAO. A field added
// to PrinterData has to be copied here too, or it is lost on this path without any error.
QCoro::Task<qint64> PrinterRepositoryImpl::insetPrinter(zt_core::PrinterData printer) {
    zt_database::Printer row;
    row.printerID = printer.printerID;
    row.printerName = printer.printerName;
    row.printerModel = printer.printerModel;
    row.printerType = printer.printerType;
    row.printSize = printer.printSize;
    row.connectionType = printer.connectionType;
    // The next three values are fixed and do not come from the argument: a printer added this way
    // starts with automatic printing on, one copy and an empty description.
    row.isAutomaticPrint = true;
    row.numberOfPrint = 1;
    row.description = QString();
    row.address = printer.address;
    row.productId = printer.productId;
    row.vendorId = printer.vendorId;
    row.ipAddress = printer.ipAddress;
    row.macAddress = printer.macAddress;
    row.printerConfigID = printer.printerConfigID;
    row.printerDeviceMeta = printer.printerDeviceMeta;
    row.isActive = printer.isActive;
    const auto dao = dao_;
    auto write = dao->insert(std::move(row));
    // The DAO's result is returned as it is.
    co_return co_await std::move(write);
}

QCoro::Task<int> PrinterRepositoryImpl::updatePrinterInDb(zt_core::PrinterRequest request) {
    const auto dao = dao_;
    // Takes the same request type as callUpdatePrinter, but changes the local table only; the
    // server copy needs that separate call.
    auto write = dao->updatePrinter(std::move(request));
    co_return co_await std::move(write);
}

QCoro::Task<int> PrinterRepositoryImpl::deletePrinterFromDb(qint64 printerId) {
    const auto dao = dao_;
    // Removes the local row only. deletePrinter is the server's counterpart and neither calls the
    // other, so a caller that wants the printer gone on both sides makes both calls and decides
    // their order.
    auto write = dao->deletePrinterById(printerId);
    co_return co_await std::move(write);
}

QCoro::Task<qint64> PrinterRepositoryImpl::insertPrintersFromNetwork(std::vector<zt_core::PrinterSettingDto> printers,
                                                                    std::vector<qint64> storedBefore) {
    const auto dao = dao_;
    // Both lists go to the DAO in a single call, with no comparison or filtering here.
    // storedBefore is supplied by the caller, so it reflects the table at the time the caller read
    // it, not at the time of this write.
    auto write = dao->mirrorFromNetwork(std::move(printers), std::move(storedBefore));
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::PrinterResponse> PrinterRepositoryImpl::callAddPrinter(qint64 chainId,
                                                                          zt_core::PrinterRequest request) {
    // The new printer is not stored locally here; the caller does that from the response.
    return serverData(api_, &zt_network::ApiService::addPrinter, chainId, std::move(request));
}

QCoro::Task<zt_core::PrinterResponse> PrinterRepositoryImpl::callUpdatePrinter(qint64 chainId,
                                                                             zt_core::PrinterRequest request) {
    return serverData(api_, &zt_network::ApiService::updatePrinter, chainId, std::move(request));
}

QCoro::Task<zt_core::GenericApiResponse> PrinterRepositoryImpl::deletePrinter(qint64 chainId,
                                                                            zt_core::DeletePrinterRequest request) {
    return serverData(api_, &zt_network::ApiService::deletePrinter, chainId, std::move(request));
}

QCoro::Task<zt_core::GetPrinterResponse> PrinterRepositoryImpl::getPrinterFromNetwork(QString deviceId) {
    // The response holds the printers of one device. Storing them is a second step, through
    // insertPrintersFromNetwork.
    return serverData(api_, &zt_network::ApiService::getPrinters, std::move(deviceId));
}

// --- routing rules --------------------------------------------------------------

QCoro::Task<std::vector<zt_core::PrinterConfigurationData>> PrinterConfigurationRepositoryImpl::getAllPrinterConfiguration() {
    const auto dao = dao_;
    auto read = dao->getAll();
    const std::vector<zt_database::PrinterConfiguration> rows = co_await std::move(read);
    std::vector<zt_core::PrinterConfigurationData> configs;
    configs.reserve(rows.size());
    for (const auto& row : rows) configs.push_back(PrinterConfigurationMapper::toDataModel(row));
    // An empty table gives an empty list, so callers cannot tell from this result whether rules
    // were ever downloaded.
    co_return configs;
}

QCoro::Task<std::optional<zt_core::PrinterConfigurationData>> PrinterConfigurationRepositoryImpl::getPrinterConfigurationById(
    qint64 id) {
    const auto dao = dao_;
    auto read = dao->getById(id);
    const std::optional<zt_database::PrinterConfiguration> row = co_await std::move(read);
    // An unknown id is a normal outcome and is reported as an empty optional; the check must come
    // before the row is dereferenced below.
    if (!row) co_return std::nullopt;
    co_return PrinterConfigurationMapper::toDataModel(*row);
}

QCoro::Task<qint64> PrinterConfigurationRepositoryImpl::insertPrinterConfiguration(
    std::vector<zt_core::PrinterConfigurationDto> configs) {
    const auto dao = dao_;
    // The whole list is handed over in one call, and an empty list is passed on as well, so its
    // effect on stored rules is decided by the DAO.
    auto write = dao->insertFromNetwork(std::move(configs));
    co_return co_await std::move(write);
}

QCoro::Task<zt_core::PrinterConfigurationResponse> PrinterConfigurationRepositoryImpl::getPrinterConfigurationFromNetwork(
    qint64 chainId) {
    return serverData(api_, &zt_network::ApiService::getPrinterConfigs, chainId);
}

// --- receipt settings --------------------------------------------------------------

QCoro::Task<std::vector<zt_core::ReceiptSettingData>> ReceiptSettingRepositoryImpl::getReceiptSettings() {
    const auto dao = dao_;
    auto read = dao->getAll();
    const std::vector<zt_database::ReceiptSettings> rows = co_await std::move(read);
    std::vector<zt_core::ReceiptSettingData> settings;
    settings.reserve(rows.size());
    for (const auto& row : rows) settings.push_back(ReceiptSettingsMapper::toData(row));
    co_return settings;
}

QCoro::Task<zt_core::ReceiptSettingsResponse> ReceiptSettingRepositoryImpl::getReceiptSettingsFromNetwork(qint64 chainId) {
    return serverData(api_, &zt_network::ApiService::getReceiptSettings, chainId);
}

QCoro::Task<void> ReceiptSettingRepositoryImpl::saveImageInLocalStorage(zt_core::ReceiptSettingsDTO setting) {
    const auto dao = dao_;
    // Handles only the image of the given setting; the settings row itself is not written by this
    // call.
    auto keep = dao->saveImageInLocalStorage(std::move(setting));
    co_await std::move(keep);
}

QCoro::Task<qint64> ReceiptSettingRepositoryImpl::insertReceiptSettingsFromNetwork(
    std::vector<zt_core::ReceiptSettingsDTO> settings) {
    const auto dao = dao_;
    std::optional<zt_core::ReceiptSettingsDTO> first;
    // The first setting is copied before the list is moved into the write below, because the
    // list's content can no longer be relied on afterwards. For an empty list the optional stays
    // empty.
    if (!settings.empty()) first = settings.front();
    auto write = dao->insertFromNetwork(std::move(settings));
    // The settings are stored before the image is handled, so a write that throws leaves the saved
    // logo untouched. An exception in the image step, in turn, reaches the caller although the
    // settings write has already completed.
    const qint64 written = co_await std::move(write);
    // Only the first setting supplies a logo: with three settings all three go to the DAO, but the
    // image step runs once, for the first. With none it is skipped, and this method leaves an
    // earlier logo in place.
    if (first) {
        auto keep = dao->saveImageInLocalStorage(std::move(*first));
        co_await std::move(keep);
    }
    co_return written;
}

QCoro::Task<qint64> ReceiptSettingRepositoryImpl::insertReceiptSettings(std::vector<zt_core::ReceiptSettingsDTO> settings) {
    // The same DAO write as in insertReceiptSettingsFromNetwork without its image step, for
    // callers that must not start a logo download.
    return accessorResult(dao_, &zt_database::ReceiptSettingDao::insertFromNetwork, std::move(settings));
}

// --- registration ------------------------------------------------------------------

void registerPrinterRepository(zt_core::ServiceLocator& locator) {
    // The locator is captured by reference and must outlive the factory; the client and the DAO
    // are looked up only when a repository is built.
    locator.registerFactory<PrinterRepository>([&locator]() -> std::shared_ptr<PrinterRepository> {
        return std::make_shared<PrinterRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                       locator.get<zt_database::PrintersDao>());
    });
}

void registerPrinterConfigurationRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<PrinterConfigurationRepository>([&locator]() -> std::shared_ptr<PrinterConfigurationRepository> {
        return std::make_shared<PrinterConfigurationRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                                    locator.get<zt_database::PrinterConfigurationDao>());
    });
}

void registerReceiptSettingRepository(zt_core::ServiceLocator& locator) {
    // A keeper registered earlier stays in force, so a program or test that wants its own must
    // register it before this call.
    if (!locator.isRegistered<zt_database::ReceiptLogoKeeper>()) {
        locator.registerLazySingleton<zt_database::ReceiptLogoKeeper>(
            [&locator]() -> std::shared_ptr<zt_database::ReceiptLogoKeeper> {
                // Runs on first use, so the preference store may be registered after this function
                // has been called.
                return std::make_shared<DownloadHelperLogoKeeper>(locator.get<zt_core::AppPreference>());
            });
    }
    locator.registerFactory<ReceiptSettingRepository>([&locator]() -> std::shared_ptr<ReceiptSettingRepository> {
        // The repository is not given the keeper; it reaches the logo only through the DAO's
        // saveImageInLocalStorage.
        return std::make_shared<ReceiptSettingRepositoryImpl>(locator.get<zt_network::ApiService>(),
                                                              locator.get<zt_database::ReceiptSettingDao>());
    });
}

}  // namespace zt_data_source
