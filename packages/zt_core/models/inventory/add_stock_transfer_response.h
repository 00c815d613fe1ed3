/*
 * Describes a stock transaction reply as two field lists, one for the header rows and one for the
 * reply that holds them beside the detail rows. Each list is a macro that takes another macro, and
 * the structs pass ZT_FIELD_DECLARE to it to get their members.
 */
#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/stock_requisition_detail_dto.h"

namespace zt_core {

// Each row gives the kind, the member name and the JSON key. A new field is one new row here, and
// every row but the last needs its trailing backslash.
#define ZT_ADD_STOCK_TRANSFER_SUMMARY_DTO_FIELDS(F)            \
    F(Int, transactionID, "transactionID")                     \
    F(Text, transactionType, "transactionType")                \
    F(Text, storeName, "storeName")                            \
    F(Text, sourceType, "sourceType")                          \
    F(Int, sourceID, "sourceID")                               \
    F(Int, parentID, "parentID")                               \
    F(Int, transactionIDForParent, "transactionIDForParent")   \
    F(Text, status, "status")                                  \
    F(Text, transactionTime, "transactionTime")                \
    F(Real, totalCost, "totalCost")                            \
    F(Int, totalItemNumber, "totalItemNumber")                 \
    F(Text, fullname, "fullname")                              \
    F(Text, name, "name")                                      \
    F(Text, remarks, "remarks")                                \
    F(Int, vendorID, "vendorID")                               \
    F(Text, vendorName, "vendorName")                          \
    F(Text, invoiceNumber, "invoiceNumber")                    \
    F(Text, invoiceDate, "invoiceDate")                        \
    F(Real, freightCharge, "freightCharge")

// The header of an existing stock transaction.
struct AddStockTransferSummaryDto {
    ZT_ADD_STOCK_TRANSFER_SUMMARY_DTO_FIELDS(ZT_FIELD_DECLARE)

    static AddStockTransferSummaryDto fromJson(const Json& json);
    Json toJson() const;
};

// The kind may hold a template argument because it has no comma of its own; a comma between angle
// brackets would split the row into a further macro argument.
#define ZT_ADD_STOCK_TRANSFER_RESPONSE_FIELDS(F)                                          \
    F(OptionalList<AddStockTransferSummaryDto>, transactionSummary, "transactionSummary") \
    F(OptionalList<StockRequisitionDetailDto>, transactionDetail, "transactionDetail")

// The reply of "getTransactionDetailsApp": an absent list is no list (written
// as null), not an empty one.
struct AddStockTransferResponse {
    ZT_ADD_STOCK_TRANSFER_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static AddStockTransferResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
