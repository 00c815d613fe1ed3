#pragma once

#include <functional>

#include <QFrame>

#include "zt_core/models/order/stored/order_detail_mapper.h"

class QLabel;

namespace rodi {

// One order of the history list: id, date and the "UNSYNCED" badge of a
// local copy; time; amount with the discount and customer tags. A selected
// tile has a light blue border.
class OrderHistoryTile : public QFrame {
    Q_OBJECT
public:
    OrderHistoryTile(const zt_core::OrderSummaryItem& item, std::function<void()> onTap, bool selected,
                     QWidget* parent = nullptr);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    QLabel* amountLabel() const { return amount_; }
    bool showsUnsyncedBadge() const { return badge_ != nullptr; }
    bool showsDiscountTag() const { return discountTag_ != nullptr; }
    bool showsCustomerTag() const { return customerTag_ != nullptr; }
    bool hasTagGap() const { return tagGap_; }

    // The date and time of "orderCreationTimeLocal"; the raw text and no time
    // when it does not read.
    static std::pair<QString, QString> dateAndTime(const QString& orderCreationTimeLocal);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void restyle();

    std::function<void()> onTap_;
    bool selected_;
    QLabel* amount_ = nullptr;
    QWidget* badge_ = nullptr;
    QWidget* discountTag_ = nullptr;
    QWidget* customerTag_ = nullptr;
    bool tagGap_ = false;
};

// One suggestion of the search box: id, gross bill, date and time.
class SearchOrderTile : public QFrame {
    Q_OBJECT
public:
    explicit SearchOrderTile(const zt_core::OrderSearchItem& item, QWidget* parent = nullptr);
};

}  // namespace rodi
