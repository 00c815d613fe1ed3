/*
 * Reads a restaurant layout reply into floors, rooms, tables and table types, and checks that rows
 * are written back exactly as they came. The other tests cover the edges: required lists, fields
 * filled in on reading against fields left unset on a built table, status and order mode taken
 * from loose text, and equality of a pax choice. A table keeps its status as the text received,
 * and tableStatusFromValue turns it into an enum when asked. The tests share one constant reply,
 * which each parses into its own copy.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/restaurant/dining_enums.h"
#include "zt_core/models/restaurant/table_info_response.h"
#include "zt_core/models/restaurant/table_pax_info.h"

using namespace zt_core;

namespace {

// The floor, room and table rows are compared as dumped text with what toJson writes, so their
// keys must stand in the order the models write them and with the same number forms. A key added
// to a model has to be added here too.
const char* kLayoutReply = R"({
  "status": true,
  "data": {
    "floors": [
      {"floorID": 1, "storeID": 7, "floorName": "Ground", "floorStatus": "ACTIVE", "isPrimaryFloor": 1,
       "includeFloorInTableAvailabilityCalculations": 1, "createdBy": 3, "creationTimeLocal": "2026-01-02 10:00:00",
       "creationTimeUTC": "2026-01-02 04:30:00", "timezone": "Asia/Kolkata", "isActive": 1}
    ],
    "rooms": [
      {"roomID": 11, "storeID": 7, "roomName": "Hall", "floorID": 1, "size": 40, "xPosition": 0, "yPosition": 5,
       "includeRoomInTableAvailabilityCalculations": 1, "rotation": 0, "createdBy": 3,
       "creationTimeLocal": "2026-01-02 10:00:00", "creationTimeUTC": "2026-01-02 04:30:00",
       "timezone": "Asia/Kolkata", "isActive": 1, "floorName": "Ground"},
      {"roomID": 12, "storeID": 7, "roomName": "Terrace", "floorID": 1, "size": 12, "xPosition": 3, "yPosition": 9,
       "includeRoomInTableAvailabilityCalculations": 0, "rotation": 90, "createdBy": 3,
       "creationTimeLocal": "", "creationTimeUTC": "", "timezone": "", "isActive": 1, "floorName": "Ground"}
    ],
    "tables": [
      {"tableID": 101, "tableName": "T1", "currentTableStatus": "OPEN", "roomID": 11, "floorID": 1, "storeID": 7,
       "seatCountMin": 2, "seatCountMax": 4, "includeTableInTableAvailabilityCalculations": 1, "tableTypeID": 2,
       "xPosition": 10, "yPosition": 20, "rotation": 45, "createdBy": 3, "creationTimeLocal": "2026-01-02 10:00:00",
       "creationTimeUTC": "2026-01-02 04:30:00", "timezone": "Asia/Kolkata", "isActive": 1, "floorName": "Ground",
       "roomName": "Hall", "tableType": "Square", "mergedTableIDs": "102,103", "mergedTableNames": "T2,T3",
       "mergeParentTableID": -1, "splitParentTableID": -1},
      {"tableID": 201, "tableName": "R1", "currentTableStatus": "ORDER_RUNNING", "roomID": 12, "floorID": 1,
       "storeID": 7, "seatCountMin": 1, "seatCountMax": 2, "includeTableInTableAvailabilityCalculations": 0,
       "tableTypeID": 1, "xPosition": 0, "yPosition": 0, "rotation": 0, "createdBy": 3, "creationTimeLocal": "",
       "creationTimeUTC": "", "timezone": "", "isActive": 1, "floorName": "Ground", "roomName": "Terrace",
       "tableType": "Round", "mergedTableIDs": "", "mergedTableNames": "", "mergeParentTableID": 101,
       "splitParentTableID": -1}
    ],
    "tableTypes": [{"ID": 1, "typeID": 4, "value": "Round", "printName": "R", "description": "", "isActive": 1}]
  }
})";

}  // namespace

TEST(DiningLayout, AFloorWithRoomsAndTablesWritesBackWhatCame) {
    const Json reply = Json::parse(kLayoutReply);
    const TableInfoData data = TableInfoResponse::fromJson(reply).data;
    // These counts are asserted before any row is indexed, since the checks below would otherwise
    // read past the end.
    ASSERT_EQ(data.floors.size(), 1u);
    ASSERT_EQ(data.rooms.size(), 2u);
    ASSERT_EQ(data.tables.size(), 2u);
    EXPECT_EQ(data.tableTypes.size(), 1u);

    const Json& sent = reply["data"];
    EXPECT_EQ(data.floors[0].toJson().dump(), sent["floors"][0].dump());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(data.rooms[i].toJson().dump(), sent["rooms"][i].dump()) << i;
        EXPECT_EQ(data.tables[i].toJson().dump(), sent["tables"][i].dump()) << i;
        // The extra turn through fromJson shows that a table's own output is accepted as input and
        // loses nothing on the way.
        EXPECT_EQ(TableDTO::fromJson(data.tables[i].toJson()).toJson().dump(), sent["tables"][i].dump()) << i;
    }
    EXPECT_EQ(data.tables[1].seatCountMax, 2);
    // The held text is "ORDER_RUNNING"; the enum comes from converting it here.
    EXPECT_EQ(tableStatusFromValue(data.tables[1].currentTableStatus), TableStatus::orderRunning);
}

// Unlike a table's fields, which fall back to defaults, the data object and its table types list
// have no substitute: without them the reply is refused.
TEST(DiningLayout, ListsAndTheDataObjectMustBeThere) {
    Json reply = Json::parse(kLayoutReply);
    reply["data"].erase("tableTypes");
    // A plain try is used because the message matters as well as the type: it names the key that
    // was missing. FAIL records the failure and returns from the test, so it cannot end up in the
    // catch.
    try {
        TableInfoResponse::fromJson(reply);
        FAIL() << "read a layout without table types";
    } catch (const JsonReadError& e) {
        EXPECT_STREQ(e.what(), "Expected List<TableType> Data is null from key : tableTypes");
    }
    // Data of the wrong kind and data that is absent are refused alike, even when status is true.
    EXPECT_THROW(TableInfoResponse::fromJson(Json{{"data", Json::array()}}), JsonReadError);
    EXPECT_THROW(TableInfoResponse::fromJson(Json{{"status", true}}), JsonReadError);
}

TEST(DiningLayout, ATableReadFromLittleFillsEveryFieldAndABuiltOneWritesNulls) {
    // Two fields show the conversion limits: the text "12" becomes 12, while 6.0 is turned down
    // and seatCountMax takes the -1 of a missing number. Missing texts become "".
    const TableDTO read = TableDTO::fromJson(Json{{"tableID", "12"}, {"seatCountMax", 6.0}});
    EXPECT_EQ(read.tableID, 12);
    EXPECT_EQ(read.seatCountMax, -1);  // a real is no integer
    EXPECT_EQ(read.roomName, "");
    EXPECT_EQ(read.mergeParentTableID, -1);

    const TableDTO takeaway = TableDTO::substitute(TableDTO::kTakeawayTableId);
    EXPECT_EQ(takeaway.tableName, "Takeaway");
    EXPECT_EQ(tableStatusFromValue(takeaway.currentTableStatus), TableStatus::empty);  // "PREPARING" matches nothing
    const Json written = takeaway.toJson();
    // A table row has 25 keys, the same as in the sample reply. Fields that substitute leaves
    // unset are still written, as null and not as the -1 that reading would put there.
    EXPECT_EQ(written.size(), 25u);
    EXPECT_TRUE(written["roomID"].is_null());
    EXPECT_TRUE(written["splitParentTableID"].is_null());
}

// Letter case, blanks at the ends and a space in place of the underscore do not matter, so " order
// running " matches ORDER_RUNNING. Text that matches nothing gives empty for a status and dineIn
// for a mode, so a caller cannot tell unknown text from those two values.
TEST(DiningEnums, StatusAndModeAreReadFromLooseText) {
    struct StatusCase {
        const char* text;
        TableStatus expected;
    };
    for (const StatusCase& c : std::vector<StatusCase>{{"open", TableStatus::empty},
                                                       {" Open ", TableStatus::empty},
                                                       {" order running ", TableStatus::orderRunning},
                                                       {"bill printed", TableStatus::billPrinted},
                                                       {"OCCUPIED", TableStatus::occupied},
                                                       {"EMPTY", TableStatus::empty},
                                                       {"PREPARING", TableStatus::empty},
                                                       {"", TableStatus::empty}}) {
        EXPECT_EQ(tableStatusFromValue(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    struct ModeCase {
        const char* text;
        OrderMode expected;
    };
    // Matching needs the whole value: delivery is written HOME_DELIVERY, so "home delivery" finds
    // it, but "delivery" alone matches nothing and falls to dineIn.
    for (const ModeCase& c : std::vector<ModeCase>{{"home delivery", OrderMode::delivery},
                                                   {"delivery", OrderMode::dineIn},
                                                   {"take away", OrderMode::takeAway},
                                                   {"online orders", OrderMode::onlineOrders},
                                                   {"qsr", OrderMode::qsr},
                                                   {"", OrderMode::dineIn}}) {
        EXPECT_EQ(orderModeFromValue(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // Each enum has separate texts for separate uses. The value of empty is "OPEN", not its own
    // name, and enumText puts the type name in front, so these functions are not interchangeable.
    EXPECT_EQ(tableStatusValue(TableStatus::empty), "OPEN");
    EXPECT_EQ(tableStatusLabel(TableStatus::orderRunning), "Order Running");
    EXPECT_EQ(orderModeValue(OrderMode::delivery), "HOME_DELIVERY");
    EXPECT_EQ(enumText(TableStatus::billPrinted), "TableStatus.billPrinted");
    EXPECT_EQ(enumText(OrderMode::takeAway), "OrderMode.takeAway");
}

// The pax size is compared by its text but the server by pointer: server and twin hold equal user
// data and still make unequal choices. Code that loads the user again gets a choice that differs
// from the earlier one.
TEST(DiningPaxInfo, TheSameServerRecordMakesTheSameChoice) {
    const auto server = std::make_shared<const UserInfo>(UserInfo{5, "Asha"});
    const auto twin = std::make_shared<const UserInfo>(UserInfo{5, "Asha"});
    // The brackets around each value are needed, because the preprocessor would take the comma
    // inside the braces as a separator between macro arguments.
    EXPECT_TRUE((TablePaxInfo{"4", server}) == (TablePaxInfo{"4", server}));
    EXPECT_FALSE((TablePaxInfo{"4", server}) == (TablePaxInfo{"4", twin}));
    EXPECT_TRUE((TablePaxInfo{"4", nullptr}) == (TablePaxInfo{"4", nullptr}));
    EXPECT_TRUE((TablePaxInfo{std::nullopt, nullptr}) == (TablePaxInfo{}));
    EXPECT_FALSE((TablePaxInfo{"4", nullptr}) == (TablePaxInfo{"5", nullptr}));

    EXPECT_EQ((TablePaxInfo{"4", server}).toJson().dump(),
              R"({"selectedPaxSize":"4","tableServer":{"userId":5,"userName":"Asha"}})");
    // Both keys are written even when nothing was chosen, so a reader finds null and not a missing
    // key.
    EXPECT_EQ(TablePaxInfo{}.toJson().dump(), R"({"selectedPaxSize":null,"tableServer":null})");
    EXPECT_EQ(TablePaxInfo{}.toString(), "TablePaxInfoModel(selectedPaxSize: null, tableServer: null)");
}
