#include <functional>

#include <gtest/gtest.h>

#include "offline_work_fixture.h"
#include "zt_database/daos/table_dao.h"

using namespace zt_database;
using zt_database::testing::OfflineWorkTest;
using zt_testing::await;

namespace {

class TableMergeSplitTest : public OfflineWorkTest {
protected:
    void SetUp() override {
        OfflineWorkTest::SetUp();
        dao = std::make_unique<TableDao>(db);
    }
    void TearDown() override {
        dao.reset();
        OfflineWorkTest::TearDown();
    }

public:
    void addTable(qint64 id, qint64 seats, const QString& status = QStringLiteral("OPEN")) {
        Tables row;
        row.tableID = id;
        row.name = QStringLiteral("T%1").arg(id);
        row.currentTableStatus = status;
        row.roomID = 2;
        row.floorID = 1;
        row.storeID = 9;
        row.seatCountMin = 1;
        row.seatCountMax = seats;
        row.tableTypeID = 3;
        row.createdBy = 4;
        row.timezone = QStringLiteral("Asia/Kolkata");
        row.mergeParentTableID = -1;
        row.splitParentTableID = -1;
        row.isActive = true;
        await(dao->insert(row));
    }
    Tables table(qint64 id) {
        auto found = await(dao->getByTableId(id));
        EXPECT_TRUE(found.has_value()) << id;
        return found.value_or(Tables{});
    }
    // "id:seats:merged:parent" of every table, by id.
    QStringList merges() {
        QStringList out;
        for (const ResultRow& r : rows("SELECT * FROM table_entity ORDER BY table_i_d")) {
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(r.value("table_i_d").toLongLong())
                       .arg(r.value("seat_count_max").toLongLong())
                       .arg(r.value("is_merged").toInt())
                       .arg(r.value("merge_parent_table_i_d").toLongLong());
        }
        return out;
    }

    std::unique_ptr<TableDao> dao;
};

}  // namespace

TEST_F(TableMergeSplitTest, IdListsAreTrimmedAndEmptyPiecesDropped) {
    EXPECT_EQ(TableDao::tableIdsOf(" 5 , ,6,"), (std::vector<qint64>{5, 6}));
    EXPECT_TRUE(TableDao::tableIdsOf("").empty());
    EXPECT_THROW(TableDao::tableIdsOf("5,x"), DatabaseError);
}

TEST_F(TableMergeSplitTest, MergingMarksExactlyTheListedTables) {
    for (qint64 id : {4, 5, 6, 7}) addTable(id, 2);
    const zt_core::MergeTableData data{4, " 5 , ,6,", "T4,T5,T6", 6};
    EXPECT_EQ(await(dao->mergeTables(data)), (zt_core::MergeTableData{4, "5,6", "T4,T5,T6", 6}));
    EXPECT_EQ(merges(), (QStringList{"4:6:0:-1", "5:2:1:4", "6:2:1:4", "7:2:0:-1"}));
    EXPECT_EQ(table(4).mergedTableIds, QString("5,6"));
    EXPECT_EQ(table(4).mergedTableNames, "T4,T5,T6");

    // A piece that is not an id undoes the whole merge.
    EXPECT_THROW(await(dao->mergeTables({7, "4,x", "T7,T4", 4})), DatabaseError);
    EXPECT_EQ(table(7).seatCountMax, 2);

    EXPECT_TRUE(await(dao->unMergeTables(4)));
    EXPECT_EQ(merges(), (QStringList{"4:2:0:-1", "5:2:0:-1", "6:2:0:-1", "7:2:0:-1"}));
    EXPECT_FALSE(table(4).mergedTableIds.has_value());
    EXPECT_EQ(table(4).mergedTableNames, "");
}

TEST_F(TableMergeSplitTest, UnmergingResetsWhatIsThereAndSaysWhenSomethingWasMissing) {
    for (qint64 id : {4, 5, 6}) addTable(id, 2);
    await(dao->mergeTables({4, "5,6", "T4,T5,T6", 6}));
    sql("DELETE FROM table_entity WHERE table_i_d = 6");
    EXPECT_FALSE(await(dao->unMergeTables(4)));
    // The writes stay: the parent loses only the seats of the children found.
    EXPECT_EQ(merges(), (QStringList{"4:4:0:-1", "5:2:0:-1"}));
    EXPECT_FALSE(table(4).mergedTableIds.has_value());

    // Without merged ids (or without the table) nothing is written.
    EXPECT_FALSE(await(dao->unMergeTables(4)));
    EXPECT_FALSE(await(dao->unMergeTables(404)));
    EXPECT_EQ(merges(), (QStringList{"4:4:0:-1", "5:2:0:-1"}));
}

TEST_F(TableMergeSplitTest, SplittingAddsAChildOfTheParent) {
    addTable(1, 6, "");
    addTable(2, 4, "OPEN");
    EXPECT_EQ(await(dao->splitTables({1, "11", "T1-A", 11, 2, 4})), 11);
    const Tables child = table(11);
    EXPECT_EQ(child.currentTableStatus, "EMPTY");  // the parent's empty status
    EXPECT_EQ(child.seatCountMax, 2);
    EXPECT_TRUE(child.isSplitTable);
    EXPECT_EQ(child.splitParentTableID, 1);
    EXPECT_EQ(child.roomID, 2);
    EXPECT_EQ(child.includeTableInAvailability, -1);
    EXPECT_EQ(table(1).seatCountMax, 4);
    EXPECT_EQ(table(1).splitTableIDs, QString("11"));

    EXPECT_EQ(await(dao->splitTables({2, "12", "T2-A", 12, 1, 3})), 12);
    EXPECT_EQ(table(12).currentTableStatus, "OPEN");

    // A child id in use fails the split and leaves both rows as they were.
    EXPECT_ANY_THROW(await(dao->splitTables({2, "12,11", "T2-B", 11, 1, 2})));
    EXPECT_EQ(table(2).seatCountMax, 3);
    EXPECT_EQ(table(2).splitTableIDs, QString("12"));
    EXPECT_EQ(table(11).name, "T1-A");
    // So does a parent that is not stored.
    EXPECT_THROW(await(dao->splitTables({404, "13", "X", 13, 1, 1})), DatabaseError);
    EXPECT_FALSE(await(dao->getByTableId(13)).has_value());
}

TEST_F(TableMergeSplitTest, RemovingASplitChildGivesItsSeatsBack) {
    addTable(1, 6);
    await(dao->splitTables({1, "11", "T1-A", 11, 2, 4}));
    await(dao->splitTables({1, "11,12", "T1-B", 12, 1, 3}));
    EXPECT_TRUE(await(dao->unSplitTable(11)));
    EXPECT_EQ(table(1).splitTableIDs, QString("12"));
    EXPECT_EQ(table(1).seatCountMax, 5);
    EXPECT_FALSE(await(dao->getByTableId(11)).has_value());
    EXPECT_TRUE(await(dao->unSplitTable(12)));
    EXPECT_FALSE(table(1).splitTableIDs.has_value());  // the last child leaves NULL
    EXPECT_EQ(table(1).seatCountMax, 6);

    // Not a split child, not stored, or its parent gone: false, child kept.
    EXPECT_FALSE(await(dao->unSplitTable(1)));
    EXPECT_FALSE(await(dao->unSplitTable(404)));
    await(dao->splitTables({1, "13", "T1-C", 13, 2, 4}));
    sql("DELETE FROM table_entity WHERE table_i_d = 1");
    EXPECT_FALSE(await(dao->unSplitTable(13)));
    EXPECT_TRUE(await(dao->getByTableId(13)).has_value());
}

TEST_F(TableMergeSplitTest, ANewChildIdIsDrawnAgainUntilItIsFree) {
    addTable(10000, 2);
    addTable(10001, 2);
    std::vector<qint64> draws{10000, 10001, 10000, 10002};
    std::size_t next = 0;
    const TableDao::RandomDraw scripted = [&](qint64 low, qint64 high) {
        EXPECT_EQ(low, 10000);
        EXPECT_EQ(high, 100000);
        return draws.at(next++);
    };
    EXPECT_EQ(await(dao->drawFreeTableId(scripted)), 10002);
    EXPECT_EQ(next, 4u);

    for (int i = 0; i < 50; ++i) {
        const qint64 id = await(dao->drawFreeTableId());
        EXPECT_GE(id, 10000);
        EXPECT_LE(id, 100000);
        EXPECT_NE(id, 10000);
        EXPECT_NE(id, 10001);
    }
    EXPECT_THROW(await(dao->drawFreeTableId([](qint64, qint64) { return qint64{5}; })), StateError);

    // Every id of the range taken: a failure instead of drawing for ever.
    sql("WITH RECURSIVE n(i) AS (SELECT 10002 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO table_entity (table_i_d, tableName, room_i_d, floor_i_d, store_i_d, table_type_i_d, created_by, "
        "timezone) SELECT i, 'x', 2, 1, 9, 3, 4, 'z' FROM n");
    EXPECT_THROW(await(dao->drawFreeTableId()), DatabaseError);
}

// Each merge is computed from what is stored, not from the caller's picture:
// two terminals merging into T5 from one old floor (each sending the parent's
// lists as it saw them) keep both children, and the seats come from the
// stored rows, a child listed twice counting once.
TEST_F(TableMergeSplitTest, MergesFromAnOldPictureKeepEveryChildAndCountSeatsOnce) {
    addTable(5, 4);
    addTable(6, 2);
    addTable(7, 6);
    EXPECT_EQ(await(dao->mergeTables({5, "6", "T5,T6", 6})), (zt_core::MergeTableData{5, "6", "T5,T6", 6}));
    // The second was made before the first was known: its lists lack T6.
    EXPECT_EQ(await(dao->mergeTables({5, "7", "T5,T7", 10})), (zt_core::MergeTableData{5, "6,7", "T5,T6,T7", 12}));
    EXPECT_EQ(merges(), (QStringList{"5:12:0:-1", "6:2:1:5", "7:6:1:5"}));
    // Heard again (an echo, a replay): nothing more is added.
    EXPECT_EQ(await(dao->mergeTables({5, "7,6,7", "T5,T7,T6", 99})), (zt_core::MergeTableData{5, "6,7", "T5,T6,T7", 12}));
    EXPECT_EQ(merges(), (QStringList{"5:12:0:-1", "6:2:1:5", "7:6:1:5"}));
    // A missing child adds nothing (a parent that is not stored is refused:
    // ARefusedTableOperationWritesNothing).
    EXPECT_EQ(await(dao->mergeTables({5, "404", "T5,X", 1})), (zt_core::MergeTableData{5, "6,7", "T5,T6,T7", 12}));
    EXPECT_EQ(merges(), (QStringList{"5:12:0:-1", "6:2:1:5", "7:6:1:5"}));
}

TEST_F(TableMergeSplitTest, AMergeMadeHereNeedsEveryTableStillFreeAndUnmerged) {
    addTable(1, 2);
    addTable(2, 2, "OCCUPIED");
    addTable(3, 2);
    addTable(4, 2);
    addTable(5, 2);
    await(dao->mergeTables({4, "5", "T4,T5", 4}));
    const QStringList before = merges();
    const struct {
        const char* name;
        zt_core::MergeTableData data;
        const char* refusal;
    } refused[] = {
        {"a child taken meanwhile", {1, "3,2", "", 0}, "Only empty tables can be merged"},
        {"the parent taken meanwhile", {2, "1", "", 0}, "Only empty tables can be merged"},
        {"a child merged elsewhere", {1, "5", "", 0}, "T5 is already merged"},
        {"the parent merged elsewhere", {5, "1", "", 0}, "T5 is already merged"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            await(dao->mergeTables(c.data, true));
            ADD_FAILURE() << "merged";
        } catch (const TableOperationRefused& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
        EXPECT_EQ(merges(), before);
    }
    // A child already merged into this very parent adds nothing and is no refusal.
    EXPECT_EQ(await(dao->mergeTables({4, "5,1", "", 0}, true)), (zt_core::MergeTableData{4, "5,1", "T4,T5,T1", 6}));
    // The same merges from a peer are applied as they come: the peer checked.
    await(dao->mergeTables({2, "3", "", 0}));
    EXPECT_EQ(table(3).mergeParentTableID, 2);
}

TEST_F(TableMergeSplitTest, SplitsFromAnOldPictureKeepEveryChildAndTheStoredSeats) {
    addTable(1, 6);
    // Both were drawn while the parent showed 6 seats and no split child.
    EXPECT_EQ(await(dao->splitTables({1, "11", "T1-A", 11, 2, 4})), 11);
    EXPECT_EQ(await(dao->splitTables({1, "12", "T1-B", 12, 1, 5})), 12);
    EXPECT_EQ(table(1).splitTableIDs, QString("11,12"));
    EXPECT_EQ(table(1).seatCountMax, 3);
    EXPECT_TRUE(await(dao->unSplitTable(11)));
    EXPECT_TRUE(await(dao->unSplitTable(12)));
    EXPECT_EQ(table(1).seatCountMax, 6);
    EXPECT_FALSE(table(1).splitTableIDs.has_value());
}

// A split made here that would leave its parent (or the new table) without a
// seat or whose parent was seated meanwhile, and a merge into a table that
// is not stored, are refused with their messages, and nothing is written.
TEST_F(TableMergeSplitTest, ARefusedTableOperationWritesNothing) {
    addTable(1, 2);
    addTable(2, 6, "ORDER_RUNNING");
    addTable(3, 4);
    const auto layout = [this] {
        QStringList rows;
        for (qint64 id : {1, 2, 3}) {
            const Tables t = table(id);
            rows << QStringLiteral("%1:%2:%3").arg(id).arg(t.seatCountMax).arg(t.splitTableIDs.value_or(QString()));
        }
        return rows;
    };
    const QStringList before = layout();
    const struct {
        const char* name;
        std::function<void()> operation;
        const char* refusal;
    } refused[] = {
        {"the parent's last seats", [this] { await(dao->splitTables({1, "11", "T1-A", 11, 2, 0}, true)); },
         "Each table keeps at least one seat: T1 has 2"},
        {"a new table of no seat", [this] { await(dao->splitTables({3, "12", "T3-A", 12, 0, 4}, true)); },
         "Each table keeps at least one seat: T3 has 4"},
        {"a parent seated since", [this] { await(dao->splitTables({2, "13", "T2-A", 13, 2, 4}, true)); },
         "Operation not allowed when order is running"},
        {"a parent that is not stored", [this] { await(dao->mergeTables({404, "3", "X,T3", 4})); },
         "Parent table not found for tableID: 404"},
        {"a parent not stored, merged here", [this] { await(dao->mergeTables({404, "3", "", 0}, true)); },
         "Parent table not found for tableID: 404"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "done";
        } catch (const TableOperationRefused& e) {
            EXPECT_STREQ(e.what(), c.refusal);
        }
        EXPECT_EQ(layout(), before);
        EXPECT_EQ(table(3).mergeParentTableID, -1);
    }
    for (qint64 child : {11, 12, 13}) EXPECT_FALSE(await(dao->getByTableId(child)).has_value());
    // A peer's split of a running table is applied as it comes: the peer checked.
    EXPECT_EQ(await(dao->splitTables({2, "13", "T2-A", 13, 2, 4})), 13);
    EXPECT_EQ(table(2).seatCountMax, 4);
}

// A table is occupied only while it is free: a card that still showed it
// free never takes a running, billed or occupied table back.
TEST_F(TableMergeSplitTest, OccupyingTakesOnlyAFreeTable) {
    const struct {
        const char* stored;
        int changed;
        const char* after;
    } cases[] = {
        {"OPEN", 1, "OCCUPIED"},         {"EMPTY", 1, "OCCUPIED"},          {"OCCUPIED", 0, "OCCUPIED"},
        {"ORDER_RUNNING", 0, "ORDER_RUNNING"}, {"BILL_PRINTED", 0, "BILL_PRINTED"},
    };
    qint64 id = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        addTable(++id, 4, QString::fromLatin1(c.stored));
        EXPECT_EQ(await(dao->occupyIfFree(id)), c.changed);
        EXPECT_EQ(table(id).currentTableStatus, c.after);
    }
    EXPECT_EQ(await(dao->occupyIfFree(404)), 0) << "a table that is not stored";
}
