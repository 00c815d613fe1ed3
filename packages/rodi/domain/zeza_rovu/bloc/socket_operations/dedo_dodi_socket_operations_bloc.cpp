/*
 * Turns dining events into socket messages and tells through states how each one fared.
 * SyncDedoDodiPage and ReconnectSocketEvent subscribe to the listener and start it; its status and
 * error signals then come back as events of this same holder. Most sync events share one path:
 * onQueued calls the service, and report turns the result into a state. Handlers suspend while
 * they wait, so closed_ is looked at again when a state is about to go out, and after close() none
 * does.
 */
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"

#include <QPointer>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/socket_engine/socket_lifecycle_adapter.h"
#include "zt_core/socket_engine/socket_listener_base.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

using State = DedoDodiSocketOperationsState;
using Out = zt_core::StateEmitter<State>;
using Service = DedoDodiSocketSyncService;
using Dispatch = DedoDodiSocketSyncDispatchResult;

// A part passed in wins; the service locator is asked only for a null one.
template <typename T>
std::shared_ptr<T> orLocatedSocketPart(std::shared_ptr<T> given) {
    return given ? std::move(given) : zt_core::CoreDependencyInjection::inject<T>();
}

// Makes an empty text count as no value, so that callers have a single test for a missing id.
std::optional<QString> nonEmpty(const std::optional<QString>& text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

// A missing id becomes empty text, not "0", which would read as a real id.
QString textOf(const std::optional<qint64>& id) { return id ? QString::number(*id) : QString(); }

}  // namespace

DedoDodiSocketOperationsBloc::DedoDodiSocketOperationsBloc(std::shared_ptr<zt_core::SocketListenerBase> listener,
                                                           std::shared_ptr<DedoDodiSocketSyncService> service,
                                                           std::shared_ptr<DedoDodiOrderUseCase> orders,
                                                           QObject* parent)
    : Bloc(DedoDodiSocketInitial{}, parent),
      listener_(orLocatedSocketPart(std::move(listener))),
      service_(orLocatedSocketPart(std::move(service))),
      orders_(orLocatedSocketPart(std::move(orders))) {
    // Needs the members to be set already: the handlers copy service_ and orders_ into their
    // closures while being registered.
    registerHandlers();
}

DedoDodiSocketOperationsBloc::~DedoDodiSocketOperationsBloc() { unsubscribe(); }

// Knows only two answers: a listener that is still connecting or has failed is reported as
// disconnected. The finer statuses arrive through the status signal.
zt_core::WebSocketStatus DedoDodiSocketOperationsBloc::currentStatus() const {
    return listener_->isConnected() ? zt_core::WebSocketStatus::connected : zt_core::WebSocketStatus::disconnected;
}

// Ends this holder's part only: the listener is not stopped, and a service call already under way
// is not cancelled. Its result arrives later and is dropped because of the flag.
void DedoDodiSocketOperationsBloc::close() {
    unsubscribe();
    closed_ = true;
}

// Read from the session at each start, so a reconnect picks up ids that changed meanwhile. Values
// the session does not have are sent as empty text.
zt_core::DedoDodiSocketRequestModel DedoDodiSocketOperationsBloc::connectionModel() {
    const auto& session = zt_auth::SessionManager::instance();
    zt_core::DedoDodiSocketRequestModel model;
    model.storeID = textOf(session.storeID());
    model.chainID = textOf(session.chainID());
    model.deviceID = session.deviceId().value_or(QString());
    model.timezone = QStringLiteral("Asia/Kolkata");
    model.deviceType = session.deviceType().value_or(QString());
    return model;
}

// May be called repeatedly or before any subscribe(): disconnecting an empty connection handle
// does nothing.
void DedoDodiSocketOperationsBloc::unsubscribe() {
    QObject::disconnect(statusSubscription_);
    QObject::disconnect(errorSubscription_);
    statusSubscription_ = {};
    errorSubscription_ = {};
}

void DedoDodiSocketOperationsBloc::subscribe() {
    // Drops earlier connections first; otherwise a second SyncDedoDodiPage would have each status
    // and error handled twice.
    unsubscribe();
    // Both streams come in as events of this holder, so a status is handled
    // like any other event; once closed they are dropped.
    statusSubscription_ = connect(listener_->status(), &zt_core::SocketLifecycleAdapter::statusChanged, this,
                                  [this](zt_core::WebSocketStatus status) {
                                      if (closed_) return;
                                      // The signal goes out before the event is added, so for a
                                      // new connection its receivers hear of it before the waiting
                                      // messages are flushed and the connected state is told.
                                      emit socketStatusChanged(status);
                                      add(SocketStatusChangedEvent{status});
                                  });
    errorSubscription_ = connect(listener_.get(), &zt_core::SocketListenerBase::errors, this,
                                 [this](const zt_core::SocketResult& error) {
                                     if (!closed_) add(SocketErrorOccurredEvent{error});
                                 });
}

// Shared by the first start and the reconnect; callers subscribe first and pass an emitter already
// wrapped by live().
QCoro::Task<void> DedoDodiSocketOperationsBloc::startListener(Out out) {
    QPointer<DedoDodiSocketOperationsBloc> self(this);
    // A local share keeps the listener alive while its start is awaited, even if this holder is
    // destroyed meanwhile.
    const auto listener = listener_;
    zt_core::SocketConnectionParams params;
    params.query = connectionModel().toMap();
    auto starting = listener->start(std::move(params));
    const zt_core::SocketResult started = co_await std::move(starting);
    // The order of the tests matters: closed_ is a member and may be read only once self shows
    // that the holder still exists.
    if (!self || closed_) co_return;
    // A start that succeeds with the connection up gives no state here. The connected state comes
    // from the status handler, after its flush.
    if (!started.succeeded) {
        out(DedoDodiSocketConnectionError{});
    } else if (!listener->isConnected()) {
        out(DedoDodiSocketDisconnected{});
    }
}

// The message is looked at first, so a result that has one is told as an error even if it was also
// queued. Without a message, a queued KOT_PRINT with pendingCount 3 gives the queued state with
// that name and 3; a result that is neither counts as processed.
void DedoDodiSocketOperationsBloc::report(const Out& out, const QString& eventName, const Dispatch& result) {
    if (result.message) {
        out(DedoDodiSocketEventProcessingError{*result.message});
    } else if (result.queued) {
        out(DedoDodiSocketEventQueued{eventName, result.pendingCount});
    } else {
        out(DedoDodiSocketEventProcessed{});
    }
}

// Wraps an emitter so that closed_ is read at the moment a state is emitted, not when the handler
// began. A handler that was waiting when close() came therefore ends without a state.
zt_core::StateEmitter<State> DedoDodiSocketOperationsBloc::live(Out out) {
    // The emitter checks that the holder still exists before calling this.
    return Out(this, [this, out](State next) {
        if (!closed_) out(std::move(next));
    });
}

// Registers the common handler for one event type: check, call the service, report. The given
// function only has to pick the service method and unpack the event. The event name is used just
// for the queued state, so changing it here does not alter what the service sends.
template <typename E>
void DedoDodiSocketOperationsBloc::onQueued(const char* eventName,
                                            std::function<QCoro::Task<Dispatch>(Service&, E)> call) {
    const QString name = QString::fromLatin1(eventName);
    const auto service = service_;
    onAsync<E>([this, name, service, call](E event, Out out) -> QCoro::Task<void> {
        // While closed, or with the captain app switched off, the event is dropped: the service is
        // not called, nothing is queued and no state tells of it.
        if (closed_ || !zt_core::SettingHelper::isCaptainAppEnabled()) co_return;
        out = live(std::move(out));
        auto sending = call(*service, std::move(event));
        const Dispatch result = co_await std::move(sending);
        report(out, name, result);
    });
}

void DedoDodiSocketOperationsBloc::registerHandlers() {
    onAsync<SyncDedoDodiPage>([this](SyncDedoDodiPage, Out out) -> QCoro::Task<void> {
        if (!zt_core::SettingHelper::isCaptainAppEnabled() || closed_) co_return;
        out = live(std::move(out));
        out(DedoDodiSocketConnecting{});
        // Subscribed before the start, so that statuses signalled while the listener is starting
        // are not missed.
        subscribe();
        auto starting = startListener(out);
        co_await std::move(starting);
    });

    onAsync<ReconnectSocketEvent>([this](ReconnectSocketEvent, Out out) -> QCoro::Task<void> {
        if (!zt_core::SettingHelper::isCaptainAppEnabled() || closed_) co_return;
        QPointer<DedoDodiSocketOperationsBloc> self(this);
        out = live(std::move(out));
        out(DedoDodiSocketConnecting{});
        // Unsubscribed before the stop, so that the disconnect caused by the stop itself is not
        // handled as a lost connection and shown between connecting and connected.
        unsubscribe();
        const auto listener = listener_;
        auto stopping = listener->stop();
        co_await std::move(stopping);
        // If the holder was closed or destroyed during the stop, the listener stays stopped and is
        // not started again.
        if (!self || closed_) co_return;
        subscribe();
        auto starting = startListener(out);
        co_await std::move(starting);
    });

    const auto service = service_;
    // Does not ask for the captain app setting itself: the subscription that feeds it is made only
    // by the two handlers above, which do.
    onAsync<SocketStatusChangedEvent>([this, service](SocketStatusChangedEvent event, Out out) -> QCoro::Task<void> {
        out = live(std::move(out));
        switch (event.status) {
            case zt_core::WebSocketStatus::connecting:
                out(DedoDodiSocketConnecting{});
                break;
            case zt_core::WebSocketStatus::connected: {
                // Connected is told only once what waited has been sent; a
                // failing flush ends here, without the state.
                auto flushing = service->flushPending();
                co_await std::move(flushing);
                out(DedoDodiSocketConnected{});
                break;
            }
            case zt_core::WebSocketStatus::disconnected:
                out(DedoDodiSocketDisconnected{});
                break;
            case zt_core::WebSocketStatus::error:
                out(DedoDodiSocketConnectionError{});
                break;
        }
    });

    // Emits directly instead of through live(), so it has to check closed_ itself.
    on<SocketErrorOccurredEvent>([this](const SocketErrorOccurredEvent& event) {
        if (closed_) return;
        const QString message = event.error.errorMessage();
        emitState(DedoDodiSocketEventProcessingError{message.isEmpty() ? QStringLiteral("Unknown socket error")
                                                                       : message});
    });

    onQueued<SyncKotPrintEvent>("KOT_PRINT",
                                [](Service& s, SyncKotPrintEvent e) { return s.syncKotPrint(std::move(e.command)); });
    onQueued<SyncTakeawayOrderEvent>("TAKE_AWAY_AND_QSR_ORDER", [](Service& s, SyncTakeawayOrderEvent e) {
        return s.syncTakeAwayOrder(std::move(e.command));
    });
    // The event is a by-value parameter of the coroutine, so the reference to its order stays
    // valid across the lookup. A missing or empty reference id is looked up by order id; if none
    // is found, the bill is still sent, with an empty text instead of no value.
    onQueued<SyncBillPrintEvent>("BILL_PRINT", [](Service& s, SyncBillPrintEvent e) -> QCoro::Task<Dispatch> {
        const zt_core::OrderDTO& o = e.order;
        std::optional<QString> refId = nonEmpty(o.orderRefID);
        if (!refId) {
            zt_logging::debugConsolePrint(QStringLiteral("SyncBillPrintEvent: orderRefID is empty for order ") +
                                          o.orderID + QStringLiteral(". Attempting to fetch from repository..."));
            auto reading = s.getOrderRefId(o.orderID);
            refId = (co_await std::move(reading)).value_or(QString());
        }
        auto sending = s.syncBillPrint(o.billingUserId, o.billingUserName, o.chargesDetails, o.customerDetails,
                                       o.discountDetails, o.discountAmount, o.subTotal, o.taxAmount, o.totalAmount,
                                       o.orderID, refId, o.paxSize, o.tableID);
        co_return co_await std::move(sending);
    });
    onQueued<SyncReOpenBillEvent>("RE_OPEN_TABLE",
                                  [](Service& s, SyncReOpenBillEvent e) { return s.syncReOpenBill(e.tableID); });
    onQueued<SyncReserveTableEvent>("RESERVE_TABLE", [](Service& s, SyncReserveTableEvent e) {
        return s.syncReserveTable(e.currentTableStatus, e.orderStartTime, e.tableId);
    });
    onQueued<SyncUpdateOrderEvent>("UPDATE_ORDER", [](Service& s, SyncUpdateOrderEvent e) {
        return s.syncUpdateOrder(std::move(e.order), std::move(e.orderItems));
    });
    onQueued<SyncVoidKotEvent>("KOT_VOID", [](Service& s, SyncVoidKotEvent e) { return s.syncVoidKot(std::move(e.data)); });
    onQueued<SyncKotDeliveredEvent>("KOT_DELIVERED", [](Service& s, SyncKotDeliveredEvent e) {
        return s.syncKotDelivered(e.kotNumber, e.orderID, e.kotSubIDs, e.tableID);
    });
    onQueued<SyncKotPreparedEvent>("KOT_PREPARED", [](Service& s, SyncKotPreparedEvent e) {
        return s.syncKotPrepared(e.kotNumber, e.orderID, e.kotSubIDs, e.tableID);
    });
    const auto orders = orders_;
    // The stored order is read only for its parent order id. A failed read or an order that is not
    // found leaves the parent unset, and the completion is sent all the same.
    onQueued<SyncCompleteOrderEvent>(
        "COMPLETE_ORDER", [orders](Service& s, SyncCompleteOrderEvent e) -> QCoro::Task<Dispatch> {
            std::optional<QString> parent;
            auto reading = orders->getActiveOrderByOrderId(e.orderID);
            const auto found = co_await std::move(reading);
            // The read answers an error as a value, not by throwing, so anything but a result
            // simply skips this block.
            if (const auto* ok = std::get_if<zt_core::Result<std::optional<zt_core::OrderDTO>>>(&found)) {
                if (ok->data) parent = ok->data->parentOrderID;
            }
            auto sending = s.syncCompleteOrder(e.orderID, parent);
            co_return co_await std::move(sending);
        });
    onQueued<SyncTransferTableEvent>("CHANGE_TABLE",
                                     [](Service& s, SyncTransferTableEvent e) { return s.syncTransferTable(e.data); });
    onQueued<SyncSplitTableEvent>("SPLIT_TABLE", [](Service& s, SyncSplitTableEvent e) {
        return s.syncSplitTable(e.data.splitTables, e.data.tableID);
    });
    onQueued<SyncMergeTableEvent>("MERGE_TABLE", [](Service& s, SyncMergeTableEvent e) {
        return s.syncMergeTable(e.mergeTableIDs, e.tableID);
    });
    onQueued<SyncEmptyTablesEvent>("OPEN_TABLE", [](Service& s, SyncEmptyTablesEvent e) -> QCoro::Task<Dispatch> {
        // Clearing is finished before the new event is handed over, so it cannot remove the
        // OPEN_TABLE event itself. Without the flag, older events of these tables stay in the
        // queue.
        if (e.clearPendingEvents) {
            QStringList ids;
            for (qint64 id : e.tableIds) ids << QString::number(id);
            auto clearing = s.clearPendingEventsForTables(ids);
            co_await std::move(clearing);
        }
        auto sending = s.syncEmptyTable(e.tableIds);
        co_return co_await std::move(sending);
    });
    onQueued<SyncSplitOrderEvent>("SPLIT_ORDER", [](Service& s, SyncSplitOrderEvent e) {
        return s.syncSplitOrder(e.mainBillAmount, e.mainBillItems, e.orderID, e.orderRefID, e.tableID, e.targets);
    });

    // Stays outside onQueued because the service answers a plain socket result here, with no
    // queued flag or pending count. A fetch is therefore told as processed or as an error, never
    // as queued.
    onAsync<SyncFetchTableEvent>([this, service](SyncFetchTableEvent e, Out out) -> QCoro::Task<void> {
        if (closed_ || !zt_core::SettingHelper::isCaptainAppEnabled()) co_return;
        out = live(std::move(out));
        auto sending = service->sendFetchTable(e.data);
        const zt_core::SocketResult sent = co_await std::move(sending);
        if (sent.succeeded) {
            out(DedoDodiSocketEventProcessed{});
            co_return;
        }
        // A failure may come without a text; the fixed one then stands in, so that the error state
        // is never blank.
        const QString message = sent.errorMessage();
        out(DedoDodiSocketEventProcessingError{message.isEmpty() ? QStringLiteral("Failed to send fetch table event")
                                                                 : message});
    });
}

}  // namespace rodi

#include "moc_dedo_dodi_socket_operations_bloc.cpp"
