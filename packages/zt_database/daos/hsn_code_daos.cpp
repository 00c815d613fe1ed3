#include "zt_database/daos/hsn_code_daos.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/value_list_query.h"

namespace zt_database {

HsnCodeList HsnCodeListDao::toEntity(const zt_core::HsnCodeListDTO& dto) {
    return HsnCodeList{dto.id, dto.chapter, dto.hsnCode, dto.description, dto.taxRate, dto.cessRate};
}

HsnCodeTaxSlabMapping HsnCodeTaxSlabMappingDao::toEntity(const zt_core::HsnCodeTaxSlabMappingDTO& dto) {
    return HsnCodeTaxSlabMapping{dto.id, dto.hsnCode, dto.fromAmount, dto.toAmount, dto.taxRate, dto.cessRate};
}

QCoro::Task<std::vector<HsnCodeTaxSlabMapping>> HsnCodeTaxSlabMappingDao::getAll() {
    auto statement = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<HsnCodeTaxSlabMapping>(db, QStringLiteral("SELECT * FROM \"hsn_code_tax_slab_mapping\""));
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<HsnCodeTaxSlabMapping>> HsnCodeTaxSlabMappingDao::getSlabsForHsnCodes(
    std::vector<qint64> hsnCodes) {
    if (hsnCodes.empty()) co_return std::vector<HsnCodeTaxSlabMapping>{};
    auto statement = attachedDatabase().run([hsnCodes = std::move(hsnCodes)](SQLite::Database& db) {
        return readAllWhereIn<HsnCodeTaxSlabMapping>(
            db, QStringLiteral("SELECT * FROM \"hsn_code_tax_slab_mapping\" WHERE \"hsn_code\" IN "), hsnCodes);
    });
    co_return co_await std::move(statement);
}

QCoro::Task<std::vector<qint64>> HsnCodeTaxSlabMappingDao::getPaginatedDistinctHsnCodes(zt_core::PageRequest page,
                                                                                         QString search) {
    // Codes in the order they first appear (the download's order): without
    // an order, LIMIT/OFFSET pages may overlap or skip codes. A row counts
    // when no earlier row has its code (one probe of the code index), so the
    // first page reads the first rows only instead of grouping the table.
    // The typed text is matched as digits only; its %, _ and \ are not wildcards.
    QString sql = QStringLiteral("SELECT a.\"hsn_code\" FROM \"hsn_code_tax_slab_mapping\" AS a WHERE ");
    std::vector<SqlValue> values;
    if (!search.isEmpty()) {
        sql += QStringLiteral("CAST(a.\"hsn_code\" AS TEXT) LIKE ? ESCAPE '\\' AND ");
        values.emplace_back(likeContainsPattern(search));
    }
    sql += QStringLiteral("NOT EXISTS (SELECT 1 FROM \"hsn_code_tax_slab_mapping\" AS b WHERE b.\"hsn_code\" = "
                          "a.\"hsn_code\" AND b.rowid < a.rowid) ORDER BY a.rowid LIMIT ? OFFSET ?");
    values.emplace_back(page.limit);
    values.emplace_back(page.offset());
    auto statement = attachedDatabase().run([sql, values](SQLite::Database& db) {
        std::vector<qint64> codes;
        for (const ResultRow& row : selectRows(db, sql, values)) codes.push_back(row.value(QStringLiteral("hsn_code")).toLongLong());
        return codes;
    });
    co_return co_await std::move(statement);
}

}  // namespace zt_database
