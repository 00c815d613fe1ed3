#include <QSignalSpy>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <coroutine>
#include <stdexcept>

#include <gtest/gtest.h>

#include "zt_core/cubits/selection_cubits.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_testing/log_capture.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

TEST(UiStateHolder, MultipleSelectionTogglesInPlaceAndEmitsEachTime) {
    MultipleSelectionCubit<int> cubit;
    QSignalSpy spy(&cubit, &StateNotifier::stateChanged);
    const auto before = cubit.state();
    cubit.select(3);
    cubit.select(5);
    EXPECT_TRUE(before.hasSelected(3)) << "a kept state shares the list";
    cubit.select(3);
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(*cubit.state().selectedItems, QList<int>({5}));
    cubit.remove(42);  // not selected: nothing happens
    EXPECT_EQ(spy.count(), 3);

    const auto kept = cubit.state();
    cubit.clear();
    EXPECT_TRUE(cubit.isEmpty());
    EXPECT_TRUE(kept.hasAnySelected(5)) << "clear starts a new list";
    cubit.selectAll({1, 2});
    EXPECT_EQ(cubit.state().selectedItems->size(), 2);
}

TEST(UiStateHolder, SingleSelectionToggleAndMap) {
    SingleSelectionCubit<QString> single;
    QSignalSpy spy(&single, &StateNotifier::stateChanged);
    single.select("a");
    single.select("a");
    EXPECT_EQ(spy.count(), 2) << "the same value still emits";
    single.trySelect(std::nullopt);
    EXPECT_EQ(single.state().selected, QString("a"));
    single.remove();
    EXPECT_FALSE(single.state().selected.has_value());

    ToggleCubit toggle;
    toggle.toggleState();
    EXPECT_TRUE(toggle.state().value);
    toggle.changeState(false);
    EXPECT_FALSE(toggle.state().value);

    MapCubit<int, bool> map;
    const auto kept = map.state();
    map.set(7, true);
    EXPECT_EQ(kept.length(), 1);
    EXPECT_EQ(map[7], true);
    EXPECT_FALSE(map[8].has_value());
}

namespace {
struct Increment { int by; };
struct Reset {};
using CounterEvent = std::variant<Increment, Reset>;

class CounterBloc : public Bloc<CounterEvent, int> {
public:
    CounterBloc() : Bloc(0) {
        on<Increment>([this](const Increment& e) { emitState(state() + e.by); });
        on<Reset>([this](const Reset&) { emitState(0); });
    }
};
}  // namespace

TEST(UiStateHolder, BlocRoutesEventsToTheirHandlers) {
    CounterBloc bloc;
    QSignalSpy spy(&bloc, &StateNotifier::stateChanged);
    bloc.add(Increment{2});
    bloc.add(Increment{3});
    EXPECT_EQ(bloc.state(), 5);
    bloc.add(Reset{});
    EXPECT_EQ(bloc.state(), 0);
    EXPECT_EQ(spy.count(), 3);
}

namespace {

class GuardedStateHolders : public ::testing::Test {
protected:
    void SetUp() override {
        auto& engine = zt_logging::LogEngine::instance();
        engine.resetForTesting();
        zt_testing::await(engine.initialize("rodi", "dev", zt_logging::LogContext::object(), {logs}));
    }
    void TearDown() override { zt_logging::LogEngine::instance().resetForTesting(); }

    std::shared_ptr<zt_testing::CollectingStrategy> logs = std::make_shared<zt_testing::CollectingStrategy>();
};

// A point in a handler the test releases by hand.
class Gate {
public:
    auto wait() {
        struct Awaiter {
            Gate* gate;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiter_ = h; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
    void open() {
        if (auto h = std::exchange(waiter_, nullptr)) h.resume();
    }

private:
    std::coroutine_handle<> waiter_;
};

struct Load { int value; };
struct Fail {};
using LoadEvent = std::variant<Load, Fail>;

class LoadingBloc : public Bloc<LoadEvent, int> {
public:
    explicit LoadingBloc(Gate* gate) : Bloc(0) {
        onAsync<Load>([gate](Load e, StateEmitter<int> out) -> QCoro::Task<void> {
            co_await gate->wait();
            out(e.value);
        });
        on<Fail>([](const Fail&) { throw std::runtime_error("handler broke"); });
    }
};

class LoadingCubit : public Cubit<int> {
public:
    LoadingCubit() : Cubit(0) {}
    void load(Gate* gate, bool fails) {
        launch([gate, fails](StateEmitter<int> out) -> QCoro::Task<void> {
            co_await gate->wait();
            if (fails) throw std::runtime_error("load failed");
            out(7);
        });
    }
};

}  // namespace

TEST_F(GuardedStateHolders, AnAsyncHandlerEmitsWhenItsWorkEnds) {
    Gate gate;
    LoadingBloc bloc(&gate);
    QSignalSpy spy(&bloc, &StateNotifier::stateChanged);
    bloc.add(Load{4});
    EXPECT_EQ(spy.count(), 0);
    gate.open();
    EXPECT_EQ(bloc.state(), 4);
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(GuardedStateHolders, AnEmitAfterTheHolderIsGoneIsDropped) {
    Gate blocGate;
    Gate cubitGate;
    {
        LoadingBloc bloc(&blocGate);
        bloc.add(Load{4});
        LoadingCubit cubit;
        cubit.load(&cubitGate, false);
    }
    // Under the address sanitizer a write into the freed holder fails here.
    blocGate.open();
    cubitGate.open();
    EXPECT_TRUE(logs->atLevel(zt_logging::LogLevel::fatal).empty());
}

TEST_F(GuardedStateHolders, WhatAHandlerThrowsIsLoggedAndTheHolderGoesOn) {
    Gate gate;
    LoadingBloc bloc(&gate);
    bloc.add(Fail{});
    bloc.add(Load{2});
    gate.open();
    EXPECT_EQ(bloc.state(), 2);

    LoadingCubit cubit;
    cubit.load(&gate, true);
    gate.open();
    EXPECT_EQ(cubit.state(), 0);

    const auto fatal = logs->atLevel(zt_logging::LogLevel::fatal);
    ASSERT_EQ(fatal.size(), 2u);
    EXPECT_EQ(fatal[0].message, "Unhandled zoned error");
    EXPECT_EQ(fatal[0].tag, "Bloc");
    EXPECT_EQ(fatal[0].error, "handler broke");
    EXPECT_EQ(fatal[1].tag, "Cubit");
    EXPECT_EQ(fatal[1].error, "load failed");
}

TEST_F(GuardedStateHolders, AnExceptionFromASlotIsLoggedAndTheLoopGoesOn) {
    QObject receiver;
    bool later = false;
    QTimer::singleShot(0, &receiver, [] { throw std::runtime_error("slot broke"); });
    QTimer::singleShot(1, &receiver, [&later] { later = true; });
    QDeadlineTimer limit(5000);
    while (!later && !limit.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_TRUE(later);
    const auto fatal = logs->atLevel(zt_logging::LogLevel::fatal);
    ASSERT_EQ(fatal.size(), 1u);
    EXPECT_EQ(fatal[0].tag, "EventLoop");
    EXPECT_EQ(fatal[0].error, "slot broke");
}

namespace {

// Records the order events are handled in; "wait" holds the queue on a gate,
// "follow" adds a follow-up event from inside its handler.
struct Step { int id; };
struct Wait { int id; };
struct Follow { int id; };
struct Throw {};
using OrderEvent = std::variant<Step, Wait, Follow, Throw>;

class OrderingBloc : public Bloc<OrderEvent, int> {
public:
    OrderingBloc(Gate* gate, bool sequential) : Bloc(0) {
        setSequential(sequential);
        on<Step>([this](const Step& e) { record(e.id); });
        on<Follow>([this](const Follow& e) {
            record(e.id);
            add(Step{e.id * 10});
        });
        onAsync<Wait>([this, gate](Wait e, StateEmitter<int> out) -> QCoro::Task<void> {
            co_await gate->wait();
            if (out.isAlive()) record(e.id);
        });
        onAsync<Throw>([gate](Throw, StateEmitter<int>) -> QCoro::Task<void> {
            co_await gate->wait();
            throw std::runtime_error("held handler broke");
        });
    }
    std::vector<int> handled;

private:
    void record(int id) {
        handled.push_back(id);
        emitState(id);
    }
};

}  // namespace

TEST_F(GuardedStateHolders, ASequentialBlocHandlesOneEventAtATimeInArrivalOrder) {
    Gate gate;
    OrderingBloc sequential(&gate, true);
    sequential.add(Step{1});
    sequential.add(Wait{2});
    sequential.add(Follow{3});  // waits behind the held handler
    sequential.add(Step{4});
    EXPECT_EQ(sequential.handled, (std::vector<int>{1}));
    gate.open();
    // The follow-up of 3 comes after 4, which was already waiting.
    EXPECT_EQ(sequential.handled, (std::vector<int>{1, 2, 3, 4, 30}));

    // A held handler that throws is logged and releases the queue.
    sequential.add(Throw{});
    sequential.add(Step{5});
    gate.open();
    EXPECT_EQ(sequential.handled.back(), 5);
    ASSERT_EQ(logs->atLevel(zt_logging::LogLevel::fatal).size(), 1u);

    // The default mode runs the async handler beside what follows.
    OrderingBloc parallel(&gate, false);
    parallel.add(Wait{2});
    parallel.add(Follow{3});
    gate.open();
    EXPECT_EQ(parallel.handled, (std::vector<int>{3, 30, 2}));
}

TEST_F(GuardedStateHolders, ASequentialBlocDestroyedWhileHeldDropsItsQueue) {
    Gate gate;
    {
        OrderingBloc bloc(&gate, true);
        bloc.add(Wait{1});
        bloc.add(Step{2});
    }
    gate.open();  // under the address sanitizer a touch of the freed holder fails here
    EXPECT_TRUE(logs->atLevel(zt_logging::LogLevel::fatal).empty());
}
