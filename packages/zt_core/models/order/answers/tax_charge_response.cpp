/*
 * Expands the response's field table into its JSON reader and writer.
 */
#include "zt_core/models/order/answers/tax_charge_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(TaxChargeResponse, ZT_TAX_CHARGE_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(TaxChargeResponse, ZT_TAX_CHARGE_RESPONSE_FIELDS)

}  // namespace zt_core
