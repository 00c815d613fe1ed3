#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/tests/network_fixture.h"
#include "zt_testing/database/test_database.h"

namespace zt_data_source::sim_testing {

// The back-office simulator on loopback with a signed-in session of the demo
// chain and its retail store, a real database file in a temporary folder, the
// accessors and the REST client registered in the process-wide locator, so
// repositories are built the way the app builds them.
class SimulatorDatabaseTest : public zt_network::testing::NetworkFixture {
protected:
    static constexpr qint64 kChain = 3;
    static constexpr qint64 kStore = 11;

    void SetUp() override {
        NetworkFixture::SetUp();
        zt_testing::useTestDatabase(docs.path());
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        for (const auto& r : zt_database::daoRegistrations()) {
            if (r.registerFactory) r.registerFactory();
        }
        preferences->putString("device_no", "7");
        preferences->putInt("chain_id", kChain);
        preferences->putInt("store_id", kStore);
        preferences->putString("token", signIn());
        module = std::make_shared<zt_network::NetworkModule>(settings());
        zt_core::CoreDependencyInjection::registerFactory<zt_network::ApiService>(
            [m = module] { return m->buildApiService(); });
    }
    void TearDown() override {
        db.reset();
        if (zt_database::DbHelper::instance().hasDatabase()) {
            zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
        }
        zt_core::CoreDependencyInjection::locator().reset();
        NetworkFixture::TearDown();
    }

    zt_core::ServiceLocator& locator() { return zt_core::CoreDependencyInjection::locator(); }

    template <typename T>
    std::shared_ptr<T> inject() {
        return locator().get<T>();
    }

    zt_testing::TempFolder docs;
    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<zt_network::NetworkModule> module;
};

}  // namespace zt_data_source::sim_testing
