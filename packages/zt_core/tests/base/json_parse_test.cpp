#include <gtest/gtest.h>

#include <string>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"

using namespace zt_core;

namespace {

std::string nested(int levels, const std::string& inner = "1") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// A value nested `levels` deep, built in code (no parse to refuse it).
Json nestedValue(int levels) {
    Json value = 1;
    for (int i = 0; i < levels; ++i) value = Json::array({std::move(value)});
    return value;
}

}  // namespace

TEST(JsonParse, RefusesTextNestedPastTheLimit) {
    // The frame that overflowed the stack in the record readers: 100,000 levels in 200 KB.
    const std::string frame = "{\"event\":" + nested(100000) + "}";
    bool tooDeep = false;
    EXPECT_TRUE(parseJsonText(frame, &tooDeep).is_discarded());
    EXPECT_TRUE(tooDeep);

    const struct {
        std::string text;
        bool reads;
    } cases[] = {
        {nested(kMaxJsonDepth), true},
        {nested(kMaxJsonDepth + 1), false},
        // Brackets inside texts, escaped quotes too, are no nesting.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        tooDeep = !c.reads;
        const Json value = parseJsonText(c.text, &tooDeep);
        EXPECT_EQ(!value.is_discarded(), c.reads) << c.text.substr(0, 40);
        EXPECT_EQ(tooDeep, !c.reads) << c.text.substr(0, 40);
    }

    tooDeep = true;
    EXPECT_TRUE(parseJsonText("{not json", &tooDeep).is_discarded());
    EXPECT_FALSE(tooDeep);
}

TEST(JsonParse, TextFormOfAValueTooDeepToDumpIsEmpty) {
    const Json deep{{"event", nestedValue(100000)}};
    EXPECT_TRUE(nestsDeeperThan(deep, kMaxJsonDepth));
    EXPECT_EQ(jsonTextForm(deep["event"]), "");
    EXPECT_EQ(MapParse::parseString(deep, "event", "none"), "none");

    EXPECT_FALSE(nestsDeeperThan(nestedValue(kMaxJsonDepth), kMaxJsonDepth));
    EXPECT_EQ(jsonTextForm(nestedValue(2)), "[[1]]");
}
