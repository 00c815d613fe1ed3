/*
 * Takes an incoming socket event and passes it to the first handler that accepts it. When a key
 * record is given, the event's key is looked up first, an event already applied is acknowledged
 * without a handler, and a newly applied key is recorded after its handler succeeds. The lookup
 * also drops outdated keys now and then. The order matters: a key recorded before its handler had
 * succeeded would make a repeat of a failed event be skipped.
 */
#include "rodi/domain/socket_engine_executor/processors/dedo_dodi_socket_event_processor.h"

#include <exception>

#include <QDateTime>

#include "zt_data_source/repository/socket_repositories.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kAppliedKind = QStringLiteral("applied");
constexpr qint64 kForgetEveryMillis = 60LL * 60 * 1000;

// A server error names a key of ours; table details answer a fetch of ours:
// neither is a peer's change to remember.
bool recordedWhenApplied(const QString& eventName) {
    return eventName != u"SERVER_ERROR" && eventName != u"TABLE_DETAILS";
}

void logKeyStep(const QString& text) { zt_logging::LogEngine::instance().info(text, QStringLiteral("Socket")); }

}  // namespace

// Without `keys` the events are neither checked nor recorded. An empty `nowMillis` falls back to
// the system clock, so the member is callable from here on.
DedoDodiSocketEventProcessor::DedoDodiSocketEventProcessor(
    std::vector<std::shared_ptr<DedoDodiEventHandler>> handlers,
    std::shared_ptr<zt_data_source::DedoDodiSocketSyncRepository> keys, std::function<qint64()> nowMillis)
    : handlers_(std::move(handlers)), keys_(std::move(keys)), nowMillis_(std::move(nowMillis)) {
    if (!nowMillis_) nowMillis_ = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

// Does its work at most once an hour; the starting value of -1 lets the first call through.
QCoro::Task<void> DedoDodiSocketEventProcessor::forgetOldKeys(qint64 now) {
    if (lastForgetMillis_ >= 0 && now - lastForgetMillis_ < kForgetEveryMillis) co_return;
    // Set before the await, so an event processed in the meantime does not start a second
    // clean-up.
    lastForgetMillis_ = now;
    const auto keys = keys_;
    auto forgetting = keys->forgetEventKeysBefore(now - kKeyLifetimeMillis);
    co_await std::move(forgetting);
}

QCoro::Task<zt_core::SocketResult> DedoDodiSocketEventProcessor::process(SocketEventPtr event) {
    // The cast gives null for a null event too, so that one goes on and is named "null" below.
    if (dynamic_cast<const NothingEvent*>(event.get())) co_return zt_core::SocketResult::success();
    const QString name = event ? event->eventName : QStringLiteral("null");
    const QString key = event ? event->frameKey : QString();
    const bool keyed = keys_ && !key.isEmpty();
    std::optional<QString> kind;
    if (keyed) {
        // The record only prevents repeats: when it cannot be read the event
        // is still handled, as it was before there was a record.
        try {
            const qint64 now = nowMillis_();
            auto forgetting = forgetOldKeys(now);
            co_await std::move(forgetting);
            const auto keys = keys_;
            auto reading = keys->eventKeyKind(key);
            kind = co_await std::move(reading);
        } catch (const std::exception& e) {
            logKeyStep(QStringLiteral("Socket key record unreadable for %1: %2").arg(name, QString::fromUtf8(e.what())));
        }
        // Only "applied" stops an event. A key of another kind, such as the "sent" that the sync
        // service records, still goes to a handler.
        if (kind == kAppliedKind) {
            logKeyStep(QStringLiteral("Socket %1 skipped: key=%2 already applied").arg(name, key));
            const auto keys = keys_;
            auto acknowledging = keys->deleteByIdempotencyKey(key);
            co_await std::move(acknowledging);
            co_return zt_core::SocketResult::success();
        }
    }
    std::shared_ptr<DedoDodiEventHandler> chosen;
    QString lookupError;
    try {
        // The order of the list decides when several handlers could take the event. An exception
        // from a check ends the search, and its text goes into the error result.
        for (const auto& handler : handlers_) {
            if (handler && handler->canHandle(event)) {
                chosen = handler;
                break;
            }
        }
    } catch (const std::exception& e) {
        lookupError = QString::fromUtf8(e.what());
    }
    if (!chosen) {
        co_return zt_core::SocketResult::fromError("No handler found for event: " + name + ", error: " + lookupError);
    }
    // The event is moved away here, so the name and key needed afterwards were copied out above.
    auto handling = chosen->handle(std::move(event));
    zt_core::SocketResult result = co_await std::move(handling);
    // A failed event is not recorded, so it can be handled when it comes again. A key that already
    // has a kind keeps it, so "sent" is not replaced by "applied".
    if (result.succeeded && keyed && !kind && recordedWhenApplied(name)) {
        const auto keys = keys_;
        auto recording = keys->recordEventKey(key, name, kAppliedKind, nowMillis_());
        co_await std::move(recording);
    }
    co_return result;
}

}  // namespace rodi
