// Being online on a machine whose back office runs on loopback (a demo
// laptop with no network of its own): the dev environment asks the back
// office itself (the simulator here), whatever the machine's routes say, and
// every other environment keeps the system's answer.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QUrl>

#include "network_fixture.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_core/services/network_guard.h"

using zt_core::BackOfficeReachabilitySource;
using zt_core::ConnectivityKind;
using zt_core::ConnectivityKinds;

namespace {

const ConnectivityKinds kOnline{ConnectivityKind::other};
const ConnectivityKinds kOffline{ConnectivityKind::none};

// The "Internet Not Available" alerts the guard would show, collected.
struct GuardAlerts {
    GuardAlerts() {
        previous = zt_core::NetworkGuard::setAlertHook(
            [this](QObject*, const QString& title, const QString& message, const QString&) {
                shown.push_back(title + QStringLiteral(": ") + message);
            });
    }
    ~GuardAlerts() { zt_core::NetworkGuard::setAlertHook(std::move(previous)); }
    zt_core::NetworkGuard::AlertHook previous;
    std::vector<QString> shown;
};

// A loopback port where nothing listens: the one a closed server had.
quint16 closedLoopbackPort() {
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost)) return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

}  // namespace

using BackOfficeReachabilityTest = zt_network::testing::NetworkFixture;

TEST_F(BackOfficeReachabilityTest, OnlineWhileTheSimulatorAnswersOfflineAfterItStops) {
    auto source = std::make_shared<BackOfficeReachabilitySource>(office->baseUrl(), 50);
    zt_core::NetworkGuard guard(source);
    std::vector<bool> changes;
    QObject::connect(&guard, &zt_core::NetworkGuard::onlineChanged, &guard,
                     [&changes](bool online) { changes.push_back(online); });
    GuardAlerts alerts;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !source->asking(); })) << "the first answer";
    EXPECT_EQ(source->current(), kOnline);
    EXPECT_TRUE(zt_testing::await(guard.checkOnline()));
    EXPECT_TRUE(zt_testing::await(guard.ensureBilling(nullptr)));

    const QUrl address = office->baseUrl();
    backoffice_sim::testing::expectNoFindings(*office);
    office.reset();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return source->current() == kOffline; }))
        << "the simulator at " << address.toString().toStdString() << " stopped";
    EXPECT_FALSE(zt_testing::await(guard.checkOnline()));
    EXPECT_FALSE(zt_testing::await(guard.ensureBilling(nullptr)));
    EXPECT_EQ(alerts.shown, std::vector<QString>{
                                QStringLiteral("Internet Not Available: Online billing is enabled, make sure you have internet")});
    EXPECT_EQ(changes, std::vector<bool>{false}) << "online from the start, offline once, however often it is asked";
}

TEST_F(BackOfficeReachabilityTest, ABackOfficeThatRefusesReadsOfflineAtOnce) {
    const quint16 port = closedLoopbackPort();
    ASSERT_NE(port, 0);
    BackOfficeReachabilitySource source(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), 60000);
    EXPECT_EQ(source.current(), kOnline) << "no answer yet: as a platform that cannot tell";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !source.asking(); }));
    EXPECT_EQ(source.current(), kOffline);
}

// The source ends with its owner whenever that is: its question is dropped,
// nothing of it answers later (the next source's answers come in meanwhile),
// and no timer or socket outlives it (the leak check of the test run).
TEST_F(BackOfficeReachabilityTest, AQuestionStillOutEndsWithTheSource) {
    for (int i = 0; i < 3; ++i) {
        auto gone = std::make_unique<BackOfficeReachabilitySource>(office->baseUrl(), 10);
        ASSERT_TRUE(gone->asking()) << "the first question goes out as it is made";
        QObject::connect(gone.get(), &zt_core::ConnectivitySource::reported, [] { ADD_FAILURE() << "an answer after the end"; });
        zt_testing::await(gone->check());
        gone.reset();
    }
    BackOfficeReachabilitySource next(office->baseUrl(), 10);
    int answers = 0;
    QObject::connect(&next, &zt_core::ConnectivitySource::reported, &next, [&answers] { ++answers; });
    ASSERT_TRUE(zt_testing::spinUntil([&] { return answers >= 3; }));
    EXPECT_EQ(next.current(), kOnline);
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

    // The program's source follows the registered configuration: in the dev
    // environment on loopback one source for all, which a guard made later
    // shares with its answers; elsewhere the system's answer, as before.
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    auto config = std::make_shared<zt_core::AppConfig>();
    config->environment = QStringLiteral("dev");
    config->baseUrl = base();
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(config);
    auto source = zt_core::makeConnectivitySource();
    auto* asking = dynamic_cast<BackOfficeReachabilitySource*>(source.get());
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(asking->backOffice(), office->baseUrl());
    EXPECT_EQ(zt_core::makeConnectivitySource(), source) << "the same source for every guard";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !asking->asking(); }));
    EXPECT_TRUE(zt_testing::await(zt_core::NetworkGuard().checkOnline()));

    const std::weak_ptr<zt_core::ConnectivitySource> kept = source;
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    config = std::make_shared<zt_core::AppConfig>(*config);
    config->environment = QStringLiteral("prod");
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(config);
    EXPECT_EQ(dynamic_cast<BackOfficeReachabilitySource*>(zt_core::makeConnectivitySource().get()), nullptr);
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    source.reset();
    EXPECT_TRUE(kept.expired()) << "it ends with the services and the last guard";
}
