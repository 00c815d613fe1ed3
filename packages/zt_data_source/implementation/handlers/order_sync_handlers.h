#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "zt_data_source/repository/outbox_queue.h"

namespace zt_core {
class AppPreference;
}
namespace zt_database {
class OrderDao;
class SyncOutboxDao;
}
namespace zt_network {
class ApiService;
}

namespace zt_data_source {

// Where the handlers get what they use, asked at each execution: the REST
// client carries the sign-in, store, shift and token of the moment it is
// built, so a client kept from start-up would post with stale headers.
struct OrderSyncSources {
    std::function<std::shared_ptr<zt_network::ApiService>()> api;
    std::function<std::shared_ptr<zt_database::OrderDao>()> orderDao;
    std::function<std::shared_ptr<zt_core::AppPreference>()> preferences;
    // The outbox the refund tasks live in: a refund renumbered by its send
    // moves its task to the new id before it is posted under it. None: a
    // taken id is not renumbered (the task waits for the next send).
    std::function<std::shared_ptr<zt_database::SyncOutboxDao>()> outbox;

    // The same objects every time (tests).
    static OrderSyncSources fixed(std::shared_ptr<zt_network::ApiService> api,
                                  std::shared_ptr<zt_database::OrderDao> orderDao,
                                  std::shared_ptr<zt_core::AppPreference> preferences);
    // The service locator's current ones, looked up per execution.
    static OrderSyncSources fromLocator();
};

// Uploads an "order" task: the order payload with "storeId" added, as the
// order repository queues it (a task without it is posted for the order's
// own "storeID"). The body posted is the payload without
// "storeId", sent with the order id as its idempotency key; a refused or
// unanswered post is looked up by its id before it counts as failed (the
// same sale booked is done, another sale under the id an error), so a retry
// after a lost answer is booked once. A payload whose payment is still pending is
// done without sending. Once the back office has booked the order the task
// is done: a failing local invoice-number update is logged, never a reason
// to post again.
class OrderSyncHandler : public SyncTaskHandler {
public:
    explicit OrderSyncHandler(OrderSyncSources sources);
    OrderSyncHandler(std::shared_ptr<zt_network::ApiService> api, std::shared_ptr<zt_database::OrderDao> orderDao,
                     std::shared_ptr<zt_core::AppPreference> preferences);

    QString taskType() const override { return QStringLiteral("order"); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    OrderSyncSources sources_;
};

// Replays a "refund_order" task: {"storeId", "request"} with the refund as
// the void request writes it, keyed by its refund order id.
class RefundOrderSyncHandler : public SyncTaskHandler {
public:
    // A refund whose answer is lost is looked up in the order detail of the
    // chain of the preferences ("chain_id"); without preferences it is not.
    explicit RefundOrderSyncHandler(OrderSyncSources sources);
    explicit RefundOrderSyncHandler(std::shared_ptr<zt_network::ApiService> api);

    QString taskType() const override { return QStringLiteral("refund_order"); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    OrderSyncSources sources_;
};

// Moves the refund counter ("lastRefundOrderID") up to the number a refund
// order id ends in ("REF2026 7-12" ends in 12), never down: a refund booked
// or refused as taken consumes its number once, whoever saw it first (the
// refund screen or the outbox after a restart).
void advanceRefundCounterPast(zt_core::AppPreference& preferences, const QString& refundOrderId);

// The order and refund handlers registered into the outbox. The sync module
// registers them with each engine it builds (over the locator), so a rebuilt
// service set (an app or environment switch) sends again; the repositories
// never register.
void registerOrderSyncHandlers(OutboxQueue& outbox, OrderSyncSources sources);
void registerOrderSyncHandlers(OutboxQueue& outbox, std::shared_ptr<zt_network::ApiService> api,
                               std::shared_ptr<zt_database::OrderDao> orderDao,
                               std::shared_ptr<zt_core::AppPreference> preferences);

}  // namespace zt_data_source
