#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/measurement_unit_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_database {

// Units of measure with their conversions; downloads upsert by unit id.
class MeasurementUnitDao : public BaseDao<MeasurementUnits, zt_core::MeasurementUnitDto, MeasurementUnitEntityTable> {
public:
    using BaseDao::BaseDao;

    MeasurementUnitEntityTable& table() override { return attachedDatabase().measurementUnitEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::MeasurementUnitDto dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(MeasurementUnits row) { return upsertOnWorker(std::move(row)); }

    // The units that convert into `unitId` (their toUnit is it; base_unit is
    // not looked at). -1 gives the units downloaded without a target unit.
    QCoro::Task<std::vector<MeasurementUnits>> getMeasurementUnitByBaseUnit(qint64 unitId);

    // All twelve values as downloaded (a missing integer is -1).
    static MeasurementUnits toEntity(const zt_core::MeasurementUnitDto& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::MeasurementUnitDto& dto) override;
};

}  // namespace zt_database
