#pragma once

#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

#include <QMetaObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/enums/online_order_enums.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/answers/realtime_update_dto.h"
#include "zt_core/network/resource.h"
#include "zt_core/utils/timer.h"

namespace rodi {

class FetchOnlineOrderUseCase;
class UpdateOnlineOrderStatusUseCase;
class UrbanPiperUseCase;

// ---- new online orders on the realtime channel ----

struct NotificationInitial {};
struct NotificationReceived {
    zt_core::RealtimeUpdateDto update;
};
// The orders announced here that were handled elsewhere since.
struct NotificationOrdersResolved {
    std::set<QString> orderIds;
};
struct NotificationError {
    QString message;
};
using NotificationState =
    std::variant<NotificationInitial, NotificationReceived, NotificationOrdersResolved, NotificationError>;

// Listens on the online-order channel while the home screen is open. Every
// "SYNC" message becomes one NotificationReceived; every 15 seconds the
// channel is connected afresh and the orders still waiting here are looked
// up in today's list, those listed with a status other than "PLACED" (in any
// case) are reported resolved. A message that cannot be read is reported as
// NotificationError and does not end the listening: the next order still
// arrives, and a subscription that was lost is taken again at the next tick.
// A notice on the online-order bus (an integration's sync event from the
// fine-dining socket) looks the waiting orders up at once, without waiting
// for the tick.
class NotificationCubit : public zt_core::Cubit<NotificationState> {
public:
    NotificationCubit(std::shared_ptr<UrbanPiperUseCase> realtime, std::shared_ptr<FetchOnlineOrderUseCase> orders,
                      std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory(),
                      QObject* parent = nullptr);
    ~NotificationCubit() override;

    // The session's chain, store and device; without a device nothing starts.
    void startListening();
    // Stops the timer and the subscription; the channel stays connected.
    void close();

    const std::set<QString>& pendingOrderIds() const { return pending_; }
    bool listening() const { return static_cast<bool>(subscription_); }

    // The period of the reconnection and of the look-up of waiting orders.
    static constexpr std::chrono::seconds kRefreshPeriod{15};

private:
    void subscribe();
    void onUpdate(const zt_core::Resource<zt_core::RealtimeUpdateDto>& update);
    void tick();
    QCoro::Task<void> reconcileResolvedOrders();

    std::shared_ptr<UrbanPiperUseCase> realtime_;
    std::shared_ptr<FetchOnlineOrderUseCase> orders_;
    std::shared_ptr<zt_core::TimerFactory> timers_;
    std::unique_ptr<zt_core::Timer> timer_;
    QMetaObject::Connection subscription_;
    QMetaObject::Connection busSubscription_;
    QString chainId_;
    QString storeId_;
    QString deviceId_;
    std::set<QString> pending_;
    bool closed_ = false;
};

// ---- the cashier's decision ----

struct UpdateOnlineOrderStatusInitial {};
struct UpdateOnlineOrderStatusLoading {};
struct UpdateOnlineOrderStatusSuccess {
    QString orderId;
};
struct UpdateOnlineOrderStatusFailure {
    QString message;
    QString orderId;
};
using UpdateOnlineOrderStatusState = std::variant<UpdateOnlineOrderStatusInitial, UpdateOnlineOrderStatusLoading,
                                                  UpdateOnlineOrderStatusSuccess, UpdateOnlineOrderStatusFailure>;

class UpdateOnlineOrderStatusCubit : public zt_core::Cubit<UpdateOnlineOrderStatusState> {
public:
    explicit UpdateOnlineOrderStatusCubit(std::shared_ptr<UpdateOnlineOrderStatusUseCase> useCase,
                                          QObject* parent = nullptr);

    QCoro::Task<void> updateOnlineOrderStatus(QString proformaInvoiceId, qint64 productCount, OnlineOrderStatus status,
                                              OnlineOrderType type, QString message, double amount);

private:
    std::shared_ptr<UpdateOnlineOrderStatusUseCase> useCase_;
};

// ---- what a banner says and what a decision sends ----

// The summary of a message, an empty one when it has none.
zt_core::SyncSummary syncSummaryOf(const zt_core::RealtimeUpdateDto& update);
std::vector<zt_core::SyncItem> syncItemsOf(const zt_core::RealtimeUpdateDto& update);

// A web-shop order has no channel; every other comes from an aggregator.
OnlineOrderType onlineOrderTypeOf(const zt_core::SyncSummary& summary);
OnlineOrderStatus onlineOrderDecisionStatus(OnlineOrderType type, bool accepted);
// The remark type asked for before a rejection.
QString rejectionRemarkType(OnlineOrderType type);

struct OrderBannerContent {
    QString logo;       // "zomato", "swiggy" (packaged pictures) or "store_default_icon"
    QString title;      // "New Order #<external id>"
    QString amount;     // "₹ <total>"
    QString time;       // "<order date> | <order time>", "N/A", or the text as it came
    QStringList tags;   // the first two items, "<name> (<quantity>x)"
    QString moreItems;  // "+1 Item", "+3 Items", or empty
};
OrderBannerContent orderBannerContentOf(const zt_core::RealtimeUpdateDto& update);

}  // namespace rodi
