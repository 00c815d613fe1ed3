/*
 * Reads language options and the response that carries them from JSON, writes them again and
 * compares the dumped text, so the spelling and order of keys count as well as the values. Absent
 * and null members take defaults, while a member of the wrong kind throws JsonReadError.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/locale/languages_response.h"

using namespace zt_core;

TEST(LanguagesResponse, OptionsReadEitherKeyFormAndWriteTheUpperCaseOne) {
    const auto lower = LanguageOption::fromJson(Json::parse(R"({"code": "hi", "english": "Hindi", "nativeName": "हिन्दी"})"));
    const auto upper = LanguageOption::fromJson(Json::parse(R"({"Code": "hi", "English": "Hindi", "Native": "हिन्दी"})"));
    EXPECT_EQ(lower.toJson().dump(), upper.toJson().dump());
    EXPECT_EQ(lower.toJson().dump(), R"({"Code":"hi","English":"Hindi","Native":"हिन्दी"})");
    // Written output can be read again and gives the same text, so an option may be stored and
    // reloaded any number of times.
    EXPECT_EQ(LanguageOption::fromJson(lower.toJson()).toJson().dump(), lower.toJson().dump());

    const struct {
        const char* option;
        const char* written;
    } cases[] = {
        // The upper-case key wins when both came; null falls back to the other.
        {R"({"Code": "ta", "code": "te"})", R"({"Code":"ta","English":"","Native":""})"},
        {R"({"Code": null, "code": "te"})", R"({"Code":"te","English":"","Native":""})"},
        {R"({"Code": "en", "English": "English"})", R"({"Code":"en","English":"English","Native":""})"},
        {R"({})", R"({"Code":"","English":"","Native":""})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageOption::fromJson(Json::parse(c.option)).toJson().dump(), c.written) << c.option;
    }
    // Absent or null means empty, but a value of another kind is an error under either spelling of
    // a key.
    for (const char* bad : {R"({"Code": 1})", R"({"code": 1})", R"({"English": true})", R"({"nativeName": []})"}) {
        EXPECT_THROW(LanguageOption::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}

TEST(LanguagesResponse, StatusMustBeAFlagAndAMissingListIsEmpty) {
    const auto none = LanguagesResponse::fromJson(Json::parse(R"({"languages": null, "status": null})"));
    EXPECT_TRUE(none.languages.empty());
    EXPECT_FALSE(none.status);
    // status comes before languages, which alphabetical sorting would reverse, so the order of
    // writing is part of the result.
    EXPECT_EQ(none.toJson().dump(), R"({"status":false,"languages":[]})");

    const auto reply = LanguagesResponse::fromJson(
        Json::parse(R"({"status": true, "languages": [{"Code": "en", "English": "English", "Native": "English"},
                                                      {"code": "ml", "english": "Malayalam", "nativeName": "മലയാളം"}]})"));
    ASSERT_EQ(reply.languages.size(), 2u);
    EXPECT_EQ(reply.languages[1].nativeName, "മലയാളം");
    EXPECT_EQ(LanguagesResponse::fromJson(reply.toJson()).toJson().dump(), reply.toJson().dump());

    // Neither "true" nor 1 passes for a flag, and one bad entry refuses the whole response.
    // LanguagePrefs is more lenient: its stored list skips such an entry.
    for (const char* bad : {R"({"status": "true"})", R"({"status": 1})", R"({"languages": {}})",
                            R"({"languages": ["en"]})", R"({"languages": [{"Code": 5}]})"}) {
        EXPECT_THROW(LanguagesResponse::fromJson(Json::parse(bad)), JsonReadError) << bad;
    }
}
