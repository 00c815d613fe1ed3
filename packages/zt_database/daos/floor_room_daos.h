#pragma once

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/restaurant/floor_dto.h"
#include "zt_core/models/restaurant/room_dto.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/dining_mappers.h"

// The two upper levels of the dining layout. Ids are the back office's; a
// room names its floor by id only (no foreign key). Each record is one
// whole-row upsert on the table's key; the reads do not order their rows.
// The whole layout is replaced through TableDao::replaceLayout.

namespace zt_database {

class FloorDao : public BaseDao<Floors, zt_core::FloorDTO, FloorEntityTable> {
public:
    using BaseDao::BaseDao;

    FloorEntityTable& table() override { return attachedDatabase().floorEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::FloorDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Floors row) { return upsertOnWorker(std::move(row)); }

    QCoro::Task<std::vector<Floors>> getAll();

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::FloorDTO& dto) override {
        return upsertRow<FloorEntityTable>(db, FloorEntityMapper::toRow(dto));
    }
};

class RoomDao : public BaseDao<Rooms, zt_core::RoomDTO, RoomEntityTable> {
public:
    using BaseDao::BaseDao;

    RoomEntityTable& table() override { return attachedDatabase().roomEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::RoomDTO dto) override { return insertOnWorker(std::move(dto)); }
    QCoro::Task<qint64> insert(Rooms row) { return upsertOnWorker(std::move(row)); }

    QCoro::Task<std::vector<Rooms>> getAllByFloorId(qint64 floorId);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::RoomDTO& dto) override {
        return upsertRow<RoomEntityTable>(db, RoomEntityMapper::toRow(dto));
    }
};

}  // namespace zt_database
