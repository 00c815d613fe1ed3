/*
 * Turns realtime messages about online orders into cubit states, sends the cashier's answer to an
 * order, and works out the texts of its banner. Control starts in startListening(), which sets up
 * three triggers: the realtime subscription, the order bus and a repeating timer. The subscription
 * adds order ids to pending_, and the bus and the timer run reconcileResolvedOrders(), which takes
 * out those the order list shows as handled. closed_ is shared by these paths and is read again
 * after an await, so a look-up that ends after close() emits nothing. The free functions below the
 * cubits keep no state and work on one message or one order type.
 */
#include "rodi/domain/home/online_order_notifications.h"

#include <QPointer>

#include "rodi/domain/common/online_order_socket_bus.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/models/online_order/online_order_requests.h"
#include "zt_core/socket_engine/realtime_update_listener.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kNotificationTag = QStringLiteral("NotificationCubit");

}  // namespace

// ---- NotificationCubit ----

NotificationCubit::NotificationCubit(std::shared_ptr<UrbanPiperUseCase> realtime,
                                     std::shared_ptr<FetchOnlineOrderUseCase> orders,
                                     std::shared_ptr<zt_core::TimerFactory> timers, QObject* parent)
    : Cubit(NotificationInitial{}, parent),
      realtime_(std::move(realtime)),
      orders_(std::move(orders)),
      timers_(timers ? std::move(timers) : zt_core::qtTimerFactory()) {}

// close() drops the timer and both connections while the members they use still exist.
NotificationCubit::~NotificationCubit() { close(); }

// Can be called again, also after close(): closed_ is cleared and the old connections are
// replaced. Ids already in pending_ are kept and go on being looked up. A missing chain or store
// becomes an empty string, which does not stop the start but makes tick() return early.
void NotificationCubit::startListening() {
    emitState(NotificationInitial{});
    auto& session = zt_auth::SessionManager::instance();
    chainId_ = session.chainID() ? QString::number(*session.chainID()) : QString();
    storeId_ = session.storeID() ? QString::number(*session.storeID()) : QString();
    deviceId_ = session.deviceId().value_or(QString());
    if (deviceId_.isEmpty() || !realtime_) return;
    closed_ = false;
    subscribe();
    // Without this, a second start would leave two bus connections, and one notice would run the
    // look-up twice.
    QObject::disconnect(busSubscription_);
    busSubscription_ = QObject::connect(&OnlineOrderSocketBus::instance(), &OnlineOrderSocketBus::onlineOrderSocketEvent,
                                        this, [this] {
                                            if (!closed_) zt_logging::runGuarded(reconcileResolvedOrders(), kNotificationTag);
                                        });
    timer_ = timers_->create();
    // The timer callback holds a guarded pointer, so a tick that comes after the cubit is
    // destroyed finds null and does nothing.
    QPointer<NotificationCubit> self(this);
    timer_->start(
        kRefreshPeriod, [self] {
            if (self) self->tick();
        },
        true);
}

// The old connection goes first, so that one update never reaches onUpdate() twice through this
// cubit.
void NotificationCubit::subscribe() {
    QObject::disconnect(subscription_);
    zt_core::RealtimeUpdateListener& updates = realtime_->connectAndFetchUrbanPiperData(chainId_, storeId_, deviceId_);
    subscription_ = QObject::connect(&updates, &zt_core::RealtimeUpdateListener::updates, this,
                                     [this](const zt_core::Resource<zt_core::RealtimeUpdateDto>& update) {
                                         onUpdate(update);
                                     });
}

void NotificationCubit::close() {
    // Set before anything is torn down: a look-up that is waiting for its answer cannot be
    // cancelled here, and sees this flag when it resumes.
    closed_ = true;
    if (timer_) timer_->stop();
    timer_.reset();
    QObject::disconnect(subscription_);
    subscription_ = {};
    QObject::disconnect(busSubscription_);
    busSubscription_ = {};
}

// An error changes the state and leaves the subscription as it is. After that branch the value
// must be a Result, which is what lets std::get read it without a further test.
void NotificationCubit::onUpdate(const zt_core::Resource<zt_core::RealtimeUpdateDto>& update) {
    if (closed_) return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::RealtimeUpdateDto>>(&update)) {
        emitState(NotificationError{failed->message});
        return;
    }
    const zt_core::RealtimeUpdateDto& message = std::get<zt_core::Result<zt_core::RealtimeUpdateDto>>(update).data;
    const zt_core::SyncSummary summary = syncSummaryOf(message);
    // The event and the order's ids only: names and amounts stay off the log.
    zt_core::DevLog::write(QStringLiteral("Notification Received: ") + message.event + QStringLiteral(" order ") +
                               summary.proformaInvoiceId,
                           kNotificationTag);
    // Other events are logged above and go no further: they neither add an id nor change the
    // state.
    if (message.event != u"SYNC") return;
    // The id is stored before the state goes out, so a listener that reads pendingOrderIds() in
    // response already finds it. A message without an id is still announced, but there is nothing
    // to look up for it later. A repeated id is held once, though its message is announced again.
    if (!summary.proformaInvoiceId.isEmpty()) pending_.insert(summary.proformaInvoiceId);
    emitState(NotificationReceived{message});
}

void NotificationCubit::tick() {
    if (closed_ || chainId_.isEmpty() || storeId_.isEmpty() || deviceId_.isEmpty()) return;
    realtime_->reconnect(chainId_, storeId_, deviceId_);
    // A Qt connection tests false once it is disconnected or its sender is destroyed, so this is
    // true just when the subscription was lost.
    if (!subscription_) subscribe();
    // Not awaited: a slow list does not hold back the next tick, and each
    // look-up removes only what it found resolved.
    zt_logging::runGuarded(reconcileResolvedOrders(), kNotificationTag);
}

// Compares the waiting ids with today's online orders and reports the handled ones in one state.
// pending_ is read after the await, so when two look-ups overlap, the later one no longer finds
// what the first removed and does not report it again.
QCoro::Task<void> NotificationCubit::reconcileResolvedOrders() {
    if (pending_.empty() || !orders_) co_return;
    zt_core::FetchOnlineOrdersRequest request;
    request.piType = QStringLiteral("ONLINE_ORDER");
    request.deviceID = QStringLiteral("ALL");
    request.fromDate = request.toDate = zt_core::DateTimeUtils::getCurrentDateOnly();
    QPointer<NotificationCubit> self(this);
    auto fetching = orders_->fetchOnlineOrders(request);
    const auto listed = co_await std::move(fetching);
    // self is tested first, because closed_ is itself a member and cannot be read once the cubit
    // is gone.
    if (!self || closed_) co_return;
    using Listed = std::vector<zt_core::ListItemData<zt_core::ProformaOrderInfo>>;
    const auto* result = std::get_if<zt_core::Result<Listed>>(&listed);
    // A failed fetch leaves pending_ untouched, so the next tick or bus notice tries the same ids
    // again.
    if (!result) co_return;
    std::map<QString, QString> statuses;
    for (const auto& order : result->data) statuses[order.id] = order.status;
    std::set<QString> resolved;
    for (const QString& id : pending_) {
        const auto it = statuses.find(id);
        // An id missing from the list stays waiting. With 11, 12 and 13 pending and a list of 11
        // "placed" and 12 "ACCEPTED", just 12 is resolved: 11 matches after upper-casing and 13 is
        // not listed.
        if (it != statuses.end() && it->second.toUpper() != u"PLACED") resolved.insert(id);
    }
    if (resolved.empty()) co_return;
    // Erased in a second loop, since erasing from pending_ while the loop above walks it would
    // invalidate its iterator.
    for (const QString& id : resolved) pending_.erase(id);
    emitState(NotificationOrdersResolved{std::move(resolved)});
}

// ---- UpdateOnlineOrderStatusCubit ----

UpdateOnlineOrderStatusCubit::UpdateOnlineOrderStatusCubit(std::shared_ptr<UpdateOnlineOrderStatusUseCase> useCase,
                                                           QObject* parent)
    : Cubit(UpdateOnlineOrderStatusInitial{}, parent), useCase_(std::move(useCase)) {}

// The parameters are taken by value so that the coroutine keeps its own copies across the await;
// the id is needed afterwards, as both outcomes name the order they belong to.
QCoro::Task<void> UpdateOnlineOrderStatusCubit::updateOnlineOrderStatus(QString proformaInvoiceId,
                                                                        qint64 productCount,
                                                                        OnlineOrderStatus status,
                                                                        OnlineOrderType type, QString message,
                                                                        double amount) {
    emitState(UpdateOnlineOrderStatusLoading{});
    QPointer<UpdateOnlineOrderStatusCubit> self(this);
    auto updating = useCase_->updateOnlineOrderStatus(message, status, type, productCount, proformaInvoiceId, amount);
    const auto answer = co_await std::move(updating);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::UpdateOnlineOrderStatusResponse>>(&answer)) {
        emitState(UpdateOnlineOrderStatusFailure{failed->message, proformaInvoiceId});
        co_return;
    }
    emitState(UpdateOnlineOrderStatusSuccess{proformaInvoiceId});
}

// ---- banner content and decisions ----

zt_core::SyncSummary syncSummaryOf(const zt_core::RealtimeUpdateDto& update) {
    if (update.data && update.data->payload && update.data->payload->summary) return *update.data->payload->summary;
    // Parsing an empty object gives the parser's own defaults, so callers can read the fields
    // without testing for a summary.
    return zt_core::SyncSummary::fromJson(zt_core::Json::object());
}

std::vector<zt_core::SyncItem> syncItemsOf(const zt_core::RealtimeUpdateDto& update) {
    if (update.data && update.data->payload && update.data->payload->items) return *update.data->payload->items;
    return {};
}

OnlineOrderType onlineOrderTypeOf(const zt_core::SyncSummary& summary) {
    return summary.channel.isEmpty() ? OnlineOrderType::zt : OnlineOrderType::urbanPiper;
}

// A refusal has a different status for each type: ztCancelled for a zt order, urbanPiperRejected
// for the other.
OnlineOrderStatus onlineOrderDecisionStatus(OnlineOrderType type, bool accepted) {
    if (type == OnlineOrderType::zt) return accepted ? OnlineOrderStatus::ztAccepted : OnlineOrderStatus::ztCancelled;
    return accepted ? OnlineOrderStatus::urbanPiperAccepted : OnlineOrderStatus::urbanPiperRejected;
}

QString rejectionRemarkType(OnlineOrderType type) {
    return type == OnlineOrderType::urbanPiper ? QStringLiteral("URBANPIPER_CANCEL") : QStringLiteral("ORDER_CANCEL");
}

namespace {

// 250.5 as "250.5", 420 as "420": no exponent, no trailing zeros.
QString plainDecimal(double value) {
    // Rounds to two decimals, then cuts from the end. The test for a point stops the loop in time:
    // "420.00" shrinks to "420." and then "420", whose own zero stays.
    QString text = QString::number(value, 'f', 2);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
        text.chop(1);
    }
    return text;
}

}  // namespace

OrderBannerContent orderBannerContentOf(const zt_core::RealtimeUpdateDto& update) {
    const zt_core::SyncSummary summary = syncSummaryOf(update);
    OrderBannerContent content;
    // The channel must match exactly, lower case included; any other spelling gets the default
    // picture.
    content.logo = summary.channel == u"zomato" || summary.channel == u"swiggy" ? summary.channel
                                                                                : QStringLiteral("store_default_icon");
    // A negative external id counts as none and leaves the title ending in "#"; 0 is printed.
    content.title = QStringLiteral("New Order #") + (summary.externalId >= 0 ? QString::number(summary.externalId)
                                                                             : QString());
    content.amount = QStringLiteral("₹ ") + plainDecimal(summary.total);
    if (summary.time.trimmed().isEmpty()) {
        content.time = QStringLiteral("N/A");
    } else {
        const QDateTime at = QDateTime::fromString(summary.time.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // Text that does not fit the pattern is shown untrimmed, just as it arrived.
        content.time = at.isValid() ? zt_core::DateTimeUtils::displayOrderDate(at) + QStringLiteral(" | ") +
                                          zt_core::DateTimeUtils::displayOrderTime(at)
                                    : summary.time;
    }
    const std::vector<zt_core::SyncItem> items = syncItemsOf(update);
    for (std::size_t i = 0; i < items.size() && i < 2; ++i) {
        content.tags << items[i].name + QStringLiteral(" (") + QString::number(items[i].quantity) + QStringLiteral("x)");
    }
    if (items.size() > 2) {
        // The subtraction is unsigned and would wrap below two items, hence the test around it.
        // Three items give two tags and "+1 Item", five give "+3 Items".
        const std::size_t more = items.size() - 2;
        content.moreItems = QStringLiteral("+%1 %2").arg(more).arg(more == 1 ? QStringLiteral("Item")
                                                                            : QStringLiteral("Items"));
    }
    return content;
}

}  // namespace rodi
