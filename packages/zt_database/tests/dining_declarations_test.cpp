/*
 * Checks the dining tables from two sides: how their columns are declared, and how their row and
 * change-set types present themselves. The layout list is compared entry by entry through
 * expectReviewedLayout, so a deliberate change to a table has to be made in the list as well. The
 * second test works on objects in memory and pins the text of toString() and toJson(), equality
 * together with its hash, and the setting of a field by its column name.
 */
#include <gtest/gtest.h>

#include "declaration_layout.h"
#include "zt_database/entities/dining_rows.h"

using namespace zt_database;
using namespace zt_database::testing;

namespace {

// Column names put an underscore before each capital and make it small: floorID gives floor_i_d,
// and splitTableIDs gives split_table_i_ds because its last s is already small. Only table_entity
// departs from this, with name stored as tableName, and it is also the only entry here that ends
// in true. A lower length bound of -1 can't be missed, so an empty text fits -1..255 but not
// 1..256.
const std::vector<ReviewedLayout>& diningLayouts() {
    // Flags that default to -1, such as is_primary_floor, are plain integers, since a boolean
    // column with its CHECK has no room for a third value. Keys marked autoincrement never get the
    // id of a deleted row again; floor and room keys lack the mark, so SQLite may reuse a freed
    // highest id. The UNIQUE on event_idempotency_key means a second queue row with the same key
    // is refused.
    static const std::vector<ReviewedLayout> layouts{
        {"floor_entity", {"floor_i_d"}, {
            "floorID floor_i_d integer not null - optional",
            "storeID store_i_d integer not null - required",
            "floorName floor_name text not null '' optional len 0..20",
            "floorStatus floor_status text not null - required len -1..50",
            "isPrimaryFloor is_primary_floor integer not null -1 optional",
            "includeFloorInAvailability include_floor_in_availability integer not null -1 optional",
            "createdBy created_by integer not null - required",
            "creationTimeLocal creation_time_local text null - optional len -1..255",
            "creationTimeUTC creation_time_u_t_c text null - optional len -1..255",
            "timezone timezone text not null - required len -1..100",
            "isActive is_active boolean not null 1 optional",
        }},
        {"room_entity", {"room_i_d"}, {
            "roomID room_i_d integer not null - optional",
            "storeID store_i_d integer not null - required",
            "roomName room_name text not null - required len 1..256",
            "floorID floor_i_d integer not null - required",
            "size size text not null '' optional len 0..5",
            "xPosition x_position text null - optional len -1..10",
            "yPosition y_position text null - optional len -1..10",
            "includeRoomInAvailability include_room_in_availability integer not null -1 optional",
            "rotation rotation text null - optional len -1..3",
            "createdBy created_by integer not null - required",
            "creationTimeLocal creation_time_local text null - optional len -1..255",
            "creationTimeUTC creation_time_u_t_c text null - optional len -1..255",
            "timezone timezone text not null - required len -1..100",
            "isActive is_active boolean not null 1 optional",
        }},
        // The name column is "tableName" and the split list "split_table_i_ds".
        {"table_entity", {"table_i_d"}, {
            "tableID table_i_d integer not null - optional autoincrement",
            "name tableName text not null - required len 1..256",
            "currentTableStatus current_table_status text not null 'EMPTY' optional len -1..100",
            "roomID room_i_d integer not null - required",
            "floorID floor_i_d integer not null - required",
            "storeID store_i_d integer not null - required",
            "seatCountMin seat_count_min integer not null 0 optional",
            "seatCountMax seat_count_max integer not null 0 optional",
            "includeTableInAvailability include_table_in_availability integer not null -1 optional",
            "tableTypeID table_type_i_d integer not null - required",
            "xPosition x_position text null - optional len -1..10",
            "yPosition y_position text null - optional len -1..10",
            "rotation rotation text null - optional len -1..3",
            "createdBy created_by integer not null - required",
            "creationTimeLocal creation_time_local text null - optional len -1..255",
            "creationTimeUTC creation_time_u_t_c text null - optional len -1..255",
            "timezone timezone text not null - required len -1..100",
            "mergedTableIds merged_table_ids text null - optional len -1..255",
            "isMerged is_merged boolean not null 0 optional",  // a flag with its CHECK
            "mergeParentTableID merge_parent_table_i_d integer not null -1 optional",
            "isSplitTable is_split_table boolean not null 0 optional",
            "splitTableIDs split_table_i_ds text null - optional len -1..255",
            "mergedTableNames merged_table_names text not null '' optional len -1..255",
            "splitParentTableID split_parent_table_i_d integer not null -1 optional",
            "isActive is_active boolean not null 1 optional",
            "orderStartTime order_start_time text null - optional len -1..255",
            "runningBillAmount running_bill_amount real null - optional",
        }, true},
        {"kot_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "kotNumber kot_number integer not null - required",
            "orderID order_i_d text not null - required",
            "tableNumber table_number integer not null - required",
            "kotStatus kot_status text not null - required",
            "printerID printer_i_d integer null - optional",
            "printerName printer_name text null - optional",
            "printStatus print_status text null - optional",
            "createdBy created_by text null - optional",
            "creationDateLocal creation_date_local text null - optional",
            "creationDateUTC creation_date_u_t_c text null - optional",
            "updatedAt updated_at text null - optional",
            "printKotReceipt print_kot_receipt boolean not null 1 optional",  // a flag with its CHECK
        }},
        {"void_kot_item_entity", {"item_i_d"}, {
            "itemID item_i_d integer not null - optional autoincrement",
            "orderID order_i_d text not null - required",
            "orderRefID order_ref_i_d text not null - required",
            "kotID kot_i_d integer not null - required",
            "kotSubId kot_sub_id integer null - optional",
            "productId product_id integer not null - required",
            "productName product_name text not null - required",
            "qty qty real not null - required",
            "price price real not null - required",
            "actualPrice actual_price real null - optional",
            "mrp mrp real not null - required",
            "soldIn sold_in integer not null - required",
            "soldInValue sold_in_value text not null - required",
            "unit unit text null - optional",
            "baseUnit base_unit text null - optional",
            "priceIncludesTaxes price_includes_taxes boolean not null - required",
            "voidBy void_by integer null - optional",
            "voidTimeLocal void_time_local text null - optional",
        }},
        // A fresh file's priority has no default (an upgraded one has 100).
        {"zeza_rovu_socket_sync_queue_entity", {"id"}, {
            "id id integer not null - optional autoincrement",
            "eventName event_name text not null - required len 1..64",
            "eventIdempotencyKey event_idempotency_key text not null - required len 1..255 UNIQUE NOT NULL",
            "requestJson request_json text not null - required",
            "tableId table_id text null - optional",
            "priority priority integer not null - required",
            "createdAtMillis created_at_millis integer not null - required",
            "retryCount retry_count integer not null 0 optional",
            "lastError last_error text null - optional",
        }},
    };
    return layouts;
}

}  // namespace

TEST(DiningDeclarationsTest, EveryTableHoldsItsReviewedLayout) {
    // The list is filled on the first call and stays in place afterwards, so these references
    // remain valid for the whole loop.
    for (const ReviewedLayout& layout : diningLayouts()) expectReviewedLayout(layout);
}

// The strings for Kots are compared whole, so field order, spacing and spelling all count, and a
// new or moved field changes both of them. Optional fields that were not set must appear as null
// instead of being dropped.
TEST(DiningDeclarationsTest, RowFormsNameEveryFieldAndWriteFlagsAsBooleans) {
    Kots kot;
    kot.id = 3;
    kot.kotNumber = 2;
    kot.orderID = "TO1";
    kot.tableNumber = -1;
    kot.kotStatus = "PREPARING";
    kot.printKotReceipt = true;
    // Text is printed without quotes, so a printerName holding the word null would look the same
    // as an unset one; the JSON form keeps the two apart.
    EXPECT_EQ(kot.toString(),
              "Kots(id: 3, kotNumber: 2, orderID: TO1, tableNumber: -1, kotStatus: PREPARING, printerID: null, "
              "printerName: null, printStatus: null, createdBy: null, creationDateLocal: null, creationDateUTC: null, "
              "updatedAt: null, printKotReceipt: true)");
    // Keys come out in field order, not sorted by name: createdBy stands after printStatus. The
    // flag must be true here, not the 1 that its column holds.
    EXPECT_EQ(kot.toJson().dump(),
              R"({"id":3,"kotNumber":2,"orderID":"TO1","tableNumber":-1,"kotStatus":"PREPARING","printerID":null,)"
              R"("printerName":null,"printStatus":null,"createdBy":null,"creationDateLocal":null,)"
              R"("creationDateUTC":null,"updatedAt":null,"printKotReceipt":true})");

    Tables table;
    table.isMerged = true;
    table.runningBillAmount = 2.5;
    const zt_core::Json json = table.toJson();
    // at() throws on a missing key, so these lines also prove that the keys are written, even
    // where the value is null as for splitTableIDs.
    EXPECT_EQ(json.at("isMerged").dump(), "true");
    EXPECT_EQ(json.at("isSplitTable").dump(), "false");
    EXPECT_EQ(json.at("runningBillAmount").dump(), "2.5");
    EXPECT_EQ(json.at("splitTableIDs").dump(), "null");
    // A fresh row object holds 0 and empty text, not the column defaults: the status is blank here
    // although the column defaults to 'EMPTY'. That default applies only when an insert leaves the
    // column out.
    EXPECT_TRUE(table.toString().startsWith("Tables(tableID: 0, name: , currentTableStatus: , "));

    Tables same = table;
    EXPECT_EQ(same, table);
    // Equal rows need equal hash codes, or a hashed container could hold the same row twice.
    EXPECT_EQ(same.hashCode(), table.hashCode());
    // An unset amount is not the same as some number, so null against 2.5 has to break equality.
    same.runningBillAmount.reset();
    EXPECT_NE(same, table);

    DedoDodiSocketSyncQueueEntityCompanion queued;
    // set() is given the column name event_name, while toString() prints the field name eventName.
    // The untouched id prints as absent, not as null, so a field left alone can be told from one
    // set to null.
    queued.set("event_name", QString("KOT_PRINT"));
    EXPECT_TRUE(queued.toString().startsWith(
        "DedoDodiSocketSyncQueueEntityCompanion(id: Value.absent(), eventName: Value(KOT_PRINT), "));
    EXPECT_TRUE(TableEntityCompanion::className() == "TableEntityCompanion");
    EXPECT_TRUE(VoidKotItems().toString().startsWith("VoidKotItems(itemID: 0, "));
}
