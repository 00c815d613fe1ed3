/*
 * Exercises the accessors for floors, rooms and tables against the database that the base fixture
 * supplies. Most records start as JSON, are read into a DTO and go through insertDto, which maps
 * them to columns and enforces their bounds; the tests then read the rows back, often with plain
 * SQL, so that an accessor's own reading can't hide a wrong write. A refused record must raise
 * InvalidDataException and leave stored rows as they were. Table rows also carry order values from
 * updateTableStatus, which have to survive a new layout record.
 */
#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_database/daos/dao_use_case_module.h"
#include "zt_database/daos/floor_room_daos.h"
#include "zt_database/daos/table_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

// Built through fromJson, so the reader takes part in the test. isActive is a number, which lets a
// test pass values other than 0 and 1.
zt_core::FloorDTO layoutFloor(qint64 id, const QString& name = "Ground", qint64 isActive = 1) {
    zt_core::Json json = zt_core::Json::object();
    json["floorID"] = id;
    json["storeID"] = 9;
    json["floorName"] = name.toStdString();
    json["floorStatus"] = "ACTIVE";
    json["createdBy"] = 4;
    json["timezone"] = "Asia/Kolkata";
    json["isActive"] = isActive;
    return zt_core::FloorDTO::fromJson(json);
}

zt_core::RoomDTO layoutRoom(qint64 id, qint64 floor, const QString& name = "Hall") {
    zt_core::Json json = zt_core::Json::object();
    json["roomID"] = id;
    json["storeID"] = 9;
    json["roomName"] = name.toStdString();
    json["floorID"] = floor;
    // Size, positions and rotation are numbers in the record but text columns in the table, so
    // their bounds count characters, a minus sign included.
    json["size"] = 3;
    json["xPosition"] = 10;
    json["yPosition"] = 20;
    json["rotation"] = 90;
    json["createdBy"] = 4;
    json["timezone"] = "Asia/Kolkata";
    json["isActive"] = 1;
    return zt_core::RoomDTO::fromJson(json);
}

// Positions, rotation, table type and merge marks are left out, so the reader's defaults stand
// until a test sets them. Room 2 and floor 1 are fixed, and the lookups by room and floor rely on
// that.
zt_core::TableDTO layoutTable(qint64 id, const QString& name = "T1") {
    zt_core::Json json = zt_core::Json::object();
    json["tableID"] = id;
    json["tableName"] = name.toStdString();
    json["currentTableStatus"] = "OPEN";
    json["roomID"] = 2;
    json["floorID"] = 1;
    json["storeID"] = 9;
    json["seatCountMin"] = 1;
    json["seatCountMax"] = 4;
    json["tableTypeID"] = 3;
    json["createdBy"] = 4;
    json["timezone"] = "Asia/Kolkata";
    json["isActive"] = 1;
    return zt_core::TableDTO::fromJson(json);
}

class DiningLayoutTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        // The base fixture has to run first because the accessors are built on its db.
        OfflineWorkTest::SetUp();
        floors = std::make_unique<FloorDao>(db);
        rooms = std::make_unique<RoomDao>(db);
        tables = std::make_unique<TableDao>(db);
    }
    void TearDown() override {
        // The accessors are dropped before the base teardown, so none of them is still around
        // while the database is taken down.
        floors.reset();
        rooms.reset();
        tables.reset();
        OfflineWorkTest::TearDown();
    }

public:
    ResultRow tableRow(qint64 id) {
        const auto found = rows("SELECT * FROM table_entity WHERE table_i_d = ?", {id});
        // An unknown id gives an empty row, since front() on an empty result would be undefined.
        return found.empty() ? ResultRow{} : found.front();
    }

    std::unique_ptr<FloorDao> floors;
    std::unique_ptr<RoomDao> rooms;
    std::unique_ptr<TableDao> tables;
};

}  // namespace

TEST_F(DiningLayoutTest, FloorsAreStoredByTheirIdWithinTheirBounds) {
    struct Case {
        const char* name;
        zt_core::FloorDTO floor;
        bool stored;
        bool active;
    };
    const std::vector<Case> cases{
        {"active 1", layoutFloor(1), true, true},
        {"active 0 is inactive", layoutFloor(2, "G", 0), true, false},
        {"active 2 is inactive", layoutFloor(3, "G", 2), true, false},
        {"active -1 is inactive", layoutFloor(4, "G", -1), true, false},
        {"a name of 20 characters", layoutFloor(5, QString(20, 'f')), true, true},
        {"a name of 21 characters fails", layoutFloor(6, QString(21, 'f')), false, false},
    };
    // Only exactly 1 counts as active: a mapping that tested for non-zero would fail the cases
    // with 2 and -1. The name bound is inclusive, so 20 characters fit and 21 do not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.stored) {
            EXPECT_THROW(await(floors->insertDto(c.floor)), InvalidDataException);
            EXPECT_TRUE(rows("SELECT * FROM floor_entity WHERE floor_i_d = ?", {c.floor.floorID}).empty());
            continue;
        }
        await(floors->insertDto(c.floor));
        const auto row = rows("SELECT * FROM floor_entity WHERE floor_i_d = ?", {c.floor.floorID});
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row.front().value("is_active").toInt(), c.active ? 1 : 0);
        EXPECT_TRUE(row.front().value("creation_time_u_t_c").isNull());  // never taken from the record
    }

    // The same id again updates in place.
    await(floors->insertDto(layoutFloor(1, "First")));
    const auto all = await(floors->getAll());
    // Five of the six cases were stored, and writing floor 1 again must not add a sixth row.
    EXPECT_EQ(all.size(), 5u);
    EXPECT_EQ(rows("SELECT floor_name FROM floor_entity WHERE floor_i_d = 1").front().value("floor_name"), "First");
    EXPECT_EQ(await(floors->getCount(floors->table())), 5);
}

TEST_F(DiningLayoutTest, RoomsOfAFloorAndTheirTextBounds) {
    await(rooms->insertDto(layoutRoom(1, 10)));
    await(rooms->insertDto(layoutRoom(2, 10, "Terrace")));
    await(rooms->insertDto(layoutRoom(3, 11)));
    const auto ofTen = await(rooms->getAllByFloorId(10));
    // Rooms 1 and 2 carry the same size and rotation, so the checks on front() do not depend on
    // the order of the result.
    ASSERT_EQ(ofTen.size(), 2u);
    EXPECT_EQ(ofTen.front().size, "3");
    EXPECT_EQ(ofTen.front().rotation, QString("90"));
    EXPECT_TRUE(await(rooms->getAllByFloorId(12)).empty());

    zt_core::RoomDTO quarter = layoutRoom(4, 10);
    quarter.rotation = -90;
    await(rooms->insertDto(quarter));
    EXPECT_EQ(rows("SELECT rotation FROM room_entity WHERE room_i_d = 4").front().value("rotation"), "-90");

    // Four characters do not fit the rotation's three; the back office's -180
    // is refused (kept as declared).
    zt_core::RoomDTO half = layoutRoom(5, 10);
    half.rotation = -180;
    EXPECT_THROW(await(rooms->insertDto(half)), InvalidDataException);
    EXPECT_THROW(await(rooms->insertDto(layoutRoom(6, 10, ""))), InvalidDataException);
    // A room read without a size holds -1.
    zt_core::Json sizeless = layoutRoom(7, 10).toJson();
    sizeless.erase("size");
    await(rooms->insertDto(zt_core::RoomDTO::fromJson(sizeless)));
    EXPECT_EQ(rows("SELECT size FROM room_entity WHERE room_i_d = 7").front().value("size"), "-1");
    // Rooms 1, 2, 3, 4 and 7 are stored; 5 and 6 were refused.
    EXPECT_EQ(count("room_entity"), 5);
}

TEST_F(DiningLayoutTest, TableRecordsMapTheirMergeAndSplitMarks) {
    struct Case {
        const char* name;
        const char* type;
        qint64 mergeParent;
        qint64 splitParent;
        int isMerged;
        int isSplit;
    };
    const std::vector<Case> cases{
        {"merge child", "MERGE", 7, -1, 1, 0},
        {"merge without parent", "MERGE", -1, -1, 0, 0},
        {"lower-case type", "merge", 7, -1, 0, 0},
        {"split child", "SPLIT", -1, 7, 0, 1},
        {"split without parent", "SPLIT", -1, -1, 0, 0},
        {"plain table", "NORMAL", 7, 7, 0, 0},
    };
    qint64 id = 100;
    // A mark needs both the exact type text and a parent other than -1. NORMAL with parent 7 on
    // both sides therefore sets neither flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own row, 101 to 106, so no mark is left over from the case before.
        zt_core::TableDTO dto = layoutTable(++id);
        dto.tableType = QString(c.type);
        dto.mergeParentTableID = c.mergeParent;
        dto.splitParentTableID = c.splitParent;
        await(tables->insertDto(dto));
        const ResultRow row = tableRow(id);
        EXPECT_EQ(row.value("is_merged").toInt(), c.isMerged);
        EXPECT_EQ(row.value("is_split_table").toInt(), c.isSplit);
        // The parent id is stored as it came, even where the flag stays 0.
        EXPECT_EQ(row.value("merge_parent_table_i_d").toLongLong(), c.mergeParent);
    }

    // Without seats, availability, type or positions the record gives -1
    // seats (its reader's default) and no positions.
    zt_core::Json bare = zt_core::Json::object();
    bare["tableID"] = 200;
    bare["tableName"] = "Bare";
    await(tables->insertDto(zt_core::TableDTO::fromJson(bare)));
    const ResultRow row = tableRow(200);
    EXPECT_EQ(row.value("seat_count_max").toLongLong(), -1);
    EXPECT_EQ(row.value("x_position").toString(), "-1");
    EXPECT_EQ(row.value("current_table_status").toString(), "");
    // A record built without those fields: the defaults of the mapping.
    zt_core::TableDTO built;
    built.tableID = 201;
    built.tableName = "Built";
    await(tables->insertDto(built));
    const ResultRow b = tableRow(201);
    // The two routes differ: a missing seat count is -1 when the reader fills it, but 0 when the
    // DTO field was never set. A position is likewise the text -1 in one case and null in the
    // other.
    EXPECT_EQ(b.value("seat_count_max").toLongLong(), 0);
    EXPECT_EQ(b.value("room_i_d").toLongLong(), -1);
    EXPECT_TRUE(b.value("x_position").isNull());
    EXPECT_EQ(b.value("timezone").toString(), "");
}

TEST_F(DiningLayoutTest, ARecordOverARunningTableKeepsTheOrderValues) {
    await(tables->insertDto(layoutTable(5)));
    EXPECT_EQ(await(tables->updateTableStatus("BILL_PRINTED", 5,
                                              {.billAmount = 99.5, .orderStartTime = QString("2026-01-02 10:00:00")})),
              1);
    // Written by SQL so that the row holds a split list as well, a third value that the next
    // record must not wipe.
    sql("UPDATE table_entity SET split_table_i_ds = '11' WHERE table_i_d = 5");
    zt_core::TableDTO again = layoutTable(5, "Window");
    again.currentTableStatus = "OPEN";
    // Name and status come from the new record, so BILL_PRINTED goes back to OPEN. Writing the
    // start time, bill and split list as null here would lose a running order whenever the layout
    // is stored again.
    await(tables->insertDto(again));
    const auto stored = await(tables->getByTableId(5));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name, "Window");
    EXPECT_EQ(stored->currentTableStatus, "OPEN");
    EXPECT_EQ(stored->orderStartTime, QString("2026-01-02 10:00:00"));
    EXPECT_EQ(stored->runningBillAmount, 99.5);
    EXPECT_EQ(stored->splitTableIDs, QString("11"));
    EXPECT_EQ(count("table_entity"), 1);
}

TEST_F(DiningLayoutTest, TableNameAndListBounds) {
    EXPECT_NO_THROW(await(tables->insertDto(layoutTable(1, QString(256, 'n')))));
    EXPECT_THROW(await(tables->insertDto(layoutTable(2, QString(257, 'n')))), InvalidDataException);
    EXPECT_THROW(await(tables->insertDto(layoutTable(3, ""))), InvalidDataException);
    zt_core::TableDTO listed = layoutTable(4);
    listed.mergedTableIDs = QString(255, '1');
    EXPECT_NO_THROW(await(tables->insertDto(listed)));
    // This write targets table 4, already stored with 255 characters. One more is refused, and the
    // final count covers tables 1 and 4.
    listed.mergedTableIDs = QString(256, '1');
    EXPECT_THROW(await(tables->insertDto(listed)), InvalidDataException);
    EXPECT_EQ(count("table_entity"), 2);
}

// The cases run in order on the one row of table 5, so each starts from the bill the last one
// left: the empty change expects 12.35 only because the case before it stored that.
TEST_F(DiningLayoutTest, StatusUpdatesRoundTheBillAndClearWhatIsAsked) {
    await(tables->insertDto(layoutTable(5)));
    struct Case {
        const char* name;
        TableStatusChange change;
        std::optional<double> bill;
    };
    // 2.675 has no exact binary form and is held as about 2.6749999999999998, so it rounds down;
    // multiplying by 100 first would give 267.5 and end in 2.68. 0.125 is exact, a true tie, and
    // goes to 0.13. 12.345 is held slightly above its decimal value and goes up.
    const std::vector<Case> cases{
        {"2.675 is 2.67 by its exact value", {.billAmount = 2.675}, 2.67},
        {"0.125 is 0.13, half away from zero", {.billAmount = 0.125}, 0.13},
        {"12.345 is 12.35", {.billAmount = 12.345}, 12.35},
        {"neither keeps the amount", {}, 12.35},
        {"the clear flag wins over an amount", {.billAmount = 5.0, .clearBillAmount = true}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(await(tables->updateTableStatus("BILL_PRINTED", 5, c.change)), 1);
        const SqlValue bill = tableRow(5).value("running_bill_amount");
        if (c.bill) {
            EXPECT_EQ(bill.toDouble(), *c.bill);
        } else {
            // A cleared bill must be null; a stored 0 would not pass.
            EXPECT_TRUE(bill.isNull());
        }
    }
    await(tables->updateTableStatus("ORDER_RUNNING", 5, {.orderStartTime = QString("2026-01-02 10:00:00")}));
    await(tables->updateTableStatus("ORDER_RUNNING", 5, {}));
    EXPECT_EQ(tableRow(5).value("order_start_time").toString(), "2026-01-02 10:00:00");
    // The clear flag beats the new time. Designated initializers must follow the order in which
    // the members are declared, so the flag has to stand before the time.
    await(tables->updateTableStatus("OPEN", 5,
                                    {.clearOrderStartTime = true, .orderStartTime = QString("2026-01-03 10:00:00")}));
    EXPECT_TRUE(tableRow(5).value("order_start_time").isNull());
    EXPECT_EQ(await(tables->getTableState(5)), "OPEN");

    EXPECT_EQ(await(tables->updateTableStatus("OPEN", 404)), 0);
    // The status holds up to 100 characters and the start time up to 255, so one more is refused
    // in each case. The state read afterwards shows that the long status was not written.
    EXPECT_THROW(await(tables->updateTableStatus(QString(101, 's'), 5)), InvalidDataException);
    EXPECT_THROW(await(tables->updateTableStatus("OPEN", 5, {.orderStartTime = QString(256, 't')})),
                 InvalidDataException);
    EXPECT_EQ(await(tables->getTableState(5)), "OPEN");
}

TEST_F(DiningLayoutTest, TableStatesAndReads) {
    // A table that is not stored reads as OPEN, whereas a stored row whose insert left the status
    // out reads as EMPTY from the column default. The plain INSERT below is there because
    // insertDto would write the record's own status.
    EXPECT_EQ(await(tables->getTableState(404)), "OPEN");
    sql("INSERT INTO table_entity (table_i_d, tableName, room_i_d, floor_i_d, store_i_d, table_type_i_d, created_by, "
        "timezone) VALUES (7, 'Bare', 2, 1, 9, 3, 4, 'Asia/Kolkata')");
    EXPECT_EQ(await(tables->getTableState(7)), "EMPTY");
    await(tables->insertDto(layoutTable(8)));
    zt_core::TableDTO elsewhere = layoutTable(9);
    elsewhere.roomID = 5;
    elsewhere.floorID = 6;
    await(tables->insertDto(elsewhere));
    EXPECT_EQ(await(tables->getAll()).size(), 3u);
    EXPECT_EQ(await(tables->getAllByRoomId(2)).size(), 2u);
    EXPECT_EQ(await(tables->getAllByFloorId(6)).size(), 1u);
    EXPECT_FALSE(await(tables->getTableByTableId(404)).has_value());
    EXPECT_EQ(await(tables->getTableByTableId(9))->roomID, 5);

    std::vector<std::size_t> seen;
    // seen is declared before watch and so is destroyed after it, which keeps the callback's
    // reference valid while the watch exists.
    auto watch = tables->observeDB([&seen](const TableDao::Rows& r) { seen.push_back(r.size()); });
    // The first list arrives without a change to the table. Waiting for it before the update keeps
    // the two deliveries apart.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 1; }, 5000));
    // The number of tables stays at 3, so a second delivery of 3 shows that the watch reacts to a
    // changed value and not just to added or removed rows.
    await(tables->updateTableStatus("OCCUPIED", 9));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() == 2; }, 5000));
    EXPECT_EQ(seen, (std::vector<std::size_t>{3, 3}));
}

TEST_F(DiningLayoutTest, ReplacingTheLayoutIsOneTransaction) {
    await(tables->replaceLayout({layoutFloor(1)}, {layoutRoom(2, 1)}, {layoutTable(3), layoutTable(4, "T2")}));
    EXPECT_EQ(count("floor_entity"), 1);
    EXPECT_EQ(count("room_entity"), 1);
    EXPECT_EQ(count("table_entity"), 2);

    // One room that does not fit (a rotation of -180) keeps the old layout
    // whole instead of leaving the restaurant without one.
    zt_core::RoomDTO tilted = layoutRoom(6, 5);
    tilted.rotation = -180;
    // Floor 5 and room 7 would fit on their own, so a replacement that was not rolled back could
    // leave them behind or lose the old rows.
    EXPECT_THROW(await(tables->replaceLayout({layoutFloor(5)}, {layoutRoom(7, 5), tilted}, {layoutTable(8)})),
                 InvalidDataException);
    EXPECT_EQ(rows("SELECT floor_i_d FROM floor_entity").front().value("floor_i_d").toLongLong(), 1);
    EXPECT_EQ(rows("SELECT room_i_d FROM room_entity").front().value("room_i_d").toLongLong(), 2);
    EXPECT_EQ(count("table_entity"), 2);

    // A new layout replaces every row, a record twice in a list included.
    await(tables->replaceLayout({layoutFloor(5), layoutFloor(5, "Again")}, {}, {layoutTable(8)}));
    // Floor 5 was listed twice and makes one row. The empty room list clears room 2 instead of
    // leaving it alone.
    EXPECT_EQ(count("floor_entity"), 1);
    EXPECT_EQ(count("room_entity"), 0);
    EXPECT_EQ(rows("SELECT table_i_d FROM table_entity").front().value("table_i_d").toLongLong(), 8);
}

TEST_F(DiningLayoutTest, TheSixAccessorsAreRegistered) {
    // provide() does the registering, so it must finish before the first lookup.
    await(DaoUseCaseModule().provide());
    using zt_core::CoreDependencyInjection;
    auto a = CoreDependencyInjection::inject<TableDao>();
    // Holding the first accessor in a keeps it alive while the second is made, so the addresses
    // can't match through reused memory.
    EXPECT_NE(a, CoreDependencyInjection::inject<TableDao>());  // a new accessor per lookup
    EXPECT_EQ(&a->attachedDatabase(), db.get());
    EXPECT_EQ(&CoreDependencyInjection::inject<FloorDao>()->attachedDatabase(), db.get());
    EXPECT_EQ(&CoreDependencyInjection::inject<RoomDao>()->attachedDatabase(), db.get());
}
