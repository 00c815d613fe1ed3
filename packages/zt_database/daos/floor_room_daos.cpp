/*
 * Reads the dining layout back: every floor, or the rooms that carry a given floor id. Both
 * queries are awaited from the attached database, and a floor without rooms gives an empty list,
 * not an error.
 */
#include "zt_database/daos/floor_room_daos.h"

#include <SQLiteCpp/Database.h>

namespace zt_database {

QCoro::Task<std::vector<Floors>> FloorDao::getAll() {
    auto statement = attachedDatabase().run(
        [](SQLite::Database& db) { return readAll<Floors>(db, QStringLiteral("SELECT * FROM \"floor_entity\"")); });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<Rooms>> RoomDao::getAllByFloorId(qint64 floorId) {
    auto statement = attachedDatabase().run([floorId](SQLite::Database& db) {
        return readAll<Rooms>(db, QStringLiteral("SELECT * FROM \"room_entity\" WHERE \"floor_i_d\" = ?"), {floorId});
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
