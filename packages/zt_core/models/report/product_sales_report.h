#pragma once

// The product-wise sales report: its request body and its reply of product rows.

#include <vector>

#include <QString>

#include "zt_core/json/record_fields.h"
#include "zt_core/json/record_fields.h"

namespace zt_core {

// -1 stands for all categories, manufacturers or brands; "All" for every
// billing user. "regionID" is always "ALL" and no field.
struct ProductSalesRequest {
    QString fromDate;
    QString toDate;
    QString storeID;
    qint64 category = -1;
    qint64 manufacturerID = -1;
    qint64 brand = -1;
    QString userID;
    bool showRawProductsOnly = false;
    QString billingUsername = QStringLiteral("All");

    Json toJson() const;
};

// What the report screen keeps of a row: all but the product id.
#define ZT_PRODUCT_SUMMARY_ITEM_FIELDS(F)               \
    F(Text, productName, "productName")                 \
    F(Text, brandName, "brandName")                     \
    F(Text, barcode, "barcode")                         \
    F(Text, unitName, "unitName")                       \
    F(Text, category, "category")                       \
    F(Text, manufacturerName, "manufacturerName")       \
    F(Real, netSales, "netSales")                       \
    F(Real, grossSales, "grossSales")                   \
    F(Real, NCCount, "NCCount")                         \
    F(Real, NCAmount, "NCAmount")                       \
    F(Real, orderCount, "orderCount")                   \
    F(Real, variantCount, "variantCount")               \
    F(Real, inventryLevel, "inventryLevel")             \
    F(Real, orderRegularValue, "orderRegularValue")     \
    F(Real, avgSellingPrice, "avgSellingPrice")         \
    F(Real, avgProfitPerVariant, "avgProfitPerVariant")

#define ZT_PRODUCT_SUMMARY_DTO_FIELDS(F) \
    F(Int, productID, "productID")       \
    ZT_PRODUCT_SUMMARY_ITEM_FIELDS(F)

// One product row ("inventryLevel" is the back office's spelling).
struct ProductSummaryDto {
    ZT_PRODUCT_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static ProductSummaryDto fromJson(const Json& json);
    Json toJson() const;
};

// Sales of one product, as the report screen shows them.
struct ProductSummaryItem {
    ZT_PRODUCT_SUMMARY_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static ProductSummaryItem fromDto(const ProductSummaryDto& row);
};

#define ZT_PRODUCT_SUMMARY_RESPONSE_FIELDS(F)     \
    F(Int, totalOrderCount, "totalOrderCount")    \
    F(Real, avgProductQty, "avgProductQty")       \
    F(Real, avgOrderValue, "avgOrderValue")       \
    F(Real, totalRegularQty, "totalRegularQty")   \
    F(ListOrEmpty<ProductSummaryDto>, data, "data")

struct ProductSummaryResponse {
    ZT_PRODUCT_SUMMARY_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static ProductSummaryResponse fromJson(const Json& json);
    Json toJson() const;
};

// The report page's rows; the reply's totals are not kept.
struct ProductSummary {
    std::vector<ProductSummaryItem> data;
};

}  // namespace zt_core
