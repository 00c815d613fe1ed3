#include <gtest/gtest.h>

#include <set>
#include <string>

#include "zt_core/pricing_engine/pricing_engine.h"
#include "zt_core/service_locator/service_locator.h"
#include "zt_data_source/config/repository_module.h"
#include "zt_data_source/implementation/weighing_scale_session.h"
#include "zt_database/daos/weighing_scale_dao.h"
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

namespace {

// Every row of the list that has its registration, over an empty locator:
// the lookups below build only what needs no client, database or preference.
class RepositoryModuleLookups : public ::testing::Test {
protected:
    void SetUp() override { zt_testing::await(RepositoryModule(locator).provide()); }
    zt_core::ServiceLocator locator;
};

}  // namespace

TEST_F(RepositoryModuleLookups, TwoLookupsOfAFactoryGiveTwoObjects) {
    auto first = locator.get<ScaleAdapterFactory>();
    EXPECT_EQ(first, locator.get<ScaleAdapterFactory>()) << "a lazy singleton";
    // A factory row: the saved-scale repository needs its accessor, which the
    // locator resolves at the lookup; register one over no database.
    locator.registerFactory<zt_database::WeighingScaleDao>(
        [] { return std::make_shared<zt_database::WeighingScaleDao>(nullptr); });
    auto a = locator.get<WeighingScaleRepository>();
    auto b = locator.get<WeighingScaleRepository>();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
}

TEST_F(RepositoryModuleLookups, LookingUpTheScaleSessionFirstBuildsOneManagerFactoryAndSession) {
    locator.registerFactory<zt_database::WeighingScaleDao>(
        [] { return std::make_shared<zt_database::WeighingScaleDao>(nullptr); });
    auto session = std::dynamic_pointer_cast<WeighingScaleSessionRepositoryImpl>(
        locator.get<WeighingScaleSessionRepository>());
    ASSERT_TRUE(session);
    EXPECT_EQ(session, std::dynamic_pointer_cast<WeighingScaleSessionRepositoryImpl>(
                           locator.get<WeighingScaleSessionRepository>()));
    EXPECT_EQ(session->manager(), locator.get<WeighingScaleManager>());
    EXPECT_EQ(session->manager()->factory(), locator.get<ScaleAdapterFactory>());
    // Held by the locator and by the session (the manager also by its holder).
    EXPECT_EQ(session->manager().use_count(), 2);
}

TEST_F(RepositoryModuleLookups, ALocatorResetDropsTheLazySingletons) {
    auto before = locator.get<WeighingScaleManager>();
    auto engine = locator.get<zt_core::PricingEngine>();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine, locator.get<zt_core::PricingEngine>()) << "one engine until the reset";
    locator.reset();
    zt_testing::await(RepositoryModule(locator).provide());
    EXPECT_NE(before, locator.get<WeighingScaleManager>());
    EXPECT_NE(engine, locator.get<zt_core::PricingEngine>());
}

// One USB adapter for the program; with no scale attached (a scale with no
// ids or address matches nothing) connecting reports it and completes.
TEST_F(RepositoryModuleLookups, TheUsbScaleAdapterIsOneAndReportsAMissingScale) {
    auto adapter = locator.get<WindowsUsbScaleAdapter>();
    EXPECT_EQ(adapter, locator.get<WindowsUsbScaleAdapter>());
    QVariantMap last;
    QObject::connect(&adapter->streams(), &ScaleEventStreams::connectionEvent,
                     [&last](const QVariantMap& e) { last = e; });
    zt_core::WeighingScale scale;
    scale.transportType = zt_core::ScaleTransportType::usb;
    scale.address = QStringLiteral("no such device");
    EXPECT_NO_THROW(zt_testing::await(adapter->connect(scale)));
    EXPECT_EQ(last.value(QStringLiteral("status")).toString(), QStringLiteral("failed"));
    EXPECT_EQ(last.value(QStringLiteral("message")).toString(), QStringLiteral("USB scale not found"));
}
