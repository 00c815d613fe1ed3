#include <gtest/gtest.h>

#include <string>

#include "zt_core/json/json_parse.h"
#include "zt_core/json/map_parse.h"
#include "zt_testing/json_keys.h"
#include "zt_testing/log_capture.h"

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

// The readers of outside text refuse a too-deep text as one that is not
// JSON; only the depth is logged, as the one fault the reader could not
// tell from the text's own shape.
TEST(JsonParse, TheLoggingReadersRefuseTooDeepTextAsMalformedAndSaySo) {
    zt_testing::LogCapture capture;
    const QString what = QStringLiteral("A test answer");
    const QString tag = QStringLiteral("JsonParseTest");
    // A deep value followed by another key: the case nlohmann's own parser overflows on.
    const std::string deep = "{\"a\":" + nested(20000) + ",\"b\":1}";
    const struct {
        std::string text;
        const char* thrown;  // empty: read
        bool logged;
    } cases[] = {
        {deep, "A test answer nests deeper than 256 levels", true},
        {"{not json", "A test answer is not JSON", false},
        {nested(kMaxJsonDepth), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        capture.logs().events.clear();
        EXPECT_EQ(parseJsonTextOrLog(c.text, what, tag).is_discarded(), *c.thrown != '\0');
        if (*c.thrown) {
            try {
                parseJsonTextOrThrow(c.text, what, tag);
                ADD_FAILURE() << "read";
            } catch (const JsonReadError& e) {
                EXPECT_STREQ(e.what(), c.thrown);
            }
        } else {
            EXPECT_EQ(parseJsonTextOrThrow(c.text, what, tag), parseJsonText(c.text));
        }
        const auto lines = capture.logs().withTag(tag);
        ASSERT_EQ(lines.size(), c.logged ? 2u : 0u);
        for (const auto& line : lines) {
            EXPECT_EQ(line.level, zt_logging::LogLevel::warning);
            EXPECT_EQ(line.message, "A test answer nests deeper than 256 levels: refused as malformed");
        }
    }
}

TEST(JsonParse, TextFormOfAValueTooDeepToDumpIsEmpty) {
    const Json deep{{"event", nestedValue(100000)}};
    EXPECT_TRUE(nestsDeeperThan(deep, kMaxJsonDepth));
    EXPECT_EQ(jsonTextForm(deep["event"]), "");
    EXPECT_EQ(MapParse::parseString(deep, "event", "none"), "none");

    EXPECT_FALSE(nestsDeeperThan(nestedValue(kMaxJsonDepth), kMaxJsonDepth));
    EXPECT_EQ(jsonTextForm(nestedValue(2)), "[[1]]");
}


// The reading of a text gives exactly what nlohmann's own parser gives: the
// same values, number kinds, key order, duplicate keys and refusals.
TEST(JsonParse, ReadsEveryTextAsTheNlohmannParserDoes) {
    const std::string texts[] = {
        R"({"b":1,"a":[1,-1,0,1.0,2.5e3,-0.0,1e-400],"c":{"x":null,"y":true,"z":false}})",
        R"({"k":1,"k":2,"j":3})",  // a key twice: first place, last value
        R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"e":"again","k":{}})",
        R"([9223372036854775807,9223372036854775808,18446744073709551615,18446744073709551616])",
        R"([-9223372036854775808,-9223372036854775809,123456789012345678901234567890])",
        R"([-0, 0, -0.0, 0.0, 1E2, 1e+2, 0.1, 1.7976931348623157e308])",
        R"([2,-0,-3709551616])", R"([-0.5,-0e1,0,"a-0","2026-01-05"])", "-0", "[-0]", "[-0 ]", "{\"a\":-0}",  // "-0" is signed, "0" unsigned
        "[\"\\u00e9\\ud83d\\ude00\\n\\t\\\"\\\\\\/\\u0000x\"]",
        "[\"\\ud800\"]",  // a lone high surrogate
        "[\"\\udc00\"]",  // a lone low surrogate
        "[\"caf\xc3\xa9\"]",
        "[\"\xff\"]",         // not UTF-8
        "[\"a\x01\"]",        // an unescaped control character
        "\xef\xbb\xbf{\"bom\":1}",
        "  {\"spaced\" : [ 1 , 2 ] }  \n",
        "5", "\"text\"", "null", "true", "-12", "1.5",
        "", "   ", "{", "[1,]", "{\"a\":1,}", "[01]", "[1e400]", "[NaN]", "[+1]", "{} {}", "{}x",
        std::string("{}\0", 3), "[1.]", "[.5]", "['a']", "{a:1}", "[\"\\x\"]", "[tru]",
    };
    for (const std::string& text : texts) {
        const Json expected = Json::parse(text.begin(), text.end(), nullptr, false);
        const Json read = parseJsonText(text);
        ASSERT_EQ(read.is_discarded(), expected.is_discarded()) << text;
        if (expected.is_discarded()) continue;
        EXPECT_EQ(read.dump(), expected.dump()) << text;
        EXPECT_EQ(zt_testing::kindsOf(read), zt_testing::kindsOf(expected)) << text;
    }
}
