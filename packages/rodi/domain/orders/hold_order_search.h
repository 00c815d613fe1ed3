#pragma once

// The held-orders list's search over the rows already loaded (never a
// query): an order matches when its id, or its customer's first name or
// phone, contains the text, all lower-cased; list order is kept. The customer
// comes from the restore data, read once per held order id and kept, since
// the search runs at every keystroke; an unreadable customer counts as none.

#include <optional>
#include <vector>

#include <QHash>
#include <QString>

#include "zt_core/models/customer/selected_customer.h"
#include "zt_core/models/order/stored/hold_order.h"

namespace rodi {

class HoldOrderSearch {
public:
    // An empty (trimmed) text keeps every order.
    std::vector<zt_core::HoldOrder> filter(const std::vector<zt_core::HoldOrder>& orders, const QString& text);
    // A fresh list may carry a held order held again with another customer.
    void forget() { customers_.clear(); }

private:
    const std::optional<zt_core::SelectedCustomer>& customerOf(const zt_core::HoldOrder& order);

    QHash<QString, std::optional<zt_core::SelectedCustomer>> customers_;
};

}  // namespace rodi
