#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/models/order/stored/order_dto.h"

class QWidget;

namespace rodi {

// The check before a table order opens: true when the current user may open
// it alone (no restriction, no billing user, the billing user, an Admin or a
// Manager); otherwise an Admin or Manager authorises in the "Order Locked"
// dialog. False when it was dismissed, or when the screen went away.
struct TableOrderAccessGate {
    static QCoro::Task<bool> ensure(QWidget* context, zt_core::OrderDTO order);
};

// The localised text of an online-order status; a status without a key is
// shown as it came.
struct OnlineOrderStatuses {
    static QString getLocalizedStatus(QWidget* context, const QString& status);
};

}  // namespace rodi
