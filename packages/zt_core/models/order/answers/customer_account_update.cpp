/*
 * Generates reading and writing of the customer account record from its field list.
 */
#include "zt_core/models/order/answers/customer_account_update.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(CustomerAccountUpdate, ZT_CUSTOMER_ACCOUNT_UPDATE_FIELDS)
ZT_DEFINE_TO_JSON(CustomerAccountUpdate, ZT_CUSTOMER_ACCOUNT_UPDATE_FIELDS)

}  // namespace zt_core
