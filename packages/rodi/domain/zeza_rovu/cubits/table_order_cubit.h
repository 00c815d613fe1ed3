#pragma once

// The running order behind one fine-dining billing screen: the table's
// active order (or a take-away / quick-service order by id) with its tickets,
// lines, customer and pax, kept current by following the order in the local
// database; on an empty table it waits for an order to appear. It writes pax,
// server and customer, forwards line price and delivered marks, and runs the
// void of sent lines. Re-reads are single flight with one rerun, so an older
// snapshot never lands after a newer one. Nothing is emitted once closed.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/zeza_rovu/cubits/table_order_state.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/network/resource.h"

namespace rodi {

class DedoDodiOrderUseCase;
class VoidKotUseCase;

// The void submission's states carry every field of the state they come from.
struct TableOrderVoidKotLoading : TableOrderState {};
struct TableOrderVoidKotError : TableOrderState {};
struct TableOrderVoidKotSuccess : TableOrderState {
    std::vector<zt_core::VoidKotSyncData> syncData;
};
using TableOrderCubitState =
    std::variant<TableOrderState, TableOrderVoidKotLoading, TableOrderVoidKotError, TableOrderVoidKotSuccess>;

class TableOrderCubit : public zt_core::Cubit<TableOrderCubitState> {
    Q_OBJECT
public:
    // The use cases are the locator's unless given.
    explicit TableOrderCubit(std::shared_ptr<DedoDodiOrderUseCase> orders = nullptr,
                             std::shared_ptr<VoidKotUseCase> voids = nullptr, QObject* parent = nullptr);
    ~TableOrderCubit() override;

    // The fields of whichever state is current.
    const TableOrderState& current() const;

    // The table's active order, then following it; none: the state stays and
    // the holder waits for an order on the table.
    QCoro::Task<void> loadItemsByTableId(qint64 tableId);
    // That order, then following it; none: the empty state.
    QCoro::Task<void> loadItemsByOrderId(QString orderId);

    // Written to the order first (when there is one), then into the state;
    // a failed write puts its message into `error`.
    QCoro::Task<void> updateTablePaxInfo(zt_core::TablePaxInfo info);
    QCoro::Task<void> updateCustomerDetails(zt_core::SelectedCustomer customer);
    // Written only; the watches bring the change.
    QCoro::Task<void> updateItemPriceByKotSubId(qint64 kotNumber, qint64 kotSubId, qint64 productId, double price);
    QCoro::Task<void> updateItemStatusByKotSubId(qint64 kotNumber, qint64 kotSubId);

    void toggleVoidMode();
    void addVoidItem(const zt_core::CartItem& line);
    void setVoidQty(const zt_core::CartItem& line, double qty);
    void increaseVoidQty(const zt_core::CartItem& line);
    void decreaseVoidQty(const zt_core::CartItem& line);
    void clearVoid();

    // Voids the selected lines with the order's amounts after the void. An
    // order without a reference id gets one stored first, sent in every sync
    // record. Loading, then Success with one sync record per ticket and a
    // reload, or Error with the selection kept.
    QCoro::Task<void> submitVoid(zt_core::AmountDetail amounts);

    // Ends every watch; nothing is emitted after it.
    void close();

private:
    // By order id when no table id is given.
    QCoro::Task<void> load(std::optional<qint64> tableId, QString orderId);
    // A write to the order; a failure's message goes into `error`.
    QCoro::Task<bool> orderWritten(QCoro::Task<zt_core::Resource<bool>> write);
    void emitPlain(TableOrderState next);
    void emitError(const QString& message);
    QCoro::Task<bool> emitOrderState(zt_core::OrderDTO order, qint64 tableId);
    QCoro::Task<std::optional<TableOrderState>> snapshotOf(zt_core::OrderDTO order, qint64 tableId);
    void follow(const QString& orderId, qint64 tableId, bool loadByOrderId);
    void startEmptyTableWatcher(qint64 tableId);
    // An order appeared on the empty table: shown and followed, as a load would.
    QCoro::Task<void> showAppearedOrder(zt_core::OrderDTO order, qint64 tableId);
    void stopEmptyTableWatcher();
    void dropOrderWatches();
    void requestRefresh();
    QCoro::Task<void> runRefresh();

    std::shared_ptr<DedoDodiOrderUseCase> orders_;
    std::shared_ptr<VoidKotUseCase> voids_;
    std::unique_ptr<QObject> kotWatch_;
    std::unique_ptr<QObject> itemWatch_;
    std::unique_ptr<QObject> orderWatch_;
    std::unique_ptr<QObject> emptyTableWatch_;
    std::optional<qint64> waitingTableId_;
    // What the followed order is re-read by.
    std::optional<QString> followedOrderId_;
    qint64 followedTableId_ = -1;
    bool loadByOrderId_ = false;
    quint64 loadGeneration_ = 0;
    bool refreshing_ = false;
    bool refreshAgain_ = false;
    bool closed_ = false;
};

}  // namespace rodi
