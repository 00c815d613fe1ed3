#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace zt_core {

// The colours screens paint with, named by their role.
struct ColorScheme {
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor background;
    QColor onBackground;
};

// The theme the application runs with: a palette for the widgets that follow
// it, one application style sheet for what a palette cannot say (app bar,
// fields, radios, buttons), and the font.
struct AppTheme {
    ColorScheme colorScheme;
    QColor appBarBackground;
    QColor buttonColor;
    int buttonHeight = 45;
    QFont font;
    QPalette palette;
    QString styleSheet;

    // Installs palette, font and style sheet on the running application.
    void apply() const;
};

}  // namespace zt_core
