/*
 * Paints a rule of evenly spaced grey dashes, worked out anew from the current width at each
 * paint.
 */
#include "rodi/app/ui/common/dashed_divider.h"

#include <QPainter>

namespace rodi {

DashedDivider::DashedDivider(QWidget* parent, int dashLength, int height) : QWidget(parent), dashLength_(dashLength) {
    setObjectName(QStringLiteral("dashedDivider"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashedDivider::paintEvent(QPaintEvent*) {
    const int count = dashCount(width());
    if (count <= 0) return;
    QPainter painter(this);
    const double dash = dashLength_;
    // The first dash starts at 0 and the last ends at the right edge: a width of 100 with dashes
    // of 6 gives 10 dashes, a step of 94 / 9 = 10.44 and a last start of 94. A single dash has no
    // gaps to divide by.
    const double step = count > 1 ? (width() - dash) / (count - 1) : 0;
    const double y = (height() - 1) / 2;
    for (int i = 0; i < count; ++i) painter.fillRect(QRectF(i * step, y, dash, 1), QColor(0xD0, 0xD5, 0xDD));
}

}  // namespace rodi

#include "moc_dashed_divider.cpp"
