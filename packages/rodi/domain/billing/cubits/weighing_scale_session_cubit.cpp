/*
 * Merges three subscriptions, to the saved scales, the session's connection state and its weight
 * readings, into one state a weighing page can draw. Their callbacks emit changed copies of the
 * current state, so a new reading leaves the selection and the connection alone. Choosing a scale
 * emits the choice first and then asks the shared session to connect; the outcome comes back
 * through the connection subscription, and connect() reports a failure itself where that stayed
 * silent. A session stream that ends with an error is flagged and subscribed again at the next
 * connect or clearing.
 */
#include "rodi/domain/billing/cubits/weighing_scale_session_cubit.h"

#include <QPointer>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

using zt_data_source::ScaleConnectionStatus;
using zt_data_source::ScaleSessionState;

namespace {

const QString kSessionTag = QStringLiteral("WeighingScaleSessionCubit");

// A reading kept for what it said, no longer taken as a weight.
std::optional<zt_core::WeightReading> distrusted(std::optional<zt_core::WeightReading> reading) {
    // Only the flag changes, the other fields survive; an absent reading stays absent.
    if (reading) reading->isValid = false;
    return reading;
}

}  // namespace

WeighingScaleSessionState WeighingScaleSessionState::copyWith(
    std::optional<std::vector<zt_core::WeighingScale>> scales, std::variant<KeepSelection, std::optional<QString>> selection,
    std::optional<ScaleSessionState> connection, std::optional<zt_core::WeightReading> reading) const {
    WeighingScaleSessionState next = *this;
    if (scales) next.savedScales = std::move(*scales);
    // KeepSelection fails this get_if and leaves the id alone, while an optional without a value
    // passes it and clears the id. The plain optionals cannot tell the two apart, so a reading
    // once set can be replaced but not removed.
    if (auto* chosen = std::get_if<std::optional<QString>>(&selection)) next.selectedScaleId = std::move(*chosen);
    if (connection) next.connectionState = std::move(*connection);
    if (reading) next.latestReading = std::move(*reading);
    return next;
}

WeighingScaleSessionCubit::WeighingScaleSessionCubit(std::shared_ptr<WeighingScaleUseCase> scales,
                                                     std::shared_ptr<WeighingScaleSessionUseCase> session, QObject* parent)
    : Cubit(WeighingScaleSessionState{}, parent),
      scales_(scales ? std::move(scales) : zt_core::CoreDependencyInjection::inject<WeighingScaleUseCase>()),
      session_(session ? std::move(session) : zt_core::CoreDependencyInjection::inject<WeighingScaleSessionUseCase>()) {
    followSavedScales();
    followConnection();
    followReadings();
}

void WeighingScaleSessionCubit::followSavedScales() {
    QPointer<WeighingScaleSessionCubit> self(this);
    savedWatch_ = scales_->watchSavedScales([self](const zt_core::Resource<std::vector<zt_core::WeighingScale>>& item) {
        // The guard turns null when the cubit is destroyed, and closed_ covers the time between
        // close() and destruction.
        if (!self || self->closed_) return;
        if (!zt_core::isResult(item)) {
            // The list stays as it was; nothing more comes of this stream.
            self->emitState(self->state().copyWith());
            return;
        }
        // The list must be in the state before the reconnect below, which reads savedScales from
        // there.
        self->emitState(
            self->state().copyWith(std::get<zt_core::Result<std::vector<zt_core::WeighingScale>>>(item).data));
        // Not awaited: the next list is taken as soon as it arrives.
        zt_logging::runGuarded(self->reconnectDefaultScaleIfNeeded(), kSessionTag);
    });
}

void WeighingScaleSessionCubit::followConnection() {
    // Cleared before subscribing, so an error delivered during the call itself still leaves the
    // flag set.
    connectionEnded_ = false;
    QPointer<WeighingScaleSessionCubit> self(this);
    connectionWatch_ = session_->watchConnectionState([self](const zt_core::Resource<ScaleSessionState>& item) {
        if (!self || self->closed_) return;
        if (!zt_core::isResult(item)) {
            self->connectionEnded_ = true;
            self->onSessionStreamLost();
            return;
        }
        const ScaleSessionState& next = std::get<zt_core::Result<ScaleSessionState>>(item).data;
        // A scale that went away has no weight to offer any more.
        const bool gone = next.status == ScaleConnectionStatus::disconnected || next.status == ScaleConnectionStatus::failed;
        // For any other status the nullopt means "keep", so a valid reading stays valid through
        // the change.
        self->emitState(self->state().copyWith(std::nullopt, {}, next,
                                               gone ? distrusted(self->state().latestReading) : std::nullopt));
    });
}

void WeighingScaleSessionCubit::followReadings() {
    readingsEnded_ = false;
    QPointer<WeighingScaleSessionCubit> self(this);
    readingsWatch_ = session_->watchWeightReadings([self](const zt_core::Resource<zt_core::WeightReading>& item) {
        if (!self || self->closed_) return;
        if (!zt_core::isResult(item)) {
            self->readingsEnded_ = true;
            self->onSessionStreamLost();
            return;
        }
        self->emitState(
            self->state().copyWith(std::nullopt, {}, std::nullopt, std::get<zt_core::Result<zt_core::WeightReading>>(item).data));
    });
}

// An error on either stream ends here and looks like a failed connection that keeps the last known
// scale. The selection stays too, so choosing that scale again can reconnect it.
void WeighingScaleSessionCubit::onSessionStreamLost() {
    ScaleSessionState lost;
    lost.status = ScaleConnectionStatus::failed;
    lost.scale = state().connectionState.scale;
    lost.message = connectionLostMessage();
    emitState(state().copyWith(std::nullopt, {}, lost, distrusted(state().latestReading)));
}

QCoro::Task<void> WeighingScaleSessionCubit::reconnectDefaultScaleIfNeeded() {
    // Any value in selectedScaleId counts as a choice, "-1" included, so the next list does not
    // overrule somebody who wanted no scale.
    if (closed_ || state().savedScales.empty() || state().selectedScaleId) co_return;
    for (const auto& scale : state().savedScales) {
        if (!scale.isDefault) continue;
        // A copy, since emitting replaces the state whose vector the loop variable refers into.
        const zt_core::WeighingScale chosen = scale;
        // Chosen before the await: a second list arriving while the scale still connects finds a
        // selection and starts no second connect.
        emitState(state().copyWith(std::nullopt, std::optional<QString>(chosen.id)));
        co_await connect(chosen);
        co_return;
    }
}

void WeighingScaleSessionCubit::close() {
    // Set first, so an item arriving while the subscriptions are dropped is ignored.
    closed_ = true;
    savedWatch_.reset();
    connectionWatch_.reset();
    readingsWatch_.reset();
}

QCoro::Task<void> WeighingScaleSessionCubit::selectScale(QString id) {
    // Both values disconnect but are stored differently: "" leaves no selection, so the next saved
    // list connects the default scale again, while "-1" is kept as a choice and prevents that.
    const bool clearing = id.isEmpty() || id == QLatin1String("-1");
    std::optional<zt_core::WeighingScale> chosen;
    if (!clearing) {
        for (const auto& scale : state().savedScales) {
            if (scale.id == id) {
                chosen = scale;
                break;
            }
        }
        if (!chosen) co_return;  // not a saved scale: nothing changes
    }
    if (!chosen) {
        // A broken stream must be followed again before the disconnect, or the resulting status
        // would not reach the page.
        followAgainWhereEnded();
        emitState(state().copyWith(std::nullopt, id.isEmpty() ? std::optional<QString>() : std::optional<QString>(id),
                                   std::nullopt, distrusted(state().latestReading)));
        // Held locally because the cubit may be destroyed while the disconnect is awaited; no
        // member is touched afterwards.
        const auto session = session_;
        co_await session->disconnect();
        co_return;
    }
    emitState(state().copyWith(std::nullopt, std::optional<QString>(chosen->id)));
    co_await connect(*chosen);
}

void WeighingScaleSessionCubit::followAgainWhereEnded() {
    if (closed_) return;
    // One flag for each stream, so a healthy subscription is left running when only the other
    // broke off.
    if (connectionEnded_) followConnection();
    if (readingsEnded_) followReadings();
}

QCoro::Task<void> WeighingScaleSessionCubit::connect(zt_core::WeighingScale scale) {
    // A new connection (the page's retry among them) follows a stream that
    // broke off again, so its readings reach the page.
    followAgainWhereEnded();
    // After the await only this guard, the local session and the by-value scale are used, as the
    // cubit can be gone by then.
    QPointer<WeighingScaleSessionCubit> self(this);
    const auto session = session_;
    QString failure;
    try {
        const zt_core::Resource<bool> answer = co_await session->connectToScale(scale);
        // The transport's own messages come through the connection state. A
        // connect that failed without saying so there would leave the page
        // "connecting" for good, so its error stands in, while this scale is
        // still the chosen one.
        if (const auto* error = std::get_if<zt_core::Error<bool>>(&answer);
            error && self && self->state().selectedScaleId == scale.id &&
            self->state().connectionState.status != ScaleConnectionStatus::failed) {
            failure = error->message;
        }
    } catch (const std::exception& e) {
        // An exception becomes a failed state as well, so the callers can await this without a
        // handler.
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("The scale could not be connected");
    }
    if (!self || failure.isEmpty()) co_return;
    ScaleSessionState failed;
    failed.status = ScaleConnectionStatus::failed;
    failed.scale = scale;
    failed.message = failure;
    // Changes the connection only: the selection still names the scale that failed.
    self->emitState(self->state().copyWith(std::nullopt, {}, failed));
}

}  // namespace rodi

#include "moc_weighing_scale_session_cubit.cpp"
