#include "rodi/domain/orders/hold_order_search.h"

#include "rodi/domain/orders/hold_order_restore_mapper.h"

namespace rodi {

std::vector<zt_core::HoldOrder> HoldOrderSearch::filter(const std::vector<zt_core::HoldOrder>& orders,
                                                        const QString& text) {
    const QString query = text.trimmed().toLower();
    if (query.isEmpty()) return orders;
    std::vector<zt_core::HoldOrder> kept;
    for (const zt_core::HoldOrder& order : orders) {
        bool matches = order.orderID.toLower().contains(query);
        if (!matches) {
            const std::optional<zt_core::SelectedCustomer>& customer = customerOf(order);
            matches = customer && (customer->firstName.toLower().contains(query) || customer->phone.toLower().contains(query));
        }
        if (matches) kept.push_back(order);
    }
    return kept;
}

const std::optional<zt_core::SelectedCustomer>& HoldOrderSearch::customerOf(const zt_core::HoldOrder& order) {
    auto it = customers_.find(order.orderID);
    if (it == customers_.end()) {
        it = customers_.insert(order.orderID, HoldOrderRestoreMapper::parse(order.restoreMeta, order.orderID).customer);
    }
    return *it;
}

}  // namespace rodi
