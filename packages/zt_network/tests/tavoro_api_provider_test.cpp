#include <gtest/gtest.h>

#include <QUrlQuery>

#include "network_fixture.h"
#include "zt_core/utils/dev_log.h"
#include "zt_network/data/tavoro_network/tavoro_api_provider.h"

using namespace zt_network;
using namespace zt_network::testing;

namespace {

const QString kBalance = QStringLiteral("tavoro/tavoro-merchant-api/secured/getAccountBalance");
const QString kToken = QStringLiteral("tavoro/token");

QCoro::Task<std::vector<zt_core::BaseResponse<Json>>> twoBalancesAtOnce(std::shared_ptr<TavoroService> a,
                                                                        std::shared_ptr<TavoroService> b) {
    auto first = zt_core::safeApiCall<Json>(a->getAccountBalance(), rawAnswers());
    auto second = zt_core::safeApiCall<Json>(b->getAccountBalance(), rawAnswers());
    std::vector<zt_core::BaseResponse<Json>> out;
    out.push_back(co_await std::move(first));
    out.push_back(co_await std::move(second));
    co_return out;
}

}  // namespace

// The module with the sibling refresh the app shell passes: a "refresh_token"
// grant through a new client of the module, both tokens stored.
class TavoroClientTest : public NetworkFixture {
protected:
    void SetUp() override {
        NetworkFixture::SetUp();
        NetworkModuleSettings s = settings();
        auto holder = std::make_shared<std::weak_ptr<NetworkModule>>();
        auto prefs = preferences;
        s.refreshTavoroToken = [holder, prefs]() -> QCoro::Task<QString> {
            std::shared_ptr<NetworkModule> owner = holder->lock();
            if (!owner) co_return QString();
            std::shared_ptr<TavoroService> tavoro = owner->buildTavoroService();
            const Json grant{{"grant_type", "refresh_token"},
                             {"user_id", prefs->getString("tavoro_user_id").value_or("").toStdString()},
                             {"refresh_token", prefs->getString("refresh_token").value_or("").toStdString()},
                             {"deviceId", "machine-0001"}};
            auto answer = co_await zt_core::safeApiCall<Json>(tavoro->tavoroTokenRequest(grant), rawAnswers());
            if (!answer.succeeded) co_return QString();
            const QString access = QString::fromStdString((*answer.data)["access_token"].get<std::string>());
            prefs->putString("tavoro_token", access);
            prefs->putString("refresh_token",
                             QString::fromStdString((*answer.data)["refresh_token"].get<std::string>()));
            co_return access;
        };
        module = std::make_shared<NetworkModule>(s);
        *holder = module;
    }

    // A signed-in sibling session: a live access token and an unspent refresh token.
    void tavoroSignIn(const QString& access, const QString& refresh) {
        office->state().tavoroTokens.insert(access);
        office->state().tavoroRefreshTokens.insert(refresh);
        preferences->putString("tavoro_user_id", office->state().data.tavoroUserId());
        preferences->putString("tavoro_token", access);
        preferences->putString("refresh_token", refresh);
    }
    std::size_t grants() const { return office->requests("POST", kToken).size(); }

    std::shared_ptr<NetworkModule> module;
};

TEST_F(TavoroClientTest, TheTokenRequestIsAFormWithoutAuthorizationAndTheOthersJsonWithTheStoredToken) {
    preferences->putString("tavoro_token", "old-token");
    auto tavoro = module->buildTavoroService();
    const Json grant{{"grant_type", "password"}, {"username", "demo.merchant"},
                     {"password", "tavoro-demo-password"}, {"deviceId", "machine-0001"}};
    auto answer = call<Json>(tavoro->tavoroTokenRequest(grant), *tavoro);
    ASSERT_TRUE(answer.succeeded) << answer.errorResponse->message.toStdString();
    const auto token = office->requests("POST", kToken).front();
    EXPECT_TRUE(token.header("Authorization").isNull());
    EXPECT_EQ(token.header("Content-Type"), "application/x-www-form-urlencoded");
    const QUrlQuery form(QString::fromUtf8(token.body));
    EXPECT_EQ(form.queryItemValue("grant_type"), "password");
    EXPECT_EQ(form.queryItemValue("username"), "demo.merchant");

    // A token stored after the client was built is used at once.
    const QString access = QString::fromStdString((*answer.data)["access_token"].get<std::string>());
    preferences->putString("tavoro_token", access);
    auto balance = call<Json>(tavoro->getAccountBalance(), *tavoro);
    ASSERT_TRUE(balance.succeeded);
    const auto sent = office->requests("GET", kBalance).front();
    EXPECT_EQ(sent.header("Authorization"), "Bearer " + access.toLatin1());
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
}

TEST_F(TavoroClientTest, EveryRequestCarriesTheSiblingHeadersAndNoneHasAuthorizationBeforeAToken) {
    auto tavoro = module->buildTavoroService();
    const Json banks{{"businessName", "Demo"}, {"latitude", nullptr}, {"longitude", nullptr}, {"accuracy", nullptr},
                     {"appBuildVersion", nullptr}};
    call<Json>(tavoro->getUssdPaymentBanks(banks), *tavoro);
    call<Json>(tavoro->getFeeBreakdown(), *tavoro);
    call<Json>(tavoro->tavoroTokenRequest(Json{{"grant_type", "password"}, {"username", "demo.merchant"},
                                               {"password", "tavoro-demo-password"}, {"deviceId", "machine-0001"}}),
               *tavoro);
    const auto sent = office->requests("*", QStringLiteral("tavoro/**"));
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& r : sent) {
        SCOPED_TRACE(r.path.toStdString());
        EXPECT_EQ(r.header("Expires"), "0");
        EXPECT_EQ(r.header("appVersion"), "2.0.4");
        EXPECT_EQ(r.header("deviceId"), "machine-0001");
        EXPECT_EQ(r.header("brand"), "TAVORO_POS");
        EXPECT_TRUE(r.header("Authorization").isNull());
    }
    EXPECT_EQ(Json::parse(sent[0].body.toStdString()).dump(),
              R"({"businessName":"Demo","latitude":null,"longitude":null,"accuracy":null,"appBuildVersion":null})");
}

TEST_F(TavoroClientTest, A401WithCode1009IsTheAnswerAndStartsNoRefresh) {
    tavoroSignIn("ended-token", "refresh-1");
    office->state().tavoroEndedTokens.insert("ended-token");
    std::vector<QString> console;
    zt_core::DevLog::setSink([&console](const QString&, const QString& line) { console.push_back(line); });
    auto tavoro = module->buildTavoroService();
    auto answer = call<Json>(tavoro->getAccountBalance(), *tavoro);
    zt_core::DevLog::setSink({});
    ASSERT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.errorResponse->errorCode, 401);
    EXPECT_EQ(answer.errorResponse->message, "Session ended");
    EXPECT_EQ(grants(), 0u);
    EXPECT_EQ(preferences->getString("refresh_token"), "refresh-1");
    EXPECT_NE(std::find(console.begin(), console.end(), "BadResponseCode-1009"), console.end());
}

TEST_F(TavoroClientTest, TwoConcurrent401sMakeOneGrantAndBothAreSentAgain) {
    // The server rotates refresh tokens: a second grant with the same one is
    // refused, so a refresh per failed call would end the session.
    tavoroSignIn("live-token", "refresh-1");
    office->state().tavoroTokens.erase("live-token");
    auto results =
        zt_testing::await(twoBalancesAtOnce(module->buildTavoroService(), module->buildTavoroService()));
    for (const auto& r : results) {
        EXPECT_TRUE(r.succeeded) << (r.errorResponse ? r.errorResponse->message.toStdString() : "");
    }
    EXPECT_EQ(grants(), 1u);
    const auto sent = office->requests("GET", kBalance);
    ASSERT_EQ(sent.size(), 4u);
    const QByteArray fresh = "Bearer " + preferences->getString("tavoro_token")->toLatin1();
    EXPECT_EQ(sent[2].header("Authorization"), fresh);
    EXPECT_EQ(sent[3].header("Authorization"), fresh);
}

TEST_F(TavoroClientTest, RefreshRulesOfTheSiblingClient) {
    const struct {
        const char* name;
        QString fault;  // on the balance route
        int status;
        std::size_t grants;
        std::size_t balanceRequests;
    } cases[] = {
        {"403 is passed on", QStringLiteral("GET %1=status:403").arg(kBalance), 403, 0, 1},
        {"a re-sent 401 ends the call", QStringLiteral("GET %1=status:401").arg(kBalance), 401, 1, 2},
        {"500 is passed on", QStringLiteral("GET %1=status:500").arg(kBalance), 500, 0, 1},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        office->clearFaults();
        office->clearRequests();
        tavoroSignIn(QStringLiteral("live-%1").arg(round), QStringLiteral("refresh-%1").arg(round));
        ++round;
        ASSERT_TRUE(office->addFault(c.fault));
        auto tavoro = module->buildTavoroService();
        auto answer = call<Json>(tavoro->getAccountBalance(), *tavoro);
        ASSERT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.errorResponse->errorCode, c.status);
        EXPECT_EQ(grants(), c.grants);
        EXPECT_EQ(office->requests("GET", kBalance).size(), c.balanceRequests);
    }
}

TEST_F(TavoroClientTest, ARefusedGrantEndsWithIts401AndStartsNoRefresh) {
    auto tavoro = module->buildTavoroService();
    const Json grant{{"grant_type", "password"}, {"username", "demo.merchant"}, {"password", "wrong"},
                     {"deviceId", "machine-0001"}};
    auto answer = call<Json>(tavoro->tavoroTokenRequest(grant), *tavoro);
    ASSERT_FALSE(answer.succeeded);
    EXPECT_EQ(answer.errorResponse->errorCode, 401);
    EXPECT_EQ(answer.errorResponse->message, "Invalid user name or password");
    EXPECT_EQ(grants(), 1u);
}
