#pragma once

#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}

namespace zt_database {

// An order still running: of none of the finished statuses, compared as
// stored. The index on these rows (idx_order_entity_running) serves a read
// only when its condition is this text as it stands.
inline constexpr const char* kRunningOrderCondition =
    "\"order_status\" NOT IN ('COMPLETED', 'CLOSED', 'DELIVERED', 'ORST_DELIVERED')";

// The schema version of the file and the way to version 20: creation of a new
// file, or one upgrade step per version. Each step runs in a transaction of
// its own and records the version it reached, so a failure midway leaves the
// file at the version before the failing step and the next opening carries on
// from there.
class SchemaMigration {
public:
    static int userVersion(SQLite::Database& db);
    // The opening decision: create (version 0), nothing (20), upgrade (1 to 19),
    // or, above 20, NewerDatabaseError with the file left as it is.
    static void onOpen(SQLite::Database& db);
    static void create(SQLite::Database& db);
    static void upgrade(SQLite::Database& db, int from);
    // The statements of one step for a file of stored version `from`; empty
    // when the step does not run for it.
    static QStringList stepStatements(int step, int from);
    // The version a file is at once `step` has run: creating the queue table
    // (step 3) creates it with the columns of steps 4 and 5, and creating the
    // pending payment table (step 17) with the column of step 18.
    static int versionAfterStep(int step);
};

}  // namespace zt_database
