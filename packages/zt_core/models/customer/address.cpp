/*
 * Defines Address's JSON reader, JSON writer and JsonTextValue reader from one field list, so the
 * three cover the same keys.
 */
#include "zt_core/models/customer/address.h"

#include "zt_core/json/record_text_read.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(Address, ZT_ADDRESS_FIELDS)
ZT_DEFINE_TO_JSON(Address, ZT_ADDRESS_FIELDS)
ZT_DEFINE_FROM_TEXT_VALUE(Address, ZT_ADDRESS_FIELDS)

}  // namespace zt_core
