#pragma once

// The payment page's modes and tenders as the customer display shows them.

#include <vector>

#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/models/sale/payment.h"
#include "zt_core/models/sale/payment_request.h"
#include "zt_core/models/sale/selected_payment.h"

namespace rodi {

// The key from the mode's type code, its name, the type code unchanged.
CustomerPaymentMethod customerPaymentMethodOf(const zt_core::Payment& mode);
std::vector<CustomerPaymentMethod> customerPaymentMethodsOf(const std::vector<zt_core::Payment>& modes);
// One per tender, in the order taken, with the amount accepted for it.
std::vector<CustomerCollectedPayment> customerCollectedPaymentsOf(const std::vector<zt_core::SelectedPayment>& tenders);
// What the request takes money for, by its transaction type: a refund
// ("voidPayment"), a top-up ("addBalance"), a settlement ("creditSettlement"),
// else a sale.
CfdPaymentPurpose customerPaymentPurposeOf(const zt_core::PaymentRequest& request);

}  // namespace rodi
