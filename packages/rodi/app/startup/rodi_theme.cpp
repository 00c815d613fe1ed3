/*
 * Builds the application's theme from the configured primary colour and installs it on a root
 * widget. When a configuration is registered, the theme comes from buildRodiTheme; otherwise the
 * core default passed in is installed as it is, without the field style added here.
 */
#include "rodi/app/startup/rodi_theme.h"

#include <QWidget>

#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/theme/theme_provider.h"

namespace rodi {

zt_core::AppTheme buildRodiTheme(const zt_core::AppConfig& config) {
    QColor main = QColor::fromRgba(config.appInfo.primaryColorValue());
    if (!main.isValid()) main = zt_core::PrimaryColor().main;
    const zt_core::ThemeProvider provider(std::make_shared<OverrideAppColor>(main));
    zt_core::AppTheme theme = provider.getDefaultTheme();
    theme.palette.setColor(QPalette::PlaceholderText, QColor(0xFFD0D1DAu));
    // Appended after the core's rules, so these win where the specificity is equal. The error rule
    // must stay behind the focus rule for the same reason: a focused field in error matches both,
    // and the later red border wins.
    theme.styleSheet += QStringLiteral(
        "QLineEdit, QTextEdit, QPlainTextEdit, QDateEdit, QTimeEdit {"
        " background: transparent; border: none; border-bottom: 1px solid #d0d1da;"
        " border-top-left-radius: 4px; border-top-right-radius: 4px; padding: 8px 4px; font-size: 14px; }\n"
        "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QDateEdit:focus, QTimeEdit:focus {"
        " border-bottom: 0.5px solid #2a6ab4; }\n"
        "QLineEdit[ztError=\"true\"], QTextEdit[ztError=\"true\"], QPlainTextEdit[ztError=\"true\"] {"
        " border-bottom: 1px solid #ef4444; }\n");
    return theme;
}

void applyRodiTheme(QWidget& root, const zt_core::AppTheme& coreDefault) {
    const zt_core::AppTheme theme =
        zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()
            ? buildRodiTheme(*zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>())
            : coreDefault;
    root.setPalette(theme.palette);
    root.setFont(theme.font);
    root.setStyleSheet(theme.styleSheet);
}

}  // namespace rodi
