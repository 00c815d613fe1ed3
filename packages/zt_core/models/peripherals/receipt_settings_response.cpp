/*
 * Generates the JSON functions from the field lists: rows are read and written, the reply is only
 * read.
 */
#include "zt_core/models/peripherals/receipt_settings_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(ReceiptSettingsDTO, ZT_RECEIPT_SETTINGS_DTO_FIELDS)
ZT_DEFINE_TO_JSON(ReceiptSettingsDTO, ZT_RECEIPT_SETTINGS_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(ReceiptSettingsResponse, ZT_RECEIPT_SETTINGS_RESPONSE_FIELDS)

}  // namespace zt_core
