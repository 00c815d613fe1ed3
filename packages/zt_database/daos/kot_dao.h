#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/dao_clock.h"
#include "zt_database/database/watch_query.h"
#include "zt_database/entities/dining_mappers.h"

namespace zt_database {

// The kitchen tickets of the running orders, one row per (order id, ticket
// number). No operation opens a transaction: the repositories call them
// inside their own. Reads without an order come in storage order.
class KotDao : public BaseDao<Kots, zt_core::KotDTO, KotEntityTable> {
public:
    using Rows = std::vector<Kots>;

    explicit KotDao(std::shared_ptr<AppDatabase> database, DaoClock clock = systemDaoClock())
        : BaseDao(std::move(database)), clock_(std::move(clock)) {}

    KotEntityTable& table() override { return attachedDatabase().kotEntity(); }
    // Upsert keyed on (order id, ticket number): a new pair is a new row, a
    // stored one keeps its row id and has every other column replaced by the
    // record's, NULLs included. The look-up and the write are one worker job.
    // Returns the row's id.
    QCoro::Task<qint64> insertDto(zt_core::KotDTO dto) override { return insertOnWorker(std::move(dto)); }

    QCoro::Task<Rows> getKotsByOrder(QString orderId);
    // The order's tickets by number, now and after every committed write to
    // the ticket table.
    std::unique_ptr<WatchQuery> watchKotsByOrder(QString orderId, std::function<void(const Rows&)> onData);
    QCoro::Task<int> deleteByOrder(QString orderId);
    QCoro::Task<std::optional<Kots>> getKotByOrderAndKot(QString orderId, qint64 kotNumber);
    QCoro::Task<int> deleteByOrderAndKot(QString orderId, qint64 kotNumber);
    // print_status 'PRINTED', nothing else.
    QCoro::Task<int> updatePrintStatus(QString orderId, qint64 kotNumber);
    QCoro::Task<int> updateKotStatus(QString orderId, qint64 kotNumber, QString status);
    // The highest ticket number of the order; fails (DatabaseError) for an
    // order without tickets, never a default.
    QCoro::Task<qint64> getLatestKotIdByOrder(QString orderId);
    // Moves the order's ticket `from` with its lines and voided lines to the
    // number `to`, all or nothing (a savepoint, so inside a caller's
    // transaction too); the tickets moved.
    QCoro::Task<int> moveTicketToNumber(QString orderId, qint64 from, qint64 to);
    // Whether any ticket names the table (-1: any take-away or quick-service one).
    QCoro::Task<bool> hasKotsForTable(qint64 tableId);
    // Every ticket of the source table, of any order, moved to the target.
    QCoro::Task<int> updateTablesOnKot(qint64 sourceTableId, qint64 targetTableId);
    // A copy of the ticket under the new order id, stamped updated now (local
    // "yyyy-MM-dd HH:mm:ss"); returns the copy's row id.
    QCoro::Task<qint64> insertSplitCopy(QString newOrderId, Kots source);
    // Tickets whose print status is 'PENDING'; a ticket without one is not.
    QCoro::Task<Rows> getPendingPrintKots();

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::KotDTO& dto) override;

private:
    DaoClock clock_;
};

}  // namespace zt_database
