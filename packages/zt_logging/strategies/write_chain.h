#pragma once

#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

namespace zt_logging {

// Runs asynchronous steps strictly one after another, in the order they were
// handed in. A step that fails fails only its own call: the steps after it
// still run, so one bad write never silences a strategy for the rest of the
// process.
class WriteChain {
public:
    using Step = std::function<QCoro::Task<void>()>;

    WriteChain();
    // Completes when this step has run; rethrows what the step threw.
    QCoro::Task<void> then(Step step);
    // Steps handed in and not yet finished.
    std::size_t pending() const { return state_->queue.size() + (state_->running ? 1 : 0); }

private:
    struct Completion {
        bool done = false;
        std::exception_ptr failure;
        std::coroutine_handle<> waiter;
    };
    struct Pending {
        Step step;
        std::shared_ptr<Completion> completion;
    };
    struct State {
        std::deque<Pending> queue;
        bool running = false;
    };
    struct CompletionAwaiter {
        std::shared_ptr<Completion> completion;
        bool await_ready() const noexcept { return completion->done; }
        void await_suspend(std::coroutine_handle<> h) noexcept { completion->waiter = h; }
        void await_resume() const {
            if (completion->failure) std::rethrow_exception(completion->failure);
        }
    };

    static QCoro::Task<void> drain(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
};

}  // namespace zt_logging
