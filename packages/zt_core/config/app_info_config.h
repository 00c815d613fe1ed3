#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "zt_core/config/navigation_drawer_config.h"
#include "zt_core/json/json.h"

namespace zt_core {

// One image asset; `package` names the asset package that holds it, absent
// for the application's own assets.
struct LogoImageConfig {
    QString path;
    QString ext;
    std::optional<QString> package;

    static LogoImageConfig fromJson(const Json& json);
};

struct LogoItemConfig {
    QString type;
    LogoImageConfig image;

    static LogoItemConfig fromJson(const Json& json);
};

struct WalkthroughScreenConfig {
    LogoImageConfig image;
    LogoImageConfig mobileImage;  // the "image" one when the asset has none

    static WalkthroughScreenConfig fromJson(const Json& json);
};

// An object with one member: the payment name and its icon.
struct PaymentIconConfig {
    QString name;
    LogoImageConfig image;

    static PaymentIconConfig fromJson(const Json& json);
};

// Checked for its shape only; nothing of it is kept.
struct HomeIconConfig {
    static HomeIconConfig fromJson(const Json& json);
};

// The branding of one flavour of the product, from the app asset.
struct AppInfoConfig {
    QString appName;
    QString flavor;
    QString primaryColor;
    LogoImageConfig splashScreenLandscape;
    LogoImageConfig splashScreenMobile;
    std::vector<LogoItemConfig> logo;
    std::vector<WalkthroughScreenConfig> walkthroughScreensLandscape;
    std::optional<std::vector<PaymentIconConfig>> paymentIcons;  // none only when the key is missing
    NavigationDrawerConfig navigationDrawer = NavigationDrawerConfig::defaultConfig();

    // Throws ConfigError for a missing required key or a value of the wrong type.
    static AppInfoConfig fromJson(const Json& json);

    ArgbColor primaryColorValue() const;
};

}  // namespace zt_core
