#include "zt_data_source/implementation/socket_repositories_impl.h"

#include "zt_core/service_locator/service_locator.h"
#include "zt_core/socket_engine/online_order_socket.h"
#include "zt_core/socket_engine/realtime_update_listener.h"
#include "zt_core/utils/dev_log.h"
#include "zt_data_source/implementation/repository_calls.h"
#include "zt_database/daos/dedo_dodi_socket_event_key_dao.h"
#include "zt_database/daos/dedo_dodi_socket_sync_queue_dao.h"
#include "zt_database/database/watch_query.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_network/data/network/api_service.h"

namespace zt_data_source {

namespace {

using Queue = zt_database::DedoDodiSocketSyncQueueDao;
using EventKeys = zt_database::DedoDodiSocketEventKeyDao;

const QString kRealtimeLogName = QStringLiteral("RealtimeRepository");

}  // namespace

QCoro::Task<void> DedoDodiSocketSyncRepositoryImpl::upsertTask(qint64 createdAtMillis, QString eventIdempotencyKey,
                                                               QString eventName, int priority, zt_core::Json request,
                                                               std::optional<QString> tableId) {
    return accessorResult(dao_, &Queue::upsertTask, createdAtMillis, std::move(eventIdempotencyKey),
                          std::move(eventName), priority, std::move(request), std::move(tableId),
                          Queue::LastErrorOnRewrite::kept);
}

QCoro::Task<std::vector<zt_database::DedoDodiSocketSyncQueueRecord>> DedoDodiSocketSyncRepositoryImpl::getPendingTasks() {
    return accessorResult(dao_, &Queue::getPendingTasks);
}

QCoro::Task<std::optional<zt_database::DedoDodiSocketSyncQueueRecord>>
DedoDodiSocketSyncRepositoryImpl::getByIdempotencyKey(QString eventIdempotencyKey) {
    return accessorResult(dao_, &Queue::getByIdempotencyKey, std::move(eventIdempotencyKey));
}

QCoro::Task<void> DedoDodiSocketSyncRepositoryImpl::markAttemptFailed(QString error, QString eventIdempotencyKey) {
    return accessorResult(dao_, &Queue::markAttemptFailed, std::move(error), std::move(eventIdempotencyKey));
}

QCoro::Task<void> DedoDodiSocketSyncRepositoryImpl::deleteByIdempotencyKey(QString eventIdempotencyKey) {
    return accessorResult(dao_, &Queue::deleteByIdempotencyKey, std::move(eventIdempotencyKey));
}

QCoro::Task<void> DedoDodiSocketSyncRepositoryImpl::deleteTasksByTableIds(QStringList tableIds) {
    return accessorResult(dao_, &Queue::deleteTasksByTableIds, std::move(tableIds));
}

std::unique_ptr<zt_database::WatchQuery> DedoDodiSocketSyncRepositoryImpl::observePendingTableIds(
    std::function<void(const QSet<QString>&)> onData) {
    return dao_->watchPendingTableIds(std::move(onData));
}

QCoro::Task<void> DedoDodiSocketSyncRepositoryImpl::recordEventKey(QString eventKey, QString eventName, QString kind,
                                                                   qint64 atMillis) {
    return accessorResult(keys_, &EventKeys::recordKey, std::move(eventKey), std::move(eventName), std::move(kind),
                          atMillis);
}

QCoro::Task<std::optional<QString>> DedoDodiSocketSyncRepositoryImpl::eventKeyKind(QString eventKey) {
    return accessorResult(keys_, &EventKeys::kindOf, std::move(eventKey));
}

QCoro::Task<QStringList> DedoDodiSocketSyncRepositoryImpl::eventKeysWithPrefix(QString prefix) {
    return accessorResult(keys_, &EventKeys::keysWithPrefix, std::move(prefix));
}

QCoro::Task<void> DedoDodiSocketSyncRepositoryImpl::forgetEventKeysBefore(qint64 millis) {
    return accessorResult(keys_, &EventKeys::deleteRecordedBefore, millis);
}

RealtimeRepositoryImpl::RealtimeRepositoryImpl(std::shared_ptr<zt_core::SocketLifecycleAdapter> adapter)
    : listener_(std::make_unique<zt_core::RealtimeUpdateListener>(std::move(adapter))) {}

RealtimeRepositoryImpl::~RealtimeRepositoryImpl() = default;

void RealtimeRepositoryImpl::connect(QString chainId, QString deviceId, QString storeId) {
    zt_core::DevLog::write(QStringLiteral("[RealtimeRepository] Connecting to %1_%2").arg(chainId, storeId),
                           kRealtimeLogName);
    zt_core::SocketConnectionParams params;
    params.query = {{QStringLiteral("deviceID"), deviceId},
                    {QStringLiteral("chainID"), chainId},
                    {QStringLiteral("storeID"), storeId}};
    // Not awaited: the adapter keeps the query for reconnects and reports
    // how the attempt went on its status stream.
    zt_logging::runGuarded(listener_->start(std::move(params)), kRealtimeLogName);
}

void RealtimeRepositoryImpl::disconnect() {
    zt_core::DevLog::write(QStringLiteral("[RealtimeRepository] Disconnecting"), kRealtimeLogName);
    zt_logging::runGuarded(listener_->stop(), kRealtimeLogName);
}

QCoro::Task<zt_core::UpdateOnlineOrderStatusResponse> ThirdPartyOrderRepositoryImplementation::updateOnlineOrderStatus(
    qint64 chainId, zt_core::OnlineOrderStatusRequest request) {
    return serverData(api_, &zt_network::ApiService::updateUrbanPiperOnlineOrderStatus, chainId, std::move(request));
}

void registerDedoDodiSocketSyncRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<DedoDodiSocketSyncRepository>([&locator]() -> std::shared_ptr<DedoDodiSocketSyncRepository> {
        return std::make_shared<DedoDodiSocketSyncRepositoryImpl>(locator.get<Queue>(), locator.get<EventKeys>());
    });
}

void registerRealtimeRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<RealtimeRepository>([&locator]() -> std::shared_ptr<RealtimeRepository> {
        return std::make_shared<RealtimeRepositoryImpl>(locator.get<zt_core::OnlineOrderSocket>()->adapter);
    });
}

void registerThirdPartyOrderRepository(zt_core::ServiceLocator& locator) {
    locator.registerFactory<ThirdPartyOrderRepository>([&locator]() -> std::shared_ptr<ThirdPartyOrderRepository> {
        return std::make_shared<ThirdPartyOrderRepositoryImplementation>(locator.get<zt_network::ApiService>());
    });
}

}  // namespace zt_data_source
