/*
 * Paints the check box as a track from x 1 to 45 with a radius-8 knob centred at 11 or 35, 10 in
 * from either end.
 */
#include "zt_widgets/buttons/toggle_switch.h"

#include <QPainter>

namespace zt_widgets {

ToggleSwitch::ToggleSwitch(QWidget* parent) : QCheckBox(parent) { setCursor(Qt::PointingHandCursor); }

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(1, 3, 44, 20);
    p.setPen(hasFocus() ? QPen(QColor(QStringLiteral("#0B1736")), 2) : Qt::NoPen);
    p.setBrush(isChecked() ? QColor(QStringLiteral("#1E63E9")) : QColor(QStringLiteral("#C9D1DE")));
    p.drawRoundedRect(track, 10, 10);
    // Drop the focus pen first, or the knob would be outlined too.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(isChecked() ? 35 : 11, 13), 8, 8);
}

}  // namespace zt_widgets

#include "moc_toggle_switch.cpp"
