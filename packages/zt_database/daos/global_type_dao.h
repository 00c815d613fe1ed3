#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/global_type_information_response.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/payment_rows.h"

// The back office's global types and their values, upserted at each
// download; values the reply no longer holds stay.

namespace zt_database {

class GlobalTypeDao : public BaseDao<GlobalTypes, zt_core::GlobalTypeInformationDTO, GlobalTypeEntityTable> {
public:
    using BaseDao::BaseDao;
    GlobalTypeEntityTable& table() override { return attachedDatabase().globalTypeEntity(); }

    QCoro::Task<qint64> insert(GlobalTypes row) { return upsertOnWorker(std::move(row)); }
    // The type alone; its values go through GlobalTypeValueDao.
    QCoro::Task<qint64> insertDto(zt_core::GlobalTypeInformationDTO dto) override { return insertOnWorker(std::move(dto)); }

    static GlobalTypes toRow(const zt_core::GlobalTypeInformationDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::GlobalTypeInformationDTO& dto) override;
};

class GlobalTypeValueDao : public BaseDao<GlobalTypeValues, zt_core::GlobalTypeValueDTO, GlobalTypeValuesEntityTable> {
public:
    using BaseDao::BaseDao;
    GlobalTypeValuesEntityTable& table() override { return attachedDatabase().globalTypeValuesEntity(); }

    // Active and inactive values of one type.
    QCoro::Task<std::vector<GlobalTypeValues>> getByTypeId(qint64 typeID);
    QCoro::Task<qint64> insert(GlobalTypeValues row) { return upsertOnWorker(std::move(row)); }
    QCoro::Task<qint64> insertDto2(qint64 typeID, zt_core::GlobalTypeValueDTO dto);
    // One transaction over the list; a failing value keeps none of it.
    QCoro::Task<qint64> insertFromNetwork2(qint64 typeID, std::vector<zt_core::GlobalTypeValueDTO> list);
    // A value needs its owning type: this one is refused.
    QCoro::Task<qint64> insertDto(zt_core::GlobalTypeValueDTO dto) override;

    static GlobalTypeValues toRow(qint64 typeID, const zt_core::GlobalTypeValueDTO& dto);
};

}  // namespace zt_database
