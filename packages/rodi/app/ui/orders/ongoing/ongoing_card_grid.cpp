/*
 * Lays order cards out in a scrolling grid and creates a card only once its cell comes into view.
 * showOrders takes the full list, keeps the cards whose look is unchanged, then runs place() for
 * the geometry and makeInView() for the missing cards. Resizing runs the same two steps, and
 * scrolling only the second. Cards are kept by order id, so they survive reordering, and they stay
 * after being scrolled out of view.
 */
#include "rodi/app/ui/orders/ongoing/ongoing_card_grid.h"

#include <algorithm>

#include <QEvent>
#include <QScrollBar>

#include "rodi/app/ui/orders/ongoing/ongoing_order_card.h"

namespace rodi {

OngoingCardGrid::OngoingCardGrid(CardMaker maker, QWidget* parent) : QScrollArea(parent), maker_(std::move(maker)) {
    setObjectName(QStringLiteral("ongoingOrdersGrid"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // The grid takes no keyboard focus, by click or by Tab.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ongoingOrdersGridContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("QWidget#ongoingOrdersGridContent{background:white;}"));
    setWidget(content);
}

// A card is rebuilt when this key changes. It reads `selectedId_` and `mobile_`, so both must be
// set before keys are compared; the "m" makes a switch of layout replace every card.
QString OngoingCardGrid::lookOf(const zt_core::OngoingOrderDTO& order) const {
    return OngoingOrderCard::lookKey(order, order.order.orderID == selectedId_) +
           (mobile_ ? QStringLiteral("m") : QString());
}

void OngoingCardGrid::showOrders(std::vector<zt_core::OngoingOrderDTO> orders, const QString& selectedId,
                                 int columns, bool mobile) {
    orders_ = std::move(orders);
    selectedId_ = selectedId;
    columns_ = std::max(1, columns);
    mobile_ = mobile;
    spacing_ = mobile ? 8 : 20;
    // Unchanged cards stay as they are: a change of one order redraws one card.
    std::map<QString, Made> kept;
    for (const zt_core::OngoingOrderDTO& order : orders_) {
        const auto at = made_.find(order.order.orderID);
        if (at == made_.end()) continue;
        if (at->second.look == lookOf(order)) kept.emplace(at->first, at->second);
        else drop(at->second.card);
        // Handled entries leave the map, so what remains after the loop belongs to orders no
        // longer in the list.
        made_.erase(at);
    }
    for (auto& [id, made] : made_) drop(made.card);
    made_ = std::move(kept);
    place();
    makeInView();
}

// Drops the cards and the selection but keeps the column count and layout.
void OngoingCardGrid::clear() { showOrders({}, QString(), columns_, mobile_); }

// In list order, not map order, and only the cards made so far; orders not yet scrolled to are
// left out.
std::vector<OngoingOrderCard*> OngoingCardGrid::cards() const {
    std::vector<OngoingOrderCard*> out;
    for (const zt_core::OngoingOrderDTO& order : orders_) {
        if (const auto at = made_.find(order.order.orderID); at != made_.end()) out.push_back(at->second.card);
    }
    return out;
}

// Null also for a listed order whose cell has not come into view yet.
OngoingOrderCard* OngoingCardGrid::card(const QString& orderId) const {
    const auto at = made_.find(orderId);
    return at == made_.end() ? nullptr : at->second.card;
}

// Cells fill row by row. With 4 columns, 235 pixel cells and spacing 20, index 5 is column 1 of
// row 1, at (255, 255).
QRect OngoingCardGrid::cellRect(int index) const {
    return {QPoint(index % columns_ * (cell_.width() + spacing_), index / columns_ * (cell_.height() + spacing_)),
            cell_};
}

// Scrolls just far enough to show the cell, and not at all if it is already in view. QRect's
// bottom is the last pixel inside, hence the + 1: a cell from 765 to 999 in a 500 high viewport
// scrolls to 500.
void OngoingCardGrid::scrollToOrder(int index) {
    if (index < 0 || index >= static_cast<int>(orders_.size())) return;
    const QRect cell = cellRect(index);
    QScrollBar* bar = verticalScrollBar();
    if (cell.top() < bar->value()) bar->setValue(cell.top());
    else if (cell.bottom() >= bar->value() + viewport()->height()) bar->setValue(cell.bottom() + 1 - viewport()->height());
    makeInView();
}

void OngoingCardGrid::place() {
    // Showing the scroll bar narrows the viewport, which places the cells again.
    if (placing_) return;
    placing_ = true;
    QSize laid;
    // Sizing the content can show or hide the scroll bar and so change the viewport width, which
    // calls for another round. The limit of 3 ends it if the two keep alternating.
    for (int round = 0; round < 3 && laid != viewport()->size(); ++round) {
        laid = viewport()->size();
        // A 1000 wide viewport with 4 columns and spacing 20 gives (1000 - 60) / 4 = 235. Desktop
        // cells are square down to a height of 160; mobile ones are slightly taller than wide, 176
        // giving 185.
        const int width = std::max(120, (laid.width() - spacing_ * (columns_ - 1)) / columns_);
        int height = mobile_ ? static_cast<int>(width / 0.95) : width;
        if (!mobile_) height = std::max(height, 160);
        cell_ = QSize(width, height);
        const int count = static_cast<int>(orders_.size());
        // Rounds up, so a partly filled last row counts: 10 orders in 4 columns make 3 rows.
        const int rows = (count + columns_ - 1) / columns_;
        const int tall = rows > 0 ? rows * height + (rows - 1) * spacing_ : 0;
        QWidget* content = widget();
        content->setMinimumHeight(tall);
        content->resize(laid.width(), std::max(tall, laid.height()));
        for (int i = 0; i < count; ++i) {
            const auto at = made_.find(orders_[static_cast<std::size_t>(i)].order.orderID);
            if (at == made_.end()) continue;
            OngoingOrderCard* card = at->second.card;
            if (card->size() != cell_) card->setFixedSize(cell_);
            card->move(cellRect(i).topLeft());
        }
    }
    placing_ = false;
}

// Needs the `cell_` that place() sets, and waits while placing is under way because the geometry
// is still changing.
void OngoingCardGrid::makeInView() {
    if (orders_.empty() || placing_) return;
    const int pitch = cell_.height() + spacing_;
    const int top = verticalScrollBar()->value();
    const int bottom = top + std::max(1, viewport()->height()) - 1;
    const int count = static_cast<int>(orders_.size());
    // Whole rows are taken. With a pitch of 255, 4 columns, scroll position 300 and height 500,
    // rows 1 to 3 are touched, so indices 4 to 15, cut to the order count.
    const int first = std::min(count, top / pitch * columns_);
    const int last = std::min(count, (bottom / pitch + 1) * columns_);
    for (int i = first; i < last; ++i) {
        const zt_core::OngoingOrderDTO& order = orders_[static_cast<std::size_t>(i)];
        if (made_.count(order.order.orderID)) continue;
        OngoingOrderCard* card = maker_(order, order.order.orderID == selectedId_, widget());
        card->setFixedSize(cell_);
        card->move(cellRect(i).topLeft());
        card->show();
        made_.emplace(order.order.orderID, Made{lookOf(order), card});
    }
}

// Hidden at once so it does not cover its successor, and deleted only when control is back in the
// event loop.
void OngoingCardGrid::drop(OngoingOrderCard* card) {
    // A tapped card may be the one dropped, its tap still running.
    card->hide();
    card->deleteLater();
}

bool OngoingCardGrid::viewportEvent(QEvent* event) {
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        place();
        makeInView();
    }
    return handled;
}

// The base class moves the content first; then the cells that came into view get their cards.
void OngoingCardGrid::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    makeInView();
}

}  // namespace rodi

#include "moc_ongoing_card_grid.cpp"
