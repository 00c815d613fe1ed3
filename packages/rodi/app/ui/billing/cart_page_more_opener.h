#pragma once

// The retail cart page's "More": the billing screen's cart sheet over the
// screen's own state. What it answers other than "Proforma Invoice"
// (discounts, charges, a loyalty redemption) is applied to the sale as the
// billing screen applies it; "Proforma Invoice" goes back to the cart page,
// which starts its own proforma flow.

#include <functional>
#include <optional>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

class QWidget;

namespace rodi {

class BillingPageState;

std::function<QCoro::Task<std::optional<QString>>(QWidget*)> cartPageMoreOpener(QPointer<BillingPageState> page);

}  // namespace rodi
