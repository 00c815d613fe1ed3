#include "zt_core/models/customer/postal_address_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(PostalAddress, ZT_POSTAL_ADDRESS_FIELDS)
ZT_DEFINE_TO_JSON(PostalAddress, ZT_POSTAL_ADDRESS_FIELDS)
ZT_DEFINE_FROM_JSON(PostalAddressResponse, ZT_POSTAL_ADDRESS_RESPONSE_FIELDS)

}  // namespace zt_core
