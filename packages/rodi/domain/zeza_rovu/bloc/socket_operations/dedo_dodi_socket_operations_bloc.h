#pragma once

// The app-wide holder between the screens and the fine-dining socket: it
// starts and restarts the socket through the listener, reports the
// connection as states, sends the queued events once the socket connects,
// and turns each screen event that tells the other terminals about a change
// into a call of the sync service. With the captain-app setting off every
// event but the listener's own status and errors is dropped without a state.
// Handlers run beside each other: states come in the order they finish.

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QMetaObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/order/requests/dedo_dodi_socket_request_model.h"
#include "zt_core/socket_engine/socket_base_response.h"
#include "zt_core/socket_engine/web_socket_status.h"

namespace zt_core {
class SocketListenerBase;
struct SocketConnectionParams;
}  // namespace zt_core

namespace rodi {

class DedoDodiOrderUseCase;

struct SyncDedoDodiPage {};
struct ReconnectSocketEvent {};
struct SyncKotPrintEvent {
    zt_core::CreateKotCommand command;
};
struct SyncTakeawayOrderEvent {
    zt_core::CreateKotCommand command;
};
struct SyncBillPrintEvent {
    zt_core::OrderDTO order;
};
struct SyncReOpenBillEvent {
    qint64 tableID = -1;
};
struct SyncReserveTableEvent {
    qint64 tableId = -1;
    QString currentTableStatus;
    QString orderStartTime;  // local "yyyy-MM-dd HH:mm:ss"
};
struct SyncUpdateOrderEvent {
    zt_core::OrderDTO order;
    std::vector<zt_core::OrderItemDTO> orderItems;
};
struct SyncVoidKotEvent {
    VoidKotSyncData data;
};
struct SyncKotDeliveredEvent {
    qint64 kotNumber = 0;
    QString orderID;
    std::vector<qint64> kotSubIDs;
    qint64 tableID = -1;
};
struct SyncKotPreparedEvent {
    qint64 kotNumber = 0;
    QString orderID;
    std::vector<qint64> kotSubIDs;
    qint64 tableID = -1;
};
struct SyncCompleteOrderEvent {
    QString orderID;
};
struct SyncTransferTableEvent {
    TransferTableSyncData data;
};
struct SyncSplitTableEvent {
    SplitTablesSyncData data;
};
struct SyncMergeTableEvent {
    qint64 tableID = -1;  // the parent table
    std::vector<qint64> mergeTableIDs;
};
struct SyncEmptyTablesEvent {
    std::vector<qint64> tableIds;
    bool clearPendingEvents = false;  // the table's queued events dropped first
};
struct SyncSplitOrderEvent {
    QString orderID;
    std::optional<QString> orderRefID;
    qint64 tableID = -1;
    std::vector<zt_core::SplitBillOrderTarget> targets;
    std::vector<zt_core::SplitBillItem> mainBillItems;
    std::optional<zt_core::SplitBillAmountSnapshot> mainBillAmount;
};
struct SyncFetchTableEvent {
    FetchTableSyncData data;
};
// Raised by the holder itself from the listener's two streams.
struct SocketStatusChangedEvent {
    zt_core::WebSocketStatus status = zt_core::WebSocketStatus::disconnected;
};
struct SocketErrorOccurredEvent {
    zt_core::SocketResult error;
};

using DedoDodiSocketOperationsEvent =
    std::variant<SyncDedoDodiPage, ReconnectSocketEvent, SyncKotPrintEvent, SyncTakeawayOrderEvent,
                 SyncBillPrintEvent, SyncReOpenBillEvent, SyncReserveTableEvent, SyncUpdateOrderEvent,
                 SyncVoidKotEvent, SyncKotDeliveredEvent, SyncKotPreparedEvent, SyncCompleteOrderEvent,
                 SyncTransferTableEvent, SyncSplitTableEvent, SyncMergeTableEvent, SyncEmptyTablesEvent,
                 SyncSplitOrderEvent, SyncFetchTableEvent, SocketStatusChangedEvent, SocketErrorOccurredEvent>;

struct DedoDodiSocketInitial {};
struct DedoDodiSocketConnecting {};
struct DedoDodiSocketConnected {};  // connected, and the queue flushed
struct DedoDodiSocketDisconnected {};
struct DedoDodiSocketConnectionError {};
struct DedoDodiSocketEventQueued {
    QString eventName;
    qint64 pendingCount = 0;
};
struct DedoDodiSocketEventProcessed {};
struct DedoDodiSocketEventProcessingError {
    QString message;
};
using DedoDodiSocketOperationsState =
    std::variant<DedoDodiSocketInitial, DedoDodiSocketConnecting, DedoDodiSocketConnected, DedoDodiSocketDisconnected,
                 DedoDodiSocketConnectionError, DedoDodiSocketEventQueued, DedoDodiSocketEventProcessed,
                 DedoDodiSocketEventProcessingError>;

class DedoDodiSocketOperationsBloc
    : public zt_core::Bloc<DedoDodiSocketOperationsEvent, DedoDodiSocketOperationsState> {
    Q_OBJECT
public:
    // Those not given are the locator's.
    explicit DedoDodiSocketOperationsBloc(std::shared_ptr<zt_core::SocketListenerBase> listener = nullptr,
                                          std::shared_ptr<DedoDodiSocketSyncService> service = nullptr,
                                          std::shared_ptr<DedoDodiOrderUseCase> orders = nullptr,
                                          QObject* parent = nullptr);
    ~DedoDodiSocketOperationsBloc() override;

    // Connected only while the socket is; connecting and error read as
    // disconnected.
    zt_core::WebSocketStatus currentStatus() const;
    // Ends both listener subscriptions; nothing is emitted after it.
    void close();
    bool isClosed() const { return closed_; }

    // What the store's socket is told on connecting: store, chain and device
    // of the session, the store's time zone and the device type. The access
    // token is no part of it (it goes on the handshake).
    static zt_core::DedoDodiSocketRequestModel connectionModel();

signals:
    // Every status the socket reports, for the screens' connection chips.
    void socketStatusChanged(zt_core::WebSocketStatus status);

private:
    void registerHandlers();
    // `out`, silent once the holder is closed.
    zt_core::StateEmitter<DedoDodiSocketOperationsState> live(zt_core::StateEmitter<DedoDodiSocketOperationsState> out);
    void subscribe();
    void unsubscribe();
    QCoro::Task<void> startListener(zt_core::StateEmitter<DedoDodiSocketOperationsState> out);
    // The outcome of a queuing call as a state.
    static void report(const zt_core::StateEmitter<DedoDodiSocketOperationsState>& out, const QString& eventName,
                       const DedoDodiSocketSyncDispatchResult& result);
    template <typename E>
    void onQueued(const char* eventName,
                  std::function<QCoro::Task<DedoDodiSocketSyncDispatchResult>(DedoDodiSocketSyncService&, E)> call);

    std::shared_ptr<zt_core::SocketListenerBase> listener_;
    std::shared_ptr<DedoDodiSocketSyncService> service_;
    std::shared_ptr<DedoDodiOrderUseCase> orders_;
    QMetaObject::Connection statusSubscription_;
    QMetaObject::Connection errorSubscription_;
    bool closed_ = false;
};

}  // namespace rodi
