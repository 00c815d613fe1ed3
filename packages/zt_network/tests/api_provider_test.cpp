/*
 * Runs the main API client against a simulated back office and checks what was really sent:
 * headers and their order, token refreshes, re-sent requests and the interceptor chain. A test
 * writes the session into the preferences, builds a module with a working or refused token
 * refresh, makes calls through its clients, then reads the requests or findings the simulator
 * recorded. The preferences are the shared state: the refresh stores its token there and the
 * clients take their session from them. Tests of expiry replace both the simulator's clock and the
 * refresh's clock, which has to happen before the module is built.
 */
#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/network/console_http_printer.h"
#include "zt_core/network/logging_http_interceptor.h"
#include "zt_core/models/catalogue/product_stats.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/models/order/answers/tax_charge_response.h"
#include "zt_core/network/manual_sync_debug_manager.h"
#include "zt_core/network/network_inspector_interceptor.h"
#include "zt_network/data/network/api_provider.h"
#include "zt_network/data/network/shared_token_refresh.h"
#include "tools/backoffice_sim/tests/sim_client.h"

using namespace zt_network;
using namespace zt_network::testing;
using zt_core::HttpResponse;

namespace {

// Keyed by the chain, "0" when the client holds none (as before sign-in).
const QString kSettingsPath = QStringLiteral("v1/merchant/0/getAppSettings");

// Asks the module for its service at each call, so the client reflects the preferences as they are
// then; the result is null if the service is of another type.
std::shared_ptr<ApiProvider> mainClient(const NetworkModule& module) {
    return std::dynamic_pointer_cast<ApiProvider>(module.buildApiService());
}

// The result follows the order in the request, not the order in `wanted`, and keeps repeats:
// headers B, A, B with A and B wanted give B, A, B. Comparing it with a list therefore checks
// order and duplicates as well as presence.
QStringList namesIn(const backoffice_sim::RecordedRequest& request, const QStringList& wanted) {
    QStringList out;
    for (const auto& [name, value] : request.headers) {
        if (wanted.contains(QString::fromLatin1(name))) out.push_back(QString::fromLatin1(name));
    }
    return out;
}

// Three calls started together and awaited together.
QCoro::Task<std::vector<zt_core::BaseResponse<Json>>> threeAtOnce(std::shared_ptr<ApiProvider> a,
                                                                  std::shared_ptr<ApiProvider> b,
                                                                  std::shared_ptr<ApiProvider> c, QString path) {
    // A QCoro task starts running when it is created, so all three requests are under way before
    // the first co_await. Awaiting each one where it is made would run them in turn, and their
    // 401s would no longer overlap.
    auto first = zt_core::safeApiCall<Json>(a->client().get(path), rawAnswers());
    auto second = zt_core::safeApiCall<Json>(b->client().get(path), rawAnswers());
    auto third = zt_core::safeApiCall<Json>(c->client().get(path), rawAnswers());
    std::vector<zt_core::BaseResponse<Json>> out;
    out.push_back(co_await std::move(first));
    out.push_back(co_await std::move(second));
    out.push_back(co_await std::move(third));
    co_return out;
}

}  // namespace

// The app shell's refresh as the tests build it: a client-credentials token
// request through a main client of the same module, the token stored.
class MainClientTest : public NetworkFixture {
protected:
    // Builds a module whose refresh asks the simulator for a token; another secret makes that
    // request fail. Each call creates its own SharedTokenRefresh, so clients share a refresh only
    // when they come from the same module() result.
    NetworkModule module(QString clientSecret = QStringLiteral("sellory-demo-secret")) {
        NetworkModuleSettings s = settings();
        // The refresh reaches the module weakly: the module holds the refresh.
        auto holder = std::make_shared<std::weak_ptr<NetworkModule>>();
        auto prefs = preferences;
        SharedTokenRefresh shared([holder, prefs, clientSecret]() -> QCoro::Task<QString> {
            // If the module is gone there is no client to ask with; the empty text means no token,
            // and the waiting call keeps its failure.
            std::shared_ptr<NetworkModule> owner = holder->lock();
            if (!owner) co_return QString();
            std::shared_ptr<ApiProvider> api = std::dynamic_pointer_cast<ApiProvider>(owner->buildApiService());
            const Json body{{"client_id", "sellory-demo-client"}, {"client_secret", clientSecret.toStdString()},
                            {"serialNumber", ""}, {"deviceSerialNumber", ""}, {"grant_type", "client_credentials"}};
            auto pending = api->client().post(QStringLiteral("oauth/token"), body);
            auto answer = co_await zt_core::safeApiCall<Json>(std::move(pending), rawAnswers());
            // The success test comes first, as the data is read only for a successful answer. A
            // refused token request ends in the empty text as well.
            if (!answer.succeeded || !answer.data->contains("access_token")) co_return QString();
            const QString token = QString::fromStdString((*answer.data)["access_token"].get<std::string>());
            // Stored before it is returned, so requests made after the refresh find the new token
            // in the preferences.
            prefs->putString(QStringLiteral("token"), token);
            co_return token;
        }, std::chrono::seconds(12), refreshClock);
        // The callback has to be in the settings before the module is built from them, while the
        // refresh needs the finished module; the holder breaks this circle by being filled
        // afterwards.
        s.refreshToken = shared.callback();
        auto built = std::make_shared<NetworkModule>(s);
        *holder = built;
        // Keeps the owning pointer for the life of the fixture. The caller receives a copy, which
        // the weak pointer does not watch, so without this entry lock() would fail once this
        // function returned and the refresh would give no token.
        keep_.push_back(built);
        return *built;
    }
    // Counts since the last clearRequests(), so a test that clears midway starts again from 0.
    std::size_t tokenRequests() const { return office->requests("POST", QStringLiteral("oauth/token")).size(); }

    // One clock for the simulator's token life and the refresh's reuse
    // window: a token expires without the test waiting.
    void useTestClock() {
        // Has to run before module(), which passes refreshClock on as it stands at that moment.
        const QDateTime start = QDateTime::currentDateTimeUtc();
        // Both lambdas read clockMs when they are called, so adding to it moves the simulator's
        // time and the refresh's time together.
        office->state().clock = [this, start] { return start.addMSecs(clockMs); };
        refreshClock = [this] { return clockMs; };
    }

    std::vector<std::shared_ptr<NetworkModule>> keep_;
    // Left unset unless useTestClock() has run.
    SharedTokenRefresh::Clock refreshClock;
    qint64 clockMs = 0;
};

TEST_F(MainClientTest, BeforeSignInARequestCarriesNoSessionHeadersAndTheDeviceDefaults) {
    auto api = mainClient(module());
    call<Json>(api->client().get(kSettingsPath), *api);
    const auto sent = office->requests("GET", kSettingsPath);
    ASSERT_FALSE(sent.empty());
    // The first request is the one to examine, since a refused call may be followed by a re-sent
    // one that carries a token.
    const auto& first = sent.front();
    for (const char* absent : {"storeID", "chainID", "userID", "regionID", "Authorization", "batchID",
                               "PREFS_TAVORO_OAUTH_KEY"}) {
        // A null value means the header is absent, while an empty one means it was sent without
        // text.
        EXPECT_TRUE(first.header(absent).isNull()) << absent;
    }
    EXPECT_EQ(first.header("deviceID"), "1234");
    // The name is looked up separately because in Qt a null byte array also equals "", so the next
    // comparison alone would pass for a missing header.
    EXPECT_TRUE(namesIn(first, {"counterID"}).contains("counterID")) << "counterID is sent, empty";
    EXPECT_EQ(first.header("counterID"), "");
    EXPECT_EQ(first.header("apkName"), "Sellory");
    EXPECT_EQ(first.header("fingerPrint"), "-1");
    EXPECT_EQ(first.header("serialNumber"), "serial-0001");
}

TEST_F(MainClientTest, ASignedInRequestCarriesTheSessionHeadersInTheBackOfficesOrder) {
    const QString token = signIn();
    // Differs from the "1234" sent when no number is stored, so the check of deviceID below proves
    // that the preference was read.
    preferences->putString("device_no", "7");
    preferences->putInt("chain_id", 1);
    preferences->putInt("region_id", 4);
    preferences->putInt("store_id", 11);
    preferences->putString("counterID", "3");
    preferences->putString("user_id", "21");
    preferences->putString("batchId", "B-9");
    preferences->putString("token", token);
    preferences->putString("tavoro_token", "tv-token");
    auto api = mainClient(module());
    auto answer = call<Json>(api->client().get(kSettingsPath), *api);
    ASSERT_TRUE(answer.succeeded) << answer.errorResponse->message.toStdString();
    const auto sent = office->requests("GET", kSettingsPath).front();
    const QStringList order = {"serialNumber", "apkName", "checkStore", "deviceID", "regionID", "counterID",
                               "apkVersion", "modelNumber", "manufacturer", "fingerPrint", "batchID",
                               "storeID", "chainID", "userID", "Authorization", "PREFS_TAVORO_OAUTH_KEY"};
    // One comparison covers three things: each listed header is present, none is repeated, and
    // they come in this order.
    EXPECT_EQ(namesIn(sent, order), order);
    EXPECT_EQ(sent.header("storeID"), "11");
    EXPECT_EQ(sent.header("chainID"), "1");
    EXPECT_EQ(sent.header("regionID"), "4");
    EXPECT_EQ(sent.header("deviceID"), "7");
    EXPECT_EQ(sent.header("Authorization"), "Bearer " + token.toLatin1());
    EXPECT_EQ(sent.header("PREFS_TAVORO_OAUTH_KEY"), "tv-token");
}

TEST_F(MainClientTest, ThreeConcurrent401sShareOneTokenRequestAndEachIsSentOnceMore) {
    preferences->putString("token", "stale-token");
    // The three clients come from one module, because the refresh they are to share belongs to it.
    NetworkModule m = module();
    auto results = zt_testing::await(threeAtOnce(mainClient(m), mainClient(m), mainClient(m), kSettingsPath));
    for (const auto& r : results) EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(tokenRequests(), 1u);
    const auto sent = office->requests("GET", kSettingsPath);
    // Three refused requests and three sent again make six.
    ASSERT_EQ(sent.size(), 6u);
    // Read after the calls have ended, when the refresh has replaced the stale token in the
    // preferences.
    const QByteArray fresh = "Bearer " + preferences->getString("token")->toLatin1();
    int stale = 0, renewed = 0;
    for (const auto& r : sent) {
        if (r.header("Authorization") == "Bearer stale-token") ++stale;
        if (r.header("Authorization") == fresh) ++renewed;
    }
    EXPECT_EQ(stale, 3);
    EXPECT_EQ(renewed, 3);
}

// The simulator started with "--token-ttl 60": a token outlives no minute.
TEST_F(MainClientTest, AnExpiredTokenGives401OneRefreshAndTheResentCallSucceeds) {
    useTestClock();
    office->state().tokenTtlSeconds = 60;
    NetworkModule m = module();
    // No token is stored yet, so this call gets its first one through the refresh, which accounts
    // for the one token request below.
    auto first = call<Json>(mainClient(m)->client().get(kSettingsPath), *mainClient(m));
    ASSERT_TRUE(first.succeeded) << first.errorResponse->message.toStdString();
    EXPECT_EQ(tokenRequests(), 1u);

    // 61 s exceeds the token's 60 s and also the 12 s for which the refresh hands out its last
    // token, so a new token request is due.
    clockMs += 61'000;  // the token given by that refresh has expired
    // Removes the first call's records; the count and the statuses below belong to the three
    // concurrent calls alone.
    office->clearRequests();
    auto results = zt_testing::await(threeAtOnce(mainClient(m), mainClient(m), mainClient(m), kSettingsPath));
    for (const auto& r : results) EXPECT_TRUE(r.succeeded);
    // Three calls refused together share one refresh; each is sent once more.
    EXPECT_EQ(tokenRequests(), 1u);
    std::vector<int> statuses;
    for (const auto& r : office->requests("GET", kSettingsPath)) statuses.push_back(r.status);
    // The order matters as well as the number: with all three 401s ahead of the first 200, no call
    // was sent again before the others had been refused.
    EXPECT_EQ(statuses, (std::vector<int>{401, 401, 401, 200, 200, 200}));
}

// A token that expires again within the refresh's reuse window is handed out
// once more without a request; its re-send is refused and the call ends: one
// refresh, never a loop of them.
TEST_F(MainClientTest, ARefreshRacingASecondExpiryMakesOneRefreshOnly) {
    useTestClock();
    // Shorter than the 12 s reuse window, which opens a span from 5 s to 12 s where the refresh
    // still hands out a token the simulator refuses.
    office->state().tokenTtlSeconds = 5;
    NetworkModule m = module();
    auto first = call<Json>(mainClient(m)->client().get(kSettingsPath), *mainClient(m));
    ASSERT_TRUE(first.succeeded);
    ASSERT_EQ(tokenRequests(), 1u);

    clockMs += 6'000;  // expired, but younger than the 12 s the refresh reuses a token for
    auto second = call<Json>(mainClient(m)->client().get(kSettingsPath), *mainClient(m));
    ASSERT_FALSE(second.succeeded);
    EXPECT_EQ(second.errorResponse->errorCode, 401);
    EXPECT_EQ(tokenRequests(), 1u);

    // The clock now stands at 6 + 7 = 13 s, one second past the window counted from the first
    // refresh.
    clockMs += 7'000;  // past the reuse window: the next expiry refreshes again, once
    auto third = call<Json>(mainClient(m)->client().get(kSettingsPath), *mainClient(m));
    EXPECT_TRUE(third.succeeded);
    EXPECT_EQ(tokenRequests(), 2u);
}

// The simulator disagrees with the client where the client is wrong: a
// renamed body key, a store id header dropped after sign-in, and, the other
// way round, an answer that lacks a key the reply record requires.
class SignedInClientTest : public MainClientTest {
protected:
    // Besides the token, the session needs its chain, store and user: the simulator checks the
    // headers of a signed-in client and would add findings of its own to those a test expects.
    void SetUp() override {
        MainClientTest::SetUp();
        preferences->putString("token", signIn());
        preferences->putInt("chain_id", backoffice_sim::DemoData::kChainId);
        preferences->putInt("store_id", backoffice_sim::DemoData::kRetailStore);
        preferences->putString("user_id", "1");
    }
    // Copies the findings before clearing them, so a later call returns just what has been added
    // since.
    std::vector<backoffice_sim::Finding> takeFindings() {
        auto found = office->findings();
        office->clearFindings();
        return found;
    }
};

TEST_F(SignedInClientTest, ARenamedRequestKeyIsTheSimulatorsFinding) {
    Json order = backoffice_sim::testing::orderBody("RN-1", 11, 100.0, 105.0);
    order.erase("orderID");
    // The value is the one the body had under the proper key, so the spelling of the key is the
    // only difference.
    order["orderId"] = "RN-1";
    auto api = mainClient(module());
    // The call's own result is left unread, as the test is about what the simulator noted.
    zt_testing::await(api->createOrderRaw(11, order));
    const auto found = takeFindings();
    // One renamed key gives two findings, the missing name first and the unknown one second; the
    // indexes below rely on that order.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].text().toStdString(), "POST v1/merchant/11/order: missing key: orderID");
    EXPECT_EQ(found[1].text().toStdString(), "POST v1/merchant/11/order: unknown key: orderId");
}

TEST_F(SignedInClientTest, AStoreIdDroppedAfterSignInIsTheSimulatorsFinding) {
    // The other session values stay, so the client still counts as signed in while its storeID
    // header is gone.
    preferences->removeKey("store_id");
    auto api = mainClient(module());
    auto answer = zt_testing::await(api->getProductCount(11));
    EXPECT_TRUE(answer.succeeded);  // the back office answers; the check is the simulator's own
    const auto found = takeFindings();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].text().toStdString(),
              "GET v1/merchant/11/productCount: header: storeID missing on a path of store 11 after sign-in");
}

TEST_F(SignedInClientTest, AnAnswerLackingARequiredKeyIsAFailureNotASuccess) {
    // The tax download's answer must hold both lists; this one has no charges.
    office->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/11/chargeList"), 200,
                                                   R"({"taxList":[]})"));
    auto api = mainClient(module());
    auto answer = zt_testing::await(api->getTaxAndCharges(11));
    ASSERT_FALSE(answer.succeeded);
    // The HTTP status was 200; 555 is the code the client reports when the answer cannot be turned
    // into its record.
    EXPECT_EQ(answer.errorResponse->errorCode, 555);
    // Repeating the call without the fault shows that the missing list caused the failure, not the
    // set-up.
    office->clearFaults();
    EXPECT_TRUE(zt_testing::await(api->getTaxAndCharges(11)).succeeded);
}

TEST_F(MainClientTest, OnlyA401Or403StartsARefreshAndARefusedReSendEndsTheCall) {
    // A row gives the status forced on the settings path, the token requests expected and the
    // number of times the call is sent. The two numbers go together: one refresh means two sends,
    // none means one.
    const struct {
        int status;
        std::size_t tokenRequests;
        std::size_t requestsSent;
    } cases[] = {
        {401, 1, 2},  // refreshed, sent again, refused again: the call ends, no second refresh
        {403, 1, 2},
        {404, 0, 1},
        {500, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        office->clearRequests();
        office->clearFaults();
        // A valid token is stored for every row, so the refusal comes from the fault alone. The 0
        // expected for 404 and 500 also shows that signIn() adds nothing to the count.
        preferences->putString("token", signIn());
        // Becomes "GET v1/merchant/0/getAppSettings=status:401" in the first row. The fault stays
        // in force, so the re-sent request meets the same status.
        ASSERT_TRUE(office->addFault(QStringLiteral("GET %1=status:%2").arg(kSettingsPath).arg(c.status)));
        // A new module per row brings a new refresh. With a shared one, the 403 row could be given
        // the token of the 401 row within the reuse window, and its count would be 0 instead of 1.
        auto api = mainClient(module());
        auto answer = call<Json>(api->client().get(kSettingsPath), *api);
        ASSERT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.errorResponse->errorCode, c.status);
        EXPECT_EQ(tokenRequests(), c.tokenRequests);
        EXPECT_EQ(office->requests("GET", kSettingsPath).size(), c.requestsSent);
    }
}

TEST_F(MainClientTest, ARefusedRefreshEndsEveryWaitingCallWithItsOwn401) {
    preferences->putString("token", "stale-token");
    NetworkModule m = module(QStringLiteral("not-the-secret"));
    auto results = zt_testing::await(threeAtOnce(mainClient(m), mainClient(m), mainClient(m), kSettingsPath));
    for (const auto& r : results) {
        ASSERT_FALSE(r.succeeded);
        EXPECT_EQ(r.errorResponse->errorCode, 401);
    }
    // The refused token request is not itself refreshed.
    EXPECT_EQ(tokenRequests(), 1u);
    // Three requests for three calls: without a new token none of them was sent again.
    EXPECT_EQ(office->requests("GET", kSettingsPath).size(), 3u);
}

TEST_F(MainClientTest, AggregatorStatusUpdatesCarryTheConfiguredValueWhateverTokenIsStored) {
    const QString token = signIn();
    preferences->putString("token", token);
    auto api = mainClient(module());
    const QString update = QStringLiteral("v1/urbanpiper/3/onlineOrderStatusUpdate");
    // Both calls use the same client and the same stored token, so the path alone accounts for the
    // different "Authorization" values compared below.
    call<Json>(api->client().post(update, Json{{"storeID", "11"}, {"proformaInvoiceID", 5}, {"productCount", 1}, {"orderStatus", "Acknowledged"}, {"amount", 100.0}}), *api);
    call<Json>(api->client().get(kSettingsPath), *api);
    ASSERT_FALSE(office->requests("POST", update).empty());
    EXPECT_EQ(office->requests("POST", update).front().header("Authorization"), aggregator.toLatin1());
    EXPECT_EQ(office->requests("GET", kSettingsPath).front().header("Authorization"), "Bearer " + token.toLatin1());
}

TEST_F(MainClientTest, TheChainIsLoggerPrinterCaptureInspectorThenTheClientsOwnHooks) {
    for (bool inspector : {false, true}) {
        SCOPED_TRACE(inspector);
        preferences->putBool("enable_chucker", inspector);
        NetworkModule m = module();
        auto api = mainClient(m);
        // Changing the switch later leaves a built client as it was.
        preferences->putBool("enable_chucker", !inspector);
        const auto chain = api->client().interceptors();
        // The inspector adds one entry to the four that are present in either case.
        ASSERT_EQ(chain.size(), inspector ? 5u : 4u);
        EXPECT_TRUE(std::dynamic_pointer_cast<zt_core::LoggingHttpInterceptor>(chain[0]));
        EXPECT_TRUE(std::dynamic_pointer_cast<zt_core::ConsoleHttpPrinter>(chain[1]));
        EXPECT_TRUE(std::dynamic_pointer_cast<zt_core::ManualSyncCaptureInterceptor>(chain[2]));
        // The fourth place holds the inspector when the switch was on and another interceptor when
        // it was off; the cast then gives null, which becomes false.
        EXPECT_EQ(static_cast<bool>(std::dynamic_pointer_cast<zt_core::NetworkInspectorInterceptor>(chain[3])),
                  inspector);
        // A client built after the change follows the new setting, so the sizes are the reverse of
        // those above: 4 where the first client had 5.
        EXPECT_EQ(mainClient(m)->client().interceptors().size(), inspector ? 4u : 5u);
    }
}
