#pragma once

#include <QColor>

#include "zt_core/theme/app_colors.h"
#include "zt_core/theme/app_theme.h"

class QWidget;

namespace zt_core {
struct AppConfig;
}

namespace rodi {

// The application's palette: the core's, with the main colour taken from the
// app configuration and a white surface among the accents.
class OverrideAppColor : public zt_core::DefaultAppColor {
public:
    explicit OverrideAppColor(QColor main) : main_(main) {}
    zt_core::PrimaryColor primaryColor() const override { return zt_core::PrimaryColor::copyWith(main_); }
    zt_core::AccentColor accentColor() const override { return zt_core::AccentColor().copyWith(); }

private:
    QColor main_;
};

// The core's default theme over that palette, with the application's field
// style: underlined, the two upper corners rounded by 4, grey when idle, blue
// when focused, red on error (a field in error carries the property
// "ztError" = true), 14 px text with light grey hints.
zt_core::AppTheme buildRodiTheme(const zt_core::AppConfig& config);

// The theme builder of the module runner: the theme of the registered
// configuration, installed on the new root.
void applyRodiTheme(QWidget& root, const zt_core::AppTheme& coreDefault);

}  // namespace rodi
