// The API tester's rules without a screen: the seed and its JSON, the two
// history stores on a real preference file, the request's headers, path,
// body and cURL text, the one origin it may call, and requests sent to the
// simulator on loopback.

#include <QUrl>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/core/faults.h"
#include "zt_app_shell/src/api_tester/api_tester_history_store.h"
#include "zt_app_shell/src/api_tester/api_tester_request.h"
#include "zt_app_shell/src/api_tester/api_tester_seed.h"
#include "zt_core/models/session/sign_in_requests.h"
#include "zt_core/models/session/sign_in_responses.h"
#include "zt_core/preference/app_preference.h"
#include "zt_network/data/network/api_service.h"

using zt_app_shell::ApiTesterForm;
using zt_app_shell::ApiTesterHistoryEntry;
using zt_app_shell::ApiTesterSeed;
using zt_core::Json;

namespace {

// The status code is left without a value, as for a request that got no answer. Texts pass through
// fromLatin1, so plain ASCII should be used.
ApiTesterHistoryEntry entryOf(const char* method, const QString& endpoint, const char* body = "") {
    ApiTesterHistoryEntry entry;
    entry.method = QString::fromLatin1(method);
    entry.endpoint = endpoint;
    entry.body = QString::fromLatin1(body);
    entry.timestamp = QDateTime::currentDateTime();
    return entry;
}

// Fixed values for the device's part of a seed, so header and cURL checks can name exact texts.
// Store, token, user and history keep their defaults, and a test sets what it needs. The base URL
// is also the one origin the refusal rules accept.
ApiTesterSeed deviceSeed() {
    ApiTesterSeed seed;
    seed.baseUrl = QStringLiteral("http://127.0.0.1:8081");
    seed.serialNumber = QStringLiteral("SN-9");
    seed.apkName = QStringLiteral("Sellory POS");
    seed.apkVersion = QStringLiteral("1.2.3");
    seed.modelNumber = QStringLiteral("Debian");
    seed.manufacturer = QStringLiteral("till-1");
    seed.deviceId = QStringLiteral("D-7");
    seed.regionId = 3;
    seed.counterId = QStringLiteral("C1");
    return seed;
}

// Just the base URL is taken over. The other fields keep the form's defaults, which the cURL test
// relies on: a GET of the categories with the template as body.
ApiTesterForm formOf(const ApiTesterSeed& seed) {
    ApiTesterForm form;
    form.baseUrl = seed.baseUrl;
    return form;
}

// The names are listed in the order they are sent, so comparing with a list checks the order as
// well as the set.
QStringList headerNames(const zt_core::HttpHeaders& headers) {
    QStringList names;
    for (const auto& [name, value] : headers) names << name;
    return names;
}

}  // namespace

TEST(ApiTesterSeedJson, ReadsDefaultsCutsFractionsAndRefusesAWrongType) {
    const ApiTesterSeed empty = ApiTesterSeed::fromJson(Json::object());
    EXPECT_EQ(empty.baseUrl, QString());
    EXPECT_EQ(empty.token, QString());
    EXPECT_EQ(empty.deviceId, QStringLiteral("1234"));
    EXPECT_EQ(empty.regionId, 1);
    EXPECT_TRUE(empty.history.empty());
    // A fraction is cut and not rounded: 3.9 gives 3.
    EXPECT_EQ(ApiTesterSeed::fromJson({{"regionId", 3.9}}).regionId, 3);
    EXPECT_EQ(ApiTesterSeed::fromJson({{"storeId", nullptr}}).storeId, QString()) << "null reads as empty text";

    // One history entry with no method, a status written as 200.0 and a time that is not one. All
    // three are read leniently, unlike a value of the wrong type.
    const ApiTesterSeed read = ApiTesterSeed::fromJson(
        {{"history", Json::array({{{"endpoint", "v1/a"}, {"statusCode", 200.0}, {"timestamp", "yesterday"}}})}});
    ASSERT_EQ(read.history.size(), 1u);
    EXPECT_EQ(read.history[0].method, QStringLiteral("GET")) << "no method";
    EXPECT_EQ(read.history[0].statusCode, 200);
    EXPECT_EQ(read.history[0].timestamp.toMSecsSinceEpoch(), 0) << "an unreadable time is the epoch";

    // One wrong value fails the whole read, wherever it sits.
    const Json wrong[] = {
        Json::array(),
        {{"regionId", "one"}},
        {{"token", 5}},
        {{"history", Json::object()}},
        {{"history", Json::array({"v1/a"})}},
        {{"history", Json::array({{{"statusCode", "200"}}})}},
        {{"history", Json::array({{{"method", 3}}})}},
    };
    for (const Json& seed : wrong) {
        // The seeds go wrong at different depths: the root itself, a plain field, the history, an
        // entry and a field inside an entry. A null is not among them, since it reads as empty,
        // while a number where text belongs is refused. The dump tells which seed failed.
        EXPECT_THROW(ApiTesterSeed::fromJson(seed), std::invalid_argument) << seed.dump();
    }
}

TEST(ApiTesterSeedJson, WritesEveryKeyInOrderAndReadsItBack) {
    ApiTesterSeed seed = deviceSeed();
    seed.storeId = QStringLiteral("11");
    seed.userId = QStringLiteral("U-5");
    ApiTesterHistoryEntry entry = entryOf("POST", QStringLiteral("v1/merchant/{storeId}/x"), "{\"a\":1}");
    entry.statusCode = 500;
    // The time has milliseconds on purpose: 42.730 seconds must come out as "42.730" and read back
    // equal, so they may not be lost on the way.
    entry.timestamp = QDateTime(QDate(2026, 3, 1), QTime(10, 15, 42, 730));
    seed.history = {entry};
    const Json json = seed.toJson();
    QStringList keys;
    // The keys are collected in the order the JSON holds them, so a reordered writer fails here
    // even when every key is present.
    for (const auto& [key, value] : json.items()) keys << QString::fromStdString(key);
    EXPECT_EQ(keys, QStringList({"baseUrl", "storeId", "chainId", "token", "serialNumber", "apkName", "apkVersion",
                                 "modelNumber", "manufacturer", "deviceId", "regionId", "counterId", "batchId", "userId",
                                 "history"}));
    // The entry is compared as text, which fixes the order of its keys, the escaping of quotes
    // inside the body and a local time without a zone.
    EXPECT_EQ(json["history"][0].dump(),
              R"({"method":"POST","endpoint":"v1/merchant/{storeId}/x","body":"{\"a\":1}","statusCode":500,)"
              R"("timestamp":"2026-03-01T10:15:42.730"})");
    const ApiTesterSeed back = ApiTesterSeed::fromJson(json);
    EXPECT_EQ(back.toJson(), json);
    EXPECT_EQ(back.history[0].timestamp, entry.timestamp);
}

// A real preference file behind the till's store.
class ApiTesterStoreTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        zt_testing::await(manager().initialize({"en"}, {}));
        prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    std::shared_ptr<zt_core::AppPreference> prefs;
};

TEST_F(ApiTesterStoreTest, TheTillsHistoryReadsWhatIsAListAndSurvivesARestart) {
    zt_app_shell::PrefApiTesterHistoryStore store(prefs);
    EXPECT_TRUE(store.load().empty()) << "absent";
    // An empty text, an object, something that is not JSON, a list with a number in it and an
    // entry whose method is a number each load as an empty history and do not throw.
    for (const char* text : {"", "{}", "not json", "[1]", "[{\"method\": 2}]"}) {
        prefs->putString("api_tester_history", QString::fromLatin1(text));
        EXPECT_TRUE(store.load().empty()) << text;
    }
    // Loading does not write: the last unreadable text is still there after it was read.
    EXPECT_EQ(prefs->getString("api_tester_history"), QStringLiteral("[{\"method\": 2}]"))
        << "an unreadable text stays until the next save";
    store.save({entryOf("GET", "v1/b"), entryOf("POST", "v1/a", "x")});

    // The next start reads the file again.
    zt_core::SharedPrefImpl::close();
    zt_core::CoreDependencyInjection::locator().reset();
    manager().resetForTesting();
    manager().setEnvironment(environment());
    zt_testing::await(manager().initialize({"en"}, {}));
    const auto reopened = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    // The fixture still holds the first preference object, so its address cannot be used again.
    // Different pointers therefore prove that a new object reads the file.
    ASSERT_NE(reopened.get(), prefs.get());
    const auto loaded = zt_app_shell::PrefApiTesterHistoryStore(reopened).load();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].endpoint, QStringLiteral("v1/b"));
    EXPECT_EQ(loaded[1].body, QStringLiteral("x"));
}

TEST(ApiTesterStore, TheWindowsHistoryIsACopyInMemory) {
    std::vector<ApiTesterHistoryEntry> list = {entryOf("GET", "v1/a")};
    zt_app_shell::InMemoryApiTesterHistoryStore store(list);
    // The caller's list grows after the store was built, yet the store still has one entry. The
    // steps below check the same for a list handed to save and for one returned by load.
    list.push_back(entryOf("GET", "v1/b"));
    EXPECT_EQ(store.load().size(), 1u) << "the seed's list is copied";
    store.save(list);
    list.clear();
    ASSERT_EQ(store.load().size(), 2u) << "changing a saved list changes nothing";
    auto loaded = store.load();
    loaded.clear();
    EXPECT_EQ(store.load().size(), 2u) << "nor does changing a loaded one";
}

TEST_F(ApiTesterStoreTest, TheSeedOfTheTillTakesTheSessionsTokenAndTheDevice) {
    // The preferences and the session hold different tokens, so the seed shows which one it uses:
    // the session's.
    prefs->putString("token", "stale-preference-token");
    // The store id is a number in the preferences and a text in the seed, so 11 has to arrive as
    // "11".
    prefs->putInt("store_id", 11);
    prefs->putString("user_id", "U-5");
    zt_auth::SessionManager::instance().setToken(QStringLiteral("session-token"));
    zt_app_shell::PrefApiTesterHistoryStore(prefs).save({entryOf("GET", "v1/a")});
    const ApiTesterSeed seed = ApiTesterSeed::fromEnvironment();
    EXPECT_EQ(seed.token, QStringLiteral("session-token"));
    EXPECT_EQ(seed.storeId, QStringLiteral("11"));
    EXPECT_EQ(seed.chainId, QString());
    EXPECT_EQ(seed.deviceId, QStringLiteral("1234")) << "no device_no";
    EXPECT_EQ(seed.regionId, 1) << "no region_id";
    EXPECT_EQ(seed.userId, QStringLiteral("U-5"));
    EXPECT_EQ(seed.apkName, QStringLiteral("Sellory POS"));
    EXPECT_EQ(seed.apkVersion, QStringLiteral("1.2.3"));
    EXPECT_EQ(seed.manufacturer, QStringLiteral("till-1"));
    EXPECT_EQ(seed.modelNumber, QStringLiteral("Debian"));
    EXPECT_EQ(seed.serialNumber, manager().deviceInfo().serialNumber);
    EXPECT_EQ(seed.baseUrl, manager().appConfig().baseUrl);
    ASSERT_EQ(seed.history.size(), 1u);
    for (const QString& line : console) EXPECT_FALSE(line.contains("session-token")) << line.toStdString();
}

TEST(ApiTesterRequest, PlaceholdersAreFilledFromTheFieldsThatHoldAValue) {
    struct Case {
        const char* endpoint;
        const char* store;
        const char* chain;
        const char* path;
    };
    // In the first case the store is filled in, but the empty chain leaves {chainId} standing in
    // the path. The second shows that both spellings of a placeholder are known and that one value
    // may be used twice. The last two show the blanks cut, the leading slash added, and an empty
    // endpoint turning into "/".
    const Case cases[] = {
        {"v1/merchant/{storeId}/x/{chainId}", "42", "", "/v1/merchant/42/x/{chainId}"},
        {"/v1/{storeID}/{chainID}/{storeId}", "42", "7", "/v1/42/7/42"},
        {"  v1/a  ", "", "", "/v1/a"},
        {"", "42", "7", "/"},
    };
    for (const Case& c : cases) {
        ApiTesterForm form;
        form.endpoint = QString::fromLatin1(c.endpoint);
        form.storeId = QString::fromLatin1(c.store);
        form.chainId = QString::fromLatin1(c.chain);
        EXPECT_EQ(zt_app_shell::apiTesterPath(form), QString::fromLatin1(c.path)) << c.endpoint;
    }
}

TEST(ApiTesterRequest, OnlyPostAndPutSendABodyAndTheTemplateIsNone) {
    struct Case {
        const char* method;
        QString body;
        const char* sent;  // "" none, "json:..." or "text:..."
    };
    // The untouched template and a blank text both count as no body, even for POST. A text that
    // does not parse as JSON is sent as it is, while " {"a":1} " becomes a JSON value and so loses
    // its outer blanks. GET and DELETE drop a body that would be valid for PUT.
    const Case cases[] = {
        {"POST", zt_app_shell::kApiTesterBodyTemplate, ""},
        {"POST", QStringLiteral("   "), ""},
        {"POST", QStringLiteral("a=1"), "text:a=1"},
        {"PUT", QStringLiteral(" {\"a\":1} "), "json:{\"a\":1}"},
        {"GET", QStringLiteral("{\"a\":1}"), ""},
        {"DELETE", QStringLiteral("{\"a\":1}"), ""},
    };
    for (const Case& c : cases) {
        ApiTesterForm form;
        form.method = QString::fromLatin1(c.method);
        form.body = c.body;
        const zt_core::HttpBody body = zt_app_shell::apiTesterBody(form);
        // The text stays empty when the body holds neither JSON nor text, which is how a request
        // without a body is told apart in the table.
        QString sent;
        if (const auto* json = std::get_if<Json>(&body)) sent = QStringLiteral("json:") + QString::fromStdString(json->dump());
        if (const auto* text = std::get_if<QString>(&body)) sent = QStringLiteral("text:") + *text;
        EXPECT_EQ(sent, QString::fromLatin1(c.sent)) << c.method << " " << c.body.toStdString();
    }
}

TEST(ApiTesterRequest, HeadersFollowTheTillsClientsInTheirOrder) {
    ApiTesterSeed seed = deviceSeed();
    ApiTesterForm form = formOf(seed);
    // The store and token come from the form with blanks around them and must arrive trimmed. The
    // user id comes from the seed.
    form.storeId = QStringLiteral(" 11 ");
    form.token = QStringLiteral(" abc ");
    seed.userId = QStringLiteral("U-5");
    const zt_core::HttpHeaders headers = zt_app_shell::apiTesterHeaders(seed, form);
    EXPECT_EQ(headerNames(headers),
              QStringList({"serialNumber", "apkName", "checkStore", "deviceID", "regionID", "counterID", "apkVersion",
                           "modelNumber", "manufacturer", "fingerPrint", "Content-Type", "storeID", "userID",
                           "Authorization"}))
        << "no empty batchID or chainID";
    EXPECT_EQ(zt_core::headerValue(headers, "apkName"), QStringLiteral("Sellory")) << "not the device's app name";
    EXPECT_EQ(zt_core::headerValue(headers, "storeID"), QStringLiteral("11"));
    EXPECT_EQ(zt_core::headerValue(headers, "regionID"), QStringLiteral("3"));
    EXPECT_EQ(zt_core::headerValue(headers, "Authorization"), QStringLiteral("Bearer abc"));
    // A token of blanks counts as empty, so the Authorization header is left out and not sent as a
    // bare "Bearer". An empty app version behaves differently: the header stays and carries a
    // fixed fallback.
    form.token = QStringLiteral("   ");
    seed.apkVersion.clear();
    const zt_core::HttpHeaders bare = zt_app_shell::apiTesterHeaders(seed, form);
    EXPECT_FALSE(zt_core::headerValue(bare, "Authorization")) << "an empty token sends none";
    EXPECT_EQ(zt_core::headerValue(bare, "apkVersion"), QStringLiteral("35.3"));
}

TEST(ApiTesterRequest, TheCurlTextHidesTheTokenAndEndsWithItsLastLine) {
    ApiTesterSeed seed = deviceSeed();
    ApiTesterForm form = formOf(seed);
    // The base ends in a slash and the endpoint begins with one. The request keeps the base as
    // typed, while the cURL line must join the two with a single slash.
    form.baseUrl = QStringLiteral("http://127.0.0.1:8081/");
    form.storeId = QStringLiteral("42");
    form.token = QStringLiteral("secret-token");
    EXPECT_EQ(zt_app_shell::apiTesterRequest(seed, form).baseUrl, QStringLiteral("http://127.0.0.1:8081/"))
        << "the slash is kept for sending";
    const QString get = zt_app_shell::apiTesterCurl(seed, form);
    const QStringList lines = get.split(u'\n');
    EXPECT_EQ(lines.first(), QStringLiteral("curl --location --request GET 'http://127.0.0.1:8081/v1/merchant/42/categories' \\"));
    EXPECT_EQ(lines.last(), QStringLiteral("  --header 'Authorization: Bearer ***'")) << "no trailing backslash";
    EXPECT_FALSE(get.contains("secret-token"));
    EXPECT_FALSE(get.contains("--data"));
    // One line for the command and one for each header: nothing is left out of the text and
    // nothing is added.
    EXPECT_EQ(lines.size(), 1 + zt_app_shell::apiTesterHeaders(seed, form).size());

    form.method = QStringLiteral("POST");
    EXPECT_FALSE(zt_app_shell::apiTesterCurl(seed, form).contains("--data")) << "the template is no body";
    form.body = QStringLiteral("it's");
    const QString post = zt_app_shell::apiTesterCurl(seed, form);
    // Inside single quotes a shell has no escape for a quote, so the text is closed, a quote with
    // a backslash is added and the text is opened again: it's becomes 'it'\''s'.
    EXPECT_TRUE(post.endsWith(QStringLiteral("' \\\n  --data 'it'\\''s'"))) << post.toStdString();
    EXPECT_EQ(zt_app_shell::shellQuote("a'b'"), QStringLiteral("'a'\\''b'\\'''"));
}

TEST(ApiTesterRequest, OnlyTheSeedsOriginIsCalled) {
    const ApiTesterSeed seed = deviceSeed();
    const QString refusal = QStringLiteral("Only the configured back office can be called: http://127.0.0.1:8081");
    struct Case {
        const char* base;
        const char* endpoint;
        bool refused;
    };
    // Scheme, host and port must all match the seed's, while the path may differ. A missing port
    // is the scheme's default and not 8081, so it is refused. An endpoint that names its own host
    // is refused too, even when that host is the right one, and the capital letters of HTTPS do
    // not help it through.
    const Case cases[] = {
        {"http://127.0.0.1:8081", "v1/a", false},
        {" http://127.0.0.1:8081/api/ ", "v1/a", false},  // another path on the same origin
        {"http://127.0.0.2:8081", "v1/a", true},
        {"https://127.0.0.1:8081", "v1/a", true},
        {"http://127.0.0.1:8082", "v1/a", true},
        {"http://127.0.0.1", "v1/a", true},
        {"127.0.0.1:8081", "v1/a", true},
        {"http://127.0.0.1:8081", "//elsewhere/x", true},
        {"http://127.0.0.1:8081", "http://elsewhere/x", true},
        {"http://127.0.0.1:8081", "HTTPS://127.0.0.1:8081/x", true},
        {"http://127.0.0.1:8081", "/v1/../../x", false},  // dots cannot climb off the host
    };
    for (const Case& c : cases) {
        ApiTesterForm form = formOf(seed);
        form.baseUrl = QString::fromLatin1(c.base);
        form.endpoint = QString::fromLatin1(c.endpoint);
        const auto why = zt_app_shell::apiTesterRefusal(seed, form);
        EXPECT_EQ(why.has_value(), c.refused) << c.base << " " << c.endpoint;
        if (c.refused && why) EXPECT_EQ(*why, refusal) << c.base << " " << c.endpoint;
    }
    // Form and seed agree here, as both base URLs are empty. The refusal shows that being equal is
    // not enough without a configured address.
    ApiTesterSeed none;
    EXPECT_TRUE(zt_app_shell::apiTesterRefusal(none, formOf(none))) << "no configured back office: nothing is called";
}

TEST(ApiTesterHistory, TheSameRequestMovesFirstThirtyAreKeptAndSecretsAreMasked) {
    std::vector<ApiTesterHistoryEntry> history;
    ApiTesterForm form;
    // The loop records v1/0 to v1/30, which is 31 requests for 30 places. Each new one goes to the
    // front, so v1/0 falls off the end and v1/1 becomes the last.
    for (int i = 0; i < 31; ++i) {
        form.endpoint = QStringLiteral("v1/%1").arg(i);
        history = zt_app_shell::withRecorded(std::move(history), zt_app_shell::apiTesterHistoryEntry(form, 200, {}));
    }
    ASSERT_EQ(history.size(), 30u);
    EXPECT_EQ(history.front().endpoint, QStringLiteral("v1/30"));
    EXPECT_EQ(history.back().endpoint, QStringLiteral("v1/1")) << "the oldest dropped";
    // With its blanks cut this is the v1/5 already in the list. It moves to the front with the new
    // status 500, and since its old entry goes, no other one is dropped.
    form.endpoint = QStringLiteral(" v1/5 ");
    history = zt_app_shell::withRecorded(std::move(history), zt_app_shell::apiTesterHistoryEntry(form, 500, {}));
    ASSERT_EQ(history.size(), 30u) << "one entry per request";
    EXPECT_EQ(history.front().endpoint, QStringLiteral("v1/5"));
    EXPECT_EQ(history.front().statusCode, 500);
    form.endpoint = QStringLiteral("   ");
    EXPECT_EQ(zt_app_shell::withRecorded(history, zt_app_shell::apiTesterHistoryEntry(form, 200, {})).size(), 30u)
        << "an empty endpoint is not recorded";

    form.method = QStringLiteral("POST");
    // In the query the password's value is hidden, while its name and the user parameter stay
    // readable. In the JSON body the same is done by key, and the quantity is kept.
    form.endpoint = QStringLiteral("v1/login?user=a&password=hunter2");
    form.body = QStringLiteral("{\"password\": \"hunter2\", \"qty\": 2}");
    const ApiTesterHistoryEntry secret = zt_app_shell::apiTesterHistoryEntry(form, 200, {});
    EXPECT_FALSE(secret.endpoint.contains("hunter2")) << secret.endpoint.toStdString();
    EXPECT_TRUE(secret.endpoint.startsWith("v1/login?user=a&password=")) << secret.endpoint.toStdString();
    EXPECT_FALSE(secret.body.contains("hunter2")) << secret.body.toStdString();
    EXPECT_TRUE(secret.body.contains("\"qty\": 2"));
    // A body that is not JSON and has no secret in it is kept as typed.
    form.body = QStringLiteral("a=1");
    EXPECT_EQ(zt_app_shell::apiTesterHistoryEntry(form, 200, {}).body, QStringLiteral("a=1"));
    form.method = QStringLiteral("GET");
    EXPECT_EQ(zt_app_shell::apiTesterHistoryEntry(form, 200, {}).body, QString()) << "a GET keeps no body";
}

// Requests to the simulator: an answer, a fault's 500, none at all, a text.
class ApiTesterSendTest : public ShellTest {
protected:
    void SetUp() override {
        backoffice_sim::BackOfficeOptions options;
        options.faults = {QStringLiteral("GET v1/merchant/*/brands=status:500"),
                          QStringLiteral("GET v1/merchant/*/productCount=drop")};
        sim = std::make_unique<backoffice_sim::BackOffice>(options);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();
        // The body is plain text with a line break in it, for checking how an answer that is not
        // JSON is shown. This fault is added to the running simulator, while the two in the
        // options are there from its start.
        sim->addFault(backoffice_sim::Fault::answer("GET", QStringLiteral("v1/merchant/*/employees"), 200, "all good\nreally"));
        backOfficeUrl = sim->baseUrl().toString();
        ShellTest::SetUp();
        zt_testing::await(manager().initialize({"en"}, {}));
        const auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
        zt_core::GenerateTokenRequest grant;
        grant.client_id = QStringLiteral("sellory-demo-client");
        grant.client_secret = QStringLiteral("sellory-demo-secret");
        const auto token = zt_testing::await(api->generateToken(grant));
        ASSERT_TRUE(token.succeeded);
        seed = deviceSeed();
        seed.baseUrl = sim->baseUrl().toString();
        seed.token = token.data->access_token;
        // The token grant was recorded as well, so it is dropped before a test looks at the
        // requests.
        sim->clearRequests();
    }
    // Builds the form as the page would have it, with store 11 and the seed's token, and waits for
    // the result, so a test can check the answer and the simulator's records straight away.
    zt_app_shell::ApiTesterResult send(const QString& endpoint) {
        ApiTesterForm form = formOf(seed);
        form.storeId = QStringLiteral("11");
        form.token = seed.token;
        form.endpoint = endpoint;
        return zt_testing::await(zt_app_shell::sendApiTesterRequest(client, zt_app_shell::apiTesterRequest(seed, form)));
    }
    std::unique_ptr<backoffice_sim::BackOffice> sim;
    ApiTesterSeed seed;
    // Members are destroyed in reverse order, so the client goes before the simulator it talked
    // to.
    zt_core::HttpClient client;
};

TEST_F(ApiTesterSendTest, EachEndIsShownAsThePageShowsIt) {
    const auto ok = send(QStringLiteral("v1/merchant/{storeId}/categories"));
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.statusText, QStringLiteral("Status: 200 OK"));
    EXPECT_EQ(ok.statusCode, 200);
    EXPECT_TRUE(ok.elapsedText.endsWith(" ms"));
    EXPECT_TRUE(ok.responseText.startsWith("{\n  \"")) << "indented by two";
    const auto requests = sim->requests("GET", QStringLiteral("v1/merchant/11/categories"));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), ("Bearer " + seed.token).toUtf8());
    EXPECT_EQ(requests[0].header("apkName"), "Sellory");

    const auto fault = send(QStringLiteral("v1/merchant/{storeId}/brands"));
    EXPECT_FALSE(fault.success);
    EXPECT_EQ(fault.statusCode, 500);
    EXPECT_TRUE(fault.statusText.startsWith(QStringLiteral("Error Status: 500 The server answered "))) << fault.statusText.toStdString();

    const auto dropped = send(QStringLiteral("v1/merchant/{storeId}/productCount"));
    EXPECT_FALSE(dropped.success);
    // With no answer the status code holds no value, which is not the same as zero. The response
    // text is still filled, so the page has something to show.
    EXPECT_FALSE(dropped.statusCode);
    EXPECT_TRUE(dropped.statusText.startsWith(QStringLiteral("Error Status: Unknown "))) << dropped.statusText.toStdString();
    EXPECT_FALSE(dropped.responseText.isEmpty());

    const auto text = send(QStringLiteral("v1/merchant/{storeId}/employees"));
    EXPECT_TRUE(text.success);
    // The line break in the answer appears as a backslash and an n inside quotes, because the text
    // is written out as a JSON string and not shown raw.
    EXPECT_EQ(text.responseText, QStringLiteral("\"all good\\nreally\"")) << "a text answer as a JSON string";
    EXPECT_TRUE(sim->findings().empty()) << sim->findingsText().toStdString();
}
