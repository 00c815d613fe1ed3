#include "rodi/domain/billing/cubits/weighing_scale_session_cubit.h"

#include <QPointer>

#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

WeighingScaleSessionCubit::WeighingScaleSessionCubit(
    std::shared_ptr<zt_data_source::WeighingScaleRepository> scales,
    std::shared_ptr<zt_data_source::WeighingScaleSessionRepository> session, QObject* parent)
    : Cubit(WeighingScaleSessionState{}, parent),
      scales_(scales ? std::move(scales) : zt_core::CoreDependencyInjection::inject<zt_data_source::WeighingScaleRepository>()),
      session_(session ? std::move(session)
                       : zt_core::CoreDependencyInjection::inject<zt_data_source::WeighingScaleSessionRepository>()) {
    watchingState_ = session_->watchConnectionState(this, [this](const zt_data_source::ScaleSessionState& next) {
        publish([&](WeighingScaleSessionState& s) {
            s.connectionState = next;
            // A scale that went away has no weight to offer any more.
            if (next.status == zt_data_source::ScaleConnectionStatus::disconnected ||
                next.status == zt_data_source::ScaleConnectionStatus::failed) {
                s.latestReading.reset();
            }
        });
    });
    watchingReadings_ = session_->watchWeightReadings(this, [this](const zt_core::WeightReading& reading) {
        publish([&](WeighingScaleSessionState& s) { s.latestReading = reading; });
    });
    zt_logging::runGuarded(loadSavedScales(), QStringLiteral("WeighingScaleSessionCubit"));
}

void WeighingScaleSessionCubit::publish(std::function<void(WeighingScaleSessionState&)> change) {
    WeighingScaleSessionState next = state();
    change(next);
    emitState(std::move(next));
}

QCoro::Task<void> WeighingScaleSessionCubit::loadSavedScales() {
    QPointer<WeighingScaleSessionCubit> self(this);
    const auto scales = scales_;
    std::vector<zt_core::WeighingScale> saved = co_await scales->getSavedScales();
    if (!self) co_return;
    publish([&](WeighingScaleSessionState& s) { s.savedScales = saved; });
    co_await self->reconnectDefaultScaleIfNeeded();
}

QCoro::Task<void> WeighingScaleSessionCubit::reconnectDefaultScaleIfNeeded() {
    if (state().savedScales.empty() || state().selectedScaleId) co_return;
    for (const auto& scale : state().savedScales) {
        if (!scale.isDefault) continue;
        const zt_core::WeighingScale chosen = scale;
        publish([&](WeighingScaleSessionState& s) { s.selectedScaleId = chosen.id; });
        co_await connect(chosen);
        co_return;
    }
}

void WeighingScaleSessionCubit::close() {
    QObject::disconnect(watchingState_);
    QObject::disconnect(watchingReadings_);
}

QCoro::Task<void> WeighingScaleSessionCubit::selectScale(QString id) {
    QPointer<WeighingScaleSessionCubit> self(this);
    std::optional<zt_core::WeighingScale> chosen;
    for (const auto& scale : state().savedScales) {
        if (!id.isEmpty() && id != QLatin1String("-1") && scale.id == id) chosen = scale;
    }
    const bool clearing = id.isEmpty() || id == QLatin1String("-1");
    if (!chosen && !clearing) co_return;  // not a saved scale: nothing changes
    if (!chosen) {
        publish([&](WeighingScaleSessionState& s) {
            s.selectedScaleId = id == QLatin1String("-1") ? std::optional<QString>(id) : std::nullopt;
            s.latestReading.reset();
        });
        const auto session = session_;
        co_await session->disconnect();
        co_return;
    }
    publish([&](WeighingScaleSessionState& s) { s.selectedScaleId = chosen->id; });
    co_await connect(*chosen);
}

QCoro::Task<void> WeighingScaleSessionCubit::connect(zt_core::WeighingScale scale) {
    QPointer<WeighingScaleSessionCubit> self(this);
    const auto session = session_;
    QString failure;
    try {
        co_await session->connectToScale(scale);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    if (!self || failure.isEmpty()) co_return;
    publish([&](WeighingScaleSessionState& s) {
        s.connectionState.status = zt_data_source::ScaleConnectionStatus::failed;
        s.connectionState.scale = scale;
        s.connectionState.message = failure;
    });
}

}  // namespace rodi

#include "moc_weighing_scale_session_cubit.cpp"
