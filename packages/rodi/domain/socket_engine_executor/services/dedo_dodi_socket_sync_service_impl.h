#pragma once

#include <functional>
#include <memory>
#include <map>

#include "rodi/domain/socket_engine_executor/models/kot_print_socket_request.h"
#include "rodi/domain/socket_engine_executor/models/outgoing_socket_requests.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service.h"
#include "zt_core/socket_engine/socket_lifecycle_adapter.h"

namespace zt_data_source {
class DedoDodiOrderRepository;
class DedoDodiSocketSyncRepository;
}

namespace rodi {

// One queued event as a flush sends it.
struct DedoDodiSocketSyncTask {
    QString eventName;
    QString eventIdempotencyKey;
    zt_core::Json request;
    qint64 createdAtMillis = 0;
    // The tables it concerns (a transfer names both); none for "-1".
    QStringList tables;

    zt_core::Json toJson() const;
};

// The queue of outgoing fine-dining events and its sends. A row stays queued
// until the other side answers its key (the echo, or "SERVER_ERROR"): a
// frame handed to a socket that drops right after is sent again by the next
// flush, and receivers skip a key they applied already.
class DedoDodiSocketSyncServiceImpl : public DedoDodiSocketSyncService {
public:
    struct Parts {
        std::shared_ptr<zt_core::SocketLifecycleAdapter> adapter;  // the fine-dining adapter
        std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> queue;
        std::shared_ptr<zt_data_source::DedoDodiOrderRepository> orders;
        // The session's device id for the table fetch key; empty: "unknown".
        std::function<QString()> deviceId;
        // The captain-app setting; the store setting when not given.
        std::function<bool()> captainAppEnabled;
    };
    explicit DedoDodiSocketSyncServiceImpl(Parts parts);

    static int priorityForEvent(const QString& eventName);
    // The local clock in microseconds since 1970, the stamp ending every key.
    static qint64 keyStamp();
    // Priority order, except that no row goes before an older row of one of
    // its tables.
    static std::vector<DedoDodiSocketSyncTask> flushOrder(std::vector<DedoDodiSocketSyncTask> tasks);

    QCoro::Task<Result> syncKotPrint(zt_core::CreateKotCommand command) override;
    QCoro::Task<Result> syncTakeAwayOrder(zt_core::CreateKotCommand command) override;
    QCoro::Task<Result> syncBillPrint(std::optional<qint64> billingUserId, std::optional<QString> billingUserName,
                                      std::optional<QString> chargesDetails, std::optional<QString> customerDetails,
                                      std::optional<QString> discountDetails, double discountAmount, double subTotal,
                                      double taxAmount, double totalAmount, QString orderId,
                                      std::optional<QString> orderRefId, std::optional<qint64> numberOfGuests,
                                      qint64 tableId) override;
    QCoro::Task<Result> syncUpdateOrder(zt_core::OrderDTO order, std::vector<zt_core::OrderItemDTO> items) override;
    QCoro::Task<Result> syncSplitOrder(std::optional<zt_core::SplitBillAmountSnapshot> mainBillAmount,
                                       std::vector<zt_core::SplitBillItem> mainBillItems, QString orderId,
                                       std::optional<QString> orderRefId, qint64 tableId,
                                       std::vector<zt_core::SplitBillOrderTarget> targets) override;
    QCoro::Task<Result> syncReserveTable(QString tableStatus, QString orderStartTime, qint64 tableId) override;
    QCoro::Task<Result> syncMergeTable(std::vector<qint64> mergedTableIds, qint64 parentTableId) override;
    QCoro::Task<Result> syncSplitTable(std::vector<SplitTableItem> newTables, qint64 splitTableId) override;
    QCoro::Task<Result> syncTransferTable(TransferTableSyncData data) override;
    QCoro::Task<Result> syncVoidKot(VoidKotSyncData data) override;
    QCoro::Task<Result> syncKotDelivered(qint64 kotNumber, QString orderId, std::vector<qint64> kotSubIds,
                                         qint64 tableId) override;
    QCoro::Task<Result> syncKotPrepared(qint64 kotNumber, QString orderId, std::vector<qint64> kotSubIds,
                                        qint64 tableId) override;
    QCoro::Task<Result> syncCompleteOrder(QString orderId, std::optional<QString> parentOrderId) override;
    QCoro::Task<Result> syncReOpenBill(qint64 tableId) override;
    QCoro::Task<Result> syncEmptyTable(std::vector<qint64> tableIds) override;

    QCoro::Task<zt_core::SocketResult> sendFetchTable(FetchTableSyncData data) override;
    QCoro::Task<void> clearPendingEventsForTables(QStringList tableIds) override;
    QCoro::Task<qint64> flushPending() override;
    QCoro::Task<std::optional<QString>> getOrderRefId(QString orderId) override;

private:
    QCoro::Task<Result> queueAndDispatch(QString key, QString eventName, zt_core::Json payload, QString tableId);
    QCoro::Task<qint64> pendingCount();
    QCoro::Task<Result> counted(bool queued, std::optional<QString> message = std::nullopt);
    // A ticket's event: "KOT_PRINT", or for a take-away or quick-service
    // ticket "TAKE_AWAY_AND_QSR_ORDER" with table -1.
    QCoro::Task<Result> queueTicket(zt_core::CreateKotCommand command, bool takeAway);
    // Sends the waiting rows but those `sentBefore` holds as sent on the
    // current connection, and adds the keys it sent.
    QCoro::Task<qint64> flushQueued(std::map<QString, int>* sentBefore);
    bool captainApp() const;

    Parts parts_;
    bool flushing_ = false;
    bool flushAgain_ = false;  // an event came in behind the running flush
    // Counts the connections a running flush has seen come back: what it
    // sent on an earlier one is sent again on the current one.
    int connection_ = 0;
    KotPrintSocketRequest kotPrint_;
    BillPrintSocketRequest billPrint_;
    UpdateOrderSocketRequest updateOrder_;
    SplitOrderSocketRequest splitOrder_;
    ReserveTableSocketRequest reserveTable_;
    FetchTableSocketRequest fetchTable_;
    MergeTableSocketRequest mergeTable_;
    SplitTableSocketRequest splitTable_;
    TransferTableSocketRequest transferTable_;
    VoidKotSocketRequest voidKot_;
    KotDeliveredSocketRequest kotDelivered_;
    KotPreparedSocketRequest kotPrepared_;
    EmptyTableSocketRequest emptyTable_;
    ReOpenBillSocketRequest reOpenBill_;
};

}  // namespace rodi
