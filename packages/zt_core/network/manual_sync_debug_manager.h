#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

namespace zt_core {

// Responses captured per endpoint for the manual sync page's debug action.
class ManualSyncDebugManager {
public:
    static ManualSyncDebugManager& instance();

    // Keeps the response under exactly that endpoint (a later one replaces it).
    void put(const QString& endpoint, const QString& response);
    // The response stored under exactly `endpoint`; else the first stored
    // endpoint, in the order stored, whose lower-case text contains the
    // lower-case `endpoint`; else none.
    std::optional<QString> getResponse(const QString& endpoint) const;
    void clear() { entries_.clear(); }

    // What the manual sync page's debug action shows for one sync step: the
    // first response found for its endpoints, in order, or the reason there
    // is none. `stepTypeName` is the step's type name ("ProductSync").
    QString debugText(const QString& stepTypeName, const QStringList& endpoints) const;

private:
    ManualSyncDebugManager() = default;
    std::vector<std::pair<QString, QString>> entries_;
};

}  // namespace zt_core
