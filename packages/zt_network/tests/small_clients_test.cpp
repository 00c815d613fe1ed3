/*
 * Runs the clients built by NetworkModule against the fixture's back-office simulator, to which
 * the settings point every base address. Most tests arrange preferences, settings or simulator
 * faults first, then send a call through the fixture's call helper, which turns the outcome into a
 * BaseResponse. They check that result and often the requests the simulator recorded, since a
 * request that was sent twice, carried a wrong header or should not have left at all shows only
 * there.
 */
#include <gtest/gtest.h>

#include "network_fixture.h"
#include "zt_core/network/network_inspector_interceptor.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_network/data/network/api_service.h"
#include "zt_network/data/network/third_party/postal_api_provider.h"
#include "zt_network/data/pinelabs_network/pine_labs_api_provider.h"
#include "zt_network/data/tavoro_network/tavoro_service.h"

using namespace zt_network;
using namespace zt_network::testing;

namespace {

// Serves both as the path expected in the simulator's record and as the path of a fault rule, and
// has no leading slash in either.
const QString kUpload = QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction");

// The merchant id and security token come from the simulator's own demo data, so the request
// matches the instance that answers it.
Json upload(const backoffice_sim::DemoData& demo) {
    return Json{{"TransactionNumber", "TXN-1"}, {"SequenceNumber", 1}, {"AllowedPaymentMode", "1"},
                {"Amount", 199900}, {"UserID", "21"}, {"MerchantID", demo.pineLabsMerchantId().toStdString()},
                {"SecurityToken", demo.pineLabsSecurityToken().toStdString()}, {"IMEI", "IMEI-1"},
                {"MerchantStorePosCode", "POS-1"}, {"autoCancelDurationInMinutes", 5}};
}

}  // namespace

using SmallClientTest = NetworkFixture;

TEST_F(SmallClientTest, TheModuleRegistersFourFactoriesThatBuildANewClientPerLookup) {
    // The locator is shared by the whole process, so it is emptied before the module registers and
    // again at the end; otherwise factories built on this fixture's settings would remain for
    // later tests.
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    NetworkModule module(settings());
    zt_testing::await(module.provide());
    using zt_core::CoreDependencyInjection;
    auto first = CoreDependencyInjection::inject<ApiService>();
    auto second = CoreDependencyInjection::inject<ApiService>();
    EXPECT_NE(first, second);
    // Two distinct services could still share one HTTP client, so the clients' addresses are
    // compared as well.
    EXPECT_NE(&first->client(), &second->client());
    EXPECT_TRUE(CoreDependencyInjection::inject<PineLabsService>());
    EXPECT_TRUE(CoreDependencyInjection::inject<PostalApiService>());
    EXPECT_TRUE(CoreDependencyInjection::inject<TavoroService>());
    zt_testing::await(CoreDependencyInjection::reset());
}

TEST_F(SmallClientTest, PineLabsPathsReachTheTerminalWithOneSlashAndNeverTheBackOfficeToken) {
    // signIn only makes the token known to the simulator; writing it to the preferences is what
    // gives a client something to send. Without this line the missing Authorization header below
    // would prove nothing.
    preferences->putString("token", signIn());
    NetworkModule module(settings());
    auto pine = module.buildPineLabsService();
    auto answer = call<Json>(pine->uploadBilledTransaction(upload(office->state().data)), *pine);
    ASSERT_TRUE(answer.succeeded) << answer.errorResponse->message.toStdString();
    EXPECT_EQ((*answer.data)["ResponseMessage"], "APPROVED");
    const backoffice_sim::DemoData& demo = office->state().data;
    const Json asked{{"MerchantID", demo.pineLabsMerchantId().toStdString()},
                     {"SecurityToken", demo.pineLabsSecurityToken().toStdString()}, {"IMEI", "IMEI-1"},
                     {"UserID", "21"}, {"MerchantStorePosCode", "POS-1"}, {"PlutusTransactionReferenceID", 880011}};
    auto status = call<Json>(pine->getTransactionStatus(asked), *pine);
    EXPECT_TRUE(status.succeeded);
    const auto sent = office->requests("POST", QStringLiteral("terminal/**"));
    ASSERT_EQ(sent.size(), 2u);
    // The base address ends in a slash, so a request path that began with one would be recorded
    // with two.
    EXPECT_EQ(sent[0].path, kUpload);
    EXPECT_EQ(sent[1].path, "terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus");
    for (const auto& r : sent) EXPECT_TRUE(r.header("Authorization").isNull());
}

TEST_F(SmallClientTest, APineLabs401Or403FailsAsItCameWithoutARefresh) {
    preferences->putString("token", signIn());
    int refreshes = 0;
    NetworkModuleSettings s = settings();
    // Counts its calls and would supply a usable-looking token, so a client that tried to refresh
    // would show up in the counter and in a second recorded request.
    s.refreshToken = [&refreshes]() -> QCoro::Task<QString> {
        ++refreshes;
        co_return QStringLiteral("back-office-token");
    };
    NetworkModule module(s);
    for (int status : {401, 403}) {
        SCOPED_TRACE(status);
        // Each pass starts without the previous status rule and with an empty record, so the
        // single request counted below belongs to this pass. For 401 the rule reads "POST", the
        // upload path, then "=status:401".
        office->clearFaults();
        office->clearRequests();
        ASSERT_TRUE(office->addFault(QStringLiteral("POST %1=status:%2").arg(kUpload).arg(status)));
        auto pine = module.buildPineLabsService();
        auto answer = call<Json>(pine->uploadBilledTransaction(upload(office->state().data)), *pine);
        ASSERT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.errorResponse->errorCode, status);
        // The wildcards take in any method and path, so a retry or a call to another endpoint
        // would also be counted.
        const auto sent = office->requests("*", QStringLiteral("**"));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(sent[0].header("Authorization").isNull());
    }
    EXPECT_EQ(refreshes, 0);
}

TEST_F(SmallClientTest, APostalLookupAsksForTheSixDigitPinUnderItsBaseAndIsNeverInspected) {
    // Both switches are turned on before the client is built, so the absence of the inspector
    // below is not merely the result of a preference being off.
    preferences->putBool("enable_chucker", true);
    preferences->putBool("log_request_body", true);
    NetworkModule module(settings());
    // The module's return type is cast down to the concrete provider to reach its HTTP client and
    // interceptors.
    auto postal = std::dynamic_pointer_cast<PostalApiProvider>(module.buildPostalService());
    ASSERT_TRUE(postal);
    for (const auto& hook : postal->httpClient().interceptors()) {
        EXPECT_FALSE(std::dynamic_pointer_cast<zt_core::NetworkInspectorInterceptor>(hook));
    }
    auto answer = call<Json>(postal->getPostalAddress("560001"), *postal);
    ASSERT_TRUE(answer.succeeded) << answer.errorResponse->message.toStdString();
    EXPECT_EQ((*answer.data)["custom_key_list"][0]["Status"], "Success");
    ASSERT_EQ(office->requests("GET", QStringLiteral("postal/**")).size(), 1u);
    EXPECT_EQ(office->requests("GET", QStringLiteral("postal/**"))[0].path, "postal/api/pincode/560001");
}

TEST_F(SmallClientTest, APostalPinThatIsNotSixDigitsFailsBeforeAnyRequest) {
    NetworkModule module(settings());
    auto postal = module.buildPostalService();
    // Several of these are six characters long, such as "12345/", "560 01" and "../etc", so
    // checking the length alone would let them into the path. The last is six Arabic-Indic digits,
    // which a Unicode-aware digit test would accept; only 0 to 9 count.
    for (const QString& pin : {QStringLiteral("12a456"), QStringLiteral("12345"), QStringLiteral("1234567"),
                              QStringLiteral(""), QStringLiteral("12345/"), QStringLiteral("../etc"),
                              QStringLiteral("560 01"), QString::fromUtf8("\u0665\u0666\u0660\u0660\u0660\u0661")}) {
        SCOPED_TRACE(pin.toStdString());
        auto answer = call<Json>(postal->getPostalAddress(pin), *postal);
        ASSERT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.errorResponse->message, "A PIN code is exactly six digits");
    }
    // The simulator is new for each test, so an empty record covers all the pins above.
    EXPECT_TRUE(office->requests().empty());
}

TEST_F(SmallClientTest, ThePostalServiceIsReachedOnlyOverHttpsOrOnLoopback) {
    const struct {
        const char* base;
        bool allowed;
    } cases[] = {
        {"https://postal.example/api/", true},     {"http://127.0.0.1:8080/postal/api/", true},
        {"http://[::1]:8080/api/", true},          {"http://localhost/api/", true},
        {"http://postal.example/api/", false},     {"ftp://postal.example/api/", false},
        {"", false},                               {"http://127.0.0.1.example/api/", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PostalApiProvider::isAllowedBaseUrl(c.base), c.allowed) << c.base;
    // Constructing a provider with a refused address succeeds; the error arrives as the result of
    // the lookup.
    PostalApiProvider plain(QStringLiteral("http://postal.example/api/"));
    auto answer = call<Json>(plain.getPostalAddress("560001"), plain);
    ASSERT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.errorResponse->message, "The postal service address must use https");
}

TEST_F(SmallClientTest, TimeoutsDropsAndRefusedConnectionsAreTypedErrorResults) {
    preferences->putString("token", signIn());
    NetworkModule module(settings());
    auto api = module.buildApiService();
    const QString path = QStringLiteral("v1/merchant/0/getAppSettings");

    ASSERT_TRUE(office->addFault(QStringLiteral("GET %1=delay:3000").arg(path)));
    zt_core::HttpRequest slow = api->client().newRequest(QStringLiteral("GET"), path);
    // The limit is set on this one request: the simulator holds its answer for 3000 ms, so waiting
    // 200 ms ends in the receive timeout.
    slow.timeouts.receive = std::chrono::milliseconds(200);
    auto late = call<Json>(api->client().fetch(slow), *api);
    ASSERT_FALSE(late.succeeded);
    EXPECT_EQ(late.errorResponse->message, "Receive timeout");
    EXPECT_EQ(late.errorResponse->errorCode, -1);

    // The delay rule names the same path, so it is removed before the drop rule is added.
    office->clearFaults();
    ASSERT_TRUE(office->addFault(QStringLiteral("GET %1=drop").arg(path)));
    auto dropped = call<Json>(api->client().get(path), *api);
    ASSERT_FALSE(dropped.succeeded);
    EXPECT_EQ(dropped.errorResponse->message, "Connection error");

    // Changes a copy of the settings to port 1 on loopback, which relies on nothing listening
    // there. The simulator is not involved in this case.
    NetworkModuleSettings closed = settings();
    closed.baseUrl = QStringLiteral("http://127.0.0.1:1/");
    // The module is a temporary that is gone after this statement, so the service has to work
    // without it.
    auto refused = NetworkModule(closed).buildApiService();
    auto none = call<Json>(refused->client().get(path), *refused);
    ASSERT_FALSE(none.succeeded);
    EXPECT_EQ(none.errorResponse->message, "Connection error");
    // No HTTP answer arrived, so the code is -1 instead of a status, as with the timeout above.
    EXPECT_EQ(none.errorResponse->errorCode, -1);
}
