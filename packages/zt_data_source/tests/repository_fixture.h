#pragma once

#include <memory>

#include "simulator_database_fixture.h"
#include "zt_core/preference/app_preference.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

namespace zt_data_source::testing {

using zt_testing::await;

// The simulator and database fixture with the preference store and every
// row of the repository list registered, so a repository is looked up the
// way the program looks it up.
class RepositoryFixture : public sim_testing::SimulatorDatabaseTest {
protected:
    void SetUp() override {
        SimulatorDatabaseTest::SetUp();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(preferences);
        zt_core::CoreDependencyInjection::registerFactory<zt_network::TavoroService>(
            [m = module] { return m->buildTavoroService(); });
        await(RepositoryModule(locator()).provide());
    }

    template <typename T>
    std::shared_ptr<T> lookUp() {
        return inject<T>();
    }
};

}  // namespace zt_data_source::testing
