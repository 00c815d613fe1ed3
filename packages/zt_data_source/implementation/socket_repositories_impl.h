#pragma once

#include <memory>

#include "zt_data_source/repository/socket_repositories.h"

namespace zt_core {
class ServiceLocator;
class SocketLifecycleAdapter;
}  // namespace zt_core
namespace zt_database {
class DedoDodiSocketEventKeyDao;
class DedoDodiSocketSyncQueueDao;
}  // namespace zt_database
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// Every operation is one call of the queue accessor.
class DedoDodiSocketSyncRepositoryImpl : public DedoDodiSocketSyncRepository {
public:
    DedoDodiSocketSyncRepositoryImpl(std::shared_ptr<zt_database::DedoDodiSocketSyncQueueDao> dao,
                                     std::shared_ptr<zt_database::DedoDodiSocketEventKeyDao> keys)
        : dao_(std::move(dao)), keys_(std::move(keys)) {}

    QCoro::Task<void> upsertTask(qint64 createdAtMillis, QString eventIdempotencyKey, QString eventName, int priority,
                                 zt_core::Json request, std::optional<QString> tableId) override;
    QCoro::Task<std::vector<zt_database::DedoDodiSocketSyncQueueRecord>> getPendingTasks() override;
    QCoro::Task<std::optional<zt_database::DedoDodiSocketSyncQueueRecord>> getByIdempotencyKey(
        QString eventIdempotencyKey) override;
    QCoro::Task<void> markAttemptFailed(QString error, QString eventIdempotencyKey) override;
    QCoro::Task<void> deleteByIdempotencyKey(QString eventIdempotencyKey) override;
    QCoro::Task<void> deleteTasksByTableIds(QStringList tableIds) override;
    std::unique_ptr<zt_database::WatchQuery> observePendingTableIds(
        std::function<void(const QSet<QString>&)> onData) override;
    QCoro::Task<void> recordEventKey(QString eventKey, QString eventName, QString kind, qint64 atMillis) override;
    QCoro::Task<std::optional<QString>> eventKeyKind(QString eventKey) override;
    QCoro::Task<QStringList> eventKeysWithPrefix(QString prefix) override;
    QCoro::Task<void> forgetEventKeysBefore(qint64 millis) override;

private:
    std::shared_ptr<zt_database::DedoDodiSocketSyncQueueDao> dao_;
    std::shared_ptr<zt_database::DedoDodiSocketEventKeyDao> keys_;
};

// Over the online-order channel adapter, with a realtime listener of its own.
// The listener logs each message by event name, size and ids only: the
// frames carry customers' names, phones and addresses.
class RealtimeRepositoryImpl : public RealtimeRepository {
public:
    explicit RealtimeRepositoryImpl(std::shared_ptr<zt_core::SocketLifecycleAdapter> adapter);
    ~RealtimeRepositoryImpl() override;

    void connect(QString chainId, QString deviceId, QString storeId) override;
    void disconnect() override;
    zt_core::RealtimeUpdateListener& updates() override { return *listener_; }

private:
    std::unique_ptr<zt_core::RealtimeUpdateListener> listener_;
};

class ThirdPartyOrderRepositoryImplementation : public ThirdPartyOrderRepository {
public:
    explicit ThirdPartyOrderRepositoryImplementation(std::shared_ptr<zt_network::ApiService> api)
        : api_(std::move(api)) {}

    QCoro::Task<zt_core::UpdateOnlineOrderStatusResponse> updateOnlineOrderStatus(
        qint64 chainId, zt_core::OnlineOrderStatusRequest request) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

void registerDedoDodiSocketSyncRepository(zt_core::ServiceLocator& locator);
void registerRealtimeRepository(zt_core::ServiceLocator& locator);
void registerThirdPartyOrderRepository(zt_core::ServiceLocator& locator);

}  // namespace zt_data_source
