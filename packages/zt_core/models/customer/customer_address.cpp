#include "zt_core/models/customer/customer_address.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomerAddress, ZT_CUSTOMER_ADDRESS_FIELDS)
ZT_DEFINE_TO_JSON(CustomerAddress, ZT_CUSTOMER_ADDRESS_FIELDS)

}  // namespace zt_core
