#pragma once

// The entity-wise sales report (sales per product, category, brand and the
// like): its request body, its reply rows and the report record of the page.

#include <vector>

#include "zt_core/json/record_fields.h"

namespace zt_core {

#define ZT_ENTITY_SALES_REQUEST_FIELDS(F)       \
    F(OptionalText, fromDate, "fromDate")       \
    F(OptionalText, toDate, "toDate")           \
    F(OptionalText, entityType, "entityType")   \
    F(OptionalText, storeID, "storeID")         \
    F(OptionalText, regionID, "regionID")       \
    F(OptionalText, salesType, "salesType")     \
    F(OptionalText, departmentID, "departmentID") \
    F(OptionalText, counterID, "counterID")     \
    F(OptionalText, channelID, "channelID")     \
    F(OptionalText, userID, "userID")

// Every entry is written, a field left unset as null. entityType is one of
// "PRODUCT", "CATEGORY", "BRAND", "MANUFACTURER", "INCOME_HEAD",
// "PRODUCT_GROUP"; salesType "REGULAR" or "NO_CHARGE".
struct EntitySalesRequest {
    ZT_ENTITY_SALES_REQUEST_FIELDS(ZT_FIELD_DECLARE)

    Json toJson() const;
};

// The row's fields in four runs, so that the reply row and the report row
// (which writes the product before the batch) list them once.
#define ZT_ENTITY_SALES_VARIANT_FIELDS(F) F(SafeInt<0>, variantID, "variantID")
#define ZT_ENTITY_SALES_BATCH_FIELDS(F)                 \
    F(SafeIntOrNone<0>, batchVariantID, "batchVariantID") \
    F(Text, batchVariantName, "batchVariantName")
#define ZT_ENTITY_SALES_PRODUCT_FIELDS(F)   \
    F(SafeInt<0>, productID, "productID")   \
    F(Text, productName, "productName")
#define ZT_ENTITY_SALES_REST_FIELDS(F)                               \
    F(Text, soldIn, "soldIn")                                        \
    F(SafeInt<0>, categoryID, "categoryID")                          \
    F(Text, categoryName, "categoryName")                            \
    F(SafeInt<0>, subCategoryID, "subCategoryID")                    \
    F(Text, subCategoryName, "subCategoryName")                      \
    F(SafeInt<0>, brandID, "brandID")                                \
    F(Text, brandName, "brandName")                                  \
    F(Text, sizeName, "sizeName")                                    \
    F(Text, colourName, "colourName")                                \
    F(Text, barcode, "barcode")                                      \
    F(Text, sku, "sku")                                              \
    F(Text, HSNOrSACCode, "HSNOrSACCode")                            \
    F(SafeInt<0>, manufacturerID, "manufacturerID")                  \
    F(Text, manufacturerName, "manufacturerName")                    \
    F(SafeInt<0>, incomeHead, "incomeHead")                          \
    F(SafeInt<0>, weightUnit, "weightUnit")                          \
    F(Real, MRP, "MRP")                                              \
    F(Real, totalCost, "totalCost")                                  \
    F(Real, orderCount, "orderCount")                                \
    F(Real, quantity, "quantity")                                    \
    F(Real, totalWeightSold, "totalWeightSold")                      \
    F(Real, sales, "sales")                                          \
    F(Real, discounts, "discounts")                                  \
    F(Real, netSales, "netSales")                                    \
    F(Real, taxes, "taxes")                                          \
    F(Real, charges, "charges")                                      \
    F(Real, total, "total")                                          \
    F(Real, voidQuantity, "voidQuantity")                            \
    F(Real, voidSales, "voidSales")                                  \
    F(Real, voidDiscounts, "voidDiscounts")                          \
    F(Real, voidNetSales, "voidNetSales")                            \
    F(Real, voidTaxes, "voidTaxes")                                  \
    F(Real, voidCharges, "voidCharges")                              \
    F(Real, voidAmount, "voidAmount")                                \
    F(Real, netQuantity, "netQuantity")                              \
    F(Real, totalVoidWeightSold, "totalVoidWeightSold")              \
    F(Real, netWeightSold, "netWeightSold")                          \
    F(Real, avgCost, "avgCost")                                      \
    F(Real, avgCostSale, "avgCostSale")                              \
    F(Real, avgProfitPerUnitVariant, "avgProfitPerUnitVariant")      \
    F(Real, avgProfitPerVariant, "avgProfitPerVariant")              \
    F(Real, avgVariantProfitPerc, "avgVariantProfitPerc")            \
    F(Real, totalProducts, "totalProducts")                          \
    F(Real, securityAmount, "securityAmount")                        \
    F(Real, refundAmount, "refundAmount")                            \
    F(Real, UPT, "UPT")                                              \
    F(Real, ATV, "ATV")

#define ZT_ENTITY_WISE_SALES_DTO_FIELDS(F) \
    ZT_ENTITY_SALES_VARIANT_FIELDS(F)      \
    ZT_ENTITY_SALES_BATCH_FIELDS(F)        \
    ZT_ENTITY_SALES_PRODUCT_FIELDS(F)      \
    ZT_ENTITY_SALES_REST_FIELDS(F)

// One reply row: identifiers cut a real toward zero (12.9 reads 12) and give
// 0 for what does not read; an absent or null batch is no batch, written null.
struct EntityWiseSalesDto {
    ZT_ENTITY_WISE_SALES_DTO_FIELDS(ZT_FIELD_DECLARE)

    static EntityWiseSalesDto fromJson(const Json& json);
    Json toJson() const;
};

// "data" holds the rows, or an object whose own "data" does; anything else
// gives no rows. Every row must be an object.
struct EntityWiseSalesResponse {
    std::vector<EntityWiseSalesDto> data;

    static EntityWiseSalesResponse fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_ENTITY_WISE_SALES_ITEM_FIELDS(F) \
    ZT_ENTITY_SALES_VARIANT_FIELDS(F)       \
    ZT_ENTITY_SALES_PRODUCT_FIELDS(F)       \
    ZT_ENTITY_SALES_BATCH_FIELDS(F)         \
    ZT_ENTITY_SALES_REST_FIELDS(F)

// One row of the report page: the reply row's values, written with the
// product before the batch.
struct EntityWiseSalesItem {
    ZT_ENTITY_WISE_SALES_ITEM_FIELDS(ZT_FIELD_DECLARE)

    static EntityWiseSalesItem fromDto(const EntityWiseSalesDto& dto);
    Json toJson() const;
};

struct EntityWiseSales {
    std::vector<EntityWiseSalesItem> data;

    Json toJson() const;
};

}  // namespace zt_core
