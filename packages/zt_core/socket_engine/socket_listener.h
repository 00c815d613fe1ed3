#pragma once

#include <deque>
#include <memory>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "zt_core/socket_engine/socket_base_response.h"
#include "zt_core/socket_engine/socket_listener_base.h"
#include "zt_logging/engine/guarded_zone.h"

namespace zt_core {

// A listener of one socket whose messages map to events of type E. Messages
// are handled as they arrive: two may interleave at their awaits. Nothing
// that arrives can stop the listener; each failure becomes an error result.
template <typename E>
class SocketListener : public SocketListenerBase {
public:
    using SocketListenerBase::SocketListenerBase;

protected:
    virtual SocketBaseResponse<E> mapMessage(const QString& raw) = 0;
    virtual QCoro::Task<SocketResult> processEvent(E event) = 0;
    virtual QCoro::Task<void> onEventProcessed(E) { co_return; }
    // How an event is named in the diagnostic lines.
    virtual QString describeEvent(const E& event) const {
        if constexpr (requires { event->eventName; }) {
            return event ? event->eventName : QStringLiteral("null");
        } else if constexpr (requires { event.eventName; }) {
            return event.eventName;
        } else {
            return QStringLiteral("event");
        }
    }
    virtual void onMapError(const SocketBaseResponse<E>& result, const QString& raw);
    virtual void onProcessError(const SocketResult& result, const E& event);

    void handleMessage(const QString& raw) override {
        if (!oneAtATime_) {
            // Not awaited: the next message must not wait.
            zt_logging::runGuarded(handle(this, raw), QStringLiteral("Socket"));
            return;
        }
        pending_.push_back(raw);
        if (!draining_) zt_logging::runGuarded(drain(this), QStringLiteral("Socket"));
    }

    // A listener whose events read what the previous one wrote handles its
    // messages in arrival order, each after the previous one has finished.
    void handleMessagesOneAtATime() { oneAtATime_ = true; }

private:
    static QCoro::Task<void> handle(SocketListener* self, QString raw);
    static QCoro::Task<void> drain(SocketListener* self);

    bool oneAtATime_ = false;
    bool draining_ = false;
    std::deque<QString> pending_;
};

template <typename E>
QCoro::Task<void> SocketListener<E>::drain(SocketListener* self) {
    QPointer<SocketListener> guard(self);
    self->draining_ = true;
    while (guard && !self->pending_.empty()) {
        QString raw = std::move(self->pending_.front());
        self->pending_.pop_front();
        co_await handle(self, std::move(raw));
    }
    if (guard) self->draining_ = false;
}

template <typename E>
void SocketListener<E>::onMapError(const SocketBaseResponse<E>& result, const QString& raw) {
    socketDevLog("Socket map error: " + result.errorMessage() + ", raw=" + raw);
}

template <typename E>
void SocketListener<E>::onProcessError(const SocketResult& result, const E& event) {
    socketDevLog("Socket process error: " + result.errorMessage() + ", event=" + describeEvent(event));
}

template <typename E>
QCoro::Task<void> SocketListener<E>::handle(SocketListener* self, QString raw) {
    QPointer<SocketListener> guard(self);
    QString failure;
    try {
        SocketBaseResponse<E> mapped = self->mapMessage(raw);
        if (!mapped.succeeded || !mapped.data) {
            if (mapped.succeeded) mapped = SocketBaseResponse<E>::fromError(QStringLiteral("No event in the message"));
            self->onMapError(mapped, raw);
            self->reportError(SocketResult::fromError(mapped.errorMessage()));
            co_return;
        }
        E event = std::move(*mapped.data);
        const SocketResult processed = co_await self->processEvent(event);
        if (!guard) co_return;
        if (!processed.succeeded) {
            self->onProcessError(processed, event);
            self->reportError(processed);
            co_return;
        }
        co_await self->onEventProcessed(std::move(event));
        co_return;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (!guard) co_return;
    const SocketResult result = SocketResult::fromError("Unhandled socket listener error: " + failure);
    self->onUnhandledError(result, raw);
    self->reportError(result);
}

}  // namespace zt_core
