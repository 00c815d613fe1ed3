#pragma once

// The one way a terminal tells the other devices of its store about a local
// fine-dining change: each operation builds the event's key and payload,
// stores the frame in the outgoing queue and sends it at once when the
// socket is connected; `flushPending` sends what is still queued. With the
// captain-app setting off nothing is stored or sent. Errors of the queue
// table propagate; send failures never throw (they stay queued).

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <qcoro/qcorotask.h>

#include "rodi/domain/zeza_rovu/models/dedo_dodi_sync_data.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/stored/order_item_dto.h"
#include "zt_core/models/restaurant/create_kot_command.h"
#include "zt_core/models/restaurant/split_bill_amount_snapshot.h"
#include "zt_core/models/restaurant/split_bill_save_request.h"
#include "zt_core/socket_engine/socket_base_response.h"

namespace rodi {

struct DedoDodiSocketSyncDispatchResult {
    // Waits in the queue for a later send (socket not connected, or the
    // immediate send failed); false when sent now or when nothing was stored.
    bool queued = false;
    qint64 pendingCount = 0;  // rows in the queue after the operation
    // Only when the payload could not be built; nothing was stored then.
    std::optional<QString> message;
};

class DedoDodiSocketSyncService {
public:
    using Result = DedoDodiSocketSyncDispatchResult;
    virtual ~DedoDodiSocketSyncService() = default;

    virtual QCoro::Task<Result> syncKotPrint(zt_core::CreateKotCommand command) = 0;
    virtual QCoro::Task<Result> syncTakeAwayOrder(zt_core::CreateKotCommand command) = 0;
    virtual QCoro::Task<Result> syncBillPrint(std::optional<qint64> billingUserId,
                                              std::optional<QString> billingUserName,
                                              std::optional<QString> chargesDetails,
                                              std::optional<QString> customerDetails,
                                              std::optional<QString> discountDetails, double discountAmount,
                                              double subTotal, double taxAmount, double totalAmount, QString orderId,
                                              std::optional<QString> orderRefId, std::optional<qint64> numberOfGuests,
                                              qint64 tableId) = 0;
    virtual QCoro::Task<Result> syncUpdateOrder(zt_core::OrderDTO order, std::vector<zt_core::OrderItemDTO> items) = 0;
    virtual QCoro::Task<Result> syncSplitOrder(std::optional<zt_core::SplitBillAmountSnapshot> mainBillAmount,
                                               std::vector<zt_core::SplitBillItem> mainBillItems, QString orderId,
                                               std::optional<QString> orderRefId, qint64 tableId,
                                               std::vector<zt_core::SplitBillOrderTarget> targets) = 0;
    virtual QCoro::Task<Result> syncReserveTable(QString tableStatus, QString orderStartTime, qint64 tableId) = 0;
    virtual QCoro::Task<Result> syncMergeTable(std::vector<qint64> mergedTableIds, qint64 parentTableId) = 0;
    virtual QCoro::Task<Result> syncSplitTable(std::vector<SplitTableItem> newTables, qint64 splitTableId) = 0;
    virtual QCoro::Task<Result> syncTransferTable(TransferTableSyncData data) = 0;
    virtual QCoro::Task<Result> syncVoidKot(VoidKotSyncData data) = 0;
    virtual QCoro::Task<Result> syncKotDelivered(qint64 kotNumber, QString orderId, std::vector<qint64> kotSubIds,
                                                 qint64 tableId) = 0;
    virtual QCoro::Task<Result> syncKotPrepared(qint64 kotNumber, QString orderId, std::vector<qint64> kotSubIds,
                                                qint64 tableId) = 0;
    virtual QCoro::Task<Result> syncCompleteOrder(QString orderId, std::optional<QString> parentOrderId) = 0;
    virtual QCoro::Task<Result> syncReOpenBill(qint64 tableId) = 0;
    // At least one table.
    virtual QCoro::Task<Result> syncEmptyTable(std::vector<qint64> tableIds) = 0;

    // "TABLE_DETAILS" at once, past the queue and the setting (its caller
    // looks at the setting); the adapter's send result as it is.
    virtual QCoro::Task<zt_core::SocketResult> sendFetchTable(FetchTableSyncData data) = 0;
    // Every queued row of those tables (ids as decimal texts) deleted.
    virtual QCoro::Task<void> clearPendingEventsForTables(QStringList tableIds) = 0;
    // Single flight; the rows left in the queue.
    virtual QCoro::Task<qint64> flushPending() = 0;
    // As the local order table holds it.
    virtual QCoro::Task<std::optional<QString>> getOrderRefId(QString orderId) = 0;
};

}  // namespace rodi
