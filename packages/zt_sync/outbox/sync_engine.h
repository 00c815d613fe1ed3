#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <QDateTime>
#include <QObject>
#include <QStringList>

#include "zt_core/utils/timer.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/dao_clock.h"

namespace zt_database {
class SyncOutboxDao;
struct SyncOutboxRecord;
}  // namespace zt_database

namespace zt_sync {

// The wait after a failed attempt, by the task's retry count before it:
// 30 s, 120 s, 600 s, 1800 s, then 3600 s for ever. No task is ever dropped;
// one its handler says was refused for good is stopped, not retried.
std::chrono::seconds outboxRetryDelay(int retryCount);

// Sends the outbox's due tasks through the handler of their type and keeps
// their back-off. A task is marked synced only after its handler said so; a
// crash between the server's answer and the mark leaves the task without a
// retry time, due at the next start, and is repaired by the idempotency key
// the handler sends and its lookup of the order before a failure.
//
// One flush runs at a time: a flush asked for while one runs is remembered
// and run once more right after it (its caller waits for that run), so a task
// queued during a flush is never left waiting for the next trigger. After
// every flush one single-shot timer is armed for the earliest next attempt
// of a task that has a handler, so a failed task is retried when its time
// comes, without a connectivity change.
class SyncEngine : public QObject, public zt_data_source::OutboxQueue {
    Q_OBJECT
public:
    explicit SyncEngine(std::shared_ptr<zt_database::SyncOutboxDao> dao,
                        zt_database::DaoClock clock = zt_database::systemDaoClock(),
                        std::shared_ptr<zt_core::TimerFactory> timers = zt_core::qtTimerFactory());
    ~SyncEngine() override;

    // One handler per type; a second registration of a type replaces the
    // first (and says so), the same handler again changes nothing. A new
    // type re-arms the retry timer, so the tasks an earlier run left waiting
    // are sent when their time comes.
    void registerHandler(std::shared_ptr<zt_data_source::SyncTaskHandler> handler) override;
    QCoro::Task<void> enqueue(QString idempotencyKey, bool isSynced, zt_core::Json payload) override;
    QCoro::Task<void> flush() override;
    QCoro::Task<void> hold(QString idempotencyKey) override;
    void release(QString idempotencyKey) override;
    bool isHeld(const QString& idempotencyKey) const { return held_.count(idempotencyKey) > 0; }

    bool isFlushing() const { return flushing_; }
    bool hasHandler(const QString& taskType) const { return handlers_.count(taskType) > 0; }
    QStringList handledTypes() const;
    // Passes run so far (a flush and each rerun it carried).
    quint64 passCount() const { return passesFinished_; }

signals:
    void passFinished();
    // One task's send ended (synced or failed).
    void taskEnded(QString idempotencyKey);

private:
    QCoro::Task<void> runPass();
    QCoro::Task<void> handleFailure(zt_database::SyncOutboxRecord task, QString error);
    QCoro::Task<void> armRetryTimer();

    std::shared_ptr<zt_database::SyncOutboxDao> dao_;
    zt_database::DaoClock clock_;
    std::unique_ptr<zt_core::Timer> retryTimer_;
    std::map<QString, std::shared_ptr<zt_data_source::SyncTaskHandler>> handlers_;
    // In memory on purpose: a hold ends with the run that made it.
    std::set<QString> held_;
    QString inFlight_;
    bool flushing_ = false;
    bool flushRequested_ = false;
    quint64 passesStarted_ = 0;
    quint64 passesFinished_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zt_sync
