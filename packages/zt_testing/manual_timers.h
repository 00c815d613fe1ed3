#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>

#include "zt_core/utils/clock.h"
#include "zt_core/utils/timer.h"

namespace zt_testing {

// Timers on a clock the test moves by hand: `advance` fires every timeout due
// on the way, each at its own moment and in time order, so a 30 s back-off
// costs no waiting. Header-only, so any test binary can use it.
class ManualTimers : public zt_core::TimerFactory {
public:
    explicit ManualTimers(QDateTime start = QDateTime::fromSecsSinceEpoch(1'800'000'000))
        : state_(std::make_shared<State>()) {
        state_->start = std::move(start);
    }

    std::unique_ptr<zt_core::Timer> create() override { return std::make_unique<ManualTimer>(state_, state_->nextId++); }

    qint64 nowMs() const { return state_->nowMs; }
    zt_core::MillisClock clock() const {
        return [state = state_] { return state->nowMs; };
    }
    std::function<QDateTime()> dateTimeClock() const {
        return [state = state_] { return state->start.addMSecs(state->nowMs); };
    }
    QDateTime now() const { return state_->start.addMSecs(state_->nowMs); }

    void advance(std::chrono::milliseconds by) {
        const qint64 target = state_->nowMs + by.count();
        while (true) {
            auto due = state_->entries.end();
            for (auto it = state_->entries.begin(); it != state_->entries.end(); ++it) {
                if (it->second.dueMs > target) continue;
                if (due == state_->entries.end() || it->second.dueMs < due->second.dueMs ||
                    (it->second.dueMs == due->second.dueMs && it->second.order < due->second.order)) {
                    due = it;
                }
            }
            if (due == state_->entries.end()) break;
            state_->nowMs = std::max(state_->nowMs, due->second.dueMs);
            const std::function<void()> action = due->second.action;
            if (due->second.repeating) {
                due->second.dueMs += std::max<qint64>(due->second.intervalMs, 1);
                due->second.order = state_->nextOrder++;
            } else {
                state_->entries.erase(due);
            }
            if (action) action();
        }
        state_->nowMs = target;
    }

    // The time left to each armed timer, soonest first.
    std::vector<qint64> pendingDelaysMs() const {
        std::vector<qint64> out;
        for (const auto& [id, entry] : state_->entries) out.push_back(entry.dueMs - state_->nowMs);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::optional<qint64> nextDelayMs() const {
        const auto delays = pendingDelaysMs();
        if (delays.empty()) return std::nullopt;
        return delays.front();
    }
    std::size_t armedCount() const { return state_->entries.size(); }

private:
    struct Entry {
        qint64 dueMs;
        qint64 intervalMs;
        bool repeating;
        quint64 order;
        std::function<void()> action;
    };
    struct State {
        QDateTime start;
        qint64 nowMs = 0;
        int nextId = 0;
        quint64 nextOrder = 0;
        std::map<int, Entry> entries;  // armed timers by timer id
    };

    class ManualTimer : public zt_core::Timer {
    public:
        ManualTimer(std::shared_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}
        ~ManualTimer() override { state_->entries.erase(id_); }
        void start(std::chrono::milliseconds interval, std::function<void()> onTimeout, bool repeating) override {
            state_->entries.insert_or_assign(id_, Entry{state_->nowMs + interval.count(), interval.count(), repeating,
                                                        state_->nextOrder++, std::move(onTimeout)});
        }
        void stop() override { state_->entries.erase(id_); }
        bool isActive() const override { return state_->entries.count(id_) > 0; }

    private:
        std::shared_ptr<State> state_;
        int id_;
    };

    std::shared_ptr<State> state_;
};

}  // namespace zt_testing
