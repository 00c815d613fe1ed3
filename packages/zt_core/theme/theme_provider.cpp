/*
 * Derives the complete application theme from a colour palette and installs it. getDefaultTheme()
 * fills the colour scheme, loads the fonts, sets up the widget palette and finally writes the
 * style sheet from those values. Nothing changes on screen until apply() hands the result to the
 * running QApplication. The shared default provider is separate from a provider built over another
 * palette, so the two can give different colours.
 */
#include "zt_core/theme/theme_provider.h"

#include <QApplication>

#include "zt_core/theme/app_fonts.h"

namespace zt_core {

namespace {

QString hex(const QColor& c) { return c.name(QColor::HexRgb); }

QString buildStyleSheet(const AppTheme& t, const DefaultAppColor& p) {
    const TextColor text = p.textColor();
    const AccentColor accent = p.accentColor();
    const QString secondary = hex(t.colorScheme.secondary);
    // The five-string arg() call fills %1 to %5 in one pass and leaves %6 for the height, so the
    // default of 45 ends as "min-height: 45px". A repeated marker such as %4 gets the same value
    // in each place.
    return QStringLiteral(
               "QWidget[ztRole=\"appBar\"] { background: %1; }\n"
               "QLabel[ztRole=\"appBarTitle\"] { color: %2; font-size: 18px; font-weight: 500; }\n"
               "QLineEdit, QTextEdit, QPlainTextEdit, QDateEdit, QTimeEdit {"
               " background: %3; border: 0.7px solid %4; border-radius: 6px; padding: 14px 12px; }\n"
               "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus { border: 0.7px solid %4; }\n"
               "QRadioButton::indicator:checked { background: %5; border: 2px solid %5; border-radius: 7px; }\n"
               "QRadioButton::indicator:unchecked { border: 2px solid %4; border-radius: 7px; }\n"
               "QPushButton { min-height: %6px; }\n")
        .arg(hex(t.appBarBackground), hex(text.primary), hex(accent.surface), hex(accent.grey), secondary)
        .arg(t.buttonHeight);
}

}  // namespace

AppTheme ThemeProvider::getDefaultTheme() const {
    AppTheme t;
    const PrimaryColor primary = palette_->primaryColor();
    const AccentColor accent = palette_->accentColor();
    const TextColor text = palette_->textColor();
    // The values are matched by position, so their order must follow the members of ColorScheme.
    // Only primary and surface come from the palette here; the others are fixed.
    t.colorScheme = ColorScheme{primary.main,       QColor(Qt::white), QColor(0xFFF68E1Eu), QColor(Qt::black),
                                QColor(0xFFEF4444u), QColor(Qt::white), accent.surface,       QColor(Qt::black),
                                QColor(Qt::white),  QColor(Qt::black)};
    t.appBarBackground = accent.surface;
    t.buttonColor = primary.main;

    // Fonts are registered before the QFont names them. The result can be ignored because the
    // family list carries its own fallback.
    AppFonts::ensureLoaded();
    t.font = QFont(AppFonts::families(), 10);

    QPalette& pal = t.palette;
    pal.setColor(QPalette::Window, t.colorScheme.background);
    pal.setColor(QPalette::WindowText, text.primary);
    pal.setColor(QPalette::Base, accent.surface);
    pal.setColor(QPalette::AlternateBase, accent.lightGrey);
    pal.setColor(QPalette::Text, text.primary);
    pal.setColor(QPalette::PlaceholderText, text.secondary);
    pal.setColor(QPalette::Button, t.buttonColor);
    pal.setColor(QPalette::ButtonText, t.colorScheme.onPrimary);
    pal.setColor(QPalette::Highlight, t.colorScheme.primary);
    pal.setColor(QPalette::HighlightedText, t.colorScheme.onPrimary);
    pal.setColor(QPalette::BrightText, t.colorScheme.error);
    pal.setColor(QPalette::Link, primary.main);
    pal.setColor(QPalette::ToolTipBase, accent.white);
    pal.setColor(QPalette::ToolTipText, text.primary);
    // Setting a role without a group covers the disabled state too, so these overrides must come
    // after the general ones.
    pal.setColor(QPalette::Disabled, QPalette::Button, accent.lightGrey);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, accent.grey);
    pal.setColor(QPalette::Disabled, QPalette::Text, accent.grey);

    // Built last, since the sheet reads the scheme, app bar colour and button height already
    // stored in `t`.
    t.styleSheet = buildStyleSheet(t, *palette_);
    return t;
}

void AppTheme::apply() const {
    // A QApplication must exist by now: qApp is dereferenced below.
    QApplication::setPalette(palette);
    QApplication::setFont(font);
    qApp->setStyleSheet(styleSheet);
}

const ThemeProvider& defaultThemeProvider() {
    // Created on first use and kept until the process ends, so callers may hold the reference.
    static const ThemeProvider provider;
    return provider;
}

}  // namespace zt_core
