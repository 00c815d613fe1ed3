#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_logging/engine/guarded_zone.h"

namespace zt_core {

// The untyped half of every state holder: Qt's meta-object system cannot
// template a Q_OBJECT, so the signal lives here and the typed state above it.
// Listeners connect to stateChanged and read the typed state() of the holder.
class StateNotifier : public QObject {
    Q_OBJECT
public:
    explicit StateNotifier(QObject* parent = nullptr) : QObject(parent) {}

signals:
    // Sent on every emitted state, also when the new state equals the old one:
    // states define no equality, so a listener always rebuilds.
    void stateChanged();
};

// How asynchronous work of a state holder emits: the holder is watched, so an
// emit after it was destroyed (a screen closed while a call was out) is
// dropped instead of writing into freed memory.
template <typename State>
class StateEmitter {
public:
    StateEmitter(StateNotifier* holder, std::function<void(State)> emitState)
        : holder_(holder), emitState_(std::move(emitState)) {}

    void operator()(State next) const {
        if (holder_) emitState_(std::move(next));
    }
    bool isAlive() const { return !holder_.isNull(); }

private:
    QPointer<StateNotifier> holder_;
    std::function<void(State)> emitState_;
};

namespace detail {
// The work is copied into the frame, so its captures outlive the holder's
// table of handlers.
template <typename State>
QCoro::Task<void> runStateWork(std::function<QCoro::Task<void>(StateEmitter<State>)> work,
                               StateEmitter<State> emitter) {
    co_await work(std::move(emitter));
}
inline QString stateHolderTag(const char* kind) { return QString::fromUtf8(kind); }
}  // namespace detail

// A call-driven state holder: public operations compute the next state and
// hand it to emitState. (Qt reserves the word `emit`, hence the longer name.)
template <typename State>
class Cubit : public StateNotifier {
public:
    explicit Cubit(State initial, QObject* parent = nullptr) : StateNotifier(parent), state_(std::move(initial)) {}

    const State& state() const { return state_; }

protected:
    void emitState(State next) {
        state_ = std::move(next);
        emit stateChanged();
    }

    StateEmitter<State> emitter() {
        return StateEmitter<State>(this, [this](State next) { emitState(std::move(next)); });
    }

    // Starts asynchronous work that nobody awaits, in the guarded zone: what
    // it throws is logged, and its emits after this holder is gone are dropped.
    void launch(std::function<QCoro::Task<void>(StateEmitter<State>)> work) {
        zt_logging::runGuarded(detail::runStateWork<State>(std::move(work), emitter()),
                               detail::stateHolderTag("Cubit"));
    }

private:
    State state_;
};

// An event-driven state holder: add() hands an event to the handler
// registered for its type with on<E>() (synchronous) or onAsync<E>() (a
// coroutine, started and not awaited). Events are a std::variant; an event
// whose type has no handler is ignored. Both kinds run in the guarded zone: a
// handler that throws is logged and the holder takes the next event; an async
// handler emits through its StateEmitter, so it may outlive the holder.
//
// By default an async handler runs beside the events that follow it. A
// holder whose handlers build on each other's states turns on the sequential
// mode instead: one event at a time in arrival order, an async handler
// holding the queue until it finishes, and an event added while another runs
// (also by that handler) queued behind those already waiting.
template <typename Event, typename State>
class Bloc : public StateNotifier {
public:
    explicit Bloc(State initial, QObject* parent = nullptr) : StateNotifier(parent), state_(std::move(initial)) {}

    const State& state() const { return state_; }

    void add(const Event& event) {
        if (!sequential_) {
            dispatch(event);
            return;
        }
        queue_.push_back(event);
        drain();
    }

protected:
    void setSequential(bool sequential) { sequential_ = sequential; }

    template <typename E>
    void on(std::function<void(const E&)> handler) {
        handlers_[std::type_index(typeid(E))] = [h = std::move(handler)](const void* e) {
            h(*static_cast<const E*>(e));
        };
    }

    // The event is passed by value: the handler runs past add().
    template <typename E>
    void onAsync(std::function<QCoro::Task<void>(E, StateEmitter<State>)> handler) {
        handlers_[std::type_index(typeid(E))] = [this, h = std::move(handler)](const void* e) {
            E event = *static_cast<const E*>(e);
            std::function<QCoro::Task<void>(StateEmitter<State>)> work = [h, event](StateEmitter<State> out) {
                return h(event, std::move(out));
            };
            if (!sequential_) {
                zt_logging::runGuarded(detail::runStateWork<State>(std::move(work), emitter()),
                                       detail::stateHolderTag("Bloc"));
                return;
            }
            held_ = true;
            zt_logging::runGuarded(holdQueue(QPointer<StateNotifier>(this), std::move(work), emitter()),
                                   detail::stateHolderTag("Bloc"));
        };
    }

    void emitState(State next) {
        state_ = std::move(next);
        emit stateChanged();
    }

    StateEmitter<State> emitter() {
        return StateEmitter<State>(this, [this](State next) { emitState(std::move(next)); });
    }

private:
    void dispatch(const Event& event) {
        std::visit(
            [this](const auto& alternative) {
                using E = std::decay_t<decltype(alternative)>;
                auto it = handlers_.find(std::type_index(typeid(E)));
                if (it == handlers_.end()) return;
                // A copy: the handler may replace itself (on<E> again) while it runs.
                const auto handler = it->second;
                zt_logging::runGuarded([&handler, &alternative] { handler(&alternative); },
                                       detail::stateHolderTag("Bloc"));
            },
            event);
    }

    // Not re-entered: an event added by a handler waits for the loop.
    void drain() {
        if (draining_) return;
        draining_ = true;
        while (!held_ && !queue_.empty()) {
            const Event next = std::move(queue_.front());
            queue_.pop_front();
            dispatch(next);
        }
        draining_ = false;
    }

    // The queue stays held until the work ends, thrown or not; a holder
    // destroyed meanwhile is left alone.
    static QCoro::Task<void> holdQueue(QPointer<StateNotifier> self,
                                       std::function<QCoro::Task<void>(StateEmitter<State>)> work,
                                       StateEmitter<State> out) {
        std::exception_ptr failure;
        try {
            co_await work(std::move(out));
        } catch (...) {
            failure = std::current_exception();
        }
        if (self) {
            auto* bloc = static_cast<Bloc*>(self.data());
            bloc->held_ = false;
            bloc->drain();
        }
        if (failure) std::rethrow_exception(failure);
    }

    State state_;
    std::unordered_map<std::type_index, std::function<void(const void*)>> handlers_;
    bool sequential_ = false;
    bool held_ = false;
    bool draining_ = false;
    std::deque<Event> queue_;
};

}  // namespace zt_core
