#pragma once

#include <optional>
#include <vector>

#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/peripherals/get_printer_response.h"
#include "zt_core/models/peripherals/printer_configuration_response.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/printer_requests.h"
#include "zt_core/models/peripherals/receipt_settings_response.h"

namespace zt_data_source {

// The printers of this device in the local table. The settings page changes
// a printer at the back office first and mirrors an accepted change here.
class PrinterRepository {
public:
    virtual ~PrinterRepository() = default;

    virtual QCoro::Task<std::vector<zt_core::PrinterData>> getPrinters() = 0;
    // Inserts, or replaces the row of the same printer id, printing
    // automatically once, without a description.
    virtual QCoro::Task<qint64> insetPrinter(zt_core::PrinterData printer) = 0;
    // The edit of the settings page: the row keeps its address, product and
    // vendor ids; its IP address is blanked. 0 rows for an unknown id.
    virtual QCoro::Task<int> updatePrinterInDb(zt_core::PrinterRequest request) = 0;
    virtual QCoro::Task<int> deletePrinterFromDb(qint64 printerId) = 0;
    // The download of the device's printers: the local table becomes that
    // list (a printer it lacks is deleted); one without a print size keeps
    // the stored one. `storedBefore`: the ids stored when the list was asked
    // for (PrintersDao::mirrorFromNetwork).
    virtual QCoro::Task<qint64> insertPrintersFromNetwork(std::vector<zt_core::PrinterSettingDto> printers,
                                                          std::vector<qint64> storedBefore) = 0;

    // The back office's side of the settings page; a failed call throws its
    // error and the local table stays as it was.
    virtual QCoro::Task<zt_core::PrinterResponse> callAddPrinter(qint64 chainId, zt_core::PrinterRequest request) = 0;
    virtual QCoro::Task<zt_core::PrinterResponse> callUpdatePrinter(qint64 chainId,
                                                                    zt_core::PrinterRequest request) = 0;
    virtual QCoro::Task<zt_core::GenericApiResponse> deletePrinter(qint64 chainId,
                                                                   zt_core::DeletePrinterRequest request) = 0;
    // The printers the back office holds for this device.
    virtual QCoro::Task<zt_core::GetPrinterResponse> getPrinterFromNetwork(QString deviceId) = 0;
};

// The kitchen routing rules of the chain.
class PrinterConfigurationRepository {
public:
    virtual ~PrinterConfigurationRepository() = default;

    virtual QCoro::Task<std::vector<zt_core::PrinterConfigurationData>> getAllPrinterConfiguration() = 0;
    // Nothing for an unknown id.
    virtual QCoro::Task<std::optional<zt_core::PrinterConfigurationData>> getPrinterConfigurationById(qint64 id) = 0;
    virtual QCoro::Task<qint64> insertPrinterConfiguration(std::vector<zt_core::PrinterConfigurationDto> configs) = 0;
    virtual QCoro::Task<zt_core::PrinterConfigurationResponse> getPrinterConfigurationFromNetwork(qint64 chainId) = 0;
};

// The receipt layouts and the receipt logo, kept as a local file.
class ReceiptSettingRepository {
public:
    virtual ~ReceiptSettingRepository() = default;

    virtual QCoro::Task<std::vector<zt_core::ReceiptSettingData>> getReceiptSettings() = 0;
    virtual QCoro::Task<zt_core::ReceiptSettingsResponse> getReceiptSettingsFromNetwork(qint64 chainId) = 0;
    // The logo of the setting's address is downloaded and kept; an address of
    // only spaces removes the kept logo and its preference.
    virtual QCoro::Task<void> saveImageInLocalStorage(zt_core::ReceiptSettingsDTO setting) = 0;
    // The download's settings stored, and the first one's logo kept.
    virtual QCoro::Task<qint64> insertReceiptSettingsFromNetwork(std::vector<zt_core::ReceiptSettingsDTO> settings) = 0;
    // The settings alone, in one transaction; the logo is left to the caller.
    virtual QCoro::Task<qint64> insertReceiptSettings(std::vector<zt_core::ReceiptSettingsDTO> settings) = 0;
};

}  // namespace zt_data_source
