#pragma once

#include <memory>

#include "zt_core/theme/app_colors.h"
#include "zt_core/theme/app_theme.h"

namespace zt_core {

// Builds the one theme of the app from a palette.
class ThemeProvider {
public:
    explicit ThemeProvider(std::shared_ptr<const DefaultAppColor> palette = std::make_shared<DefaultAppColor>())
        : palette_(std::move(palette)) {}

    const DefaultAppColor& palette() const { return *palette_; }
    AppTheme getDefaultTheme() const;

private:
    std::shared_ptr<const DefaultAppColor> palette_;
};

// The process-wide provider over the core palette, for code without a screen
// at hand (the text styles).
const ThemeProvider& defaultThemeProvider();

}  // namespace zt_core
