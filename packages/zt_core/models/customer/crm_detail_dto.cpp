/*
 * Defines only the reading side of CrmDetailDTO, from the header's field list.
 */
#include "zt_core/models/customer/crm_detail_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CrmDetailDTO, ZT_CRM_DETAIL_DTO_FIELDS)

}  // namespace zt_core
