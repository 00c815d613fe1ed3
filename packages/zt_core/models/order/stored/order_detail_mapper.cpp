/*
 * Converts order answers into the structures the screens hold. For an order detail, each record
 * goes through OrderDetailMapping first, then groupLines filters, groups and merges the converted
 * lines and works out a bundle count for each group. Order history rows reuse the same summary
 * conversion, and search rows are copied field by field.
 */
#include "zt_core/models/order/stored/order_detail_mapper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "zt_core/models/order/stored/order_detail_mapping.h"
#include "zt_core/models/order/stored/order_lines.h"

namespace zt_core {

namespace {

using GroupKey = std::pair<std::optional<qint64>, std::optional<qint64>>;

// A sub-id without a bundle id is ignored here, so such a line joins the group of lines outside
// bundles.
GroupKey groupKeyOf(const OrderDetailItem& line) {
    if (!line.bundleId) return {std::nullopt, std::nullopt};
    return {line.bundleId, line.bundleSubId};
}

// Takes the smallest count because a bundle stands only while all its parts do: lines with 2 and 3
// bundles left give 2. When no line has any left, as in a fully voided group, the first line's own
// bundle count is used, then its applied count, else none. The list must not be empty.
std::optional<qint64> groupBundleQuantity(const std::vector<OrderDetailItem>& lines) {
    std::optional<qint64> fewest;
    for (const OrderDetailItem& line : lines) {
        if (line.quantityOrdered <= 0) continue;
        const qint64 standing = OrderDetailMapper::deriveRemainingBundleQuantity(line);
        if (standing > 0 && (!fewest || standing < *fewest)) fewest = standing;
    }
    if (fewest) return fewest;
    const OrderDetailItem& first = lines.front();
    if (const std::optional<qint64> quantity = first.effectiveBundleQuantity()) return quantity;
    const qint64 applied = first.effectiveBundleAppliedQuantity();
    if (applied >= 1) return applied;
    return std::nullopt;
}

}  // namespace

bool OrderDetailMapper::keepsLine(const OrderDetailItem& line) {
    if (line.quantityOrdered > 0 || line.voidQuantity > 0 || line.isVoid) return true;
    // Outside a bundle a negative quantity alone does not keep a line.
    return (line.bundleId || line.bundleSubId) && line.quantityOrdered < 0;
}

// With 3 bundles, 4 units left and 2 voided, the line began with 6 units, so one bundle held 2 and
// 4 / 2 = 2 bundles stand. Voided units must be added back first; 4 / 3 units per bundle would
// give 3.
qint64 OrderDetailMapper::deriveRemainingBundleQuantity(const OrderDetailItem& line) {
    std::optional<qint64> bundles = line.effectiveBundleQuantity();
    if (!bundles) {
        const qint64 applied = line.effectiveBundleAppliedQuantity();
        if (applied >= 1) bundles = applied;
    }
    if (!bundles || *bundles <= 0) return 0;
    const double ordered = line.quantityOrdered + line.voidQuantity;
    // Also keeps the divisor below from being 0, and gives 0 for a line whose quantities sum to a
    // negative.
    if (ordered <= 0) return 0;
    const double perBundle = ordered / static_cast<double>(*bundles);
    if (perBundle <= 0) return 0;
    return static_cast<qint64>(std::llround(line.quantityOrdered / perBundle));
}

std::vector<GroupedOrderDetailItem> OrderDetailMapper::groupLines(const std::vector<OrderDetailItem>& lines) {
    std::vector<GroupKey> keys;
    std::vector<std::vector<OrderDetailItem>> members;
    for (const OrderDetailItem& line : lines) {
        if (!keepsLine(line)) continue;
        const GroupKey key = groupKeyOf(line);
        // A linear search over a plain list keeps the groups in the order they are first met,
        // which a sorted map would lose. The keys and members lists grow together, so one index
        // serves both.
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) {
            keys.push_back(key);
            members.push_back({line});
        } else {
            members[static_cast<std::size_t>(at - keys.begin())].push_back(line);
        }
    }

    std::vector<GroupedOrderDetailItem> groups;
    groups.reserve(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A key is only added along with its first line, so no member list is empty here. Name,
        // price and invoice flag are then taken from the first merged line and stand for the whole
        // group.
        std::vector<OrderDetailItem> merged = OrderLines::mergeSameProducts(members[i]);
        const OrderDetailItem& first = merged.front();
        GroupedOrderDetailItem g;
        g.bundleId = keys[i].first;
        g.bundleSubId = keys[i].second;
        g.bundleName = first.bundleName;
        g.bundlePrice = first.bundlePrice;
        g.bundleQuantity = groupBundleQuantity(merged);
        g.displayBundleItemsOnInvoice = first.displayBundleItemsOnInvoice;
        g.items = std::move(merged);
        groups.push_back(std::move(g));
    }
    return groups;
}

OrderDetail OrderDetailMapper::toDomain(const OrderDetailResponse& response) {
    OrderDetail d;
    if (response.orderSummary) d.summary = OrderDetailMapping::summary(*response.orderSummary);

    std::vector<OrderDetailItem> lines;
    lines.reserve(response.orderDetail.size());
    for (const OrderItemDetailDto& dto : response.orderDetail) lines.push_back(OrderDetailMapping::item(dto));
    d.items = groupLines(lines);

    for (const OrderPaymentDto& p : response.orderPayment) d.payments.push_back(OrderDetailMapping::payment(p));
    // The customer is set either way, so a reader must look at its texts, not at the optional, to
    // learn whether there was one.
    d.customer = response.customerInfo ? OrderDetailMapping::customer(*response.customerInfo) : OrderCustomerInfo{};
    return d;
}

OrderSummary OrderSummaryMapper::toDomain(const OrderSummaryResponse& response) {
    OrderSummary out;
    out.items.reserve(response.data.size());
    for (const OrderSummaryDto& row : response.data) {
        OrderSummaryItem item = OrderDetailMapping::summary(row);
        // The shared conversion copies both fields, so they are reset after it, not before.
        item.voidAmount = 0;
        item.IRNNumber.clear();
        out.items.push_back(std::move(item));
    }
    return out;
}

OrderSearchList OrderSearchMapper::toDomain(const OrderSearchResponse& response) {
    OrderSearchList out;
    out.items.reserve(response.data.size());
    for (const OrderSearchDto& row : response.data) {
        // Filled by position, so the values must stay in the order in which OrderSearchItem
        // declares its fields.
        out.items.push_back(OrderSearchItem{row.storeID, row.orderID, row.orderCreationTimeLocal, row.grossBill});
    }
    return out;
}

}  // namespace zt_core
