/*
 * Turns each held-order event into a sequence of states, reading and deleting through three
 * replaceable source functions. The constructor fills every empty source with a call to the
 * injected use case, then binds the events to the coroutines above it. Reading and deleting events
 * run one after another, first emitting HoldOrderLoading and then an outcome. A deletion that was
 * not refused with an error queues a GetHoldOrders, so the list that follows is read after the
 * rows have changed. CreateBill takes no source and only passes its order on as a state.
 */
#include "rodi/domain/orders/hold_order_bloc.h"

#include <exception>

#include <QPointer>

#include "rodi/domain/usecases/orders/hold_order_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

using HeldOrderList = std::vector<zt_core::HoldOrder>;

// The lookup and the co_await share one expression, so a handle returned by value lives until the
// count has been read.
QCoro::Task<int> storedHoldOrderCount() {
    co_return co_await zt_core::CoreDependencyInjection::inject<GetHoldOrdersUseCase>()->count();
}

QCoro::Task<zt_core::Resource<HeldOrderList>> storedHoldOrderList() {
    co_return co_await zt_core::CoreDependencyInjection::inject<GetHoldOrdersUseCase>()->call();
}

QCoro::Task<zt_core::Resource<int>> storedHoldOrderDelete(QString orderId) {
    co_return co_await zt_core::CoreDependencyInjection::inject<DeleteHoldOrderUseCase>()->call(std::move(orderId));
}

QCoro::Task<void> emitHoldOrderCount(std::function<QCoro::Task<int>()> count, zt_core::StateEmitter<HoldOrderState> out) {
    out(HoldOrderLoading{});
    int held = 0;
    try {
        // Calling the source inside the try also covers one that throws before it returns a task.
        auto reading = count();
        held = co_await std::move(reading);
    } catch (const std::exception&) {
        held = 0;  // a count that cannot be read shows no held orders, never a stale one
    }
    // Zero has its own state, so HoldOrdersCountState keeps its minimum of 1: 3 held gives a count
    // of 3, 0 gives NoHoldOrders.
    if (held > 0) {
        out(HoldOrdersCountState{held});
    } else {
        out(NoHoldOrders{});
    }
}

QCoro::Task<void> emitHoldOrderList(std::function<QCoro::Task<zt_core::Resource<HeldOrderList>>()> list,
                                    zt_core::StateEmitter<HoldOrderState> out) {
    out(HoldOrderLoading{});
    auto reading = list();
    zt_core::Resource<HeldOrderList> answer = co_await std::move(reading);
    if (auto* failed = std::get_if<zt_core::Error<HeldOrderList>>(&answer)) {
        // A failed read is told apart from an empty list: the first keeps its message, the second
        // becomes NoHoldOrders.
        out(HoldOrderError{failed->message});
    } else if (auto* read = std::get_if<zt_core::Result<HeldOrderList>>(&answer); read && !read->data.empty()) {
        out(HoldOrderResult{std::move(read->data)});
    } else {
        out(NoHoldOrders{});
    }
}

// True when the list is to be read again (a deletion, or none of the id).
QCoro::Task<bool> emitHoldOrderDelete(std::function<QCoro::Task<zt_core::Resource<int>>(QString)> remove, QString id,
                                      zt_core::StateEmitter<HoldOrderState> out) {
    out(HoldOrderLoading{});
    // The id is passed as a copy because HoldOrderDeleted still needs it after the wait.
    auto deleting = remove(id);
    const zt_core::Resource<int> answer = co_await std::move(deleting);
    if (const auto* failed = std::get_if<zt_core::Error<int>>(&answer)) {
        out(HoldOrderError{failed->message});
        co_return false;
    }
    const auto* deleted = std::get_if<zt_core::Result<int>>(&answer);
    if (deleted && deleted->data != 0) {
        out(HoldOrderDeleted{std::move(id)});
    } else {
        // Zero deleted rows still returns true below, since the list on screen may show an order
        // that is no longer stored.
        out(HoldOrderError{QStringLiteral("Deletion Not Success")});
    }
    co_return true;
}

// The reload is added to the holder, so it runs (and shows Loading) after this event.
QCoro::Task<void> deleteHoldOrderThenReload(std::function<QCoro::Task<zt_core::Resource<int>>(QString)> remove,
                                            QString id, zt_core::StateEmitter<HoldOrderState> out,
                                            QPointer<HoldOrderBloc> self) {
    const bool reload = co_await emitHoldOrderDelete(std::move(remove), std::move(id), std::move(out));
    // The holder can be destroyed while the deletion is awaited; the QPointer is then null and no
    // reload is added.
    if (reload && self) self->add(GetHoldOrders{});
}

}  // namespace

std::optional<int> holdOrderCounterOf(const HoldOrderState& state) {
    if (const auto* counted = std::get_if<HoldOrdersCountState>(&state)) return counted->count;
    if (const auto* listed = std::get_if<HoldOrderResult>(&state)) return static_cast<int>(listed->holdOrders.size());
    if (std::holds_alternative<NoHoldOrders>(state) || std::holds_alternative<HoldOrderInitial>(state)) return 0;
    return std::nullopt;
}

HoldOrderBloc::HoldOrderBloc(Sources sources, QObject* parent)
    : Bloc(HoldOrderInitial{}, parent), sources_(std::move(sources)) {
    // These fallbacks must be set before the copies below are taken, or the handlers would capture
    // empty functions.
    if (!sources_.count) sources_.count = storedHoldOrderCount;
    if (!sources_.list) sources_.list = storedHoldOrderList;
    if (!sources_.deleteOrder) sources_.deleteOrder = storedHoldOrderDelete;
    // One at a time, in order: the reload a deletion adds runs after it.
    setSequential(true);
    const auto count = sources_.count;
    const auto list = sources_.list;
    const auto remove = sources_.deleteOrder;
    // The lambda is no coroutine itself: it hands its captures by value to one, whose frame then
    // owns them for as long as it is suspended.
    onAsync<GetHoldOrders>([list](GetHoldOrders, zt_core::StateEmitter<HoldOrderState> out) {
        return emitHoldOrderList(list, std::move(out));
    });
    onAsync<GetHoldOrderCount>([count](GetHoldOrderCount, zt_core::StateEmitter<HoldOrderState> out) {
        return emitHoldOrderCount(count, std::move(out));
    });
    QPointer<HoldOrderBloc> self(this);
    onAsync<DeleteHoldOrder>([remove, self](DeleteHoldOrder event, zt_core::StateEmitter<HoldOrderState> out) {
        return deleteHoldOrderThenReload(remove, event.orderId, std::move(out), self);
    });
    on<CreateBill>([this](const CreateBill& event) { emitState(CreateHoldOrderBill{event.holdOrder}); });
}

}  // namespace rodi

#include "moc_hold_order_bloc.cpp"
