/*
 * Turns a page of the order list into one entry per order. The reader parses the list, passes it
 * through the merge and then checks the status flag; the writer gives back the merged orders, so
 * the follow-up orders do not reappear.
 */
#include "zt_core/models/order/answers/order_summary_response.h"

#include <QHash>

#include "zt_core/json/map_parse.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

std::vector<OrderSummaryDto> OrderSummaryResponse::mergeLinkedOrders(const std::vector<OrderSummaryDto>& summaries) {
    std::vector<OrderSummaryDto> orders;
    QHash<QString, std::size_t> positionOf;
    // Points into the caller's list, which stays unchanged for the whole call.
    std::vector<const OrderSummaryDto*> linked;
    for (const OrderSummaryDto& summary : summaries) {
        if (!summary.orderRefID.isEmpty()) {
            linked.push_back(&summary);
            continue;
        }
        const auto it = positionOf.constFind(summary.orderID);
        if (it == positionOf.constEnd()) {
            positionOf.insert(summary.orderID, orders.size());
            orders.push_back(summary);
        } else {
            orders[*it] = summary;
        }
    }
    // Runs after the first pass is complete, so a follow-up listed before its parent still finds
    // it, and a repeated parent cannot overwrite amounts already added. A parent of 100 with a
    // follow-up of 20 ends at 120.
    for (const OrderSummaryDto* follow : linked) {
        const auto it = positionOf.constFind(follow->orderRefID);
        if (it == positionOf.constEnd()) continue;
        OrderSummaryDto& parent = orders[*it];
        parent.netBill += follow->netBill;
        parent.grossBill += follow->grossBill;
        parent.payableAmount += follow->payableAmount;
        parent.discountTotalValue += follow->discountTotalValue;
    }
    return orders;
}

OrderSummaryResponse OrderSummaryResponse::fromJson(const Json& map) {
    OrderSummaryResponse r;
    const std::vector<OrderSummaryDto> read = MapParse::parse<std::vector<OrderSummaryDto>>(map, &OrderSummaryDto::fromJson);
    r.data = mergeLinkedOrders(read);
    if (const Json* status = MapParse::lookup(map, "status"); status && !status->is_boolean()) {
        throw JsonReadError("Expected a boolean under key : status");
    }
    return r;
}

Json OrderSummaryResponse::toJson() const {
    Json j = Json::object();
    j["data"] = field::listToJson(data);
    return j;
}

}  // namespace zt_core
