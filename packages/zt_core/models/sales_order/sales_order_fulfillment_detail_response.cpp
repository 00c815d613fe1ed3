/*
 * Reads one fulfilment with its delivered lines, sums their money and gathers bundle lines into
 * groups. Totals are computed from the lines at each call, except that a summary, when present,
 * decides the gross bill.
 */
#include "zt_core/models/sales_order/sales_order_fulfillment_detail_response.h"

#include <QHash>

namespace zt_core {

ZT_DEFINE_FROM_JSON(FulfillmentDetailItem, ZT_FULFILLMENT_DETAIL_ITEM_FIELDS)
ZT_DEFINE_FROM_JSON_UNDER(SalesOrderFulfillmentDetailResponse, ZT_SALES_ORDER_FULFILLMENT_DETAIL_RESPONSE_FIELDS, "data")

std::vector<FulfillmentDetailItemGroup> FulfillmentDetailItemGroup::group(const std::vector<FulfillmentDetailItem>& lines) {
    std::vector<FulfillmentDetailItemGroup> out;
    QHash<QString, std::size_t> position;
    for (const FulfillmentDetailItem& line : lines) {
        // The bundle id decides here, not the instance, so a bundle line without an instance is
        // still grouped: bundle 7 gets the key 7:-1.
        if (line.bundleID <= 0) {
            out.push_back({0, std::nullopt, {line}});
            continue;
        }
        const QString key = QString::number(line.bundleID) + QLatin1Char(':') + QString::number(line.bundleSubID);
        const auto known = position.constFind(key);
        if (known != position.cend()) {
            out[*known].lines.push_back(line);
        } else {
            // Stores the index the new group is about to take; later lines with the same key join
            // it even when other lines come between.
            position.insert(key, out.size());
            out.push_back({line.bundleID, line.bundleName, {line}});
        }
    }
    return out;
}

double FulfillmentDetailItemGroup::itemSales() const {
    double sum = 0;
    for (const FulfillmentDetailItem& line : lines) sum += line.itemSales;
    return sum;
}

double SalesOrderFulfillmentDetailResponse::totalCharge() const {
    double sum = 0;
    for (const FulfillmentDetailItem& line : items) sum += line.totalChargeValue;
    return sum;
}

double SalesOrderFulfillmentDetailResponse::totalDiscount() const {
    double sum = 0;
    for (const FulfillmentDetailItem& line : items) sum += line.discountTotalValue;
    return sum;
}

double SalesOrderFulfillmentDetailResponse::totalTax() const {
    double sum = 0;
    for (const FulfillmentDetailItem& line : items) sum += line.totalTaxValue;
    return sum;
}

double SalesOrderFulfillmentDetailResponse::netBill() const {
    double sum = 0;
    for (const FulfillmentDetailItem& line : items) sum += line.itemSales;
    return sum;
}

double SalesOrderFulfillmentDetailResponse::grossBill() const {
    if (summary) return summary->grossFulfillmentValue;
    // Used only without a summary: sales 100, tax 18, charges 5 and discount 10 give 113.
    return netBill() + totalTax() + totalCharge() - totalDiscount();
}

std::vector<FulfillmentDetailItemGroup> SalesOrderFulfillmentDetailResponse::groupedItems() const {
    return FulfillmentDetailItemGroup::group(items);
}

}  // namespace zt_core
