/*
 * Generates the request's reader and writer from one list, so their keys agree.
 */
#include "zt_core/models/sale/mapped_payment_terminal_request.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MappedPaymentTerminalRequest, ZT_MAPPED_PAYMENT_TERMINAL_REQUEST_FIELDS)
ZT_DEFINE_TO_JSON(MappedPaymentTerminalRequest, ZT_MAPPED_PAYMENT_TERMINAL_REQUEST_FIELDS)

}  // namespace zt_core
