/*
 * Carries out printer operations remotely and in the local table, reporting progress and outcome
 * as states. The first six methods of AddUpdatePrinterCubit do one step each; createPrinter,
 * updatePrinter and deletePrinter chain the remote step and then the local one. Use cases answer
 * with a Resource, from which the helpers draw an optional failure message. Emitters are taken
 * before the first wait, so a method can finish after its holder has gone. DeviceLoaderCubit
 * additionally drops answers overtaken by a newer load.
 */
#include "rodi/domain/settings/printer/printer_settings_cubits.h"

#include <exception>
#include <memory>
#include <optional>

#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// Resolved at the time of the call instead of being held as a member, so constructing the holder
// does not need the use case to be registered.
std::shared_ptr<PrinterUseCase> printerUseCaseNow() { return zt_core::CoreDependencyInjection::inject<PrinterUseCase>(); }

// The failure's message, or none for a result.
template <typename T>
std::optional<QString> printerFailureOf(const zt_core::Resource<T>& resource) {
    if (const auto* error = std::get_if<zt_core::Error<T>>(&resource)) return error->message;
    return std::nullopt;
}

// An update by printer id that changed no row did not store the edit: the
// printer is no longer in the local table.
std::optional<QString> localUpdateFailureOf(const zt_core::Resource<int>& written) {
    // The error is ruled out first because std::get throws when the variant holds another
    // alternative. After that the row count decides: 0 gives the message below, 1 gives none.
    if (auto failure = printerFailureOf(written)) return failure;
    if (std::get<zt_core::Result<int>>(written).data < 1) {
        return QStringLiteral("The printer is not stored on this terminal: it was removed meanwhile.");
    }
    return std::nullopt;
}

}  // namespace

AddUpdatePrinterCubit::AddUpdatePrinterCubit(QObject* parent) : Cubit(AddPrinterInitial{}, parent) {}

QCoro::Task<void> AddUpdatePrinterCubit::callAddPrinterApi(zt_core::PrinterRequest request) {
    auto send = emitter();
    send(AddPrinterLoading{});
    auto answer = co_await printerUseCaseNow()->callAddPrinterApi(request);
    if (auto failure = printerFailureOf(answer)) {
        send(AddPrinterError{*failure});
    } else {
        // A response whose own status is false also arrives as a result, so the listener has to
        // look at that status. The request is moved only now, after the call that read it has
        // finished.
        send(AddPrinterResult{std::get<zt_core::Result<zt_core::PrinterResponse>>(answer).data, std::move(request)});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::callUpdatePrinterApi(zt_core::PrinterRequest request) {
    auto send = emitter();
    send(AddPrinterLoading{});
    auto answer = co_await printerUseCaseNow()->callUpdatePrinterApi(request);
    if (auto failure = printerFailureOf(answer)) {
        send(UpdatePrinterError{*failure});
    } else {
        send(UpdatePrinterResult{std::get<zt_core::Result<zt_core::PrinterResponse>>(answer).data, std::move(request)});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::insetPrinterInDb(zt_core::PrinterData printer) {
    auto send = emitter();
    // The local writes share the loading state of the remote calls; a listener can tell the steps
    // apart by the outcome states.
    send(AddPrinterLoading{});
    auto written = co_await printerUseCaseNow()->insertPrinter(std::move(printer));
    if (auto failure = printerFailureOf(written)) {
        send(InsertPrinterError{*failure});
    } else {
        send(InsertPrinterResult{});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::updatePrinterInDb(zt_core::PrinterRequest request) {
    auto send = emitter();
    send(AddPrinterLoading{});
    auto written = co_await printerUseCaseNow()->updatePrinterInDb(std::move(request));
    // A write that ran without error but changed no row is reported as a failure too, unlike in
    // insetPrinterInDb, which checks for an error alone.
    if (auto failure = localUpdateFailureOf(written)) {
        send(UpdatePrinterInDbError{*failure});
    } else {
        send(UpdatePrinterInDbResult{});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::callDeletePrinterApi(zt_core::DeletePrinterRequest request) {
    auto send = emitter();
    // The id travels with the state, so a listener can tell which printer is being deleted.
    send(DeletePrinterLoading{request.printerID});
    auto answer = co_await printerUseCaseNow()->callDeletePrinterApi(request);
    if (auto failure = printerFailureOf(answer)) {
        send(DeletePrinterError{*failure});
    } else {
        send(DeletePrinterResult{std::move(request), std::get<zt_core::Result<zt_core::GenericApiResponse>>(answer).data});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::deletePrinterFromLocalDatabase(qint64 printerID) {
    auto send = emitter();
    send(DeletePrinterLoading{printerID});
    auto removed = co_await printerUseCaseNow()->deletePrinterFromDb(printerID);
    if (auto failure = printerFailureOf(removed)) {
        send(DeletePrinterFromDbError{*failure});
    } else {
        send(DeletePrinterFromDbResult{});
    }
}

// None of the three touches the holder after its first wait: each step reads
// only what it was given and emits through the watched emitter.
QCoro::Task<void> AddUpdatePrinterCubit::createPrinter(zt_core::PrinterRequest request) {
    auto send = emitter();
    // Held locally so that both steps use the same use case and it stays alive across the waits.
    auto useCase = printerUseCaseNow();
    send(AddPrinterLoading{});
    auto answer = co_await useCase->callAddPrinterApi(request);
    if (auto failure = printerFailureOf(answer)) {
        send(AddPrinterError{*failure});
        co_return;
    }
    const auto response = std::get<zt_core::Result<zt_core::PrinterResponse>>(answer).data;
    // response and request are copied into the state because the local insert below needs both
    // again.
    send(AddPrinterResult{response, request});
    // A refusal has already been delivered with the result above; stopping here keeps a printer
    // that was not accepted out of the local table.
    if (!response.status) co_return;
    // Loading is sent a second time for the local step. A full success reads Loading,
    // AddPrinterResult, Loading, InsertPrinterResult, so AddPrinterResult alone does not mark the
    // end.
    send(AddPrinterLoading{});
    auto written = co_await useCase->insertPrinter(zt_core::PrinterData::afterCreate(request, response));
    if (auto failure = printerFailureOf(written)) {
        send(InsertPrinterError{*failure});
    } else {
        send(InsertPrinterResult{});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::updatePrinter(zt_core::PrinterRequest request) {
    auto send = emitter();
    auto useCase = printerUseCaseNow();
    send(AddPrinterLoading{});
    auto answer = co_await useCase->callUpdatePrinterApi(request);
    if (auto failure = printerFailureOf(answer)) {
        send(UpdatePrinterError{*failure});
        co_return;
    }
    const auto response = std::get<zt_core::Result<zt_core::PrinterResponse>>(answer).data;
    send(UpdatePrinterResult{response, request});
    if (!response.status) co_return;
    send(AddPrinterLoading{});
    auto written = co_await useCase->updatePrinterInDb(request);
    // The remote update has already been accepted at this point. If the row has vanished locally,
    // UpdatePrinterResult is followed by UpdatePrinterInDbError.
    if (auto failure = localUpdateFailureOf(written)) {
        send(UpdatePrinterInDbError{*failure});
    } else {
        send(UpdatePrinterInDbResult{});
    }
}

QCoro::Task<void> AddUpdatePrinterCubit::deletePrinter(zt_core::DeletePrinterRequest request) {
    auto send = emitter();
    auto useCase = printerUseCaseNow();
    const qint64 id = request.printerID;
    send(DeletePrinterLoading{id});
    auto answer = co_await useCase->callDeletePrinterApi(request);
    if (auto failure = printerFailureOf(answer)) {
        // A printer the remote side no longer knows counts as deleted there, so the local row is
        // removed as well. Stopping on this failure would leave a row that no further attempt
        // could delete. No DeletePrinterResult is sent on this path.
        if (*failure != QLatin1String(kPrinterNotFound)) {
            send(DeletePrinterError{*failure});
            co_return;
        }
    } else {
        const auto response = std::get<zt_core::Result<zt_core::GenericApiResponse>>(answer).data;
        send(DeletePrinterResult{request, response});
        // A refused deletion leaves the local row in place.
        if (!response.status) co_return;
    }
    send(DeletePrinterLoading{id});
    auto removed = co_await useCase->deletePrinterFromDb(id);
    if (auto failure = printerFailureOf(removed)) {
        send(DeletePrinterFromDbError{*failure});
    } else {
        send(DeletePrinterFromDbResult{});
    }
}

DeviceLoaderCubit::DeviceLoaderCubit(QObject* parent) : Cubit(DeviceLoaderIdle{}, parent) {}

QCoro::Task<void> DeviceLoaderCubit::load(QString connectionType, PrinterDeviceLoader loader) {
    auto send = emitter();
    // Numbers the loads so that the newest wins. If load 1 is still waiting when load 2 starts,
    // generation_ is 2 and the answer to load 1 is dropped, whichever finishes first.
    const int mine = ++generation_;
    send(DeviceLoaderLoading{});
    QPointer<DeviceLoaderCubit> self(this);
    DeviceLoaderState outcome;
    try {
        // Called inside the try, so a loader that throws at once also ends as DeviceLoaderError.
        // loader and connectionType are parameters by value and live in this coroutine's frame,
        // which keeps a lambda's captures valid until the devices arrive.
        auto finding = loader(connectionType);
        // Named, not awaited inside the braces: g++ 12 destroys that answer twice.
        std::vector<zt_core::PrinterDevice> devices = co_await std::move(finding);
        outcome = DeviceLoaderLoaded{std::move(devices)};
    } catch (const std::exception& error) {
        outcome = DeviceLoaderError{QString::fromUtf8(error.what())};
    }
    // self is tested first because generation_ belongs to the holder. Errors pass the same check,
    // so a late failure cannot replace the result of a newer load.
    if (self && self->generation_ == mine) send(std::move(outcome));
}

GetPrinterConfigurationCubit::GetPrinterConfigurationCubit(QObject* parent)
    : Cubit(GetPrinterConfigurationInitial{}, parent) {}

QCoro::Task<void> GetPrinterConfigurationCubit::getPrinterConfiguration() {
    auto send = emitter();
    send(GetPrinterConfigurationLoading{});
    // Built for this one read and kept in a local, so it lasts until the answer is there.
    auto useCase = std::make_shared<PrinterConfigurationUseCase>(
        zt_core::CoreDependencyInjection::inject<zt_data_source::PrinterConfigurationRepository>());
    auto stored = co_await useCase->getPrinterConfiguration();
    if (auto failure = printerFailureOf(stored)) {
        send(GetPrinterConfigurationError{*failure});
    } else {
        send(GetPrinterConfigurationResult{
            std::get<zt_core::Result<std::vector<zt_core::PrinterConfigurationData>>>(stored).data});
    }
}

}  // namespace rodi
