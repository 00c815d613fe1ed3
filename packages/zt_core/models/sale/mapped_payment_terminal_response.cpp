/*
 * Generates the reply's reader and writer from one field list, so their keys agree.
 */
#include "zt_core/models/sale/mapped_payment_terminal_response.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MappedPaymentTerminalResponse, ZT_MAPPED_PAYMENT_TERMINAL_RESPONSE_FIELDS)
ZT_DEFINE_TO_JSON(MappedPaymentTerminalResponse, ZT_MAPPED_PAYMENT_TERMINAL_RESPONSE_FIELDS)

}  // namespace zt_core
