/*
 * Checks the rules for restaurant tables on values held in memory: merging, emptying and showing
 * tables, voiding items sent to the kitchen, and which taps an operation accepts. Small builders
 * make tables and cart lines, and most tests hand them straight to a static or free function and
 * compare the result. Void steps return a new list instead of changing the state, so a test writes
 * that list back before the next step and finally turns it into sync records, one per ticket. The
 * clock used for elapsed times is shared, so the test that replaces it has to put it back.
 */
#include <gtest/gtest.h>

#include "rodi/domain/enums/table_enums.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "rodi/domain/zeza_rovu/bloc/table_operations/table_operations_bloc.h"
#include "rodi/domain/zeza_rovu/cubits/floor_table_cubits.h"
#include "rodi/domain/zeza_rovu/cubits/table_order_state.h"
#include "rodi/domain/zeza_rovu/models/dedo_dodi_sync_data.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"

using namespace rodi;

namespace {

// Sets only id, name and seats; status, merge lists and flags keep their defaults unless a test
// fills them in.
TablesData diningTable(qint64 id, const char* name, qint64 seats) {
    TablesData t;
    t.tableId = id;
    t.name = QString::fromLatin1(name);
    t.capacity = seats;
    return t;
}

// kot and sub are optional, because a line that was never put on a ticket has neither.
zt_core::CartItem diningLine(qint64 product, double qty, std::optional<qint64> kot, std::optional<qint64> sub) {
    zt_core::CartItem line;
    line.productId = product;
    line.qty = qty;
    line.kotId = kot;
    line.kotSubId = sub;
    return line;
}

}  // namespace

TEST(TableOperationsTest, MergeAddsSeatsIdsAndNames) {
    const zt_core::MergeTableData data =
        MergeTablesUseCase::mergeData({diningTable(1, "T1", 4), diningTable(2, "T2", 2), diningTable(3, "T3", 6)});
    // The first table in the list becomes the parent. Its own id stays out of mergedTableIds while
    // its name heads mergedTableNames, and the seats add up to 4 + 2 + 6 = 12.
    EXPECT_EQ(data.mergeParentTableID, 1);
    EXPECT_EQ(data.seatCountMax, 12);
    EXPECT_EQ(data.mergedTableIds, "2,3");
    EXPECT_EQ(data.mergedTableNames, "T1,T2,T3");

    TablesData parent = diningTable(1, "T1", 12);
    parent.mergedTableIds = "2,3";
    parent.mergedTableNames = "T1,T2,T3";
    // The parent already holds 2 and 3; only the id of the newly added table is appended, so the
    // earlier merge isn't lost.
    const zt_core::MergeTableData again = MergeTablesUseCase::mergeData({parent, diningTable(4, "T4", 2)});
    EXPECT_EQ(again.mergedTableIds, "2,3,4") << "appended to the parent's lists";
    EXPECT_EQ(again.mergedTableNames, "T1,T2,T3,T1,T4");
}

TEST(TableOperationsTest, VoidRecordsPerTicket) {
    zt_core::CartItem bundle = diningLine(9, 2, 2, 5);
    // The bundle sits on ticket 2 with sub id 5, but its components have the positions 3 and 4
    // there; those are what the records have to name.
    bundle.bundleKotSubIds = QStringLiteral("3,4");
    const std::vector<zt_core::CartItem> lines{diningLine(7, 1, 1, 1), bundle, diningLine(8, 3, 1, 2),
                                               diningLine(6, 1, std::nullopt, std::nullopt)};
    const auto voids = EmptyTablesUseCase::voidLines(lines, "OR-1", "REF-1");
    // One entry per cart line, with the bundle still as a single entry; it is split into positions
    // only when the sync records are built.
    ASSERT_EQ(voids.size(), 4u);
    EXPECT_DOUBLE_EQ(voids[2].qty, 3.0) << "the whole line";
    EXPECT_EQ(voids[3].kotID, 0) << "a line off any ticket";
    // A line without ticket data gets ticket 0 and position 1 instead of being left out, so it can
    // still be voided.
    EXPECT_EQ(voids[3].kotSubId, 1);

    const auto records = EmptyTablesUseCase::syncRecords(voids, "OR-1", "REF-1", 12);
    // Tickets 1, 2 and 0 in the order they first appear among the lines, not sorted.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kotNumber, 1);
    // The two lines of ticket 1 aren't next to each other in the cart, yet they end up in one
    // record.
    EXPECT_EQ(records[0].productsList,
              (std::vector<zt_core::VoidKotProductItem>{{1, 1, std::nullopt, 7}, {2, 3, std::nullopt, 8}}));
    EXPECT_EQ(records[1].kotNumber, 2);
    EXPECT_EQ(records[1].productsList,
              (std::vector<zt_core::VoidKotProductItem>{{3, 2, std::nullopt, 9}, {4, 2, std::nullopt, 9}}))
        << "one item per bundle position, each with the bundle's quantity";
    EXPECT_EQ(records[2].kotNumber, 0);
    EXPECT_EQ(records[0].tableID, 12);
    EXPECT_EQ(records[0].orderRefID, "REF-1");
}

TEST(TableOperationsTest, VoidItemJsonWritesANullBundle) {
    // The exact text matters: bundleID is written as null rather than left out, and qty is a
    // decimal number even when whole, so 2 becomes 2.0.
    EXPECT_EQ(zt_core::VoidKotProductItem({3, 1.5, std::nullopt, 9}).toJson().dump(),
              R"({"kotSubID":3,"qty":1.5,"bundleID":null,"productID":9})");
    EXPECT_EQ(zt_core::VoidKotProductItem({3, 2, 4, 9}).toJson().dump(),
              R"({"kotSubID":3,"qty":2.0,"bundleID":4,"productID":9})");
}

TEST(TableOperationsTest, TilesLeaveMergedTablesOut) {
    std::vector<zt_database::Tables> rows(3);
    rows[0].tableID = 1;
    rows[0].isMerged = true;
    rows[1].tableID = 2;
    rows[1].isMerged = true;
    rows[2].tableID = 3;
    rows[2].name = "T3";
    rows[2].mergedTableIds = "1,2";
    rows[2].mergedTableNames = "T3,T1,T2";
    rows[2].currentTableStatus = "ORDER_RUNNING";
    // The amounts are looked up by table id. Table 1 is merged away, so its 40 disappears with its
    // tile and isn't added to the parent's 250.
    const std::vector<TablesData> tiles = mapTables(rows, {{3, 250.0}, {1, 40.0}});
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].tableId, 3);
    EXPECT_EQ(tiles[0].mergedTableIds, "1,2");
    EXPECT_EQ(tiles[0].mergedTableNames, "T3,T1,T2");
    EXPECT_EQ(tiles[0].status, zt_core::TableStatus::orderRunning);
    EXPECT_DOUBLE_EQ(tiles[0].runningAmount, 250.0);
    // A negative sum is shown as 0, the same as a table without an entry in the map.
    EXPECT_DOUBLE_EQ(mapTables({rows[2]}, {{3, -5.0}})[0].runningAmount, 0.0) << "a sum not above 0";
    EXPECT_DOUBLE_EQ(mapTables({rows[2]}, {})[0].runningAmount, 0.0) << "no running order";
    // The text holds the type name as well as the value, so renaming either one changes it.
    EXPECT_EQ(zt_core::enumText(TableOperations::transfer), "TableOperations.transfer");
    EXPECT_EQ(zt_core::enumText(TableOrderAccess::needsOverride), "TableOrderAccess.needsOverride");
}

TEST(TablesDataTest, DisplayInfoByStatus) {
    // Fixes the current time at 20:00, so that the elapsed times below don't depend on when the
    // test runs.
    zt_core::DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 16), QTime(20, 0, 0)); });
    struct Case {
        zt_core::TableStatus status;
        std::optional<QString> started;
        const char* currency;
        QString shown;
    };
    // What the tile shows depends on the status: seats while empty or occupied, time since the
    // start while an order runs, the amount once the bill is printed. 18:55 to 20:00 is 65
    // minutes, so 1h 5m; below an hour the hour part is dropped. A start that can't be read gives
    // an empty text, unlike a missing one.
    const Case cases[] = {
        {zt_core::TableStatus::empty, std::nullopt, "INR", "6"},
        {zt_core::TableStatus::occupied, QStringLiteral("2026-12-16 19:00:00"), "INR", "6"},
        {zt_core::TableStatus::orderRunning, QStringLiteral("2026-12-16 18:55:00"), "INR", "1h 5m"},
        {zt_core::TableStatus::orderRunning, QStringLiteral("2026-12-16 19:01:00"), "INR", "59m"},
        {zt_core::TableStatus::orderRunning, std::nullopt, "INR", "6"},  // no start time: the seats
        {zt_core::TableStatus::orderRunning, QStringLiteral("soon"), "INR", ""},
        {zt_core::TableStatus::billPrinted, QStringLiteral("2026-12-16 18:00:00"), "INR",
         QString::fromUtf8("\u20B91,250.50")},
        {zt_core::TableStatus::billPrinted, std::nullopt, "USD", "$1,250.50"},
    };
    for (const Case& c : cases) {
        TablesData t = diningTable(4, "T4", 6);
        t.status = c.status;
        t.orderStartTime = c.started;
        t.runningAmount = 1250.5;
        EXPECT_EQ(t.displayInfo(QString::fromLatin1(c.currency)), c.shown)
            << zt_core::enumText(c.status).toStdString() << " " << c.started.value_or("-").toStdString();
    }
    // Without chain data in the session the price reads in rupees.
    TablesData billed = diningTable(4, "T4", 6);
    billed.status = zt_core::TableStatus::billPrinted;
    billed.runningAmount = 80;
    EXPECT_EQ(billed.displayInfo(), QString::fromUtf8("\u20B980.00"));
    // The clock is shared by the whole process; without this reset later tests would still see the
    // fixed evening.
    zt_core::DateTimeUtils::setClock({});
}

TEST(TablesDataTest, MergeParentShowsTheMergedNames) {
    TablesData t = diningTable(3, "T3", 12);
    EXPECT_FALSE(t.isMergedTable());
    EXPECT_EQ(t.mergedTableName(), "T3");
    t.mergedTableIds = "1,2";
    t.mergedTableNames = "T3,T1,T2";
    // Having merge lists is what makes a table a merge parent here; the isMerged flag, which marks
    // a table merged into another, isn't set.
    EXPECT_TRUE(t.isMergedTable());
    EXPECT_EQ(t.mergedTableName(), "T3,T1,T2");
}

TEST(TablesDataTest, StatusFilterKeepsListOrder) {
    std::vector<TablesData> tables = {diningTable(1, "T1", 2), diningTable(2, "T2", 2), diningTable(3, "T3", 2)};
    tables[0].status = zt_core::TableStatus::occupied;
    tables[2].status = zt_core::TableStatus::occupied;
    // No status means no filter, so all three tables come back.
    EXPECT_EQ(filterTablesByStatus(tables, std::nullopt).size(), 3u);
    const auto occupied = filterTablesByStatus(tables, zt_core::TableStatus::occupied);
    ASSERT_EQ(occupied.size(), 2u);
    EXPECT_EQ(occupied[0].tableId, 1);
    EXPECT_EQ(occupied[1].tableId, 3);
    EXPECT_TRUE(filterTablesByStatus(tables, zt_core::TableStatus::billPrinted).empty()) << "empty, not an error";
}

TEST(TablesDataTest, SelectingNoValueClears) {
    FloorSelectionCubit floor;
    EXPECT_FALSE(floor.state().selected);
    floor.select(2);
    EXPECT_EQ(floor.state().selected, 2);
    // Selecting an empty optional is a valid call and clears the choice, so a caller can pass on
    // an optional value without checking it; remove() has the same effect on the status filter.
    floor.select(std::optional<qint64>{});
    EXPECT_FALSE(floor.state().selected);
    TableStatusFilterCubit status;
    status.select(zt_core::TableStatus::billPrinted);
    EXPECT_EQ(status.state().selected, zt_core::TableStatus::billPrinted);
    status.remove();
    EXPECT_FALSE(status.state().selected);
}

TEST(DiningSyncDataTest, SplitTableItemWritesTableIdWithSmallD) {
    EXPECT_EQ((SplitTableItem{QStringLiteral("T4-1"), 2, 17}).toJson().dump(),
              R"({"tableId":17,"tableName":"T4-1","capacity":2})");
}

namespace {

// Unlike diningLine, this always gives a ticket and a position, and takes a batch variant, which
// helps tell void entries apart.
zt_core::CartItem sentLine(qint64 product, double qty, qint64 kot, qint64 sub, std::optional<qint64> batch = {}) {
    zt_core::CartItem line;
    line.productId = product;
    line.qty = qty;
    line.kotId = kot;
    line.kotSubId = sub;
    line.batchVariantId = batch;
    return line;
}

TableOrderState orderOnTable() {
    TableOrderState state;
    state.orderId = QStringLiteral("TO-1");
    state.orderRefId = QStringLiteral("REF-1");
    state.tableId = 4;
    return state;
}

// Reduces the entries to their quantities, so one comparison covers both values and order.
std::vector<double> voidQuantities(const std::vector<zt_core::VoidKotItemDTO>& items) {
    std::vector<double> out;
    for (const auto& i : items) out.push_back(i.qty);
    return out;
}

}  // namespace

TEST(TableOrderVoidTest, SelectionStepsStayWithinTheLine) {
    using Step = std::optional<std::vector<zt_core::VoidKotItemDTO>> (*)(const TableOrderState&,
                                                                          const zt_core::CartItem&);
    // emits is separate from after, because a step may leave an entry untouched and return
    // nothing, which differs from returning a new list.
    struct Case {
        const char* what;
        double lineQty;
        std::optional<double> selected;  // the entry before the step; none: unselected
        Step step;
        std::optional<double> after;  // none: removed
        bool emits;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case. Each one
    // builds a VoidSelection on the given state and returns the new list, or no value when nothing
    // would change.
    const auto set5 = [](const TableOrderState& s, const zt_core::CartItem& l) { return VoidSelection{s}.set(l, 5); };
    const auto set0 = [](const TableOrderState& s, const zt_core::CartItem& l) { return VoidSelection{s}.set(l, 0); };
    const auto inc = [](const TableOrderState& s, const zt_core::CartItem& l) { return VoidSelection{s}.increase(l); };
    const auto dec = [](const TableOrderState& s, const zt_core::CartItem& l) { return VoidSelection{s}.decrease(l); };
    const auto add = [](const TableOrderState& s, const zt_core::CartItem& l) { return VoidSelection{s}.add(l); };
    // A selected quantity stays above 0 and at most the line's own: 2.0 + 1 on a line of 2.5 stops
    // at 2.5, and 0.5 - 1 falls below 0 and removes the entry. Increasing an unselected line takes
    // all of it, since voiding starts from the whole line.
    const Case cases[] = {
        {"set 5 on 3 gives 3", 3, std::nullopt, set5, 3.0, true},
        {"set 0 removes", 3, 2.0, set0, std::nullopt, true},
        {"set 0 unselected: nothing", 3, std::nullopt, set0, std::nullopt, false},
        {"increase unselected: whole", 4, std::nullopt, inc, 4.0, true},
        {"increase 2.0 on 2.5 stops at 2.5", 2.5, 2.0, inc, 2.5, true},
        {"increase 1 on 3", 3, 1.0, inc, 2.0, true},
        {"increase at the line: nothing", 2, 2.0, inc, 2.0, false},
        {"decrease 2.5 gives 1.5", 3, 2.5, dec, 1.5, true},
        {"decrease 1 removes", 3, 1.0, dec, std::nullopt, true},
        {"decrease 0.5 removes", 3, 0.5, dec, std::nullopt, true},
        {"decrease unselected: nothing", 3, std::nullopt, dec, std::nullopt, false},
        {"add selected: nothing", 3, 1.0, add, 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TableOrderState state = orderOnTable();
        const zt_core::CartItem line = sentLine(7, c.lineQty, 2, 1);
        // The starting entry is made with set() as well. Reading the optional directly is fine,
        // because a positive quantity on an unselected line always gives a list.
        if (c.selected) state.voidItems = *VoidSelection{state}.set(line, *c.selected);
        const auto next = c.step(state, line);
        ASSERT_EQ(next.has_value(), c.emits);
        if (!next) continue;
        if (c.after) {
            ASSERT_EQ(next->size(), 1u);
            EXPECT_DOUBLE_EQ(next->front().qty, *c.after);
            EXPECT_EQ(next->front().orderRefID, "REF-1");
        } else {
            // Removing the only entry returns an empty list, which is a change, and not the
            // missing value that stands for no change.
            EXPECT_TRUE(next->empty());
        }
    }
}

TEST(TableOrderVoidTest, EntriesAreKeptApartByBatchAndKeepTheirOrder) {
    TableOrderState state = orderOnTable();
    // Each step sees only the state it is given, so the list has to be stored before the next add,
    // or the earlier entry would be lost.
    state.voidItems = *VoidSelection{state}.add(sentLine(7, 2, 1, 1, 10));
    state.voidItems = *VoidSelection{state}.add(sentLine(7, 2, 1, 1, 11));
    state.voidItems = *VoidSelection{state}.add(sentLine(8, 1, 1, 2));
    ASSERT_EQ(state.voidItems.size(), 3u) << "two batch variants are two entries";
    // Product, ticket and position are the same for both variants; only batch 11 tells which of
    // the two entries drops from 2 to 1.
    state.voidItems = *VoidSelection{state}.set(sentLine(7, 2, 1, 1, 11), 1);
    EXPECT_EQ(voidQuantities(state.voidItems), (std::vector<double>{2, 1, 1})) << "replaced in place";
    zt_core::CartItem noTicket = sentLine(9, 1, 1, 1);
    noTicket.kotId.reset();
    // A line without a ticket can't match an entry, so the search returns no index.
    EXPECT_FALSE(findVoidIndex(state.voidItems, noTicket));
    state.error = QStringLiteral("earlier failure");
    // A new void list also clears the last error, so an old message doesn't stay beside a changed
    // selection.
    EXPECT_FALSE(state.withVoidItems({}).error);
}

TEST(TableOrderVoidTest, SyncRecordsOnePerTicketInFirstSeenOrder) {
    TableOrderState state = orderOnTable();
    zt_core::CartItem bundle = sentLine(30, 1, 1, 3);
    bundle.bundleKotSubIds = QStringLiteral("4,5");
    // The bundle on ticket 1 is placed between two lines of ticket 2, so grouping only
    // neighbouring lines would give three records instead of two.
    for (const auto& line : {sentLine(10, 2, 2, 1), bundle, sentLine(11, 1, 2, 2)}) {
        state.voidItems = *VoidSelection{state}.add(line);
    }
    const auto records = buildVoidKotSyncData(state, state.voidItems, QStringLiteral("REF-NEW"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kotNumber, 2);
    EXPECT_EQ(records[0].productsList,
              (std::vector<zt_core::VoidKotProductItem>{{1, 2, std::nullopt, 10}, {2, 1, std::nullopt, 11}}));
    EXPECT_EQ(records[1].kotNumber, 1);
    EXPECT_EQ(records[1].productsList,
              (std::vector<zt_core::VoidKotProductItem>{{4, 1, std::nullopt, 30}, {5, 1, std::nullopt, 30}}))
        << "each bundle position with the whole quantity";
    for (const auto& r : records) {
        EXPECT_EQ(r.orderID, "TO-1");
        // The reference passed in wins over the REF-1 that the state and its entries hold.
        EXPECT_EQ(r.orderRefID, "REF-NEW");
        EXPECT_EQ(r.tableID, 4);
    }
    TableOrderState noTable = state;
    noTable.tableId.reset();
    // The records need a table id, so without one the result is empty rather than records with a
    // made-up table.
    EXPECT_TRUE(buildVoidKotSyncData(noTable, state.voidItems, std::nullopt).empty());
}

TEST(TableOrderVoidTest, PaxInfoFromTheStoredOrder) {
    zt_core::OrderDTO order;
    // -1 stands for no user; together with an empty name and no pax there is nothing to show, so
    // no info is returned.
    order.billingUserId = -1;
    EXPECT_FALSE(tablePaxInfoFromOrder(order)) << "no pax, billing user -1 and \"\"";
    order.billingUserId = 5;
    order.billingUserName = QStringLiteral("Ravi");
    auto served = tablePaxInfoFromOrder(order);
    ASSERT_TRUE(served);
    // A server alone is enough for the info to exist; the missing party size then reads "0"
    // instead of being absent.
    EXPECT_EQ(served->selectedPaxSize, "0") << "a server without pax";
    ASSERT_TRUE(served->tableServer);
    EXPECT_EQ(served->tableServer->userName, "Ravi");
    order.billingUserId = -1;
    order.billingUserName.clear();
    order.paxSize = 4;
    auto seated = tablePaxInfoFromOrder(order);
    ASSERT_TRUE(seated);
    EXPECT_EQ(seated->selectedPaxSize, "4");
    // The reverse case: 4 guests with billing user -1 give a size and no server.
    EXPECT_FALSE(seated->tableServer);
}

// Every tap while an operation is set up is checked in the order of the
// operation's rules; a table already picked always deselects.
TEST(TableOperationsBlocTest, EachTapIsCheckedByTheOperationsRulesInOrder) {
    using zt_core::TableStatus;
    // The name comes from the id, so a refusal that quotes a table, such as T6, can be matched
    // exactly.
    const auto table = [](qint64 id, TableStatus status, bool merged = false, bool split = false) {
        TablesData t = diningTable(id, "T", 4);
        t.name = QStringLiteral("T%1").arg(id);
        t.status = status;
        t.isMerged = merged;
        t.isSplitTable = split;
        return t;
    };
    const TablesData free1 = table(1, TableStatus::empty);
    const TablesData free2 = table(2, TableStatus::empty);
    const TablesData running = table(3, TableStatus::orderRunning);
    const TablesData occupied = table(4, TableStatus::occupied);
    const TablesData billed = table(5, TableStatus::billPrinted);
    const TablesData mergedChild = table(6, TableStatus::empty, true);
    const TablesData splitChild = table(7, TableStatus::empty, false, true);
    const TablesData mergedAndRunning = table(8, TableStatus::orderRunning, true);
    // A merge parent has ids in its list but isn't flagged isMerged; only a table merged into
    // another has the flag. The rules treat the two differently.
    TablesData mergeParent = table(9, TableStatus::empty);
    mergeParent.mergedTableIds = QStringLiteral("6");
    // Each case is one tap: the operation, the table tapped and those picked before it. The table
    // fixes which refusal comes first, as in T8, which breaks two merge rules and has to report
    // the status.
    const struct {
        TableOperations operation;
        TablesData tapped;
        std::vector<TablesData> selected;
        const char* refusal;  // "" for an accepted tap
    } cases[] = {
        {TableOperations::merge, running, {}, "Only empty tables can be merged"},
        {TableOperations::merge, mergedAndRunning, {}, "Only empty tables can be merged"},  // status first
        {TableOperations::merge, mergedChild, {}, "T6 is already merged"},
        {TableOperations::merge, splitChild, {}, "Cannot merge split table."},
        {TableOperations::merge, free2, {free1, mergeParent}, ""},  // any number of free tables
        {TableOperations::merge, mergeParent, {}, ""},               // a parent may take more
        {TableOperations::split, free2, {free1}, "Only one table can be split at a time"},
        {TableOperations::split, occupied, {}, "Operation not allowed when order is running"},
        {TableOperations::split, splitChild, {}, "Table is already split"},
        {TableOperations::split, mergedChild, {}, "Table is already merged"},
        {TableOperations::split, mergeParent, {}, ""},
        {TableOperations::transfer, free1, {}, "Select an order running table to transfer from"},
        {TableOperations::transfer, billed, {}, "Select an order running table to transfer from"},
        {TableOperations::transfer, occupied, {}, "Select an order running table to transfer from"},
        {TableOperations::transfer, running, {}, ""},
        {TableOperations::transfer, running, {table(10, TableStatus::orderRunning)}, "Select an empty table to transfer to"},
        {TableOperations::transfer, free1, {running}, ""},
        {TableOperations::transfer, free2, {running, free1}, "You can only select two tables for transfer"},
        {TableOperations::empty, free1, {}, "Table is already empty"},
        {TableOperations::empty, occupied, {billed}, "Only one table can be emptied at a time"},
        {TableOperations::empty, billed, {}, ""},
        {TableOperations::empty, occupied, {}, ""},
        // Already picked: deselected whatever the rules say now.
        {TableOperations::merge, running, {running}, ""},
        {TableOperations::split, occupied, {free1, occupied}, ""},
        {TableOperations::transfer, free2, {running, free1, free2}, ""},
        {TableOperations::empty, free1, {free1}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(zt_core::enumText(c.operation).toStdString() + " T" + std::to_string(c.tapped.tableId));
        // An accepted tap gives an empty text, not a missing value, so accepted and refused taps
        // compare in the same way.
        EXPECT_EQ(TableOperationsBloc::selectionRefusal(c.tapped, c.operation, c.selected), QString(c.refusal));
    }
    // Spaces are trimmed and empty parts skipped, so stray commas add no ids.
    EXPECT_EQ(TableOperationsBloc::mergedIdsOf(" 5, ,6 ,"), (std::vector<qint64>{5, 6}));
    // A part that isn't a number throws instead of being skipped, so a damaged list can't pass for
    // a shorter valid one.
    EXPECT_THROW(TableOperationsBloc::mergedIdsOf("5,x"), std::runtime_error);
    EXPECT_EQ(restaurantModeLabel(RestaurantMode::onlineOrders), "Online Orders");
    EXPECT_EQ(restaurantModeIcon(RestaurantMode::dineIn), "ic_fd_zeza_rovu.svg");
}
