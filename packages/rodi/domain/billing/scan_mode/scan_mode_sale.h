#pragma once

#include <optional>

#include <QString>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "zt_payment/domain/payment_result.h"

namespace rodi {

// The order a paid sale is saved as: every cart line, the priced amounts,
// the tenders with their change, the customer, the loyalty redemption (the
// payment's, else the cart's) and the sales channel.
CreateOrderInput saleCreateOrderInput(const cart::CartItemState& cart, const cart::CalculateCartState& priced,
                                      const zt_payment::ZTPaymentSuccess& payment, std::optional<qint64> customerId,
                                      std::optional<qint64> channelId);

// A held order's id begins with "TO": the saved sale replaces it.
bool saleReplacesHeldOrder(const std::optional<QString>& pendingOrderId);

inline constexpr const char* kScanCustomerRequired =
    "Customer details are required for this order. Add a customer to proceed.";

}  // namespace rodi
