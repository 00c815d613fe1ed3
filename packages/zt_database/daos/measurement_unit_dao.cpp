/*
 * Converts downloaded measurement units into rows, upserts them, and finds units by the unit they
 * convert to.
 */
#include "zt_database/daos/measurement_unit_dao.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

MeasurementUnits MeasurementUnitDao::toEntity(const zt_core::MeasurementUnitDto& dto) {
    MeasurementUnits row;
// The field list macro applies this to each of its entries, giving one assignment per field. Only
// the member name is used, so it must be the same in the DTO and the row.
#define ZT_COPY_UNIT_FIELD(kind, member, key) row.member = dto.member;
    ZT_MEASUREMENT_UNIT_DTO_FIELDS(ZT_COPY_UNIT_FIELD)
#undef ZT_COPY_UNIT_FIELD
    return row;
}

qint64 MeasurementUnitDao::writeOnWorker(SQLite::Database& db, const zt_core::MeasurementUnitDto& dto) {
    return upsertRow<MeasurementUnitEntityTable>(db, toEntity(dto));
}

QCoro::Task<std::vector<MeasurementUnits>> MeasurementUnitDao::getMeasurementUnitByBaseUnit(qint64 unitId) {
    auto statement = attachedDatabase().run([unitId](SQLite::Database& db) {
        // Filters on to_unit despite the method's name: for unitId 5 it returns the rows whose
        // to_unit is 5, not unit 5 itself.
        return readAll<MeasurementUnits>(db, QStringLiteral("SELECT * FROM \"measurement_unit_entity\" WHERE \"to_unit\" = ?"),
                                         {unitId});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
