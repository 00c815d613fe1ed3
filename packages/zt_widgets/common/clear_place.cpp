/*
 * Finds where a floating rectangle can sit while hiding as little as possible of what can be
 * pressed or typed into. reachableControls gathers rectangles, columnPlaces builds candidate
 * corners, and leastCovering weighs each candidate through coveredArea. No state is kept, so the
 * rectangles must be gathered again after the layout or a scroll position changes.
 */
#include "zt_widgets/common/clear_place.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace zt_widgets {

namespace {

// The alerts are known by their object names: this helper sits below them.
bool insideOverlay(const QWidget* widget, const QWidget* window, const QWidget* placing) {
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget()) {
        const QString& name = w->objectName();
        if (w == placing || name == QLatin1String("vexalAlert") || name == QLatin1String("vexalStackedAlert") ||
            name == QLatin1String("alertSnackBar")) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isControl(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor);
}

std::vector<QRect> reachableControls(const QWidget* window, const QWidget* placing) {
    std::vector<QRect> out;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || insideOverlay(w, window, placing)) continue;
        const QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
        const QWidget* top = window->childAt(shown.center());
        // The centre stands for the whole control. A hit on the control's own child, such as a
        // label on a tile, still counts, and so does a hit on an overlay, since that is what will
        // move.
        if (top && top != w && !w->isAncestorOf(top) && !insideOverlay(top, window, placing)) continue;
        out.push_back(shown);
    }
    return out;
}

qint64 coveredArea(const std::vector<QRect>& controls, const QRect& rect) {
    qint64 covered = 0;
    for (const QRect& control : controls) {
        const QRect both = control.intersected(rect);
        if (!both.isEmpty()) covered += qint64(both.width()) * both.height();
    }
    return covered;
}

Placement leastCovering(const std::vector<QRect>& controls, QSize size, const std::vector<QPoint>& places) {
    // -1 means nothing weighed yet, as 0 is a real result that ends the search. Areas 40, 12, 12
    // give the second place.
    Placement best{places.front(), -1};
    for (const QPoint& place : places) {
        const qint64 covered = coveredArea(controls, QRect(place, size));
        if (covered == 0) return {place, 0};
        if (best.covered < 0 || covered < best.covered) best = {place, covered};
    }
    return best;
}

void columnPlaces(std::vector<QPoint>& places, int x, int from, int to) {
    constexpr int step = 8;
    // From 0 to 20 gives 0, 8, 16, 20; from 20 to 0 gives 20, 12, 4, 0. Equal ends skip the loop
    // and give one place.
    const int direction = to >= from ? step : -step;
    for (int y = from; direction > 0 ? y < to : y > to; y += direction) places.emplace_back(x, y);
    places.emplace_back(x, to);
}

}  // namespace zt_widgets
