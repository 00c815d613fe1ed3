#pragma once

#include <QColor>
#include <QString>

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

    QColor backgroundColorValue() const;
    QColor selectedBackgroundColorValue() const;
    QColor selectedTextColorValue() const;
    QColor textColorValue() const;
    QColor accentColorValue() const;
    QColor secondaryBackgroundColorValue() const;
    QColor footerBackgroundColorValue() const;
    QColor iconColorValue() const;
    QColor filterChipBackgroundColorValue() const;
    QColor categoryBackgroundColorValue() const;
    QColor dedoDodiOrangeColorValue() const;
};

}  // namespace zt_core
