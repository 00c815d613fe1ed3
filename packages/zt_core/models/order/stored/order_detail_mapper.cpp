#include "zt_core/models/order/stored/order_detail_mapper.h"

#include <algorithm>

#include "zt_core/models/order/stored/order_detail_mapping.h"

namespace zt_core {

OrderDetail OrderDetailMapper::toDomain(const OrderDetailResponse& response) {
    OrderDetail d;
    if (response.orderSummary) d.summary = OrderDetailMapping::summary(*response.orderSummary);

    std::optional<std::size_t> singles;
    for (const OrderItemDetailDto& dto : response.orderDetail) {
        OrderDetailItem line = OrderDetailMapping::item(dto);
        auto group = d.items.end();
        if (line.bundleId) {
            group = std::find_if(d.items.begin(), d.items.end(),
                                 [&](const GroupedOrderDetailItem& g) { return g.bundleId == line.bundleId; });
        } else if (singles) {
            group = d.items.begin() + static_cast<std::ptrdiff_t>(*singles);
        }
        if (group == d.items.end()) {
            GroupedOrderDetailItem g;
            if (line.bundleId) {
                g.bundleId = line.bundleId;
                g.bundleName = line.bundleName;
                g.bundlePrice = line.bundlePrice;
                g.bundleQuantity = line.bundleQuantity;
                g.displayBundleItemsOnInvoice = line.displayBundleItemsOnInvoice;
            } else {
                singles = d.items.size();
            }
            d.items.push_back(std::move(g));
            group = d.items.end() - 1;
        }
        group->items.push_back(std::move(line));
    }

    for (const OrderPaymentDto& p : response.orderPayment) d.payments.push_back(OrderDetailMapping::payment(p));
    if (response.customerInfo) d.customer = OrderDetailMapping::customer(*response.customerInfo);
    return d;
}

}  // namespace zt_core
