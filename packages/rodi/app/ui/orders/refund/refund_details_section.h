#pragma once

// The block of an order's detail that tells what was refunded: the amount,
// and each refunded line with its quantity, amount, time and employee. Open
// when the whole order is refunded; otherwise folded under a heading.

#include <vector>

#include <QWidget>

#include "zt_core/models/order/stored/order_detail.h"

namespace rodi {

class RefundDetailsSection : public QWidget {
    Q_OBJECT
public:
    RefundDetailsSection(const zt_core::OrderDetail& detail, const std::vector<zt_core::GroupedOrderDetailItem>& refunded,
                         bool fullyRefunded, QWidget* parent = nullptr);

    // The summary's refunded amount, else what the negative payment rows gave back.
    static double refundAmountOf(const zt_core::OrderDetail& detail);
    // A bundle counts once, lines outside bundles each.
    static int refundedItemCount(const std::vector<zt_core::GroupedOrderDetailItem>& refunded);
    // "2Kg × Rice": the quantity without decimals when whole, the unit's short name.
    static QString lineText(const zt_core::OrderDetailItem& line);
    static QString trailText(const zt_core::OrderDetailItem& line);
};

}  // namespace rodi
