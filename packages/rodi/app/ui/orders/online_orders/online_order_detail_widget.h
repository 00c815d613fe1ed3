#pragma once

// One online order in full: its id and time, its total with the action row,
// the aggregator id and remarks, the customer and the rider, the status
// history, the lines with their modifiers and the price breakdown. The
// online orders page shows it beside the list, the single order page as its
// body. Every text that came with the order (names, remarks, addresses,
// rider) is shown as plain text.

#include <functional>

#include <QWidget>

#include "rodi/domain/enums/online_order_enums.h"
#include "rodi/domain/models/online_order_ui_model.h"
#include "zt_core/models/sale/amount_detail.h"

class QVBoxLayout;

namespace rodi {

class OnlineOrderDetailWidget;

// What the hosting page does for the view's buttons, and the buttons it
// gives the view's action row.
struct OnlineOrderDetailCallbacks {
    std::function<void()> onAccept;
    std::function<void()> onReject;
    std::function<void(const QString& actionName)> onAction;
    std::function<QWidget*(OnlineOrderDetailWidget& view, bool fullWidth)> buildActions;
};

class OnlineOrderDetailWidget : public QWidget {
    Q_OBJECT
public:
    OnlineOrderDetailWidget(OnlineOrderUiModel order, QString orderIdText, OnlineOrderType source,
                            OnlineOrderDetailCallbacks callbacks, QWidget* parent = nullptr);

    // A new detail of the same or another order; another order renews the
    // amounts and clears the tracker flag.
    void setOrder(OnlineOrderUiModel order, QString orderIdText);

    const OnlineOrderUiModel& order() const { return order_; }
    OnlineOrderType source() const { return source_; }
    const OnlineOrderDetailCallbacks& callbacks() const { return callbacks_; }
    const zt_core::AmountDetail& amountDetail() const { return amountDetail_; }
    // Set by the marketplace tracker; enables a marketplace "Create Invoice".
    bool trackerConfirmed() const { return trackerConfirmed_; }
    void setTrackerConfirmed(bool confirmed);
    bool isLargeLayout() const { return large_; }

    // The status buttons of the amount row (compact) and, on small screens,
    // below it at full width, when the page gives none of its own.
    using ActionRowBuilder = std::function<QWidget*(OnlineOrderDetailWidget& view, bool fullWidth)>;
    static ActionRowBuilder& actionRowBuilder();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildAmountRow();
    QWidget* buildOrderMeta();
    QWidget* buildContactSection(bool withRider);
    QWidget* buildItemList();
    QWidget* buildSingleItem(const OnlineOrderItemUi& line);
    bool windowIsLarge() const;

    OnlineOrderUiModel order_;
    QString orderIdText_;
    OnlineOrderType source_;
    OnlineOrderDetailCallbacks callbacks_;
    zt_core::AmountDetail amountDetail_;
    bool trackerConfirmed_ = false;
    bool large_ = true;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

// The status history: a title, then each status with its time, joined by a
// dotted line. No entries: it takes no room.
class OrderStatusTimeline : public QWidget {
    Q_OBJECT
public:
    OrderStatusTimeline(const std::vector<OrderStatusInfo>& entries, bool large, QWidget* parent = nullptr);
    // The time text as the order date " | " the order time when it parses,
    // else as received.
    static QString timeText(const QString& time);
};

}  // namespace rodi
