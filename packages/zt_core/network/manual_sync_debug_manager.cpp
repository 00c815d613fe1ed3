#include "zt_core/network/manual_sync_debug_manager.h"

namespace zt_core {

ManualSyncDebugManager& ManualSyncDebugManager::instance() {
    static ManualSyncDebugManager manager;
    return manager;
}

void ManualSyncDebugManager::put(const QString& endpoint, const QString& response) {
    for (auto& [k, v] : entries_) {
        if (k == endpoint) {
            v = response;
            return;
        }
    }
    entries_.emplace_back(endpoint, response);
}

std::optional<QString> ManualSyncDebugManager::getResponse(const QString& endpoint) const {
    for (const auto& [k, v] : entries_) {
        if (k == endpoint) return v;
    }
    const QString needle = endpoint.toLower();
    for (const auto& [k, v] : entries_) {
        if (k.toLower().contains(needle)) return v;
    }
    return std::nullopt;
}

QString ManualSyncDebugManager::debugText(const QString& stepTypeName, const QStringList& endpoints) const {
    if (endpoints.isEmpty()) {
        QString step = stepTypeName;
        step.remove(QStringLiteral("Sync"));
        return QStringLiteral("No API endpoints defined for ") + step;
    }
    for (const QString& endpoint : endpoints) {
        if (auto response = getResponse(endpoint)) return *response;
    }
    return QStringLiteral("No captured response for endpoints: ") + endpoints.join(QStringLiteral(", "));
}

}  // namespace zt_core
