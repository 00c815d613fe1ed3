/*
 * Loads the shipped configuration assets, and builds configurations from small JSON documents in
 * memory, to check the values read, the fallbacks taken and the exact text of refusals. minimalApp
 * gives the tests a document to edit, failureOf turns a refusal into text that can be compared,
 * and ConsoleLines records what the loader prints while it falls back. The console sink, the asset
 * root and the registered AppConfig belong to the whole process, so a test that changes one puts
 * it back at its end.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "zt_core/config/app_config.h"
#include "zt_core/config/app_config_loader.h"
#include "zt_core/config/config_error.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/dev_log.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

// Parses a fresh document on each call, so a test may add, replace or erase keys without touching
// another test's input. Only the mobile splash screen names a package, which lets the tests see
// both a given and an absent one.
Json minimalApp() {
    return Json::parse(R"({
        "app_name": "rodi", "primary_color": "#F68E1E",
        "splash_screen_landscape": {"path": "a.png", "ext": "png"},
        "splash_screen_mobile": {"path": "b.png", "ext": "png", "package": "zt_core"}
    })");
}

// Collects the developer console lines of one test.
class ConsoleLines {
public:
    // The sink holds a pointer to this object, so the object must stay where it was built until
    // its destructor has run. It must also exist before the load under test, as lines printed
    // earlier are not collected.
    ConsoleLines() {
        // setSink hands back the sink it replaces, which is kept for the destructor.
        previous_ = DevLog::setSink([this](const QString& name, const QString& message) {
            // Name and message are joined by a colon and a space, so expected lines start with a
            // name, as in "AppManager: ...".
            lines.push_back(name + ": " + message);
        });
    }
    // Runs before the members are destroyed, so the console stops writing to lines while the
    // vector still exists.
    ~ConsoleLines() { DevLog::setSink(std::move(previous_)); }
    // Compares whole lines: a text that is only part of a line does not match.
    bool contains(const QString& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<QString> lines;

private:
    DevLog::Sink previous_;
};

// Gives the message of a ConfigError, or "no failure" when f returns, so a refusal that did not
// happen shows up as a plain text mismatch. An exception of another type passes through and fails
// the test.
std::string failureOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ConfigError& e) {
        return e.what();
    }
    return "no failure";
}

}  // namespace

TEST(ConfigLoader, ShippedEnvironmentsLoadAndDevPointsAtLoopback) {
    for (const char* env : {"dev", "staging", "prod"}) {
        const AppConfig config = AppConfigLoader::load("rodi", env);
        EXPECT_EQ(config.environment, env);
        EXPECT_EQ(config.appInfo.appName, "rodi");
        EXPECT_TRUE(config.isRodiApp());
        EXPECT_FALSE(config.doDoreroRir());
        EXPECT_FALSE(config.baseUrl.isEmpty()) << env;
        // An ASSERT, because the next line reads through the optional.
        ASSERT_TRUE(config.appInfo.paymentIcons.has_value());
        EXPECT_EQ(config.appInfo.paymentIcons->front().name, "CASH");
    }
    const AppConfig dev = AppConfigLoader::load("rodi", "dev");
    for (const QString& url : {dev.baseUrl, dev.pineLabsBaseUrl, *dev.tavoroBaseUrl, *dev.postalBaseUrl}) {
        EXPECT_TRUE(url.startsWith("http://127.0.0.1:")) << url.toStdString();
    }
    // Both socket hosts point at the back-office simulator's websocket port.
    EXPECT_EQ(dev.socketHost, "127.0.0.1:8081");
    // This pair keeps host and port apart, the port as a number, while socketHost above carries
    // both in one text.
    EXPECT_EQ(dev.dedoDodiSocketHost, "127.0.0.1");
    EXPECT_EQ(dev.dedoDodiSocketPort, 8081);
}

TEST(ConfigLoader, UnknownNamesAreRefusedBeforeAnyPathIsBuilt) {
    EXPECT_EQ(failureOf([] { AppConfigLoader::load("rodi", "qa"); }), "Unknown environment name \"qa\"");
    EXPECT_EQ(failureOf([] { AppConfigLoader::load("rodi", "../../etc/passwd"); }),
              "Unknown environment name \"../../etc/passwd\"");
    // Names are compared with their case: "prod" loads, "PROD" is refused with the same message as
    // a name that means nothing.
    EXPECT_EQ(failureOf([] { AppConfigLoader::load("rodi", "PROD"); }), "Unknown environment name \"PROD\"");
}

// The help page's fallbacks come from the shipped default app asset whatever
// app is loaded; the social ones are the networks' https home pages.
TEST(ConfigLoader, TheSupportDefaultsComeFromTheDefaultAppAsset) {
    // rodi has its own asset and acme has none, so the same keys must come out with and without
    // the fallback.
    for (const char* app : {"rodi", "acme"}) {
        SCOPED_TRACE(app);
        const AppConfig config = AppConfigLoader::load(app, "prod");
        QStringList keys;
        for (const auto& [key, value] : config.supportDefaults) {
            keys << key;
            EXPECT_FALSE(value.isEmpty()) << key.toStdString();
            // The e-mail address and the telephone number only have to be non-empty; the https
            // rule is for the keys that end in _URL.
            if (key.endsWith("_URL")) {
                EXPECT_TRUE(value.startsWith("https://")) << key.toStdString();
            }
        }
        // The lists are compared in order, so a missing, extra or differently sorted key fails.
        // The expected order is alphabetical.
        EXPECT_EQ(keys, (QStringList{"FACEBOOK_URL", "INSTAGRAM_URL", "PRIVACY_POLICY_URL", "SUPPORT_EMAIL",
                                     "SUPPORT_PHONE", "TNC_URL", "TWITTER_URL", "YOUTUBE_URL"}));
    }
}

TEST(ConfigLoader, AnUnknownAppReadsTheDefaultsAndKeepsTheRequestedEnvironment) {
    // No path is made of the name: a path-like name reads the defaults too.
    for (const char* app : {"acme", "../rodi"}) {
        // Built inside the loop, so the lines of the first app cannot satisfy the checks for the
        // second.
        ConsoleLines console;
        const AppConfig config = AppConfigLoader::load(app, "staging");
        EXPECT_TRUE(console.contains(QStringLiteral("AppManager: App config not found for %1, falling back to default")
                                         .arg(app)));
        EXPECT_TRUE(console.contains(
            QStringLiteral("AppManager: Environment config not found for %1/staging, falling back to default").arg(app)));
        // The name is the one asked for although the values come from the default dev.json:
        // staging is reported together with loopback addresses.
        EXPECT_EQ(config.environment, "staging");
        EXPECT_EQ(config.appInfo.appName, "rodi");                 // default.json
        EXPECT_TRUE(config.baseUrl.startsWith("http://127.0.0.1:"));  // default dev.json
    }
}

TEST(ConfigLoader, AKnownAppWithoutAssetsFallsBackToTheDefaultsWithALine) {
    ConsoleLines console;
    // tavoro takes the same two fallbacks as an unknown name, one for the app asset and one for
    // the environment asset, and prints a line for each.
    const AppConfig config = AppConfigLoader::load("tavoro", "staging");
    EXPECT_TRUE(console.contains("AppManager: App config not found for tavoro, falling back to default"));
    EXPECT_TRUE(console.contains(
        "AppManager: Environment config not found for tavoro/staging, falling back to default"));
    // The name printed is that of the document read, hence rodi although tavoro was asked for.
    EXPECT_TRUE(console.contains("APP_NAME: APP: rodi"));
    EXPECT_EQ(config.environment, "staging");
    EXPECT_FALSE(config.appInfo.paymentIcons.has_value());  // the default asset has none
}

TEST(ConfigLoader, BrokenAssetsFailStartUpWithAClearMessage) {
    zt_testing::TempFolder folder;
    // Redirects the loads that follow to an empty folder. The former root is kept and set again in
    // the last line; without that, later tests would look for their assets here.
    const QString previous = AppConfigLoader::setAssetRoot(folder.path());
    const auto write = [&folder](const QString& relative, const QByteArray& text) {
        const QString path = folder.file(relative);
        // QFile::open creates a file but not its folders.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // ASSERT_TRUE returns from the function it stands in, which must return void. It therefore
        // leaves this lambda, not the whole test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // With nothing in the folder, rodi's own asset is passed over and the missing default is what
    // gets reported.
    EXPECT_EQ(failureOf([] { AppConfigLoader::load("rodi", "dev"); }),
              "Default configuration asset packages/zt_core/assets/configs/app/default.json is missing");
    // A file that exists but has the wrong shape is an error, not a reason to fall back. No
    // environment file exists yet, so the app asset is judged first.
    write("assets/configs/app/rodi.json", "[1, 2]");
    EXPECT_EQ(failureOf([] { AppConfigLoader::load("rodi", "dev"); }),
              "Configuration asset assets/configs/app/rodi.json is not a JSON object");
    write("assets/configs/app/rodi.json", R"({"primary_color": "#F68E1E"})");
    // An empty object is a valid environment, so the load gets as far as the app document and
    // stops at its missing app_name.
    write("assets/configs/env/rodi/dev.json", "{}");
    EXPECT_EQ(failureOf([] { AppConfigLoader::load("rodi", "dev"); }), "Missing required configuration key \"app_name\"");
    AppConfigLoader::setAssetRoot(previous);
}

TEST(AppConfig, EnvironmentKeysDefaultsAndTypes) {
    // An absent key gives one of three things: an empty text for baseUrl, 1 for the multiplier,
    // and no value for the optional fields.
    const AppConfig empty = AppConfig::fromJson(Json::object(), minimalApp(), "dev");
    EXPECT_EQ(empty.baseUrl, "");
    EXPECT_EQ(empty.customerBalanceMultiplier, 1);
    EXPECT_FALSE(empty.supportEmail.has_value());
    EXPECT_FALSE(empty.dedoDodiSocketPort.has_value());

    // The port is read leniently: an integer or a text that is an integer from end to end counts,
    // the rest gives no value and no error. "8081" becomes 8081, while "80a1" is not cut to 80 and
    // the leading space in " 8081" is not trimmed.
    const struct {
        Json port;
        std::optional<qint64> expected;
    } ports[] = {{8081, 8081}, {"8081", 8081}, {"80a1", std::nullopt}, {8081.5, std::nullopt}, {nullptr, std::nullopt},
                 {" 8081", std::nullopt}, {true, std::nullopt}};
    for (const auto& c : ports) {
        // dedoDodiSocketPort is filled from the key ZEZA_ROVU_SOCKET_PORT; the two names differ,
        // so renaming either needs a look at the other.
        const AppConfig config = AppConfig::fromJson(Json{{"ZEZA_ROVU_SOCKET_PORT", c.port}}, minimalApp(), "dev");
        EXPECT_EQ(config.dedoDodiSocketPort, c.expected) << c.port.dump();
    }

    // Unlike the port, these keys are strict: the number 5 is not turned into a text, and the text
    // "2" below is not turned into a number.
    EXPECT_EQ(failureOf([] { AppConfig::fromJson(Json{{"BASE_URL", 5}}, minimalApp(), "dev"); }),
              "Configuration key \"BASE_URL\" must be a text");
    EXPECT_EQ(failureOf([] { AppConfig::fromJson(Json{{"CUSTOMER_BALANCE_MULTIPLIER", "2"}}, minimalApp(), "dev"); }),
              "Configuration key \"CUSTOMER_BALANCE_MULTIPLIER\" must be an integer");
    EXPECT_EQ(AppConfig::fromJson(Json{{"CUSTOMER_BALANCE_MULTIPLIER", 100}}, minimalApp(), "dev").customerBalanceMultiplier,
              100);
    EXPECT_EQ(failureOf([] { AppConfig::fromJson(Json::array(), minimalApp(), "dev"); }),
              "The environment configuration is not a JSON object");
}

TEST(AppConfig, TruthValuesOfTheUnusedFlag) {
    // Numbers count as on when they are not zero, so 2 is on. Texts are compared without outer
    // spaces and without regard to case, so " YES " and "True" are on. null is off, not an error.
    const struct {
        Json value;
        bool on;
    } cases[] = {{true, true}, {false, false}, {2, true}, {0, false}, {" YES ", true}, {"1", true}, {"True", true},
                 {"no", false}, {nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(config_read::truthValue(c.value), c.on) << c.value.dump();
}

TEST(AppInfoConfig, OptionalPartsAndFallbacks) {
    Json app = minimalApp();
    app.erase("app_name");
    app["app_name"] = "Tavoro";
    // The document has no flavor, so it is derived from app_name in lower case: "Tavoro" gives
    // "tavoro".
    const AppInfoConfig noFlavor = AppInfoConfig::fromJson(app);
    EXPECT_EQ(noFlavor.flavor, "tavoro");
    EXPECT_FALSE(noFlavor.paymentIcons.has_value());
    EXPECT_TRUE(noFlavor.logo.empty());
    EXPECT_EQ(noFlavor.splashScreenMobile.package, "zt_core");
    EXPECT_FALSE(noFlavor.splashScreenLandscape.package.has_value());
    // The derived flavour also answers the questions about which app this is, so an app without a
    // flavor key is still recognised.
    const AppConfig tavoro = AppConfig::fromJson(Json::object(), app, "prod");
    EXPECT_TRUE(tavoro.doDoreroRir());
    EXPECT_FALSE(tavoro.isRodiApp());
    EXPECT_FALSE(tavoro.isNetworkApp());

    // A written flavor replaces the derived one: app_name is still "Tavoro", yet isNetworkApp
    // answers true below, and the capital N does not get in the way.
    app["flavor"] = "Network";
    // An empty list stays distinct from an absent one: the optional holds a value, and that value
    // has no entries.
    app["payment_icons"] = Json::array();
    // The first screen has no mobile_image and takes its image, w.png, for both; the second has
    // its own, m2.png. The second also shows that title and description may be left out.
    app["walkthrough_screens_landscape"] = Json::parse(R"([
        {"title": "t", "description": "d", "image": {"path": "w.png", "ext": "png"}},
        {"image": {"path": "w2.png", "ext": "png"}, "mobile_image": {"path": "m2.png", "ext": "png"}}])");
    app["logo"] = Json::parse(R"([{"type": "primary", "primary": true, "image": {"path": "l.svg", "ext": "svg"}}])");
    const AppInfoConfig full = AppInfoConfig::fromJson(app);
    EXPECT_TRUE(AppConfig{.appInfo = full}.isNetworkApp());
    ASSERT_TRUE(full.paymentIcons.has_value());
    EXPECT_TRUE(full.paymentIcons->empty());
    ASSERT_EQ(full.walkthroughScreensLandscape.size(), 2u);
    EXPECT_EQ(full.walkthroughScreensLandscape[0].mobileImage.path, "w.png");
    EXPECT_EQ(full.walkthroughScreensLandscape[1].mobileImage.path, "m2.png");
    ASSERT_EQ(full.logo.size(), 1u);
    EXPECT_EQ(full.logo[0].type, "primary");
}

TEST(AppInfoConfig, ShapeErrorsAreConfigurationErrors) {
    // The value column is JSON source, so a text carries its own quotes inside the C++ string.
    // Wrong kinds are not converted: "yes" is no truth value for a logo's primary.
    const struct {
        const char* key;
        const char* value;
        const char* message;
    } cases[] = {
        {"primary_color", "\"#F68E\"", "Colour \"#F68E\" is not of the form #RRGGBB"},
        {"primary_color", "\"#GG8E1E\"", "Colour \"#GG8E1E\" is not of the form #RRGGBB"},
        {"logo", R"([{"type": "a", "primary": "yes", "image": {"path": "p", "ext": "png"}}])",
         "Configuration key \"primary\" must be a truth value"},
        {"payment_icons", R"([{"CASH": {"path": "p", "ext": "svg"}, "CARD": {"path": "q", "ext": "svg"}}])",
         "A payment icon must have exactly one member"},
        {"home_icons", R"([{"billing": {"path": "p"}}])", "Missing required configuration key \"ext\""},
        {"walkthrough_screens_landscape", R"([{"title": 3, "image": {"path": "p", "ext": "png"}}])",
         "Configuration key \"title\" must be a text"},
        {"splash_screen_mobile", "\"b.png\"", "Configuration key \"splash_screen_mobile\" is not a JSON object"},
        {"logo", "{}", "Configuration key \"logo\" must be a list"},
    };
    for (const auto& c : cases) {
        // A fresh document per row, so that one changed key is the only reason for the refusal.
        Json app = minimalApp();
        app[c.key] = Json::parse(c.value);
        EXPECT_EQ(failureOf([&app] { AppInfoConfig::fromJson(app); }), c.message) << c.key;
    }
}

TEST(NavigationDrawerConfig, DefaultsRequiredKeysAndColours) {
    // The document has no drawer, which gives a complete set of default colours.
    const NavigationDrawerConfig fallback = AppInfoConfig::fromJson(minimalApp()).navigationDrawer;
    EXPECT_EQ(fallback.backgroundColor, "#FEF4E8");
    EXPECT_EQ(fallback.selectedBackgroundColor, "#ffffff");
    EXPECT_EQ(fallback.textColor, "#161747");
    EXPECT_EQ(fallback.footerBackgroundColor, "#FDE8D2");

    // Once a drawer is given, its keys are read strictly. Erasing text_color further down is
    // refused and does not bring back the default #161747.
    Json drawer = Json::parse(R"({"background_color": "#FEF4E8", "selected_background_color": "#ffffff",
        "selected_border_color": "#F68E1E", "selected_text_color": "#F68E1E", "text_color": "#161747",
        "accent_color": "#F68E1E", "secondary_background_color": "#FEF4E8", "filter_text_background": "#123456"})");
    const NavigationDrawerConfig read = NavigationDrawerConfig::fromJson(drawer);
    // The drawer above gives no icon colour, and that one may be absent: it reads as black.
    EXPECT_EQ(read.iconColor, "#000000");
    // The six digits fill the low 24 bits and full opacity goes on top: #123456 becomes
    // 0xFF123456.
    EXPECT_EQ(read.filterChipBackgroundColorValue(), 0xFF123456u);
    drawer.erase("text_color");
    EXPECT_EQ(failureOf([&drawer] { NavigationDrawerConfig::fromJson(drawer); }),
              "Missing required configuration key \"text_color\"");

    const ArgbColor orange = config_read::colorFromHex("#F68E1E");
    EXPECT_EQ(orange, 0xFFF68E1Eu);
    // Only the first seven characters count, the # and six digits, so a longer text gives the same
    // colour. A shorter one such as "#F68E" is refused, as the table of shape errors shows.
    EXPECT_EQ(config_read::colorFromHex("#F68E1Eextra"), orange);
}

TEST(AppConfig, FlavourTestsReadTheRegisteredConfiguration) {
    // The free functions below take no argument and look up the registered AppConfig, so it has to
    // be registered before they are called.
    CoreDependencyInjection::registerSingleton<AppConfig>(
        std::make_shared<AppConfig>(AppConfigLoader::load("rodi", "dev")));
    EXPECT_TRUE(isRodiApp());
    EXPECT_FALSE(doDoreroRir());
    EXPECT_FALSE(isNetworkApp());
    // The reset is waited for, so the registration does not reach into the next test.
    zt_testing::await(CoreDependencyInjection::reset());
}
