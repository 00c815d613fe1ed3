#pragma once

// The least of the refund screens the order detail opens: the item-wise
// refund page lists the order's active lines with the quantities to start
// from; the refunded section lists the lines already refunded. Choosing
// quantities and booking the refund belong to the refund screens proper.

#include <map>
#include <vector>

#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/order_detail.h"

namespace rodi {

class RefundItemSelectionPage : public QWidget {
    Q_OBJECT
public:
    // Pushes the page for the order; a marketplace return passes the
    // quantities to preselect by product id and the reverse flag.
    static QCoro::Task<QVariant> navigate(QWidget* context, zt_core::OrderDetail detail,
                                          std::map<qint64, double> preselectByProductId = {},
                                          bool unicommerceReverse = false);

    RefundItemSelectionPage(zt_core::OrderDetail detail, std::map<qint64, double> preselect, bool unicommerceReverse,
                            QWidget* parent = nullptr);
    const std::map<qint64, double>& preselected() const { return preselect_; }
    const zt_core::OrderDetail& detail() const { return detail_; }

private:
    zt_core::OrderDetail detail_;
    std::map<qint64, double> preselect_;
};

// The lines already refunded, with their refunded quantities.
class RefundDetailsSection : public QWidget {
    Q_OBJECT
public:
    RefundDetailsSection(const zt_core::OrderDetail& detail, const std::vector<zt_core::GroupedOrderDetailItem>& refunded,
                         bool onlyRefunded, QWidget* parent = nullptr);
};

}  // namespace rodi
