#include "zt_testing/scale/loopback_scale.h"

#include <stdexcept>

namespace zt_testing {

LoopbackScaleAdapter::LoopbackScaleAdapter(std::shared_ptr<zt_data_source::ScaleEventStreams> streams)
    : BaseScaleTransportAdapter(std::move(streams)) {}

QCoro::Task<void> LoopbackScaleAdapter::connect(zt_core::WeighingScale) {
    ++connects_;
    if (!failure_.isEmpty()) {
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

std::shared_ptr<zt_data_source::ScaleAdapterFactory> loopbackScaleFactory(std::shared_ptr<LoopbackScaleAdapter> scale) {
    return std::make_shared<zt_data_source::ScaleAdapterFactory>(
        [scale](zt_core::ScaleTransportType) -> std::shared_ptr<zt_data_source::ScaleAdapter> { return scale; });
}

}  // namespace zt_testing
