#pragma once

#include "zt_core/json/record_fields.h"
#include "zt_core/models/inventory/stock_requisition_detail_dto.h"

namespace zt_core {

#define ZT_REQUISITION_SUMMARY_DTO_ROW_FIELDS(F)   \
    F(Int, requisitionID, "requisitionID")         \
    F(Text, storeName, "storeName")                \
    F(Text, sourceType, "sourceType")              \
    F(Text, requisitionTime, "requisitionTime")    \
    F(Int, totalItemNumber, "totalItemNumber")     \
    F(Text, name, "name")                          \
    F(Text, email, "email")                        \
    F(Text, remarks, "remarks")                    \
    F(Int, storeID, "storeID")                     \
    F(Text, userName, "userName")

// The header row of a looked-up requisition (not the echoed header of a
// raised one, RequisitionSummaryDTO).
struct RequisitionSummaryDto {
    ZT_REQUISITION_SUMMARY_DTO_ROW_FIELDS(ZT_FIELD_DECLARE)

    static RequisitionSummaryDto fromJson(const Json& json);
    Json toJson() const;
};

#define ZT_REQUISITION_RESPONSE_FIELDS(F)                                              \
    F(OptionalList<RequisitionSummaryDto>, requisitionSummary, "requisitionSummary")   \
    F(OptionalList<StockRequisitionDetailDto>, requisitionDetail, "requisitionDetail")

// The reply of "getRequisitionInfo": an absent list is no list (written as
// null), not an empty one.
struct RequisitionResponse {
    ZT_REQUISITION_RESPONSE_FIELDS(ZT_FIELD_DECLARE)

    static RequisitionResponse fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace zt_core
