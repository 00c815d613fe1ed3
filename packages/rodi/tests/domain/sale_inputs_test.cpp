/*
 * Turns small carts and payments into order inputs and checks what is carried over: the change,
 * the customer, the channel and the loyalty redemption. The scan sale and the quick bill use the
 * same cart and payment helpers, so they are tested on equal input. The remaining cases cover
 * held-order ids, lines for custom items and a pager whose steps return a new value.
 */
#include <gtest/gtest.h>

#include "rodi/domain/billing/quick_bill/quick_bill_rules.h"
#include "rodi/domain/billing/scan_mode/scan_mode_sale.h"

using namespace rodi;

namespace {

// The loyalty id and its points are set together or not at all: with an id the cart offers 30
// points, without one both stay unset.
cart::CartItemState saleCartOf(std::optional<qint64> loyaltyId) {
    cart::CartItemState state;
    auto line = std::make_shared<zt_core::CartItem>();
    line->productId = -1;
    line->name = QStringLiteral("Box");
    line->qty = 1;
    line->price = 90;
    state.items->push_back(line);
    state.loyaltyId = loyaltyId;
    state.loyaltyPoints = loyaltyId ? std::optional<double>(30) : std::nullopt;
    return state;
}

// The cash handed over is 100 against a cart line of 90, which is where a change of 10 comes from.
zt_payment::ZTPaymentSuccess salePaidWithChange(double change) {
    zt_payment::ZTPaymentSuccess paid;
    zt_core::OrderPayment cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 100;
    paid.payments = {cash};
    paid.changeBack = change;
    return paid;
}

}  // namespace

TEST(SaleInputsTest, BothSalesKeepTheChangeHandedBack) {
    // Left at its defaults, because the fields checked here come from the cart, the payment and
    // the arguments.
    const cart::CalculateCartState priced;
    const auto scan = saleCreateOrderInput(saleCartOf(std::nullopt), priced, salePaidWithChange(10), 7, 3);
    EXPECT_EQ(scan.changeBack, 10);
    EXPECT_EQ(scan.customerId, 7);
    EXPECT_EQ(scan.channelId, 3);
    EXPECT_FALSE(scan.isQuickBill);
    const auto quick = quickBillCreateOrderInput(saleCartOf(std::nullopt), priced, salePaidWithChange(10), std::nullopt);
    EXPECT_EQ(quick.changeBack, 10) << "a cash sale with change records its change";
    EXPECT_TRUE(quick.isQuickBill);
    EXPECT_EQ(quick.cartItems.size(), 1u);
}

TEST(SaleInputsTest, TheLoyaltyRedemptionFallsBackToTheCarts) {
    const cart::CalculateCartState priced;
    auto paid = salePaidWithChange(0);
    // The payment carries no redemption yet, so the cart's id 4 and its 30 points are used.
    const auto fromCart = saleCreateOrderInput(saleCartOf(4), priced, paid, std::nullopt, std::nullopt);
    ASSERT_TRUE(fromCart.loyaltyId);
    EXPECT_EQ(fromCart.loyaltyId->dump(), "4");
    // The points are a double and the id is an integer, which is why the JSON text reads 30.0 here
    // and plain 4 above.
    EXPECT_EQ(fromCart.loyaltyPoints->dump(), "30.0");
    paid.loyaltyId = 9;
    paid.loyaltyPoints = 12;
    // The cart still offers id 4, but once the payment names its own redemption, 9, that one wins.
    const auto fromPayment = saleCreateOrderInput(saleCartOf(4), priced, paid, std::nullopt, std::nullopt);
    EXPECT_EQ(fromPayment.loyaltyId->dump(), "9");
}

TEST(SaleInputsTest, HeldOrdersAreReplacedOnlyByTheirTemporaryIds) {
    // Only the temporary "TO" id asks for a replacement. A regular order id and no id at all leave
    // nothing to replace.
    const struct {
        std::optional<QString> id;
        bool replaced;
    } cases[] = {{QStringLiteral("TO1734400000000-3"), true}, {QStringLiteral("OR7-2026-41"), false}, {std::nullopt, false}};
    for (const auto& c : cases) EXPECT_EQ(saleReplacesHeldOrder(c.id), c.replaced) << c.id.value_or("-").toStdString();
}

TEST(SaleInputsTest, CustomItemsAreLinesOfTheirOwnAndThePagerStepsThreePages) {
    zt_core::Product product;
    product.id = -2;
    product.name = QStringLiteral("Gift wrap");
    product.price = 40;
    product.inventory = 1;
    zt_core::MeasurementUnit piece;
    piece.displayText = QStringLiteral("Piece");
    const auto now = QDateTime::fromMSecsSinceEpoch(1'734'400'000'123);
    // The time in milliseconds is moved up by three digits and 123 is added, giving
    // 1734400000123123. That needs a 64-bit integer.
    EXPECT_EQ(quickBillBatchVariantId(now), 1'734'400'000'123LL * 1000 + 123);
    const auto line = quickBillCartLine(product, piece, quickBillBatchVariantId(now));
    EXPECT_EQ(line.productId, -2);
    EXPECT_EQ(line.qty, 1);
    EXPECT_EQ(line.actualPrice, 40);
    // The product id is negative, so the line keeps the generated batch variant id; with id 55
    // below, the id passed in is dropped.
    EXPECT_TRUE(line.batchVariantId);
    product.id = 55;
    EXPECT_FALSE(quickBillCartLine(product, piece, 1).batchVariantId) << "a catalogue product keeps none";

    QuickBillPager pager;
    EXPECT_FALSE(pager.backEnabled());
    EXPECT_EQ(pager.forwardLabel(), "View Cart");
    // forward returns a new pager and leaves the old one as it was, so the result has to be
    // assigned.
    pager = pager.forward();
    EXPECT_TRUE(pager.backEnabled());
    EXPECT_EQ(pager.forwardLabel(), "View Cart");
    pager = pager.forward();
    EXPECT_EQ(pager.forwardLabel(), "Pay Now");
    // The pager is already on page 2, the last one, so another step stays there. Likewise three
    // steps back from 2 stop at 0 and never go negative.
    EXPECT_EQ(pager.forward().currentPage, 2);
    EXPECT_EQ(pager.back().back().back().currentPage, 0);
}
