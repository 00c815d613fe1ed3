/*
 * Generates both JSON directions of MappedPaymentTerminalDTO from the single field list in the
 * header.
 */
#include "zt_core/models/peripherals/mapped_payment_terminal.h"

namespace zt_core {

ZT_DEFINE_FROM_JSON(MappedPaymentTerminalDTO, ZT_MAPPED_PAYMENT_TERMINAL_DTO_FIELDS)
ZT_DEFINE_TO_JSON(MappedPaymentTerminalDTO, ZT_MAPPED_PAYMENT_TERMINAL_DTO_FIELDS)

}  // namespace zt_core
