/*
 * Turns the parsed branding asset into typed structs and checks it while reading.
 * AppInfoConfig::fromJson drives the work: it takes the top-level texts itself and passes nested
 * objects and lists to the fromJson of the matching struct, through local helpers that fetch a
 * member and check its shape. A failed check throws ConfigError, so the caller gets a whole
 * configuration or none. Colours are checked on reading but kept as text; the ...Value() methods
 * convert them on each call.
 */
#include "zt_core/config/app_info_config.h"

#include "zt_core/config/config_error.h"

namespace zt_core {

using namespace config_read;

namespace {

// The result refers into map, so map must outlive it. A key whose value is null counts as found;
// its type is for the caller to check.
const Json& member(const Json& map, std::string_view key) {
    const auto it = map.find(key);
    if (it == map.end()) throw ConfigError("Missing required configuration key \"" + std::string(key) + "\"");
    return *it;
}

const Json& objectMember(const Json& map, std::string_view key) {
    return requireObject(member(map, key), "Configuration key \"" + std::string(key) + "\"");
}

// One bad element throws and so rejects the whole list, while an empty list gives an empty vector.
// fromJson is called with objects only.
template <typename T, typename F>
std::vector<T> listOf(const Json& map, std::string_view key, F&& fromJson) {
    const Json& list = member(map, key);
    if (!list.is_array()) throw ConfigError("Configuration key \"" + std::string(key) + "\" must be a list");
    std::vector<T> out;
    out.reserve(list.size());
    for (const Json& element : list) {
        out.push_back(fromJson(requireObject(element, "An element of \"" + std::string(key) + "\"")));
    }
    return out;
}

// The one member of a single-member object such as {"CASH": {...}}.
const Json::const_iterator singleMember(const Json& json, std::string_view what) {
    // The object check has to come first: an array of one element also has size 1, but its
    // iterator has no key to read. The iterator returned points into json.
    requireObject(json, what);
    if (json.size() != 1) throw ConfigError(std::string(what) + " must have exactly one member");
    return json.begin();
}

}  // namespace

LogoImageConfig LogoImageConfig::fromJson(const Json& json) {
    requireObject(json, "An image");
    return {requiredText(json, "path"), requiredText(json, "ext"), optionalText(json, "package")};
}

LogoItemConfig LogoItemConfig::fromJson(const Json& json) {
    requireObject(json, "A logo");
    // Only the type matters here: a missing key passes, "primary": "yes" throws, and the value
    // itself is not stored.
    if (const auto it = json.find("primary"); it != json.end() && !it->is_boolean()) {
        throw ConfigError("Configuration key \"primary\" must be a truth value");
    }
    return {requiredText(json, "type"), LogoImageConfig::fromJson(objectMember(json, "image"))};
}

WalkthroughScreenConfig WalkthroughScreenConfig::fromJson(const Json& json) {
    requireObject(json, "A walkthrough page");
    // Called for the type check alone, with the results dropped: a page without a title is
    // accepted, one with "title": 5 throws.
    optionalText(json, "title");
    optionalText(json, "description");
    WalkthroughScreenConfig out;
    out.image = LogoImageConfig::fromJson(objectMember(json, "image"));
    // Only a missing key falls back to the main image. "mobile_image": null is present, so
    // objectMember throws.
    out.mobileImage = json.contains("mobile_image") ? LogoImageConfig::fromJson(objectMember(json, "mobile_image"))
                                                    : out.image;
    return out;
}

PaymentIconConfig PaymentIconConfig::fromJson(const Json& json) {
    const auto it = singleMember(json, "A payment icon");
    // For {"CASH": {...}} the name becomes "CASH" and the inner object the image. An inner value
    // that is no object is refused by LogoImageConfig::fromJson.
    return {QString::fromStdString(it.key()), LogoImageConfig::fromJson(it.value())};
}

HomeIconConfig HomeIconConfig::fromJson(const Json& json) {
    // Parsed only so that a malformed icon throws.
    LogoImageConfig::fromJson(singleMember(json, "A home icon").value());
    return {};
}

AppInfoConfig AppInfoConfig::fromJson(const Json& json) {
    requireObject(json, "The app configuration");
    AppInfoConfig out;
    out.appName = requiredText(json, "app_name");
    // Needs appName to be read first: without a "flavor" key, an app_name of "Rodi" gives the
    // flavour "rodi". A flavour that is given keeps its case.
    out.flavor = textOr(json, "flavor", out.appName.toLower());
    out.primaryColor = requiredColor(json, "primary_color");
    out.splashScreenLandscape = LogoImageConfig::fromJson(objectMember(json, "splash_screen_landscape"));
    out.splashScreenMobile = LogoImageConfig::fromJson(objectMember(json, "splash_screen_mobile"));
    if (json.contains("logo")) out.logo = listOf<LogoItemConfig>(json, "logo", LogoItemConfig::fromJson);
    if (json.contains("walkthrough_screens_landscape")) {
        out.walkthroughScreensLandscape = listOf<WalkthroughScreenConfig>(json, "walkthrough_screens_landscape",
                                                                          WalkthroughScreenConfig::fromJson);
    }
    // The check keeps two cases apart: no key leaves the optional unset, while an empty list sets
    // it to an empty vector.
    if (json.contains("payment_icons")) {
        out.paymentIcons = listOf<PaymentIconConfig>(json, "payment_icons", PaymentIconConfig::fromJson);
    }
    if (json.contains("home_icons")) listOf<HomeIconConfig>(json, "home_icons", HomeIconConfig::fromJson);
    // Without the key the member initialiser's defaultConfig() stays. A drawer that is present is
    // not merged with it, so one holding only "text_color" throws for its missing background
    // colour.
    if (json.contains("navigation_drawer")) {
        out.navigationDrawer = NavigationDrawerConfig::fromJson(objectMember(json, "navigation_drawer"));
    }
    return out;
}

ArgbColor AppInfoConfig::primaryColorValue() const { return colorFromHex(primaryColor); }

NavigationDrawerConfig NavigationDrawerConfig::fromJson(const Json& json) {
    requireObject(json, "The navigation drawer");
    NavigationDrawerConfig out;
    out.backgroundColor = requiredColor(json, "background_color");
    out.selectedBackgroundColor = requiredColor(json, "selected_background_color");
    out.selectedBorderColor = requiredColor(json, "selected_border_color");
    out.selectedTextColor = requiredColor(json, "selected_text_color");
    out.textColor = requiredColor(json, "text_color");
    out.accentColor = requiredColor(json, "accent_color");
    out.secondaryBackgroundColor = requiredColor(json, "secondary_background_color");
    // The fallback passed in is the member's own initialiser from the struct, so the default is
    // written in one place. This holds as long as out is freshly built.
    out.footerBackgroundColor = colorOr(json, "footer_background_color", out.footerBackgroundColor);
    out.iconColor = colorOr(json, "icon_color", out.iconColor);
    out.filterTextBackground = colorOr(json, "filter_text_background", out.filterTextBackground);
    out.categoryBackground = colorOr(json, "category_background", out.categoryBackground);
    out.dedoDodiOrangeColor = colorOr(json, "zeza_rovu_orange_color", out.dedoDodiOrangeColor);
    return out;
}

NavigationDrawerConfig NavigationDrawerConfig::defaultConfig() {
    // Sets just the colours that have no initialiser in the struct; the others keep theirs. These
    // literals do not pass through requiredColor, so a malformed one would show only when it is
    // converted.
    NavigationDrawerConfig out;
    out.backgroundColor = "#FEF4E8";
    out.selectedBackgroundColor = "#ffffff";
    out.selectedBorderColor = "#F68E1E";
    out.selectedTextColor = "#F68E1E";
    out.textColor = "#161747";
    out.accentColor = "#F68E1E";
    out.secondaryBackgroundColor = "#FEF4E8";
    return out;
}

ArgbColor NavigationDrawerConfig::backgroundColorValue() const { return colorFromHex(backgroundColor); }
ArgbColor NavigationDrawerConfig::selectedBackgroundColorValue() const { return colorFromHex(selectedBackgroundColor); }
ArgbColor NavigationDrawerConfig::selectedTextColorValue() const { return colorFromHex(selectedTextColor); }
ArgbColor NavigationDrawerConfig::textColorValue() const { return colorFromHex(textColor); }
ArgbColor NavigationDrawerConfig::accentColorValue() const { return colorFromHex(accentColor); }
ArgbColor NavigationDrawerConfig::secondaryBackgroundColorValue() const { return colorFromHex(secondaryBackgroundColor); }
ArgbColor NavigationDrawerConfig::footerBackgroundColorValue() const { return colorFromHex(footerBackgroundColor); }
ArgbColor NavigationDrawerConfig::iconColorValue() const { return colorFromHex(iconColor); }
// Reads filterTextBackground, the "filter_text_background" key, despite the different method name.
ArgbColor NavigationDrawerConfig::filterChipBackgroundColorValue() const { return colorFromHex(filterTextBackground); }
ArgbColor NavigationDrawerConfig::categoryBackgroundColorValue() const { return colorFromHex(categoryBackground); }
ArgbColor NavigationDrawerConfig::dedoDodiOrangeColorValue() const { return colorFromHex(dedoDodiOrangeColor); }

}  // namespace zt_core
