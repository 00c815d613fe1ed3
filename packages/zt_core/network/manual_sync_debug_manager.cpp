/*
 * Keeps captured answer bodies in memory by endpoint and finds them again for display. The
 * interceptor turns an answer into text and calls capture, which redacts and shortens it and
 * stores it through put; debugText later reads it through getResponse. All of them work on one
 * process-wide store, whose entries outlast the capture until they are replaced or cleared.
 */
#include "zt_core/network/manual_sync_debug_manager.h"

#include "zt_core/json/json.h"
#include "zt_core/json/json_parse.h"

namespace zt_core {

ManualSyncDebugManager& ManualSyncDebugManager::instance() {
    static ManualSyncDebugManager manager;
    return manager;
}

void ManualSyncDebugManager::put(const QString& endpoint, const QString& response) {
    // A replaced entry keeps its place in the list, and getResponse's partial match depends on
    // that order.
    for (auto& [k, v] : entries_) {
        if (k == endpoint) {
            v = response;
            return;
        }
    }
    entries_.emplace_back(endpoint, response);
}

std::optional<QString> ManualSyncDebugManager::getResponse(const QString& endpoint) const {
    // The exact pass runs to its end first: with "api/products/list" stored before "api/products",
    // asking for "api/products" gives the second.
    for (const auto& [k, v] : entries_) {
        if (k == endpoint) return v;
    }
    const QString needle = endpoint.toLower();
    // Every text contains the empty one, so an empty endpoint without an exact match gets the
    // first entry stored.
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
        // A response stored as empty text counts as found and ends the search.
        if (auto response = getResponse(endpoint)) return *response;
    }
    return QStringLiteral("No captured response for endpoints: ") + endpoints.join(QStringLiteral(", "));
}

namespace {

bool isCapturedSecretKey(const std::string& key) {
    const QString name = QString::fromStdString(key).toLower();
    return name.contains(QStringLiteral("token")) || name.contains(QStringLiteral("secret")) ||
           name.contains(QStringLiteral("password"));
}

// Depth-first over an explicit stack: a deep reply cannot exhaust the call stack.
void redactCapturedJson(Json& root) {
    // The pointers stay valid because the walk overwrites values in place and neither adds nor
    // removes members.
    std::vector<Json*> pending{&root};
    while (!pending.empty()) {
        Json* value = pending.back();
        pending.pop_back();
        if (value->is_object()) {
            for (auto it = value->begin(); it != value->end(); ++it) {
                // A secret key's whole value is replaced, object or array included, so nothing
                // beneath it is visited.
                if (isCapturedSecretKey(it.key())) {
                    *it = "\u2022\u2022\u2022\u2022";
                } else if (it->is_structured()) {
                    pending.push_back(&*it);
                }
            }
        } else if (value->is_array()) {
            for (Json& item : *value) {
                if (item.is_structured()) pending.push_back(&item);
            }
        }
    }
}

}  // namespace

// Redaction comes before the cut, since JSON cut short would no longer parse and its keys could
// not be found. A lone JSON string or number has no keys and keeps its received text.
QString ManualSyncDebugManager::redactedBody(const QString& body) {
    QString kept = body;
    Json value =
        parseJsonTextOrLog(body.toStdString(), QStringLiteral("A captured body"), QStringLiteral("ManualSyncDebug"));
    if (!value.is_discarded() && value.is_structured()) {
        redactCapturedJson(value);
        kept = QString::fromStdString(value.dump());
    }
    const QByteArray bytes = kept.toUtf8();
    if (bytes.size() <= kCapturedBodyBytes) return kept;
    // Cut on a character's first byte, so no half character is left.
    qsizetype end = kCapturedBodyBytes;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
    // If a three-byte character starts at byte 262143, the limit of 262144 falls on its second
    // byte; end steps back to 262143 and the character is dropped whole.
    return QString::fromUtf8(bytes.left(end));
}

void ManualSyncDebugManager::capture(const QString& endpoint, const QString& body) {
    if (!capturing()) return;
    put(endpoint, redactedBody(body));
}

QCoro::Task<ResponseOutcome> ManualSyncCaptureInterceptor::onResponse(HttpResponse response) {
    auto& store = ManualSyncDebugManager::instance();
    // capture checks this again; asking here first spares turning the body into text when no
    // capture is open.
    if (store.capturing()) {
        QString body;
        if (bodyKeptRaw(response)) {
            body = QString::fromUtf8(response.rawBody);
        } else if (const auto* json = std::get_if<Json>(&response.data)) {
            body = QString::fromStdString(json->dump());
        } else if (const auto* text = std::get_if<QString>(&response.data)) {
            body = *text;
        }
        // An answer without a body is stored as empty text, replacing what the same path held
        // before.
        store.capture(response.request.path, body);
    }
    co_return std::move(response);
}

}  // namespace zt_core
