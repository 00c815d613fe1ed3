/*
 * Brings up a file-backed database, a loopback back office and the modules that use them before
 * each test, and takes them down afterwards. SetUp works in order of dependence: database,
 * preferences, back office, then the network, accessor and repository modules, which are provided
 * into the locator that inject reads. Tests change the server side through office and look at
 * stored rows through db or rowCount.
 */
#pragma once

#include <memory>

#include <QDateTime>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace zt_data_source::testing {

// A real database file, the back-office simulator on loopback with
// `productCount` products, a signed-in session, and the network, accessor and
// repository modules provided into the one service locator.
class CatalogueRepositoryTest : public ::testing::Test {
protected:
    explicit CatalogueRepositoryTest(int productCount = 10) : productCount_(productCount) {}

    void SetUp() override {
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        preferences->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        backoffice_sim::BackOfficeOptions options;
        options.products = productCount_;
        office = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        // A fatal failure here leaves SetUp at once. GoogleTest then skips the test body but still
        // runs TearDown, with office set and no module provided.
        ASSERT_TRUE(office->start(&error)) << error.toStdString();
        const QString token = QStringLiteral("tok-catalogue");
        // The same token goes into the back office's table, with a time one hour ahead, and into
        // the preferences, so both sides share a session without a login call.
        office->state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences->putString(QStringLiteral("token"), token);
        preferences->putInt(QStringLiteral("store_id"), 11);
        preferences->putInt(QStringLiteral("chain_id"), 3);
        zt_network::NetworkModuleSettings s;
        s.baseUrl = office->baseUrl().toString();
        s.preferences = preferences;
        zt_testing::await(zt_network::NetworkModule(s).provide());
        zt_testing::await(zt_database::DaoUseCaseModule().provide());
        zt_testing::await(RepositoryModule(zt_core::CoreDependencyInjection::locator()).provide());
    }
    void TearDown() override {
        // office is null when SetUp stopped before creating it. The findings are read from the
        // running object, so this comes before the reset.
        if (office) backoffice_sim::testing::expectNoFindings(*office);
        office.reset();
        db.reset();
        // A test may already have cleared the database itself, so there may be nothing left to
        // clear.
        if (zt_database::DbHelper::instance().hasDatabase())
            zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
        zt_core::SharedPrefImpl::close();
    }

    template <typename T>
    std::shared_ptr<T> inject() {
        return zt_core::CoreDependencyInjection::inject<T>();
    }
    // COUNT(*) gives one row even for an empty table, so front() is valid and the result is then
    // 0. A table name cannot be bound as a parameter, hence the quoting.
    qint64 rowCount(const QString& table) {
        return zt_testing::await(db->run([table](SQLite::Database& d) {
            return zt_database::selectRows(d, QStringLiteral("SELECT COUNT(*) AS c FROM ") +
                                                  zt_database::quoteIdentifier(table))
                .front()
                .value(QStringLiteral("c"))
                .toLongLong();
        }));
    }

    zt_testing::TempFolder folder;
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    std::unique_ptr<backoffice_sim::BackOffice> office;

private:
    int productCount_;
};

}  // namespace zt_data_source::testing
