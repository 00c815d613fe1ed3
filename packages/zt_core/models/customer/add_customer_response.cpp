/*
 * Defines both JSON directions of AddCustomerResponse from the header's one field list.
 */
#include "zt_core/models/customer/add_customer_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(AddCustomerResponse, ZT_ADD_CUSTOMER_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(AddCustomerResponse, ZT_ADD_CUSTOMER_RESPONSE_FIELDS)

}  // namespace zt_core
