#pragma once

#include <coroutine>
#include <cstddef>
#include <utility>
#include <vector>

namespace zt_testing {

// Holds every coroutine that waits on it until opened, then resumes them in
// order: a source that answers when the test says so. Header-only.
class CoroutineGate {
public:
    auto wait() {
        struct Awaiter {
            CoroutineGate* gate;
            bool await_ready() const noexcept { return gate->open_; }
            void await_suspend(std::coroutine_handle<> h) { gate->waiters_.push_back(h); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    void open() {
        open_ = true;
        auto waiting = std::exchange(waiters_, {});
        for (auto h : waiting) h.resume();
    }
    void close() { open_ = false; }
    // Resumes only the oldest waiter; the gate stays closed.
    void releaseOne() {
        if (waiters_.empty()) return;
        auto h = waiters_.front();
        waiters_.erase(waiters_.begin());
        h.resume();
    }
    std::size_t waiting() const { return waiters_.size(); }

private:
    bool open_ = true;
    std::vector<std::coroutine_handle<>> waiters_;
};

}  // namespace zt_testing
