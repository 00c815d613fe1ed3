#include "zt_logging/strategies/write_chain.h"

namespace zt_logging {

WriteChain::WriteChain() : state_(std::make_shared<State>()) {}

QCoro::Task<void> WriteChain::then(Step step) {
    auto completion = std::make_shared<Completion>();
    state_->queue.push_back(Pending{std::move(step), completion});
    if (!state_->running) {
        state_->running = true;
        // Runs until the queue is empty; when no step suspends, that is before
        // this call goes on, so a synchronous write is on disk on return.
        [[maybe_unused]] auto runner = drain(state_);
    }
    CompletionAwaiter awaiter{completion};
    co_await awaiter;
}

QCoro::Task<void> WriteChain::drain(std::shared_ptr<State> state) {
    while (!state->queue.empty()) {
        Pending next = std::move(state->queue.front());
        state->queue.pop_front();
        try {
            co_await next.step();
        } catch (...) {
            next.completion->failure = std::current_exception();
        }
        next.completion->done = true;
        // The waiter resumes here, inside this loop, and never re-enters it:
        // a step it hands in meanwhile only joins the queue.
        if (auto waiter = std::exchange(next.completion->waiter, nullptr)) waiter.resume();
    }
    state->running = false;
}

}  // namespace zt_logging
