/*
 * Gives tests a clean start over state that outlives a single test: the service locator, the
 * preference store, the secret store and the session singleton.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>

#include "zt_auth/session/session_manager.h"
#include "zt_auth/session/session_secret_store.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

// A fresh preference file, secret file and session per test, the preference
// store registered in the locator and the log collected.
class AuthSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The locator is emptied before anything is registered, since a reset afterwards would
        // drop the new preference store.
        zt_core::CoreDependencyInjection::locator().reset();
        zt_core::SharedPrefImpl::initSync(folder.file("preferences.json"));
        zt_auth::SessionSecretStore::open(folder.file("session_secrets.json"));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
        session().resetForTesting();
    }
    void TearDown() override {
        // The session and the locator are cleared first, and the preference file is closed last.
        session().resetForTesting();
        zt_core::CoreDependencyInjection::locator().reset();
        zt_core::SharedPrefImpl::close();
    }

    static zt_auth::SessionManager& session() { return zt_auth::SessionManager::instance(); }
    zt_auth::SessionSecretStore& secrets() { return *zt_auth::SessionSecretStore::shared(); }
    QByteArray fileText(const QString& name) {
        QFile file(folder.file(name));
        // A file that cannot be opened and an empty file both give empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    zt_testing::TempFolder folder;
    zt_testing::LogCapture log;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};
