#pragma once

#include "zt_core/utils/enum_names.h"

namespace zt_core {

// How far an order is paid; its key is the text the back office takes.
enum class PaymentStatus { paid, partiallyPaid, unpaid };
ZT_ENUM_NAMES_AND_KEYS(PaymentStatus, ("paid", "partiallyPaid", "unpaid"), ("PAID", "PARTIALLY_PAID", "UNPAID"))

}  // namespace zt_core
