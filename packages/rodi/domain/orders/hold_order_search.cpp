/*
 * Matches a typed text against lower-cased keys of each order and returns positions in the
 * caller's list. The keys are built on first use and kept by order id until forget() is called,
 * which a caller must do when reloaded orders may carry changed customers.
 */
#include "rodi/domain/orders/hold_order_search.h"

#include "rodi/domain/orders/hold_order_restore_mapper.h"

namespace rodi {

std::vector<std::size_t> HoldOrderSearch::filter(const std::vector<zt_core::HoldOrder>& orders, const QString& text) {
    const QString query = text.trimmed().toLower();
    std::vector<std::size_t> kept;
    kept.reserve(orders.size());
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // An empty query keeps every position without building keys, so no restore data is parsed.
        if (query.isEmpty()) {
            kept.push_back(i);
            continue;
        }
        // The reference points into the hash and is used only before the next keysOf call, whose
        // insert could move the entries.
        const Keys& keys = keysOf(orders[i]);
        if (keys.id.contains(query) || keys.name.contains(query) || keys.phone.contains(query)) kept.push_back(i);
    }
    return kept;
}

const HoldOrderSearch::Keys& HoldOrderSearch::keysOf(const zt_core::HoldOrder& order) {
    auto it = keys_.find(order.orderID);
    if (it == keys_.end()) {
        Keys keys;
        keys.id = order.orderID.toLower();
        if (const auto customer = HoldOrderRestoreMapper::parse(order.restoreMeta, order.orderID).customer) {
            keys.name = customer->firstName.toLower();
            keys.phone = customer->phone.toLower();
        }
        it = keys_.insert(order.orderID, std::move(keys));
    }
    return *it;
}

}  // namespace rodi
