/*
 * These tests set the strict reading of reservation settings against the lenient reading of slot
 * numbers, and check that booking answers keep their list unchanged. Accepted bodies are read,
 * written and compared as text, so they carry no spaces and list their keys in the writer's order.
 * Bodies of the wrong kind must throw JsonReadError instead of losing data quietly.
 */
#include <gtest/gtest.h>

#include "zt_core/models/reservation/active_slots_response.h"
#include "zt_core/models/reservation/reservation_booking_response.h"
#include "zt_core/models/reservation/store_reservation_response.h"

using namespace zt_core;

TEST(ReservationRecords, SettingsAreStrict) {
    const char* body = R"({"status":true,"reservationCount":1,"data":[{"reservationProductID":3,"activeDays":"MON,TUE",)"
                       R"("slotDuration":30,"bookingPerSlot":4,"minGuestPerBooking":1,"maxGuestPerBooking":6,)"
                       R"("reservationStartDate":"2025-01-01","reservationEndDate":null,"disabledSlots":"",)"
                       R"("advanceBookingDays":7,"autoGenerateSlots":1,"productID":90,"productName":"Court",)"
                       R"("categoryID":2,"brandID":null,"subCategoryID":null,"categoryName":5,"subCategoryName":null,)"
                       R"("imageLocationUrl":null}]})";
    const StoreReservationResponse read = StoreReservationResponse::fromJson(Json::parse(body));
    // The list is optional, so it must be known to exist before it is dereferenced.
    ASSERT_TRUE(read.data.has_value());
    EXPECT_EQ(read.data->at(0).slotDuration, 30);
    EXPECT_EQ(read.toJson().dump(), body);  // "categoryName" 5 kept as it came

    // Whole numbers must be sent as JSON integers: "30" and even 30.0 are refused. A status of 1
    // does not pass as a boolean, and productName refuses the kind of number that categoryName
    // keeps.
    for (const char* bad : {R"({"data":[{"slotDuration":"30"}]})", R"({"data":[{"slotDuration":30.0}]})",
                            R"({"data":[{"productName":4}]})", R"({"status":1})", R"({"data":[3]})",
                            R"({"data":{}})"}) {
        EXPECT_THROW(StoreReservationResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    // Absent fields stay unset and are written as null, so an empty reply gains keys when written.
    EXPECT_EQ(StoreReservationResponse::fromJson(Json::object()).toJson().dump(),
              R"({"status":null,"reservationCount":null,"data":null})");
}

TEST(ReservationRecords, SlotsReadNumbersLeniently) {
    struct Case {
        Json value;
        std::optional<qint64> expected;
    };
    // A text of digits is accepted, but 17.0 is a real and gives none, as do words and null. None
    // of these throw, unlike the settings above.
    for (const Case& c : std::vector<Case>{{"17", 17}, {17, 17}, {17.0, std::nullopt}, {"x", std::nullopt},
                                           {nullptr, std::nullopt}}) {
        EXPECT_EQ(ActiveSlotDTO::fromJson(Json{{"slotID", c.value}}).slotID, c.expected) << c.value.dump();
    }
    const ActiveSlotDTO slot = ActiveSlotDTO::fromJson(Json{{"totalDelayMinutes", 15}});
    // This field is a text, so the number 15 is turned into "15".
    EXPECT_EQ(slot.totalDelayMinutes, "15");
    EXPECT_EQ(slot.newSlotStartTime, "");
    // Not every text is so lenient: a date sent as a number throws.
    EXPECT_THROW(ActiveSlotDTO::fromJson(Json{{"slotDate", 20250101}}), JsonReadError);

    const char* body = R"({"status":false,"data":[{"slotDate":"2025-01-02","slots":null}]})";
    const ActiveSlotsResponse daySlots = ActiveSlotsResponse::fromJson(Json::parse(body));
    EXPECT_EQ(daySlots.toJson().dump(), body);
    // Null is allowed for the whole slot list, as in the body above, but not as an entry inside
    // it.
    EXPECT_THROW(ActiveSlotsResponse::fromJson(Json::parse(R"({"data":[{"slots":[null]}]})")), JsonReadError);
}

TEST(ReservationRecords, BookingAnswerKeepsItsList) {
    // The list mixes a number, an object and null to show that its entries are kept as they came;
    // only the list itself must be of the right kind.
    const char* body = R"({"status":true,"message":"Booked","bookingReference":"BK-1","reservationLists":[1,{"a":2},null]})";
    EXPECT_EQ(ReservationBookingResponse::fromJson(Json::parse(body)).toJson().dump(), body);
    EXPECT_THROW(ReservationBookingResponse::fromJson(Json::parse(R"({"reservationLists":{}})")), JsonReadError);
    EXPECT_THROW(ReservationBookingResponse::fromJson(Json::parse(R"({"message":1})")), JsonReadError);
}
