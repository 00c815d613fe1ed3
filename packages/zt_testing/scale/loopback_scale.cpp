/*
 * Plays a scale without hardware: connects and discoveries are coroutines whose delay and outcome
 * the test sets beforehand through the hold flags and one-shot failure texts. Results reach the
 * session both ways, as connection events on the shared streams and as the task's own return or
 * exception. The factories at the end hand out adapters the test already holds, so it can steer
 * the very object a session uses.
 */
#include "zt_testing/scale/loopback_scale.h"

#include <chrono>
#include <stdexcept>

#include <qcoro/qcorotimer.h>

namespace zt_testing {

LoopbackScaleAdapter::LoopbackScaleAdapter(std::shared_ptr<zt_data_source::ScaleEventStreams> streams)
    : BaseScaleTransportAdapter(std::move(streams)) {}

QCoro::Task<void> LoopbackScaleAdapter::connect(zt_core::WeighingScale) {
    ++connects_;
    // Waits by 5 ms timer sleeps, so the event loop keeps turning and the test can see
    // connectWaiting() and release the hold.
    waiting_ = holding_;
    while (holding_) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    waiting_ = false;
    if (!failure_.isEmpty()) {
        // Read only after the hold ends, so a failure set while a connect waits still hits that
        // connect. The exchange empties the text, and the next connect succeeds.
        const QString message = std::exchange(failure_, QString());
        emitConnection(QStringLiteral("failed"), message);
        throw std::runtime_error(message.toStdString());
    }
    emitConnection(QStringLiteral("connected"), std::nullopt);
    co_return;
}

QCoro::Task<void> LoopbackScaleAdapter::disconnect() {
    emitConnection(QStringLiteral("disconnected"), std::nullopt);
    co_return;
}

QCoro::Task<std::vector<zt_core::WeighingScale>> LoopbackScaleAdapter::discoverScales() {
    ++discoveries_;
    while (holdingDiscovery_) co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    if (!discoveryFailure_.isEmpty()) {
        // Unlike a failed connect, this one is only thrown; no connection event goes out.
        const QString message = std::exchange(discoveryFailure_, QString());
        throw std::runtime_error(message.toStdString());
    }
    // A copy: the task's promise takes what it is handed by move.
    std::vector<zt_core::WeighingScale> found = discovered;
    co_return found;
}

std::shared_ptr<zt_data_source::ScaleAdapterFactory> loopbackScaleFactory(std::shared_ptr<LoopbackScaleAdapter> usb,
                                                                          std::shared_ptr<LoopbackScaleAdapter> bluetooth) {
    return std::make_shared<zt_data_source::ScaleAdapterFactory>(
        [usb, bluetooth](zt_core::ScaleTransportType transport) -> std::shared_ptr<zt_data_source::ScaleAdapter> {
            // Every transport other than bluetooth gets the usb adapter.
            return transport == zt_core::ScaleTransportType::bluetooth ? bluetooth : usb;
        });
}

std::shared_ptr<zt_data_source::ScaleAdapterFactory> loopbackScaleFactory(std::shared_ptr<LoopbackScaleAdapter> scale) {
    return std::make_shared<zt_data_source::ScaleAdapterFactory>(
        [scale](zt_core::ScaleTransportType) -> std::shared_ptr<zt_data_source::ScaleAdapter> { return scale; });
}

}  // namespace zt_testing
