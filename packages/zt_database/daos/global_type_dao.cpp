/*
 * Maps downloaded types and their values to rows and stores them. A value record does not carry
 * its owning type's id, so the caller passes that id beside it, and it travels through insertDto2
 * into toRow before the upsert.
 */
#include "zt_database/daos/global_type_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/entities/downloaded_values.h"

namespace zt_database {

GlobalTypes GlobalTypeDao::toRow(const zt_core::GlobalTypeInformationDTO& dto) {
    GlobalTypes row;
    row.typeID = dto.typeID;
    row.type = dto.type;
    row.isActive = flagIsOne(dto.isTypeActive);
    return row;
}

qint64 GlobalTypeDao::writeOnWorker(SQLite::Database& db, const zt_core::GlobalTypeInformationDTO& dto) {
    return upsertRow<GlobalTypeEntityTable>(db, toRow(dto));
}

GlobalTypeValues GlobalTypeValueDao::toRow(qint64 typeID, const zt_core::GlobalTypeValueDTO& dto) {
    GlobalTypeValues row;
    row.typeID = typeID;
    row.globalTypeID = dto.globalTypeID;
    row.value = dto.value;
    row.printName = dto.printName;
    row.description = dto.description;
    row.isActive = flagIsOne(dto.isActive);
    return row;
}

QCoro::Task<std::vector<GlobalTypeValues>> GlobalTypeValueDao::getByTypeId(qint64 typeID) {
    auto statement = attachedDatabase().run([typeID](SQLite::Database& db) {
        return readAll<GlobalTypeValues>(
            db, QStringLiteral("SELECT * FROM \"global_type_values_entity\" WHERE \"type_i_d\" = ?"), {SqlValue(typeID)});
    });
    co_return co_await std::move(statement);
}

QCoro::Task<qint64> GlobalTypeValueDao::insertDto2(qint64 typeID, zt_core::GlobalTypeValueDTO dto) {
    return insert(toRow(typeID, dto));
}

QCoro::Task<qint64> GlobalTypeValueDao::insertFromNetwork2(qint64 typeID, std::vector<zt_core::GlobalTypeValueDTO> list) {
    table();
    // Each value goes through insertDto2 with the same type id. The lambda holds `this`, so the
    // DAO must outlive the returned task.
    return insertInTransaction<zt_core::GlobalTypeValueDTO>(
        std::move(list), [this, typeID](zt_core::GlobalTypeValueDTO dto) { return insertDto2(typeID, std::move(dto)); });
}

QCoro::Task<qint64> GlobalTypeValueDao::insertDto(zt_core::GlobalTypeValueDTO) {
    throw StateError("A global type value is stored with its owning type id (insertDto2).");
    // Not reached, but it makes this function a coroutine: the error is kept in the task and
    // thrown when that is awaited, not at the call.
    co_return 0;
}

}  // namespace zt_database
