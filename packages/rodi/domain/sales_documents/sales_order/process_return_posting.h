#pragma once

// The post of a processed sales-order return whose refund was paid. The
// money is out of the drawer once the payment page returns, so the request
// and the payment are written first, as one "sales_order_return_process"
// task of the outbox keyed by the return's refund order id, then posted.
// The back office answers a return it has already processed with success
// and records nothing, so every resend of the same body under the same key
// (the outbox, after a restart too) processes it once.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"
#include "zt_core/models/sale/order_payment.h"
#include "zt_core/models/sales_order/process_return_sales_order_request.h"
#include "zt_core/network/resource.h"
#include "zt_core/models/common/generic_api_response.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"
#include "zt_data_source/repository/outbox_queue.h"

namespace zt_database {
class SyncOutboxDao;
class WatchQuery;
}  // namespace zt_database

namespace rodi {

inline constexpr const char* kProcessReturnTaskType = "sales_order_return_process";
// After the sales still in the outbox, beside the credit settlements.
inline constexpr int kProcessReturnPriority = 120;
inline constexpr const char* kProcessReturnWaitingMessage = "The refund has been paid and is waiting to be sent.";
// Followed by the back office's reason.
inline constexpr const char* kProcessReturnRefusedMessage =
    "The refund was paid, but the back office refused its processing: ";
inline constexpr const char* kProcessReturnNotStoredMessage =
    "The refund was paid, but the return processing could not be saved.";

// A reply that came as success but does not say the return was processed:
// no "status" true, or an error under "data". The failure to show; none for
// a confirmed processing.
std::optional<QString> unconfirmedProcessing(const zt_core::GenericApiResponse& answer);

// The stored task's payload: {"chainId", "refundOrderID", "request", "payments"}.
zt_core::Json processReturnTaskPayload(qint64 chainId, const zt_core::ProcessReturnSalesOrderRequest& request,
                                       const std::vector<zt_core::OrderPayment>& payments);

struct ProcessReturnPostingServices {
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    // The engine over that outbox: the task is held while this post is out.
    std::shared_ptr<zt_data_source::OutboxQueue> queue;
    std::function<QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>>(
        qint64 chainId, zt_core::ProcessReturnSalesOrderRequest request)>
        post;

    // The located outbox, engine and use case.
    static ProcessReturnPostingServices fromLocator();
};

struct ProcessReturnOutcome {
    // waiting: not acknowledged, queued for the outbox; refused: the back
    // office refused it, the task is stopped with the reason; notStored:
    // the outbox refused the write and the one post without it was not
    // acknowledged.
    enum class Kind { processed, waiting, refused, notStored };
    Kind kind = Kind::waiting;
    // The server's message when processed; the failure otherwise.
    QString message;
};

class ProcessReturnPosting {
public:
    explicit ProcessReturnPosting(ProcessReturnPostingServices services) : services_(std::move(services)) {}

    // Keeps the task, then posts it. When the task cannot be written, posts
    // it once all the same: processed when acknowledged, notStored else.
    // Acknowledged: the task is marked sent.
    // Unanswered, or refused by a server fault: queued with the failure as
    // its error. Refused by the back office: stopped with the reason.
    QCoro::Task<ProcessReturnOutcome> post(qint64 chainId, zt_core::ProcessReturnSalesOrderRequest request,
                                           std::vector<zt_core::OrderPayment> payments);

    // Whether a processing of this refund order id is kept unsent (waiting
    // or stopped): its refund was paid and must not be paid again.
    static QCoro::Task<bool> isWaiting(std::shared_ptr<zt_database::SyncOutboxDao> outbox, QString refundOrderId);

    // The refund order ids kept unsent, each with the last failure of its
    // post (empty while none) and whether the outbox stopped it as refused
    // for good, told now and at every change of the outbox.
    static std::unique_ptr<zt_database::WatchQuery> watchWaiting(
        zt_database::SyncOutboxDao& outbox, std::function<void(const std::map<QString, KeptRefund>&)> onWaiting);

private:
    ProcessReturnPostingServices services_;
};

// Sends a stored "sales_order_return_process" task: the same request again.
// Acknowledged (a return already processed included) is done; a refusal the
// back office stated stops the task (TaskRefusedForGood); any other failure
// throws its message, which the outbox keeps while it retries.
class ProcessReturnSyncHandler : public zt_data_source::SyncTaskHandler {
public:
    using Post = decltype(ProcessReturnPostingServices::post);
    // The located use case at each execution when none is given.
    explicit ProcessReturnSyncHandler(Post post = {});

    QString taskType() const override { return QString::fromLatin1(kProcessReturnTaskType); }
    QCoro::Task<bool> execute(QString payloadJson) override;

private:
    Post post_;
};

}  // namespace rodi
