/*
 * Runs the state holders for tables, floors, rooms and table occupation against rows written
 * straight through the DAOs. A recorder keeps a copy of each state a holder emits, so tests can
 * check the order of states and also those already replaced. Reads finish later than the call that
 * starts them; tests therefore note how many states were seen, act, and wait for a fitting state
 * after that mark. Failures are brought about in the database itself, by dropping a table or
 * adding a trigger that refuses updates.
 */
#include <variant>

#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"
#include "rodi/domain/zeza_rovu/cubits/occupy_table_cubit.h"
#include "use_cases_fixture.h"
#include "zt_database/daos/floor_room_daos.h"
#include "zt_database/daos/table_dao.h"

using namespace rodi;

namespace {

// Every state a holder emits, in order.
template <typename Holder>
struct DiningStates {
    // Make it after the holder and before the first call under test: states emitted earlier are
    // not recorded. The connection keeps the address of this object, so it must stay where it was
    // made.
    explicit DiningStates(Holder& holder) : holder(holder) {
        QObject::connect(&holder, &zt_core::StateNotifier::stateChanged,
                         [this] { seen.push_back(this->holder.state()); });
    }
    // Looks at the newest state only and gives null if nothing was seen or if that state is of
    // another kind. The pointer leads into the vector, so it holds only until the next state is
    // recorded.
    template <typename S>
    const S* last() const {
        return seen.empty() ? nullptr : std::get_if<S>(&seen.back());
    }
    Holder& holder;
    // Holds copies, so an entry stays as it was when the holder moves on.
    std::vector<std::decay_t<decltype(std::declval<Holder>().state())>> seen;
};

// The order is kept, so comparing the result also checks how the tables are sorted.
std::vector<qint64> diningIds(const std::vector<TablesData>& tables) {
    std::vector<qint64> ids;
    for (const auto& t : tables) ids.push_back(t.tableId);
    return ids;
}

}  // namespace

// The floor screen's and the billing screen's dining state holders over the
// real use cases and a real SQLite file.
class DiningStateTest : public UseCaseTest {
protected:
    static void storeFloor(qint64 id, const QString& name) {
        zt_database::Floors row{};
        row.floorID = id;
        row.storeID = 11;
        row.floorName = name;
        row.floorStatus = QStringLiteral("ACTIVE");
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.isActive = true;
        zt_testing::await(use<zt_database::FloorDao>()->insert(row));
    }
    static void storeRoom(qint64 id, qint64 floor, const QString& name) {
        zt_database::Rooms row{};
        row.roomID = id;
        row.storeID = 11;
        row.floorID = floor;
        row.roomName = name;
        row.size = QStringLiteral("1.0");
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.isActive = true;
        zt_testing::await(use<zt_database::RoomDao>()->insert(row));
    }
    // Stored as "OPEN" unless told otherwise, the status the occupy tests start from.
    static void storeTable(qint64 id, qint64 floor, qint64 room, const QString& status = "OPEN") {
        zt_database::Tables row{};
        row.tableID = id;
        row.name = QStringLiteral("T%1").arg(id);
        row.currentTableStatus = status;
        row.floorID = floor;
        row.roomID = room;
        row.storeID = 11;
        row.seatCountMax = 4;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        zt_testing::await(use<zt_database::TableDao>()->insert(row));
    }
    // Writes past the state holders, as a change made elsewhere would come in; a live list has to
    // notice it by itself.
    static void setStatus(qint64 table, const QString& status) {
        zt_testing::await(use<zt_database::TableDao>()->updateTableStatus(status, table));
    }
    static QString statusOf(qint64 table) {
        return zt_testing::await(use<zt_database::TableDao>()->getByTableId(table))->currentTableStatus;
    }
    // Two floors: ground (T1, T2 in room 10; T3 in room 11) and terrace (T4).
    static void storeLayout() {
        // Rooms name their floor, and tables name both, so the layout is stored from the top down.
        storeFloor(1, "Ground");
        storeFloor(2, "Terrace");
        storeRoom(10, 1, "Hall");
        storeRoom(11, 1, "Patio");
        storeRoom(20, 2, "Deck");
        storeTable(1, 1, 10);
        storeTable(2, 1, 10);
        storeTable(3, 1, 11);
        storeTable(4, 2, 20);
    }
    // Tells whether any state from the given index on is a success with exactly these ids in this
    // order and, if asked, with one table in a given status. It looks at all of them and not at
    // the last alone, since more states may arrive between two checks.
    template <typename Holder>
    static bool landed(DiningStates<Holder>& states, std::size_t from, const std::vector<qint64>& ids,
                       std::optional<std::pair<qint64, zt_core::TableStatus>> having = std::nullopt) {
        for (std::size_t i = from; i < states.seen.size(); ++i) {
            const auto* ok = std::get_if<GetTablesSuccess>(&states.seen[i]);
            if (!ok || diningIds(ok->tables) != ids) continue;
            if (!having) return true;
            for (const auto& t : ok->tables) {
                // A list with the right ids but the old status does not end the search; a later
                // state may still fit.
                if (t.tableId == having->first && t.status == having->second) return true;
            }
        }
        return false;
    }
};

TEST_F(DiningStateTest, FloorChoiceStaysLiveAndAllTablesReturnsToAll) {
    storeLayout();
    GetTablesCubit tables;
    DiningStates states(tables);
    tables.startListeningTableChanges();
    // The loading state is there as soon as the call returns, without waiting for an event.
    ASSERT_TRUE(std::holds_alternative<GetTablesLoading>(states.seen.at(0)));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return landed(states, 0, {1, 2, 3, 4}); }));

    tables.getTablesByFloorId(1);
    // Taken after the call, so the mark lies behind its loading state and only what the read
    // brings is counted.
    const std::size_t chosen = states.seen.size();
    ASSERT_TRUE(std::holds_alternative<GetTablesLoading>(states.seen.back()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return landed(states, chosen, {1, 2, 3}); }));

    // Another floor's table changes: the live list refreshes, the ground
    // floor is read again and stays the list shown.
    const std::size_t beforeTerrace = states.seen.size();
    // T4 is on the terrace, outside the chosen floor, so the ids shown must not change.
    setStatus(4, "OCCUPIED");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return states.seen.size() > beforeTerrace; }));
    // The same list was shown before, so it counts only if it turns up again after the mark.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return landed(states, beforeTerrace, {1, 2, 3}); }));
    // A change on the chosen floor shows in its list.
    setStatus(2, "OCCUPIED");
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return landed(states, beforeTerrace, {1, 2, 3}, std::pair{2, zt_core::TableStatus::occupied}); }));
    // Goes over every state since the floor was chosen, so a list of all four tables that showed
    // only for a moment would fail as well.
    for (std::size_t i = chosen; i < states.seen.size(); ++i) {
        if (const auto* ok = std::get_if<GetTablesSuccess>(&states.seen[i])) {
            EXPECT_EQ(diningIds(ok->tables), (std::vector<qint64>{1, 2, 3})) << "state " << i << " left the floor";
        }
    }

    // A room narrows further, and a change keeps it.
    tables.getTablesByRoomId(10);
    const std::size_t room = states.seen.size();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return landed(states, room, {1, 2}); }));
    const std::size_t beforePatio = states.seen.size();
    setStatus(3, "OCCUPIED");
    // T3 is on the same floor but in room 11, so room 10 still shows T1 and T2.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return landed(states, beforePatio, {1, 2}); }));

    // "All Tables".
    tables.startListeningTableChanges();
    const std::size_t all = states.seen.size();
    // T4 was occupied while another list was shown; finding it so here proves that the full list
    // was read afresh.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return landed(states, all, {1, 2, 3, 4}, std::pair{4, zt_core::TableStatus::occupied}); }));
    setStatus(1, "OCCUPIED");
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return landed(states, all, {1, 2, 3, 4}, std::pair{1, zt_core::TableStatus::occupied}); }));
    tables.close();
    // Counted after closing, so only a state caused by the call below could change the number.
    const std::size_t closed = states.seen.size();
    tables.getTablesByFloorId(2);
    EXPECT_EQ(states.seen.size(), closed) << "a closed holder takes no more calls";
}

TEST_F(DiningStateTest, FloorsAndRoomsAreReadWhenAsked) {
    storeLayout();
    FloorsCubit floors;
    DiningStates floorStates(floors);
    floors.getFloors();
    ASSERT_TRUE(std::holds_alternative<FloorsLoading>(floorStates.seen.at(0)));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return floorStates.last<FloorsSuccess>() != nullptr; }));
    // Refers to the state inside the recorder, so it must not be used once this holder has emitted
    // again.
    const auto& read = floorStates.last<FloorsSuccess>()->floors;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].floorName, "Ground");
    EXPECT_EQ(read[1].floorId, 2);

    RoomsCubit rooms;
    DiningStates roomStates(rooms);
    rooms.getRoomsByFloorId(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roomStates.last<RoomsSuccess>() != nullptr; }));
    ASSERT_EQ(roomStates.last<RoomsSuccess>()->rooms.size(), 2u);
    EXPECT_EQ(roomStates.last<RoomsSuccess>()->rooms[1].roomName, "Patio");
    // This variant returns the rooms to its caller and does not go through the holder's state.
    const std::vector<RoomsData> deck = zt_testing::await(rooms.getRoomsByFloorIdInternal(2));
    ASSERT_EQ(deck.size(), 1u);
    EXPECT_EQ(deck[0].roomId, 20);
    rooms.reset();
    EXPECT_TRUE(std::holds_alternative<RoomsInitial>(rooms.state()));

    // Unreadable rooms and floors: RoomsError without a message, the plain
    // list empty and the state untouched, FloorsError with the failure.
    sql("DROP TABLE room_entity");
    sql("DROP TABLE floor_entity");
    // The mark for the check that the plain read emits nothing, even when it fails.
    const std::size_t seen = roomStates.seen.size();
    // The failure comes back as an empty list, so the caller cannot tell it from a floor without
    // rooms.
    EXPECT_TRUE(zt_testing::await(rooms.getRoomsByFloorIdInternal(1)).empty());
    EXPECT_EQ(roomStates.seen.size(), seen);
    rooms.getRoomsByFloorId(1);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roomStates.last<RoomsError>() != nullptr; }));
    floors.getFloors();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return floorStates.last<FloorsError>() != nullptr; }));
    // SQLite names the missing table in its error, and that text must reach the state.
    EXPECT_TRUE(floorStates.last<FloorsError>()->message.contains("floor_entity"))
        << floorStates.last<FloorsError>()->message.toStdString();
}

TEST_F(DiningStateTest, UnreadableTablesGiveTheFailureText) {
    // Dropped before the holder is made, so its first read already fails.
    sql("DROP TABLE table_entity");
    GetTablesCubit tables;
    DiningStates states(tables);
    tables.getTablesByRoomId(10);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return states.last<GetTablesError>() != nullptr; }));
    EXPECT_TRUE(states.last<GetTablesError>()->message.contains("table_entity"));
}

// What the billing screen hands over on every filled cart.
TEST_F(DiningStateTest, OnlyAnEmptyTablesFirstLineOccupiesIt) {
    // The status is what the screen says the table had when it was opened; the text beside it only
    // labels the case, as the stored row is always "OPEN".
    struct Case {
        const char* opened;
        zt_core::TableStatus status;
        bool writes;
    };
    const Case cases[] = {
        {"OPEN", zt_core::TableStatus::empty, true},
        {"OCCUPIED", zt_core::TableStatus::occupied, false},
        {"ORDER_RUNNING", zt_core::TableStatus::orderRunning, false},
        {"BILL_PRINTED", zt_core::TableStatus::billPrinted, false},
    };
    // Each case gets a table of its own, with ids 1 to 4.
    qint64 id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // Stored as "OPEN" throughout, so a write of any kind would show.
        storeTable(++id, 1, 10, "OPEN");
        // A new holder for each case, because one that has settled does nothing more.
        OccupyTableCubit occupy;
        DiningStates states(occupy);
        zt_testing::await(occupy.occupyIfNeeded(c.status, false, id));
        EXPECT_TRUE(states.seen.empty()) << "an empty cart does nothing";
        // An empty cart does not use up the first turn; the filled cart that follows still counts
        // as the first.
        EXPECT_FALSE(occupy.settled());
        zt_testing::await(occupy.occupyIfNeeded(c.status, true, id));
        // Settled even where no write was needed: the question is answered once the cart has its
        // first line.
        EXPECT_TRUE(occupy.settled());
        EXPECT_EQ(statusOf(id), c.writes ? "OCCUPIED" : "OPEN");
        // Fatal on purpose, since the two states are read by index just below.
        ASSERT_EQ(states.seen.size(), c.writes ? 2u : 0u);
        if (c.writes) {
            EXPECT_TRUE(std::holds_alternative<OccupyTableLoading>(states.seen[0]));
            EXPECT_TRUE(std::holds_alternative<OccupyTableSuccess>(states.seen[1]));
        }
        // Later lines, and a cleared cart, change nothing more.
        setStatus(id, "OPEN");
        // The row was put back to "OPEN" first, so a second write would show up as "OCCUPIED".
        zt_testing::await(occupy.occupyIfNeeded(c.status, true, id));
        zt_testing::await(occupy.occupyIfNeeded(c.status, false, id));
        EXPECT_EQ(statusOf(id), "OPEN");
        EXPECT_EQ(states.seen.size(), c.writes ? 2u : 0u);
    }
}

// Two dishes tapped in one turn hand the filled cart over twice before the
// first write answered: the table is reserved once, for each Success tells
// the store's other terminals so. A failed write still lets the next line
// try again (below).
TEST_F(DiningStateTest, TwoLinesBeforeTheWriteAnswersOccupyTheTableOnce) {
    storeTable(5, 1, 10, "OPEN");
    OccupyTableCubit occupy;
    DiningStates states(occupy);
    // Neither future is awaited before the other call is made, so the second call comes while the
    // first is still under way.
    auto first = occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 5);
    auto second = occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 5);
    zt_testing::await(std::move(first));
    zt_testing::await(std::move(second));
    // Counts successes and not all states, for it is the success that must not come twice.
    const auto successes = std::count_if(states.seen.begin(), states.seen.end(), [](const OccupyTableState& s) {
        return std::holds_alternative<OccupyTableSuccess>(s);
    });
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(occupy.settled());
    EXPECT_EQ(statusOf(5), "OCCUPIED");
}

TEST_F(DiningStateTest, AFailedOccupyShowsItsMessageAndTheNextLineRetries) {
    storeTable(4, 1, 10, "OPEN");
    // Only updates are refused. Reading still works, so the status can be checked while the
    // trigger is in place.
    sql("CREATE TRIGGER occupy_refused BEFORE UPDATE ON table_entity BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    OccupyTableCubit occupy;
    DiningStates states(occupy);
    zt_testing::await(occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 4));
    ASSERT_EQ(states.seen.size(), 2u);
    ASSERT_NE(states.last<OccupyTableError>(), nullptr);
    EXPECT_TRUE(states.last<OccupyTableError>()->message.contains("disk is full"))
        << states.last<OccupyTableError>()->message.toStdString();
    // Left unsettled by the failure, which is what lets the next line try again.
    EXPECT_FALSE(occupy.settled());
    EXPECT_EQ(statusOf(4), "OPEN");

    sql("DROP TRIGGER occupy_refused");
    // The same holder as before: the retry must work without making a new one.
    zt_testing::await(occupy.occupyIfNeeded(zt_core::TableStatus::empty, true, 4));
    // Two states from the failed try, loading and error, and two from this one, so the new ones
    // start at index 2.
    ASSERT_EQ(states.seen.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<OccupyTableLoading>(states.seen[2]));
    EXPECT_NE(states.last<OccupyTableSuccess>(), nullptr);
    EXPECT_EQ(statusOf(4), "OCCUPIED");
}
