#pragma once

// The state of one refund of one saved order: the items, the quantities
// chosen, the running totals and refund lines of those quantities, and the
// posting of the refund once the payment screen has paid the money back.
//
// The money is gone once the payment screen returns, so the refund is never
// dropped after that: the request is written to the outbox as a
// "refund_order" task keyed by its refund order id before it is posted, the
// post runs with the task held (one post at a time), and only an
// acknowledged post (or one found booked after a lost answer) marks it
// synced. Anything else leaves it queued for the outbox, which sends the
// same body under the same key, also after a restart.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/orders/refund/order_refund_helpers.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/inventory_update.h"
#include "zt_core/models/customer/order_customer.h"
#include "zt_core/models/order/answers/order_refund_response.h"
#include "zt_core/network/resource.h"

namespace zt_core {
class IDGenerator;
class AppPreference;
}  // namespace zt_core
namespace zt_database {
class SyncOutboxDao;
}
namespace zt_network {
class ApiService;
}
namespace zt_data_source {
class OutboxQueue;
}

namespace rodi {

inline constexpr const char* kRefundTaskType = "refund_order";
inline constexpr const char* kRefundWaitingMessage =
    "The money has been paid back; the refund is waiting to be sent.";
inline constexpr const char* kRefundUnreadableMessage = "This order couldn't be read for a refund.";
inline constexpr const char* kRefundUnkeptMessage = "The money has been paid back, but the refund could not be saved.";
// Where refunds paid out but neither kept nor booked are noted, by order id,
// so the order shows them and offers no second refund meanwhile.
inline constexpr const char* kUnkeptRefundsKey = "unkeptRefunds";

struct OrderRefundState {
    zt_core::OrderDetail orderDetail;
    std::vector<zt_core::RefundItem> items;
    std::vector<zt_core::RefundItem> filteredItems;
    RefundCounts refundCounts;
    double totalRefundAmount = 0;
    double totalRefundTax = 0;
    double totalRefundNetBill = 0;
    double totalRefundDiscount = 0;
    std::vector<zt_core::OrderRefundItem> refundItems;
    // The refund of these counts could not be built (malformed order data,
    // in a chosen line or one left on the order): no payment may be taken.
    bool linesUnreadable = false;
    std::optional<QString> voidTimeLocal;
    std::optional<QString> orderId;
    std::optional<QString> refundOrderId;
    bool isLoading = false;
    bool isSuccess = false;
    // Paid back and stored in the outbox, not yet acknowledged.
    bool isQueued = false;
    // Paid back, but neither stored in the outbox nor booked: its figures are
    // in the message for the cashier to note down.
    bool isUnkept = false;
    std::optional<zt_core::VoidOrderRequest> request;
    std::optional<QString> errorMessage;  // for one state only
    std::optional<QString> invoiceNumber;
};

struct OrderRefundSession {
    QString appVersion;
    QString deviceId;
    QString userId;
    QString userName;
    QString posDate;
    qint64 storeId = 0;
};

struct OrderRefundServices {
    RefundMasterSources masters;
    std::function<QCoro::Task<zt_core::Resource<zt_core::OrderRefundResponse>>(zt_core::VoidOrderRequest)> post;
    std::shared_ptr<zt_database::SyncOutboxDao> outbox;
    std::shared_ptr<zt_data_source::OutboxQueue> queue;
    std::shared_ptr<zt_core::IDGenerator> ids;
    std::shared_ptr<zt_core::AppPreference> preferences;
    std::function<void(std::vector<zt_core::InventoryUpdate>)> updateInventory;
    std::function<QCoro::Task<std::optional<zt_core::OrderCustomer>>(qint64)> customer;
    std::function<OrderRefundSession()> session;

    static OrderRefundServices fromLocator();
};

class OrderRefundCubit : public zt_core::Cubit<OrderRefundState> {
    Q_OBJECT
public:
    OrderRefundCubit(std::vector<zt_core::RefundItem> items, zt_core::OrderDetail orderDetail,
                     std::optional<std::set<qint64>> visibleProductIds, OrderRefundServices services,
                     QObject* parent = nullptr);

    std::vector<zt_core::RefundItem> visibleItems() const;
    void filterItems(const QString& query);
    void selectAll(const std::vector<zt_core::RefundItem>& list);
    void clearAllRefunds();
    void startRefund(qint64 id);
    void removeRefund(qint64 id);
    void increment(qint64 id, double max);
    void decrement(qint64 id);
    void setRefundQuantity(qint64 id, double quantity);
    void preselectByProductId(const std::map<qint64, double>& quantities);

    // Builds the refund from the current counts, stores it in the outbox and
    // posts it. Ignored while one is under way or after it succeeded or waits.
    QCoro::Task<void> refundOrder(zt_core::OrderDetail orderDetail, std::vector<zt_core::OrderPayment> payments,
                                  std::optional<QString> remark, std::optional<qint64> customerId = std::nullopt);
    QString getRefundOrderId() const;
    // Tests only: on, a refund paid out writes no outbox task (the fault the
    // soak's books must catch). Code alone sets it; no setting reaches it.
    static bool& skipOutboxWriteForTesting();
    // Builds the whole request of the current counts (every line of the
    // order, unchosen ones too) unless it is built already; false, with
    // `linesUnreadable` set, when the order's data cannot make one. The
    // payment page opens only after true.
    QCoro::Task<bool> prepareRequest();

    // The request of these counts, as refundOrder builds it (tests, bench).
    QCoro::Task<zt_core::VoidOrderRequest> buildRequest(zt_core::OrderDetail orderDetail,
                                                        std::vector<zt_core::OrderPayment> payments,
                                                        std::optional<QString> remark,
                                                        std::vector<std::optional<zt_core::OrderCustomer>> customers);

private:
    void updateRefundState(RefundCounts counts);
    QCoro::Task<void> postStored(zt_core::VoidOrderRequest request);
    // The refund under the next unused id, its task moved (or, when none was
    // kept, written) under it; `kept` whether a task now holds it. A task
    // that could not be moved leaves the refund under its taken id.
    struct RenamedRefund {
        zt_core::VoidOrderRequest request;
        bool kept = false;
    };
    QCoro::Task<RenamedRefund> renamed(zt_core::VoidOrderRequest request, bool kept);
    QCoro::Task<void> storeTask(const zt_core::VoidOrderRequest& request);
    QCoro::Task<QString> unusedRefundOrderId();
    // Puts the refunded lines back into the stock of this till; needs no
    // holder, so it runs also when the page went meanwhile.
    static void restockWith(const OrderRefundServices& services, const zt_core::VoidOrderRequest& request);
    void afterBooked(const zt_core::VoidOrderRequest& request, const zt_core::OrderRefundResponse& answer);
    void copyWith(const std::function<void(OrderRefundState&)>& change);

    // The request of the latest counts, built before any payment.
    struct PreparedRefund {
        RefundCounts counts;
        zt_core::VoidOrderRequest request;
    };
    std::optional<PreparedRefund> prepared_;
    std::optional<std::set<qint64>> visibleProductIds_;
    OrderRefundServices services_;
    quint64 generation_ = 0;
};

// Whether a refund answer says its refund order id is taken by another
// order: false when whose it is could not be looked up.
bool isRefundIdTaken(const QString& message);

// A refund paid out that was neither kept for the outbox nor booked.
struct UnkeptRefund {
    QString refundOrderId;
    double amount = 0;
    QString time;
};
// The message of such a refund, with what the cashier notes down.
QString unkeptRefundMessage(const zt_core::VoidOrderRequest& request);
void noteUnkeptRefund(zt_core::AppPreference& preferences, const zt_core::VoidOrderRequest& request);
std::vector<UnkeptRefund> unkeptRefundsOf(zt_core::AppPreference& preferences, const QString& orderId);
// Drops the notes of this order's unkept refunds that are booked after all
// (the back office lists them: an answer lost after the booking, a refund
// posted again); an order left without notes leaves the preference.
void forgetBookedUnkeptRefunds(zt_core::AppPreference& preferences, const QString& orderId,
                               const QStringList& bookedRefundIds);
// Asks the back office about each unkept refund of this order (the order's
// detail lists its booked refunds) and forgets those it holds. Never throws:
// a lookup that fails keeps the note.
QCoro::Task<void> forgetUnkeptRefundsFoundBooked(std::shared_ptr<zt_network::ApiService> api,
                                                 std::shared_ptr<zt_core::AppPreference> preferences, QString orderId,
                                                 qint64 storeId);

}  // namespace rodi
