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

TEST(SaleMappedTerminal, AValueOfAnotherTypeMakesTheAnswerUnreadable) {
    const MappedPaymentTerminalResponse mapped = MappedPaymentTerminalResponse::fromJson(Json::parse(
        R"({"status": true, "message": "OK", "data": [{"deviceID": 9001, "deviceName": "Card terminal", "MID": "M-1"}]})"));
    ASSERT_EQ(mapped.data.size(), 1u);
    EXPECT_EQ(mapped.data[0].deviceID, 9001);
    EXPECT_EQ(mapped.data[0].MID, "M-1");
    EXPECT_EQ(mapped.toJson()["data"][0].dump(), mapped.data[0].toJson().dump());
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
