#include "zt_data_source/implementation/weighing_scale_session.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include "zt_core/utils/enum_names.h"
#include "zt_database/daos/weighing_scale_dao.h"

namespace zt_data_source {

namespace {

QVariantMap scaleEvent(const char* status, const QString& message) {
    return {{QStringLiteral("status"), QString::fromLatin1(status)}, {QStringLiteral("message"), message}};
}

zt_core::WeighingScale scaleFromRow(const zt_database::SavedWeighingScale& row) {
    zt_core::WeighingScale scale;
    scale.id = row.id;
    scale.displayName = row.displayName;
    scale.systemName = row.systemName;
    scale.address = row.address;
    scale.transportType = zt_core::scaleTransportTypeFromName(row.transportType);
    scale.isDefault = row.isDefault;
    scale.vendorId = row.vendorId;
    scale.productId = row.productId;
    scale.isBonded = row.isBonded;
    if (row.metadata) {
        const QJsonObject object = QJsonDocument::fromJson(row.metadata->toUtf8()).object();
        for (auto it = object.begin(); it != object.end(); ++it) scale.metadata.insert(it.key(), it.value().toString());
    }
    return scale;
}

zt_database::SavedWeighingScale scaleToRow(const zt_core::WeighingScale& scale, qint64 createdAt, qint64 now) {
    zt_database::SavedWeighingScale row;
    row.id = scale.id;
    row.displayName = scale.displayName;
    row.systemName = scale.systemName;
    row.address = scale.address;
    row.transportType = zt_core::enumValueName(scale.transportType);
    row.vendorId = scale.vendorId;
    row.productId = scale.productId;
    row.isDefault = scale.isDefault;
    row.isBonded = scale.isBonded;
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

UnavailableScaleAdapter::UnavailableScaleAdapter(QString transportName, std::shared_ptr<ScaleEventStreams> streams)
    : transportName_(std::move(transportName)), streams_(std::move(streams)) {}

QCoro::Task<void> UnavailableScaleAdapter::connect(zt_core::WeighingScale scale) {
    (void)scale;
    const QString message = QStringLiteral("Weighing scale transport ") + transportName_ +
                            QStringLiteral(" is not available on this platform.");
    emit streams_->connectionEvent(scaleEvent("failed", message));
    throw ScaleUnavailableError(message.toStdString());
    co_return;
}

QCoro::Task<void> UnavailableScaleAdapter::disconnect() {
    emit streams_->connectionEvent(scaleEvent("disconnected", QStringLiteral("Disconnected")));
    co_return;
}

AndroidBluetoothScaleAdapter::AndroidBluetoothScaleAdapter()
    : UnavailableScaleAdapter(QStringLiteral("bluetooth"), std::make_shared<ScaleEventStreams>()) {}

AndroidUsbScaleAdapter::AndroidUsbScaleAdapter(std::shared_ptr<ScaleEventStreams> streams)
    : UnavailableScaleAdapter(QStringLiteral("usb"), std::move(streams)) {}

WindowsBluetoothScaleAdapter::WindowsBluetoothScaleAdapter()
    : UnavailableScaleAdapter(QStringLiteral("bluetooth"), std::make_shared<ScaleEventStreams>()) {}

WindowsUsbScaleAdapter::WindowsUsbScaleAdapter()
    : UnavailableScaleAdapter(QStringLiteral("usb"), std::make_shared<ScaleEventStreams>()) {}

std::shared_ptr<ScaleAdapter> ScaleAdapterFactory::adapterForTransport(zt_core::ScaleTransportType transport) const {
    if (transport == zt_core::ScaleTransportType::usb) return std::make_shared<WindowsUsbScaleAdapter>();
    return std::make_shared<WindowsBluetoothScaleAdapter>();
}

WeighingScaleManager::WeighingScaleManager(std::shared_ptr<ScaleAdapterFactory> factory,
                                           std::shared_ptr<ScaleEventStreams> streams)
    : factory_(std::move(factory)), streams_(std::move(streams)) {}

QCoro::Task<void> WeighingScaleManager::connectScale(zt_core::WeighingScale scale) {
    std::shared_ptr<ScaleAdapter> adapter = factory_->adapterForScale(scale);
    if (current_ && current_ != adapter) {
        auto previous = current_->disconnect();
        co_await std::move(previous);
        QObject::disconnect(forwardEvents_);
        QObject::disconnect(forwardReadings_);
    }
    current_ = adapter;
    ScaleEventStreams* own = streams_.get();
    forwardEvents_ = QObject::connect(&adapter->streams(), &ScaleEventStreams::connectionEvent, own,
                                      &ScaleEventStreams::connectionEvent);
    forwardReadings_ =
        QObject::connect(&adapter->streams(), &ScaleEventStreams::reading, own, &ScaleEventStreams::reading);
    auto connecting = adapter->connect(std::move(scale));
    co_await std::move(connecting);
}

QCoro::Task<void> WeighingScaleManager::disconnectScale() {
    if (!current_) co_return;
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

QCoro::Task<int> WeighingScaleRepositoryImpl::deleteScale(QString scaleId) {
    auto write = scales_->deleteById(std::move(scaleId));
    co_return co_await std::move(write);
}

QCoro::Task<void> WeighingScaleSessionRepositoryImpl::connectToScale(zt_core::WeighingScale scale) {
    const bool again = state_.status == u"connected";
    state_ = {again ? QStringLiteral("reconnecting") : QStringLiteral("connecting"), scale, QString()};
    try {
        auto connecting = manager_->connectScale(scale);
        co_await std::move(connecting);
        state_.status = QStringLiteral("connected");
    } catch (const std::exception& e) {
        state_ = {QStringLiteral("failed"), scale, QString::fromUtf8(e.what())};
        throw;
    }
}

QCoro::Task<void> WeighingScaleSessionRepositoryImpl::disconnect() {
    auto closing = manager_->disconnectScale();
    co_await std::move(closing);
    state_ = ScaleSessionState{};
}

}  // namespace zt_data_source
