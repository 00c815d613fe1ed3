#pragma once

// The held-orders list's search over the rows already loaded (never a
// query): an order matches when its id, or its customer's first name or
// phone, contains the text, all lower-cased; list order is kept. The
// customer comes from the restore data, read once per held order id and kept
// with the lower-cased texts, since the search runs at every keystroke; an
// unreadable customer counts as none.

#include <vector>

#include <QHash>
#include <QString>

#include "zt_core/models/order/stored/hold_order.h"

namespace rodi {

class HoldOrderSearch {
public:
    // The positions in `orders` of the matches; an empty (trimmed) text keeps all.
    std::vector<std::size_t> filter(const std::vector<zt_core::HoldOrder>& orders, const QString& text);
    // A fresh list may carry a held order held again with another customer.
    void forget() { keys_.clear(); }

private:
    struct Keys {
        QString id;
        QString name;   // empty without a customer
        QString phone;
    };
    const Keys& keysOf(const zt_core::HoldOrder& order);

    QHash<QString, Keys> keys_;
};

}  // namespace rodi
