#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "zt_core/json/json.h"

namespace zt_data_source {

// What a handler throws when the destination refused the task for a reason
// no resend can change (more than is due, an order it does not hold): the
// engine stops the task instead of retrying it. A stopped task stays in the
// outbox unsent, counted as waiting, with the reason as its error, until
// the cashier deals with it.
class TaskRefusedForGood : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Whether a refusal said inside a success answer (a body saying "status"
// false, whose code is then the success's) is one no resend can change: true
// unless its message tells of a passing state ("try again", "temporarily",
// "timed out", "busy", "unavailable", "in progress"). Any other code is not
// such a refusal: a transport failure or a server fault is retried.
bool refusedInsideSuccessForGood(int code, const QString& message);

// Sends the tasks of one type. execute completes true when the task reached
// its destination (or must never be sent); false or a thrown error counts a
// failed attempt and the task is tried again later; TaskRefusedForGood stops
// it.
class SyncTaskHandler {
public:
    virtual ~SyncTaskHandler() = default;
    virtual QString taskType() const = 0;
    virtual QCoro::Task<bool> execute(QString payloadJson) = 0;
};

// The outbox as the repositories see it: the engine that owns it lives above
// this package and registers itself under this interface.
class OutboxQueue {
public:
    virtual ~OutboxQueue() = default;
    // One handler per task type; registering a type again replaces the
    // handler it had.
    virtual void registerHandler(std::shared_ptr<SyncTaskHandler> handler) = 0;
    virtual void registerHandlers(std::vector<std::shared_ptr<SyncTaskHandler>> handlers) {
        for (auto& h : handlers) registerHandler(std::move(h));
    }
    // Stores an "order" task under the key (a task of that key is
    // overwritten); a task not yet synced starts a flush.
    virtual QCoro::Task<void> enqueue(QString idempotencyKey, bool isSynced, zt_core::Json payload) = 0;
    // Sends every due unsynced task once.
    virtual QCoro::Task<void> flush() = 0;
    // Keeps the task of this key unsent while the cashier decides about it
    // (a failed sale's dialog), for this run only: a till stopped while a
    // task is held sends it at its next start. Completes once a send of that
    // task already under way has ended.
    virtual QCoro::Task<void> hold(QString idempotencyKey) {
        (void)idempotencyKey;
        co_return;
    }
    // Ends a hold; a task still unsynced is then due and a flush starts.
    virtual void release(QString idempotencyKey) { (void)idempotencyKey; }
};

}  // namespace zt_data_source
