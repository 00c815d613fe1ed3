/*
 * Checks how the session is stored, read back and torn down, using real preference and secret
 * files in the test's folder. Most tests sign in through one helper, perform an action and then
 * look at the getters, the files and the log context together, because a value has to agree in all
 * of them. Credentials belong in the secret file and the rest in the preferences. Sign-out comes
 * in three strengths: staff logout, master logout, and a device reset that depends on a scripted
 * database wipe. The last tests cover the secret file's failure modes and the session's meta data.
 */
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>

#include "auth_test_fixture.h"
#include "zt_auth/domain/sign_in_use_cases.h"
#include "zt_auth/session/session_module.h"
#include "zt_core/config/app_config.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/log_engine.h"

using namespace zt_auth;

namespace {

// The count goes through a pointer because the container creates the object and the test never
// holds it.
struct CountingDeleteCounter : DeleteCounterUseCase {
    int* calls;
    explicit CountingDeleteCounter(int* c) : calls(c) {}
    QCoro::Task<int> call() override {
        ++*calls;
        co_return 3;
    }
};

struct ScriptedWipe : DeleteLocalDatabase {
    // Four ways a wipe can end. A refusal is a Result whose status is false, so a caller that
    // checks only for an Error would take it for a success.
    enum class Outcome { success, refused, error, throws } outcome;
    explicit ScriptedWipe(Outcome o) : outcome(o) {}
    QCoro::Task<zt_core::Resource<zt_core::GenericApiResponse>> deleteLocalDatabase() override {
        // As this is a coroutine, the exception is stored in the task and surfaces where the
        // caller awaits it, not at the call itself.
        if (outcome == Outcome::throws) throw std::runtime_error("disk I/O error");
        if (outcome == Outcome::error) {
            co_return zt_core::Resource<zt_core::GenericApiResponse>(
                zt_core::Error<zt_core::GenericApiResponse>{"Failed to clear local database: locked", -1});
        }
        zt_core::GenericApiResponse answer;
        answer.status = outcome == Outcome::success;
        answer.message = answer.status ? "Success" : "Failed to clear local database: busy";
        co_return zt_core::Resource<zt_core::GenericApiResponse>(
            zt_core::Result<zt_core::GenericApiResponse>{answer});
    }
};

// Both values are distinctive texts, so a search through files and log lines can tell whether
// either appears.
zt_core::ClientInfo sessionTestClient() {
    zt_core::ClientInfo info;
    info.client_id = "client-7";
    info.client_secret = "s3cr3t-client";
    return info;
}

// Every key a signed-in terminal holds, as the sign-in steps write them.
void sessionTestSignIn(SessionManager& s) {
    s.setClientInfo(sessionTestClient());
    s.setToken("tok-abc");
    s.setChainID(11);
    s.setStoreID(22);
    s.setStoreName("Main Street");
    s.setRegionId(5);
    s.setUserId("33");
    s.setUserName("asha");
    s.setRole(true, 2);
    s.setIndustry({zt_core::IndustryType::food, zt_core::IndustrySubType::dedododi});
    s.setDeviceId("dev-9");
    s.setDeviceType("POS");
    s.setPosDate("2024-05-01");
    s.setBatchId("b-1");
}

// Looks in both stores, since a key may live in either: the token is in the secret file, the chain
// id in the preferences.
bool sessionTestHas(const zt_core::AppPreference& prefs, const SessionSecretStore& secrets, const QString& key) {
    return prefs.containKey(key) || secrets.contains(key);
}

}  // namespace

// Nothing is stored, so each getter has to give its default. The absent values differ in kind: ids
// and credentials are empty optionals, while dates and paths are empty strings.
TEST_F(AuthSessionTest, AFirstStartHasNoSession) {
    session().initialize();
    EXPECT_FALSE(session().clientInfo());
    EXPECT_FALSE(session().chainID());
    EXPECT_FALSE(session().storeID());
    EXPECT_FALSE(session().userId());
    EXPECT_FALSE(session().token());
    EXPECT_EQ(session().posDate(), "");
    EXPECT_EQ(session().batchId(), "");
    EXPECT_EQ(session().receiptImagePath(), "");
    EXPECT_EQ(session().industry(), zt_core::Industry::defaultIndustry());
    EXPECT_EQ(session().tavoroTerminalID(), QString("331182"));
    EXPECT_EQ(session().currencyCode(), "INR");
}

// Client id and secret count only as a pair, and so do industry and sub-industry. One half alone
// is ignored and not completed with a guess.
TEST_F(AuthSessionTest, HalfPairsKeepTheirDefaults) {
    prefs->putString("client_id", "client-7");  // no secret beside it
    prefs->putString("industry", "FOOD");       // no sub-industry beside it
    session().initialize();
    EXPECT_FALSE(session().clientInfo());
    EXPECT_EQ(session().industry(), zt_core::Industry::defaultIndustry());
}

TEST_F(AuthSessionTest, TheBusinessDateKeepsItsDatePart) {
    struct Case {
        const char* given;
        const char* stored;
    };
    // Blanks are trimmed before the time is cut off. Cutting " 2024-05-01 " at its first blank
    // without trimming would leave nothing.
    for (const Case& c : {Case{"2024-05-01T00:00:00", "2024-05-01"}, Case{"2024-05-01 10:30:00", "2024-05-01"},
                          Case{" 2024-05-01 ", "2024-05-01"}, Case{"   ", ""}}) {
        session().setPosDate(c.given);
        EXPECT_EQ(session().posDate(), c.stored) << c.given;
        EXPECT_EQ(prefs->getString("posDate"), QString(c.stored)) << c.given;
    }
    // Written past the setter, so it still has its time part; initialize() has to shorten it when
    // reading as well.
    prefs->putString("posDate", "2024-06-02T08:00:00");
    session().initialize();
    EXPECT_EQ(session().posDate(), "2024-06-02");
}

TEST_F(AuthSessionTest, CredentialsLiveInTheOwnerOnlySecretFileAndSurviveARestart) {
    sessionTestSignIn(session());
    EXPECT_FALSE(fileText("preferences.json").contains("tok-abc"));
    EXPECT_FALSE(fileText("preferences.json").contains("s3cr3t-client"));
    EXPECT_TRUE(fileText("session_secrets.json").contains("tok-abc"));
    // In Qt's permission flags 0x0070 covers the group and 0x0007 all others, so the mask leaves
    // nothing only if the owner alone has access.
    EXPECT_EQ(QFileInfo(folder.file("session_secrets.json")).permissions() & 0x0077, QFileDevice::Permissions());
    EXPECT_FALSE(prefs->containKey("token"));

    // A new process: the store is opened again and the session read back.
    SessionSecretStore::open(folder.file("session_secrets.json"));
    // Without clearing the memory, the checks below would pass on values that were never read back
    // from the files.
    session().resetForTesting();
    session().initialize();
    ASSERT_TRUE(session().clientInfo());
    EXPECT_EQ(session().clientInfo()->client_secret, "s3cr3t-client");
    EXPECT_EQ(session().token(), QString("tok-abc"));
    EXPECT_EQ(session().chainID(), 11);
    EXPECT_EQ(session().industry().industrySubType, zt_core::IndustrySubType::dedododi);
    // The shared store must give the same token as the session, since other code can ask it
    // directly.
    EXPECT_EQ(SessionSecretStore::shared()->accessToken(), QString("tok-abc"));
    for (const auto& e : log.logs().events) EXPECT_FALSE(e.message.contains("tok-abc"));
}

// The values are put straight into the preferences, past the session's setters. A single
// initialize() must then both move the credentials and use them: the old file no longer holds
// them, and the client pair is already complete.
TEST_F(AuthSessionTest, ACredentialLeftInThePreferenceFileMovesToTheSecretFile) {
    prefs->putString("token", "old-token");
    prefs->putString("client_id", "client-7");
    prefs->putString("client_secret", "old-secret");
    session().initialize();
    EXPECT_FALSE(prefs->containKey("token"));
    EXPECT_FALSE(prefs->containKey("client_secret"));
    // Checks the file's text as well as the key, so the removal must have reached the disk.
    EXPECT_FALSE(fileText("preferences.json").contains("old-secret"));
    EXPECT_EQ(secrets().clientSecret(), QString("old-secret"));
    EXPECT_EQ(session().token(), QString("old-token"));
    ASSERT_TRUE(session().clientInfo());
}

TEST_F(AuthSessionTest, TheSessionSummaryNeverShowsACredential) {
    std::vector<QString> lines;
    // The sink writes into a local vector by reference, so the previous one is put back before the
    // vector goes away.
    auto previous = zt_core::DevLog::setSink([&lines](const QString& name, const QString& message) {
        lines.push_back(name + ": " + message);
    });
    sessionTestSignIn(session());
    session().initialize();
    zt_core::DevLog::setSink(previous);
    // These two lines prove that the summary was captured at all; on an empty list the loop below
    // would pass without checking anything.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Session: Chain ID: 11"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Session: Client ID: client-7"), lines.end());
    for (const QString& line : lines) {
        EXPECT_FALSE(line.contains("tok-abc") || line.contains("s3cr3t")) << line.toStdString();
    }
}

// The terminal stays registered: token, chain and store remain, in the log context too, so the
// next member of staff can sign in without a new registration.
TEST_F(AuthSessionTest, StaffLogoutRemovesOnlyTheUser) {
    sessionTestSignIn(session());
    session().employeeLogout();
    EXPECT_FALSE(prefs->containKey("user_id"));
    EXPECT_FALSE(prefs->containKey("user_name"));
    EXPECT_FALSE(session().userId());
    EXPECT_TRUE(secrets().contains("token"));
    EXPECT_TRUE(prefs->containKey("chain_id"));
    EXPECT_TRUE(prefs->containKey("store_id"));
    EXPECT_TRUE(zt_logging::LogEngine::instance().globalContext().contains("store_id"));
    EXPECT_FALSE(zt_logging::LogEngine::instance().globalContext().contains("logged_user_id"));
}

TEST_F(AuthSessionTest, MasterLogoutRemovesExactlyTheSessionKeys) {
    int counterDeletes = 0;
    // Registered before the logout, because masterLogout() looks the use case up in the container
    // while it runs.
    zt_core::CoreDependencyInjection::registerFactory<DeleteCounterUseCase>(
        [&counterDeletes] { return std::make_shared<CountingDeleteCounter>(&counterDeletes); });
    int ended = 0;
    session().setSessionEndedListener([&ended] { ++ended; });
    sessionTestSignIn(session());
    // Neither key is written by the sign-in helper; they are added so that the logout has further
    // secrets to remove.
    secrets().put("tavoro_token", "tv-1");
    secrets().put("refresh_token", "rf-1");
    prefs->putBool("initial_sync", true);
    prefs->putString("api_tester_history", "[]");
    prefs->putString("counterID", "4");
    prefs->putString("counterName", "Till 4");
    prefs->putString("ChainReceiptImagePath", "/tmp/logo.png");
    prefs->putString("tavoro_first_name", "Asha");
    prefs->putInt("enableShiftManagement", 1);  // another feature's setting

    // Naming the survivors catches a logout that clears too much, while the loop over
    // masterLogoutKeys() catches one that clears too little.
    const QStringList kept{"region_id", "industry",          "sub_industry",         "device_type",
                           "ChainReceiptImagePath", "tavoro_first_name", "enableShiftManagement", "counterID",
                           "counterName"};
    zt_testing::await(session().masterLogout());

    for (const QString& key : SessionManager::masterLogoutKeys()) {
        EXPECT_FALSE(sessionTestHas(*prefs, secrets(), key)) << key.toStdString();
    }
    for (const QString& key : kept) EXPECT_TRUE(prefs->containKey(key)) << key.toStdString();
    // The counter's keys stay in the preferences but lose their content: "4" becomes an empty
    // text, and the counter name reads as absent.
    EXPECT_EQ(prefs->getString("counterID"), QString());
    EXPECT_EQ(session().counterName(), std::nullopt);
    EXPECT_EQ(counterDeletes, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(session().clientInfo());
    EXPECT_EQ(session().posDate(), "");
    const auto& context = zt_logging::LogEngine::instance().globalContext();
    for (const char* key : {"logged_user_id", "store_name", "store_id", "chain_id", "device_id"}) {
        EXPECT_FALSE(context.contains(key)) << key;
    }
    // The token must be gone from the file on disk and not just from the store in memory.
    EXPECT_FALSE(fileText("session_secrets.json").contains("tok-abc"));
}

TEST_F(AuthSessionTest, MasterLogoutCompletesWhenTheCountersCannotBeDeleted) {
    // No DeleteCounterUseCase registered: the lookup fails, the sign-out does not.
    sessionTestSignIn(session());
    zt_testing::await(session().masterLogout());
    EXPECT_FALSE(session().clientInfo());
    EXPECT_FALSE(prefs->containKey("chain_id"));
    // Exactly one event is expected under this tag, so the failed lookup is reported without
    // stopping the steps that follow it.
    EXPECT_EQ(log.logs().withTag("Session").size(), 1u);
}

TEST_F(AuthSessionTest, DeviceResetClearsEverythingOnlyAfterTheWipeSucceeded) {
    using O = ScriptedWipe::Outcome;
    struct Case {
        O outcome;
        bool cleared;
        const char* message;
    };
    // Messages from a refusal or an Error pass through unchanged. For the exception, whose own
    // text is just "disk I/O error", the session adds the "Failed to clear local database: " in
    // front.
    for (const Case& c : {Case{O::refused, false, "Failed to clear local database: busy"},
                          Case{O::error, false, "Failed to clear local database: locked"},
                          Case{O::throws, false, "Failed to clear local database: disk I/O error"},
                          Case{O::success, true, "Success"}}) {
        // Registering again replaces the factory of the previous round, and the outcome is copied
        // into the lambda.
        zt_core::CoreDependencyInjection::registerFactory<DeleteLocalDatabase>(
            [o = c.outcome] { return std::make_shared<ScriptedWipe>(o); });
        sessionTestSignIn(session());
        // The sign-in helper does not write this key; its removal shows that a reset goes beyond
        // the sign-in data.
        prefs->putString("printer_choice", "usb-1");
        const zt_core::GenericApiResponse answer = zt_testing::await(session().masterLogoutAndDeviceReset());
        EXPECT_EQ(answer.status, c.cleared);
        EXPECT_EQ(answer.message, c.message);
        // One flag decides all four checks: after a failed wipe everything must still be there,
        // after a successful one nothing. A partly cleared terminal would fail either way.
        EXPECT_EQ(prefs->containKey("printer_choice"), !c.cleared);
        EXPECT_EQ(secrets().contains("token"), !c.cleared);
        EXPECT_EQ(session().clientInfo().has_value(), !c.cleared);
        EXPECT_EQ(session().deviceId().has_value(), !c.cleared);
    }
}

// The id and time vary so that the tests can tell calls apart and predict their order; the body
// carries customer data like that of a real request.
zt_core::NetworkCall capturedCall(const QString& id, qint64 atMs) {
    zt_core::NetworkCall call;
    call.id = id;
    call.method = QStringLiteral("POST");
    call.baseUrl = QStringLiteral("http://127.0.0.1:8080/");
    call.path = QStringLiteral("v1/customers");
    call.requestTime = QDateTime::fromMSecsSinceEpoch(atMs);
    call.requestBody = QStringLiteral("{\"name\": \"Asha\", \"phone\": \"9800000001\"}");
    call.statusCode = 200;
    return call;
}

// The inspector's file holds the old store's customers in its bodies: a reset
// that releases the device empties it, one that fails keeps it with the rest;
// either way the inspector goes on capturing.
TEST_F(AuthSessionTest, DeviceResetEmptiesTheNetworkInspectorsFileAndCapturingGoesOn) {
    using O = ScriptedWipe::Outcome;
    struct Case {
        O outcome;
        int callsLeft;
    };
    for (const Case& c : {Case{O::refused, 3}, Case{O::throws, 3}, Case{O::success, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Each outcome gets its own folder, named after its enum value, so refused (1) uses
        // inspector_1/. No round can then count calls left by another.
        const QString path = folder.file(QStringLiteral("inspector_%1/").arg(static_cast<int>(c.outcome)) +
                                         zt_core::SqlNetworkInspectorStorage::kFileName);
        auto storage = zt_testing::await(zt_core::SqlNetworkInspectorStorage::open(path));
        auto& inspector = zt_core::NetworkInspector::instance();
        inspector.init(true, storage);
        for (int i = 0; i < 3; ++i) {
            // Waits for each call to be stored, since a recording still under way would make the
            // counts below uncertain. The added i gives the three calls different times.
            zt_testing::await(inspector.recordAndWait(capturedCall(QStringLiteral("old-%1").arg(i), 1'700'000'000'000 + i)));
        }
        zt_core::CoreDependencyInjection::registerFactory<DeleteLocalDatabase>(
            [o = c.outcome] { return std::make_shared<ScriptedWipe>(o); });
        sessionTestSignIn(session());
        zt_testing::await(session().masterLogoutAndDeviceReset());

        // Read from the file itself, through a second connection.
        {
            auto reader = zt_testing::await(zt_core::SqlNetworkInspectorStorage::open(path));
            EXPECT_EQ(zt_testing::await(reader->count()), c.callsLeft);
            zt_testing::await(reader->close());
        }
        // The inspector's own count must agree with the file; emptying just one of them would show
        // here.
        EXPECT_EQ(inspector.callCount(), c.callsLeft);

        // Its time is later than that of the old calls, so it must come first in a newest-first
        // list. The limit of 10 is above the largest possible number, 3 + 1 = 4.
        zt_testing::await(inspector.recordAndWait(capturedCall(QStringLiteral("new"), 1'800'000'000'000)));
        const std::vector<zt_core::NetworkCall> calls = zt_testing::await(storage->calls(10));
        ASSERT_EQ(calls.size(), static_cast<size_t>(c.callsLeft + 1));
        EXPECT_EQ(calls.front().id, QStringLiteral("new"));
        // The storage is closed and the shared inspector reset, so the next round can set it up
        // with a file of its own.
        zt_testing::await(storage->close());
        inspector.resetForTesting();
    }
}

TEST_F(AuthSessionTest, TheModuleRegistersTheOneInstance) {
    sessionTestSignIn(session());
    zt_testing::await(SessionModule().provide());
    // Compares addresses: the container must hand out the same object that instance() returns, or
    // two sessions could drift apart.
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<SessionManager>().get(), &SessionManager::instance());
    EXPECT_EQ(SessionManager::instance().chainID(), 11);
}

TEST_F(AuthSessionTest, AnUnreadableSecretFileIsSetAsideAndTheTerminalSignsInAgain) {
    QFile file(folder.file("broken_secrets.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{not json");
    // Closing flushes the text to disk before the store reads it.
    file.close();
    SessionSecretStore store(folder.file("broken_secrets.json"));
    EXPECT_FALSE(store.accessToken());
    // The bad content is kept under a new name and not deleted, and the store starts empty,
    // without throwing.
    EXPECT_TRUE(QFileInfo::exists(folder.file("broken_secrets.json.corrupt")));
    EXPECT_EQ(log.logs().withTag("SessionSecretStore").size(), 1u);
}

// A file that exists but cannot be opened keeps its bytes: once it opens
// again the registration is all there. (As root the mode alone does not stop
// a read, so the test reads as nobody for that moment.)
TEST_F(AuthSessionTest, ASecretFileThatCannotBeOpenedIsKeptAndItsSessionComesBack) {
    const QString path = folder.file("locked_secrets.json");
    const QByteArray text = R"({"client_secret":"sec-1","token":"tok-1"})";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Others may read and enter the folder, so after the switch of user the refusal comes from the
    // file's own mode and not from the path to it.
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                         QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                         QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::Permissions()));  // mode 000
    const bool asNobody = ::geteuid() == 0;
    if (asNobody) {
        // Only the effective user changes; the real one stays root, which is what allows the
        // switch back below.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    bool refused = false;
    // The exception is turned into a flag, so the test gets past it and becomes root again before
    // it checks anything.
    try {
        SessionSecretStore store(path);
    } catch (const SessionSecretStoreError&) {
        refused = true;
    }
    if (asNobody) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    EXPECT_TRUE(refused);
    // A file that cannot be opened says nothing about its content, so it must not be set aside as
    // a corrupt one is.
    EXPECT_FALSE(QFileInfo::exists(path + ".corrupt"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte by byte, so even a rewrite with the same values in another layout would fail.
    EXPECT_EQ(file.readAll(), text);
    const SessionSecretStore reopened(path);
    EXPECT_EQ(reopened.clientSecret(), QString("sec-1"));
    EXPECT_EQ(reopened.accessToken(), QString("tok-1"));
}

namespace {

// The flag is copied when the object is built. The factory below reads the test's variable each
// time, so changing it affects the next object created.
struct SessionTestMeta : GetSessionMeta {
    bool fails;
    explicit SessionTestMeta(bool f) : fails(f) {}
    QCoro::Task<zt_core::Resource<zt_core::SessionMeta>> call() override {
        if (fails) {
            co_return zt_core::Resource<zt_core::SessionMeta>(
                zt_core::Error<zt_core::SessionMeta>{"Store not found with store id : 22", -1});
        }
        zt_core::SessionMeta meta;
        meta.chain.chainId = 11;
        meta.chain.companyName = "Asha Foods";
        meta.chain.currencyCode = "AED";
        meta.store.storeId = 22;
        meta.store.storeName = "Main Street (row)";
        meta.device.deviceId = "dev-row";
        co_return zt_core::Resource<zt_core::SessionMeta>(zt_core::Result<zt_core::SessionMeta>{meta});
    }
};

}  // namespace

TEST_F(AuthSessionTest, TheMetaFeedsTheCurrencyAndTheLogContextAndAFailureKeepsTheLastOne) {
    bool fails = true;
    zt_core::CoreDependencyInjection::registerFactory<GetSessionMeta>(
        [&fails] { return std::make_shared<SessionTestMeta>(fails); });
    sessionTestSignIn(session());
    std::vector<QString> lines;
    // Installed after the sign-in, so that the comparison of the whole list below sees nothing but
    // what the meta call writes.
    auto previous = zt_core::DevLog::setSink([&lines](const QString& name, const QString& message) {
        lines.push_back(name + ": " + message);
    });
    // A failed load gives an empty optional and one line in the development log; the currency
    // stays at its default.
    EXPECT_EQ(zt_testing::await(session().meta()), std::nullopt);
    EXPECT_EQ(lines, (std::vector<QString>{"Session_Meta: Store not found with store id : 22"}));
    EXPECT_EQ(session().currencyCode(), "INR");
    fails = false;
    ASSERT_TRUE(zt_testing::await(session().meta()).has_value());
    EXPECT_EQ(session().currencyCode(), "AED");
    const auto& context = zt_logging::LogEngine::instance().globalContext();
    // The row's store name and device id differ from those set at sign-in ("Main Street",
    // "dev-9"), which proves that the meta replaced them in the log context.
    EXPECT_EQ(context["store_name"], "Main Street (row)");
    EXPECT_EQ(context["chain_name"], "Asha Foods");
    EXPECT_EQ(context["device_id"], "dev-row");
    fails = true;
    zt_testing::await(session().getMeta());
    EXPECT_EQ(session().currencyCode(), "AED");  // the previous meta stays
    zt_core::DevLog::setSink(previous);
}

// Without a matching app configuration the stored values are ignored although they are present:
// the name is absent and the terminal id falls back to its default.
TEST_F(AuthSessionTest, TheSiblingAccountIsReadBackOnlyInItsFlavour) {
    prefs->putString("tavoro_first_name", "Asha");
    prefs->putString("tavoroTerminalID", "900001");
    session().initialize();
    EXPECT_FALSE(session().tavoroFirstName());
    EXPECT_EQ(session().tavoroTerminalID(), QString("331182"));

    zt_core::AppConfig tavoro;
    tavoro.appInfo.appName = "Tavoro";
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(
        std::make_shared<zt_core::AppConfig>(tavoro));
    // The values are read again under the new configuration; they had stayed in the preferences in
    // the meantime.
    session().initialize();
    EXPECT_EQ(session().tavoroFirstName(), QString("Asha"));
    EXPECT_EQ(session().tavoroTerminalID(), QString("900001"));
}
