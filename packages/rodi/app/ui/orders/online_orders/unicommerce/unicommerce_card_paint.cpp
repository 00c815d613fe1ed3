/*
 * Provides the drawing shared by card lists: a frameless list view, a cached picture of the status
 * chip and the card's frame. Delegates call the painting functions for each card, so the chip
 * widget is built once per status text and reused as a pixmap.
 */
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_card_paint.h"

#include <map>

#include <QListView>
#include <QPainter>
#include <QPainterPath>

#include "zt_widgets/common/status_chip.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

QListView* unicommerceCardList(const QString& objectName, QWidget* parent) {
    auto* list = new QListView(parent);
    list->setObjectName(objectName);
    list->setFrameShape(QFrame::NoFrame);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    return list;
}

const QPixmap& unicommerceStatusChipPixmap(const QString& status) {
    // Entries are never removed, and std::map does not move its elements on insertion, so a
    // returned reference stays valid while other statuses are added.
    static std::map<QString, QPixmap> chips;
    auto it = chips.find(status);
    if (it != chips.end()) return it->second;
    zt_widgets::StatusChip chip(status, 12, QStringLiteral("assets/svg/currency_rupee.svg"));
    // The chip is polished first and sized second, because the style can change its font and
    // padding and so the size of the picture.
    chip.setAttribute(Qt::WA_DontShowOnScreen);
    chip.ensurePolished();
    chip.adjustSize();
    QPixmap picture(chip.size());
    picture.fill(Qt::transparent);
    // Its own pill only: a widget without a parent would fill the window's background too.
    chip.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return chips.emplace(status, picture).first->second;
}

void paintUnicommerceCard(QPainter* painter, const QRectF& card, bool selected, bool current) {
    QPainterPath path;
    path.addRoundedRect(card, 10, 10);
    painter->fillPath(path, selected ? QColor(0xE8, 0xF1, 0xFD) : QColor(Qt::white));
    painter->setPen(selected ? QPen(zt_widgets::themePrimary(), 1.2) : QPen(QColor(0xD0, 0xD5, 0xDD), 1.0));
    painter->drawPath(path);
    if (current) {
        QPainterPath ring;
        // The ring lies 2 outside the card, and its radius grows from 10 to 12 to stay parallel.
        // With half of its 2 wide pen it reaches 3 beyond the card, which callers must leave free.
        ring.addRoundedRect(card.adjusted(-2, -2, 2, 2), 12, 12);
        painter->setPen(QPen(zt_widgets::themePrimary(), 2));
        painter->drawPath(ring);
    }
}

}  // namespace rodi
