#include <gtest/gtest.h>

#include <set>
#include <string>

#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_testing/test_support.h"

using namespace zt_data_source;

TEST(RepositoryModule, TheListHoldsSeventySixFactoriesAndNineLazySingletonsOnce) {
    const auto& list = repositoryRegistrations();
    ASSERT_EQ(list.size(), 85u);
    EXPECT_STREQ(list.front().className, "AuthRepository");
    EXPECT_STREQ(list[17].className, "PricingEngine");
    EXPECT_STREQ(list.back().className, "EWayBillRepository");
    int lazy = 0;
    std::set<std::string> names;
    for (const auto& r : list) {
        lazy += r.kind == RepositoryRegistration::Kind::lazySingleton;
        EXPECT_TRUE(names.insert(r.className).second) << r.className << " twice";
    }
    EXPECT_EQ(lazy, 9);
}

TEST(RepositoryModule, ProvidingLooksNothingUp) {
    // No client, preference store or database is registered: registering must
    // still complete, since every row resolves its services at lookup time.
    zt_core::ServiceLocator locator;
    zt_testing::await(RepositoryModule(locator).provide());
    SUCCEED();
}
