/*
 * Holds the ids of orders closed in this process in one set behind a mutex; both functions lock
 * it, so they can be called from different threads.
 */
#include "zt_data_source/implementation/closed_dining_orders.h"

#include <mutex>
#include <set>

namespace zt_data_source {

namespace {

struct ClosedOrders {
    std::mutex lock;
    std::set<QString> ids;
};

ClosedOrders& closedOrders() {
    static ClosedOrders closed;
    return closed;
}

}  // namespace

void rememberClosedDiningOrder(const QString& orderId) {
    // An empty id is never stored, so diningOrderClosedHere answers false for it.
    if (orderId.isEmpty()) return;
    ClosedOrders& closed = closedOrders();
    const std::lock_guard<std::mutex> hold(closed.lock);
    closed.ids.insert(orderId);
}

bool diningOrderClosedHere(const QString& orderId) {
    ClosedOrders& closed = closedOrders();
    const std::lock_guard<std::mutex> hold(closed.lock);
    return closed.ids.count(orderId) != 0;
}

}  // namespace zt_data_source
