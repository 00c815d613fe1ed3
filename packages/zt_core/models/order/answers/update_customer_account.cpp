/*
 * Both JSON directions expand the same field table, so reader and writer share their keys.
 */
#include "zt_core/models/order/answers/update_customer_account.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(UpdateCustomerAccount, ZT_UPDATE_CUSTOMER_ACCOUNT_FIELDS)
ZT_DEFINE_TO_JSON(UpdateCustomerAccount, ZT_UPDATE_CUSTOMER_ACCOUNT_FIELDS)

}  // namespace zt_core
