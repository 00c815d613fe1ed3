#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace zt_app_shell {

// Small pieces every inspector screen draws alike.
namespace inspector_painting {

// An icon of zt_widgets' set, by name ("search", "menu_network").
QIcon widgetSetIcon(const QString& name);
// The icon drawn in one colour.
QPixmap tintedIcon(const QString& name, int size, const QColor& color);
// A filled circle of the colour, for the chips' dots.
QIcon dotIcon(const QColor& color, int diameter = 8);
// The method badge: the method in its colour on that colour at 12 %; the
// width it took.
int drawMethodBadge(QPainter& painter, const QPoint& topLeft, const QString& method, int height);
// The state pill: its label in the state's text colour on its background.
int drawStatePill(QPainter& painter, const QPoint& topLeft, const QString& label, const QColor& text,
                  const QColor& background, int height);
void drawClock(QPainter& painter, const QRect& box, const QColor& color);
void drawDownload(QPainter& painter, const QRect& box, const QColor& color);
void drawChevron(QPainter& painter, const QRect& box, const QColor& color);
// A count badge in the top-right corner of `box`: white on red.
void drawCountBadge(QPainter& painter, const QRect& box, int count);

inline const QColor kInkText(0x1F, 0x29, 0x37);
inline const QColor kGreyText(0x6B, 0x72, 0x80);
inline const QColor kBorder(0xE5, 0xE7, 0xEB);

}  // namespace inspector_painting

}  // namespace zt_app_shell
