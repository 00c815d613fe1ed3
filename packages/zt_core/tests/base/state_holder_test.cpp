#include <QSignalSpy>

#include <gtest/gtest.h>

#include "zt_core/cubits/selection_cubits.h"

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
