/*
 * Turns a quick bill into the shared cart and order models: a product becomes a cart line, and a
 * priced, paid cart becomes the input for creating an order. The functions keep no state, so the
 * caller passes in the time, the ids and the payment result.
 */
#include "rodi/domain/billing/quick_bill/quick_bill_rules.h"

#include "rodi/domain/orders/hold_order_bloc.h"

namespace rodi {

// Milliseconds since the epoch times 1000, plus the millisecond part of the time: 1700000000123
// gives 1700000000123123. Calls within the same millisecond give the same id, so lines that must
// differ need different times.
qint64 quickBillBatchVariantId(const QDateTime& now) {
    const qint64 ms = now.toMSecsSinceEpoch();
    return ms * 1000 + now.time().msec();
}

zt_core::CartItem quickBillCartLine(const zt_core::Product& product, const zt_core::MeasurementUnit& unit,
                                    qint64 batchVariantId) {
    zt_core::CartItem line;
    line.productId = product.id;
    line.name = product.name;
    line.price = product.price;
    line.actualPrice = product.price;
    // The billed quantity is read from the product's inventory field, so the caller must have put
    // the quantity to sell there.
    line.qty = product.inventory;
    line.priceIncludesTaxes = product.priceIncludesTaxes.value_or(false);
    line.taxIds = product.taxIds.value_or(QStringList{});
    line.soldIn = product.measurement.soldIn;
    line.soldInValue = product.measurement.soldInValue;
    // An id of 0 or below means the item is not in the catalogue. Such a line takes the passed
    // batch variant id to be told apart and is flagged nonProduct below; a catalogue product
    // ignores that id.
    if (product.id <= 0) line.batchVariantId = batchVariantId;
    line.unit = unit;
    line.baseUnit = unit;
    line.allowVariablePricing = false;
    line.mrp = product.mrp;
    line.categoryId = product.categoryId;
    line.brandId = product.brandId;
    line.nonProduct = product.id <= 0;
    return line;
}

// The amounts come from `priced` and the lines from `cart`, so both must describe the same cart
// state.
CreateOrderInput quickBillCreateOrderInput(const cart::CartItemState& cart, const cart::CalculateCartState& priced,
                                           const zt_payment::ZTPaymentSuccess& payment,
                                           std::optional<qint64> customerId) {
    CreateOrderInput input;
    for (const auto& line : cart.cartItems()) input.cartItems.push_back(*line);
    input.amountDetail = priced.amountDetail;
    input.billingUser = payment.billingUser;
    input.bundleChildAmountsByParentCartId = priced.bundleChildAmounts;
    input.customerId = customerId;
    input.eachCartAmount = priced.lineAmountDetails;
    input.paymentList = payment.payments;
    input.remarks = payment.remark;
    // As every sale: the change handed back over cash is recorded.
    input.changeBack = payment.changeBack;
    input.isQuickBill = true;
    // The back office reads the order's discounts and charges from these:
    // without them a coupon's money is off the total but never recorded.
    input.discountDetails = HoldOrderRestoreMapper::serializeDiscountDetails(
        cart.appliedDiscounts2.value_or(std::vector<zt_core::DiscountPtr>{}));
    input.chargesDetails =
        HoldOrderRestoreMapper::serializeChargesDetails(cart.appliedCharges.value_or(std::vector<zt_core::ApplyCharge>{}));
    return input;
}

QString QuickBillPager::forwardLabel() const {
    return onPayment() ? QStringLiteral("Pay Now") : QStringLiteral("View Cart");
}

}  // namespace rodi
