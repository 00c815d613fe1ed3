#pragma once

// What the sales-order elements build their parts from.

#include <QColor>
#include <QLabel>
#include <QString>

#include "zt_core/theme/text_styles.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi::sales_elements {

inline QColor colourOf(quint32 argb) { return QColor::fromRgba(argb); }

// A label whose text is never read as rich text: names, remarks and
// approvers come from the back office.
inline QLabel* plainTextLabel(const QString& text, const QColor& colour, int weight, double size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    zt_widgets::applyTextStyle(label, zt_core::TextStyle{colour, weight, size, false});
    return label;
}

inline const QColor kInk{0xFF161747u};
inline const QColor kMuted{0xFF6B7280u};

}  // namespace rodi::sales_elements
