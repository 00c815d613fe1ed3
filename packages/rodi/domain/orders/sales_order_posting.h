#pragma once

// The post of a new sales order whose payment was taken. The money is in the
// drawer once the payment page returns, so the order's body is written first,
// as one "sales_order_create" task of the outbox keyed by the order's own
// number, then posted under the same key. A till stopped with the post out,
// a lost answer or a cashier who leaves the failure: the outbox sends it
// until the back office has it, after a restart too, and the back office
// answers a repeat of a kept key with its first answer.

#include <functional>
#include <memory>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/network/resource.h"
#include "zt_core/order_payload/create_sales_order_request.h"
#include "zt_data_source/repository/outbox_queue.h"

namespace zt_database {
class SyncOutboxDao;
}

namespace rodi {

inline constexpr const char* kSalesOrderTaskType = "sales_order_create";
// Beside the sales still in the outbox, before the settlements of their credit.
inline constexpr int kSalesOrderPriority = 110;
// Put before the failure the cashier sees once the order is kept.
inline constexpr const char* kSalesOrderKeptNote =
    "The payment was taken; the sales order is kept and will be sent again until the back office has it. ";
inline constexpr const char* kSalesOrderNotStoredNote =
    "The payment was taken, but the sales order could not be saved. ";

struct SalesOrderPostingServices {
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    // The engine over that outbox: the task is held while this post is out.
    std::shared_ptr<zt_data_source::OutboxQueue> queue;

    // The located outbox and engine (none where they are not registered).
    static SalesOrderPostingServices fromLocator();
};

struct SalesOrderPost {
    zt_core::Resource<zt_core::GenericApiResponse> answer;
    // The task was written before the post (and stays unsynced on a failure).
    bool kept = false;
};

class SalesOrderPosting {
public:
    using Send = std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(zt_core::CreateSalesOrderRequest)>;
    explicit SalesOrderPosting(SalesOrderPostingServices services) : services_(std::move(services)) {}

    // Keeps the task, then sends it once. A refusal inside a 200 (a false
    // "status") is a failure. Booked: the task is marked sent. A refusal the
    // back office stated: stopped with its reason (shown in the sync report).
    // Anything else: left for the outbox with the failure as its error.
    QCoro::Task<SalesOrderPost> post(Send send, zt_core::CreateSalesOrderRequest request);

private:
    SalesOrderPostingServices services_;
};

// Sends a stored "sales_order_create" task: {"chainId", "request"}, the body
// as it was kept. Booked (a repeat answered with its first answer included)
// is done; a refusal the back office stated stops the task; any other
// failure throws its message, which the outbox keeps while it retries.
class SalesOrderSyncHandler : public zt_data_source::SyncTaskHandler {
public:
    using Post = std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(qint64 chainId,
                                                                                           zt_core::Json body)>;
    // The located REST client at each execution when none is given.
    explicit SalesOrderSyncHandler(Post post = {});

    QString taskType() const override { return QString::fromLatin1(kSalesOrderTaskType); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    Post post_;
};

}  // namespace rodi
