#include "rodi/app/ui/orders/history/order_history_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "rodi/domain/orders/order_detail_cubit.h"
#include "rodi/domain/orders/order_detail_figures.h"
#include "zt_core/utils/date_time_utils.h"
#include "rodi/app/ui/orders/order_labels.h"
#include "zt_widgets/common/price_text.h"

namespace rodi {

namespace {

// The tag marks of a tile; the asset set has no pictures for them.
QLabel* historyTag(const char* name, const QString& text, QWidget* parent) {
    return orderLabel(text, name,
                      QStringLiteral("color: #2A6AB4; border: 1px solid #2A6AB4; border-radius: 4px;"
                                     " padding: 0 4px; font-size: 11px;"),
                      parent);
}

}  // namespace

std::pair<QString, QString> OrderHistoryTile::dateAndTime(const QString& orderCreationTimeLocal) {
    const std::optional<QDateTime> moment = zt_core::DateTimeUtils::parseDateTime(orderCreationTimeLocal);
    if (!moment || !moment->isValid()) return {orderCreationTimeLocal, QString()};
    return {zt_core::DateTimeUtils::displayOrderDate(*moment), zt_core::DateTimeUtils::displayOrderTime(*moment)};
}

OrderHistoryTile::OrderHistoryTile(const zt_core::OrderSummaryItem& item, std::function<void()> onTap, bool selected,
                                   QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)), selected_(selected) {
    setObjectName(QStringLiteral("orderHistoryTile"));
    setProperty("orderID", item.orderID);
    setCursor(Qt::PointingHandCursor);
    restyle();
    const auto [date, time] = dateAndTime(item.orderCreationTimeLocal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);

    auto* first = new QHBoxLayout;
    first->addWidget(orderLabel(item.orderID, "orderHistoryTileId",
                                      QStringLiteral("font-weight: 600; color: #1D1D1F; font-size: 14px;"), this));
    first->addStretch();
    auto* dateColumn = new QVBoxLayout;
    dateColumn->setSpacing(2);
    dateColumn->addWidget(orderLabel(date, "orderHistoryTileDate", QStringLiteral("color: #667085; font-size: 12px;"), this),
                          0, Qt::AlignRight);
    if (item.IRDSyncStatus == QLatin1String(kLocalUnsynced) || item.IRDSyncStatus == QLatin1String(kVoidPending)) {
        auto* badge = orderLabel(QStringLiteral("UNSYNCED"), "unsyncedBadge",
                                       QStringLiteral("color: #F79009; background: #FFF4E5; border: 1px solid #F79009;"
                                                      " border-radius: 4px; padding: 1px 6px; font-size: 10px;"),
                                       this);
        badge_ = badge;
        dateColumn->addWidget(badge, 0, Qt::AlignRight);
    }
    first->addLayout(dateColumn);
    column->addLayout(first);
    column->addWidget(orderLabel(time, "orderHistoryTileTime", QStringLiteral("color: #667085; font-size: 12px;"), this));

    auto* third = new QHBoxLayout;
    auto* price = new zt_widgets::PriceTextWrapper(OrderDetailFigures::listAmount(item.payableAmount), {}, this);
    price->setObjectName(QStringLiteral("orderHistoryTileAmount"));
    amount_ = price->priceText();
    third->addWidget(price);
    third->addStretch();
    third->setSpacing(0);
    if (item.discountTotalValue > 0) {
        discountTag_ = historyTag("discountTag", QStringLiteral("%"), this);
        third->addWidget(discountTag_);
    }
    if (item.customersIDs >= 1) {
        if (discountTag_) {
            third->addSpacing(6);
            tagGap_ = true;
        }
        customerTag_ = historyTag("customerTag", QStringLiteral("Customer"), this);
        third->addWidget(customerTag_);
    }
    column->addLayout(third);
}

void OrderHistoryTile::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    restyle();
}

void OrderHistoryTile::restyle() {
    setStyleSheet(QStringLiteral("#orderHistoryTile { background: white; border-radius: 8px; border: %1; }")
                      .arg(selected_ ? QStringLiteral("2px solid #9CC3EC") : QStringLiteral("1px solid #E4E7EC")));
}

void OrderHistoryTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

SearchOrderTile::SearchOrderTile(const zt_core::OrderSearchItem& item, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("searchOrderTile"));
    setProperty("orderID", item.orderId);
    const auto [date, time] = OrderHistoryTile::dateAndTime(item.orderCreationTimeLocal);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    auto* left = new QVBoxLayout;
    left->addWidget(orderLabel(item.orderId, "searchOrderTileId", QStringLiteral("font-weight: 600;"), this));
    left->addWidget(new zt_widgets::PriceTextWrapper(item.grossBill, {}, this));
    row->addLayout(left);
    row->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(orderLabel(date, "searchOrderTileDate", QStringLiteral("color: #667085;"), this), 0, Qt::AlignRight);
    right->addWidget(orderLabel(time, "searchOrderTileTime", QStringLiteral("color: #667085;"), this), 0, Qt::AlignRight);
    row->addLayout(right);
}

}  // namespace rodi

#include "moc_order_history_tile.cpp"
