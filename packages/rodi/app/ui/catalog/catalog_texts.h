#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

namespace rodi::catalog_ui {

inline constexpr QRgb kDark = 0xFF161747u;
inline constexpr QRgb kPageBackground = 0xFFF2F9FAu;

// A label of the catalogue screens. Every value they show comes from the
// back office's master data, so it is plain text.
QLabel* text(const QString& value, int pixelSize, int weight, QColor color, QWidget* parent);
// The centred text of a state view ("Please wait...", "Error: ...").
QLabel* centred(const QString& value, const QString& objectName, QWidget* parent);

}  // namespace rodi::catalog_ui
