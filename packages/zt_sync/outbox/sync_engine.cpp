/*
 * Sends queued outbox tasks through the handler registered for their type, writes each outcome
 * back through the DAO and schedules the next retry. An unsynced enqueue(), a release() and the
 * retry timer all lead to flush(), which repeats runPass() while more passes are asked for and
 * then calls armRetryTimer(). The members are shared between suspended coroutines without a lock,
 * so calls belong on one thread. A coroutine that needs a member after a suspension first tests
 * its own copy of alive_, because the engine may have been destroyed meanwhile.
 */
#include "zt_sync/outbox/sync_engine.h"

#include <algorithm>

#include <qcoro/qcorosignal.h>

#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace zt_sync {

using zt_database::SyncOutboxRecord;

namespace {

// The engine's named log: INFO, WARNING and SEVERE (error) under its name.
const QString kLoggerName = QStringLiteral("SyncEngine");
const QString kOrderTaskType = QStringLiteral("order");
constexpr int kOrderTaskPriority = 100;

zt_logging::LogEngine& engineLog() { return zt_logging::LogEngine::instance(); }

}  // namespace

std::chrono::seconds outboxRetryDelay(int retryCount) {
    static constexpr std::chrono::seconds kSchedule[] = {std::chrono::seconds(30), std::chrono::seconds(120),
                                                         std::chrono::seconds(600), std::chrono::seconds(1800),
                                                         std::chrono::seconds(3600)};
    // The last index is 4, so a retry count of 9 still reads the 3600 s entry and a negative count
    // reads the 30 s one.
    const int last = static_cast<int>(std::size(kSchedule)) - 1;
    return kSchedule[std::clamp(retryCount, 0, last)];
}

SyncEngine::SyncEngine(std::shared_ptr<zt_database::SyncOutboxDao> dao, zt_database::DaoClock clock,
                       std::shared_ptr<zt_core::TimerFactory> timers)
    : dao_(std::move(dao)), clock_(std::move(clock)),
      retryTimer_((timers ? timers : zt_core::qtTimerFactory())->create()) {
    // handleFailure() and armRetryTimer() call the clock without a check, so an empty one is
    // replaced here.
    if (!clock_) clock_ = zt_database::systemDaoClock();
}

// Suspended coroutines hold their own share of the flag, so they can still read false from it
// after the members are gone.
SyncEngine::~SyncEngine() {
    *alive_ = false;
    retryTimer_->stop();
}

QStringList SyncEngine::handledTypes() const {
    QStringList types;
    for (const auto& [type, handler] : handlers_) types << type;
    return types;
}

void SyncEngine::registerHandler(std::shared_ptr<zt_data_source::SyncTaskHandler> handler) {
    if (!handler) return;
    const QString type = handler->taskType();
    const auto it = handlers_.find(type);
    // Registering the same handler object again must not log a replacement or touch the timer.
    if (it != handlers_.end() && it->second == handler) return;
    if (it != handlers_.end()) engineLog().warning(QStringLiteral("Replaced the handler for ") + type, kLoggerName);
    // Read before the assignment below, which adds the type to the map and would make it look
    // known.
    const bool newType = it == handlers_.end();
    handlers_[type] = std::move(handler);
    engineLog().info(QStringLiteral("Registered handler for ") + type, kLoggerName);
    // A replaced handler leaves the set of handled types as it was, so the timer needs no change.
    // A running flush has its own armRetryTimer() call after its passes.
    if (newType && !flushing_) {
        auto arming = armRetryTimer();
        zt_logging::runGuarded(std::move(arming), kLoggerName);
    }
}

// Returns once the task is stored, not once it is sent: the flush is started after the write, so
// its pass can read the row, and is not awaited. If the write throws, the caller gets the
// exception and no flush starts.
QCoro::Task<void> SyncEngine::enqueue(QString idempotencyKey, bool isSynced, zt_core::Json payload) {
    const auto dao = dao_;
    const auto alive = alive_;
    auto writing = dao->upsertTask(kOrderTaskType, idempotencyKey, std::move(payload), kOrderTaskPriority, isSynced);
    co_await std::move(writing);
    engineLog().info(QStringLiteral("Enqueued order task: %1 (isSynced: %2)")
                         .arg(idempotencyKey, isSynced ? QStringLiteral("true") : QStringLiteral("false")),
                     kLoggerName);
    if (!isSynced && *alive) {
        auto flushing = flush();
        zt_logging::runGuarded(std::move(flushing), kLoggerName);
    }
}

QCoro::Task<void> SyncEngine::hold(QString idempotencyKey) {
    const auto alive = alive_;
    // Marked before the wait, so that a later pass skips the key even if the send under way fails
    // and becomes due again.
    held_.insert(idempotencyKey);
    // A send already under way cannot be called back: its end is waited
    // for, so the holder then reads what it left in the outbox.
    while (*alive && inFlight_ == idempotencyKey) {
        auto waiting = qCoro(this, &SyncEngine::taskEnded);
        co_await std::move(waiting);
    }
}

void SyncEngine::release(QString idempotencyKey) {
    // A key that was not held starts no flush. For a held one the flush is needed, because passes
    // skipped it and armRetryTimer() left it out of the timer.
    if (held_.erase(idempotencyKey) == 0) return;
    auto flushing = flush();
    zt_logging::runGuarded(std::move(flushing), kLoggerName);
}

QCoro::Task<void> SyncEngine::flush() {
    const auto alive = alive_;
    if (flushing_) {
        // Remembered: the running flush makes one more pass once it is done,
        // and this caller waits for that pass.
        flushRequested_ = true;
        // The running pass may have read its tasks before this call, so its end is not enough.
        // With pass 3 running, passesStarted_ is 3 and the caller waits until passesFinished_
        // reaches 4.
        const quint64 awaitedPass = passesStarted_ + 1;
        while (*alive && flushing_ && passesFinished_ < awaitedPass) {
            auto waiting = qCoro(this, &SyncEngine::passFinished);
            co_await std::move(waiting);
        }
        co_return;
    }
    flushing_ = true;
    // The first exception is kept until the end, so a failed pass stops neither a requested rerun
    // nor the arming of the timer.
    std::exception_ptr failure;
    do {
        do {
            // Cleared before the pass, so that a request made during it is still set when the loop
            // tests the flag.
            flushRequested_ = false;
            ++passesStarted_;
            try {
                auto pass = runPass();
                co_await std::move(pass);
            } catch (...) {
                if (!failure) failure = std::current_exception();
            }
            if (!*alive) co_return;
            // A pass that threw counts as finished too, or its waiters would go on waiting. The
            // count rises before the signal because they compare it when they wake.
            ++passesFinished_;
            emit passFinished();
        } while (flushRequested_);
        try {
            auto arming = armRetryTimer();
            co_await std::move(arming);
        } catch (const std::exception& e) {
            engineLog().error(QStringLiteral("Could not arm the retry timer"), kLoggerName, zt_logging::LogContext::object(),
                              QString::fromUtf8(e.what()));
        }
        if (!*alive) co_return;
        // Asked for while the timer was being armed: one more round.
    } while (flushRequested_);
    // Reset before the rethrow, since a flag left set would turn later flushes into waiters. The
    // exception reaches the caller that ran the passes; those that waited return normally.
    flushing_ = false;
    if (failure) std::rethrow_exception(failure);
}

// Works through one snapshot of the pending tasks, one send at a time. A task queued after the
// read needs another pass, and an exception from one of the marking calls ends this pass with its
// remaining tasks untried.
QCoro::Task<void> SyncEngine::runPass() {
    const auto dao = dao_;
    const auto alive = alive_;
    auto reading = dao->getPendingTasks();
    const std::vector<SyncOutboxRecord> tasks = co_await std::move(reading);
    if (tasks.empty()) co_return;
    engineLog().info(QStringLiteral("Starting flush for %1 tasks").arg(tasks.size()), kLoggerName);
    for (const SyncOutboxRecord& task : tasks) {
        if (!*alive) co_return;
        // Held now, though due when the pass read it.
        if (held_.count(task.idempotencyKey) > 0) continue;
        const auto found = handlers_.find(task.taskType);
        if (found == handlers_.end()) {
            // Left as it is: due again at every flush until a handler comes.
            engineLog().warning(QStringLiteral("No handler registered for ") + task.taskType, kLoggerName);
            continue;
        }
        // The copy keeps the handler alive during the send even if registerHandler() replaces it
        // meanwhile.
        const std::shared_ptr<zt_data_source::SyncTaskHandler> handler = found->second;
        bool succeeded = false;
        std::optional<QString> thrown;
        std::optional<QString> refusedForGood;
        // Nothing suspends between the held_ test and this line, so a hold() either comes early
        // enough to skip the task or finds its key in flight and waits.
        inFlight_ = task.idempotencyKey;
        // Ended also when marking the task throws: a holder must never wait
        // for a send that is over.
        struct SendEnd {
            SyncEngine* engine;
            std::shared_ptr<bool> alive;
            QString key;
            ~SendEnd() {
                if (!*alive) return;
                engine->inFlight_.clear();
                emit engine->taskEnded(key);
            }
        } sendEnd{this, alive, task.idempotencyKey};
        // The outcome is carried out of the try block in locals, because C++ does not allow
        // co_await inside a catch handler.
        try {
            auto running = handler->execute(task.payloadJson);
            succeeded = co_await std::move(running);
        } catch (const zt_data_source::TaskRefusedForGood& e) {
            refusedForGood = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            thrown = QString::fromUtf8(e.what());
        } catch (...) {
            thrown = QStringLiteral("unknown error");
        }
        if (!*alive) co_return;
        if (refusedForGood) {
            auto stopping = dao->markStopped(*refusedForGood, task.idempotencyKey);
            co_await std::move(stopping);
            engineLog().warning(QStringLiteral("Task %1 was refused for good and is stopped").arg(task.idempotencyKey),
                                kLoggerName, zt_logging::LogContext::object(), *refusedForGood);
        } else if (thrown) {
            engineLog().error(QStringLiteral("Error executing %1: %2").arg(task.taskType, task.idempotencyKey), kLoggerName,
                              zt_logging::LogContext::object(), *thrown);
            auto recording = handleFailure(task, *thrown);
            co_await std::move(recording);
        } else if (succeeded) {
            auto marking = dao->markSynced(task.idempotencyKey);
            co_await std::move(marking);
            engineLog().info(QStringLiteral("Successfully synced %1: %2").arg(task.taskType, task.idempotencyKey),
                             kLoggerName);
        } else {
            auto recording = handleFailure(task, QStringLiteral("Handler returned failure"));
            co_await std::move(recording);
        }
    }
}

QCoro::Task<void> SyncEngine::handleFailure(SyncOutboxRecord task, QString error) {
    const auto dao = dao_;
    // The count is the one before this failure: at 0 the task waits 30 s and the log calls it
    // retry #1, at 1 it waits 120 s and becomes #2.
    const QDateTime nextRetryAt = clock_().addSecs(outboxRetryDelay(task.retryCount).count());
    auto marking = dao->markAttemptFailed(error, task.idempotencyKey, nextRetryAt);
    co_await std::move(marking);
    engineLog().warning(QStringLiteral("Task %1 failed. Retry #%2 scheduled at %3")
                            .arg(task.idempotencyKey)
                            .arg(task.retryCount + 1)
                            .arg(nextRetryAt.toString(Qt::ISODate)),
                        kLoggerName);
}

QCoro::Task<void> SyncEngine::armRetryTimer() {
    const auto dao = dao_;
    const auto alive = alive_;
    // Only the types with a handler: a waiting task nobody can send must not
    // wake the engine again and again.
    // Nor a held one, which is due but waits for its holder.
    const QStringList held(held_.begin(), held_.end());
    auto reading = dao->getEarliestRetryAt(handledTypes(), held);
    const std::optional<QDateTime> earliest = co_await std::move(reading);
    if (!*alive) co_return;
    if (!earliest) {
        // An earlier arming may still be running and would wake the engine with nothing to send.
        retryTimer_->stop();
        co_return;
    }
    // A task already overdue by 5 s gives -5000 ms, which becomes 0 and fires without a wait.
    const qint64 delayMs = std::max<qint64>(0, clock_().msecsTo(*earliest));
    // The engine owns the timer and stops it in its destructor, which is what lets the callback
    // hold a bare this.
    retryTimer_->start(std::chrono::milliseconds(delayMs), [this] {
        auto flushing = flush();
        zt_logging::runGuarded(std::move(flushing), kLoggerName);
    });
}

}  // namespace zt_sync

#include "moc_sync_engine.cpp"
