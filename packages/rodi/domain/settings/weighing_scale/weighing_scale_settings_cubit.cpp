/*
 * Keeps the state of the scale settings page in step with the saved scales and turns each user
 * action into use case calls followed by one message. Saved lists arrive only through the
 * subscription, so saving, removing or renaming does not touch savedScales itself. The coroutines
 * hold a QPointer to the cubit and check it after waiting, because the page may close while a
 * device or the store is still answering.
 */
#include "rodi/domain/settings/weighing_scale/weighing_scale_settings_cubit.h"

#include <chrono>

#include <QPointer>

#include <qcoro/qcorotimer.h>

#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

using zt_data_source::ScaleDiscoveryResult;

namespace {

using Found = zt_core::Resource<std::vector<ScaleDiscoveryResult>>;

// The error text of a failed discovery, none otherwise. With listOf it splits one answer in two,
// and an answer that is neither an error nor a result gives none in both.
std::optional<QString> errorOf(const Found& found) {
    if (const auto* error = std::get_if<zt_core::Error<std::vector<ScaleDiscoveryResult>>>(&found)) return error->message;
    return std::nullopt;
}

// None for a failed discovery, which copyWith reads as "keep the last list". A discovery that
// succeeds with nothing found gives an empty list instead, and that one does replace the old
// entries.
std::optional<std::vector<ScaleDiscoveryResult>> listOf(const Found& found) {
    if (const auto* result = std::get_if<zt_core::Result<std::vector<ScaleDiscoveryResult>>>(&found)) return result->data;
    return std::nullopt;
}

// A removed scale weighs nothing more: its live session ends with it, also
// when the page has gone meanwhile.
QCoro::Task<zt_core::Resource<bool>> removeAndDisconnect(std::shared_ptr<WeighingScaleUseCase> scales,
                                                         std::shared_ptr<WeighingScaleSessionUseCase> session,
                                                         QString scaleId) {
    zt_core::Resource<bool> removed = co_await scales->removeScale(scaleId);
    // Only after a successful removal: a scale that is still saved keeps its session.
    if (zt_core::isResult(removed)) co_await session->disconnectScale(scaleId);
    co_return removed;
}

}  // namespace

// Copies the state and replaces just the fields that are set, so an unset optional means
// unchanged, not empty. The message cannot be emptied through its own optional; that takes
// clearMessage, applied last.
WeighingScaleSettingsState WeighingScaleSettingsState::copyWith(const Changes& changes) const {
    WeighingScaleSettingsState next = *this;
    if (changes.savedScales) next.savedScales = *changes.savedScales;
    if (changes.discoveredBluetoothScales) next.discoveredBluetoothScales = *changes.discoveredBluetoothScales;
    if (changes.discoveredUsbScales) next.discoveredUsbScales = *changes.discoveredUsbScales;
    if (changes.isDiscoveringBluetooth) next.isDiscoveringBluetooth = *changes.isDiscoveringBluetooth;
    if (changes.isDiscoveringUsb) next.isDiscoveringUsb = *changes.isDiscoveringUsb;
    if (changes.message) next.message = changes.message;
    if (changes.clearMessage) next.message.reset();
    return next;
}

WeighingScaleSettingsCubit::WeighingScaleSettingsCubit(std::shared_ptr<WeighingScaleUseCase> scales,
                                                       std::shared_ptr<WeighingScaleSessionUseCase> session,
                                                       QObject* parent)
    : Cubit(WeighingScaleSettingsState{}, parent),
      scales_(scales ? std::move(scales) : zt_core::CoreDependencyInjection::inject<WeighingScaleUseCase>()),
      session_(session ? std::move(session) : zt_core::CoreDependencyInjection::inject<WeighingScaleSessionUseCase>()) {
    watchSavedScales();
}

void WeighingScaleSettingsCubit::watchSavedScales() {
    // Ends the old subscription before the new one is made, so that two never feed the same state.
    savedWatch_.reset();
    QPointer<WeighingScaleSettingsCubit> self(this);
    // The callback may outlive the cubit, hence the QPointer instead of a bare this. An error only
    // becomes the message; the list shown before it stays.
    savedWatch_ = scales_->watchSavedScales([self](const zt_core::Resource<std::vector<zt_core::WeighingScale>>& item) {
        if (!self) return;
        if (const auto* error = std::get_if<zt_core::Error<std::vector<zt_core::WeighingScale>>>(&item)) {
            self->say(error->message);
            return;
        }
        self->emitState(self->state().copyWith(
            {.savedScales = std::get<zt_core::Result<std::vector<zt_core::WeighingScale>>>(item).data}));
    });
}

void WeighingScaleSettingsCubit::say(QString message) {
    emitState(state().copyWith({.message = std::move(message)}));
}

void WeighingScaleSettingsCubit::clearMessage() {
    emitState(state().copyWith({.clearMessage = true}));
}

// Ends only the subscription. A discovery or save still running goes on and may still emit while
// the cubit exists.
void WeighingScaleSettingsCubit::close() {
    savedWatch_.reset();
}

QCoro::Task<void> WeighingScaleSettingsCubit::discoverScales() {
    // A USB discovery probes device after device for seconds; a second press
    // would only probe the same ports again while they are busy.
    if (state().isDiscovering()) co_return;
    QPointer<WeighingScaleSettingsCubit> self(this);
    // A copy of the pointer in the coroutine's frame, so the session use case stays alive even if
    // the cubit is destroyed during the probing.
    const auto session = session_;
    emitState(state().copyWith({.isDiscoveringBluetooth = true, .isDiscoveringUsb = true, .clearMessage = true}));
    // Both start before either is awaited: they run together.
    auto bluetooth = session->discoverBluetoothScales();
    auto usb = session->discoverUsbScales();
    const Found bluetoothFound = co_await std::move(bluetooth);
    const Found usbFound = co_await std::move(usb);
    // Checked after both answers, as the state is not touched between them.
    if (!self) co_return;
    QStringList errors;
    if (auto error = errorOf(bluetoothFound)) errors << *error;
    if (auto error = errorOf(usbFound)) errors << *error;
    // Both flags drop in the same emit that brings the lists, so the page never sees a finished
    // discovery with old results. If Bluetooth fails and USB finds two scales, the Bluetooth list
    // stays, the USB list becomes those two and the message is Bluetooth's error.
    WeighingScaleSettingsState::Changes changes{.discoveredBluetoothScales = listOf(bluetoothFound),
                                                .discoveredUsbScales = listOf(usbFound),
                                                .isDiscoveringBluetooth = false,
                                                .isDiscoveringUsb = false};
    if (errors.isEmpty()) {
        changes.clearMessage = true;
    } else {
        changes.message = errors.join(QLatin1Char('\n'));
    }
    self->emitState(self->state().copyWith(changes));
}

QCoro::Task<void> WeighingScaleSettingsCubit::saveScale(zt_core::WeighingScale scale, std::function<bool()> isCancelled) {
    QPointer<WeighingScaleSettingsCubit> self(this);
    const auto scales = scales_;
    const auto session = session_;
    // Other transport types skip the pairing test and are saved directly.
    if (scale.transportType == zt_core::ScaleTransportType::bluetooth) {
        const zt_core::Resource<bool> paired = co_await session->connectToScale(scale);
        // Asked before the result is looked at, so a cancelled attempt disconnects and stays
        // silent even when the pairing failed.
        if (isCancelled && isCancelled()) {
            co_await session->disconnect();
            co_return;
        }
        if (!zt_core::isResult(paired)) {
            if (self) self->say(QStringLiteral("Pairing failed. Please try again."));
            co_return;
        }
        co_await QCoro::sleepFor(std::chrono::milliseconds(pairingHoldMs));
        co_await session->disconnect();
    }
    // Runs whether or not the cubit still exists: a scale that passed its pairing is saved even if
    // the page has closed, and only the message is lost.
    const zt_core::Resource<bool> saved = co_await scales->saveScale(scale);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<bool>>(&saved)) {
        self->say(error->message);
        co_return;
    }
    self->say(QStringLiteral("Weighing scale saved"));
}

// Shared ending of the one-call actions: waits for the pending answer, then says its error or the
// success text. The pending task has its own copies of what it needs, so it completes even when
// the cubit is gone.
QCoro::Task<void> WeighingScaleSettingsCubit::report(QCoro::Task<zt_core::Resource<bool>> pending, QString success) {
    QPointer<WeighingScaleSettingsCubit> self(this);
    const zt_core::Resource<bool> answer = co_await std::move(pending);
    if (!self) co_return;
    if (const auto* error = std::get_if<zt_core::Error<bool>>(&answer)) {
        self->say(error->message);
        co_return;
    }
    self->say(std::move(success));
}

QCoro::Task<void> WeighingScaleSettingsCubit::removeScale(QString scaleId) {
    return report(removeAndDisconnect(scales_, session_, std::move(scaleId)), QStringLiteral("Weighing scale removed"));
}

QCoro::Task<void> WeighingScaleSettingsCubit::setDefaultScale(QString scaleId) {
    return report(scales_->setDefaultScale(std::move(scaleId)), QStringLiteral("Default weighing scale updated"));
}

QCoro::Task<void> WeighingScaleSettingsCubit::renameScale(QString scaleId, QString name) {
    return report(scales_->updateDisplayName(std::move(scaleId), std::move(name)), QStringLiteral("Weighing scale updated"));
}

}  // namespace rodi

#include "moc_weighing_scale_settings_cubit.cpp"
