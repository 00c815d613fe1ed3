/*
 * Turns the dining use cases' answers into states for the floor and table screen. Floor and room
 * reads go straight from a use case to an emitted state, while the tables also have a live list.
 * With no floor or room chosen, a live update is emitted as it came; with one chosen, it only
 * triggers a fresh read of that choice. A shared counter decides which table read may still land,
 * so code that makes an outstanding read obsolete has to raise it.
 */
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"

#include <QPointer>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// The locator is asked only when no use case was given, so a caller that passes its own needs no
// registration.
template <typename UseCase>
std::shared_ptr<UseCase> diningUseCaseOr(std::shared_ptr<UseCase> given) {
    return given ? std::move(given) : zt_core::CoreDependencyInjection::inject<UseCase>();
}

// Both parameters are taken by value: the coroutine frame owns them, so the use case stays alive
// while the read is suspended.
QCoro::Task<void> floorsRead(std::shared_ptr<GetFloorsUseCase> useCase, zt_core::StateEmitter<FloorsState> out) {
    auto read = useCase->getFloors();
    const zt_core::Resource<std::vector<FloorsData>> result = co_await std::move(read);
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<FloorsData>>>(&result)) {
        out(FloorsSuccess{ok->data});
    } else {
        out(FloorsError{std::get<zt_core::Error<std::vector<FloorsData>>>(result).message});
    }
}

QCoro::Task<void> roomsRead(std::shared_ptr<GetRoomsUseCase> useCase, qint64 floorId,
                            zt_core::StateEmitter<RoomsState> out) {
    auto read = useCase->getRoomsByFloorId(floorId);
    const zt_core::Resource<std::vector<RoomsData>> result = co_await std::move(read);
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<RoomsData>>>(&result)) {
        out(RoomsSuccess{ok->data});
    } else {
        out(RoomsError{});
    }
}

// Shared by the live list and the narrowed reads, so both report success and failure the same way.
GetTablesState tablesStateOf(const zt_core::Resource<std::vector<TablesData>>& update) {
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<TablesData>>>(&update)) return GetTablesSuccess{ok->data};
    return GetTablesError{std::get<zt_core::Error<std::vector<TablesData>>>(update).message};
}

}  // namespace

// ---- tables ----

GetTablesCubit::GetTablesCubit(std::shared_ptr<GetTablesUseCase> useCase, QObject* parent)
    : Cubit(GetTablesInitial{}, parent), useCase_(diningUseCaseOr(std::move(useCase))) {}

// Defined here because the header only forward-declares LiveTableList, and the unique_ptr needs
// the full type to delete it.
GetTablesCubit::~GetTablesCubit() = default;

void GetTablesCubit::startListeningTableChanges() {
    if (closed_) return;
    emitState(GetTablesLoading{});
    // Without this, onLiveList would keep answering updates with reads of the earlier floor or
    // room.
    narrowing_.reset();
    ++*latest_;  // a floor read still out must not land over the live list
    std::unique_ptr<LiveTableList> next = useCase_->getTables();
    subscription_ = std::move(next);
    QPointer<GetTablesCubit> self(this);
    connect(subscription_.get(), &LiveTableList::tables, this,
            [self](const zt_core::Resource<std::vector<TablesData>>& update) {
                if (self) self->onLiveList(update);
            });
    // Connected first, started second: a list delivered from inside listen() would otherwise find
    // no receiver.
    subscription_->listen();
}

void GetTablesCubit::getTablesByFloorId(qint64 floorId) {
    if (closed_) return;
    emitState(GetTablesLoading{});
    narrowing_ = Narrowing{false, floorId};
    readNarrowed();
}

void GetTablesCubit::getTablesByRoomId(qint64 roomId) {
    if (closed_) return;
    emitState(GetTablesLoading{});
    narrowing_ = Narrowing{true, roomId};
    readNarrowed();
}

// Final for this object, as nothing here clears closed_. Raising the counter drops a read that is
// still out, and the last emitted state stays.
void GetTablesCubit::close() {
    closed_ = true;
    ++*latest_;
    subscription_.reset();
}

// While a choice is active the update's content is ignored, a failed one included; the re-read
// supplies the state.
void GetTablesCubit::onLiveList(const zt_core::Resource<std::vector<TablesData>>& update) {
    if (closed_) return;
    if (narrowing_) {
        // Something changed somewhere: the chosen floor or room is read again.
        readNarrowed();
        return;
    }
    emitState(tablesStateOf(update));
}

// Needs narrowing_ to be set. With the counter at 4, choosing a floor starts read 5 and a change
// then starts read 6; if 5 ends last, it finds 6 and is dropped.
void GetTablesCubit::readNarrowed() {
    const quint64 generation = ++*latest_;
    const auto useCase = useCase_;
    const Narrowing narrowing = *narrowing_;
    const auto latest = latest_;
    launch([useCase, narrowing, generation, latest](zt_core::StateEmitter<GetTablesState> out) {
        return runNarrowedRead(useCase, narrowing, generation, std::move(out), latest);
    });
}

// Static, with the counter passed as a shared_ptr, so the check after the wait touches no member
// of a cubit that may be gone.
QCoro::Task<void> GetTablesCubit::runNarrowedRead(std::shared_ptr<GetTablesUseCase> useCase, Narrowing narrowing,
                                                  quint64 generation, zt_core::StateEmitter<GetTablesState> out,
                                                  std::shared_ptr<quint64> latest) {
    auto read = narrowing.room ? useCase->getTablesByRoomId(narrowing.id) : useCase->getTablesByFloorId(narrowing.id);
    const zt_core::Resource<std::vector<TablesData>> result = co_await std::move(read);
    if (*latest != generation) co_return;
    out(tablesStateOf(result));
}

// ---- floors and rooms ----

FloorsCubit::FloorsCubit(std::shared_ptr<GetFloorsUseCase> useCase, QObject* parent)
    : Cubit(FloorsInitial{}, parent), useCase_(diningUseCaseOr(std::move(useCase))) {}

void FloorsCubit::getFloors() {
    emitState(FloorsLoading{});
    const auto useCase = useCase_;
    // The lambda is no coroutine itself: it copies its captures into floorsRead's frame, so it
    // need not outlive the read.
    launch([useCase](zt_core::StateEmitter<FloorsState> out) { return floorsRead(useCase, std::move(out)); });
}

RoomsCubit::RoomsCubit(std::shared_ptr<GetRoomsUseCase> useCase, QObject* parent)
    : Cubit(RoomsInitial{}, parent), useCase_(diningUseCaseOr(std::move(useCase))) {}

void RoomsCubit::getRoomsByFloorId(qint64 floorId) {
    emitState(RoomsLoading{});
    const auto useCase = useCase_;
    launch([useCase, floorId](zt_core::StateEmitter<RoomsState> out) {
        return roomsRead(useCase, floorId, std::move(out));
    });
}

QCoro::Task<std::vector<RoomsData>> RoomsCubit::getRoomsByFloorIdInternal(qint64 floorId) {
    const auto useCase = useCase_;  // the holder may be gone when the read ends
    auto read = useCase->getRoomsByFloorId(floorId);
    const zt_core::Resource<std::vector<RoomsData>> result = co_await std::move(read);
    // A failed read and a floor without rooms look the same to the caller.
    if (const auto* ok = std::get_if<zt_core::Result<std::vector<RoomsData>>>(&result)) co_return ok->data;
    co_return std::vector<RoomsData>{};
}

// No status returns a copy of the whole list. For tables that are empty, occupied, empty, the
// filter empty keeps the first and third.
std::vector<TablesData> filterTablesByStatus(const std::vector<TablesData>& tables,
                                             std::optional<zt_core::TableStatus> status) {
    if (!status) return tables;
    std::vector<TablesData> out;
    for (const TablesData& table : tables) {
        if (table.status == *status) out.push_back(table);
    }
    return out;
}

}  // namespace rodi

#include "moc_floor_table_cubits.cpp"
