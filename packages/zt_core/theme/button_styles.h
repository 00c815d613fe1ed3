#pragma once

#include <QColor>
#include <QString>

namespace zt_core {

// Style sheets of the house's two text buttons for a plain QPushButton that
// keeps its own text (a tool's or a dialog's answer): filled in `primary`
// with white text, or outlined in it on white. Disabled is grey, and the
// keyboard's focus is a dark 2 px edge (kFocusRing), never the platform's
// focus frame, which fills a box behind the text that reads as selected.
inline constexpr const char* kFocusRing = "#161747";
QString filledButtonStyle(const QColor& primary, int radius = 12);
QString outlinedButtonStyle(const QColor& primary, int radius = 12);

}  // namespace zt_core
