/*
 * Builds style sheets for text buttons: the public functions choose the idle colours, and one
 * shared template adds shape, disabled and focus rules.
 */
#include "zt_core/theme/button_styles.h"

namespace zt_core {

namespace {

// `idle` goes in first, so its own markers must already be filled: a leftover %2 in it would be
// replaced by the radius.
QString buttonStyle(const QString& idle, int radius) {
    return QStringLiteral("QPushButton { %1 border-radius: %2px; font-weight: 600; padding: 6px 14px; min-height: 32px; }"
                          " QPushButton:disabled { background: #E5E7EB; color: #9CA3AF; border: 1.5px solid #E5E7EB; }"
                          " QPushButton:focus { outline: none; border: 2px solid %3; }")
        .arg(idle)
        .arg(radius)
        .arg(QLatin1String(kFocusRing));
}

}  // namespace

QString filledButtonStyle(const QColor& primary, int radius) {
    // name() gives #RRGGBB, so an alpha value in `primary` is dropped.
    return buttonStyle(
        QStringLiteral("background: %1; color: white; border: 1.5px solid %1;").arg(primary.name()), radius);
}

QString outlinedButtonStyle(const QColor& primary, int radius) {
    return buttonStyle(
        QStringLiteral("background: white; color: %1; border: 1.5px solid %1;").arg(primary.name()), radius);
}

}  // namespace zt_core
