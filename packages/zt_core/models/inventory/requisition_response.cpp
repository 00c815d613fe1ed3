/*
 * Generates the JSON reading and writing of a looked-up requisition, both from one field list per
 * record, so keys cannot drift apart.
 */
#include "zt_core/models/inventory/requisition_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(RequisitionSummaryDto, ZT_REQUISITION_SUMMARY_DTO_ROW_FIELDS)
ZT_DEFINE_TO_JSON(RequisitionSummaryDto, ZT_REQUISITION_SUMMARY_DTO_ROW_FIELDS)

ZT_DEFINE_FROM_JSON(RequisitionResponse, ZT_REQUISITION_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(RequisitionResponse, ZT_REQUISITION_RESPONSE_FIELDS)

}  // namespace zt_core
