#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

#include <qcoro/qcorotask.h>

#include "zt_core/network/http_request.h"
#include "zt_core/network/network_call.h"
#include "zt_core/network/network_inspector_storage.h"

namespace zt_core {

// The in-app record of HTTP calls for developers and support staff: when
// enabled, every call of a client built with the inspector goes into its
// storage, newest `limit()` kept.
class NetworkInspector : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultLimit = 200;

    static NetworkInspector& instance();

    // Keeps both and refreshes the call count in the background.
    void init(bool enabled, std::shared_ptr<NetworkInspectorStorage> storage);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    int limit() const { return limit_; }
    std::shared_ptr<NetworkInspectorStorage> storage() const { return storage_; }

    int callCount() const { return callCount_; }
    // The list page sets it to 0 when it has cleared the store.
    void setCallCount(int count);
    // Drops the storage (recording stops storing; the flag stays) and hands
    // it over, for a caller that closes its file.
    std::shared_ptr<NetworkInspectorStorage> detachStorage();
    const std::optional<NetworkCall>& lastCall() const { return lastCall_; }
    void setListener(std::function<void(const NetworkCall&)> listener) { listener_ = std::move(listener); }

    // Stores a call without being awaited; failures are swallowed, so
    // recording never disturbs a request.
    void record(NetworkCall call);
    // The same, for whoever needs to know when it is written.
    QCoro::Task<void> recordAndWait(NetworkCall call);

    // A request that sends a recorded call again. The stored headers are the
    // masked ones, so every secret header is left out: the client's own
    // interceptors add the current session's credentials. A request body
    // stored cut (a long one keeps only its first kilobytes) cannot be sent
    // again: none is given, and `refusal`, when given, says why.
    static std::optional<HttpRequest> replayRequest(const NetworkCall& call, QString* refusal = nullptr);

    // Back to the state of a new process.
    void resetForTesting();

signals:
    void callCountChanged(int count);
    void lastCallChanged();

private:
    NetworkInspector() = default;
    QCoro::Task<void> refreshCount();

    bool enabled_ = false;
    int limit_ = kDefaultLimit;
    std::shared_ptr<NetworkInspectorStorage> storage_;
    int callCount_ = 0;
    std::optional<NetworkCall> lastCall_;
    std::function<void(const NetworkCall&)> listener_;
};

}  // namespace zt_core
