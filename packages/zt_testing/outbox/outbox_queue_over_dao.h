#pragma once

#include <map>
#include <memory>
#include <stdexcept>

#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/sync_outbox_dao.h"

namespace zt_testing {

// The least outbox the repository tests and benchmarks need, over the real outbox accessor:
// "order" tasks upserted by key, one handler per type, a flush that sends
// each due task once and records a failure 30 s ahead. The engine proper
// (schedule, single flight, timer) lives in the sync package.
class OutboxQueueOverDao : public zt_data_source::OutboxQueue {
public:
    explicit OutboxQueueOverDao(std::shared_ptr<zt_database::SyncOutboxDao> dao) : dao_(std::move(dao)) {}

    void registerHandler(std::shared_ptr<zt_data_source::SyncTaskHandler> handler) override {
        const QString type = handler->taskType();
        handlers_[type] = std::move(handler);
    }

    QCoro::Task<void> enqueue(QString idempotencyKey, bool isSynced, zt_core::Json payload) override {
        ++enqueued;
        auto write = dao_->upsertTask(QStringLiteral("order"), idempotencyKey, std::move(payload), 100, isSynced);
        co_await std::move(write);
        if (!isSynced) {
            auto sending = flush();
            co_await std::move(sending);
        }
    }

    QCoro::Task<void> flush() override {
        auto read = dao_->getPendingTasks();
        const zt_database::SyncOutboxDao::Records due = co_await std::move(read);
        for (const zt_database::SyncOutboxRecord& task : due) {
            const auto handler = handlers_.find(task.taskType);
            if (handler == handlers_.end()) continue;
            QString failure;
            try {
                auto run = handler->second->execute(task.payloadJson);
                if (co_await std::move(run)) {
                    auto done = dao_->markSynced(task.idempotencyKey);
                    co_await std::move(done);
                    continue;
                }
                failure = QStringLiteral("Handler returned failure");
            } catch (const std::exception& e) {
                failure = QString::fromUtf8(e.what());
            }
            lastError = failure;
            auto failed = dao_->markAttemptFailed(failure, task.idempotencyKey,
                                                  QDateTime::currentDateTime().addSecs(30));
            co_await std::move(failed);
        }
    }

    std::shared_ptr<zt_data_source::SyncTaskHandler> handler(const QString& type) const {
        const auto it = handlers_.find(type);
        return it == handlers_.end() ? nullptr : it->second;
    }

    int enqueued = 0;
    QString lastError;

private:
    std::shared_ptr<zt_database::SyncOutboxDao> dao_;
    std::map<QString, std::shared_ptr<zt_data_source::SyncTaskHandler>> handlers_;
};

}  // namespace zt_testing
