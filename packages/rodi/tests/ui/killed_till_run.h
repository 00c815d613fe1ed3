#pragma once

// A till as a process of its own, stopped with SIGKILL and started again: the
// test binary runs itself with a gtest filter naming the child case and the
// given variables. The child works over `folder()` (its database file and
// preferences), writes a marker file there once it reached the point to be
// killed at, and waits. The next start runs the same case without the
// marker's variable and ends by itself.
//
//   KilledTillRun till("CreditSettlementKillChild.*", {{"ZT_X_URL", url}});
//   ASSERT_TRUE(till.startAndWaitForMarker({{"ZT_X_FIRST", "1"}}));
//   till.kill();
//   ASSERT_EQ(till.runToEnd(), 0);

#include <csignal>
#include <map>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_database/database/db_helper.h"
#include "zt_network/config/network_module.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_testing/database/test_database.h"
#include "zt_testing/test_support.h"

namespace rodi_testing {

class KilledTillRun {
public:
    using Variables = std::map<QString, QString>;
    // The child learns its folder from this variable.
    static constexpr const char* kFolderVariable = "ZT_KILLED_TILL_FOLDER";
    // Written by the child into the folder when it is ready to be killed.
    static constexpr const char* kMarkerName = "killed_till_marker.txt";

    KilledTillRun(QString childFilter, Variables variables) : filter_(std::move(childFilter)) {
        environment_ = zt_testing::childTestEnvironment();
        environment_.insert(QString::fromLatin1(kFolderVariable), folder_.path());
        // A killed run cannot remove the temporary folders it made: they go
        // inside this one, which goes with this object.
        const QString temporary = folder_.file(QStringLiteral("tmp"));
        QDir().mkpath(temporary);
        environment_.insert(QStringLiteral("TMPDIR"), temporary);
        for (const auto& [name, value] : variables) environment_.insert(name, value);
    }
    ~KilledTillRun() {
        for (QProcess* p : {&first_, &second_}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }
    KilledTillRun(const KilledTillRun&) = delete;
    KilledTillRun& operator=(const KilledTillRun&) = delete;

    QString folder() const { return folder_.path(); }
    QString file(const QString& name) const { return folder_.file(name); }

    // The child's side: the folder given to it, empty when this process is
    // not such a child (its case then skips).
    static QString childFolder() { return qEnvironmentVariable(kFolderVariable); }
    // The child's side: tells the parent it may be killed now; `text` is
    // handed to the parent.
    static bool writeMarker(const QString& text) {
        const QString path = childFolder() + QLatin1Char('/') + QString::fromLatin1(kMarkerName);
        QFile part(path + QStringLiteral(".part"));
        if (!part.open(QIODevice::WriteOnly)) return false;
        part.write(text.toUtf8());
        part.close();
        // Renamed whole, so the parent never reads half a marker.
        return QFile::rename(path + QStringLiteral(".part"), path);
    }

    // Starts the first run with these extra variables and waits until its
    // marker is there (false when the child ended first or never wrote it).
    bool startAndWaitForMarker(const Variables& extra = {}, int guardMs = 90000) {
        QProcessEnvironment environment = environment_;
        for (const auto& [name, value] : extra) environment.insert(name, value);
        first_.setProcessEnvironment(environment);
        first_.setProcessChannelMode(QProcess::MergedChannels);
        first_.start(QCoreApplication::applicationFilePath(), arguments());
        if (!first_.waitForStarted(zt_testing::kPatientGuardMs)) return false;
        const QString marker = file(QString::fromLatin1(kMarkerName));
        zt_testing::spinUntil([&] { return QFile::exists(marker) || first_.state() == QProcess::NotRunning; }, guardMs);
        QFile read(marker);
        if (!read.open(QIODevice::ReadOnly)) return false;
        markerText_ = QString::fromUtf8(read.readAll());
        return true;
    }
    QString markerText() const { return markerText_; }
    // What the first run wrote (for a failure's message).
    std::string firstOutput() { return first_.readAll().toStdString(); }

    // SIGKILL to the first run; true when it ended by that signal.
    bool kill() {
        ::kill(static_cast<pid_t>(first_.processId()), SIGKILL);
        if (!first_.waitForFinished(zt_testing::kPatientGuardMs)) return false;
        return first_.exitStatus() == QProcess::CrashExit;
    }

    // The next start over the same folder, run to its end; its exit code
    // (-1 when it did not end in time or crashed).
    int runToEnd(const Variables& extra = {}, int guardMs = 90000) {
        QProcessEnvironment environment = environment_;
        for (const auto& [name, value] : extra) environment.insert(name, value);
        second_.setProcessEnvironment(environment);
        second_.setProcessChannelMode(QProcess::MergedChannels);
        second_.start(QCoreApplication::applicationFilePath(), arguments());
        if (!second_.waitForStarted(zt_testing::kPatientGuardMs)) return -1;
        zt_testing::spinUntil([&] { return second_.state() == QProcess::NotRunning; }, guardMs);
        if (second_.state() != QProcess::NotRunning || second_.exitStatus() != QProcess::NormalExit) return -1;
        return second_.exitCode();
    }
    std::string secondOutput() { return second_.readAll().toStdString(); }

private:
    QStringList arguments() const { return {QStringLiteral("--gtest_filter=") + filter_}; }

    QString filter_;
    zt_testing::TempFolder folder_;
    QProcessEnvironment environment_;
    QProcess first_;
    QProcess second_;
    QString markerText_;
};

// What the back office received of one kept post: once when the till was
// killed before it, at least twice after a lost answer (the client may have
// asked again), and always under the kept key.
template <typename Requests>
void expectOnePostUnderItsKey(const Requests& posts, bool afterLostAnswer, const QString& key) {
    if (afterLostAnswer) {
        EXPECT_GE(posts.size(), 2u);
    } else {
        EXPECT_EQ(posts.size(), 1u);
    }
    for (const auto& post : posts) EXPECT_EQ(QString::fromUtf8(post.header("Idempotency-Key")), key);
}

// The child's side: the till's database file and preferences in `folder`,
// its back office at `baseUrl` and its outbox. With `anHourLater` (a next
// start) the outbox's clock stands an hour ahead, so what the killed run left
// waiting is due at once.
struct KilledTillChild {
    KilledTillChild(const QString& folder, const QString& baseUrl, bool anHourLater) {
        zt_testing::useTestDatabase(folder);
        zt_database::DbHelper::instance().init();
        db = zt_database::DbHelper::instance().db();
        zt_core::SharedPrefImpl::initSync(folder + QStringLiteral("/preferences.json"));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
        zt_network::NetworkModuleSettings settings;
        settings.baseUrl = baseUrl;
        settings.preferences = prefs;
        api = zt_network::NetworkModule(settings).buildApiService();
        const QDateTime shift = anHourLater ? QDateTime::currentDateTime().addSecs(3600) : QDateTime();
        clock = [shift] { return shift.isValid() ? shift : QDateTime::currentDateTime(); };
        dao = std::make_shared<zt_database::SyncOutboxDao>(db, clock);
        engine = std::make_shared<zt_sync::SyncEngine>(dao, clock);
    }

    // The next start's end: true once the outbox has sent all that waited
    // (its handlers registered by the caller); closes the preferences.
    bool sendsAllThatWaits(int guardMs = 60000) {
        const bool sent = zt_testing::spinUntil(
            [&] { return !engine->isFlushing() && zt_testing::await(dao->getPendingCount()) == 0; }, guardMs);
        zt_core::SharedPrefImpl::close();
        return sent;
    }

    std::shared_ptr<zt_database::AppDatabase> db;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
    std::shared_ptr<zt_network::ApiService> api;
    zt_database::DaoClock clock;
    std::shared_ptr<zt_database::SyncOutboxDao> dao;
    std::shared_ptr<zt_sync::SyncEngine> engine;
};

}  // namespace rodi_testing
