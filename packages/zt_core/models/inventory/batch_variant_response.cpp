#include "zt_core/models/inventory/batch_variant_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(BatchVariantResponse, ZT_BATCH_VARIANT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(BatchVariantResponse, ZT_BATCH_VARIANT_RESPONSE_FIELDS)

}  // namespace zt_core
