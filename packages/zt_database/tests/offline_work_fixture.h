/*
 * Opens a fresh database under a temporary folder for a test and removes it afterwards. SetUp
 * hooks a statement counter into the connection. The helpers hand their SQL to the shared
 * AppDatabase and wait for the result, so a test body reads as plain sequential code.
 */
#pragma once

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <mutex>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/dao_clock.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace zt_database::testing {

// A real database file per test, with a clock the test sets and a count of
// the statements the worker starts.
class OfflineWorkTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_testing::useTestDatabase(docs.path());
        DbHelper::instance().init();
        db = DbHelper::instance().db();
        db->connection().setStatementObserver([this](const QString&) {
            std::lock_guard lock(statementsMutex);
            ++statements;
        });
    }
    void TearDown() override {
        // The observer captures this, so it is taken off while the fixture still exists. The
        // fixture's own reference to the database is then dropped before the helper clears it.
        db->connection().setStatementObserver({});
        db.reset();
        if (DbHelper::instance().hasDatabase()) zt_testing::await(DbHelper::instance().clearDatabase());
    }

public:  // the helpers are used from the case tables' lambdas too
    void sql(const QString& text, std::vector<SqlValue> values = {}) {
        zt_testing::await(db->run([text, values](SQLite::Database& d) { execute(d, text, values); }));
    }
    std::vector<ResultRow> rows(const QString& text, std::vector<SqlValue> values = {}) {
        return zt_testing::await(db->run([text, values](SQLite::Database& d) { return selectRows(d, text, values); }));
    }
    qint64 count(const QString& table) {
        return rows("SELECT COUNT(*) AS c FROM " + quoteIdentifier(table)).front().value("c").toLongLong();
    }
    // Reads under the mutex the observer takes to count, because statements may run on another
    // thread than the test.
    int statementCount() {
        std::lock_guard lock(statementsMutex);
        return statements;
    }
    // Captures the fixture rather than a time, so a later change of now shows in the next call.
    DaoClock testClock() {
        return [this] { return now; };
    }

    zt_testing::TempFolder docs;
    std::shared_ptr<AppDatabase> db;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    std::mutex statementsMutex;
    int statements = 0;
};

}  // namespace zt_database::testing
