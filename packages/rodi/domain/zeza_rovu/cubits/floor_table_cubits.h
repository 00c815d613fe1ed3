#pragma once

// The state holders of one visit of the floor and table screen: the tables
// shown, the floors, the rooms of a floor, and the chosen floor, room and
// status filter. States carry no equality: every emission reaches the
// listeners. Everything reads the local database; nothing reaches the network.

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/models/dining_models.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/network/resource.h"

namespace rodi {

class GetTablesUseCase;
class GetFloorsUseCase;
class GetRoomsUseCase;
class LiveTableList;

struct GetTablesInitial {};
struct GetTablesLoading {};
struct GetTablesSuccess {
    std::vector<TablesData> tables;
};
struct GetTablesError {
    QString message;
};
using GetTablesState = std::variant<GetTablesInitial, GetTablesLoading, GetTablesSuccess, GetTablesError>;

// The tables shown. The live list follows every change of a table row or a
// running order; a floor or room choice narrows it and stays live: each
// change re-reads that floor or room, so the screen keeps showing the choice
// while other floors change. Only the newest read lands, so an older snapshot
// never replaces a newer one.
class GetTablesCubit : public zt_core::Cubit<GetTablesState> {
    Q_OBJECT
public:
    // The use case is the locator's unless given.
    explicit GetTablesCubit(std::shared_ptr<GetTablesUseCase> useCase = nullptr, QObject* parent = nullptr);
    ~GetTablesCubit() override;

    // Loading, then every live list of all tables ("All Tables"): Success, or
    // Error with the failure's text, after which the list keeps listening.
    void startListeningTableChanges();
    // Loading, then the floor's (or room's) tables, again after each change.
    // Without a live list yet, a single read.
    void getTablesByFloorId(qint64 floorId);
    void getTablesByRoomId(qint64 roomId);
    // Stops listening; later lists and reads are dropped.
    void close();

private:
    struct Narrowing {
        bool room = false;
        qint64 id = 0;
    };
    void onLiveList(const zt_core::Resource<std::vector<TablesData>>& update);
    void readNarrowed();
    static QCoro::Task<void> runNarrowedRead(std::shared_ptr<GetTablesUseCase> useCase, Narrowing narrowing,
                                             quint64 generation, zt_core::StateEmitter<GetTablesState> out,
                                             std::shared_ptr<quint64> latest);

    std::shared_ptr<GetTablesUseCase> useCase_;
    std::unique_ptr<LiveTableList> subscription_;
    std::optional<Narrowing> narrowing_;
    // The generation of the newest list asked for; a read whose generation is
    // older when it ends is dropped.
    std::shared_ptr<quint64> latest_ = std::make_shared<quint64>(0);
    bool closed_ = false;
};

struct FloorsInitial {};
struct FloorsLoading {};
struct FloorsSuccess {
    std::vector<FloorsData> floors;
};
struct FloorsError {
    QString message;
};
using FloorsState = std::variant<FloorsInitial, FloorsLoading, FloorsSuccess, FloorsError>;

// The store's floors, read when asked.
class FloorsCubit : public zt_core::Cubit<FloorsState> {
    Q_OBJECT
public:
    explicit FloorsCubit(std::shared_ptr<GetFloorsUseCase> useCase = nullptr, QObject* parent = nullptr);
    // Loading, then Success or Error with the error's message.
    void getFloors();

private:
    std::shared_ptr<GetFloorsUseCase> useCase_;
};

struct RoomsInitial {};
struct RoomsLoading {};
struct RoomsSuccess {
    std::vector<RoomsData> rooms;
};
struct RoomsError {};
using RoomsState = std::variant<RoomsInitial, RoomsLoading, RoomsSuccess, RoomsError>;

// The rooms of one floor, read when asked.
class RoomsCubit : public zt_core::Cubit<RoomsState> {
    Q_OBJECT
public:
    explicit RoomsCubit(std::shared_ptr<GetRoomsUseCase> useCase = nullptr, QObject* parent = nullptr);
    // Loading, then Success or Error (no message).
    void getRoomsByFloorId(qint64 floorId);
    // The rooms as a plain list, the state untouched; empty on a failed read.
    QCoro::Task<std::vector<RoomsData>> getRoomsByFloorIdInternal(qint64 floorId);
    void reset() { emitState(RoomsInitial{}); }

private:
    std::shared_ptr<GetRoomsUseCase> useCase_;
};

// One chosen value or none; selecting no value clears.
template <typename T>
class DiningSelectionCubit : public zt_core::SingleSelectionCubit<T> {
public:
    using zt_core::SingleSelectionCubit<T>::SingleSelectionCubit;
    using zt_core::SingleSelectionCubit<T>::select;
    void select(std::optional<T> value) {
        if (value) {
            select(std::move(*value));
        } else {
            this->remove();
        }
    }
};

// Nothing selected: all floors.
class FloorSelectionCubit : public DiningSelectionCubit<qint64> {
public:
    using DiningSelectionCubit::DiningSelectionCubit;
};
// Nothing selected: all rooms of the floor.
class RoomSelectionCubit : public DiningSelectionCubit<qint64> {
public:
    using DiningSelectionCubit::DiningSelectionCubit;
};
// Nothing selected: every status.
class TableStatusFilterCubit : public DiningSelectionCubit<zt_core::TableStatus> {
public:
    using DiningSelectionCubit::DiningSelectionCubit;
};

// The entries of the list the status filter lets through, in list order.
std::vector<TablesData> filterTablesByStatus(const std::vector<TablesData>& tables,
                                             std::optional<zt_core::TableStatus> status);

}  // namespace rodi
