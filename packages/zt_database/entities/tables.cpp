/*
 * Generates the constructors of the table classes from the table list, each handing its base the
 * declaration stored at the table's own index.
 */
#include "zt_database/entities/tables.h"

#include "zt_database/entities/table_specs.h"

namespace zt_database {

// Just index and TableClass are used here; the other parameters have to be present because the
// list passes six values. The lookup uses at(), so an index past the end of the declarations
// throws std::out_of_range, while declarations in a different order would go unnoticed here.
#define ZT_DEFINE_TABLE_CLASS(index, accessor, TableClass, sqlName, rowClass, columnCount) \
    TableClass::TableClass(AppDatabase* database, QString alias)                           \
        : TableInfo(database, allTableSpecs().at(index), std::move(alias)) {}
// The entry with index 10, for example, becomes the TaxEntityTable constructor reading
// allTableSpecs().at(10).
ZT_DATABASE_TABLES(ZT_DEFINE_TABLE_CLASS)
#undef ZT_DEFINE_TABLE_CLASS

}  // namespace zt_database
