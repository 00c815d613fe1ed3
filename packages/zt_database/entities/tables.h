#pragma once

#include "zt_database/entities/table_info.h"
#include "zt_database/entities/table_list.h"

namespace zt_database {

// One table class per table; each is a table object over the declaration of
// its table, bound to one database object.
#define ZT_DECLARE_TABLE_CLASS(index, accessor, TableClass, sqlName, rowClass, columnCount) \
    class TableClass : public TableInfo {                                                  \
    public:                                                                                \
        static constexpr const char* kSqlName = sqlName;                                   \
        explicit TableClass(AppDatabase* database, QString alias = {});                    \
    };
ZT_DATABASE_TABLES(ZT_DECLARE_TABLE_CLASS)
#undef ZT_DECLARE_TABLE_CLASS

}  // namespace zt_database
