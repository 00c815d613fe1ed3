/*
 * Lets a test drive the socket state holder with a real web socket on one side and a scripted sync
 * service on the other. The service's event calls turn their arguments into one line of text and
 * pass it to a shared private helper, which decides from the test's switches whether the event is
 * queued, sent or refused. The listener is built over the real adapter, whose port comes from the
 * simulator unless a test names one. SocketStates has to be attached before the first event is
 * added, since it sees only what is emitted from then on. It reads the service's flushed list at
 * the moment of a state, which ties the order of flushing to the order of states.
 */
#pragma once

#include <map>
#include <memory>
#include <variant>
#include <vector>

#include <QStringList>
#include <QTimer>
#include <qcoro/qcorotimer.h>

#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service.h"
#include "rodi/domain/zeza_rovu/bloc/socket_operations/dedo_dodi_socket_operations_bloc.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/socket_engine/dedo_dodi_socket_adapter.h"
#include "zt_core/socket_engine/socket_listener_base.h"
#include "zt_websocket/adapters/default_socket_adapter_factory.h"

namespace rodi_testing {

// A sync service that writes each call down as one line and plays a queue
// of event names: with `connected` off an event joins the queue, on it is
// sent now; a flush sends the queue one by one (a short real wait each).
class RecordingSyncService : public rodi::DedoDodiSocketSyncService {
public:
    // Grows in call order and is never cleared here, so a test that compares the whole list has to
    // clear it between steps.
    QStringList calls;
    QStringList queue;
    // Filled by flushPending alone: an event that goes out because `connected` is on shows up in
    // `calls` but not here.
    QStringList flushed;
    int flushes = 0;
    // A switch of this service only, independent of the listener's real socket. A test can have no
    // socket open at all and still play the "sent now" path.
    bool connected = false;
    // While set, syncKotPrint is refused with this text. It stays until the test resets it, and
    // the other calls ignore it.
    std::optional<QString> kotMessage;
    // Returned by sendFetchTable as it stands, whatever `connected` says.
    zt_core::SocketResult fetchResult = zt_core::SocketResult::success();
    std::map<QString, QString> refIds;

    QCoro::Task<Result> syncKotPrint(zt_core::CreateKotCommand c) override {
        // The refused call is logged without ids, and its event name can stay empty because
        // `record` returns before it would queue the name.
        if (kotMessage) co_return record(QStringLiteral("syncKotPrint"), {}, kotMessage);
        co_return record(QStringLiteral("syncKotPrint %1 %2").arg(c.order.orderID).arg(c.kot.kotNumber), "KOT_PRINT");
    }
    QCoro::Task<Result> syncTakeAwayOrder(zt_core::CreateKotCommand c) override {
        co_return record(QStringLiteral("syncTakeAwayOrder %1 %2").arg(c.order.orderID).arg(c.kot.kotNumber),
                         "TAKE_AWAY_AND_QSR_ORDER");
    }
    QCoro::Task<Result> syncBillPrint(std::optional<qint64> userId, std::optional<QString> userName,
                                      std::optional<QString>, std::optional<QString>, std::optional<QString>, double,
                                      double, double, double total, QString orderId, std::optional<QString> refId,
                                      std::optional<qint64> guests, qint64 tableId) override {
        // The chained arg calls fill the lowest free places in turn: order and reference take %1
        // and %2, the user %3, name and guests %4 and %5, then table and total. Order OR-2 with
        // R-77, user 9, Meera, 3 guests, table 4 and 210 reads "syncBillPrint OR-2 R-77 9 Meera 3
        // 4 210".
        co_return record(QStringLiteral("syncBillPrint %1 %2 %3 %4 %5 %6 %7")
                             .arg(orderId, refId.value_or("<none>"))
                             .arg(userId.value_or(-2))
                             .arg(userName.value_or("<none>"), guests ? QString::number(*guests) : QStringLiteral("-"))
                             .arg(tableId)
                             .arg(total),
                         "BILL_PRINT");
    }
    QCoro::Task<Result> syncUpdateOrder(zt_core::OrderDTO order, std::vector<zt_core::OrderItemDTO> items) override {
        co_return record(QStringLiteral("syncUpdateOrder %1 %2").arg(order.orderID).arg(items.size()), "UPDATE_ORDER");
    }
    QCoro::Task<Result> syncSplitOrder(std::optional<zt_core::SplitBillAmountSnapshot>,
                                       std::vector<zt_core::SplitBillItem>, QString orderId,
                                       std::optional<QString> refId, qint64 tableId,
                                       std::vector<zt_core::SplitBillOrderTarget>) override {
        co_return record(QStringLiteral("syncSplitOrder %1 %2 %3").arg(orderId, refId.value_or("-")).arg(tableId),
                         "SPLIT_ORDER");
    }
    QCoro::Task<Result> syncReserveTable(QString status, QString start, qint64 tableId) override {
        co_return record(QStringLiteral("syncReserveTable %1 %2 %3").arg(status, start).arg(tableId), "RESERVE_TABLE");
    }
    // The parent leads the line although it is the second argument: 7 and 8 merged into 6 reads
    // "syncMergeTable 6 7,8".
    QCoro::Task<Result> syncMergeTable(std::vector<qint64> merged, qint64 parent) override {
        co_return record(QStringLiteral("syncMergeTable %1 %2").arg(parent).arg(joined(merged)), "MERGE_TABLE");
    }
    // Logs how many tables the split makes, not which ones.
    QCoro::Task<Result> syncSplitTable(std::vector<rodi::SplitTableItem> tables, qint64 tableId) override {
        co_return record(QStringLiteral("syncSplitTable %1 %2").arg(tableId).arg(tables.size()), "SPLIT_TABLE");
    }
    QCoro::Task<Result> syncTransferTable(rodi::TransferTableSyncData d) override {
        co_return record(QStringLiteral("syncTransferTable %1 %2").arg(d.currentTableID).arg(d.newTableID),
                         "CHANGE_TABLE");
    }
    QCoro::Task<Result> syncVoidKot(rodi::VoidKotSyncData d) override {
        co_return record(QStringLiteral("syncVoidKot %1 %2").arg(d.orderID).arg(d.kotNumber), "KOT_VOID");
    }
    QCoro::Task<Result> syncKotDelivered(qint64 kot, QString orderId, std::vector<qint64> subs, qint64 table) override {
        co_return record(QStringLiteral("syncKotDelivered %1 %2 %3 %4").arg(kot).arg(orderId, joined(subs)).arg(table),
                         "KOT_DELIVERED");
    }
    QCoro::Task<Result> syncKotPrepared(qint64 kot, QString orderId, std::vector<qint64> subs, qint64 table) override {
        co_return record(QStringLiteral("syncKotPrepared %1 %2 %3 %4").arg(kot).arg(orderId, joined(subs)).arg(table),
                         "KOT_PREPARED");
    }
    QCoro::Task<Result> syncCompleteOrder(QString orderId, std::optional<QString> parent) override {
        co_return record(QStringLiteral("syncCompleteOrder %1 %2").arg(orderId, parent.value_or("-")), "COMPLETE_ORDER");
    }
    QCoro::Task<Result> syncReOpenBill(qint64 tableId) override {
        co_return record(QStringLiteral("syncReOpenBill %1").arg(tableId), "RE_OPEN_TABLE");
    }
    QCoro::Task<Result> syncEmptyTable(std::vector<qint64> tableIds) override {
        co_return record(QStringLiteral("syncEmptyTable %1").arg(joined(tableIds)), "OPEN_TABLE");
    }
    // Does not go through `record`: a fetch never joins the queue, it either succeeds or fails
    // with the result the test has set.
    QCoro::Task<zt_core::SocketResult> sendFetchTable(rodi::FetchTableSyncData d) override {
        calls << QStringLiteral("sendFetchTable %1").arg(d.tableID);
        co_return fetchResult;
    }
    // Logs the call and leaves `queue` as it is, so a test can check when the clearing is asked
    // for but not its effect.
    QCoro::Task<void> clearPendingEventsForTables(QStringList tableIds) override {
        calls << QStringLiteral("clearPendingEventsForTables %1").arg(tableIds.join(','));
        co_return;
    }
    // Checks the queue again after each wait, so an event that joins during the flush goes out in
    // the same run. With an empty queue it still counts as a flush, and it returns 0 either way.
    QCoro::Task<qint64> flushPending() override {
        ++flushes;
        while (!queue.isEmpty()) {
            QTimer wait;
            wait.start(20);
            // Hands control back to the event loop with the event still queued. A holder that told
            // Connected without awaiting the flush would be caught here, as `flushed` would be
            // short at that moment.
            co_await wait;
            flushed << queue.takeFirst();
        }
        co_return 0;
    }
    // The lookup is logged too, so a test can prove that a bill which already has its reference
    // does not ask for one.
    QCoro::Task<std::optional<QString>> getOrderRefId(QString orderId) override {
        calls << QStringLiteral("getOrderRefId %1").arg(orderId);
        const auto it = refIds.find(orderId);
        co_return it == refIds.end() ? std::nullopt : std::optional<QString>(it->second);
    }

private:
    // Gives 7 and 8 as "7,8" and an empty list as empty text.
    static QString joined(const std::vector<qint64>& ids) {
        QStringList out;
        for (qint64 id : ids) out << QString::number(id);
        return out.join(',');
    }
    // Logs first, so a refused call is on record as well. The result's first field is true only
    // when the event was queued, and the count is taken after it joined: the first event into an
    // empty queue answers true and 1.
    Result record(const QString& call, const QString& eventName, std::optional<QString> message = std::nullopt) {
        calls << call;
        // Comes before the `connected` check, so a message wins whether the socket is up or down,
        // and nothing is queued.
        if (message) return {false, static_cast<qint64>(queue.size()), message};
        if (connected) return {false, static_cast<qint64>(queue.size()), std::nullopt};
        queue << eventName;
        return {true, static_cast<qint64>(queue.size()), std::nullopt};
    }
};

// The fine-dining listener's least form: it keeps the frames it reads.
class FineDiningTestListener : public zt_core::SocketListenerBase {
public:
    using SocketListenerBase::SocketListenerBase;
    QStringList frames;

protected:
    void handleMessage(const QString& raw) override { frames << raw; }
};

// A listener over the real fine-dining adapter, pointed at the simulator's
// "/fine-dining" channel (or at `port` on loopback), the session's token on
// the handshake.
// The real fine-dining adapter on the "/fine-dining" channel at `wsPort` on
// loopback (a till in a process of its own knows the simulator by its port
// alone), the session's token on the handshake, waiting before each send as
// `delay` does.
inline std::shared_ptr<zt_core::DedoDodiSocketAdapter> fineDiningAdapterAt(
    int wsPort, std::shared_ptr<zt_core::DelayTimer> delay = std::make_shared<zt_core::QtDelayTimer>()) {
    zt_websocket::DefaultSocketAdapterFactory::Dependencies deps;
    // The port is captured by value, because the callback is stored and may run after this
    // function has returned.
    deps.diningSettings = [wsPort] {
        zt_websocket::DiningSocketSettings s;
        s.scheme = QStringLiteral("ws");
        s.host = QStringLiteral("127.0.0.1");
        s.port = wsPort;
        s.path = QStringLiteral("/fine-dining");
        return s;
    };
    deps.isDedoDodiSocketEnabled = [] { return true; };
    // Outside "dev" a plain "ws" is raised to "wss"; the simulator speaks plain.
    deps.environment = QStringLiteral("dev");
    // Reads the session when the callback runs, not when the adapter is built, and gives an empty
    // text when there is no token.
    deps.accessToken = [] { return zt_auth::SessionManager::instance().token().value_or(QString()); };
    zt_websocket::DefaultSocketAdapterFactory factory(std::move(deps));
    return std::make_shared<zt_core::DedoDodiSocketAdapter>(factory.createDedoDodiAdapter(), std::move(delay));
}

// The same on the simulator's channel, or on `port`.
inline std::shared_ptr<zt_core::DedoDodiSocketAdapter> fineDiningAdapter(
    backoffice_sim::BackOffice& office, std::optional<int> port = std::nullopt,
    std::shared_ptr<zt_core::DelayTimer> delay = std::make_shared<zt_core::QtDelayTimer>()) {
    return fineDiningAdapterAt(port.value_or(office.wsPort()), std::move(delay));
}

// Keeps the default delay, so anything sent through this listener waits on the Qt timer before it
// goes out.
inline std::shared_ptr<FineDiningTestListener> fineDiningListener(backoffice_sim::BackOffice& office,
                                                                  std::optional<int> port = std::nullopt) {
    return std::make_shared<FineDiningTestListener>(fineDiningAdapter(office, port));
}

// Every state the socket holder emits, in order, and how many queued events
// had been flushed when Connected came.
struct SocketStates {
    // The connection has no context object and captures this object's address, so it lasts as long
    // as the bloc does. Keep the object in place, neither copied nor moved, and close the bloc
    // before it goes out of scope.
    SocketStates(rodi::DedoDodiSocketOperationsBloc& bloc, const RecordingSyncService* service = nullptr) {
        QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, [this, &bloc, service] {
            seen.push_back(bloc.state());
            if (service && std::holds_alternative<rodi::DedoDodiSocketConnected>(bloc.state())) {
                // Overwritten at each Connected, so it holds the count for the latest one.
                flushedWhenConnected = static_cast<int>(service->flushed.size());
            }
        });
    }
    template <typename S>
    const S* last() const {
        // Looks at the newest state only and gives null when that is of another kind or nothing
        // was seen. The pointer goes into `seen`, so it is invalid after the next state or a
        // clear.
        return seen.empty() ? nullptr : std::get_if<S>(&seen.back());
    }
    // The states by index, for a failure's message.
    QString kindsText() const {
        QStringList out;
        for (const auto& s : seen) out << QString::number(s.index());
        return out.join(',');
    }
    std::vector<rodi::DedoDodiSocketOperationsState> seen;
    // Stays -1 until Connected comes, and for good when no service was given; that keeps "not
    // connected yet" apart from "connected with nothing flushed".
    int flushedWhenConnected = -1;
};

}  // namespace rodi_testing
