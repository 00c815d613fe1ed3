/*
 * Writes the product sales request by hand, generates the reply's JSON readers and writers from
 * the field lists, and copies a reply row into the row the screen keeps.
 */
#include "zt_core/models/report/product_sales_report.h"

namespace zt_core {

Json ProductSalesRequest::toJson() const {
    Json out = Json::object();
    out["fromDate"] = fromDate;
    out["toDate"] = toDate;
    out["storeID"] = storeID;
    out["category"] = category;
    out["manufacturerID"] = manufacturerID;
    out["brand"] = brand;
    out["regionID"] = "ALL";
    out["userID"] = userID;
    out["showRawProductsOnly"] = showRawProductsOnly;
    out["billingUsername"] = billingUsername;
    return out;
}

ZT_DEFINE_FROM_JSON(ProductSummaryDto, ZT_PRODUCT_SUMMARY_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ProductSummaryDto, ZT_PRODUCT_SUMMARY_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ProductSummaryResponse, ZT_PRODUCT_SUMMARY_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(ProductSummaryResponse, ZT_PRODUCT_SUMMARY_RESPONSE_FIELDS)

ProductSummaryItem ProductSummaryItem::fromDto(const ProductSummaryDto& in) {
    ProductSummaryItem out;
    // The copy macro works on locals called in and out, so neither can be renamed alone. productID
    // is not in this list and is dropped here.
    ZT_PRODUCT_SUMMARY_ITEM_FIELDS(ZT_FIELD_COPY)
    return out;
}

}  // namespace zt_core
