// Being online on a machine whose back office runs on loopback: the dev
// environment asks the back office itself (the simulator here) instead of
// the system's default route, and every other environment keeps the
// platform's source.

#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/connectivity_source.h"

using zt_core::ConnectivityKind;
using zt_core::ConnectivityKinds;

using BackOfficeReachabilityTest = zt_network::testing::NetworkFixture;

TEST_F(BackOfficeReachabilityTest, OnlineWhileTheSimulatorAnswersOfflineAfterItStops) {
    zt_core::BackOfficeReachabilitySource source(office->baseUrl(), 50);
    std::vector<ConnectivityKinds> reports;
    QObject::connect(&source, &zt_core::ConnectivitySource::reported, &source,
                     [&reports](const ConnectivityKinds& kinds) { reports.push_back(kinds); });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return source.current() == ConnectivityKinds{ConnectivityKind::other}; }))
        << "the simulator answers";
    EXPECT_EQ(zt_testing::await(source.check()), ConnectivityKinds{ConnectivityKind::other});
    const QUrl address = office->baseUrl();
    backoffice_sim::testing::expectNoFindings(*office);
    office.reset();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return source.current() == ConnectivityKinds{ConnectivityKind::none}; }))
        << "the simulator at " << address.toString().toStdString() << " stopped";
    EXPECT_EQ(reports.back(), ConnectivityKinds{ConnectivityKind::none});
}

TEST_F(BackOfficeReachabilityTest, OnlyTheDevEnvironmentOnLoopbackAsksTheBackOffice) {
    const struct {
        const char* environment;
        const char* url;
        bool local;
    } cases[] = {
        {"dev", "http://127.0.0.1:8080/", true},
        {"dev", "http://127.3.0.1:8080/", true},
        {"dev", "http://localhost:8080/", true},
        {"dev", "http://[::1]:8080/", true},
        {"dev", "https://api.example.com/", false},
        {"dev", "http://10.0.0.5:8080/", false},
        {"staging", "http://127.0.0.1:8080/", false},
        {"prod", "http://localhost:8080/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.url);
        EXPECT_EQ(zt_core::backOfficeIsLocal(QString::fromLatin1(c.environment), QUrl(QString::fromLatin1(c.url))), c.local);
    }

    // The program's source follows the registered configuration.
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    auto config = std::make_shared<zt_core::AppConfig>();
    config->environment = QStringLiteral("dev");
    config->baseUrl = base();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(config);
    const auto source = zt_core::makeConnectivitySource();
    EXPECT_NE(dynamic_cast<zt_core::BackOfficeReachabilitySource*>(source.get()), nullptr);
    EXPECT_EQ(zt_testing::await(source->check()), ConnectivityKinds{ConnectivityKind::other});
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    config = std::make_shared<zt_core::AppConfig>(*config);
    config->environment = QStringLiteral("prod");
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(config);
    EXPECT_EQ(dynamic_cast<zt_core::BackOfficeReachabilitySource*>(zt_core::makeConnectivitySource().get()), nullptr);
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
}
