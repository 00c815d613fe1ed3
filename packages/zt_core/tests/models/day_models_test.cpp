/*
 * Feeds small JSON replies to the day and shift models and checks what they hold, then builds
 * requests and checks the JSON they write. Whole objects are compared as dumped text, so key
 * order, null against empty text and 500.0 against 500 all count as part of the format. The tests
 * hold two policies apart: a day reply is read leniently and gives no days when nothing fits,
 * while shift replies throw JsonReadError when their list is of the wrong kind. Each test builds
 * its own models, and the two sample days are constants, so order of running does not matter.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/common/generic_api_response.h"
#include "zt_core/models/day/batch_detail_rows.h"
#include "zt_core/models/day/day_shift_responses.h"
#include "zt_core/models/day/days_info_response.h"
#include "zt_core/models/day/shift_info_response.h"
#include "zt_core/models/day/store_day_request.h"
#include "zt_core/models/day/store_shift_request.h"

using namespace zt_core;

namespace {

// The second day leaves out posDate, so the cases that use it also read a day with missing fields.
const Json d1 = Json{{"ID", 1}, {"dayID", "D-1"}, {"posDate", "2024-01-05"}};
const Json d2 = Json{{"ID", 2}, {"dayID", "D-2"}};

}  // namespace

// The reader looks under dayDetails first and turns to data when dayDetails is null. A list, an
// object holding a data list, or a single day are all accepted. Entries that are no object are
// dropped one by one, so the list of a day, "x" and 3 gives one day, and a reply with nothing
// usable gives an empty list and no exception.
TEST(DayModels, TheDayReplyComesInSeveralShapes) {
    const struct {
        const char* why;
        Json reply;
        std::vector<const char*> days;
    } cases[] = {
        {"a list under dayDetails", Json{{"dayDetails", {d1, d2}}}, {"D-1", "D-2"}},
        {"dayDetails holding a data list", Json{{"dayDetails", {{"data", {d1, d2}}}}}, {"D-1", "D-2"}},
        {"dayDetails being one day", Json{{"dayDetails", d1}}, {"D-1"}},
        {"a list under data, others skipped", Json{{"data", {d1, "x", 3}}}, {"D-1"}},
        {"one day under data", Json{{"data", d2}}, {"D-2"}},
        {"nothing usable", Json{{"dayDetails", "none"}, {"data", 5}}, {}},
        {"dayDetails null falls to data", Json{{"dayDetails", nullptr}, {"data", {d2}}}, {"D-2"}},
        {"empty", Json::object(), {}},
    };
    for (const auto& c : cases) {
        const DaysInfoResponse read = DaysInfoResponse::fromJson(c.reply);
        // This has to stop the test on a mismatch, because the loop below indexes read.data by the
        // expected count and would run past the end of a shorter list.
        ASSERT_EQ(read.data.size(), c.days.size()) << c.why;
        for (std::size_t i = 0; i < c.days.size(); ++i) EXPECT_EQ(read.data[i].dayID, c.days[i]) << c.why;
    }
    // Whatever shape came in, toJson writes one shape: a data list inside dayDetails. Reading that
    // back and writing it again must give the same text, so the written form has to stay among the
    // shapes the reader accepts.
    const DaysInfoResponse two = DaysInfoResponse::fromJson(Json{{"dayDetails", {d1, d2}}});
    const std::string written = two.toJson().dump();
    // The count 31 is the length of the expected prefix: 14 characters through the first colon, 8
    // through the second and 9 for the rest. Change both together.
    EXPECT_EQ(written.substr(0, 31), R"({"dayDetails":{"data":[{"ID":1,)");
    EXPECT_EQ(DaysInfoResponse::fromJson(two.toJson()).toJson().dump(), written);
}

// Validity is held as an integer and not squeezed into a flag: true and "true" become 1, but 2
// stays 2. Null and text that is no number give 0, never -1.
TEST(DayModels, DayValidityComesAsAFlagOrAnInteger) {
    const struct {
        Json value;
        qint64 held;
    } cases[] = {{true, 1}, {"true", 1}, {1, 1}, {"1", 1}, {0, 0}, {false, 0}, {nullptr, 0}, {2, 2}, {"x", 0}};
    for (const auto& c : cases) {
        const DaysInfoDto day = DaysInfoDto::fromJson(Json{{"isValid", c.value}, {"isActive", c.value}});
        EXPECT_EQ(day.isValid, c.held) << c.value.dump();
        EXPECT_EQ(day.isActive, c.held) << c.value.dump();
    }
    // An empty object shows the defaults: ids fall to -1, texts to "" and both validity fields to
    // 0. They are written out in full, so no key is missing from the output.
    EXPECT_EQ(DaysInfoDto::fromJson(Json::object()).toJson().dump(),
              R"({"ID":-1,"dayID":"","deviceID":-1,"client_id":"","posDate":"","openingUser":"","closingUser":"",)"
              R"("openingTimeUTC":"","openingTimeLocal":"","closingTimeUTC":"","closingTimeLocal":"",)"
              R"("revertingTimeLocal":"","revertingTimeUTC":"","revertingUser":"","isValid":0,"remarks":"","isActive":0})");
}

// Here the result is a real bool, so the rule is narrower than for a day: 1 and true count, also
// as text and with blanks around them, while 2 and "yes" mean closed.
TEST(DayModels, ShiftsReadIsBatchOpenAndWriteIsActive) {
    const struct {
        Json isBatchOpen;
        bool open;
    } cases[] = {{" 1 ", true}, {1, true}, {"true", true}, {true, true}, {"yes", false}, {0, false}, {2, false}, {nullptr, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShiftDto::fromJson(Json{{"isBatchOpen", c.isBatchOpen}}).isActive, c.open) << c.isBatchOpen.dump();
    }
    // The sample mixes types on purpose. The numeric deviceID 15 is written as the text "15", and
    // the text "500" as the number 500.0. Absent texts are written as null, unlike the "" of a
    // day, and absent amounts as 0.0.
    const ShiftDto shift = ShiftDto::fromJson(Json::parse(R"({"batchID": "B-1", "deviceID": 15, "userName": "asha",
        "startDateLocal": "2024-01-05 09:00:00", "timezone": "Asia/Kolkata", "batchOpenTenderAmount": "500",
        "batchSales": 1250.5, "isBatchOpen": 1})"));
    EXPECT_EQ(shift.toJson().dump(),
              R"({"batchID":"B-1","deviceID":"15","userName":"asha","startDateLocal":"2024-01-05 09:00:00",)"
              R"("closeDateLocal":null,"timezone":"Asia/Kolkata","posDate":null,"batchOpenTenderAmount":500.0,)"
              R"("batchCloseTenderAmount":0.0,"batchSales":1250.5,"batchVariance":0.0,"batchVarianceRemarks":null,)"
              R"("isActive":true})");

    // The row written by toJson carries isActive in place of isBatchOpen, the key the cases above
    // read the flag from. The test therefore compares the batchID and claims nothing about the
    // open flag after a round trip.
    const ShiftInfoResponse reply = ShiftInfoResponse::fromJson(Json{{"batchDetails", {shift.toJson()}}});
    ASSERT_EQ(reply.batchDetails.size(), 1u);
    EXPECT_EQ(reply.batchDetails[0].batchID, "B-1");
    // A missing list means no shifts, but a text in its place, or a list entry that is no object,
    // refuses the whole reply. A day reply would have skipped such an entry.
    EXPECT_TRUE(ShiftInfoResponse::fromJson(Json::object()).batchDetails.empty());
    EXPECT_THROW(ShiftInfoResponse::fromJson(Json{{"batchDetails", "x"}}), JsonReadError);
    EXPECT_THROW(ShiftInfoResponse::fromJson(Json{{"batchDetails", {1}}}), JsonReadError);
}

// Blanks around the value are dropped and the rest is cut at the first space or T, so
// "2024-01-05T10:00" is sent as "2024-01-05". Both request types must agree on this, hence the
// shared cases.
TEST(DayModels, RequestsSendTheDatePartOfThePosDate) {
    const struct {
        const char* posDate;
        const char* sent;
    } cases[] = {
        {"2024-01-05 10:00:00", "2024-01-05"},
        {"2024-01-05T10:00", "2024-01-05"},
        {"  2024-01-05  ", "2024-01-05"},
        {"2024-01-05", "2024-01-05"},
        {"   ", "   "},  // only white space is sent as it is
        {"", ""},
    };
    for (const auto& c : cases) {
        StoreDayRequest day;
        day.posDate = QString::fromUtf8(c.posDate);
        EXPECT_EQ(day.toJson()["posDate"], c.sent) << c.posDate;
        StoreShiftRequest shift;
        shift.posDate = QString::fromUtf8(c.posDate);
        EXPECT_EQ(shift.toJson()["posDate"], c.sent) << c.posDate;
    }
    // An unset posDate on a shift is sent as null, which differs from the empty text sent when it
    // was set to "".
    EXPECT_TRUE(StoreShiftRequest{}.toJson()["posDate"].is_null());
}

TEST(DayModels, TheDayRequestAndItsCopy) {
    // The values are matched to fields by position, so a field added or moved in StoreDayRequest
    // shifts the meaning of those after it.
    const StoreDayRequest open{"D-7", "15", "asha", "", "2024-01-05 09:00:00", "", false, false, "2024-01-05 09:00:00",
                               "", "2024-01-06 08:00:00", "late"};
    EXPECT_EQ(open.toJson().dump(),
              R"({"dayID":"D-7","deviceID":"15","openingUser":"asha","closingUser":"","openingTimeLocal":"2024-01-05 09:00:00",)"
              R"("closingTimeLocal":"","isActive":false,"isValid":false,"posDate":"2024-01-05","revertingUser":"",)"
              R"("remarks":"late"})");  // the reverting time stays local
    // Passing just a reverting user yields a copy with isActive and isValid both true, although
    // the source holds false for both. The other fields are carried over, but callers cannot count
    // on the two flags being kept.
    StoreDayRequest expected = open;
    expected.revertingUser = "ravi";
    expected.isActive = expected.isValid = true;
    EXPECT_EQ(open.copyWith({.revertingUser = "ravi"}), expected);
}

TEST(DayModels, TheShiftRequestWithItsTenderDeclarations) {
    StoreShiftRequest open;
    open.batchID = "1";
    open.userName = "asha";
    open.deviceID = "15";
    open.batchOpenTenderAmount = 1600;
    // The first argument replaces the batchID "1" with "B-9" and the remaining fields stay as they
    // were.
    const StoreShiftRequest numbered = open.copyWith("B-9");
    StoreShiftRequest expected = open;
    expected.batchID = "B-9";
    EXPECT_EQ(numbered, expected);
    // Undeclared tenders leave the key out altogether, where an unset posDate is written as null.
    EXPECT_FALSE(numbered.toJson().contains("tenderDeclarations"));

    StoreShiftRequest declared = numbered;
    // Each pair is a tender type and a count. The value is worked out when writing: 500 times 3
    // gives 1500, and 100 times 1 gives 100.
    declared.tenderDeclarations = std::vector<TenderDeclaration>{{500, 3}, {100, 1}};
    EXPECT_EQ(declared.toJson()["tenderDeclarations"].dump(),
              R"([{"transactionType":"BATCH","tenderType":500,"totalTenderCount":3,"totalTenderValue":1500},)"
              R"({"transactionType":"BATCH","tenderType":100,"totalTenderCount":1,"totalTenderValue":100}])");
}

// A missing status reads as -1, which keeps "not told" apart from the 0 that false and null give.
// Numeric text is accepted, so "2" becomes 2.
TEST(DayModels, ShortReplies) {
    const struct {
        Json reply;
        qint64 status;
    } days[] = {{Json{{"status", true}}, 1}, {Json{{"status", false}}, 0}, {Json{{"status", nullptr}}, 0},
                {Json::object(), -1},        {Json{{"status", "2"}}, 2},   {Json{{"status", 1}}, 1}};
    for (const auto& c : days) EXPECT_EQ(StoreDayResponse::fromJson(c.reply).status, c.status) << c.reply.dump();
    EXPECT_EQ(StoreDayResponse::fromJson(Json{{"status", true}, {"POST_DAY_OPEN_SCHEMA", "1"}}).toJson().dump(),
              R"({"status":1,"POST_DAY_OPEN_SCHEMA":1,"POST_DAY_OPEN_VALID":-1})");

    EXPECT_EQ(StoreShiftResponse::fromJson(Json{{"status", 1}, {"duplicate", "0"}}).toJson().dump(),
              R"({"status":1,"POST_BATCH_SCHEMA":-1,"POST_BATCH_VALID":-1,"duplicate":0})");

    // This reply holds status as a bool, so 1 and "true" are both written as true and a missing
    // one as false. The data key is written only when it held something: null leaves it out.
    EXPECT_EQ(GenericApiResponse::fromJson(Json{{"status", "true"}}).toJson().dump(), R"({"status":true,"message":""})");
    EXPECT_EQ(GenericApiResponse::fromJson(Json{{"status", 1}, {"message", "saved"}, {"data", {{"id", 4}}}}).toJson().dump(),
              R"({"status":true,"message":"saved","data":{"id":4}})");
    EXPECT_EQ(GenericApiResponse::fromJson(Json{{"data", nullptr}}).toJson().dump(), R"({"status":false,"message":""})");
}

// The rows are strict about their container but tolerant inside it: the number 5 as message does
// not stop the read, "1500.5" becomes 1500.5, and the empty row {} is kept with an amount of 0.
TEST(DayModels, TheShiftDetailRepliesKeepTheirRowsAndRefuseAnythingButAList) {
    const LastBatchDetailsResponse last = LastBatchDetailsResponse::fromJson(
        Json::parse(R"({"status": "1", "message": 5, "data": [{"batchCloseTenderAmount": "1500.5"}, {}]})"));
    ASSERT_EQ(last.data.size(), 2u);
    EXPECT_EQ(last.data[0].batchCloseTenderAmount, 1500.5);
    EXPECT_EQ(last.data[1].batchCloseTenderAmount, 0);
    const FetchBatchDetailsResponse moves = FetchBatchDetailsResponse::fromJson(
        Json::parse(R"({"data": [{"transactionTypeID": "TRN_CASH_DRAWN", "transactionValue": 75}]})"));
    ASSERT_EQ(moves.data.size(), 1u);
    EXPECT_EQ(moves.data[0].transactionTypeID, "TRN_CASH_DRAWN");
    EXPECT_EQ(moves.data[0].transactionValue, 75);
    // No key, null and an empty list all mean no rows.
    for (const char* empty : {R"({})", R"({"data": null})", R"({"data": []})"}) {
        EXPECT_TRUE(LastBatchDetailsResponse::fromJson(Json::parse(empty)).data.empty()) << empty;
        EXPECT_TRUE(FetchBatchDetailsResponse::fromJson(Json::parse(empty)).data.empty()) << empty;
    }
    // An empty object is refused even though it holds nothing, because the kind of value is
    // checked and not just its size.
    for (const char* bad : {R"({"data": {}})", R"({"data": [1]})", R"({"data": "x"})"}) {
        EXPECT_THROW(LastBatchDetailsResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
        EXPECT_THROW(FetchBatchDetailsResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}
