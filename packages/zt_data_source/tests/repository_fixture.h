/*
 * Sets up and takes down the whole surroundings of a repository test. SetUp opens the database and
 * the preferences, starts the simulator, then builds the network settings from the simulator's
 * address and registers the modules in the shared locator. The simulator, the preferences and the
 * locator are tied together by one token and one aggregator value that both sides must hold.
 * TearDown undoes this in turn, so the next test starts with an empty locator.
 */
#pragma once

#include <memory>

#include <QDateTime>
#include <QString>

#include <gtest/gtest.h>

#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace zt_data_source::testing {

using zt_testing::await;

// What a repository meets in the program: the back-office simulator on
// loopback, a preference file, a real database file in a temporary folder,
// and the network, accessor and repository modules registered in the one
// locator, with a live token stored for the session.
class RepositoryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is chosen before init(), so that the database is opened in it.
        zt_testing::useTestDatabase(folder.path());
        zt_database::DbHelper::instance().init();
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("preferences.json")));
        preferences = std::make_shared<zt_core::SharedPrefImpl>();
        preferences->clear();
        backoffice_sim::BackOfficeOptions options;
        options.products = 10;
        // The aggregator's calls carry this deployment value, never the token.
        options.aggregatorAuthorization = "aggregator-test-value";
        office = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(office->start(&error)) << error.toStdString();

        zt_network::NetworkModuleSettings s;
        s.baseUrl = office->baseUrl().toString();
        // The parts are appended without a separator, so the base address has to end in a slash.
        s.pineLabsBaseUrl = s.baseUrl + QStringLiteral("terminal/");
        s.tavoroBaseUrl = s.baseUrl + QStringLiteral("tavoro/");
        s.postalBaseUrl = s.baseUrl + QStringLiteral("postal/api/");
        s.deviceInfo.serialNumber = QStringLiteral("serial-0001");
        s.deviceInfo.deviceSerialNumber = QStringLiteral("machine-0001");
        s.aggregatorAuthorization = QStringLiteral("aggregator-test-value");
        s.preferences = preferences;
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        await(zt_network::NetworkModule(s).provide());
        await(zt_database::DaoUseCaseModule().provide());
        await(RepositoryModule(locator()).provide());

        const QString token = QStringLiteral("tok-repositories");
        // The same token goes to both sides: the simulator holds it with a time 3600 seconds, one
        // hour, ahead in UTC, and the preferences hold it for the client.
        office->state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences->putString(QStringLiteral("token"), token);
    }

    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped early, hence the checks for a missing
        // simulator and a missing database.
        if (office) backoffice_sim::testing::expectNoFindings(*office);
        office.reset();
        if (zt_database::DbHelper::instance().hasDatabase()) await(zt_database::DbHelper::instance().clearDatabase());
        zt_core::SharedPrefImpl::close();
        await(zt_core::CoreDependencyInjection::reset());
    }

    static zt_core::ServiceLocator& locator() { return zt_core::CoreDependencyInjection::locator(); }

    template <typename T>
    static std::shared_ptr<T> lookUp() {
        return locator().get<T>();
    }

    // Declared first and so destroyed last, after the preferences and the simulator.
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> preferences;
    std::unique_ptr<backoffice_sim::BackOffice> office;
};

}  // namespace zt_data_source::testing
