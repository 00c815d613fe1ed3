/*
 * Gives shell tests a machine of their own: each test starts from reset process-wide singletons
 * and a ShellEnvironment whose folders, device, build data and clock come from the fixture. SetUp
 * hands that environment to the AppManager but does not initialize it, so a derived fixture or the
 * test calls initialize and can replace the environment before that. TearDown clears the database
 * while its environment is still registered and resets the singletons afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDir>

#include "zt_app_shell/src/app_manager.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_database/database/database_environment.h"
#include "zt_database/database/db_helper.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

// The program's own database environment (names from the configuration)
// with the folders of the test; `fail` makes every folder look-up throw.
class ShellTestDatabaseEnvironment : public zt_database::AppConfigDatabaseEnvironment {
public:
    ShellTestDatabaseEnvironment(QString documents, std::shared_ptr<bool> fail)
        : documents_(std::move(documents)), fail_(std::move(fail)) {}
    QString documentsFolder() const override {
        // The flag is read at each call, so a test can turn the failure on or off after this
        // object was built.
        if (*fail_) throw std::runtime_error("documents folder unavailable");
        return documents_;
    }
    QString temporaryFolder() const override { return documents_ + QStringLiteral("/tmp"); }

private:
    QString documents_;
    std::shared_ptr<bool> fail_;
};

// A machine of the test's own: its folders, device, build and clock; the
// developer console collected.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        zt_core::CoreDependencyInjection::locator().reset();
        zt_auth::SessionManager::instance().resetForTesting();
        auto& manager = zt_app_shell::AppManager::instance();
        manager.resetForTesting();
        manager.setEnvironment(environment());
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture is destroyed.
        previousSink_ = zt_core::DevLog::setSink(
            [this](const QString& name, const QString& message) { console.push_back(name + ": " + message); });
    }
    void TearDown() override {
        // A test that never initialized the manager has no database environment registered and
        // skips the clearing. It has to run before the locator reset below, which drops the
        // registration.
        if (zt_core::CoreDependencyInjection::isRegistered<zt_database::DatabaseEnvironment>()) {
            zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
        }
        zt_core::DevLog::setSink(previousSink_);
        zt_logging::LogEngine::instance().resetForTesting();
        zt_app_shell::AppManager::instance().resetForTesting();
        zt_auth::SessionManager::instance().resetForTesting();
        zt_core::CoreDependencyInjection::locator().reset();
        zt_core::SharedPrefImpl::close();
    }

    zt_app_shell::ShellEnvironment environment() {
        zt_app_shell::ShellEnvironment env;
        env.preferencesFile = folder.file("preferences.json");
        env.secretsFile = folder.file("session_secrets.json");
        zt_core::DevicePlatform device;
        device.appName = [] { return QStringLiteral("Sellory POS"); };
        device.appVersion = [] { return QStringLiteral("1.2.3"); };
        device.computerName = [] { return QStringLiteral("till-1"); };
        device.productName = [] { return QStringLiteral("Debian"); };
        device.deviceId = [] { return QStringLiteral("machine-42"); };
        env.devicePlatform = device;
        env.buildMetadata = zt_app_shell::BuildMetadata{"2026-01-02T03:04:05Z", "ab12cd", "rodi", "77"};
        const QString documents = documentsFolder();
        // The closure copies the shared pointer, not the bool, so writing *failFolders later also
        // reaches environments already handed out.
        auto fail = failFolders;
        env.databaseEnvironment = [documents, fail] {
            return std::make_shared<ShellTestDatabaseEnvironment>(documents, fail);
        };
        env.logFiles.documentsFolder = [documents] { return documents; };
        // Reads the member at each call: a test moves the token clock by assigning nowMs.
        env.tokenClock = [this] { return nowMs; };
        // Copied by value, unlike the clock: a later change of backOfficeUrl needs a new
        // environment() passed to setEnvironment.
        env.backOfficeUrl = backOfficeUrl;
        return env;
    }
    QString documentsFolder() const { return folder.path() + QStringLiteral("/documents"); }
    // Compares the whole line in the form the sink builds, name, colon, blank, message; a part of
    // a line does not match.
    bool consoleHas(const QString& line) const {
        return std::find(console.begin(), console.end(), line) != console.end();
    }
    std::vector<QString> consoleStartingWith(const QString& prefix) const {
        std::vector<QString> out;
        for (const QString& line : console) {
            if (line.startsWith(prefix)) out.push_back(line);
        }
        return out;
    }
    static zt_app_shell::AppManager& manager() { return zt_app_shell::AppManager::instance(); }

    zt_testing::TempFolder folder;
    zt_testing::LogCapture log;
    std::shared_ptr<bool> failFolders = std::make_shared<bool>(false);
    qint64 nowMs = 0;
    QString backOfficeUrl;  // set before SetUp to reach a simulator
    std::vector<QString> console;

private:
    zt_core::DevLog::Sink previousSink_;
};
