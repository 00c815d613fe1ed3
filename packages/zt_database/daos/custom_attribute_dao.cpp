/*
 * Writes downloaded attribute definitions through the entity mapper and reads them back, either
 * all or by what they are linked to.
 */
#include "zt_database/daos/custom_attribute_dao.h"

#include <SQLiteCpp/Database.h>

#include "zt_database/daos/value_list_query.h"
#include "zt_database/entities/custom_attribute_mapper.h"

namespace zt_database {

qint64 CustomAttributeDao::writeOnWorker(SQLite::Database& db, const zt_core::CustomAttributeDto& dto) {
    const CustomAttributeEntityCompanion c = CustomAttributeEntityMapper::toEntity(dto);
    // The lambda refers to the local companion, which lives until this call returns; its text is
    // built only if the lambda is called.
    return replaceColumns(db, declarationOf<CustomAttributeEntityTable>(), c.toColumns(), [&c] { return c.toString(); });
}

QCoro::Task<std::vector<CustomAttributes>> CustomAttributeDao::getAll() {
    auto read = attachedDatabase().run([](SQLite::Database& db) {
        return readAll<CustomAttributes>(db, QStringLiteral("SELECT * FROM \"custom_attribute_entity\""));
    });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<CustomAttributes>> CustomAttributeDao::getByLinkedTo(QStringList values) {
    // No texts means no rows, so the answer is given without a database job or an IN with nothing
    // to compare.
    if (values.isEmpty()) co_return std::vector<CustomAttributes>{};
    std::vector<QString> texts(values.begin(), values.end());
    auto read = attachedDatabase().run([texts = std::move(texts)](SQLite::Database& db) {
        // The SQL stops right after IN because the texts are passed separately, not written into
        // the statement here.
        return readAllWhereIn<CustomAttributes>(
            db, QStringLiteral("SELECT * FROM \"custom_attribute_entity\" WHERE \"linked_to\" IN "), texts);
    });
    co_return co_await std::move(read);
}

}  // namespace zt_database
