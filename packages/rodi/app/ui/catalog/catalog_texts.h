#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

class QKeyEvent;

namespace zt_widgets {
class ZtChoiceChip;
}

namespace rodi::catalog_ui {

inline constexpr QRgb kDark = 0xFF161747u;
inline constexpr QRgb kPageBackground = 0xFFF2F9FAu;
inline constexpr QRgb kGrey = 0xFF737491u;

// A label of the catalogue screens. Every value they show comes from the
// back office's master data, so it is plain text.
QLabel* text(const QString& value, int pixelSize, int weight, QColor color, QWidget* parent);
// The centred text of a state view ("Please wait...", "Error: ...").
QLabel* centred(const QString& value, const QString& objectName, QWidget* parent);

// A filter chip without check mark: the chosen one orange with a white
// label; the others white with the label colour and weight given and a grey
// border.
void styleFilterChip(zt_widgets::ZtChoiceChip* chip, const QString& label, bool selected, const QString& labelColor,
                     int labelWeight);
// Escape closes the page or sheet the widget stands on; true when it was Escape.
bool closeOnEscape(QWidget* widget, QKeyEvent* event);

}  // namespace rodi::catalog_ui
