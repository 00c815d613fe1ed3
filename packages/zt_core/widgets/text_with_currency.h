#pragma once

#include <QString>
#include <Qt>

#include "zt_core/theme/text_styles.h"

class QLabel;
class QWidget;

namespace zt_core {

// The icon beside a code is this share of the text's size, with this gap on its right.
inline constexpr double currencyIconScale = 0.7142857142857143;
inline constexpr int currencyIconGap = 2;

// A label showing the text with every dirham code (DH, DHS, AED as a word or
// before a digit) drawn as the currency's icon, tinted with the style's colour
// and centred on the line. A text without a code stays plain text. The icon
// takes the style's size, or `fallbackFontSize` when the style has none.
QLabel* buildTextWithCurrency(const QString& text, const TextStyle& style, double fallbackFontSize,
                              Qt::Alignment textAlign = Qt::AlignLeading | Qt::AlignVCenter,
                              QWidget* parent = nullptr);

// The rich text that label shows, for a label the caller already has; the
// empty text when `text` holds no code. `devicePixelRatio` sharpens the icon
// on high-density screens; `pixelsPerPoint` turns the size into pixels.
QString currencyRichText(const QString& text, const TextStyle& style, double fallbackFontSize,
                         double pixelsPerPoint, double devicePixelRatio = 1.0);

}  // namespace zt_core
