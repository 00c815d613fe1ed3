#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/day/store_shift_request.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/day_shift_rows.h"

namespace zt_database {

// The cash shifts of this device, one row per shift id. The open shift is
// the active row with the latest start time, ties to the greater shift id.
class ShiftDao : public BaseDao<ShiftInfo, zt_core::ShiftDto, ShiftInfoEntityTable> {
public:
    using BaseDao::BaseDao;

    ShiftInfoEntityTable& table() override { return attachedDatabase().shiftInfoEntity(); }

    // Whole-row upserts on the shift id: a column the row leaves empty keeps
    // its stored value.
    QCoro::Task<qint64> insert(ShiftInfo row);
    QCoro::Task<qint64> insertDto(zt_core::ShiftDto dto) override;
    // Active exactly when the request's isActive is 1; its tender
    // declarations are not stored.
    QCoro::Task<qint64> insertShift(zt_core::StoreShiftRequest request);
    QCoro::Task<std::optional<zt_core::StoreShiftRequest>> getOpenShiftInfo();
    QCoro::Task<bool> checkIsShiftAlreadyOpen();
    // Writes the closing user, time, amount, variance and remark (a missing
    // time or remark as "") and clears isActive; an unknown id writes nothing.
    QCoro::Task<void> setShiftClose(zt_core::StoreShiftRequest request);

    static ShiftInfo toRow(const zt_core::StoreShiftRequest& request);
    static ShiftInfo toRow(const zt_core::ShiftDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::ShiftDto& dto) override;
};

}  // namespace zt_database
