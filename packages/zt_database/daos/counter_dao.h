#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/staff/counter_list_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/counter_rows.h"

namespace zt_database {

// The store's counters, replaced as a whole by each counter download.
class CounterDao : public BaseDao<Counters, zt_core::CounterData, CounterEntityTable> {
public:
    using BaseDao::BaseDao;

    CounterEntityTable& table() override { return attachedDatabase().counterEntity(); }

    // The counters whose isActive is 1, of that store and that user when
    // given, in the order they were written.
    QCoro::Task<std::vector<zt_core::CounterData>> getEligibleModels(std::optional<qint64> storeId,
                                                                    std::optional<qint64> userId);
    QCoro::Task<int> deleteTable();
    // Plain inserts: no key, so nothing is ever replaced.
    QCoro::Task<qint64> insert(Counters row);
    QCoro::Task<qint64> insertDto(zt_core::CounterData dto) override;
    // The download writes through the base's replaceAllFromNetwork: the old
    // list goes and the new one comes in one transaction.

    // The code is kept as its text form (the number 7 as "7"), none without one.
    static Counters toRow(const zt_core::CounterData& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::CounterData& dto) override;
};

}  // namespace zt_database
