#include "zt_core/network/network_inspector_start.h"

#include "zt_core/network/caught_failure.h"
#include "zt_core/network/network_inspector.h"
#include "zt_core/network/sql_network_inspector_storage.h"
#include "zt_core/preference/app_preference.h"

namespace zt_core {

QCoro::Task<void> startNetworkInspector(const AppPreference& preferences, QString filePath,
                                        std::function<void(const NetworkCall&)> listener) {
    try {
        const bool enabled = preferences.getBool(QString::fromLatin1("enable_chucker"));
        std::shared_ptr<SqlNetworkInspectorStorage> storage = co_await SqlNetworkInspectorStorage::open(filePath);
        auto& inspector = NetworkInspector::instance();
        inspector.init(enabled, storage);
        inspector.setListener(std::move(listener));
    } catch (const std::exception& e) {
        reportCaughtFailure(QString::fromUtf8(e.what()), QString::fromLatin1("NetworkInspector"));
    }
}

bool networkInspectorPeekEnabled(const AppPreference& preferences) {
    const QString key = QStringLiteral("inspector_peek");
    return preferences.getBool(key, true);
}

void seedNetworkDeveloperDefaults(AppPreference& preferences, const QString& environment) {
    const bool on = environment == QLatin1String("dev");
    for (const char* key : {"log_request_body", "log_response_body", "log_header", "enable_chucker"}) {
        preferences.seedBool(QString::fromLatin1(key), on);
    }
}

}  // namespace zt_core
