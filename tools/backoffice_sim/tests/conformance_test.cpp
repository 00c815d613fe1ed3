// The simulator's own checks of what the terminal sends: each case breaks
// one rule and must leave exactly the finding that names it, served at
// "/__sim/findings" as well.

#include <gtest/gtest.h>

#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::Answer;
using testing::SimFixture;

struct Case {
    const char* what;
    QByteArray method;
    QString path;
    Json body;  // null: no body
    HeaderList headers;
    const char* rule;
    const char* detail;
};

TEST_F(SimFixture, EachBrokenRuleLeavesItsFinding) {
    client->signIn();
    const Json noKeys = Json::object();
    const Json order = testing::orderBody("F-1", 11, 100.0, 105.0);
    Json renamed = order;
    renamed.erase("orderID");
    renamed["orderId"] = "F-1";
    Json wrongKind = order;
    wrongKind["storeID"] = "11";
    const Case cases[] = {
        {"doubled slash", "GET", QStringLiteral("v1/merchant//11/productCount"), nullptr, {}, "path",
         "doubled \"/\" in /v1/merchant//11/productCount"},
        {"query string", "GET", QStringLiteral("v1/merchant/11/productCount?limit=5"), nullptr, {}, "query",
         "no back-office path takes a query string"},
        {"wrong method", "PUT", QStringLiteral("v1/merchant/11/productCount"), nullptr, {}, "method",
         "the route takes another method"},
        {"GET with a body", "GET", QStringLiteral("v1/merchant/11/productCount"), noKeys, {}, "body",
         "a GET sends no body"},
        {"fixed value", "GET", QStringLiteral("v1/merchant/11/productCount"), nullptr, {{"checkStore", "0"}},
         "header", "checkStore is \"0\", not \"1\""},
        {"fixed header dropped", "GET", QStringLiteral("v1/merchant/11/productCount"), nullptr,
         {{"apkName", QByteArray()}}, "header", "apkName missing"},
        {"counter always sent", "GET", QStringLiteral("v1/merchant/11/productCount"), nullptr,
         {{"counterID", QByteArray()}}, "header", "counterID missing"},
        {"set only when held", "GET", QStringLiteral("v1/merchant/11/productCount"), nullptr,
         {{"batchID", " "}}, "header", "batchID sent empty"},
        {"store dropped after sign-in", "GET", QStringLiteral("v1/merchant/11/productCount"), nullptr,
         {{"storeID", QByteArray()}}, "header", "storeID missing on a path of store 11 after sign-in"},
        {"chain dropped", "GET", QStringLiteral("v1/merchant/3/getUnits"), nullptr, {{"chainID", QByteArray()}},
         "header", "chainID missing on a path of chain 3 after sign-in"},
        {"id not a number", "GET", QStringLiteral("v1/merchant/11/productCount"), nullptr, {{"userID", "Admin"}},
         "header", "userID \"Admin\" is no id"},
        {"body no object", "POST", QStringLiteral("v1/merchant/11/fetchLastBatchDetails"), Json::array(), {},
         "body", "the body is no JSON object"},
        {"missing key", "POST", QStringLiteral("v1/merchant/11/fetchLastBatchDetails"), noKeys, {},
         "missing key", "deviceID"},
        {"wrong kind", "POST", QStringLiteral("v1/merchant/11/order"), wrongKind, {}, "kind",
         "storeID is string, not integer"},
        {"POST that takes no body", "POST", QStringLiteral("v1/merchant/3/fetchManufacturersApp"), noKeys, {},
         "body", "this route takes no body"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        client->call(c.method, c.path, c.body.is_null() ? nullptr : &c.body, c.headers);
        ASSERT_EQ(office->findings().size(), 1u) << office->findingsText().toStdString();
        EXPECT_EQ(office->findings()[0].rule.toStdString(), c.rule);
        EXPECT_EQ(office->findings()[0].detail.toStdString(), c.detail);
        office->clearFindings();
    }

    // A renamed key is two findings: the key the route misses and the one it
    // does not know. Both are served to whoever asks.
    client->call("POST", QStringLiteral("v1/merchant/11/order"), &renamed);
    const Answer served = client->call("GET", QStringLiteral("__sim/findings"));
    ASSERT_EQ(served.status, 200);
    EXPECT_EQ(served.json().dump(),
              R"({"findings":[{"method":"POST","path":"v1/merchant/11/order","rule":"missing key","detail":"orderID"},)"
              R"({"method":"POST","path":"v1/merchant/11/order","rule":"unknown key","detail":"orderId"}]})");
    office->clearFindings();
}

TEST_F(SimFixture, TheOtherServicesOnThePortAreNotHeldToTheBackOfficesHeaders) {
    const Json body{{"grant_type", "refresh_token"}};
    client->call("POST", QStringLiteral("tavoro/token"), &body, {{"apkName", QByteArray()}});
    EXPECT_TRUE(office->findings().empty()) << office->findingsText().toStdString();
}

}  // namespace
}  // namespace backoffice_sim
