#pragma once

#include <memory>

#include <QString>

#include "zt_data_source/repository/outbox_queue.h"

namespace zt_core {
class AppPreference;
}
namespace zt_database {
class OrderDao;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// Uploads an "order" task: the order payload with "storeId" added, as the
// order repository queues it (a task without it is posted for the order's
// own "storeID"). The body posted is the payload without
// "storeId", sent with the order id as its idempotency key, so a retry after
// a lost answer is booked once. A payload whose payment is still pending is
// done without sending. Once the back office has booked the order the task
// is done: a failing local invoice-number update is logged, never a reason
// to post again.
class OrderSyncHandler : public SyncTaskHandler {
public:
    OrderSyncHandler(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::OrderDao> orderDao,
                     std::shared_ptr<zt_core::AppPreference> preferences);

    QString taskType() const override { return QStringLiteral("order"); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
    std::shared_ptr<zt_database::OrderDao> orderDao_;
    std::shared_ptr<zt_core::AppPreference> preferences_;
};

// Replays a "refund_order" task: {"storeId", "request"} with the refund as
// the void request writes it.
class RefundOrderSyncHandler : public SyncTaskHandler {
public:
    explicit RefundOrderSyncHandler(std::shared_ptr<zt_network::ApiService> api);

    QString taskType() const override { return QStringLiteral("refund_order"); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    std::shared_ptr<zt_network::ApiService> api_;
};

// The order and refund handlers registered into the outbox; the application
// calls it once at start-up (the repositories never do).
void registerOrderSyncHandlers(OutboxQueue& outbox, std::shared_ptr<zt_network::ApiService> api,
                               std::shared_ptr<zt_database::OrderDao> orderDao,
                               std::shared_ptr<zt_core::AppPreference> preferences);

}  // namespace zt_data_source
