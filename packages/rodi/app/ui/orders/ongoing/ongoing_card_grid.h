#pragma once

// The running orders' cards in equal cells, a given number of columns wide,
// each as high as wide (a little higher on a phone). A busy evening holds a
// hundred and more orders while about a dozen are in view, and a card costs
// some milliseconds to build and lay out, so a card is made only when its row
// comes into view and is kept once made; the cells are placed by arithmetic,
// not by a layout of every card. A card whose order still looks the same is
// kept across a change of the list, a changed one is dropped and made again
// when in view.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include <QRect>
#include <QScrollArea>
#include <QString>

#include "zt_core/models/order/answers/ongoing_order_dto.h"

namespace rodi {

class OngoingOrderCard;

class OngoingCardGrid : public QScrollArea {
    Q_OBJECT
public:
    // Makes the card of an order, selected or not, as a child of `parent`.
    using CardMaker = std::function<OngoingOrderCard*(const zt_core::OngoingOrderDTO&, bool selected, QWidget* parent)>;

    OngoingCardGrid(CardMaker maker, QWidget* parent = nullptr);

    // The orders in grid order, the selected one's card drawn as selected.
    void showOrders(std::vector<zt_core::OngoingOrderDTO> orders, const QString& selectedId, int columns, bool mobile);
    void clear();

    const std::vector<zt_core::OngoingOrderDTO>& orders() const { return orders_; }
    int columns() const { return columns_; }
    // The cards made so far, in grid order: those in view, and those once in view.
    std::vector<OngoingOrderCard*> cards() const;
    // The card of an order, when it has been made.
    OngoingOrderCard* card(const QString& orderId) const;
    // Where the order's cell lies in the grid's content.
    QRect cellRect(int index) const;
    // Scrolls the order's cell wholly into view, making its card.
    void scrollToOrder(int index);

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Made {
        QString look;
        OngoingOrderCard* card = nullptr;
    };
    QString lookOf(const zt_core::OngoingOrderDTO& order) const;
    // Sizes the cells to the viewport's width, the content to the rows, and
    // puts every made card in its cell.
    void place();
    // Makes the cards of the rows in view.
    void makeInView();
    void drop(OngoingOrderCard* card);

    CardMaker maker_;
    std::vector<zt_core::OngoingOrderDTO> orders_;
    QString selectedId_;
    int columns_ = 1;
    bool mobile_ = false;
    int spacing_ = 20;
    QSize cell_;
    std::map<QString, Made> made_;  // by order id
    bool placing_ = false;
};

}  // namespace rodi
