/*
 * Owns the connection and hands out table objects, each built on first request and then kept in a
 * fixed slot. The accessors and the full list are both generated from one table registry, so
 * index, accessor and class stay paired.
 */
#include "zt_database/database/app_database.h"

#include "zt_database/database/schema_migration.h"

namespace zt_database {

AppDatabase::AppDatabase(std::unique_ptr<DatabaseConnection> connection) : connection_(std::move(connection)) {
    // Deleting a price list announces its custom prices as changed too, so
    // watches over custom prices run again.
    connection_->addDeletePropagation(QStringLiteral("price_list_summary_entity"),
                                      QStringLiteral("custom_price_detail_entity"));
}

AppDatabase::~AppDatabase() = default;

QCoro::Task<void> AppDatabase::close() { return connection_->close(); }

template <typename T>
T& AppDatabase::table(int index) {
    // The downcast below is unchecked: it holds only because each index is used with a single
    // class, the one the registry names beside it.
    auto& slot = tables_[static_cast<std::size_t>(index)];
    if (!slot) slot = std::make_unique<T>(this);
    return static_cast<T&>(*slot);
}

#define ZT_TABLE_ACCESSOR(index, accessor, TableClass, sqlName, rowClass, columnCount) \
    TableClass& AppDatabase::accessor() {                                              \
        return table<TableClass>(index);                                               \
    }
ZT_DATABASE_TABLES(ZT_TABLE_ACCESSOR)
#undef ZT_TABLE_ACCESSOR

std::vector<TableInfo*> AppDatabase::allSchemaEntities() {
    std::vector<TableInfo*> all;
    all.reserve(ZT_DATABASE_TABLE_COUNT);
// Calls the accessor rather than reading the slot, so missing table objects are built and no entry
// is null.
#define ZT_TABLE_ENTRY(index, accessor, TableClass, sqlName, rowClass, columnCount) all.push_back(&accessor());
    ZT_DATABASE_TABLES(ZT_TABLE_ENTRY)
#undef ZT_TABLE_ENTRY
    return all;
}

// Looks at the slots directly, so counting builds nothing.
int AppDatabase::builtTableCount() const {
    int n = 0;
    for (const auto& t : tables_) n += t ? 1 : 0;
    return n;
}

void AppDatabase::migrate(SQLite::Database& db) { SchemaMigration::onOpen(db); }

}  // namespace zt_database
