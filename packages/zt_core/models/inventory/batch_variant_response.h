/*
 * Describes one page of batch variants and the rows in it. A page can be read in two ways, from a
 * parsed Json through fromJson or from its raw text through fromPageText, which hands the rows to
 * BatchVariantDTO::fromTextValue. Both ways rest on the same field lists, which also declare the
 * members, so a field is added in one place.
 */
#pragma once

#include <optional>
#include <string_view>

#include "zt_core/json/record_fields.h"

namespace zt_core {

// A forward declaration is enough here because the class is only named in a reference parameter;
// code that builds or uses such a value needs the full header.
class JsonTextValue;  // json_parse.h

// Member names and JSON keys are the same in each row, but only the quoted key belongs to the
// exchange format. It has to stay letter for letter, with the double l of "fullfillmentActiveDays"
// and the capitals of "MRP". The numbered attributes have gaps (3, 5 and 8, for example), and
// voucherCode stands between 16 and 18, so an attribute can't be found by counting rows.
// costPerUnit is a Real although inventoryCost, MRP and sellingPrice are Text: those three need
// converting before any arithmetic.
#define ZT_BATCH_VARIANT_DTO_FIELDS(F)                                     \
    F(Int, batchVariantID, "batchVariantID")                               \
    F(Text, batchVariantName, "batchVariantName")                          \
    F(Int, productID, "productID")                                         \
    F(Int, variantID, "variantID")                                         \
    F(Text, productName, "productName")                                    \
    F(Text, variantName, "variantName")                                    \
    F(Text, barcode, "barcode")                                            \
    F(Text, serialNumber, "serialNumber")                                  \
    F(Text, remarks, "remarks")                                            \
    F(Text, manufacturingDate, "manufacturingDate")                        \
    F(Text, expiryDate, "expiryDate")                                      \
    F(Text, inventory, "inventory")                                        \
    F(Text, inventoryCost, "inventoryCost")                                \
    F(Text, MRP, "MRP")                                                    \
    F(Text, sellingPrice, "sellingPrice")                                  \
    F(Text, prodBatchImageLocation, "prodBatchImageLocation")              \
    F(Int, linkedProductID, "linkedProductID")                             \
    F(Int, linkedVariantID, "linkedVariantID")                             \
    F(Int, linkedBatchVariantID, "linkedBatchVariantID")                   \
    F(Text, attribute1, "attribute1")                                      \
    F(Text, attribute2, "attribute2")                                      \
    F(Text, attribute4, "attribute4")                                      \
    F(Text, attribute6, "attribute6")                                      \
    F(Text, attribute7, "attribute7")                                      \
    F(Text, attribute9, "attribute9")                                      \
    F(Text, attribute10, "attribute10")                                    \
    F(Text, attribute11, "attribute11")                                    \
    F(Text, attribute12, "attribute12")                                    \
    F(Text, attribute13, "attribute13")                                    \
    F(Text, attribute14, "attribute14")                                    \
    F(Text, attribute15, "attribute15")                                    \
    F(Text, attribute16, "attribute16")                                    \
    F(Text, voucherCode, "voucherCode")                                    \
    F(Text, attribute18, "attribute18")                                    \
    F(Int, enableReturn, "enableReturn")                                   \
    F(Int, returnPeriod, "returnPeriod")                                   \
    F(Text, returnPeriodStartReference, "returnPeriodStartReference")      \
    F(Int, enableExchange, "enableExchange")                               \
    F(Int, exchangePeriod, "exchangePeriod")                               \
    F(Text, exchangeConfiguration, "exchangeConfiguration")                \
    F(Text, fullfillmentActiveDays, "fullfillmentActiveDays")              \
    F(Text, SOFulfillmentExceptionDates, "SOFulfillmentExceptionDates")    \
    F(Real, costPerUnit, "costPerUnit")

// One batch variant of the catalogue download. Stock and prices come as
// decimal texts ("MRP" upper-case) and are kept as texts; the row carries only
// some of the twenty attributes.
struct BatchVariantDTO {
    // Expands to one member for each row, in row order, so reordering the list also changes the
    // order of any positional initialisation.
    ZT_BATCH_VARIANT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static BatchVariantDTO fromJson(const Json& json);
    // The same record, read from the page text's own value.
    static BatchVariantDTO fromTextValue(const JsonTextValue& object);
    Json toJson() const;
};

// RequiredList is what sets this reply apart from one with an OptionalList, where a missing list
// is accepted.
#define ZT_BATCH_VARIANT_RESPONSE_FIELDS(F) \
    F(Flag, status, "status")               \
    F(RequiredList<BatchVariantDTO>, data, "data")

// The reply of "getProductsBatchVariants"; without a "data" list it fails.
struct BatchVariantResponse {
    // Gives the members `status` and `data`; fromPageText's definition names `data` by member
    // pointer, so renaming it here means changing that call too.
    ZT_BATCH_VARIANT_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static BatchVariantResponse fromJson(const Json& json);
    // The page read straight from its text, as ProductResponse::fromPageText.
    static std::optional<BatchVariantResponse> fromPageText(std::string_view text, Json* top = nullptr);
    Json toJson() const;
};

}  // namespace zt_core
