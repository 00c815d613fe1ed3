/*
 * Declares the repositories for printers, routing rules and receipt settings, together with the
 * adapter that lets the database layer save the receipt logo through zt_core's downloader. Each
 * repository pairs the shared API client with one DAO and holds no other state, so what a read
 * returns depends on the table and not on the instance. The registration functions at the end put
 * them into the service locator.
 */
#pragma once

#include <memory>

#include "zt_data_source/repository/printer_repository.h"

#include "zt_core/services/download_helper.h"
#include "zt_database/daos/receipt_setting_dao.h"

namespace zt_core {
class ServiceLocator;
}
namespace zt_database {
// These DAOs are only held by shared_ptr here, so their names suffice. ReceiptSettingDao's header
// and the download helper's are included in full, because the keeper derives from
// ReceiptLogoKeeper and creates a DownloadHelper inline.
class PrinterConfigurationDao;
class PrintersDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// The receipt logo kept by zt_core's downloader (https only, bounded size,
// replaced atomically); the program's keeper.
class DownloadHelperLogoKeeper : public zt_database::ReceiptLogoKeeper {
public:
    // The default options serve normal use; passing others changes the helper's behaviour without
    // a new keeper class. The helper is created at once, together with the keeper.
    explicit DownloadHelperLogoKeeper(std::shared_ptr<zt_core::AppPreference> preferences,
                                      zt_core::DownloadHelper::Options options = {})
        : helper_(std::make_shared<zt_core::DownloadHelper>(std::move(preferences), std::move(options))) {}

    QCoro::Task<void> saveImage(QString imageUrl) override;
    QCoro::Task<void> clearImage() override;

private:
    // Shared and not held by value, so that a running save or clear can own the helper
    // independently of the keeper.
    std::shared_ptr<zt_core::DownloadHelper> helper_;
};

// Methods on the local table and methods on the server are independent halves: a change made
// through one is not carried to the other until the caller does so.
class PrinterRepositoryImpl : public PrinterRepository {
public:
    PrinterRepositoryImpl(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::PrintersDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<std::vector<zt_core::PrinterData>> getPrinters() override;
    QCoro::Task<qint64> insetPrinter(zt_core::PrinterData printer) override;
    QCoro::Task<int> updatePrinterInDb(zt_core::PrinterRequest request) override;
    QCoro::Task<int> deletePrinterFromDb(qint64 printerId) override;
    // Pass in storedBefore the ids of the printers known before the download; the parameter is a
    // plain list and is not checked against the table here.
    QCoro::Task<qint64> insertPrintersFromNetwork(std::vector<zt_core::PrinterSettingDto> printers,
                                                  std::vector<qint64> storedBefore) override;
    QCoro::Task<zt_core::PrinterResponse> callAddPrinter(qint64 chainId, zt_core::PrinterRequest request) override;
    QCoro::Task<zt_core::PrinterResponse> callUpdatePrinter(qint64 chainId, zt_core::PrinterRequest request) override;
    // Acts on the server, unlike deletePrinterFromDb, which takes a bare id and acts on the local
    // table.
    QCoro::Task<zt_core::GenericApiResponse> deletePrinter(qint64 chainId,
                                                           zt_core::DeletePrinterRequest request) override;
    QCoro::Task<zt_core::GetPrinterResponse> getPrinterFromNetwork(QString deviceId) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::PrintersDao> dao_;
};

// Offers reading and bulk storing of the rules but no single-rule edit; changes arrive as a list
// of DTOs, typically from getPrinterConfigurationFromNetwork.
class PrinterConfigurationRepositoryImpl : public PrinterConfigurationRepository {
public:
    PrinterConfigurationRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                       std::shared_ptr<zt_database::PrinterConfigurationDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<std::vector<zt_core::PrinterConfigurationData>> getAllPrinterConfiguration() override;
    // Empty when no rule has this id, so test the result before use.
    QCoro::Task<std::optional<zt_core::PrinterConfigurationData>> getPrinterConfigurationById(qint64 id) override;
    QCoro::Task<qint64> insertPrinterConfiguration(std::vector<zt_core::PrinterConfigurationDto> configs) override;
    QCoro::Task<zt_core::PrinterConfigurationResponse> getPrinterConfigurationFromNetwork(qint64 chainId) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::PrinterConfigurationDao> dao_;
};

// Storing settings and saving the logo are separate operations here, and
// insertReceiptSettingsFromNetwork is the method that joins them.
class ReceiptSettingRepositoryImpl : public ReceiptSettingRepository {
public:
    ReceiptSettingRepositoryImpl(std::shared_ptr<zt_network::ApiService> api,
                                 std::shared_ptr<zt_database::ReceiptSettingDao> dao)
        : api_(std::move(api)), dao_(std::move(dao)) {}

    QCoro::Task<std::vector<zt_core::ReceiptSettingData>> getReceiptSettings() override;
    QCoro::Task<zt_core::ReceiptSettingsResponse> getReceiptSettingsFromNetwork(qint64 chainId) override;
    QCoro::Task<void> saveImageInLocalStorage(zt_core::ReceiptSettingsDTO setting) override;
    // Put the setting whose logo should be kept at the front of the list, since the others are
    // stored without an image step.
    QCoro::Task<qint64> insertReceiptSettingsFromNetwork(std::vector<zt_core::ReceiptSettingsDTO> settings) override;
    QCoro::Task<qint64> insertReceiptSettings(std::vector<zt_core::ReceiptSettingsDTO> settings) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::ReceiptSettingDao> dao_;
};

// The locator passed to these functions must outlive every later lookup, because the registered
// factories keep a reference to it.
void registerPrinterRepository(zt_core::ServiceLocator& locator);
void registerPrinterConfigurationRepository(zt_core::ServiceLocator& locator);
// Also registers, when none is, the keeper of the receipt logo over
// zt_core's DownloadHelper and the preference store.
void registerReceiptSettingRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
