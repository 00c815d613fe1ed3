#pragma once

#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/catalogue/hsn_code_list_dto.h"
#include "zt_core/models/catalogue/hsn_code_tax_slab_mapping_dto.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/entities/tax_price_rows.h"

namespace zt_database {

// The HSN code list; downloads upsert by id and nothing reads it back.
class HsnCodeListDao : public BaseDao<HsnCodeList, zt_core::HsnCodeListDTO, HsnCodeListEntityTable> {
public:
    using BaseDao::BaseDao;

    HsnCodeListEntityTable& table() override { return attachedDatabase().hsnCodeListEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::HsnCodeListDTO dto) override { return insertOnWorker(std::move(dto)); }
    // Upsert on id; a null rate keeps the stored one.
    QCoro::Task<qint64> insert(HsnCodeList row) { return upsertOnWorker(std::move(row)); }

    // The six values as downloaded: a missing rate is stored as "".
    static HsnCodeList toEntity(const zt_core::HsnCodeListDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::HsnCodeListDTO& dto) override {
        return upsertRow<HsnCodeListEntityTable>(db, toEntity(dto));
    }
};

// The tax slabs of HSN codes, read whole by the cart calculation. The table
// has no key, so a plain insert always adds a row: the download goes through
// replaceAllFromNetwork, which empties the table in the same transaction,
// so a repeated download leaves one set and a failing one the old set.
class HsnCodeTaxSlabMappingDao
    : public BaseDao<HsnCodeTaxSlabMapping, zt_core::HsnCodeTaxSlabMappingDTO, HsnCodeTaxSlabMappingEntityTable> {
public:
    using BaseDao::BaseDao;

    HsnCodeTaxSlabMappingEntityTable& table() override { return attachedDatabase().hsnCodeTaxSlabMappingEntity(); }
    QCoro::Task<qint64> insertDto(zt_core::HsnCodeTaxSlabMappingDTO dto) override {
        return insertOnWorker(std::move(dto));
    }
    // A plain insert: a row written twice is stored twice.
    QCoro::Task<qint64> insert(HsnCodeTaxSlabMapping row) { return insertRowOnWorker(std::move(row)); }

    // Every slab, unordered.
    QCoro::Task<std::vector<HsnCodeTaxSlabMapping>> getAll();
    // The slabs of the codes, unordered; no statement for no codes.
    QCoro::Task<std::vector<HsnCodeTaxSlabMapping>> getSlabsForHsnCodes(std::vector<qint64> hsnCodes);
    // One page of the distinct codes of the slab table, in the order SQLite
    // returns them. A non-empty search keeps the codes whose decimal text
    // contains it: it is bound inside "%...%" and keeps its LIKE wildcards.
    QCoro::Task<std::vector<qint64>> getPaginatedDistinctHsnCodes(zt_core::PageRequest page, QString search);

    static HsnCodeTaxSlabMapping toEntity(const zt_core::HsnCodeTaxSlabMappingDTO& dto);

protected:
    bool writesOnWorker() const override { return true; }
    qint64 writeOnWorker(SQLite::Database& db, const zt_core::HsnCodeTaxSlabMappingDTO& dto) override {
        return insertRow<HsnCodeTaxSlabMappingEntityTable>(db, toEntity(dto));
    }
};

}  // namespace zt_database
