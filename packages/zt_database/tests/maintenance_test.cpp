/*
 * Checks the life cycle of the process-wide DbHelper: opening, replacing and clearing the
 * database, exporting a snapshot, choosing the data folder and binding DAOs to the current
 * database. DbHelper takes its folders from the DatabaseEnvironment registered in the service
 * locator, so the fixture registers one that points into a temporary folder before a test calls
 * init(). The open database and the locator outlive a single test, which is why set-up resets the
 * locator and tear-down clears a database left open.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "zt_core/config/app_config.h"
#include "zt_core/config/config_error.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/base_dao.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/database/db_helper.h"
#include "zt_testing/test_support.h"

using namespace zt_database;
using zt_core::CoreDependencyInjection;
using zt_testing::await;

namespace {

class MaintenanceTest : public ::testing::Test {
protected:
    // The reset comes first because it would also drop the environment registered on the next
    // line.
    void SetUp() override {
        await(CoreDependencyInjection::reset());
        useNames("Sellory", "qa");
    }
    // Some tests never open a database, hence the check. Clearing happens here, before the fixture
    // and its temporary folder are destroyed.
    void TearDown() override {
        if (DbHelper::instance().hasDatabase()) await(DbHelper::instance().clearDatabase());
    }
    void useNames(const QString& app, const QString& env) {
        CoreDependencyInjection::registerSingleton<DatabaseEnvironment>(
            std::make_shared<FixedDatabaseEnvironment>(app, env, docs.path(), docs.file("tmp")));
    }
    // Spelled in lower case with a leading dot, the form that "Sellory" and "qa" take on disk.
    QString folder() const { return docs.file(".sellory/qa"); }

    // Opens the database and stores one row in each of three tables. The employee has a password
    // so that the snapshot test can show it being emptied. The write is awaited, so the rows are
    // there on return.
    void openWithRows() {
        DbHelper::instance().init();
        auto db = DbHelper::instance().db();
        await(db->run([](SQLite::Database& d) {
            d.exec("INSERT INTO category_entity (category_i_d, category_name, description, category_type) VALUES "
                   "(1, 'Tea', '', 'T')");
            d.exec("INSERT INTO brand_entity (brand_i_d, brand_name, description) VALUES (1, 'B', '')");
            d.exec("INSERT INTO employee_entity (id, user_name, password) VALUES (7, 'asha', 'verifier')");
        }));
    }

    zt_testing::TempFolder docs;
};

// Reads the file through its own read-only connection, leaves out SQLite's internal tables and
// sorts by name, so the result can be compared with a fixed list.
QStringList tablesOf(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    QStringList names;
    for (const auto& r : selectRows(db, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                                        "ORDER BY name"))
        names << r.value("name").toString();
    return names;
}

// The smallest possible DAO: it keeps just the database it was built with, so a test can see which
// one the factory passed in.
struct ProbeDao {
    explicit ProbeDao(std::shared_ptr<AppDatabase> db) : database(std::move(db)) {}
    std::shared_ptr<AppDatabase> database;
};

}  // namespace

// After clearing, the accessors differ: db() throws, while getDatabaseTables() gives an empty
// list.
TEST_F(MaintenanceTest, ClearDatabaseDeletesTheFolderAndForgetsTheDatabase) {
    await(DbHelper::instance().clearDatabase());  // no folder yet: nothing to do
    await(DbHelper::instance().clearDatabase());
    openWithRows();
    ASSERT_TRUE(QFileInfo::exists(folder() + "/db.sqlite"));
    await(DbHelper::instance().clearDatabase());
    EXPECT_FALSE(QFileInfo::exists(folder()));
    EXPECT_FALSE(DbHelper::instance().hasDatabase());
    EXPECT_THROW(DbHelper::instance().db(), StateError);
    EXPECT_TRUE(DbHelper::instance().getDatabaseTables().isEmpty());
}

// folder() is lower case, so on a case-sensitive file system the file is found only if both names
// were lowered.
TEST_F(MaintenanceTest, NamesDifferingInCaseShareOneFolder) {
    await(CoreDependencyInjection::reset());
    useNames("SELLORY", "QA");
    openWithRows();
    EXPECT_TRUE(QFileInfo::exists(folder() + "/db.sqlite"));
}

TEST_F(MaintenanceTest, InitAgainReplacesTheDatabaseAtOnce) {
    DbHelper::instance().init();
    auto first = DbHelper::instance().db();
    DbHelper::instance().init();
    auto second = DbHelper::instance().db();
    EXPECT_NE(first, second);
    EXPECT_EQ(second, DbHelper::instance().db());
    await(second->run([](SQLite::Database&) {}));
    // Holding the pointer does not keep the old database usable: whoever kept db() across an
    // init() has to fetch it again.
    EXPECT_THROW(await(first->run([](SQLite::Database&) {})), StateError);  // its close was asked for
}

TEST_F(MaintenanceTest, SnapshotHoldsExactlyTheTablesAskedForWithoutSecrets) {
    // Nothing has been opened yet, which gives no file instead of an error.
    EXPECT_EQ(await(DbHelper::instance().exportDatabaseSnapshotFile({"category_entity"})), std::nullopt);
    openWithRows();
    // The unknown table is left out silently, and the order of the names asked for does not
    // matter.
    const auto file = await(DbHelper::instance().exportDatabaseSnapshotFile(
        {"category_entity", "brand_entity", "employee_entity", "no_such_table"}));
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(QFileInfo(*file).fileName().startsWith("zt_database_"));
    // In a private folder of its own inside the temporary folder.
    const QFileInfo privateFolder(QFileInfo(*file).absolutePath());
    EXPECT_EQ(privateFolder.absolutePath(), QDir(docs.file("tmp")).absolutePath());
    // Qt reports the owner's and the current user's rights as separate flags, so both sets are
    // listed. Group and others get none, on the folder or on the file.
    EXPECT_EQ(privateFolder.permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QFileInfo(*file).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(tablesOf(*file), QStringList({"brand_entity", "category_entity", "employee_entity"}));
    SQLite::Database copy(file->toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(copy.execAndGet("SELECT COUNT(*) FROM category_entity").getInt(), 1);  // WAL content included
    // The employee row itself is exported; only its password is set to NULL.
    EXPECT_TRUE(copy.execAndGet("SELECT password FROM employee_entity").isNull());
    EXPECT_EQ(copy.execAndGet("SELECT user_name FROM employee_entity").getString(), "asha");
    EXPECT_EQ(copy.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type='index'").getInt(), 0);
    // An empty list means no tables, not all of them, and still produces a file.
    const auto empty = await(DbHelper::instance().exportDatabaseSnapshotFile({}));
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(tablesOf(*empty).isEmpty());
}

// Positions count from 0. Adding, removing or moving an accessor changes these numbers, and they
// must be updated together.
TEST_F(MaintenanceTest, RegistrationListNamesThe65AccessorsInOrder) {
    const auto& list = daoRegistrations();
    ASSERT_EQ(list.size(), 65u);
    EXPECT_STREQ(list.front().className, "ChainDao");
    EXPECT_STREQ(list[57].className, "SyncOutboxDao");
    EXPECT_EQ(list[57].kind, DaoRegistration::Kind::whenAbsent);
    EXPECT_STREQ(list[63].className, "SalesOrderConfigDao");
    EXPECT_STREQ(list.back().className, "DedoDodiSocketEventKeyDao");
    int whenAbsent = 0;
    for (const auto& r : list) whenAbsent += r.kind == DaoRegistration::Kind::whenAbsent ? 1 : 0;
    EXPECT_EQ(whenAbsent, 6);
    // No database is open here, so registering the whole list must work without one.
    await(DaoUseCaseModule().provide());
}

TEST_F(MaintenanceTest, FactoriesBindTheDatabaseCurrentAtLookup) {
    // daoFactory returns a callable, and the trailing parentheses run it. The missing database
    // matters only at lookup, below.
    daoFactory<ProbeDao>(DaoRegistration::Kind::always)();
    try {
        CoreDependencyInjection::inject<ProbeDao>();
        FAIL();
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "AppDatabase not initialized. Call DbHelper.instance.init() first.");
    }
    DbHelper::instance().init();
    auto a = CoreDependencyInjection::inject<ProbeDao>();
    auto b = CoreDependencyInjection::inject<ProbeDao>();
    // Each lookup builds a new DAO, and both share the current database.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->database, b->database);
    DbHelper::instance().init();
    // a still holds the first database, so its address cannot be reused and comparing pointers is
    // reliable. It also shows that a DAO kept across init() stays bound to the old one.
    EXPECT_NE(CoreDependencyInjection::inject<ProbeDao>()->database, a->database);
}

TEST_F(MaintenanceTest, AFailedSnapshotLeavesNoCopyBehind) {
    openWithRows();
    // Closed first, because the block below changes the table through a second connection.
    await(DbHelper::instance().db()->close());
    {
        // The kept table lacks its secret column: emptying the secrets fails
        // after the copy has been made, with the verifiers still in it.
        SQLite::Database db((folder() + "/db.sqlite").toStdString(), SQLite::OPEN_READWRITE);
        db.exec("ALTER TABLE employee_entity DROP COLUMN password");
        db.exec("ALTER TABLE employee_entity ADD COLUMN secret_copy TEXT");
        db.exec("UPDATE employee_entity SET secret_copy = 'verifier'");
    }
    EXPECT_THROW(await(DbHelper::instance().exportDatabaseSnapshotFile({"employee_entity"})), std::exception);
    // Hidden entries are listed too, so neither a copy nor its private folder can go unnoticed.
    EXPECT_TRUE(QDir(docs.file("tmp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

TEST_F(MaintenanceTest, ProductionEnvironmentTakesTheCheckedNamesOfTheAppConfigAtEachCall) {
    await(CoreDependencyInjection::reset());
    registerDatabaseEnvironment();
    const auto env = CoreDependencyInjection::inject<DatabaseEnvironment>();
    ASSERT_NE(dynamic_cast<AppConfigDatabaseEnvironment*>(env.get()), nullptr);
    struct Case {
        const char* app;
        const char* environment;
        const char* folderEnd;  // null: refused
    };
    // Two names are accepted and come out in lower case; three are refused. Taken literally,
    // "../../etc" would lead out of the data folder.
    for (const Case c : {Case{"rodi", "prod", "/.rodi/prod"}, Case{"Tavoro", "STAGING", "/.tavoro/staging"},
                         Case{"../../etc", "prod", nullptr}, Case{"rodi", "prod/../../x", nullptr},
                         Case{"", "dev", nullptr}}) {
        SCOPED_TRACE(c.app);
        zt_core::AppConfig config;
        config.appInfo.appName = c.app;
        config.environment = c.environment;
        // env was looked up once before the loop, so each case passes only if it reads the newly
        // registered AppConfig at the call.
        CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
        if (c.folderEnd) {
            EXPECT_TRUE(DbHelper::dataFolder(*env).endsWith(c.folderEnd)) << DbHelper::dataFolder(*env).toStdString();
        } else {
            EXPECT_THROW(DbHelper::dataFolder(*env), zt_core::ConfigError);
        }
    }
    // One registered before (a test's, a worker's) stays.
    await(CoreDependencyInjection::reset());
    useNames("Sellory", "qa");
    registerDatabaseEnvironment();
    // The environment returns the name as given; the lower case appears only in the folder.
    EXPECT_EQ(CoreDependencyInjection::inject<DatabaseEnvironment>()->appName(), "Sellory");
}
