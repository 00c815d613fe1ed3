/*
 * Builds the readers and writers of both records from their field lists; the variant gets a second
 * reader that works on text values.
 */
#include "zt_core/models/inventory/batch_variant_response.h"

#include "zt_core/json/record_text_read.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)
ZT_DEFINE_TO_JSON(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)
ZT_DEFINE_FROM_TEXT_VALUE(BatchVariantDTO, ZT_BATCH_VARIANT_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(BatchVariantResponse, ZT_BATCH_VARIANT_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(BatchVariantResponse, ZT_BATCH_VARIANT_RESPONSE_FIELDS)

std::optional<BatchVariantResponse> BatchVariantResponse::fromPageText(std::string_view text, Json* top) {
    // Rows go through fromTextValue, not fromJson, and land in the member `data`; `top` is handed
    // on unchanged.
    return field::readPageText(text, "data", &BatchVariantResponse::data, &BatchVariantDTO::fromTextValue, top);
}

}  // namespace zt_core
