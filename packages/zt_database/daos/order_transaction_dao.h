#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/answers/order_transaction_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/order_rows.h"

namespace zt_database {

// The payment lines of orders kept on the terminal, one row per tender; a
// row belongs to its order by order id only. Rows hold card details: they,
// their text and JSON forms are never logged, and a refused write's error
// shows those columns by length only.
class OrderTransactionDao : public BaseDao<OrderTransactions, zt_core::OrderTransactionDTO, OrderTransactionEntityTable> {
public:
    using Rows = std::vector<OrderTransactions>;
    using BaseDao::BaseDao;
    static constexpr std::size_t kIdsPerStatement = 500;

    OrderTransactionEntityTable& table() override { return attachedDatabase().orderTransactionEntity(); }

    // No statement at all for an empty list; a long one is read in slices
    // of kIdsPerStatement.
    QCoro::Task<Rows> getByOrderIds(std::vector<QString> orderIds);
    QCoro::Task<int> deleteByOrderId(QString orderId);
    // A plain insert of OrderTransactionDtoMapper's change set; returns the
    // new local id (never one of a deleted row).
    QCoro::Task<qint64> insertDto(zt_core::OrderTransactionDTO dto) override;

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::OrderTransactionDTO& dto) override;
};

}  // namespace zt_database
