#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "zt_core/network/http_interceptor.h"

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

    // A captured body keeps at most this many bytes of its text.
    static constexpr qsizetype kCapturedBodyBytes = 256 * 1024;
    // While at least one capture is open (a sync step runs with the
    // developer's debug actions on), answers are kept by their endpoint.
    void beginCapture() { ++capturing_; }
    void endCapture() {
        if (capturing_ > 0) --capturing_;
    }
    bool capturing() const { return capturing_ > 0; }
    // Keeps the body under the endpoint when a capture is open, redacted.
    void capture(const QString& endpoint, const QString& body);
    // The body as it is kept: in JSON, the value of every key whose name
    // holds "token", "secret" or "password" (any case, any depth) replaced
    // by "••••"; then cut to kCapturedBodyBytes. A text that is not JSON is
    // kept as it is, cut alike.
    static QString redactedBody(const QString& body);

    // What the manual sync page's debug action shows for one sync step: the
    // first response found for its endpoints, in order, or the reason there
    // is none. `stepTypeName` is the step's type name ("ProductSync").
    QString debugText(const QString& stepTypeName, const QStringList& endpoints) const;

private:
    ManualSyncDebugManager() = default;
    std::vector<std::pair<QString, QString>> entries_;
    int capturing_ = 0;
};

// Hands every answer's body to the debug store, which keeps it only while a
// capture is open.
class ManualSyncCaptureInterceptor : public HttpInterceptor {
public:
    QCoro::Task<ResponseOutcome> onResponse(HttpResponse response) override;
};

}  // namespace zt_core
