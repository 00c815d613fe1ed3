/*
 * Generates the reader and writer of a vendor row and the reader of the download reply.
 */
#include "zt_core/models/inventory/vendor_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(VendorDTO, ZT_VENDOR_DTO_FIELDS)
ZT_DEFINE_TO_JSON(VendorDTO, ZT_VENDOR_DTO_FIELDS)

ZT_DEFINE_FROM_JSON(VendorResponse, ZT_VENDOR_RESPONSE_FIELDS)

}  // namespace zt_core
