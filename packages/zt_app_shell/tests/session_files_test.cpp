#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "shell_test_fixture.h"
#include "tools/backoffice_sim/core/back_office.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_app_shell/src/session_files.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/preference/app_preference.h"

using namespace zt_app_shell;

namespace {

// Whether any request the office received carries the text, in its body,
// its path or a header.
bool sessionFilesOfficeSaw(const backoffice_sim::BackOffice& office, const QByteArray& text) {
    for (const auto& request : office.requests()) {
        if (request.body.contains(text) || request.path.toUtf8().contains(text)) return true;
        for (const auto& header : request.headers) {
            if (header.second.contains(text)) return true;
        }
    }
    return false;
}

void sessionFilesWrite(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

// The session's files in the application data folder of the test, one set
// per environment; the environment of each start is chosen as scripts/run
// chooses it.
class SessionFilesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        for (auto* office : {&dev, &staging}) {
            QString error;
            ASSERT_TRUE(office->start(&error)) << error.toStdString();
        }
    }
    void TearDown() override {
        for (auto* office : {&dev, &staging}) backoffice_sim::testing::expectNoFindings(*office);
        qunsetenv("SELLORY_ENVIRONMENT");
        ShellTest::TearDown();
    }
    QString appData() const { return folder.path() + QStringLiteral("/appdata"); }
    // A start of the program in `env`, its back office on loopback.
    void startIn(const QString& env, const backoffice_sim::BackOffice& office) {
        talkTo(office);
        qputenv("SELLORY_ENVIRONMENT", env.toUtf8());
        zt_testing::await(manager().initialize({"en"}, {}));
    }
    // The session's files in the test's application data folder, the back
    // office on loopback.
    void talkTo(const backoffice_sim::BackOffice& office) {
        ShellEnvironment shell = environment();
        shell.preferencesFile.clear();
        shell.secretsFile.clear();
        shell.sessionFolder = appData();
        shell.backOfficeUrl = office.baseUrl().toString();
        manager().setEnvironment(shell);
    }
    static zt_auth::SessionManager& session() { return zt_auth::SessionManager::instance(); }
    // The token renewal, as a refused request would start it; without client
    // credentials it fails before any request.
    void renewTheToken() {
        try {
            zt_testing::await(manager().refreshToken());
        } catch (const std::exception&) {
        }
    }

    backoffice_sim::BackOffice dev;
    backoffice_sim::BackOffice staging;
};

TEST_F(SessionFilesTest, EachEnvironmentKeepsItsOwnCredentialsAndStagingNeverReceivesTheDevSecret) {
    startIn("dev", dev);
    zt_core::ClientInfo client;
    client.client_id = "client-dev";
    client.client_secret = "secret-dev";
    session().setClientInfo(client);
    session().setChainID(3);
    session().setStoreID(11);
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool("initial_sync", true);
    renewTheToken();
    EXPECT_TRUE(sessionFilesOfficeSaw(dev, "secret-dev")) << "the recorder sees a secret that is sent";
    EXPECT_TRUE(QFile::exists(appData() + "/rodi/dev/session_secrets.json"));

    // A start in staging: none of the dev session, and nothing sent with it.
    startIn("staging", staging);
    EXPECT_FALSE(session().clientInfo().has_value());
    EXPECT_FALSE(session().chainID().has_value());
    EXPECT_FALSE(session().initialSyncDone());
    renewTheToken();
    EXPECT_FALSE(sessionFilesOfficeSaw(staging, "secret-dev"));

    // Back in dev the terminal is still registered there.
    startIn("dev", dev);
    ASSERT_TRUE(session().clientInfo().has_value());
    EXPECT_EQ(session().clientInfo()->client_secret, "secret-dev");
    EXPECT_TRUE(session().initialSyncDone());

    // A switch to staging signs out first; then the renewal has nothing to send.
    talkTo(staging);
    zt_testing::await(manager().switchAppAndEnv("rodi", "staging"));
    EXPECT_FALSE(session().clientInfo().has_value());
    renewTheToken();
    EXPECT_FALSE(sessionFilesOfficeSaw(staging, "secret-dev"));
}

// An older version's one set goes to the environment whose database it was
// last used with, so the upgrade signs no one out; a start elsewhere is
// signed out.
TEST_F(SessionFilesTest, AnOlderSingleSetMovesToTheEnvironmentItWasMadeFor) {
    sessionFilesWrite(appData() + "/preferences.json",
                      R"({"client_id": "client-s", "chain_id": 3, "store_id": 11, "initial_sync": true})");
    sessionFilesWrite(appData() + "/preferences.json.counters", R"({"invoiceNumber": 41})");
    sessionFilesWrite(appData() + "/session_secrets.json", R"({"client_secret": "secret-s"})");
    sessionFilesWrite(documentsFolder() + "/.rodi/dev/db.sqlite", "");
    sessionFilesWrite(documentsFolder() + "/.rodi/staging/db.sqlite", "");
    QFile devDb(documentsFolder() + "/.rodi/dev/db.sqlite");
    ASSERT_TRUE(devDb.open(QIODevice::ReadWrite));
    ASSERT_TRUE(devDb.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    devDb.close();

    startIn("prod", dev);
    EXPECT_FALSE(session().clientInfo().has_value());
    EXPECT_TRUE(consoleHas("AppManager: The session files moved to environment staging"));
    EXPECT_FALSE(QFile::exists(appData() + "/preferences.json"));
    EXPECT_TRUE(QFile::exists(appData() + "/rodi/staging/preferences.json.counters"));

    startIn("staging", staging);
    ASSERT_TRUE(session().clientInfo().has_value());
    EXPECT_EQ(session().clientInfo()->client_secret, "secret-s");
    EXPECT_EQ(session().storeID(), std::optional<qint64>(11));
    EXPECT_TRUE(session().initialSyncDone());
}

TEST(SessionFileSet, WithoutADatabaseTheSetGoesToTheEnvironmentStartedAndAnOccupiedTargetKeepsIt) {
    zt_testing::TempFolder folder;
    sessionFilesWrite(folder.file("preferences.json"), "{}");
    const auto none = [](const QString&) -> qint64 { return -1; };
    EXPECT_EQ(moveSingleSessionSet(folder.path(), "rodi", {"dev", "staging", "prod"}, "prod", none), "prod");
    EXPECT_TRUE(QFile::exists(folder.file("rodi/prod/preferences.json")));
    sessionFilesWrite(folder.file("preferences.json"), "{}");
    EXPECT_EQ(moveSingleSessionSet(folder.path(), "rodi", {"dev", "staging", "prod"}, "prod", none), "");
    EXPECT_TRUE(QFile::exists(folder.file("preferences.json")));
    EXPECT_EQ(SessionFiles::in(folder.path(), "Rodi", "DEV").secrets, folder.file("rodi/dev/session_secrets.json"));
}
