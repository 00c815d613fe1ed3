#include "zt_widgets/widgets/flow_layout.h"

#include <algorithm>

#include <QWidget>

namespace zt_widgets {

FlowLayout::FlowLayout(QWidget* parent, int gap) : QLayout(parent), gap_(gap) { setContentsMargins(0, 0, 0, 0); }

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    }
    // Once placed, as tall as the lines need at the width it has.
    if (geometry().width() > 0) size.setHeight(std::max(size.height(), heightForWidth(geometry().width())));
    return size;
}

int FlowLayout::arrange(const QRect& rect, bool place) const {
    int x = rect.x();
    int y = rect.y();
    int rowHeight = 0;
    QList<QPair<QLayoutItem*, QRect>> line;  // placed when the line is full
    const auto placeLine = [&] {
        // What the line leaves free goes before it when it is end-aligned.
        const int shift = endAligned_ && !line.isEmpty() ? rect.right() + 1 - line.last().second.right() - 1 : 0;
        if (place) {
            for (const auto& [item, at] : line) item->setGeometry(at.translated(std::max(shift, 0), 0));
        }
        line.clear();
    };
    for (QLayoutItem* item : items_) {
        // A hidden widget takes no room, as in Qt's own layouts: a reused
        // row hides the badges it does not need instead of deleting them.
        if (item->isEmpty()) continue;
        const QSize hint = item->sizeHint();
        if (x > rect.x() && x + hint.width() > rect.right() + 1) {
            placeLine();
            x = rect.x();
            y += rowHeight + gap_;
            rowHeight = 0;
        }
        line.append({item, QRect(QPoint(x, y), hint)});
        x += hint.width() + gap_;
        rowHeight = std::max(rowHeight, hint.height());
    }
    placeLine();
    return y + rowHeight - rect.y();
}

}  // namespace zt_widgets
