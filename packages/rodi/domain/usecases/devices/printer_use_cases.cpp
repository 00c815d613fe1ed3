/*
 * Forwards printer, printer configuration and receipt setting requests to their repositories and
 * answers with a Resource, apart from the lookup by id. The local operations and the back office
 * calls are separate: none of these methods starts another, so a caller that needs a change in
 * both places makes both calls and handles a failure of either.
 */
#include "rodi/domain/usecases/devices/printer_use_cases.h"

#include "rodi/domain/usecases/use_case_support.h"

namespace rodi {

using zt_data_source::PrinterRepository;

QCoro::Task<zt_core::Resource<std::vector<zt_core::PrinterData>>> PrinterUseCase::getAllPrinter() {
    return resourceOf<std::vector<zt_core::PrinterData>>(printers_, [](PrinterRepository& r) { return r.getPrinters(); });
}

QCoro::Task<zt_core::Resource<qint64>> PrinterUseCase::insertPrinter(zt_core::PrinterData printer) {
    // The printer is moved into the callable, which travels with the task; a reference to the
    // parameter would dangle once this plain function has returned.
    return resourceOf<qint64>(printers_,
                              [printer = std::move(printer)](PrinterRepository& r) { return r.insetPrinter(printer); });
}

QCoro::Task<zt_core::Resource<int>> PrinterUseCase::updatePrinterInDb(zt_core::PrinterRequest request) {
    return resourceOf<int>(printers_,
                           [request = std::move(request)](PrinterRepository& r) { return r.updatePrinterInDb(request); });
}

QCoro::Task<zt_core::Resource<int>> PrinterUseCase::deletePrinterFromDb(qint64 printerId) {
    return resourceOf<int>(printers_, [printerId](PrinterRepository& r) { return r.deletePrinterFromDb(printerId); });
}

QCoro::Task<zt_core::Resource<zt_core::PrinterResponse>> PrinterUseCase::callAddPrinterApi(zt_core::PrinterRequest request) {
    return resourceOf<zt_core::PrinterResponse>(printers_, [request = std::move(request)](PrinterRepository& r) {
        // The chain id is fetched inside the callable, so it is the session's value at the moment
        // the repository is called. The same holds for the update and the delete.
        return r.callAddPrinter(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::PrinterResponse>> PrinterUseCase::callUpdatePrinterApi(
    zt_core::PrinterRequest request) {
    return resourceOf<zt_core::PrinterResponse>(printers_, [request = std::move(request)](PrinterRepository& r) {
        return r.callUpdatePrinter(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> PrinterUseCase::callDeletePrinterApi(
    zt_core::DeletePrinterRequest request) {
    return resourceOf<zt_core::GenericApiResponse>(printers_, [request = std::move(request)](PrinterRepository& r) {
        return r.deletePrinter(sessionChainId(), request);
    });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::PrinterConfigurationData>>>
PrinterConfigurationUseCase::getPrinterConfiguration() {
    return resourceOf<std::vector<zt_core::PrinterConfigurationData>>(
        configurations_, [](zt_data_source::PrinterConfigurationRepository& r) { return r.getAllPrinterConfiguration(); });
}

QCoro::Task<std::optional<zt_core::PrinterConfigurationData>> PrinterConfigurationUseCase::getPrinterConfigurationById(
    qint64 id) {
    // Goes through heldCall and not resourceOf, so the caller gets the bare optional and has to
    // tell an empty one, which is an ordinary answer, from an exception.
    return heldCall(configurations_,
                    [id](zt_data_source::PrinterConfigurationRepository& r) { return r.getPrinterConfigurationById(id); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_core::ReceiptSettingData>>> ReceiptSettingUseCase::getReceiptSettingData() {
    return resourceOf<std::vector<zt_core::ReceiptSettingData>>(
        settings_, [](zt_data_source::ReceiptSettingRepository& r) { return r.getReceiptSettings(); });
}

}  // namespace rodi
