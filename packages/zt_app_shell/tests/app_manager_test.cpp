#include <QDateTime>
#include <QRegularExpression>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/order_creation/id_generator.h"
#include "zt_core/order_creation/invoice_generator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_core/services/network_guard.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_sync/outbox/connectivity_watcher.h"
#include "zt_sync/outbox/sync_engine.h"

using namespace zt_app_shell;

namespace {

// Records when the runner provides it.
class AppManagerRecordingModule : public zt_core::DIModule {
public:
    AppManagerRecordingModule(QString name, std::vector<QString>* order) : name_(std::move(name)), order_(order) {}
    QCoro::Task<void> provide() override {
        order_->push_back(name_);
        co_return;
    }

private:
    QString name_;
    std::vector<QString>* order_;
};

// The back office's token grant: takes a turn of the event loop, counts
// itself, and answers a numbered token or the refusal the test asks for.
struct AppManagerTokenServer : zt_auth::GenerateAccessTokenUseCase {
    int* requests;
    bool* refuse;
    AppManagerTokenServer(int* r, bool* f) : requests(r), refuse(f) {}
    QCoro::Task<zt_core::Resource<QString>> call(QString clientId, QString clientSecret) override {
        const int number = ++*requests;
        const bool refused = *refuse;
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(10);
        co_await timer;
        if (refused || clientId != "client-1" || clientSecret != "secret-1") {
            co_return zt_core::Resource<QString>(zt_core::Error<QString>{"invalid_client", 401});
        }
        co_return zt_core::Resource<QString>(zt_core::Result<QString>{QStringLiteral("token-%1").arg(number)});
    }
};

QCoro::Task<std::vector<QString>> appManagerThreeRefreshes() {
    auto a = AppManager::instance().refreshToken();
    auto b = AppManager::instance().refreshToken();
    auto c = AppManager::instance().refreshToken();
    std::vector<QString> out;
    out.push_back(co_await std::move(a));
    out.push_back(co_await std::move(b));
    out.push_back(co_await std::move(c));
    co_return out;
}

// A back office on loopback that books every order post: it records each
// request line and answers one booked order.
class AppManagerOrderServer : public QTcpServer {
public:
    AppManagerOrderServer() {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    buffer_[socket] += socket->readAll();
                    const QByteArray& text = buffer_[socket];
                    const qsizetype end = text.indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const qsizetype lengthAt = text.toLower().indexOf("content-length:");
                    const qsizetype length =
                        lengthAt < 0 ? 0 : text.mid(lengthAt + 15, text.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
                    if (text.size() < end + 4 + length) return;
                    lines.push_back(QString::fromLatin1(text.left(text.indexOf("\r\n"))));
                    const QByteArray body =
                        R"({"invoiceNumber":"S11-000001","orderCreationReport":{"status":"SUCCESS","orderId":"ORD-SW"}})";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                    buffer_.erase(socket);
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    std::vector<QString> lines;

private:
    std::map<QTcpSocket*, QByteArray> buffer_;
};

}  // namespace

class AppManagerTest : public ShellTest {
protected:
    void initialise(std::vector<std::shared_ptr<zt_core::DIModule>> modules = {}) {
        zt_testing::await(manager().initialize({"en", "hi"}, std::move(modules)));
    }
    // Signs the session in and puts the token grant in place of the one the
    // repositories will provide.
    void withTokenServer() {
        zt_core::ClientInfo client;
        client.client_id = "client-1";
        client.client_secret = "secret-1";
        zt_auth::SessionManager::instance().setClientInfo(client);
        zt_core::CoreDependencyInjection::registerFactory<zt_auth::GenerateAccessTokenUseCase>(
            [this] { return std::make_shared<AppManagerTokenServer>(&tokenRequests, &refuseTokens); });
    }
    std::shared_ptr<zt_core::AppPreference> prefs() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    int tokenRequests = 0;
    bool refuseTokens = false;
};

TEST_F(AppManagerTest, WithoutOverridesTheRodiProdConfigurationIsRead) {
    initialise();
    EXPECT_EQ(manager().appConfig().environment, "prod");
    EXPECT_EQ(manager().appConfig().appInfo.appName, "rodi");
    EXPECT_EQ(manager().appConfig().baseUrl, "https://api.sellory.example/");
    EXPECT_TRUE(consoleStartingWith("AppManager: App config not found").empty());
    EXPECT_TRUE(consoleHas("APP_NAME: APP: rodi"));
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->environment, "prod");
    EXPECT_EQ(manager().deviceInfo().manufacturer, "till-1");
    EXPECT_EQ(manager().buildMetadata().qaVersion(), "QA Version: AB12CD-77");
    EXPECT_EQ(zt_auth::SessionManager::instance().deviceSerialNumber(), QString("machine-42"));
    EXPECT_EQ(zt_database::DbHelper::dataFolder(), documentsFolder() + "/.rodi/prod");
    EXPECT_EQ(manager().supportedLocales(), (QStringList{"en", "hi"}));
    // Logging is set up with the device context and the build time.
    const auto& context = zt_logging::LogEngine::instance().globalContext();
    EXPECT_EQ(context["build_time_utc"], "2026-01-02T03:04:05Z");
    EXPECT_EQ(context["manufacturer"], "till-1");
}

TEST_F(AppManagerTest, ModulesAreProvidedInTheirFixedOrderThenTheAppModules) {
    std::vector<QString> order;
    initialise({std::make_shared<AppManagerRecordingModule>("use cases", &order),
                std::make_shared<AppManagerRecordingModule>("sibling sign-in", &order)});
    const std::vector<QString> provided = consoleStartingWith("AppManager: Providing ");
    const std::vector<QString> expected{
        "AppManager: Providing AppModule",         "AppManager: Providing SessionModule",
        "AppManager: Providing NetworkModule",     "AppManager: Providing WebSocketModule",
        "AppManager: Providing SyncModule",        "AppManager: Providing RepositoryModule",
        "AppManager: Providing DaoUseCaseModule",  "AppManager: Providing AuthUseCaseModule",
        "AppManager: Providing app module 1",      "AppManager: Providing app module 2"};
    EXPECT_EQ(provided, expected);
    EXPECT_EQ(order, (std::vector<QString>{"use cases", "sibling sign-in"}));
    // What each module registered is there: the repositories, and the
    // sign-in use cases over them.
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_auth::SessionManager>().get(),
              &zt_auth::SessionManager::instance());
    EXPECT_FALSE(consoleHas("AppManager: RepositoryModule is not built yet; it registers nothing"));
    EXPECT_NE(zt_core::CoreDependencyInjection::inject<zt_auth::MerchantInfoUseCase>(), nullptr);
}

TEST_F(AppManagerTest, AnUnknownAppFallsBackToTheDefaultsAndKeepsTheEnvironmentName) {
    initialise();
    zt_testing::await(manager().switchAppAndEnv("acme", "staging"));
    EXPECT_TRUE(consoleHas("AppManager: App config not found for acme, falling back to default"));
    EXPECT_TRUE(consoleHas("AppManager: Environment config not found for acme/staging, falling back to default"));
    EXPECT_EQ(manager().appConfig().environment, "staging");
    EXPECT_EQ(manager().appConfig().appInfo.appName, "rodi");
    EXPECT_TRUE(manager().appConfig().baseUrl.startsWith("http://127.0.0.1:"));  // the default dev asset
}

TEST_F(AppManagerTest, DeveloperDefaultsAreSeededOnlyWhereMissing) {
    initialise();
    EXPECT_FALSE(prefs()->getBool("enable_chucker"));  // prod
    EXPECT_TRUE(prefs()->getBool("enable_crashlytics_logging"));
    prefs()->putBool("enable_chucker", true);  // set on the developer page
    prefs()->putBool("enable_file_logging", false);
    initialise();  // the next start
    EXPECT_TRUE(prefs()->getBool("enable_chucker"));
    EXPECT_FALSE(prefs()->getBool("enable_file_logging"));
}

// One preference of the wrong kind stopped the start ({"enable_file_logging":
// 1}) or every sale (an order id or invoice number): each reads as absent.
TEST_F(AppManagerTest, AStartWithEveryPreferenceOfTheWrongKindStillStartsAndSells) {
    initialise();
    const std::vector<std::pair<QString, zt_core::PrefValue>> wrong = {
        {"enable_file_logging", qint64(1)},        {"enable_console_logging", QString("true")},
        {"enable_chucker", qint64(0)},             {"log_request_body", 1.0},
        {"log_response_body", QStringList{"x"}},   {"log_header", QString("no")},
        {"enable_crashlytics_logging", qint64(1)}, {"inspector_peek", QString("1")},
        {"enableDedoDodiSocket", qint64(1)},       {"customerDisplayEnabled", QString("true")},
        {"lastOrderNumber", QString("41")},        {"lastNCOrderID", true},
        {"lastInvoiceNumber", QString("7")},       {"lastRefundOrderID", 2.5},
        {"enable_uniqe_invoice_no", QString("1")}, {"device_no", qint64(7)},
        {"customOrderPrefix", qint64(3)},          {"lastTempOrderNumber", QString("x")},
    };
    prefs()->putMany(wrong);
    EXPECT_NO_THROW(initialise());  // the next start
    EXPECT_TRUE(prefs()->getBool("enable_file_logging"));  // seeded again

    zt_core::IDGenerator ids(prefs(), [] { return QStringLiteral("12"); });
    EXPECT_TRUE(ids.generateOrderID().startsWith("OR")) << ids.generateOrderID().toStdString();
    EXPECT_TRUE(ids.generateOrderID(false, true).startsWith("NC"));
    EXPECT_TRUE(ids.generateRefundOrderId().startsWith("REF"));
    EXPECT_FALSE(ids.generateTempOrderID().isEmpty());
    EXPECT_EQ(zt_testing::await(zt_core::InvoiceGenerator(prefs()).generateInvoiceNumber(false)), "1");
}

TEST_F(AppManagerTest, ThreeRefreshesAtOnceMakeOneRequestAndAYoungTokenIsReused) {
    initialise();
    withTokenServer();
    EXPECT_EQ(zt_testing::await(appManagerThreeRefreshes()), (std::vector<QString>{"token-1", "token-1", "token-1"}));
    EXPECT_EQ(tokenRequests, 1);
    // Stored where the REST clients read it, never in the preference file.
    EXPECT_EQ(zt_auth::SessionSecretStore::shared()->accessToken(), QString("token-1"));
    EXPECT_EQ(zt_auth::SessionManager::instance().token(), QString("token-1"));
    QFile prefsFile(folder.file("preferences.json"));
    ASSERT_TRUE(prefsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(prefsFile.readAll().contains("token-1"));

    nowMs = 5000;
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-1");
    EXPECT_EQ(tokenRequests, 1);
    nowMs = 13000;
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-2");
    EXPECT_EQ(tokenRequests, 2);
}

TEST_F(AppManagerTest, AFailedRefreshGivesNoTokenToEveryWaiterAndTheNextCallAsksAgain) {
    initialise();
    withTokenServer();
    refuseTokens = true;
    EXPECT_EQ(zt_testing::await(appManagerThreeRefreshes()), (std::vector<QString>{"", "", ""}));
    EXPECT_EQ(tokenRequests, 1);
    refuseTokens = false;
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-2");
    EXPECT_EQ(tokenRequests, 2);

    // Without client credentials nothing is asked and the answer is no token.
    zt_auth::SessionManager::instance().reset();
    manager().clearTokenCache();
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "");
    EXPECT_EQ(tokenRequests, 2);
}

TEST_F(AppManagerTest, MasterLogoutForgetsTheRenewedToken) {
    initialise();
    withTokenServer();
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-1");
    zt_testing::await(zt_auth::SessionManager::instance().masterLogout());
    withTokenServer();  // signed in again within the reuse window
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-2");
}

// Only the back office refusing a renewal ends the session; a renewal that
// got no answer, or a server fault, leaves it for the next request.
TEST(TokenRefusal, OnlyAnAnswerOfTheFourHundredsIsARefusal) {
    const struct {
        int code;
        bool refusal;
    } cases[] = {{-1, false}, {0, false}, {200, false}, {399, false}, {400, true}, {401, true},
                 {403, true}, {499, true}, {500, false}, {503, false}};
    for (const auto& c : cases) EXPECT_EQ(isTokenRefusal(c.code), c.refusal) << c.code;
}

TEST_F(AppManagerTest, TheSiblingRefreshIsEmptyWithoutItsSignIn) {
    initialise();
    EXPECT_EQ(zt_testing::await(manager().refreshTavoroToken()), "");
}

TEST_F(AppManagerTest, ASwitchStartsAFreshSessionInTheNewEnvironment) {
    initialise();
    withTokenServer();
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-1");
    zt_auth::SessionManager::instance().setChainID(5);
    prefs()->putBool("enable_chucker", true);
    prefs()->putString("printer_choice", "usb-1");
    const QString prodFolder = zt_database::DbHelper::dataFolder();
    QDir().mkpath(prodFolder);
    QFile marker(prodFolder + "/db.sqlite");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    int counterSeen = -1;
    QObject listener;  // ends the connection with the test
    QObject::connect(&manager(), &AppManager::restartCounterChanged, &listener,
                     [&counterSeen](int v) { counterSeen = v; });

    zt_testing::await(manager().switchAppAndEnv("rodi", "staging"));

    EXPECT_EQ(manager().restartCounter(), 1);
    EXPECT_EQ(counterSeen, 1);
    EXPECT_EQ(manager().appConfig().environment, "staging");
    EXPECT_FALSE(QFile::exists(prodFolder));
    EXPECT_EQ(zt_database::DbHelper::dataFolder(), documentsFolder() + "/.rodi/staging");
    for (const char* key : {"enable_chucker", "log_request_body", "log_response_body", "log_header"}) {
        EXPECT_TRUE(prefs()->containKey(key)) << key;
        EXPECT_FALSE(prefs()->getBool(key)) << key;
    }
    EXPECT_FALSE(prefs()->containKey("printer_choice"));
    EXPECT_FALSE(prefs()->containKey("chain_id"));
    EXPECT_FALSE(zt_auth::SessionSecretStore::shared()->accessToken());
    EXPECT_TRUE(consoleStartingWith("AppManager: Pre-switch cleanup warning").empty());
    // The token of the old session is not handed out again.
    withTokenServer();
    EXPECT_EQ(zt_testing::await(manager().refreshToken()), "token-2");
}

TEST_F(AppManagerTest, TheCleanUpGoesPastAFailingStep) {
    initialise();
    prefs()->putString("printer_choice", "usb-1");
    *failFolders = true;  // the database folder cannot be found, so it cannot be deleted
    zt_testing::await(manager().switchAppAndEnv("rodi", "dev"));
    *failFolders = false;
    const auto warnings = consoleStartingWith("AppManager: Pre-switch cleanup warning: ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings.front().contains("documents folder unavailable"));
    EXPECT_FALSE(prefs()->containKey("printer_choice"));  // the step after it still ran
    EXPECT_EQ(manager().restartCounter(), 1);
    EXPECT_TRUE(prefs()->getBool("enable_chucker"));  // seeded for dev
}

TEST_F(AppManagerTest, AFailingInitialisationEndsTheSwitchWithoutRaisingTheCounter) {
    initialise();
    EXPECT_THROW(zt_testing::await(manager().switchAppAndEnv("rodi", "qa")), std::exception);
    EXPECT_EQ(manager().restartCounter(), 0);
}

// The program's version comes from the build, so the device information
// (every request's "apkVersion", every order's "appVersion") is not empty.
TEST(BuildMetadataVersion, TheBuildGivesTheApplicationItsVersion) {
    const BuildMetadata build = BuildMetadata::current();
    EXPECT_FALSE(build.version.isEmpty());
    const QString before = QCoreApplication::applicationVersion();
    build.applyToApplication();
    EXPECT_EQ(QCoreApplication::applicationVersion(), build.version);
    EXPECT_EQ(zt_testing::await(zt_core::DeviceHelper::findDeviceInfo(zt_core::DevicePlatform::current())).appVersion,
              build.version);
    QCoreApplication::setApplicationVersion(before);
}

// A build that was given nothing still knows when it was configured and, in
// a checkout, its commit: the support report shows them, not "unknown".
TEST(BuildMetadataVersion, TheBuildKnowsItsOwnTimeAndCommit) {
    const BuildMetadata build = BuildMetadata::current();
    const QDateTime built = QDateTime::fromString(build.buildTimeUtc, Qt::ISODate);
    ASSERT_TRUE(built.isValid()) << build.buildTimeUtc.toStdString();
    EXPECT_TRUE(build.buildTimeUtc.endsWith(QLatin1Char('Z'))) << build.buildTimeUtc.toStdString();
    EXPECT_EQ(built.timeSpec(), Qt::UTC);
    EXPECT_LE(built, QDateTime::currentDateTimeUtc().addSecs(60)) << "not in the future";
    EXPECT_NE(BuildMetadata::shown(build.buildTimeUtc), QStringLiteral("unknown"));
    // Empty only where the sources are no checkout; never anything but a hash.
    if (!build.commitHash.isEmpty()) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{7,40}$")).match(build.commitHash).hasMatch())
            << build.commitHash.toStdString();
        EXPECT_EQ(build.qaVersion().section(QLatin1Char('-'), 0, 0),
                  QStringLiteral("QA Version: ") + build.commitHash.toUpper());
    }
}

// The switch rebuilds the services and with them the outbox engine: the new
// engine comes with the order handler, so a queued order is sent after an
// environment switch and back.
TEST_F(AppManagerTest, AfterAnEnvironmentSwitchAndBackAQueuedOrderIsSent) {
    AppManagerOrderServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    backOfficeUrl = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());
    manager().setEnvironment(environment());
    initialise();
    const auto first = zt_core::CoreDependencyInjection::inject<zt_sync::SyncEngine>();
    zt_testing::await(manager().switchAppAndEnv("rodi", "staging"));
    zt_testing::await(manager().switchAppAndEnv("rodi", "prod"));
    const auto engine = zt_core::CoreDependencyInjection::inject<zt_sync::SyncEngine>();
    EXPECT_NE(engine, first);
    EXPECT_EQ(engine->handledTypes(), (QStringList{"order", "refund_order"}));

    const auto outbox = zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>();
    zt_testing::await(outbox->enqueue(QStringLiteral("ORD-SW"), false,
                                      zt_core::Json{{"orderID", "ORD-SW"}, {"storeId", "11"}, {"grossBill", 118}}));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !server.lines.empty() && !engine->isFlushing(); }, 10000));
    EXPECT_EQ(server.lines, std::vector<QString>{"POST /v1/merchant/11/order HTTP/1.1"});
}

// A demo laptop whose only network is loopback bills against its own back
// office: in the dev environment the outbox's watcher and the till's guard
// read online while the simulator answers and offline once it stops, not
// what the machine's routes say. The services' end (a switch, the program's
// end) takes the source with it, its question still out.
TEST_F(AppManagerTest, OnTheDevRoadOnlineIsTheLoopbackBackOfficeAnswering) {
    auto office = std::make_unique<backoffice_sim::BackOffice>();
    QString error;
    ASSERT_TRUE(office->start(&error)) << error.toStdString();
    backOfficeUrl = office->baseUrl().toString();
    manager().setEnvironment(environment());
    initialise();
    zt_testing::await(manager().switchAppAndEnv("rodi", "dev"));
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>()->baseUrl, backOfficeUrl);

    auto source = zt_core::makeConnectivitySource();
    auto* asking = dynamic_cast<zt_core::BackOfficeReachabilitySource*>(source.get());
    ASSERT_NE(asking, nullptr);
    EXPECT_EQ(asking->backOffice(), office->baseUrl());
    auto watcher = zt_core::CoreDependencyInjection::inject<zt_sync::ConnectivityWatcher>();
    auto guard = std::make_unique<zt_core::NetworkGuard>();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !asking->asking(); }));
    EXPECT_TRUE(watcher->isOnline());
    EXPECT_TRUE(zt_testing::await(guard->checkOnline()));

    backoffice_sim::testing::expectNoFindings(*office);
    office.reset();
    zt_testing::await(guard->checkOnline());  // asks again now
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !watcher->isOnline(); })) << "the simulator stopped";
    EXPECT_FALSE(zt_testing::await(guard->checkOnline()));

    // A question out as the services end.
    zt_testing::await(guard->checkOnline());
    ASSERT_TRUE(asking->asking());
    const std::weak_ptr<zt_core::ConnectivitySource> kept = source;
    source.reset();
    guard.reset();
    watcher.reset();
    zt_testing::await(manager().switchAppAndEnv("rodi", "prod"));
    EXPECT_TRUE(kept.expired()) << "the switch's new services have a source of their own";
    EXPECT_EQ(dynamic_cast<zt_core::BackOfficeReachabilitySource*>(zt_core::makeConnectivitySource().get()), nullptr);
}
