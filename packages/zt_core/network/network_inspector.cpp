/*
 * Records HTTP calls in a replaceable storage and turns a recorded call back into a request.
 * record starts recordAndWait without waiting for it; that coroutine writes through the storage,
 * then updates the cached count and last call and notifies observers. The storage may be swapped
 * or detached while a coroutine is suspended, so each coroutine holds its own pointer and drops
 * its results when the member no longer matches.
 */
#include "zt_core/network/network_inspector.h"

#include <utility>

#include <QUrl>
#include <QUrlQuery>

#include "zt_core/json/json_parse.h"
#include "zt_core/network/http_masking.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_core {

NetworkInspector& NetworkInspector::instance() {
    static NetworkInspector* inspector = new NetworkInspector();  // lives as long as the process
    return *inspector;
}

void NetworkInspector::init(bool enabled, std::shared_ptr<NetworkInspectorStorage> storage) {
    enabled_ = enabled;
    // refreshCount copies storage_ when it starts, so the new storage has to be in place before
    // it.
    storage_ = std::move(storage);
    limit_ = kDefaultLimit;
    zt_logging::runGuarded(refreshCount(), QStringLiteral("NetworkInspector"));
}

void NetworkInspector::setCallCount(int count) {
    if (callCount_ == count) return;
    callCount_ = count;
    emit callCountChanged(callCount_);
}

// A recording already under way holds its own reference and may still write to the storage handed
// over here.
std::shared_ptr<NetworkInspectorStorage> NetworkInspector::detachStorage() { return std::exchange(storage_, nullptr); }

QCoro::Task<void> NetworkInspector::refreshCount() {
    auto storage = storage_;
    if (!storage) co_return;
    try {
        const int count = co_await storage->count();
        // The number belongs to a storage that has been replaced, so it must not overwrite the new
        // one's count.
        if (storage != storage_) co_return;
        callCount_ = count;
        emit callCountChanged(callCount_);
    } catch (...) {
        // The count is a convenience of the screens; a failure leaves the last one.
    }
}

void NetworkInspector::record(NetworkCall call) {
    zt_logging::runGuarded(recordAndWait(std::move(call)), QStringLiteral("NetworkInspector"));
}

// The call is taken by value because record returns while this coroutine may still be suspended;
// the frame needs its own copy.
QCoro::Task<void> NetworkInspector::recordAndWait(NetworkCall call) {
    auto storage = storage_;
    if (!storage || !enabled_) co_return;
    try {
        co_await storage->save(call);
        // The order matters: with 200 calls stored and a limit of 200, saving makes 201, pruning
        // brings back 200, and the count taken last reports 200.
        co_await storage->prune(limit_);
        const int count = co_await storage->count();
        if (storage != storage_) co_return;
        callCount_ = count;
        emit callCountChanged(callCount_);
        lastCall_ = call;
        emit lastCallChanged();
        // Inside the try, so an exception from the listener is swallowed too; the call is stored
        // by then.
        if (listener_) listener_(call);
    } catch (...) {
        // Recording must never disturb the app.
    }
}

std::optional<HttpRequest> NetworkInspector::replayRequest(const NetworkCall& call, QString* refusal) {
    if (call.requestBody) {
        if (const std::optional<qsizetype> fullLength = cutBodyLength(*call.requestBody)) {
            // Sent again, the cut text would reach the server as if it were the body.
            if (refusal) {
                *refusal = QStringLiteral("This call cannot be sent again: only the first %1 bytes of its "
                                          "%2-byte request body were kept")
                               .arg(kShownBodyBytes)
                               .arg(*fullLength);
            }
            return std::nullopt;
        }
    }
    HttpRequest request;
    request.method = call.method;
    request.baseUrl = call.baseUrl;
    // Only the first "?" splits the text: "/items?q=a?b" gives the path "/items" and the query
    // "q=a?b".
    const qsizetype q = call.path.indexOf(QLatin1Char('?'));
    request.path = q < 0 ? call.path : call.path.left(q);
    if (q >= 0) {
        QUrlQuery query(call.path.mid(q + 1));
        for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) request.queryParameters.emplace_back(k, v);
    }
    for (const auto& [name, value] : call.requestHeaders) {
        // A header whose stored value is the mask is skipped whatever its name, as the real value
        // is gone.
        if (isSecretName(name) || value == kMaskedValue) continue;
        request.headers.emplace_back(name, value);
    }
    if (call.requestBody) {
        Json decoded = parseJsonText(call.requestBody->toStdString());
        // Only an object or array goes back as JSON; a body such as 12 stays text.
        if (!decoded.is_discarded() && (decoded.is_object() || decoded.is_array())) {
            request.body = decoded;
        } else {
            request.body = *call.requestBody;
        }
    }
    return request;
}

// Sets the fields directly, so no signal is emitted, and existing signal connections stay.
void NetworkInspector::resetForTesting() {
    enabled_ = false;
    limit_ = kDefaultLimit;
    storage_.reset();
    callCount_ = 0;
    lastCall_.reset();
    listener_ = nullptr;
}

}  // namespace zt_core

#include "moc_network_inspector.cpp"
