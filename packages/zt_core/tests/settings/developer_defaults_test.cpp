/*
 * Seeds the developer switches into an empty or partly filled preference store and checks which
 * values result. The seed depends on the environment's name and fills only switches that are
 * absent or hold something other than a truth value.
 */
#include <gtest/gtest.h>

#include "zt_core/config/developer_defaults.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {
class DeveloperDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { SharedPrefImpl::initSync(folder.file("prefs.json")); }
    void TearDown() override { SharedPrefImpl::close(); }
    zt_testing::TempFolder folder;
    SharedPrefImpl prefs;
};
}  // namespace

TEST_F(DeveloperDefaultsTest, SeedsByEnvironmentAndKeepsStoredValues) {
    struct Case {
        QString environment;
        bool network;
    };
    // The name is compared with its case: "Dev" is seeded like an environment that is not dev.
    for (const auto& c : std::vector<Case>{{"dev", true}, {"prod", false}, {"Dev", false}}) {
        // The seed leaves stored switches alone, so without clearing, the values of the dev row
        // would survive into the prod row.
        prefs.clear();
        DeveloperDefaults::seed(prefs, c.environment);
        for (const char* key : {"log_request_body", "log_response_body", "log_header", "enable_chucker"}) {
            EXPECT_EQ(prefs.getBool(key), c.network) << key << " " << c.environment.toStdString();
        }
        EXPECT_FALSE(DeveloperDefaults::consoleLogging(prefs));
        EXPECT_TRUE(DeveloperDefaults::fileLogging(prefs));
        EXPECT_EQ(prefs.getBool("enable_crashlytics_logging"), c.environment == "prod") << c.environment.toStdString();
    }
    prefs.clear();
    // Both values are the opposite of what prod seeds, so finding them afterwards shows that they
    // were kept.
    prefs.putBool("enable_file_logging", false);
    prefs.putBool("log_header", true);
    DeveloperDefaults::seed(prefs, "prod");
    EXPECT_FALSE(DeveloperDefaults::fileLogging(prefs));
    EXPECT_TRUE(prefs.getBool("log_header"));
}

// {"enable_file_logging": 1} made the start fail to the start-failure window:
// a switch of another kind is seeded like an absent one.
TEST_F(DeveloperDefaultsTest, ASwitchOfAnotherKindIsSeededLikeAnAbsentOne) {
    // The stored value is not converted, even where it looks like a truth value: the text "true"
    // under enable_console_logging ends as false, the seeded value.
    const struct {
        const char* key;
        PrefValue stored;
    } cases[] = {{"enable_file_logging", qint64(1)},
                 {"enable_console_logging", QString("true")},
                 {"log_header", 1.0},
                 {"enable_chucker", QStringList{"on"}}};
    for (const auto& c : cases) prefs.putMany({{c.key, c.stored}});
    EXPECT_NO_THROW(DeveloperDefaults::seed(prefs, "dev"));
    EXPECT_TRUE(DeveloperDefaults::fileLogging(prefs));
    EXPECT_FALSE(DeveloperDefaults::consoleLogging(prefs));
    EXPECT_TRUE(prefs.getBool("log_header"));
    EXPECT_TRUE(prefs.getBool("enable_chucker"));
}
