#include <gtest/gtest.h>

#include "zt_core/json/json_parse.h"
#include "zt_core/network/http_masking.h"
#include "zt_core/network/http_response.h"

using namespace zt_core;

namespace {

Json nestedValue(int levels, Json inner) {
    for (int i = 0; i < levels; ++i) inner = Json::array({std::move(inner)});
    return inner;
}

}  // namespace

TEST(MaskingDepth, AValueDeeperThanTheLimitIsCutNotRecursedInto) {
    const Json deep{{"password", "hunter2"}, {"rows", nestedValue(100000, Json{{"token", "t"}})}};
    const Json masked = maskJson(deep);
    EXPECT_EQ(masked["password"], "***");
    EXPECT_FALSE(nestsDeeperThan(masked, kMaxJsonDepth));
    // Dumping the masked copy recurses at most kMaxJsonDepth levels.
    EXPECT_NE(masked.dump().find("[nested too deep to show]"), std::string::npos);

    const Json shallow{{"rows", nestedValue(3, Json{{"token", "t"}, {"n", 1}})}};
    EXPECT_EQ(maskJson(shallow).dump(), R"({"rows":[[[{"token":"***","n":1}]]]})");
}

TEST(MaskingDepth, AnAnswerNestedTooDeepIsNeitherParsedNorLoggedRaw) {
    const std::string text = "{\"token\":\"s3cret\",\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const QByteArray body = QByteArray::fromStdString(text);
    const ResponseData data = decodeResponseData(body, "application/json");
    ASSERT_TRUE(std::holds_alternative<QString>(data));
    EXPECT_EQ(safeResponseBody(data), "[nested too deep to show]");
    EXPECT_EQ(maskedResponseBodyText(data), "[nested too deep to show]");
}
