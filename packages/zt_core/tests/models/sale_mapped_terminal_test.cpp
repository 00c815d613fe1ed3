#include <gtest/gtest.h>

#include "zt_core/models/sale/mapped_payment_terminal_request.h"
#include "zt_core/models/sale/mapped_payment_terminal_response.h"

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
    EXPECT_EQ(empty.deviceSerialNumber, "null");
    EXPECT_FALSE(empty.description);
    EXPECT_FALSE(empty.registrationUser);
    EXPECT_EQ(empty.isActive, 1);
    EXPECT_EQ(empty.storeID, 0);
    EXPECT_EQ(empty.paymentProvider, 0);
    EXPECT_EQ(MappedPaymentTerminalDTO::fromJson(Json{{"deviceSerialNumber", 4711}}).deviceSerialNumber, "4711");

    const Json row = Json::parse(R"({"deviceID":9001,"deviceName":"Card terminal","manufacturer":"PAX",
        "modelNumber":"A910","deviceType":"EDC","serialNumber":"EDC-1","deviceSerialNumber":"DS-1",
        "description":"Front desk","registrationTimeLocal":"2026-01-02 10:00:00","registrationTimeUTC":"",
        "registrationUser":4,"lastUpdatedAtLocal":null,"lastUpdatedAtUTC":null,"updationUser":"admin",
        "timezone":"Asia/Kolkata","isActive":1,"MID":"M-1","TID":"T-1","storeID":11,"paymentProvider":2})");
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
        Json reply{{"status", true}, {"data", Json::array({Json{{c.key, c.value}}})}};
        EXPECT_THROW(MappedPaymentTerminalResponse::fromJson(reply), JsonReadError) << c.key << " " << c.value.dump();
    }
    for (const char* bad : {R"({"status": "true"})", R"({"message": 1})", R"({"data": {}})", R"({"data": [1]})"}) {
        EXPECT_THROW(MappedPaymentTerminalResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
    for (const char* none : {R"({})", R"({"data": null})"}) {
        const MappedPaymentTerminalResponse reply = MappedPaymentTerminalResponse::fromJson(Json::parse(none));
        EXPECT_FALSE(reply.status);
        EXPECT_TRUE(reply.data.empty());
        EXPECT_EQ(reply.toJson().dump(), R"({"status":false,"message":"","data":[]})");
    }
}
