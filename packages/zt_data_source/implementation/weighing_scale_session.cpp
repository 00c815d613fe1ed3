/*
 * Stores known weighing scales and runs the session with a connected one. Events pass from an
 * adapter's streams through the manager's own streams to the session, so the session stays
 * attached when the adapter changes. The session merges an incoming event into its single state
 * and publishes the result, while the manager lets one connect run at a time and queues the
 * others. Discovery combines the devices found with the saved scales.
 */
#include "zt_data_source/implementation/weighing_scale_session.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "zt_core/json/json_parse.h"
#include "zt_core/utils/enum_names.h"
#include "zt_database/daos/weighing_scale_dao.h"

namespace zt_data_source {

namespace {

// Throws when the metadata cannot be turned into texts, so a single bad row fails the whole list
// being read. Missing or empty metadata just leaves the map empty.
zt_core::WeighingScale scaleFromRow(const zt_database::SavedWeighingScale& row) {
    zt_core::WeighingScale scale;
    scale.id = row.id;
    scale.displayName = row.displayName;
    scale.systemName = row.systemName;
    scale.address = row.address;
    // Only the exact stored "usb" is USB; every other text is Bluetooth.
    scale.transportType =
        row.transportType == u"usb" ? zt_core::ScaleTransportType::usb : zt_core::ScaleTransportType::bluetooth;
    scale.isDefault = row.isDefault;
    scale.vendorId = row.vendorId;
    scale.productId = row.productId;
    scale.isBonded = row.isBonded;
    if (row.metadata && !row.metadata->isEmpty()) {
        const zt_core::Json object = zt_core::parseJsonTextOrLog(
            row.metadata->toStdString(), QStringLiteral("A scale's metadata"), QStringLiteral("WeighingScaleSession"));
        if (!object.is_object()) {
            throw std::runtime_error("scale " + row.id.toStdString() + ": metadata is not a JSON object");
        }
        for (const auto& [key, value] : object.items()) {
            // Numbers and nested values are refused instead of converted: {"baud":"9600"} is
            // accepted, {"baud":9600} throws.
            if (!value.is_string()) {
                throw std::runtime_error("scale " + row.id.toStdString() + ": metadata value is not a text");
            }
            scale.metadata.insert(QString::fromStdString(key), QString::fromStdString(value.get<std::string>()));
        }
    }
    return scale;
}

// Both times come from the caller, which knows whether a row existed before.
zt_database::SavedWeighingScale scaleToRow(const zt_core::WeighingScale& scale, qint64 createdAt, qint64 now) {
    zt_database::SavedWeighingScale row;
    row.id = scale.id;
    row.displayName = scale.displayName;
    row.systemName = scale.systemName;
    row.address = scale.address;
    // This name has to be exactly "usb" for a USB scale, or scaleFromRow would read it back as
    // Bluetooth.
    row.transportType = zt_core::enumValueName(scale.transportType);
    row.vendorId = scale.vendorId;
    row.productId = scale.productId;
    row.isDefault = scale.isDefault;
    row.isBonded = scale.isBonded;
    // An empty map leaves the column unset, which scaleFromRow turns back into an empty map.
    if (!scale.metadata.isEmpty()) {
        QJsonObject object;
        for (auto it = scale.metadata.begin(); it != scale.metadata.end(); ++it) object.insert(it.key(), it.value());
        row.metadata = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    row.createdAt = createdAt;
    row.updatedAt = now;
    return row;
}

}  // namespace

// An unknown or empty text falls through to disconnected, so an event that carries no status is
// treated as a loss of connection.
ScaleConnectionStatus scaleConnectionStatusFromText(const QString& text) {
    if (text == u"connecting") return ScaleConnectionStatus::connecting;
    if (text == u"connected") return ScaleConnectionStatus::connected;
    if (text == u"reconnecting") return ScaleConnectionStatus::reconnecting;
    if (text == u"failed") return ScaleConnectionStatus::failed;
    return ScaleConnectionStatus::disconnected;
}

QString toText(ScaleConnectionStatus status) {
    // There is no default label, which lets a compiler warn about an enumerator left out. The
    // disconnected case shares the final return with values outside the enum.
    switch (status) {
        case ScaleConnectionStatus::connecting: return QStringLiteral("connecting");
        case ScaleConnectionStatus::connected: return QStringLiteral("connected");
        case ScaleConnectionStatus::reconnecting: return QStringLiteral("reconnecting");
        case ScaleConnectionStatus::failed: return QStringLiteral("failed");
        case ScaleConnectionStatus::disconnected: break;
    }
    return QStringLiteral("disconnected");
}

// Adapters given the same streams share one channel; a null pointer gives the adapter a channel of
// its own, so streams_ is not null after construction.
BaseScaleTransportAdapter::BaseScaleTransportAdapter(std::shared_ptr<ScaleEventStreams> streams)
    : streams_(streams ? std::move(streams) : std::make_shared<ScaleEventStreams>()) {}

void BaseScaleTransportAdapter::emitConnection(const QString& status, const std::optional<QString>& message) {
    QVariantMap event{{QStringLiteral("status"), status}};
    // The key is left out when there is no message, and the session then keeps the message it
    // already has.
    if (message) event.insert(QStringLiteral("message"), *message);
    emit streams_->connectionEvent(event);
}

QCoro::Task<std::vector<zt_core::WeighingScale>> BaseScaleTransportAdapter::discoverScales() {
    co_return std::vector<zt_core::WeighingScale>{};
}

// The text " 1.25 kg\r\n" is sent on as "1.25 kg". A reading of nothing but white space is
// dropped, so it does not replace the last payload.
void BaseScaleTransportAdapter::emitReading(const QString& text) {
    const QString trimmed = text.trimmed();
    if (!trimmed.isEmpty()) emit streams_->reading(trimmed);
}

UnavailableScaleAdapter::UnavailableScaleAdapter(QString transportName, std::shared_ptr<ScaleEventStreams> streams)
    : BaseScaleTransportAdapter(std::move(streams)), transportName_(std::move(transportName)) {}

QCoro::Task<void> UnavailableScaleAdapter::connect(zt_core::WeighingScale scale) {
    (void)scale;
    const QString message = QStringLiteral("Weighing scale transport ") + transportName_ +
                            QStringLiteral(" is not available on this platform.");
    // Sent before the throw, so that listeners see the failed status whatever the caller does with
    // the exception.
    emitConnection(QStringLiteral("failed"), message);
    throw ScaleUnavailableError(message.toStdString());
    // Not reached, but it makes the body a coroutine: the exception is kept in the task and
    // surfaces at co_await, not at the call itself.
    co_return;
}

QCoro::Task<void> UnavailableScaleAdapter::disconnect() {
    emitConnection(QStringLiteral("disconnected"), QStringLiteral("Disconnected"));
    co_return;
}

AndroidBluetoothScaleAdapter::AndroidBluetoothScaleAdapter()
    : UnavailableScaleAdapter(QStringLiteral("bluetooth"), std::make_shared<ScaleEventStreams>()) {}

AndroidUsbScaleAdapter::AndroidUsbScaleAdapter(std::shared_ptr<ScaleEventStreams> streams)
    : UnavailableScaleAdapter(QStringLiteral("usb"), std::move(streams)) {}

// A maker, when set, decides for all transports. Otherwise a new adapter is built at each call, so
// two calls for the same transport do not return the same object.
std::shared_ptr<ScaleAdapter> ScaleAdapterFactory::adapterForTransport(zt_core::ScaleTransportType transport) const {
    if (maker_) return maker_(transport);
    if (transport == zt_core::ScaleTransportType::usb) return std::make_shared<WindowsUsbScaleAdapter>();
    return std::make_shared<WindowsBluetoothScaleAdapter>();
}

WeighingScaleManager::WeighingScaleManager(std::shared_ptr<ScaleAdapterFactory> factory,
                                           std::shared_ptr<ScaleEventStreams> streams)
    : factory_(std::move(factory)), streams_(std::move(streams)) {}

// Waits for the running connect to end; the turn passes on when it does,
// also when it failed.
struct WeighingScaleManager::ConnectTurn {
    WeighingScaleManager* manager;
    // With no connect running, the caller goes on without suspending.
    bool await_ready() const noexcept { return !manager->connecting_; }
    // Waiters are appended here and taken from the front, so connects run in the order in which
    // they were asked for.
    void await_suspend(std::coroutine_handle<> handle) { manager->waitingConnects_.push_back(handle); }
    // Takes the turn for a caller that did not have to wait. For a resumed one the flag is already
    // set by PassTurn.
    void await_resume() noexcept { manager->connecting_ = true; }
};

// Waits its turn, closes a different previous adapter, moves the event forwarding to the new one
// and then connects.
QCoro::Task<void> WeighingScaleManager::connectScale(zt_core::WeighingScale scale) {
    co_await ConnectTurn{this};
    // Being a destructor, it runs on a normal end and on an exception alike, so a failed connect
    // cannot block those waiting.
    struct PassTurn {
        WeighingScaleManager* manager;
        ~PassTurn() {
            manager->connecting_ = false;
            if (manager->waitingConnects_.empty()) return;
            const std::coroutine_handle<> next = manager->waitingConnects_.front();
            manager->waitingConnects_.pop_front();
            // The next connect holds the turn before anyone else can take it.
            manager->connecting_ = true;
            // Resumed from the event loop and not from here, so the next connect does not run
            // nested inside the end of this one.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [next] { next.resume(); }, Qt::QueuedConnection);
        }
    } passTurn{this};
    std::shared_ptr<ScaleAdapter> adapter = factory_->adapterForScale(scale);
    // The old adapter is closed while its events are still forwarded, so its closing event can
    // reach the session.
    if (current_ && current_ != adapter) {
        auto previous = current_->disconnect();
        co_await std::move(previous);
    }
    // Dropped also when the same adapter is bound again: kept, each reading
    // would reach the session once more per reconnection.
    QObject::disconnect(forwardEvents_);
    QObject::disconnect(forwardReadings_);
    current_ = adapter;
    // Forwarding is set up before the connect, so events sent while connecting are not lost. The
    // manager's streams are the receiver, so Qt drops these connections when they are destroyed.
    ScaleEventStreams* own = streams_.get();
    forwardEvents_ = QObject::connect(&adapter->streams(), &ScaleEventStreams::connectionEvent, own,
                                      &ScaleEventStreams::connectionEvent);
    forwardReadings_ =
        QObject::connect(&adapter->streams(), &ScaleEventStreams::reading, own, &ScaleEventStreams::reading);
    // If the count is 4 here and 5 after the connect, a disconnect was asked for in between, and
    // the fresh connection is closed again. The adapter must still be the current one for that.
    const quint64 disconnectsBefore = disconnects_;
    auto connecting = adapter->connect(std::move(scale));
    co_await std::move(connecting);
    if (disconnects_ != disconnectsBefore && current_ == adapter) {
        auto closing = adapter->disconnect();
        co_await std::move(closing);
    }
}

// Works on an adapter from the factory and leaves the current one and its forwarding alone. No
// adapter for the transport means an empty list, not an error.
QCoro::Task<std::vector<zt_core::WeighingScale>> WeighingScaleManager::discoverScales(
        zt_core::ScaleTransportType transport) {
    std::shared_ptr<ScaleAdapter> adapter = factory_->adapterForTransport(transport);
    if (!adapter) co_return std::vector<zt_core::WeighingScale>{};
    auto finding = adapter->discoverScales();
    co_return co_await std::move(finding);
}

QCoro::Task<void> WeighingScaleManager::disconnectScale() {
    // Raised before the check below, as connectScale compares this count to notice a disconnect
    // that came during its connect.
    ++disconnects_;
    if (!current_) co_return;
    // The local pointer keeps the adapter alive until it has closed, even if a connect replaces
    // the current one meanwhile.
    std::shared_ptr<ScaleAdapter> adapter = current_;
    auto closing = adapter->disconnect();
    co_await std::move(closing);
}

QCoro::Task<std::vector<zt_core::WeighingScale>> WeighingScaleRepositoryImpl::getSavedScales() {
    auto read = scales_->getAll();
    const auto rows = co_await std::move(read);
    std::vector<zt_core::WeighingScale> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(scaleFromRow(row));
    co_return out;
}

// The old row is read first so that saving a known scale again keeps its creation time; a new
// scale gets the same time for both fields.
QCoro::Task<void> WeighingScaleRepositoryImpl::saveScale(zt_core::WeighingScale scale) {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto existing = scales_->getByScaleId(scale.id);
    const auto stored = co_await std::move(existing);
    auto write = scales_->saveScale(scaleToRow(scale, stored ? stored->createdAt : now, now));
    co_await std::move(write);
}

QCoro::Task<void> WeighingScaleRepositoryImpl::setDefaultScale(QString scaleId) {
    auto write = scales_->setDefaultScale(std::move(scaleId));
    co_await std::move(write);
}

QCoro::Task<int> WeighingScaleRepositoryImpl::removeScale(QString scaleId) {
    auto write = scales_->deleteById(std::move(scaleId));
    co_return co_await std::move(write);
}

QCoro::Task<int> WeighingScaleRepositoryImpl::updateDisplayName(QString scaleId, QString displayName) {
    auto write = scales_->updateDisplayName(std::move(scaleId), std::move(displayName));
    co_return co_await std::move(write);
}

// Trouble can show up in two places, the query itself and the conversion of a row, and both are
// reported through the same error callback. Either callback may be empty.
std::unique_ptr<zt_database::WatchQuery> WeighingScaleRepositoryImpl::watchSavedScales(
    std::function<void(const std::vector<zt_core::WeighingScale>&)> onData, std::function<void(const QString&)> onError) {
    auto failed = [onError](std::exception_ptr failure) {
        if (!onError) return;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            onError(QString::fromUtf8(e.what()));
        } catch (...) {
            onError(QStringLiteral("The saved scales could not be read"));
        }
    };
    return scales_->watchAll(
        [onData = std::move(onData), onError](const auto& rows) {
            std::vector<zt_core::WeighingScale> out;
            try {
                for (const auto& row : rows) out.push_back(scaleFromRow(row));
            } catch (const std::exception& e) {
                if (onError) onError(QString::fromUtf8(e.what()));
                return;
            }
            if (onData) onData(out);
        },
        std::move(failed));
}

// The handlers capture this and use events_ as their context object, so Qt disconnects them when
// events_ is destroyed along with the session.
WeighingScaleSessionRepositoryImpl::WeighingScaleSessionRepositoryImpl(std::shared_ptr<WeighingScaleManager> manager,
                                                                       std::shared_ptr<WeighingScaleRepository> scales)
    : manager_(std::move(manager)), scales_(std::move(scales)) {
    ScaleEventStreams* source = &manager_->events();
    QObject::connect(source, &ScaleEventStreams::connectionEvent, &events_,
                     [this](const QVariantMap& event) { onConnectionEvent(event); });
    QObject::connect(source, &ScaleEventStreams::reading, &events_, [this](const QString& text) { onReading(text); });
}

// The state is replaced before the signal goes out, so a listener that asks for the current state
// sees the new one.
void WeighingScaleSessionRepositoryImpl::publish(ScaleSessionState next) {
    state_ = std::move(next);
    emit events_.stateChanged(state_);
}

// Starts from a copy of the current state, so a message or payload missing from the event keeps
// its previous value. The status is the exception, being set from every event.
void WeighingScaleSessionRepositoryImpl::onConnectionEvent(const QVariantMap& event) {
    ScaleSessionState next = state_;
    next.status = scaleConnectionStatusFromText(event.value(QStringLiteral("status")).toString());
    const QVariant message = event.value(QStringLiteral("message"));
    if (message.isValid() && !message.isNull()) next.message = message.toString();
    const QVariant raw = event.value(QStringLiteral("rawPayload"));
    if (raw.isValid() && !raw.isNull()) next.rawPayload = raw.toString();
    // The last text of a scale that dropped is no weight any more.
    if (next.status == ScaleConnectionStatus::disconnected && !(raw.isValid() && !raw.isNull())) next.rawPayload.reset();
    publish(std::move(next));
}

// The parsed weight goes out before the state change, while the state keeps the raw text.
void WeighingScaleSessionRepositoryImpl::onReading(const QString& text) {
    emit events_.weightReading(zt_core::WeightPayloadParser::parse(text));
    ScaleSessionState next = state_;
    next.rawPayload = text;
    publish(std::move(next));
}

QMetaObject::Connection WeighingScaleSessionRepositoryImpl::watchConnectionState(
    QObject* context, std::function<void(const ScaleSessionState&)> listener) {
    // The listener is called at once with the current state, so it need not wait for the next
    // change. It must not be empty.
    listener(state_);
    return QObject::connect(&events_, &ScaleSessionEvents::stateChanged, context, std::move(listener));
}

// Unlike the connection state, nothing is replayed: a late listener gets its first weight with the
// next reading.
QMetaObject::Connection WeighingScaleSessionRepositoryImpl::watchWeightReadings(
    QObject* context, std::function<void(const zt_core::WeightReading&)> listener) {
    return QObject::connect(&events_, &ScaleSessionEvents::weightReading, context, std::move(listener));
}

QCoro::Task<void> WeighingScaleSessionRepositoryImpl::connectToScale(zt_core::WeighingScale scale) {
    const bool again = state_.status == ScaleConnectionStatus::connected;
    // Published before the manager is asked, so the state shows even while this connect waits for
    // its turn. The message is emptied and the last payload kept; later changes come from the
    // adapter's events.
    publish({again ? ScaleConnectionStatus::reconnecting : ScaleConnectionStatus::connecting, scale, QString(),
             state_.rawPayload});
    auto connecting = manager_->connectScale(std::move(scale));
    co_await std::move(connecting);
}

QCoro::Task<std::vector<ScaleDiscoveryResult>> WeighingScaleSessionRepositoryImpl::discoverUsbScales() {
    return discoverScales(zt_core::ScaleTransportType::usb);
}

QCoro::Task<std::vector<ScaleDiscoveryResult>> WeighingScaleSessionRepositoryImpl::discoverBluetoothScales() {
    return discoverScales(zt_core::ScaleTransportType::bluetooth);
}

QCoro::Task<std::vector<ScaleDiscoveryResult>> WeighingScaleSessionRepositoryImpl::discoverScales(
        zt_core::ScaleTransportType transport) {
    auto finding = manager_->discoverScales(transport);
    const std::vector<zt_core::WeighingScale> found = co_await std::move(finding);
    auto reading = scales_->getSavedScales();
    const std::vector<zt_core::WeighingScale> saved = co_await std::move(reading);
    // The map points into the saved list, which therefore has to stay alive and unchanged until
    // the loop below is done.
    QMap<QString, const zt_core::WeighingScale*> savedById;
    for (const auto& scale : saved) savedById.insert(scale.id, &scale);
    std::vector<ScaleDiscoveryResult> out;
    out.reserve(found.size());
    for (const auto& scale : found) {
        if (const auto* known = savedById.value(scale.id, nullptr)) {
            // A found scale that is already saved takes the stored name and default flag, while
            // its other details come from the discovery. The true marks it as saved.
            out.push_back({scale.copyWith(known->displayName, known->isDefault), true});
        } else {
            out.push_back({scale, false});
        }
    }
    co_return out;
}

QCoro::Task<void> WeighingScaleSessionRepositoryImpl::disconnect() {
    auto closing = manager_->disconnectScale();
    co_await std::move(closing);
    // Replaces the whole state once the adapter has closed, so it overrides what the closing
    // events have published.
    publish(ScaleSessionState::disconnected());
}

}  // namespace zt_data_source
