/*
 * Defines fromJson and toJson of BatchVariantDTO from the header's field list.
 */
#include "zt_core/models/catalogue/batch_variant_dto.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)

}  // namespace zt_core
