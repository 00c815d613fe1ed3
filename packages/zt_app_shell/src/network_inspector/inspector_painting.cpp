/*
 * Draws small icons, badges and symbols with QPainter, either into new pixmaps or straight onto a
 * painter the caller passes in. Pixmaps are made at twice the wanted size with a device pixel
 * ratio of 2, so they stay sharp on dense screens. The functions that draw on a caller's painter
 * put its state back before they return, and the pill functions return the width used so that the
 * caller can place what comes next.
 */
#include "zt_app_shell/src/network_inspector/inspector_painting.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "zt_app_shell/src/network_inspector/network_inspector_style.h"

namespace zt_app_shell::inspector_painting {

QIcon widgetSetIcon(const QString& name) {
    return QIcon(QStringLiteral(":/packages/zt_widgets/assets/svg/") + name + QStringLiteral(".svg"));
}

QPixmap tintedIcon(const QString& name, int size, const QColor& color) {
    QPixmap pixmap = widgetSetIcon(name).pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    QPainter p(&pixmap);
    // SourceIn keeps the icon's alpha and replaces its colours, so the fill recolours the shape
    // and leaves the background transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(pixmap.rect(), color);
    return pixmap;
}

QIcon dotIcon(const QColor& color, int diameter) {
    QPixmap pixmap(diameter * 2, diameter * 2);
    pixmap.setDevicePixelRatio(2.0);
    // A new pixmap's content is undefined until filled; without this the corners around the dot
    // could show garbage.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Coordinates are logical: a diameter of 8 fills the 16 x 16 pixel pixmap.
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    return QIcon(pixmap);
}

namespace {
int drawPill(QPainter& painter, const QPoint& topLeft, const QString& label, const QColor& text, const QColor& fill,
             int height) {
    QFont font = painter.font();
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    // Measured with the bold font used for drawing, plus 7 on each side: a label 30 wide gives a
    // pill 44 wide. The height is the caller's and is not checked against the font.
    const int width = QFontMetrics(font).horizontalAdvance(label) + 14;
    const QRect box(topLeft, QSize(width, height));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 6, 6);
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, label);
    painter.restore();
    return width;
}
}  // namespace

int drawMethodBadge(QPainter& painter, const QPoint& topLeft, const QString& method, int height) {
    const QColor color = NetworkInspectorStyle::methodColor(method);
    QColor fill = color;
    // The fill is the text's own colour at 12 percent opacity, so the row's background shows
    // through.
    fill.setAlphaF(0.12);
    return drawPill(painter, topLeft, method.toUpper(), color, fill, height);
}

int drawStatePill(QPainter& painter, const QPoint& topLeft, const QString& label, const QColor& text,
                  const QColor& background, int height) {
    return drawPill(painter, topLeft, label, text, background, height);
}

void drawClock(QPainter& painter, const QRect& box, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.4));
    painter.setBrush(Qt::NoBrush);
    // The inset keeps the 1.4 wide stroke inside the box. A 16 x 16 box leaves a 13 x 13 circle,
    // with one hand 3.25 long pointing up and one 2.86 long pointing right.
    const QRectF r = QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.drawEllipse(r);
    const QPointF c = r.center();
    painter.drawLine(c, QPointF(c.x(), r.top() + r.height() * 0.25));
    painter.drawLine(c, QPointF(c.x() + r.width() * 0.22, c.y()));
    painter.restore();
}

void drawDownload(QPainter& painter, const QRect& box, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QRectF r = QRectF(box).adjusted(2, 1.5, -2, -1.5);
    const qreal mid = r.center().x();
    // The arrow's tip stays 3 above the base line. In a 16 high box the shaft runs from 1.5 to
    // 11.5, the head starts at 8 and the line lies at 14.5; these offsets are fixed and do not
    // scale with the box.
    painter.drawLine(QPointF(mid, r.top()), QPointF(mid, r.bottom() - 3));
    painter.drawLine(QPointF(mid - 3.5, r.bottom() - 6.5), QPointF(mid, r.bottom() - 3));
    painter.drawLine(QPointF(mid + 3.5, r.bottom() - 6.5), QPointF(mid, r.bottom() - 3));
    painter.drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    painter.restore();
}

void drawChevron(QPainter& painter, const QRect& box, const QColor& color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Only the box's centre counts: the chevron is always 6 wide and 12 high.
    const QPointF c = QRectF(box).center();
    QPainterPath path;
    path.moveTo(c.x() - 3, c.y() - 6);
    path.lineTo(c.x() + 3, c.y());
    path.lineTo(c.x() - 3, c.y() + 6);
    painter.drawPath(path);
    painter.restore();
}

void drawCountBadge(QPainter& painter, const QRect& box, int count) {
    if (count <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    const QString text = QString::number(count);
    // At least as wide as high, so a single digit sits in a circle: text 6 wide gives 16, text 14
    // wide gives 22.
    const int width = std::max(16, QFontMetrics(font).horizontalAdvance(text) + 8);
    // The right edge is fixed and a longer number grows to the left. The badge reaches past the
    // box at the top and right, so the caller must leave room there.
    const QRect badge(box.right() - width + 4, box.top() - 2, width, 16);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(QColor(0xDC, 0x26, 0x26));
    painter.drawRoundedRect(badge, 8, 8);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace zt_app_shell::inspector_painting
