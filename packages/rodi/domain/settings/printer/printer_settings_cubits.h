#pragma once

#include <functional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/peripherals/printer_data.h"
#include "zt_core/models/peripherals/printer_device.h"
#include "zt_core/models/peripherals/printer_requests.h"

namespace rodi {

// ---- a printer change: the back office first, the local table second ----

struct AddPrinterInitial {};
// A create, an update or one of their local writes is running.
struct AddPrinterLoading {};
struct AddPrinterResult {
    zt_core::PrinterResponse response;
    zt_core::PrinterRequest request;
};
struct AddPrinterError {
    QString message;
};
struct UpdatePrinterResult {
    zt_core::PrinterResponse response;
    zt_core::PrinterRequest request;
};
struct UpdatePrinterError {
    QString message;
};
struct InsertPrinterResult {};
struct InsertPrinterError {
    QString message;
};
struct UpdatePrinterInDbResult {};
struct UpdatePrinterInDbError {
    QString message;
};
// A delete of this printer is running (at the back office or locally).
struct DeletePrinterLoading {
    qint64 printerID = -1;
};
struct DeletePrinterResult {
    zt_core::DeletePrinterRequest request;
    zt_core::GenericApiResponse response;
};
struct DeletePrinterError {
    QString message;
};
struct DeletePrinterFromDbResult {};
struct DeletePrinterFromDbError {
    QString message;
};
using AddUpdatePrinterState =
    std::variant<AddPrinterInitial, AddPrinterLoading, AddPrinterResult, AddPrinterError, UpdatePrinterResult,
                 UpdatePrinterError, InsertPrinterResult, InsertPrinterError, UpdatePrinterInDbResult,
                 UpdatePrinterInDbError, DeletePrinterLoading, DeletePrinterResult, DeletePrinterError,
                 DeletePrinterFromDbResult, DeletePrinterFromDbError>;

// The one way to change a printer. Each single step looks up PrinterUseCase
// at the call, emits its loading state, awaits one call and emits its
// outcome; none throws. The whole changes below run the local write
// themselves after an answer whose status is true, so a printer is stored
// here only once the back office holds it, and then whatever the page does.
class AddUpdatePrinterCubit : public zt_core::Cubit<AddUpdatePrinterState> {
public:
    explicit AddUpdatePrinterCubit(QObject* parent = nullptr);

    // "createPrinter": AddPrinterResult with the answer (whatever its status)
    // or AddPrinterError.
    QCoro::Task<void> callAddPrinterApi(zt_core::PrinterRequest request);
    // "updatePrinter": UpdatePrinterResult or UpdatePrinterError.
    QCoro::Task<void> callUpdatePrinterApi(zt_core::PrinterRequest request);
    // The local insert (or replace): InsertPrinterResult or InsertPrinterError.
    QCoro::Task<void> insetPrinterInDb(zt_core::PrinterData printer);
    // The local update by printer id: UpdatePrinterInDbResult or UpdatePrinterInDbError.
    QCoro::Task<void> updatePrinterInDb(zt_core::PrinterRequest request);
    // "deletePrinter": DeletePrinterLoading(id), then DeletePrinterResult or DeletePrinterError.
    QCoro::Task<void> callDeletePrinterApi(zt_core::DeletePrinterRequest request);
    // The local delete: DeletePrinterLoading(id), then DeletePrinterFromDbResult or DeletePrinterFromDbError.
    QCoro::Task<void> deletePrinterFromLocalDatabase(qint64 printerID);

    // A whole change: the back-office call, then, after an answer whose status
    // is true, the local write, emitting each step's states in turn. The local
    // write follows the answer even when the page that asked (and this holder
    // with it) is gone meanwhile: a printer the back office holds is never left
    // out of the local table, where saving again would create it twice.
    QCoro::Task<void> createPrinter(zt_core::PrinterRequest request);
    QCoro::Task<void> updatePrinter(zt_core::PrinterRequest request);
    // "deletePrinter", then the local delete after a true status, or after the
    // refusal "Printer not found": the back office no longer has it either way.
    QCoro::Task<void> deletePrinter(zt_core::DeletePrinterRequest request);
};

// The back office's refusal of a delete of a printer it does not hold.
inline constexpr const char* kPrinterNotFound = "Printer not found";

// ---- the devices of one connection type ----

struct DeviceLoaderIdle {};
struct DeviceLoaderLoading {};
struct DeviceLoaderLoaded {
    std::vector<zt_core::PrinterDevice> devices;
};
struct DeviceLoaderError {
    QString message;
};
using DeviceLoaderState = std::variant<DeviceLoaderIdle, DeviceLoaderLoading, DeviceLoaderLoaded, DeviceLoaderError>;

using PrinterDeviceLoader = std::function<QCoro::Task<std::vector<zt_core::PrinterDevice>>(QString connectionType)>;

class DeviceLoaderCubit : public zt_core::Cubit<DeviceLoaderState> {
public:
    explicit DeviceLoaderCubit(QObject* parent = nullptr);
    // Loading, then the devices the loader found, or its failure's text. Only
    // the latest load reports: an earlier one still running is forgotten.
    QCoro::Task<void> load(QString connectionType, PrinterDeviceLoader loader);
    bool isLoading() const { return std::holds_alternative<DeviceLoaderLoading>(state()); }

private:
    int generation_ = 0;
};

// ---- the kitchen routing rules ----

struct GetPrinterConfigurationInitial {};
struct GetPrinterConfigurationLoading {};
struct GetPrinterConfigurationResult {
    std::vector<zt_core::PrinterConfigurationData> configurations;
};
struct GetPrinterConfigurationError {
    QString message;
};
using GetPrinterConfigurationState =
    std::variant<GetPrinterConfigurationInitial, GetPrinterConfigurationLoading, GetPrinterConfigurationResult,
                 GetPrinterConfigurationError>;

class GetPrinterConfigurationCubit : public zt_core::Cubit<GetPrinterConfigurationState> {
public:
    explicit GetPrinterConfigurationCubit(QObject* parent = nullptr);
    // Loading, then every stored printer configuration, or the failure's message.
    QCoro::Task<void> getPrinterConfiguration();
};

}  // namespace rodi
