/*
 * Generates the JSON reader and writer of Vendor from its field list.
 */
#include "zt_core/models/inventory/vendor.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(Vendor, ZT_VENDOR_FIELDS)
ZT_DEFINE_TO_JSON(Vendor, ZT_VENDOR_FIELDS)

}  // namespace zt_core
