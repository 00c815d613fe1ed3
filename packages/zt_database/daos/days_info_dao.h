#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/day_shift_rows.h"

namespace zt_database {

// Opening a day while one is open: nothing is written.
class DayAlreadyOpenError : public DatabaseError {
public:
    explicit DayAlreadyOpenError(const QString& posDate)
        : DatabaseError(("A business day is already open: " + posDate).toStdString()) {}
};

// The log of business days of this device. A day is addressed by its day id,
// which nothing keeps unique: the close, revert and invalidate writes touch
// every row that carries it. A reverted day (reverting user set) no longer
// counts as a closed day.
class DaysInfoDao : public BaseDao<DaysInfo, zt_core::DaysInfoDto, DaysInfoEntityTable> {
public:
    using BaseDao::BaseDao;

    DaysInfoEntityTable& table() override { return attachedDatabase().daysInfoEntity(); }

    // The downloaded day as a whole row under its own id (upsert); a flag
    // other than 1 is stored as false.
    QCoro::Task<qint64> insertDto(zt_core::DaysInfoDto dto) override;
    QCoro::Task<qint64> insert(DaysInfo row);
    QCoro::Task<bool> dayAlreadyOpen();
    QCoro::Task<std::optional<DaysInfo>> getOpenDayInfo();
    // The last closed, never reverted day (latest POS date, then highest
    // sno); nothing when its closing time is empty or "null" in any case.
    QCoro::Task<std::optional<DaysInfo>> getLastOpenDay();
    QCoro::Task<int> noOfDayInfoRecord();
    // Whether the older synchronisation's order table holds an order of that
    // POS date; blank asks nothing, and a failing query counts as none.
    QCoro::Task<bool> checkOrder(QString posDate);
    QCoro::Task<bool> isRevertOption(QString operation, QString posDate);

    // Records an opened day. While a day is open nothing is written and it
    // fails with DayAlreadyOpenError naming the open POS date, so the caller
    // never sells under a date the log does not hold.
    QCoro::Task<void> setDayOpen(zt_core::StoreDayRequest request);
    QCoro::Task<void> setDayClose(zt_core::StoreDayRequest request);
    QCoro::Task<void> revertClosedDay(zt_core::StoreDayRequest request);
    QCoro::Task<void> setInValidDay(QString dayId);

    static DaysInfo toRow(const zt_core::DaysInfoDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::DaysInfoDto& dto) override;
};

}  // namespace zt_database
