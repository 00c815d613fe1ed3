#include "zt_app_shell/src/network_inspector/inspector_start.h"

#include <QDir>

#include "zt_app_shell/src/network_inspector/network_inspector_overlays.h"
#include "zt_core/network/caught_failure.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/network_inspector_start.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/database/db_helper.h"

namespace zt_app_shell {

namespace {

const QString kTag = QStringLiteral("NetworkInspector");

// The start ran in this process: a switch opens the file of the new folder
// then, also when the start's file could not be opened (a file that is no
// database goes with the old folder).
bool& startedInThisProcess() {
    static bool started = false;
    return started;
}

// Read at each call: a switch replaces the preference store.
void peekForRecordedCall(const zt_core::NetworkCall& call) {
    try {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        if (!zt_core::networkInspectorPeekEnabled(*prefs)) return;
    } catch (const std::exception&) {
        return;
    }
    NetworkInspectorPeek::show(call);
}

}  // namespace

QString networkInspectorFilePath() {
    return QDir(zt_database::DbHelper::dataFolder())
        .filePath(QString::fromLatin1(zt_core::SqlNetworkInspectorStorage::kFileName));
}

QCoro::Task<void> initNetworkInspector() {
    startedInThisProcess() = true;
    try {
        zt_core::SqlNetworkInspectorStorage::removeLegacyFile();
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        auto starting = zt_core::startNetworkInspector(*prefs, networkInspectorFilePath(), &peekForRecordedCall);
        co_await std::move(starting);
    } catch (const std::exception& e) {
        zt_core::reportCaughtFailure(QString::fromUtf8(e.what()), kTag);
    }
}

QCoro::Task<bool> closeNetworkInspectorFile() {
    auto storage = zt_core::NetworkInspector::instance().detachStorage();
    auto sql = std::dynamic_pointer_cast<zt_core::SqlNetworkInspectorStorage>(storage);
    if (!sql) co_return false;
    try {
        auto closing = sql->close();
        co_await std::move(closing);
    } catch (const std::exception& e) {
        zt_core::reportCaughtFailure(QString::fromUtf8(e.what()), kTag);
    }
    co_return true;
}

QCoro::Task<void> reopenNetworkInspectorFile() {
    if (!startedInThisProcess()) co_return;
    try {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        auto& inspector = zt_core::NetworkInspector::instance();
        auto opening = zt_core::SqlNetworkInspectorStorage::open(networkInspectorFilePath());
        std::shared_ptr<zt_core::SqlNetworkInspectorStorage> storage = co_await std::move(opening);
        inspector.init(prefs->getBool(QStringLiteral("enable_chucker")), storage);
        // A start whose file failed set no listener.
        inspector.setListener(&peekForRecordedCall);
    } catch (const std::exception& e) {
        zt_core::reportCaughtFailure(QString::fromUtf8(e.what()), kTag);
    }
}

void showNetworkInspectorBubbleIfChosen() {
    try {
        const auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
        if (prefs->getBool(QStringLiteral("inspector_bubble"))) NetworkInspectorBubble::show();
    } catch (const std::exception& e) {
        zt_core::reportCaughtFailure(QString::fromUtf8(e.what()), kTag);
    }
}

}  // namespace zt_app_shell
