/*
 * Pins the JSON shape of the terminal mapping request, its answer and the network device mapping
 * body, together with the rounding and copying rules of the accept-payment value. The wire tests
 * compare dumped text, so key order and the choice between number and text count as much as the
 * values. Answers are parsed, checked field by field and written back, which ties reading and
 * writing together. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "zt_core/models/sale/mapped_payment_terminal_request.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"
#include "zt_core/models/sale/accept_payment_model.h"
#include "zt_core/models/sale/network_device_records.h"

using namespace zt_core;

TEST(SaleMappedTerminal, TheRequestSendsBothIdsAsTexts) {
    MappedPaymentTerminalRequest request;
    request.principleDeviceID = QStringLiteral("7");
    request.chainID = QStringLiteral("3");
    EXPECT_EQ(request.toJson().dump(), R"({"principleDeviceID":"7","chainID":"3"})");
}

TEST(SaleMappedTerminal, AbsentKeysTakeTheirDefaultsAndTheRowWritesBackAsItCame) {
    const MappedPaymentTerminalDTO empty = MappedPaymentTerminalDTO::fromJson(Json::object());
    EXPECT_EQ(empty.deviceID, -1);
    // The default is the four-letter text "null", not a missing value; description and
    // registrationUser really do stay without one.
    EXPECT_EQ(empty.deviceSerialNumber, "null");
    EXPECT_FALSE(empty.description);
    EXPECT_FALSE(empty.registrationUser);
    EXPECT_EQ(empty.isActive, 1);
    EXPECT_EQ(empty.storeID, 0);
    EXPECT_EQ(empty.paymentProvider, 0);
    // A number is accepted here and turned into text, so 4711 reads as "4711". deviceName gets no
    // such leniency: the next test expects a number there to throw.
    EXPECT_EQ(MappedPaymentTerminalDTO::fromJson(Json{{"deviceSerialNumber", 4711}}).deviceSerialNumber, "4711");

    const Json row = Json::parse(R"({"deviceID":9001,"deviceName":"Card terminal","manufacturer":"PAX",
        "modelNumber":"A910","deviceType":"EDC","serialNumber":"EDC-1","deviceSerialNumber":"DS-1",
        "description":"Front desk","registrationTimeLocal":"2026-01-02 10:00:00","registrationTimeUTC":"",
        "registrationUser":4,"lastUpdatedAtLocal":null,"lastUpdatedAtUTC":null,"updationUser":"admin",
        "timezone":"Asia/Kolkata","isActive":1,"MID":"M-1","TID":"T-1","storeID":11,"paymentProvider":2})");
    // Comparing the whole text means the empty registrationTimeUTC must stay an empty text, the
    // null update times must stay null, and no key may move or vanish.
    EXPECT_EQ(MappedPaymentTerminalDTO::fromJson(row).toJson().dump(), row.dump());
}

TEST(SaleMappedTerminal, AValueOfAnotherTypeMakesTheAnswerUnreadable) {
    const struct {
        const char* key;
        Json value;
    } broken[] = {
        {"deviceID", "9001"}, {"deviceName", 5},          {"description", 1},   {"registrationUser", "4"},
        {"isActive", true},   {"storeID", "11"},          {"MID", Json::array()},
    };
    for (const auto& c : broken) {
        // The row holds nothing but the key under test. Missing keys take defaults, so the
        // exception can only come from this one value, and it has to pass from the row up through
        // the whole answer.
        Json reply{{"status", true}, {"data", Json::array({Json{{c.key, c.value}}})}};
        EXPECT_THROW(MappedPaymentTerminalResponse::fromJson(reply), JsonReadError) << c.key << " " << c.value.dump();
    }
    // The same rule one level up: an object is no list, and a list holding 1 fails because its
    // entry is no object.
    for (const char* bad : {R"({"status": "true"})", R"({"message": 1})", R"({"data": {}})", R"({"data": [1]})"}) {
        EXPECT_THROW(MappedPaymentTerminalResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    // A null list counts as a missing one. Both are written back as an empty array, so a round
    // trip does not keep the difference.
    for (const char* none : {R"({})", R"({"data": null})"}) {
        const MappedPaymentTerminalResponse reply = MappedPaymentTerminalResponse::fromJson(Json::parse(none));
        EXPECT_FALSE(reply.status);
        EXPECT_TRUE(reply.data.empty());
        EXPECT_EQ(reply.toJson().dump(), R"({"status":false,"message":"","data":[]})");
    }
}

// The settings page leaves what it does not know out of the mapping body
// instead of sending null ids or an empty list of modes.
TEST(SaleMappedTerminal, TheNetworkDeviceMappingLeavesOutAbsentIdsAndAnEmptyModeList) {
    // Varies only the parts that may be missing. MID and TID are fixed and therefore appear in
    // each expected body.
    const auto body = [](std::optional<qint64> store, std::optional<qint64> device, Json modes) {
        MapNetworkDevicePaymentConfigurationRequest request;
        request.storeID = store;
        request.deviceID = device;
        request.MID = QStringLiteral("M-1");
        request.TID = QStringLiteral("T-1");
        request.paymentModes = std::move(modes);
        return request.toJson().dump();
    };
    const struct {
        const char* name;
        std::string dumped;
        const char* expected;
    } cases[] = {
        {"everything", body(11, 7, Json::array({"card", "upi"})),
         R"({"storeID":11,"deviceID":7,"MID":"M-1","TID":"T-1","paymentModes":["card","upi"]})"},
        {"no store", body(std::nullopt, 7, Json::array({"card"})),
         R"({"deviceID":7,"MID":"M-1","TID":"T-1","paymentModes":["card"]})"},
        {"device id not a number", body(11, std::nullopt, Json::array({"card"})),
         R"({"storeID":11,"MID":"M-1","TID":"T-1","paymentModes":["card"]})"},
        {"no mode ticked", body(11, 7, Json::array()), R"({"storeID":11,"deviceID":7,"MID":"M-1","TID":"T-1"})"},
        {"nothing but the ids typed in", body(std::nullopt, std::nullopt, Json::array()), R"({"MID":"M-1","TID":"T-1"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.dumped, c.expected) << c.name;
}

TEST(SaleAcceptPaymentModel, TheAmountIsAlwaysKeptToTwoDecimals) {
    // Rounding touches the amount alone: 10.005 is held as 10.01 while the original payable keeps
    // its third decimal, so the two can differ.
    const AcceptPaymentModel plain = AcceptPaymentModel::ofAmount(10.005);
    EXPECT_DOUBLE_EQ(plain.amount(), 10.01);
    EXPECT_DOUBLE_EQ(plain.originalPayable(), 10.005);  // as it was given
    EXPECT_DOUBLE_EQ(plain.changeBack(), 0);
    EXPECT_FALSE(plain.isIssueCreditNote());

    AcceptPaymentModel::Details details;
    details.voucherCode = QStringLiteral("V-1");
    details.loyaltyId = 12;
    details.loyaltyPoints = 120;
    details.isIssueCreditNote = true;
    details.cardType = QStringLiteral("Card Type");
    // 99.999 rounds up to 100. The third argument, 95, is the original payable that the copy below
    // has to keep.
    const AcceptPaymentModel full(99.999, 5, 95, details);
    EXPECT_DOUBLE_EQ(full.amount(), 100);

    AcceptPaymentModel::Changes changes;
    changes.changeBack = 2.5;
    changes.cardType = QStringLiteral("Visa");
    // The new amount is rounded like a constructed one. 20.125 is exact in binary, so this is a
    // true tie and not a value slightly below it.
    const AcceptPaymentModel changed = full.copyWith(20.125, changes);
    EXPECT_DOUBLE_EQ(changed.amount(), 20.13);  // an exact tie goes away from zero
    EXPECT_DOUBLE_EQ(changed.changeBack(), 2.5);
    EXPECT_DOUBLE_EQ(changed.originalPayable(), 95);  // kept when not replaced
    EXPECT_EQ(changed.cardType(), QString("Visa"));
    // What copyWith cannot replace carries over.
    EXPECT_EQ(changed.voucherCode(), QString("V-1"));
    EXPECT_EQ(changed.loyaltyId(), 12);
    EXPECT_EQ(changed.loyaltyPoints(), 120);
    EXPECT_TRUE(changed.isIssueCreditNote());
}
