/*
 * Describes the reply to raising a stock requisition as a tree of records, each built from a field
 * list that also drives its reader and writer. StockRequisitionResponse is the root; it holds the
 * stored lines, the header and an echo of the raised body, which in turn holds the product lines.
 * Reading runs from the root down, so a required part missing deep in the tree fails the whole
 * reply. The types are declared from the leaves up because each list names the records it nests.
 */
#pragma once

#include <vector>

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/stock_requisition.h"

namespace zt_core {

// Source, destination and fulfillment source are each an id with a separate type text, so an id
// means little without its type beside it. The time likewise comes as local text with its
// timezone, and as UTC text; all three are kept as sent, with no conversion.
#define ZT_REQUISITION_SUMMARY_DTO_FIELDS(F)                   \
    F(Int, requisitionID, "requisitionID")                     \
    F(Int, user, "user")                                       \
    F(Text, email, "email")                                    \
    F(Text, requisitionTimeLocal, "requisitionTimeLocal")      \
    F(Text, timezone, "timezone")                              \
    F(Text, requisitionTimeUTC, "requisitionTimeUTC")          \
    F(Int, totalItemNumber, "totalItemNumber")                 \
    F(Int, sourceID, "sourceID")                               \
    F(Text, sourceType, "sourceType")                          \
    F(Int, destinationID, "destinationID")                     \
    F(Int, fulfillmentSourceID, "fulfillmentSourceID")         \
    F(Text, fulfillmentSourceType, "fulfillmentSourceType")    \
    F(Text, destinationType, "destinationType")                \
    F(Text, remarks, "remarks")                                \
    F(Text, requisitionType, "requisitionType")

// The stored requisition's header as the raise reply echoes it (not the
// header row of a looked-up requisition, RequisitionSummaryDto).
struct RequisitionSummaryDTO {
    // The name differs from RequisitionSummaryDto only in the case of its ending, so check which
    // one an edit or include refers to.
    ZT_REQUISITION_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static RequisitionSummaryDTO fromJson(const Json& json);
    Json toJson() const;
};

// The quantity goes with unitID and displayQuantity with displayUnitID; mixing the pairs would
// give a figure in the wrong unit. Here remarks and the local time belong to the line and are
// separate from those of the summary.
#define ZT_REQUISITION_DETAIL_DTO_FIELDS(F)                    \
    F(Int, requisitionID, "requisitionID")                     \
    F(Int, variantID, "variantID")                             \
    F(Int, productID, "productID")                             \
    F(Text, productName, "productName")                        \
    F(Text, barcode, "barcode")                                \
    F(Text, sku, "sku")                                        \
    F(Text, variantName, "variantName")                        \
    F(Int, quantity, "quantity")                               \
    F(Int, displayQuantity, "displayQuantity")                 \
    F(Int, unitID, "unitID")                                   \
    F(Int, displayUnitID, "displayUnitID")                     \
    F(Text, remarks, "remarks")                                \
    F(Text, requisitionTimeLocal, "requisitionTimeLocal")      \
    F(Text, timezone, "timezone")

// One requested line as stored.
struct RequisitionDetailDTO {
    // Each line carries its own requisitionID, so it can be matched to its header once taken out
    // of the reply.
    ZT_REQUISITION_DETAIL_DTO_FIELDS(ZT_FIELD_DECLARE)

    static RequisitionDetailDTO fromJson(const Json& json);
    Json toJson() const;
};

// Ids and the quantity use the whole-number kind, while the amounts use NumberOrZero and so can
// carry fractions such as 12.5. Both batchVariantID and priceIncludesTaxes are texts, not a number
// and a flag.
#define ZT_REQUISITION_PRODUCT_DTO_FIELDS(F)                   \
    F(Int, productID, "productID")                             \
    F(Int, variantID, "variantID")                             \
    F(Int, quantity, "quantity")                               \
    F(NumberOrZero, productActualPrice, "productActualPrice")  \
    F(Int, orderSubID, "orderSubID")                           \
    F(NumberOrZero, itemSales, "itemSales")                    \
    F(NumberOrZero, productValue, "productValue")              \
    F(Text, productName, "productName")                        \
    F(Text, batchVariantID, "batchVariantID")                  \
    F(Text, priceIncludesTaxes, "priceIncludesTaxes")          \
    F(NumberOrZero, discountValues, "discountValues")          \
    F(NumberOrZero, taxableValue, "taxableValue")              \
    F(Int, unitID, "unitID")

// A product line as the raise reply echoes it. The money must be JSON
// numbers: a text fails the reply.
struct RequisitionProductDTO {
    ZT_REQUISITION_PRODUCT_DTO_FIELDS(ZT_FIELD_DECLARE)

    static RequisitionProductDTO fromJson(const Json& json);
    Json toJson() const;
};

// The HEAD, SOURCE and USER groups are field lists spliced in between this record's own entries,
// so adding a key to a group also changes this echo. Moving a group changes the order of the
// members. A kind with a bare comma, such as one taking two template arguments, would be split by
// the preprocessor into extra macro arguments.
#define ZT_REQUISITION_DATA_ARRAY_DTO_FIELDS(F)                                        \
    ZT_REQUISITION_HEAD_FIELDS(F)                                                      \
    F(RequiredList<RequisitionProductDTO>, requisitionProducts, "requisitionProducts") \
    ZT_REQUISITION_SOURCE_FIELDS(F)                                                    \
    F(RequiredReal, totalCost, "totalCost")                                            \
    ZT_REQUISITION_USER_FIELDS(F)

// The stored requisition as echoed, in the order of the raised body; its
// products and a numeric "totalCost" must be there.
struct RequisitionDataArrayDTO {
    // Member names come from the spliced groups as well, so a new entry must not reuse a name one
    // of them already has.
    ZT_REQUISITION_DATA_ARRAY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static RequisitionDataArrayDTO fromJson(const Json& json);
    Json toJson() const;
};

// The requisitionID stands at the top level and again inside the summary and each detail line;
// nothing here compares them. The status is plain data too, so the caller has to look at it after
// a successful read.
#define ZT_STOCK_REQUISITION_RESPONSE_FIELDS(F)                                      \
    F(Flag, status, "status")                                                        \
    F(Text, sourceName, "sourceName")                                                \
    F(Int, requisitionID, "requisitionID")                                           \
    F(RequiredList<RequisitionDetailDTO>, requisitionDetail, "requisitionDetail")    \
    F(RequiredRecord<RequisitionSummaryDTO>, requisitionSummary, "requisitionSummary") \
    F(Text, email, "email")                                                          \
    F(RequiredRecord<RequisitionDataArrayDTO>, dataArray, "dataArray")

// The reply of "stockRequisition"; its detail list, summary and data array
// must all be there.
struct StockRequisitionResponse {
    // A reply with a good requisitionID, detail list and summary still fails when its dataArray
    // lacks totalCost, because the nested failure is not swallowed.
    ZT_STOCK_REQUISITION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static StockRequisitionResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
