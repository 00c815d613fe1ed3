#include <gtest/gtest.h>

#include "rodi/domain/enums/table_enums.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "rodi/domain/usecases/zeza_rovu/table_operations.h"
#include "zt_core/models/order/answers/void_kot_item_dto.h"

using namespace rodi;

namespace {

TablesData diningTable(qint64 id, const char* name, qint64 seats) {
    TablesData t;
    t.tableId = id;
    t.name = QString::fromLatin1(name);
    t.seatCountMax = seats;
    return t;
}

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
    EXPECT_EQ(data.mergeParentTableID, 1);
    EXPECT_EQ(data.seatCountMax, 12);
    EXPECT_EQ(data.mergedTableIds, "2,3");
    EXPECT_EQ(data.mergedTableNames, "T1,T2,T3");

    TablesData parent = diningTable(1, "T1", 12);
    parent.mergedTableIds = "2,3";
    parent.mergedTableNames = "T1,T2,T3";
    const zt_core::MergeTableData again = MergeTablesUseCase::mergeData({parent, diningTable(4, "T4", 2)});
    EXPECT_EQ(again.mergedTableIds, "2,3,4") << "appended to the parent's lists";
    EXPECT_EQ(again.mergedTableNames, "T1,T2,T3,T1,T4");
}

TEST(TableOperationsTest, VoidRecordsPerTicket) {
    zt_core::CartItem bundle = diningLine(9, 2, 2, 5);
    bundle.bundleKotSubIds = QStringLiteral("3,4");
    const std::vector<zt_core::CartItem> lines{diningLine(7, 1, 1, 1), bundle, diningLine(8, 3, 1, 2),
                                               diningLine(6, 1, std::nullopt, std::nullopt)};
    const auto voids = EmptyTablesUseCase::voidLines(lines, "OR-1", "REF-1");
    ASSERT_EQ(voids.size(), 4u);
    EXPECT_DOUBLE_EQ(voids[2].qty, 3.0) << "the whole line";
    EXPECT_EQ(voids[3].kotID, 0) << "a line off any ticket";
    EXPECT_EQ(voids[3].kotSubId, 1);

    const auto records = EmptyTablesUseCase::syncRecords(voids, "OR-1", "REF-1", 12);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kotNumber, 1);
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
    const std::vector<TablesData> tiles = mapTables(rows, {{3, 250.0}, {1, 40.0}});
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].tableId, 3);
    EXPECT_EQ(tiles[0].mergedTableIds, "1,2");
    EXPECT_EQ(tiles[0].mergedTableNames, "T3,T1,T2");
    EXPECT_EQ(tiles[0].status, zt_core::TableStatus::orderRunning);
    EXPECT_DOUBLE_EQ(tiles[0].runningAmount, 250.0);
    EXPECT_DOUBLE_EQ(mapTables({rows[2]}, {{3, -5.0}})[0].runningAmount, 0.0) << "a sum not above 0";
    EXPECT_DOUBLE_EQ(mapTables({rows[2]}, {})[0].runningAmount, 0.0) << "no running order";
    EXPECT_EQ(zt_core::enumText(TableOperations::transfer), "TableOperations.transfer");
    EXPECT_EQ(zt_core::enumText(TableOrderAccess::needsOverride), "TableOrderAccess.needsOverride");
}
