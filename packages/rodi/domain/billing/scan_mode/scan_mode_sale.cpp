/*
 * Gathers a cart, its priced amounts and a successful payment into the input for saving an order,
 * and tells from a pending order's id whether the sale replaces a held one. Nothing is priced or
 * stored here, so the priced state must already belong to the same cart.
 */
#include "rodi/domain/billing/scan_mode/scan_mode_sale.h"

namespace rodi {

CreateOrderInput saleCreateOrderInput(const cart::CartItemState& cart, const cart::CalculateCartState& priced,
                                      const zt_payment::ZTPaymentSuccess& payment, std::optional<qint64> customerId,
                                      std::optional<qint64> channelId) {
    CreateOrderInput input;
    for (const auto& line : cart.allCartItems()) input.cartItems.push_back(*line);
    input.amountDetail = priced.amountDetail;
    input.eachCartAmount = priced.lineAmountDetails;
    input.bundleChildAmountsByParentCartId = priced.bundleChildAmounts;
    input.paymentList = payment.payments;
    input.billingUser = payment.billingUser;
    input.remarks = payment.remark;
    input.customerId = customerId;
    // The change handed back is part of the sale's record: a cash sale
    // paid over the total keeps it.
    input.changeBack = payment.changeBack;
    // The payment's value wins over the cart's, checked separately for the id and the points. With
    // neither present the field keeps its default.
    const auto loyaltyId = payment.loyaltyId ? payment.loyaltyId : cart.loyaltyId;
    const auto loyaltyPoints = payment.loyaltyPoints ? payment.loyaltyPoints : cart.loyaltyPoints;
    if (loyaltyId) input.loyaltyId = zt_core::Json(*loyaltyId);
    if (loyaltyPoints) input.loyaltyPoints = zt_core::Json(*loyaltyPoints);
    input.channelId = channelId;
    return input;
}

bool saleReplacesHeldOrder(const std::optional<QString>& pendingOrderId) {
    // No id means nothing to replace. The match is case-sensitive: "TO12" qualifies, "to12" does
    // not.
    return pendingOrderId && pendingOrderId->startsWith(QStringLiteral("TO"));
}

}  // namespace rodi
