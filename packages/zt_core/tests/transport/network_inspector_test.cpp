#include <gtest/gtest.h>

#include <QDir>
#include <QTcpServer>

#include <SQLiteCpp/SQLiteCpp.h>

#include "network_test_support.h"
#include "zt_core/network/http_client_config_mixin.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/logging_http_interceptor.h"
#include "zt_core/network/manual_sync_debug_manager.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/network_inspector_interceptor.h"
#include "zt_core/network/network_inspector_start.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using namespace zt_core::testing;

namespace {

class InspectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage = zt_testing::await(SqlNetworkInspectorStorage::open(folder.file(SqlNetworkInspectorStorage::kFileName)));
        NetworkInspector::instance().resetForTesting();
        NetworkInspector::instance().init(true, storage);
        client.addInterceptor(std::make_shared<NetworkInspectorInterceptor>());
    }
    void TearDown() override { NetworkInspector::instance().resetForTesting(); }

    // Every recording runs in the background; the storage's own queue is
    // drained once the last one has been counted.
    std::vector<NetworkCall> storedCalls(size_t expected) {
        EXPECT_TRUE(spinUntil([&] { return NetworkInspector::instance().lastCall().has_value(); }));
        std::vector<NetworkCall> calls;
        spinUntil([&] {
            calls = zt_testing::await(storage->calls(500));
            return calls.size() >= expected;
        });
        return calls;
    }
    void swallow(QCoro::Task<HttpResponse> task) {
        try {
            zt_testing::await(std::move(task));
        } catch (const HttpException&) {
        }
    }

    zt_testing::TempFolder folder;
    std::shared_ptr<SqlNetworkInspectorStorage> storage;
    ScriptedHttpServer server{[](const ReceivedRequest&) {
        ScriptedReply r = jsonReply(200, R"({"ok": true, "access_token": "from-server"})");
        r.headers = {{"Set-Cookie", "sid=1"}, {"X-Trace", "t1"}};
        return r;
    }};
    HttpClient client{HttpBaseOptions{server.baseUrl(), {}, {}}};
};

}  // namespace

TEST_F(InspectorTest, RecordsQueryBodyStatusAndMaskedSecrets) {
    HttpRequest post = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
    post.queryParameters = {{"store", "7"}};
    post.headers = {{"Authorization", "Bearer live"}, {"X-Device", "T1"}};
    post.body = Json::parse(R"({"qty": 2, "otp": "9999"})");
    zt_testing::await(client.fetch(post));

    const auto calls = storedCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    const NetworkCall& c = calls[0];
    EXPECT_EQ(c.method, "POST");
    EXPECT_EQ(c.baseUrl, server.baseUrl());
    EXPECT_EQ(c.path, "v1/orders?store=7");
    EXPECT_EQ(c.uri(), server.baseUrl() + "v1/orders?store=7");
    EXPECT_EQ(c.statusCode, 200);
    EXPECT_EQ(c.requestBody, QString("{\n  \"qty\": 2,\n  \"otp\": \"***\"\n}"));
    EXPECT_EQ(headerValue(c.requestHeaders, "Authorization"), QString("***"));
    EXPECT_EQ(headerValue(c.requestHeaders, "X-Device"), QString("T1"));
    EXPECT_EQ(headerValue(c.responseHeaders, "Set-Cookie"), QString("***"));
    EXPECT_EQ(headerValue(c.responseHeaders, "X-Trace"), QString("t1"));
    ASSERT_TRUE(c.responseBody.has_value());
    EXPECT_FALSE(c.responseBody->contains("from-server"));
    EXPECT_FALSE(c.error.has_value());
    EXPECT_TRUE(c.durationMs().has_value());
    EXPECT_EQ(NetworkInspector::instance().lastCall()->id, c.id);
}

// What a search, the detail page, a copy or a share reads back from the
// file: a token in the query, a header sent twice and a secret in JSON text
// inside a string are masked before they are stored.
TEST_F(InspectorTest, SecretsInTheQueryARepeatedHeaderAndJsonInsideATextAreStoredMasked) {
    HttpRequest post = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/token"));
    post.queryParameters = {{"access_token", "live-q"}, {"store", "7"}};
    post.headers = {{"Authorization", "Bearer one"}, {"Authorization", "Bearer two"}, {"X-Device", "T1"}};
    post.body = Json::parse(R"({"grant": "{\"client_secret\": \"live-s\", \"pin\": \"4321\"}", "qty": 2})");
    zt_testing::await(client.fetch(post));

    const auto calls = storedCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    const NetworkCall& c = calls[0];
    EXPECT_FALSE(c.path.contains("live-q")) << c.path.toStdString();
    EXPECT_TRUE(c.path.contains("store=7"));
    for (const auto& [name, value] : c.requestHeaders) {
        if (name == "Authorization") EXPECT_EQ(value, "***");
    }
    ASSERT_TRUE(c.requestBody.has_value());
    EXPECT_FALSE(c.requestBody->contains("live-s")) << c.requestBody->toStdString();
    EXPECT_FALSE(c.requestBody->contains("4321")) << c.requestBody->toStdString();
    EXPECT_TRUE(c.requestBody->contains("\"qty\": 2"));
    // Nor can a search find them.
    EXPECT_TRUE(zt_testing::await(storage->query(500, QStringLiteral("live-q"))).empty());
}

TEST_F(InspectorTest, AConnectionErrorIsRecordedWithoutStatus) {
    quint16 port;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    HttpClient refused(HttpBaseOptions{QStringLiteral("http://127.0.0.1:%1/").arg(port), {}, {}});
    refused.addInterceptor(std::make_shared<NetworkInspectorInterceptor>());
    swallow(refused.get(QStringLiteral("ping")));
    const auto calls = storedCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].statusCode.has_value());
    EXPECT_TRUE(calls[0].responseHeaders.empty());
    ASSERT_TRUE(calls[0].error.has_value());
    EXPECT_FALSE(calls[0].error->isEmpty());
}

TEST_F(InspectorTest, KeepsTheNewest200Calls) {
    for (int i = 0; i < 201; ++i) {
        zt_testing::await(client.get(QStringLiteral("v1/ping/%1").arg(i)));
    }
    ASSERT_TRUE(spinUntil([] { return NetworkInspector::instance().callCount() == 200 &&
                                      NetworkInspector::instance().lastCall() &&
                                      NetworkInspector::instance().lastCall()->path == "v1/ping/200"; },
                          20000));
    EXPECT_EQ(zt_testing::await(storage->count()), 200);
    const auto calls = zt_testing::await(storage->calls(500));
    ASSERT_EQ(calls.size(), 200u);
    EXPECT_EQ(calls.front().path, "v1/ping/200");
    EXPECT_EQ(calls.back().path, "v1/ping/1");  // the oldest went

    // The file keeps them across a restart.
    storage.reset();
    NetworkInspector::instance().resetForTesting();
    auto reopened = zt_testing::await(SqlNetworkInspectorStorage::open(folder.file(SqlNetworkInspectorStorage::kFileName)));
    EXPECT_EQ(zt_testing::await(reopened->count()), 200);
}

// The file holds request and answer bodies: its owner's only, a file of an
// older version included.
TEST_F(InspectorTest, TheFileAndItsJournalAreTheOwnersOnly) {
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Owner, group and others; the "user" bits repeat the owner's.
    const auto rights = [](const QString& file) { return QFile::permissions(file) & QFileDevice::Permissions(0x7077); };
    const QString path = folder.file(SqlNetworkInspectorStorage::kFileName);
    zt_testing::await(client.get(QStringLiteral("v1/ping")));
    ASSERT_EQ(storedCalls(1).size(), 1u);
    EXPECT_EQ(rights(path), ownerOnly);
    EXPECT_EQ(rights(path + "-wal"), ownerOnly);

    storage.reset();
    NetworkInspector::instance().resetForTesting();
    const QString older = folder.file("older.db");
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::setPermissions(older, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    auto reopened = zt_testing::await(SqlNetworkInspectorStorage::open(older));
    EXPECT_EQ(rights(older), ownerOnly);
}

TEST_F(InspectorTest, ALargeAnswerIsStoredAsItsFirstKilobytesAndItsLength) {
    QByteArray page = R"({"data":[)";
    for (int i = 0; page.size() < (300 << 10); ++i) page += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + "}";
    page += "]}";
    ScriptedHttpServer large{[&page](const ReceivedRequest&) { return jsonReply(200, page); }};
    HttpClient pages{HttpBaseOptions{large.baseUrl(), {}, {}}};
    pages.addInterceptor(std::make_shared<NetworkInspectorInterceptor>());
    zt_testing::await(pages.get(QStringLiteral("v1/products")));

    const auto calls = storedCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_TRUE(calls[0].responseBody.has_value());
    const QString& body = *calls[0].responseBody;
    EXPECT_TRUE(body.startsWith("{\n  \"data\": [\n    {\n      \"id\": 0\n    },"));
    EXPECT_TRUE(body.endsWith(cutBodyNote(page.size())));
    EXPECT_LE(body.size(), kShownBodyBytes + cutBodyNote(page.size()).size());
}

TEST_F(InspectorTest, SwitchedOffNothingIsMarkedOrStored) {
    NetworkInspector::instance().setEnabled(false);
    zt_testing::await(client.get(QStringLiteral("quiet")));
    NetworkInspector::instance().setEnabled(true);
    EXPECT_EQ(zt_testing::await(storage->count()), 0);
    EXPECT_FALSE(NetworkInspector::instance().lastCall().has_value());
}

TEST_F(InspectorTest, AReplayedCallCarriesTheCurrentTokenNotTheStoredOne) {
    HttpRequest original = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
    original.headers = {{"Authorization", "Bearer old-session"}, {"X-Device", "T1"}};
    original.queryParameters = {{"store", "7"}};
    original.body = Json::parse(R"({"qty": 2})");
    zt_testing::await(client.fetch(original));
    const auto calls = storedCalls(1);
    ASSERT_EQ(calls.size(), 1u);

    // The REST client's own interceptor adds the session's token now.
    class CurrentSession : public HttpInterceptor {
    public:
        QCoro::Task<RequestOutcome> onRequest(HttpRequest request) override {
            setHeader(request.headers, QString::fromLatin1("Authorization"), QString::fromLatin1("Bearer current"));
            co_return std::move(request);
        }
    };
    HttpClient replayer(HttpBaseOptions{server.baseUrl(), {}, {}});
    replayer.addInterceptor(std::make_shared<CurrentSession>());
    QString refusal;
    const std::optional<HttpRequest> replay = NetworkInspector::replayRequest(calls[0], &refusal);
    ASSERT_TRUE(replay.has_value());
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_FALSE(headerValue(replay->headers, "Authorization").has_value());
    zt_testing::await(replayer.fetch(*replay));

    ASSERT_EQ(server.received().size(), 2u);
    const auto& again = server.received()[1];
    EXPECT_EQ(again.header("Authorization"), "Bearer current");
    EXPECT_EQ(again.header("X-Device"), "T1");
    EXPECT_EQ(again.target, "/v1/orders?store=7");
    EXPECT_EQ(Json::parse(again.body.toStdString()), Json::parse(R"({"qty": 2})"));
}

TEST_F(InspectorTest, ACallWhoseRequestBodyWasStoredCutIsNotReplayed) {
    // A JSON body and a plain text body, each past what the inspector keeps.
    Json lines = Json::array();
    for (int i = 0; lines.dump().size() < 3 * std::size_t(kShownBodyBytes); ++i) lines.push_back({{"line", i}});
    const Json jsonBody = {{"lines", lines}};
    const QString textBody = QString(3 * kShownBodyBytes, QLatin1Char('x'));
    const struct {
        const char* name;
        HttpBody body;
        qsizetype sentLength;
    } cases[] = {
        {"json", jsonBody, qsizetype(jsonBody.dump().size())},
        {"text", textBody, textBody.size()},
    };
    std::size_t recorded = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest post = client.newRequest(QStringLiteral("POST"), QStringLiteral("v1/orders"));
        post.body = c.body;
        zt_testing::await(client.fetch(post));
        const auto calls = storedCalls(++recorded);
        ASSERT_EQ(calls.size(), recorded);
        const NetworkCall& stored = calls.front();  // newest first
        ASSERT_TRUE(stored.requestBody.has_value());
        EXPECT_EQ(cutBodyLength(*stored.requestBody), c.sentLength);

        QString refusal;
        EXPECT_FALSE(NetworkInspector::replayRequest(stored, &refusal).has_value());
        EXPECT_TRUE(refusal.contains(QString::number(c.sentLength))) << refusal.toStdString();
        EXPECT_FALSE(NetworkInspector::replayRequest(stored).has_value());
    }
    // Only the two calls themselves reached the server: nothing cut was sent.
    EXPECT_EQ(server.received().size(), recorded);
}

TEST(CutBodyNote, ItsLengthIsReadBackOnlyFromANoteAtTheEnd) {
    const struct {
        QString stored;
        std::optional<qsizetype> length;
    } cases[] = {
        {QStringLiteral("{\"a\": 1") + cutBodyNote(90000), 90000},
        {cutBodyNote(4097), 4097},
        {QStringLiteral("{\"a\": 1}"), std::nullopt},
        {QString(), std::nullopt},
        {cutBodyNote(5000) + QStringLiteral(" and more"), std::nullopt},
        {QStringLiteral("[cut: 5000 bytes in all, the first 4096 shown]"), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutBodyLength(c.stored), c.length) << c.stored.toStdString();
    }
}

namespace {
class TestRestClient : public HttpClientConfigMixin {
public:
    explicit TestRestClient(const HttpApiConfig& config) { initializeHttpClient(config); }
    void buildAgain(const HttpApiConfig& config) { initializeHttpClient(config); }
};

template <typename T>
int countOf(const HttpClient& client) {
    int n = 0;
    for (const auto& i : client.interceptors()) n += dynamic_cast<T*>(i.get()) ? 1 : 0;
    return n;
}
}  // namespace

TEST(HttpClientConfig, BuildsTheSharedChainOnceFromThePreferences) {
    zt_testing::TempFolder folder;
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    SharedPrefImpl prefs;
    prefs.putBool("log_header", true);
    HttpApiConfig off = HttpApiConfig::fromPreferences(prefs, "http://127.0.0.1:1/", {{"X-App", "rodi"}});
    EXPECT_FALSE(off.inspectorEnabled);
    EXPECT_TRUE(off.logHeaders);
    EXPECT_FALSE(off.logRequestBody);

    TestRestClient withoutInspector(off);
    const HttpClient& a = withoutInspector.httpClient();
    EXPECT_EQ(a.interceptors().size(), 3u);
    EXPECT_EQ(countOf<NetworkInspectorInterceptor>(a), 0);
    EXPECT_EQ(countOf<ManualSyncCaptureInterceptor>(a), 1);
    auto* logging = dynamic_cast<LoggingHttpInterceptor*>(a.interceptors()[0].get());
    ASSERT_NE(logging, nullptr);
    EXPECT_TRUE(logging->logHeaders());
    EXPECT_EQ(a.options().timeouts.connect, std::chrono::seconds(30));
    EXPECT_EQ(a.options().timeouts.send, std::chrono::seconds(30));
    EXPECT_EQ(a.options().timeouts.receive, std::chrono::seconds(60));
    EXPECT_EQ(headerValue(a.options().headers, "X-App"), QString("rodi"));
    EXPECT_THROW(withoutInspector.buildAgain(off), std::logic_error);

    prefs.putBool("enable_chucker", true);
    TestRestClient withInspector(HttpApiConfig::fromPreferences(prefs, "http://127.0.0.1:1/"));
    EXPECT_EQ(countOf<NetworkInspectorInterceptor>(withInspector.httpClient()), 1);
    EXPECT_NE(dynamic_cast<NetworkInspectorInterceptor*>(withInspector.httpClient().interceptors().back().get()),
              nullptr);
    SharedPrefImpl::close();
}

TEST(ManualSyncDebugManager, ExactEndpointThenFirstContainingOne) {
    auto& m = ManualSyncDebugManager::instance();
    m.clear();
    m.put("v1/merchant/7/productList", "products");
    m.put("v1/merchant/7/ProductListV2", "products v2");
    m.put("v1/merchant/7/customers", "customers");
    EXPECT_EQ(m.getResponse("v1/merchant/7/ProductListV2"), QString("products v2"));
    EXPECT_EQ(m.getResponse("PRODUCTLIST"), QString("products"));
    EXPECT_EQ(m.getResponse("taxes"), std::nullopt);

    EXPECT_EQ(m.debugText("CustomerSync", {"taxes", "customers"}), "customers");
    EXPECT_EQ(m.debugText("TaxSync", {"taxes", "charges"}), "No captured response for endpoints: taxes, charges");
    EXPECT_EQ(m.debugText("TaxSync", {}), "No API endpoints defined for Tax");
    m.clear();
}

TEST(NetworkInspectorStart, OpensTheFileAndFollowsThePreferences) {
    zt_testing::TempFolder folder;
    SharedPrefImpl::initSync(folder.file("prefs.json"));
    SharedPrefImpl prefs;
    seedNetworkDeveloperDefaults(prefs, "dev");
    EXPECT_TRUE(prefs.getBool("enable_chucker"));
    EXPECT_TRUE(prefs.getBool("log_response_body"));
    prefs.putBool("log_header", false);
    seedNetworkDeveloperDefaults(prefs, "prod");  // only absent keys are written
    EXPECT_FALSE(prefs.getBool("log_header"));
    EXPECT_TRUE(prefs.getBool("log_request_body"));

    EXPECT_TRUE(networkInspectorPeekEnabled(prefs));
    prefs.putBool("inspector_peek", false);
    EXPECT_FALSE(networkInspectorPeekEnabled(prefs));

    NetworkInspector::instance().resetForTesting();
    int heard = 0;
    zt_testing::await(startNetworkInspector(prefs, folder.file(SqlNetworkInspectorStorage::kFileName),
                                            [&heard](const NetworkCall&) { ++heard; }));
    EXPECT_TRUE(NetworkInspector::instance().enabled());
    ASSERT_NE(NetworkInspector::instance().storage(), nullptr);
    NetworkCall call;
    call.id = "c1";
    call.method = "GET";
    call.requestTime = QDateTime::currentDateTime();
    zt_testing::await(NetworkInspector::instance().recordAndWait(call));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(NetworkInspector::instance().callCount(), 1);

    // A file that cannot be opened leaves the inspector off, and the start goes on.
    NetworkInspector::instance().resetForTesting();
    zt_testing::await(startNetworkInspector(prefs, folder.file("prefs.json/inspector.sqlite")));
    EXPECT_EQ(NetworkInspector::instance().storage(), nullptr);
    NetworkInspector::instance().resetForTesting();
    SharedPrefImpl::close();
}

namespace {

NetworkCall storedCall(const QString& id, const QString& path, std::optional<int> status, qint64 atMs) {
    NetworkCall c;
    c.id = id;
    c.method = QStringLiteral("GET");
    c.baseUrl = QStringLiteral("http://127.0.0.1:8080/");
    c.path = path;
    c.requestTime = QDateTime::fromMSecsSinceEpoch(atMs);
    c.statusCode = status;
    c.responseTime = QDateTime::fromMSecsSinceEpoch(atMs + 87);
    return c;
}

class InspectorStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Missing folders on the way are made.
        path = folder.file("documents/.rodi/dev/network_inspector.sqlite");
        storage = zt_testing::await(SqlNetworkInspectorStorage::open(path));
    }
    std::vector<QString> pathsFor(const std::optional<QString>& search) {
        std::vector<QString> out;
        for (const NetworkCall& c : zt_testing::await(storage->query(500, search))) out.push_back(c.path);
        return out;
    }
    void rawExec(const std::string& sql) {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }

    zt_testing::TempFolder folder;
    QString path;
    std::shared_ptr<SqlNetworkInspectorStorage> storage;
};

}  // namespace

TEST_F(InspectorStorageTest, ANewFileCountsNoneAndASecondSaveOfOneIdReplacesItsRow) {
    EXPECT_EQ(zt_testing::await(storage->count()), 0);
    NetworkCall call = storedCall("a", "v1/one", std::nullopt, 1'700'000'000'000);
    zt_testing::await(storage->save(call));
    call.statusCode = 201;
    call.responseBody = QStringLiteral("{\"id\": 4}");
    zt_testing::await(storage->save(call));
    EXPECT_EQ(zt_testing::await(storage->count()), 1);
    const auto calls = zt_testing::await(storage->calls(500));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].statusCode, 201);
    EXPECT_EQ(calls[0].responseBody, QString("{\"id\": 4}"));
}

// Whole seconds made every call read back as lasting 0 ms.
TEST_F(InspectorStorageTest, MillisecondsAndBothHeaderFormsReadBack) {
    NetworkCall call = storedCall("a", "v1/one", 200, QDateTime(QDate(2026, 3, 1), QTime(10, 15, 42, 730)).toMSecsSinceEpoch());
    call.requestHeaders = {{"X-Device", "T1"}, {"Authorization", "***"}};
    call.responseHeaders = {{"Set-Cookie", "a"}, {"Set-Cookie", "b"}, {"X-Trace", "t1"}};
    zt_testing::await(storage->save(call));
    const NetworkCall back = zt_testing::await(storage->calls(1)).at(0);
    EXPECT_EQ(back.requestTime.time(), QTime(10, 15, 42, 730));
    EXPECT_EQ(back.durationMs(), 87);
    EXPECT_EQ(back.requestHeaders, call.requestHeaders);
    EXPECT_EQ(back.responseHeaders, call.responseHeaders);

    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT request_headers, response_headers FROM network_call_entity");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), R"({"X-Device":"T1","Authorization":"***"})");
    EXPECT_EQ(q.getColumn(1).getString(), R"({"Set-Cookie":["a","b"],"X-Trace":["t1"]})");
}

TEST_F(InspectorStorageTest, HeaderTextThatIsNotAnObjectReadsAsNoHeaders) {
    zt_testing::await(storage->save(storedCall("a", "v1/one", 200, 1000)));
    for (const char* text : {"[[\"X\",\"1\"]]", "not json", "", "7"}) {
        rawExec(std::string("UPDATE network_call_entity SET request_headers = '") + text + "', response_headers = '" +
                text + "'");
        const NetworkCall back = zt_testing::await(storage->calls(1)).at(0);
        EXPECT_TRUE(back.requestHeaders.empty()) << text;
        EXPECT_TRUE(back.responseHeaders.empty()) << text;
    }
}

TEST_F(InspectorStorageTest, ThePruneKeeps200WithoutTheOldest) {
    for (int i = 0; i < 201; ++i) {
        zt_testing::await(storage->save(storedCall(QString::number(i), QStringLiteral("v1/%1").arg(i), 200, 1000 + i)));
        zt_testing::await(storage->prune(NetworkInspector::kDefaultLimit));
    }
    EXPECT_EQ(zt_testing::await(storage->count()), 200);
    const auto calls = zt_testing::await(storage->calls(500));
    EXPECT_EQ(calls.front().path, "v1/200");
    EXPECT_EQ(calls.back().path, "v1/1");
}

TEST_F(InspectorStorageTest, TheSearchIsBoundAndMatchesMethodAddressPathOrStatus) {
    int at = 0;
    for (int status = 500; status <= 509; ++status) {
        zt_testing::await(storage->save(storedCall(QString::number(status), QStringLiteral("s%1").arg(status), status, ++at)));
    }
    zt_testing::await(storage->save(storedCall("p", "v1/page/50", 200, ++at)));
    zt_testing::await(storage->save(storedCall("q", "v1/x_y", 404, ++at)));
    NetworkCall port = storedCall("u", "v1/z", 200, ++at);
    port.baseUrl = QStringLiteral("http://127.0.0.1:9050/");
    zt_testing::await(storage->save(port));
    NetworkCall post = storedCall("m", "v1/orders", 201, ++at);
    post.method = QStringLiteral("POST");
    zt_testing::await(storage->save(post));

    const std::vector<QString> fifty = pathsFor(QStringLiteral(" 50 "));
    EXPECT_EQ(fifty.size(), 12u);  // 500 to 509, the path and the port
    EXPECT_EQ(fifty.front(), "v1/z");
    EXPECT_EQ(pathsFor(QStringLiteral("   ")).size(), 14u);
    EXPECT_EQ(pathsFor(std::nullopt).size(), 14u);
    EXPECT_EQ(pathsFor(QStringLiteral("post")), std::vector<QString>{"v1/orders"});  // ASCII case ignored
    // "_" is LIKE's one-character wildcard, as typed.
    EXPECT_EQ(pathsFor(QStringLiteral("x_y")), std::vector<QString>{"v1/x_y"});
    EXPECT_EQ(pathsFor(QStringLiteral("x%y")), std::vector<QString>{"v1/x_y"});
    // A quote or a statement in the search is only text to match.
    EXPECT_TRUE(pathsFor(QStringLiteral("'; DROP TABLE network_call_entity; --")).empty());
    // Longer than SQLite takes as a pattern (60 KB of UTF-8): no match, no failure.
    EXPECT_TRUE(pathsFor(QString(20000, QChar(0x20AC))).empty());
    EXPECT_TRUE(pathsFor(QStringLiteral("50") + QString(20000, QChar(0x20AC))).empty());
    EXPECT_EQ(zt_testing::await(storage->count()), 14);
}

TEST_F(InspectorStorageTest, AClosedFileRefusesStatementsAndItsFolderCanGo) {
    zt_testing::await(storage->save(storedCall("a", "v1/one", 200, 1000)));
    zt_testing::await(storage->close());
    EXPECT_THROW(zt_testing::await(storage->count()), NetworkError);
    EXPECT_TRUE(QDir(folder.file("documents/.rodi/dev")).removeRecursively());
}

// The log is copied into the file beside the writer and starts again, so it
// does not grow with every call recorded, even when calls come without a
// pause: 400 calls of 4 KB bodies wrote some 14 MB into it.
TEST_F(InspectorStorageTest, TheWriteAheadLogStaysBounded) {
    const QString body(4096, QLatin1Char('b'));
    for (int i = 0; i < 400; ++i) {
        NetworkCall call = storedCall(QString::number(i), QStringLiteral("v1/%1").arg(i), 200, 1000 + i);
        call.responseBody = body;
        zt_testing::await(storage->save(call));
        zt_testing::await(storage->prune(NetworkInspector::kDefaultLimit));
    }
    EXPECT_EQ(zt_testing::await(storage->count()), 200);
    EXPECT_LT(QFileInfo(path + "-wal").size(), 8 << 20);
}
