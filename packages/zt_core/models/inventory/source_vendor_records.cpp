/*
 * Generates the JSON code of the vendor lookup: the request is only written, the reply goes both
 * ways.
 */
#include "zt_core/models/inventory/source_vendor_records.h"

namespace zt_core {

ZT_DEFINE_TO_JSON(SourceVendorRequest, ZT_SOURCE_VENDOR_REQUEST_FIELDS)

ZT_DEFINE_FROM_JSON(SourceVendorResponse, ZT_SOURCE_VENDOR_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(SourceVendorResponse, ZT_SOURCE_VENDOR_RESPONSE_FIELDS)

}  // namespace zt_core
