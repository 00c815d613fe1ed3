#pragma once

// The return state at the bottom of a sales order's detail: the cards of the
// chooser that asks what is being returned, and the timeline of the order's
// returns. Back-office texts (approver, remarks, ids) are plain text.

#include <functional>
#include <vector>

#include <QFrame>

#include "rodi/app/ui/sales_documents/sales_order/sales_order_tiles.h"
#include "rodi/domain/sales_documents/sales_order/sales_order_returns.h"

class QLabel;

namespace rodi {

class SalesStatusChip;

// One white card per return source: the kind's icon, its title and stage
// chip, the explanation, the reference and the subtitle when present, and at
// the right the units and a chevron. A click, or Enter or Space while it has
// the focus, runs `onChoose` with the source.
class ReturnSourceCard : public SalesTapCard {
    Q_OBJECT
public:
    ReturnSourceCard(ReturnSource source, std::function<void(const ReturnSource&)> onChoose, QWidget* parent = nullptr);

    const ReturnSource& source() const { return source_; }
    QLabel* title() const { return title_; }
    QLabel* quantity() const { return quantity_; }
    // None when the source has no reference.
    QLabel* reference() const { return reference_; }
    SalesStatusChip* stage() const { return stage_; }

private:
    ReturnSource source_;
    QLabel* title_ = nullptr;
    QLabel* quantity_ = nullptr;
    QLabel* reference_ = nullptr;
    SalesStatusChip* stage_ = nullptr;
};

// "Return orders" with the number of returns, then one row per return with
// its rail (dot and line) and card; nothing at all without returns. At most
// 560 points wide, at the start edge.
class SalesOrderReturnsTimeline : public QFrame {
    Q_OBJECT
public:
    // `waiting`: the returns whose paid refund waits in the outbox
    // (ProcessReturnPosting::watchWaiting), each marked on its card.
    explicit SalesOrderReturnsTimeline(const std::vector<zt_core::SalesOrderReturn>& returns, QWidget* parent = nullptr,
                                       const std::map<QString, KeptRefund>& waiting = {});

    // The rows as drawn, for whoever checks them.
    const std::vector<ReturnTimelineRow>& rows() const { return rows_; }

private:
    std::vector<ReturnTimelineRow> rows_;
};

}  // namespace rodi
