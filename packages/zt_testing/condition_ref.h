#pragma once

#include <memory>
#include <type_traits>

namespace zt_testing {

// A wait's condition, borrowed for the length of the call that takes it: the
// callable is neither copied nor owned. The suites pass some two and a half
// thousand lambdas to the waits; as a std::function each compiled its own
// manager, invoker and constructor, where a borrowed one needs only the small
// call below. Never keep one past the call it was passed to.
class ConditionRef {
public:
    // Implicit, so that a wait takes a lambda as it is written.
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, ConditionRef>>>
    ConditionRef(F&& condition) noexcept
        : object_(const_cast<void*>(static_cast<const void*>(std::addressof(condition)))),
          call_([](void* object) -> bool { return (*static_cast<std::remove_reference_t<F>*>(object))(); }) {}

    bool operator()() const { return call_(object_); }

private:
    void* object_;
    bool (*call_)(void*);
};

}  // namespace zt_testing
