#pragma once

// What every screen of the customer display shares: the money text and the
// customer line of the header. The display keeps the English (United States)
// number format whatever the till's language.

#include <optional>

#include <QString>

#include "rodi/domain/customer_display/customer_display_state.h"

namespace rodi {

// "₹ 1,234.50": the trimmed symbol, one blank and the amount with two
// decimals and grouped thousands; the bare number without a symbol.
QString formatMoney(const QString& currencySymbol, double amount);

// "Asha  ·  9876543210", or whichever of the two is given; empty for none.
QString cfdCustomerLabel(const std::optional<CustomerDisplayCustomer>& customer);

}  // namespace rodi
