/*
 * Turns scale operations into Resources and live scale data into subscriptions. Writes and
 * connection changes are run by scaleOutcome, which makes every exception an Error, while one-off
 * reads and discoveries use resourceOf. The two session streams share sessionStream, where the
 * returned context object is what keeps the listener connected. The saved-scales stream gets its
 * subscription from the repository instead, and so reports its failures differently.
 */
#include "rodi/domain/usecases/devices/scale_use_cases.h"

#include <exception>
#include <stdexcept>

#include "rodi/domain/usecases/use_case_support.h"
#include "zt_core/network/caught_failure.h"
#include "zt_data_source/repository/weighing_scale_repositories.h"
#include "zt_database/database/watch_query.h"

namespace rodi {

namespace {

// The settings page shows the failure's own text; the code is always -1, a
// scale write has no server code to pass on.
QCoro::Task<zt_core::Resource<bool>> scaleOutcome(QCoro::Task<void> pending, QString name) {
    // Holds the exception beyond the catch block, so that it can be classified and reported after
    // the handler has ended.
    std::exception_ptr failure;
    try {
        co_await std::move(pending);
        co_return zt_core::Result<bool>{true};
    } catch (...) {
        failure = std::current_exception();
    }
    const QString text = zt_core::detail::classifyFailure(failure).message;
    // The name serves only this report; the Error carries the text alone.
    zt_core::reportCaughtFailure(text, name);
    co_return zt_core::Error<bool>{text, -1};
}

// A session stream: the repository's listener bound to a context the
// subscription owns. A watch that throws, or that could not be connected,
// ends the stream with its one Error at once.
template <typename T, typename Watch>
ScaleSubscription sessionStream(ResourceStreamData<T> onData, Watch watch) {
    // The listener is tied to this object, and Qt drops a connection when its context object is
    // destroyed. Deleting the subscription is therefore all it takes to stop the stream.
    auto context = std::make_unique<QObject>();
    auto [data, error] = resourceStream<T>(std::move(onData));
    try {
        const QMetaObject::Connection connection = watch(context.get(), data);
        // An invalid connection raises no exception by itself. Throwing here sends it down the
        // same path as a watch that throws, so both end in the one error call below.
        if (!connection) throw std::runtime_error("The scale session cannot be followed");
    } catch (...) {
        error(std::current_exception());
    }
    // Returned after a failure too, so a non-null subscription does not prove that the stream is
    // running. The error listener has already been called by then, before the caller holds the
    // subscription.
    return context;
}

}  // namespace

using zt_data_source::WeighingScaleRepository;
using zt_data_source::WeighingScaleSessionRepository;

QCoro::Task<zt_core::Resource<std::vector<zt_core::WeighingScale>>> WeighingScaleUseCase::getSavedScales() {
    return resourceOf<std::vector<zt_core::WeighingScale>>(scales_,
                                                           [](WeighingScaleRepository& r) { return r.getSavedScales(); });
}

ScaleSubscription WeighingScaleUseCase::watchSavedScales(ResourceStreamData<std::vector<zt_core::WeighingScale>> onData) {
    auto listeners = resourceStream<std::vector<zt_core::WeighingScale>>(std::move(onData));
    auto data = listeners.first;
    auto error = listeners.second;
    try {
        // A failure that comes later arrives as text and is wrapped in an exception, because the
        // error listener takes an exception_ptr. One thrown while the watch is set up is caught
        // below and passed on with its own type.
        return scales_->watchSavedScales(data, [error](const QString& text) {
            error(std::make_exception_ptr(std::runtime_error(text.toStdString())));
        });
    } catch (...) {
        error(std::current_exception());
        // Unlike the session streams, a failed start gives null here, so callers must not
        // dereference the subscription unchecked.
        return nullptr;
    }
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleUseCase::saveScale(zt_core::WeighingScale scale) {
    return scaleOutcome(heldCall(scales_, [s = std::move(scale)](WeighingScaleRepository& r) { return r.saveScale(s); }),
                        QStringLiteral("Save Weighing Scale"));
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleUseCase::removeScale(QString scaleId) {
    // This lambda coroutine takes its data as parameters and captures nothing: parameters are kept
    // in the coroutine frame, whereas captures would die with the lambda when this method returns.
    // It also drops whatever the awaited call gives, leaving the Task<void> that scaleOutcome
    // expects.
    auto remove = [](std::shared_ptr<WeighingScaleRepository> r, QString id) -> QCoro::Task<void> {
        co_await r->removeScale(id);
    };
    return scaleOutcome(remove(scales_, std::move(scaleId)), QStringLiteral("Remove Weighing Scale"));
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleUseCase::setDefaultScale(QString scaleId) {
    return scaleOutcome(
        heldCall(scales_, [id = std::move(scaleId)](WeighingScaleRepository& r) { return r.setDefaultScale(id); }),
        QStringLiteral("Set Default Weighing Scale"));
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleUseCase::updateDisplayName(QString scaleId, QString name) {
    // Built like the remove step above. Since the awaited value is dropped, a rename that matched
    // no scale still answers true, as long as nothing was thrown.
    auto rename = [](std::shared_ptr<WeighingScaleRepository> r, QString id, QString name) -> QCoro::Task<void> {
        co_await r->updateDisplayName(id, name);
    };
    return scaleOutcome(rename(scales_, std::move(scaleId), std::move(name)), QStringLiteral("Update Weighing Scale Name"));
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleSessionUseCase::connectToScale(zt_core::WeighingScale scale) {
    return scaleOutcome(
        heldCall(session_, [s = std::move(scale)](WeighingScaleSessionRepository& r) { return r.connectToScale(s); }),
        QStringLiteral("Connect To Weighing Scale"));
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleSessionUseCase::disconnect() {
    return scaleOutcome(heldCall(session_, [](WeighingScaleSessionRepository& r) { return r.disconnect(); }),
                        QStringLiteral("Disconnect Weighing Scale"));
}

QCoro::Task<zt_core::Resource<bool>> WeighingScaleSessionUseCase::disconnectScale(QString scaleId) {
    // A copy, so the id compared below cannot change with the session. No current scale, or
    // another one, answers true, and the caller cannot tell that from a real disconnect.
    const std::optional<zt_core::WeighingScale> current = session_->currentState().scale;
    if (!current || current->id != scaleId) co_return zt_core::Result<bool>{true};
    auto closing = disconnect();
    co_return co_await std::move(closing);
}

ScaleSubscription WeighingScaleSessionUseCase::watchConnectionState(
    ResourceStreamData<zt_data_source::ScaleSessionState> onData) {
    // The captured session pointer lasts only for the set-up call; what the caller receives is the
    // context object alone.
    return sessionStream<zt_data_source::ScaleSessionState>(std::move(onData), [session = session_](QObject* context, auto listener) {
        return session->watchConnectionState(context, std::move(listener));
    });
}

ScaleSubscription WeighingScaleSessionUseCase::watchWeightReadings(ResourceStreamData<zt_core::WeightReading> onData) {
    return sessionStream<zt_core::WeightReading>(std::move(onData), [session = session_](QObject* context, auto listener) {
        return session->watchWeightReadings(context, std::move(listener));
    });
}

QCoro::Task<zt_core::Resource<std::vector<zt_data_source::ScaleDiscoveryResult>>>
WeighingScaleSessionUseCase::discoverBluetoothScales() {
    return resourceOf<std::vector<zt_data_source::ScaleDiscoveryResult>>(
        session_, [](WeighingScaleSessionRepository& r) { return r.discoverBluetoothScales(); });
}

QCoro::Task<zt_core::Resource<std::vector<zt_data_source::ScaleDiscoveryResult>>>
WeighingScaleSessionUseCase::discoverUsbScales() {
    return resourceOf<std::vector<zt_data_source::ScaleDiscoveryResult>>(
        session_, [](WeighingScaleSessionRepository& r) { return r.discoverUsbScales(); });
}

}  // namespace rodi
