#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/sales_order/sales_order_fulfillment.h"

namespace zt_core {

// A bundle instance that is absent reads -1, not 0, so the lines of a bundle
// sent without instances still group together.
#define ZT_FULFILLMENT_DETAIL_ITEM_FIELDS(F)                         \
    F(Text, productName, "productName")                              \
    F(TextOrNull, soldIn, "soldIn")                                  \
    F(Real, productActualPrice, "productActualPrice")                \
    F(NumberOrZero, fulfilledQuantity, "fulfilledQuantity")          \
    F(NumberOrZero, quantityReturned, "quantityReturned")            \
    F(Real, itemSales, "itemSales")                                  \
    F(Real, totalTaxValue, "totalTaxValue")                          \
    F(Real, totalChargeValue, "totalChargeValue")                    \
    F(Real, discountTotalValue, "discountTotalValue")                \
    F(TextOrNull, taxNames, "taxNames")                              \
    F(NumberAsIntOr<0>, bundleID, "bundleID")                        \
    F(NumberAsIntOr<-1>, bundleSubID, "bundleSubID")                 \
    F(TextOrNull, bundleName, "bundleName")                          \
    F(Checked<field::NumberAsIntOr<0>>, productID, "productID")      \
    F(Checked<field::NumberAsIntOr<0>>, orderSubID, "orderSubID")    \
    F(Checked<field::NumberAsIntOr<0>>, fulfillmentSubID, "fulfillmentSubID") \
    F(Checked<field::NumberAsIntOr<0>>, batchVariantID, "batchVariantID") \
    F(Checked<field::NumberOrZero>, quantityOrdered, "quantityOrdered")

// One delivered line of a fulfilment with its money.
struct FulfillmentDetailItem {
    ZT_FULFILLMENT_DETAIL_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static FulfillmentDetailItem fromJson(const Json& json);
};

// The delivered lines of one bundle instance, or one plain line (bundle id 0).
struct FulfillmentDetailItemGroup {
    qint64 bundleID = 0;
    std::optional<QString> bundleName;
    std::vector<FulfillmentDetailItem> lines;

    static std::vector<FulfillmentDetailItemGroup> group(const std::vector<FulfillmentDetailItem>& lines);
    double itemSales() const;
};

#define ZT_SALES_ORDER_FULFILLMENT_DETAIL_RESPONSE_FIELDS(F)        \
    F(RecordWhenObject<SalesOrderFulfillment>, summary, "summary") \
    F(LenientList<FulfillmentDetailItem>, items, "detail")

// One fulfilment in full, read from the body's "data" object.
struct SalesOrderFulfillmentDetailResponse {
    ZT_SALES_ORDER_FULFILLMENT_DETAIL_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static SalesOrderFulfillmentDetailResponse fromJson(const Json& body);

    double totalCharge() const;
    double totalDiscount() const;
    double totalTax() const;
    double netBill() const;
    // The summary's gross value when there is a summary (even 0), else the
    // lines' sales, taxes and charges less their discounts.
    double grossBill() const;
    std::vector<FulfillmentDetailItemGroup> groupedItems() const;
};

}  // namespace zt_core
