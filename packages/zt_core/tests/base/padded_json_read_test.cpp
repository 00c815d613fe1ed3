// The read of a text where it stands (readPaddedJsonText): it reads only
// what the caller says is readable, and reads every text as the read of a
// copy does, whatever the bytes after the text hold.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "zt_core/json/json_parse.h"

using namespace zt_core;

namespace {

// A text in a heap block of exactly `readable` bytes (the sanitizer stops a
// read past it), the bytes after the text set to `filler`.
struct Block {
    Block(const std::string& text, std::size_t readable, char filler)
        : bytes(new char[readable]), size(text.size()) {
        std::memset(bytes.get(), filler, readable);
        std::memcpy(bytes.get(), text.data(), text.size());
    }
    std::string_view text() const { return std::string_view(bytes.get(), size); }
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

// The root as the tree holds it, or none when the text is not read.
template <typename ReadFn>
std::optional<std::string> rootOf(ReadFn readFn) {
    std::string dumped;
    if (!readFn([&](const JsonTextValue& root) { dumped = root.toJson().dump(); })) return std::nullopt;
    return dumped;
}

}  // namespace

TEST(PaddedJsonRead, ATextWithoutRoomAfterItIsNotRead) {
    // Strings near the end are where the word-at-a-time scan reads past it.
    const std::string text = R"({"name":"Tea","tags":["a","b"]})";
    const struct {
        const char* name;
        std::size_t after;  // readable bytes after the text
        bool read;
    } cases[] = {
        {"none", 0, false},
        {"one", 1, false},
        {"one short of the padding", kJsonTextPadding - 1, false},
        {"the padding", kJsonTextPadding, true},
        {"more than the padding", kJsonTextPadding + 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Block block(text, text.size() + c.after, '"');
        const auto root = rootOf([&](auto&& visit) { return readPaddedJsonText(block.text(), text.size() + c.after, visit); });
        ASSERT_EQ(bool(root), c.read);
        if (root) EXPECT_EQ(*root, Json::parse(text).dump());
    }
    // A readable count below the text's own size is no room at all.
    const Block block(text, text.size() + kJsonTextPadding, ' ');
    EXPECT_FALSE(rootOf([&](auto&& visit) { return readPaddedJsonText(block.text(), text.size() - 1, visit); }));
}

TEST(PaddedJsonRead, ReadsEveryTextAsTheReadOfItsCopy) {
    const std::string texts[] = {
        R"({"b":1,"a":[1,-1,0,1.0,2.5e3,1e-400],"c":{"x":null,"y":true,"z":false}})",
        R"({"k":1,"k":2,"j":3})",
        R"({"na\u006de":"x","name":"y"})",
        "[\"\\u00e9\\ud83d\\ude00\\n\\t\\\"\\\\\\/\\u0000x\"]",
        R"(["\ud800"])", R"(["\udc00"])", "[\"caf\xc3\xa9\"]", "[\"\xff\"]", "[\"a\x01\"]",
        "\xef\xbb\xbf{\"bom\":1}", "  {\"spaced\" : [ 1 , 2 ] }  \n", "[\"\"]", "[\"a\"]",
        // Cut short where the bytes after the text could close it.
        R"(["ab)", R"({"a":"b)", R"(["a\)", R"({"a":tru)", R"([1e)", R"({"a":1)", R"([nul)", R"(["x",)",
        // Refused whatever follows.
        "[1e400]", "[-0]", "[01]", "{} {}", "{}x", "5", "\"text\"", "", "[tru]", "[-0.0]",
    };
    const char fillers[] = {'\0', '"', '\\', ']', '}', '0', 'e', ' '};
    for (const std::string& text : texts) {
        const auto copied = rootOf([&](auto&& visit) { return readJsonText(text, visit); });
        for (const char filler : fillers) {
            SCOPED_TRACE(text + " followed by '" + std::string(1, filler) + "'");
            const Block block(text, text.size() + kJsonTextPadding, filler);
            const auto inPlace =
                rootOf([&](auto&& visit) { return readPaddedJsonText(block.text(), text.size() + kJsonTextPadding, visit); });
            EXPECT_EQ(inPlace, copied);
        }
    }
}

TEST(PaddedJsonRead, AStringWithoutEscapesIsAViewOfTheText) {
    const std::string text = R"({"plain":"Masala chai","escaped":"Tea \"Masala\""})";
    const Block block(text, text.size() + kJsonTextPadding, '\0');
    const char* const begin = block.text().data();
    const char* const end = begin + text.size();
    bool plainInText = false;
    bool escapedInText = true;
    std::string escaped;
    ASSERT_TRUE(readPaddedJsonText(block.text(), text.size() + kJsonTextPadding, [&](const JsonTextValue& root) {
        root.forEachMember([&](std::string_view key, const JsonTextValue& value) {
            const std::string_view s = value.string();
            const bool inText = s.data() >= begin && s.data() + s.size() <= end;
            if (key == "plain") plainInText = inText && s == "Masala chai";
            if (key == "escaped") {
                escapedInText = inText;
                escaped = std::string(s);
            }
        });
    }));
    EXPECT_TRUE(plainInText);
    EXPECT_FALSE(escapedInText);  // unescaped elsewhere: the text is not written over
    EXPECT_EQ(escaped, "Tea \"Masala\"");
    EXPECT_EQ(std::string(block.text()), text);
}
