// The simulator's own checks of what the terminal sends: each case breaks
// one rule and must leave exactly the finding that names it, served at
// "/__sim/findings" as well.

#include <gtest/gtest.h>

#include "tools/backoffice_sim/routes/routes.h"
#include "tools/backoffice_sim/tests/sim_client.h"

namespace backoffice_sim {
namespace {

using testing::Answer;
using testing::SimFixture;

// One request and the single finding it must leave; a null rule with a null detail means none. The
// headers change what the client would send by itself: an entry with an empty QByteArray takes
// that header out, as the "apkName missing" case shows.
struct Case {
    const char* what;
    QByteArray method;
    QString path;
    Json body;  // null: no body
    HeaderList headers;
    const char* rule;
    const char* detail;
};

// The shift and refund bodies as the terminal writes them.

Json shiftBody() {
    // A shift as it is opened: the closing date is empty and the closing amounts are 0.0. It has
    // no declarations and must pass as it stands. Its isActive is the number 1, whereas a day's
    // isActive has to be a boolean.
    return {{"batchID", "B-1"}, {"userName", "Admin"}, {"startDateLocal", "2026-12-16 09:00:00"},
            {"closeDateLocal", ""}, {"timezone", "Asia/Kolkata"}, {"isActive", 1}, {"deviceID", "1101"},
            {"batchOpenTenderAmount", 500.0}, {"batchCloseTenderAmount", 0.0}, {"batchSales", 0.0},
            {"batchVariance", 0.0}, {"batchVarianceRemarks", ""}, {"posDate", "2026-12-16"}};
}

// One Tea line of 100.0 refunded in full. The amounts agree: 95.24 for sales plus 4.76 for tax is
// 100.0, which is also the voidAmount and the cash paid back. Tests that break it reach in by
// position, so the order of the entries matters.
Json refundBody() {
    const Json sales{{"accountID", 7}, {"accountName", "Sales"}, {"accountType", "ACC_SALES"}, {"amount", 95.24},
                     {"taxId", -1}};
    // The tax entry comes second in accountList, which is why a test that spoils its amount
    // expects the path accountList[1].
    const Json tax{{"accountID", 9}, {"accountName", nullptr}, {"accountType", "ACC_TAX"}, {"amount", 4.76},
                   {"taxId", 2}};
    // The whole quantity has moved from quantityOrdered, now 0.0, to voidQuantity, 1.0. Keys
    // without a value are written as null or as an empty list, because a line that lacks a key is
    // a finding.
    const Json line{{"bundleID", nullptr}, {"bundleName", nullptr}, {"bundleAppliedQuantity", 0},
                    {"bundleQuantity", 0}, {"bundleSubID", nullptr}, {"productID", 501}, {"variantID", 501},
                    {"quantityOrdered", 0.0}, {"productActualPrice", 100.0}, {"productBasePrice", 95.24},
                    {"orderSubID", 1}, {"Status", "ORST_CANCELLED"}, {"voidQuantity", 1.0}, {"voidRemarks", ""},
                    {"voidTimeLocal", "2026-12-16 11:00:00"}, {"itemSales", 0.0}, {"productValue", 0.0},
                    {"productName", "Tea"}, {"batchVariantID", -1}, {"discountValues", 0.0},
                    {"taxableValue", 0.0}, {"totalModifierValue", 0.0}, {"accountList", Json::array({sales, tax})},
                    {"taxes", Json::array()}, {"discounts", Json::array()}, {"additionalCharges", Json::array()},
                    {"modifiersList", nullptr}};
    // The bill's own totals are 0.0, since nothing of the order remains to be paid. The refunded
    // sum stands in voidAmount and refundPayments.
    return {{"Status", "ORST_CANCELLED"}, {"appVersion", "3.1.0"}, {"deviceID", "1101"}, {"paymentType", ""},
            {"productAdditionalCharge", 0.0}, {"rounding", 0.0}, {"roundingUpdate", Json::array()},
            {"orderLevelAccounting", Json::array()}, {"additionalCharges", Json::array()}, {"voidRemarks", ""},
            {"timezone", "Asia/Kolkata"}, {"discountValue", 0.0}, {"grossBill", 0.0}, {"invoiceNumber", "INV-1"},
            {"isNoCharge", 0}, {"netBill", 0.0}, {"orderID", "F-1"}, {"payableAmount", 0.0},
            {"posDate", "2026-12-16"}, {"voidUserID", "1"}, {"userName", "Admin"}, {"voidUserName", "Admin"},
            {"voidAmount", 100.0}, {"taxes", 0.0}, {"refundSettledTime", "2026-12-16 11:00:00"},
            {"refundStoreID", 11}, {"voidTimeLocal", "2026-12-16 11:00:00"}, {"refundOrderID", "R-1"},
            {"refundPayments", Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 100.0}}})},
            {"refundsList", Json::array({line})}};
}

// Signs in first because the rules on storeID and chainID apply after sign-in. Each altered body
// is a copy of a sound one with one change, so that a single rule is broken and the finding can be
// tied to it.
TEST_F(SimFixture, EachBrokenRuleLeavesItsFinding) {
    client->signIn();
    const Json noKeys = Json::object();
    const Json order = testing::orderBody("F-1", 11, 100.0, 105.0);
    Json renamed = order;
    // Erasing the key and adding it in another spelling breaks two rules at once. This body
    // therefore stays out of the table, whose check allows one finding, and is sent at the end.
    renamed.erase("orderID");
    renamed["orderId"] = "F-1";
    Json wrongKind = order;
    // The same digits as text instead of a number: the expected finding is about the kind of the
    // value and not about which store it names.
    wrongKind["storeID"] = "11";
    Json dayFlagAsNumber = testing::dayBody();
    // The reverse of the shift's flag: a day wants true or false here, so a number is of the wrong
    // kind.
    dayFlagAsNumber["isActive"] = 1;
    const Json shift = shiftBody();
    const Json refund = refundBody();
    Json refundLineCut = refund;
    // Breaks a line inside the list and not the body itself, to show that the check goes into the
    // entries and reports the place as refundsList[0].voidQuantity.
    refundLineCut["refundsList"][0].erase("voidQuantity");
    Json refundEntryWrongKind = refund;
    // Goes two lists deep. The value reads the same as before, 4.76, and just its kind changes
    // from number to text.
    refundEntryWrongKind["refundsList"][0]["accountList"][1]["amount"] = "4.76";
    // Null as a body sends none, while noKeys sends an empty object, which is still a body: a GET
    // with it is refused, and so is a POST on a route that takes none. A value of a single space
    // for batchID is sent but counts as empty, unlike an empty QByteArray, which drops the header.
    // The orderDetail pair shows that a null value satisfies the rule for a required key and a
    // left out key does not.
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
        {"a record written whole lost a key", "POST", QStringLiteral("v1/merchant/11/orderDetail"),
         Json{{"orderID", "F-1"}}, {}, "missing key", "storeID"},
        {"an absent value still comes, as null", "POST", QStringLiteral("v1/merchant/11/orderDetail"),
         Json{{"orderID", "F-1"}, {"storeID", nullptr}}, {}, nullptr, nullptr},
        {"a day's flag is a boolean", "POST", QStringLiteral("v1/merchant/11/day/open"), dayFlagAsNumber, {},
         "kind", "isActive is number, not boolean"},
        {"a shift without declarations", "POST", QStringLiteral("v1/merchant/11/batch/open"), shift, {}, nullptr,
         nullptr},
        {"a refund is a PUT", "POST", QStringLiteral("v1/merchant/11/order/cancel"), refund, {},
         "method", "the route takes another method"},
        {"a refunded line lost a key", "PUT", QStringLiteral("v1/merchant/11/order/cancel"), refundLineCut, {},
         "missing key", "refundsList[0].voidQuantity"},
        {"a refund's accounting entry of a wrong kind", "PUT", QStringLiteral("v1/merchant/11/order/cancel"),
         refundEntryWrongKind, {}, "kind", "refundsList[0].accountList[1].amount is string, not number"},
    };
    for (const Case& c : cases) {
        // All cases share the assertion below, so a failure's line number would not tell which one
        // broke. The trace adds its name.
        SCOPED_TRACE(c.what);
        // The null pointer stands for no body. Passing the address of a null Json instead would
        // leave it to the client what to send for it.
        client->call(c.method, c.path, c.body.is_null() ? nullptr : &c.body, c.headers);
        // The cases run against one office, so a finding that stayed behind from one case would
        // make the next one fail.
        testing::expectOnlyFinding(*office, c.rule, c.detail);
    }

    // A renamed key is two findings: the key the route misses and the one it
    // does not know. Both are served to whoever asks.
    client->call("POST", QStringLiteral("v1/merchant/11/order"), &renamed);
    // Read over HTTP, where the loop above looked at the office directly. This shows that the
    // served list holds the same findings.
    const Answer served = client->call("GET", QStringLiteral("__sim/findings"));
    // Stops here on another status, since the body would then not be the list that is compared
    // next.
    ASSERT_EQ(served.status, 200);
    // Compared as text, so the order counts as well: the missing key comes before the unknown one,
    // and each entry writes method, path, rule and detail in that order.
    EXPECT_EQ(served.json().dump(),
              R"({"findings":[{"method":"POST","path":"v1/merchant/11/order","rule":"missing key","detail":"orderID"},)"
              R"({"method":"POST","path":"v1/merchant/11/order","rule":"unknown key","detail":"orderId"}]})");
    // Both findings were provoked on purpose. Clearing them leaves the office with none when the
    // test ends.
    office->clearFindings();
}

// Sends no sign-in and takes out apkName, which on a back-office path would be the finding
// "apkName missing". On the sibling's path the list has to stay empty.
TEST_F(SimFixture, TheOtherServicesOnThePortAreNotHeldToTheBackOfficesHeaders) {
    // Uses send, which takes the body as raw bytes, because a grant is a form and not JSON.
    // Whether the refresh token is accepted does not matter here: the test looks at the findings
    // and not at the answer.
    client->send("POST", QStringLiteral("tavoro/token"), "grant_type=refresh_token&user_id=U-1&refresh_token=r1&deviceId=M-1",
                 {{"apkName", QByteArray()}, {"Content-Type", "application/x-www-form-urlencoded"}});
    EXPECT_TRUE(office->findings().empty()) << office->findingsText().toStdString();
}

// Like Case, but the body is raw bytes, because some of these services take forms. An empty body
// stands for a request without one.
struct ServiceCase {
    const char* what;
    QByteArray method;
    QString path;
    QByteArray body;
    HeaderList headers;
    const char* rule;  // null: no finding
    const char* detail;
};

// The sibling product, the card terminal cloud and the postal lookup, each
// held to what its own client sends.
TEST_F(SimFixture, TheOtherServicesAreHeldToTheirOwnRules) {
    client->signIn();  // a back-office bearer the other services must never get
    const QByteArray form = "application/x-www-form-urlencoded";
    const HeaderList formGrant = {{"Content-Type", form}};
    // No grant in this test hands out this token. That is enough here, because the cases check how
    // a request is written and not whether it is let in.
    const HeaderList bearer = {{"Authorization", "Bearer tv-1"}};
    // A complete upload, shared by three cases: one that must pass, one with a back-office header
    // added and one with a doubled slash. As the body is the same in all three, the finding must
    // come from the header or the path.
    const QByteArray upload = R"({"TransactionNumber":"T-1","SequenceNumber":1,"AllowedPaymentMode":"1","Amount":10000,)"
                              R"("UserID":"Admin","MerchantID":29610,"SecurityToken":"s","IMEI":"i",)"
                              R"("MerchantStorePosCode":"p","autoCancelDurationInMinutes":5})";
    // A case without a Content-Type of its own goes out as application/json, which is what the
    // form rule then reports. Empty entries are judged by grant: a password grant with an empty
    // username is a finding, while a renewal may send user_id and refresh_token empty. A secured
    // call without any token passes, but a token of another scheme does not. In the bank list,
    // latitude, longitude and accuracy are present as null and count as sent, so the finding is
    // appBuildVersion, which is absent.
    const ServiceCase cases[] = {
        {"a password grant", "POST", QStringLiteral("tavoro/token"),
         "grant_type=password&username=u&password=p&deviceId=M-1", formGrant, nullptr, nullptr},
        {"a grant sent as JSON", "POST", QStringLiteral("tavoro/token"),
         "grant_type=password&username=u&password=p&deviceId=M-1", {}, "header",
         "the token grant is form-encoded, not \"application/json\""},
        {"a grant with a bearer", "POST", QStringLiteral("tavoro/token"),
         "grant_type=password&username=u&password=p&deviceId=M-1", {{"Content-Type", form}, {"Authorization", "Bearer x"}},
         "header", "the token grant carries no Authorization"},
        {"a grant with an empty entry", "POST", QStringLiteral("tavoro/token"),
         "grant_type=password&username=&password=p&deviceId=M-1", formGrant, "body",
         "username sent without a value"},
        {"a renewal that knows no user id", "POST", QStringLiteral("tavoro/token"),
         "grant_type=refresh_token&user_id=&refresh_token=&deviceId=M-1", formGrant, nullptr, nullptr},
        {"a grant without the device", "POST", QStringLiteral("tavoro/token"),
         "grant_type=refresh_token&user_id=U-1&refresh_token=r1", formGrant, "missing key", "deviceId"},
        {"a grant of a key it does not know", "POST", QStringLiteral("tavoro/token"),
         "grant_type=password&username=u&password=p&deviceId=M-1&scope=all", formGrant, "unknown key", "scope"},
        {"a secured call before any token", "GET", QStringLiteral("tavoro/tavoro-merchant-api/secured/getAccountBalance"),
         {}, {}, nullptr, nullptr},
        {"a secured call with another scheme", "GET",
         QStringLiteral("tavoro/tavoro-merchant-api/secured/getAccountBalance"), {}, {{"Authorization", "Basic eA=="}},
         "header", "Authorization is no bearer"},
        {"the sibling's brand", "GET", QStringLiteral("tavoro/tavoro-merchant-api/secured/getAccountBalance"), {},
         {{"Authorization", "Bearer tv-1"}, {"brand", "SELLORY"}}, "header", "brand is \"SELLORY\", not \"TAVORO_POS\""},
        {"the sibling's device", "GET", QStringLiteral("tavoro/tavoro-merchant-api/secured/getAccountBalance"), {},
         {{"Authorization", "Bearer tv-1"}, {"deviceId", QByteArray()}}, "header", "deviceId missing or empty"},
        {"a sibling body that lost its key", "POST", QStringLiteral("tavoro/tavoro-merchant-api/secured/cancelPaymentRequest"),
         "{}", bearer, "missing key", "externalReferenceNumber"},
        {"the bank list sends its nulls", "POST", QStringLiteral("tavoro/tavoro-merchant-api/getBankUSSDPaymentBanks"),
         R"({"businessName":"Demo","latitude":null,"longitude":null,"accuracy":null})", bearer, "missing key",
         "appBuildVersion"},
        {"a bill upload", "POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction"),
         upload, {}, nullptr, nullptr},
        {"the card cloud gets no back-office header", "POST",
         QStringLiteral("terminal/API/CloudBasedIntegration/V1/UploadBilledTransaction"), upload, {{"storeID", "11"}},
         "header", "storeID is a back-office header"},
        {"a status check that lost a key", "POST",
         QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus"),
         R"({"MerchantID":29610,"SecurityToken":"s","IMEI":"i","UserID":"Admin","MerchantStorePosCode":"p"})", {},
         "missing key", "PlutusTransactionReferenceID"},
        {"the card cloud's doubled slash left as written", "POST",
         QStringLiteral("terminal/API/CloudBasedIntegration/V1//UploadBilledTransaction"), upload, {}, "path",
         "doubled \"/\" in /terminal/API/CloudBasedIntegration/V1//UploadBilledTransaction"},
        {"a postal lookup", "GET", QStringLiteral("postal/api/pincode/560001"), {}, {}, nullptr, nullptr},
        {"a postal lookup with a bearer", "GET", QStringLiteral("postal/api/pincode/560001"), {}, bearer, "header",
         "the postal lookup carries no Authorization"},
        {"a postal lookup with a query", "GET", QStringLiteral("postal/api/pincode/560001?x=1"), {}, {}, "query",
         "this service takes no query string"},
    };
    for (const ServiceCase& c : cases) {
        SCOPED_TRACE(c.what);
        client->send(c.method, c.path, c.body, c.headers);
        // A null rule asks for an empty list, so the cases that must pass run through the same
        // check as the broken ones.
        testing::expectOnlyFinding(*office, c.rule, c.detail);
    }
}

// Every route that takes a body has its key table, but for the few named
// here: a new route without one shows.
TEST(RequestShapes, EveryRouteThatTakesABodyHasItsKeyTable) {
    // Compares the two tables directly, with no server and no client, so a route counts even if no
    // other test calls it.
    RouteTable routes;
    registerAllRoutes(routes);
    ShapeTable shapes;
    registerRequestShapes(shapes);
    QStringList unchecked;
    for (const Route& route : routes.routes()) {
        // A GET sends no body, so it has no keys to check.
        if (route.method == "GET") continue;
        QString path = route.pattern;
        path.replace(QStringLiteral("**"), QStringLiteral("rest")).replace(u'*', QStringLiteral("11"));
        // Lists the pattern and not the filled-in path, so that a failure names the route as it
        // was registered.
        if (!shapes.find(route.method, path)) unchecked << QString::fromLatin1(route.method) + u' ' + route.pattern;
    }
    // The sibling grant, whose entries depend on its grant type, is checked
    // with its headers.
    const QStringList expected = {"POST tavoro/token"};
    // Joined into one text, so a failure prints the whole list. It fails both ways: for a new
    // route without a table, and for an expected entry that has gained one.
    EXPECT_EQ(unchecked.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

}  // namespace
}  // namespace backoffice_sim
