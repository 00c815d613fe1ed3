/*
 * Declares three thin classes, each sharing ownership of one repository and keeping no other
 * state, so no answer is cached between calls. Arguments are taken by value, which lets a caller
 * drop its own copy while a task is still pending.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_data_source/repository/printer_repository.h"
#include "zt_core/network/resource.h"

namespace rodi {

// The printers of this device, locally and at the back office (under the
// session's chain), their kitchen routing and the receipt layout settings.

class PrinterUseCase {
public:
    explicit PrinterUseCase(std::shared_ptr<zt_data_source::PrinterRepository> r) : printers_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::PrinterData>>> getAllPrinter();
    QCoro::Task<zt_core::Resource<qint64>> insertPrinter(zt_core::PrinterData printer);
    // Takes the same request type as callUpdatePrinterApi, so one PrinterRequest can serve both
    // the local and the back office update. insertPrinter differs from callAddPrinterApi here: it
    // needs a PrinterData.
    QCoro::Task<zt_core::Resource<int>> updatePrinterInDb(zt_core::PrinterRequest request);
    // The local delete goes by a plain id, whereas callDeletePrinterApi needs a whole
    // DeletePrinterRequest.
    QCoro::Task<zt_core::Resource<int>> deletePrinterFromDb(qint64 printerId);
    QCoro::Task<zt_core::Resource<zt_core::PrinterResponse>> callAddPrinterApi(zt_core::PrinterRequest request);
    QCoro::Task<zt_core::Resource<zt_core::PrinterResponse>> callUpdatePrinterApi(zt_core::PrinterRequest request);
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> callDeletePrinterApi(zt_core::DeletePrinterRequest request);

private:
    // Shared, so the repository lives at least as long as this object.
    std::shared_ptr<zt_data_source::PrinterRepository> printers_;
};

class PrinterConfigurationUseCase {
public:
    explicit PrinterConfigurationUseCase(std::shared_ptr<zt_data_source::PrinterConfigurationRepository> r)
        : configurations_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::PrinterConfigurationData>>> getPrinterConfiguration();
    // Not wrapped: a database failure reaches the caller.
    QCoro::Task<std::optional<zt_core::PrinterConfigurationData>> getPrinterConfigurationById(qint64 id);

private:
    std::shared_ptr<zt_data_source::PrinterConfigurationRepository> configurations_;
};

class ReceiptSettingUseCase {
public:
    explicit ReceiptSettingUseCase(std::shared_ptr<zt_data_source::ReceiptSettingRepository> r) : settings_(std::move(r)) {}
    QCoro::Task<zt_core::Resource<std::vector<zt_core::ReceiptSettingData>>> getReceiptSettingData();

private:
    std::shared_ptr<zt_data_source::ReceiptSettingRepository> settings_;
};

}  // namespace rodi
