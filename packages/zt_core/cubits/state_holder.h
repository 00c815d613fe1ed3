#pragma once

#include <functional>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>

#include <QObject>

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

private:
    State state_;
};

// An event-driven state holder: add() hands an event to the handler
// registered for its type with on<E>(). Events are a std::variant; an event
// whose type has no handler is ignored. Handlers run synchronously; one that
// needs to await starts its coroutine itself and guards `this` with QPointer.
template <typename Event, typename State>
class Bloc : public StateNotifier {
public:
    explicit Bloc(State initial, QObject* parent = nullptr) : StateNotifier(parent), state_(std::move(initial)) {}

    const State& state() const { return state_; }

    void add(const Event& event) {
        std::visit(
            [this](const auto& alternative) {
                using E = std::decay_t<decltype(alternative)>;
                auto it = handlers_.find(std::type_index(typeid(E)));
                if (it != handlers_.end()) it->second(&alternative);
            },
            event);
    }

protected:
    template <typename E>
    void on(std::function<void(const E&)> handler) {
        handlers_[std::type_index(typeid(E))] = [h = std::move(handler)](const void* e) {
            h(*static_cast<const E*>(e));
        };
    }

    void emitState(State next) {
        state_ = std::move(next);
        emit stateChanged();
    }

private:
    State state_;
    std::unordered_map<std::type_index, std::function<void(const void*)>> handlers_;
};

}  // namespace zt_core
