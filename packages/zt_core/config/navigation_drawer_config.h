#pragma once

#include <QString>

#include "zt_core/config/config_error.h"
#include "zt_core/json/json.h"

namespace zt_core {

// The colours of the navigation drawer, each "#RRGGBB".
struct NavigationDrawerConfig {
    QString backgroundColor;
    QString selectedBackgroundColor;
    QString selectedBorderColor;
    QString selectedTextColor;
    QString textColor;
    QString accentColor;
    QString secondaryBackgroundColor;
    QString footerBackgroundColor = "#FDE8D2";
    QString iconColor = "#000000";
    QString filterTextBackground = "#F68E1E";
    QString categoryBackground = "#FEF4E8";
    QString dedoDodiOrangeColor = "#F68E1E";

    // The first seven keys are required; the rest fall back to the defaults above.
    static NavigationDrawerConfig fromJson(const Json& json);
    // The drawer of an app asset without "navigation_drawer".
    static NavigationDrawerConfig defaultConfig();

    ArgbColor backgroundColorValue() const;
    ArgbColor selectedBackgroundColorValue() const;
    ArgbColor selectedTextColorValue() const;
    ArgbColor textColorValue() const;
    ArgbColor accentColorValue() const;
    ArgbColor secondaryBackgroundColorValue() const;
    ArgbColor footerBackgroundColorValue() const;
    ArgbColor iconColorValue() const;
    ArgbColor filterChipBackgroundColorValue() const;
    ArgbColor categoryBackgroundColorValue() const;
    ArgbColor dedoDodiOrangeColorValue() const;
};

}  // namespace zt_core
