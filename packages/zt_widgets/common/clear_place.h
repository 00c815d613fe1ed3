#pragma once

#include <vector>

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zt_widgets {

// Where a floating card or banner goes so that it hides no control the
// cashier can reach. Rectangles are in the window's coordinates.

// Whether the widget is something a cashier presses or types into: the
// toolkit's controls, and the tiles and cards that show a hand to press.
bool isControl(const QWidget* widget);

// The window's controls the cashier can reach now: one under a dialog's
// barrier or a sheet, or scrolled out of its view, is out of reach already
// and may be covered. The overlay being placed (and what it holds) and the
// alerts are left out: they are what moves.
std::vector<QRect> reachableControls(const QWidget* window, const QWidget* placing = nullptr);

// The area of the controls a rectangle would hide.
qint64 coveredArea(const std::vector<QRect>& controls, const QRect& rect);

// A place and the area of the controls a card there would hide.
struct Placement {
    QPoint at;
    qint64 covered = 0;
};

// The first of the places that hides no control, else the one that hides
// least (the first of them on a tie). `places` is never empty.
Placement leastCovering(const std::vector<QRect>& controls, QSize size, const std::vector<QPoint>& places);

// Appends the places of a column at x from `from` towards `to`, 8 px apart,
// both ends included.
void columnPlaces(std::vector<QPoint>& places, int x, int from, int to);

}  // namespace zt_widgets
