// An online order's bill as pure rules: the billed quantity of accepted,
// untouched and refused lines, the lines that go into the sale, its customer
// and payments, and what the partial-acceptance and rejection dialogs return.

#include <gtest/gtest.h>

#include "rodi/domain/adapters/online_order_adapter.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "rodi/domain/orders/online_order_status_rules.h"
#include "rodi/domain/orders/online_order_view_rules.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "zt_core/models/sale/line_item_key.h"

using namespace rodi;

namespace {

// The value is that of the whole line, so 2 ordered for 60 gives a base price of 30; ordered must
// not be 0. The same value goes into the product value, sales and taxable amounts, so with no tax
// or discount set the expected totals are plain sums. Sub id and sku follow from the product id,
// which makes the tracker JSON below predictable: product 1 has sku 9001.
OnlineOrderItemUi billLine(qint64 product, const char* name, qint64 ordered, qint64 accepted, qint64 rejected,
                           double value) {
    OnlineOrderItemUi line;
    line.productId = product;
    line.piSubId = product;
    line.sku = 9000 + product;
    line.productName = QString::fromLatin1(name);
    line.quantityOrdered = ordered;
    line.quantityAccepted = accepted;
    line.quantityRejected = rejected;
    line.productBasePrice = value / static_cast<double>(ordered);
    line.productValue = value;
    line.itemSales = value;
    line.taxableValue = value;
    line.soldIn = QStringLiteral("1");
    return line;
}

// The type is what gets matched with an account's payment key, and the transaction id is derived
// from it, as in T-A.
OrderPaymentInfo paid(const char* type, double amount) {
    OrderPaymentInfo p;
    p.paymentType = QString::fromLatin1(type);
    p.amount = amount;
    p.transactionId = QStringLiteral("T-") + QString::fromLatin1(type);
    return p;
}

}  // namespace

TEST(OnlineOrderBillRules, ALineRefusedWholeBillsNothingAndMakesTheOrderPartlyAccepted) {
    const struct {
        // Zero accepted has two meanings, and the rejected count tells them apart: 3/0/0 has no
        // decision yet and bills 3, while 3/0/1 is a refusal and bills 0.
        qint64 ordered, accepted, rejected, billed;
        double ratio;
    } rows[] = {
        {3, 0, 0, 3, 1.0},        // no acceptance recorded: the ordered quantity
        {3, 2, 1, 2, 2.0 / 3.0},  // accepted in part
        {2, 0, 2, 0, 0.0},        // refused whole
        {3, 0, 1, 0, 0.0},        // none accepted, some refused: refused
        {3, 3, 0, 3, 1.0},
    };
    for (const auto& r : rows) {
        const OnlineOrderItemUi line = billLine(1, "x", r.ordered, r.accepted, r.rejected, 30);
        EXPECT_EQ(OnlineOrderAdapter::billedQuantity(line), r.billed) << r.ordered << "/" << r.accepted << "/" << r.rejected;
        // The adapter and the rule function must agree, otherwise the sale and its amounts would
        // count different units.
        EXPECT_EQ(onlineBilledQuantity(line), r.billed);
        // The billed quantity over the ordered one: 2 of 3 gives two thirds.
        EXPECT_DOUBLE_EQ(OnlineOrderAdapter::acceptedRatio(line), r.ratio);
    }

    OnlineOrderUiModel order;
    // The gross bill of 300 still includes the refused Naan at 60. Without it the sale is 200 + 40
    // = 240.
    order.items = {billLine(1, "Paneer", 1, 1, 0, 200), billLine(2, "Naan", 2, 0, 2, 60), billLine(3, "Raita", 1, 1, 0, 40)};
    order.grossBill = 300;
    EXPECT_TRUE(isOnlineOrderPartlyAccepted(order));
    const std::vector<OnlineOrderItemUi> billed = onlineBilledLines(order);
    ASSERT_EQ(billed.size(), 2u);
    EXPECT_EQ(billed[0].productName, "Paneer");
    EXPECT_EQ(billed[1].productName, "Raita");
    EXPECT_DOUBLE_EQ(OnlineOrderAdapter::buildOrderAmountDetail(billed).total(), 240.0);
    // The detail view reads the same total.
    EXPECT_DOUBLE_EQ(onlineOrderViewAmounts(order).total(), 240.0);
    // The refused line can still be turned into a cart item, but with quantity 0, so it is
    // onlineBilledLines that keeps it out of the sale.
    EXPECT_EQ(OnlineOrderItemUiExt::toCartItem(order.items[1], {}, true).qty, 0.0);

    // Nothing recorded anywhere: every line at its ordered quantity, not partly accepted.
    for (OnlineOrderItemUi& line : order.items) line.quantityAccepted = line.quantityRejected = 0;
    // With both counts at zero on every line nothing counts as refused, so Naan is billed again
    // and all three lines return.
    EXPECT_FALSE(isOnlineOrderPartlyAccepted(order));
    EXPECT_EQ(onlineBilledLines(order).size(), 3u);
    EXPECT_EQ(OnlineOrderItemUiExt::toCartItem(order.items[1], {}, false).qty, 2.0);
}

TEST(OnlineOrderBillRules, TheCustomerIdMustBeANumberAndASinglePaymentPaysTheTotal) {
    OnlineOrderUiModel order;
    // The whole text has to be a number: 12a is refused, not read as 12. Outer spaces are allowed,
    // as " 501 " shows below.
    for (const char* id : {"", "  ", "guest", "12a"}) {
        order.customer.customerId = QString::fromLatin1(id);
        EXPECT_FALSE(onlineOrderCustomerId(order)) << id;
        EXPECT_FALSE(onlineOrderSaleCustomer(order)) << id;
    }
    order.customer.customerId = QStringLiteral(" 501 ");
    order.customer.customerName = QStringLiteral("Asha Rao");
    order.customer.phone = QStringLiteral("9811111111");
    const auto customer = onlineOrderSaleCustomer(order);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->id, 501);
    // The full name goes into the first name without being split.
    EXPECT_EQ(customer->firstName, "Asha Rao");
    // No email was given, so it stays absent instead of becoming an empty text.
    EXPECT_FALSE(customer->email);

    zt_core::PaymentWithAccount cash;
    // This key links the account to payments of type A. No account is passed for type B.
    cash.payment.key = QStringLiteral("A");
    cash.payment.name = QStringLiteral("Cash");
    cash.account = {42, QStringLiteral("Cash in hand"), QStringLiteral("ASSET")};
    order.payments = {paid("A", 999)};
    std::vector<zt_core::OrderPayment> lines = onlineOrderPaymentLines(order, 240, {cash});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].amount, 240.0) << "one payment pays the sale's total whatever its own amount";
    EXPECT_EQ(lines[0].accountId, 42);
    EXPECT_EQ(lines[0].paymentName, "Cash");
    EXPECT_EQ(lines[0].transactionID, "T-A");
    EXPECT_FALSE(lines[0].creditNoteID) << "an absent credit note id is none";

    order.payments = {paid("A", 100), paid("B", 140)};
    lines = onlineOrderPaymentLines(order, 240, {cash});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].amount, 100.0);
    EXPECT_EQ(lines[0].accountName, "Cash in hand");
    EXPECT_DOUBLE_EQ(lines[1].amount, 140.0);
    // A payment without a matching account still gets its line, with account id -1 and empty
    // names, so its money is not lost from the sale.
    EXPECT_EQ(lines[1].accountId, -1);
    EXPECT_TRUE(lines[1].accountName.isEmpty());
    EXPECT_TRUE(lines[1].paymentName.isEmpty());

    // Several payments pay the sale's total, not the order's as received: a
    // partly refused order's sale is smaller than what was paid, and a sale
    // whose payments exceed it would book the refused share as taken.
    struct Split {
        const char* name;
        std::vector<double> paid;
        double total;
        std::vector<double> booked;
    };
    // Each payment takes its amount up to what is left of the total, and the last one takes the
    // remainder. For 100 and 320 against 393, the second becomes 293. For 400 and 20, the first is
    // cut to 393, nothing is left and the second is dropped. For 100 and 100 against 240, the last
    // grows to 140.
    const std::vector<Split> splits{
        {"they add up already", {100, 140}, 240, {100, 140}},
        {"the refused share comes off the last", {100, 320}, 393, {100, 293}},
        {"the first covers most of it", {300, 120}, 393, {300, 93}},
        {"a payment left with nothing goes", {400, 20}, 393, {393}},
        {"short of the total: the last pays the rest", {100, 100}, 240, {100, 140}},
    };
    for (const Split& split : splits) {
        SCOPED_TRACE(split.name);
        // The order is reused for each split, so the payments of the previous one have to go
        // first.
        order.payments.clear();
        for (std::size_t i = 0; i < split.paid.size(); ++i) {
            order.payments.push_back(paid(i == 0 ? "A" : "B", split.paid[i]));
        }
        lines = onlineOrderPaymentLines(order, split.total, {cash});
        std::vector<double> booked;
        double sum = 0;
        for (const zt_core::OrderPayment& line : lines) {
            booked.push_back(line.amount);
            sum += line.amount;
        }
        EXPECT_EQ(booked, split.booked);
        // The rule that holds for every split: the booked amounts add up to the sale's total.
        EXPECT_DOUBLE_EQ(sum, split.total);
    }

    // Statuses are compared ignoring case and outer spaces.
    EXPECT_TRUE(onlineOrderStatusUnchanged(QStringLiteral("ACCEPTED"), QStringLiteral(" accepted ")));
    EXPECT_FALSE(onlineOrderStatusUnchanged(QStringLiteral("ACCEPTED"), QStringLiteral("INVOICED")));
}

TEST(OnlineOrderBillRules, OnlyALineWithItsOwnBatchOrACatalogueGroupDecidesThePicker) {
    OnlineOrderItemUi line = billLine(5, "Rice 5kg", 2, 0, 0, 500);
    zt_core::Product grouped;
    grouped.id = 5;
    grouped.isProductGroupEnabled = true;
    // The picker is needed when the product is in the catalogue with its group enabled and the
    // line has no batch yet. The checks that follow break one of these conditions at a time, or
    // make the line a combo.
    EXPECT_TRUE(onlineLineNeedsBatchPicker(line, grouped));
    EXPECT_FALSE(onlineLineNeedsBatchPicker(line, std::nullopt)) << "not in the catalogue";
    // A line that already names its batch leaves nothing to pick.
    line.batchVariantId = 1;
    EXPECT_FALSE(onlineLineNeedsBatchPicker(line, grouped));
    line.batchVariantId = -1;
    // Written in lower case here; a combo gets no picker even though its product group is enabled.
    line.productType = QStringLiteral("combo");
    EXPECT_FALSE(onlineLineNeedsBatchPicker(line, grouped));
    grouped.isProductGroupEnabled = false;
    // No longer a combo, so the disabled group is what decides this case.
    line.productType = QStringLiteral("PRODUCT");
    EXPECT_FALSE(onlineLineNeedsBatchPicker(line, grouped));

    zt_core::BatchVariant lot;
    lot.id = 77;
    lot.name = QStringLiteral("Lot 7");
    lot.sellingPrice = 240;
    // The quantity comes from the picked batch, not from the line: 2 were ordered, 1 is picked,
    // and the cart item has 1. The batch id 77 likewise replaces the line's own -1.
    const zt_core::CartItem batchLine = onlineBatchCartItem(line, zt_core::CartBatchVariant(lot, 1));
    EXPECT_EQ(batchLine.qty, 1.0);
    EXPECT_EQ(batchLine.batchVariantId, 77);
    EXPECT_FALSE(batchLine.modifiers);
}

TEST(OnlineOrderBillRules, ThePartialDialogsRowsReturnWholeNumbersAndTheirReasons) {
    const std::vector<OnlineOrderItemUi> lines = {billLine(1, "Naan", 3, 0, 0, 60), billLine(2, "Dal", 1, 0, 0, 120),
                                                  billLine(3, "Lassi", 2, 0, 0, 80)};
    std::vector<PartialAcceptRow> rows = partialAcceptRows(lines);
    ASSERT_EQ(rows.size(), 3u);
    // A row starts with its full ordered quantity accepted, so saving the dialog untouched refuses
    // nothing.
    EXPECT_EQ(rows[0].accepted, 3.0);

    // Untouched: everything accepted, nothing rejected, no reason.
    for (const OnlineOrderItemUi& line : partialAcceptUpdatedLines(rows, QStringLiteral("Item out of stock"))) {
        EXPECT_EQ(line.quantityAccepted, line.quantityOrdered);
        EXPECT_EQ(line.quantityRejected, 0);
        EXPECT_FALSE(line.rejectionReason);
    }
    zt_core::Json entries = onlineItemTrackerEntries(partialAcceptUpdatedLines(rows, std::nullopt));
    // Compared as text, so the key order and the form of the numbers count: the sku is a string
    // and the quantities have a decimal point. Without a refusal there is no rejectReason key at
    // all.
    EXPECT_EQ(entries[0].dump(), R"({"PISubID":1,"productID":1,"sku":"9001","quantityOrdered":3.0,"quantityAccepted":3.0,"quantityRejected":0.0})");

    // Accepting 2 of 3 leaves 1 rejected. This row has no reason of its own, so it takes the
    // default, while the second row keeps the one chosen for it.
    rows[0].accepted = 2;
    rows[1].accepted = 0;
    rows[1].reason = QStringLiteral("Customer asked to cancel");
    std::vector<OnlineOrderItemUi> saved = partialAcceptUpdatedLines(rows, QStringLiteral("Item out of stock"));
    EXPECT_EQ(saved[0].quantityAccepted, 2);
    EXPECT_EQ(saved[0].quantityRejected, 1);
    EXPECT_EQ(saved[0].rejectionReason, QStringLiteral("Item out of stock")) << "the default reason";
    EXPECT_EQ(saved[1].rejectionReason, QStringLiteral("Customer asked to cancel"));
    saved = partialAcceptUpdatedLines(rows, std::nullopt);
    // The reason is present but empty, unlike the absent reason of an untouched line. The tracker
    // entry below therefore still has its rejectReason key.
    EXPECT_EQ(saved[0].rejectionReason, QString()) << "no reasons in the store: empty";
    entries = onlineItemTrackerEntries(saved);
    EXPECT_EQ(entries[0]["rejectReason"], "");
    EXPECT_EQ(entries[1].dump(), R"({"PISubID":2,"productID":2,"sku":"9002","quantityOrdered":1.0,"quantityAccepted":0.0,"quantityRejected":1.0,"rejectReason":"Customer asked to cancel"})");

    // Stock: 0 may be accepted, below 0 refuses an accepted line, an unknown product never.
    EXPECT_FALSE(partialAcceptStockRefusal(rows, {{1, 0.0}, {2, -1.0}})) << "the line on -1 is rejected whole";
    // The result is the position of the refused row, not a product id: product 3 is in row 2.
    EXPECT_EQ(partialAcceptStockRefusal(rows, {{1, 0.0}, {3, -1.0}}), std::optional<std::size_t>(2));
    EXPECT_FALSE(partialAcceptStockRefusal(rows, {}));

    // Reasons are matched to lines by position, and an empty one takes the default. Each line is
    // refused whole, so 3 ordered gives 0 accepted and 3 rejected.
    const zt_core::Json rejected =
        rejectItemTrackerEntries(lines, {QString(), QStringLiteral("Customer asked to cancel"), QString()}, QStringLiteral("Item out of stock"));
    ASSERT_EQ(rejected.size(), 3u);
    EXPECT_EQ(rejected[0].dump(), R"({"PISubID":1,"productID":1,"sku":"9001","quantityOrdered":3.0,"quantityAccepted":0.0,"quantityRejected":3.0,"rejectReason":"Item out of stock"})");
    EXPECT_EQ(rejected[1]["rejectReason"], "Customer asked to cancel");
}

// A line spread over batches: each batch line carries its share of the
// line, and the sale keeps the order's rounding while every billed unit is
// in the cart; fewer units picked make a smaller sale, rounded again.
TEST(OnlineOrderBillRules, LinesSpreadOverBatchesBookTheOrdersMoneyInTheirShares) {
    OnlineOrderUiModel order;
    // The lines add up to 350.50, and the rounding of 0.50 brings the bill to 351.
    order.items = {billLine(1, "Shirt", 3, 0, 0, 300), billLine(2, "Belt", 1, 0, 0, 50.5)};
    order.grossBill = 351;
    order.rounding = 0.5;
    // Makes one cart item for part of an order line. Two shirt items share a product, so the batch
    // is what tells them apart; the test expects a separate amount for each under its lineItemKey.
    const auto cartLine = [](const OnlineOrderItemUi& line, qint64 batch, double qty) {
        zt_core::CartItem item = OnlineOrderItemUiExt::toCartItem(line, {}, true);
        item.batchVariantId = batch;
        zt_core::BatchVariant variant;
        variant.id = batch;
        variant.productId = line.productId;
        item.batchVariant = variant;
        item.qty = qty;
        return item;
    };
    const struct {
        const char* what;
        // With all three shirts, 100 + 200 + 50.50 gives 350.50 and the order's rounding applies.
        // With two, 100 + 100 + 50.50 gives 250.50, which is rounded to 251. The rounding is 0.50
        // both times, but in the second row it is worked out anew.
        double firstBatch, secondBatch, total, rounding, firstShare;
    } rows[] = {
        {"every unit picked: the order's own total and rounding", 1, 2, 351, 0.5, 100},
        {"one shirt fewer: 250.50, rounded again", 1, 1, 251, 0.5, 100},
    };
    for (const auto& r : rows) {
        const std::vector<zt_core::CartItem> items = {cartLine(order.items[0], 71, r.firstBatch),
                                                      cartLine(order.items[0], 72, r.secondBatch),
                                                      OnlineOrderItemUiExt::toCartItem(order.items[1], {}, true)};
        const OnlineCartBillAmounts bill =
            OnlineOrderAdapter::buildCartBillAmounts(order, order.items, items, {0, 0, 1}, {});
        EXPECT_DOUBLE_EQ(bill.amounts.total(), r.total) << r.what;
        EXPECT_DOUBLE_EQ(bill.amounts.rounding(), r.rounding) << r.what;
        ASSERT_EQ(bill.eachCartAmount.size(), 3u) << r.what;
        // A share is measured against the ordered quantity: 300 * 1 / 3 = 100 in both rows.
        // Dividing by the units picked would give 150 in the second row and charge the missing
        // shirt to the others.
        EXPECT_DOUBLE_EQ(bill.eachCartAmount.value(zt_core::lineItemKey(items[0])).total(), r.firstShare) << r.what;
        EXPECT_DOUBLE_EQ(bill.eachCartAmount.value(zt_core::lineItemKey(items[2])).total(), 50.5) << r.what;
    }
}

// A refused second sale reads as the order billed, in the back office's
// words when they differ.
TEST(OnlineOrderBillRules, ARefusedSecondSaleReadsAsTheOrderBilled) {
    // The reply is trimmed first. If it is empty or already says the same, the standard sentence
    // stands alone; any other text is added after a colon.
    EXPECT_EQ(onlineOrderBilledRefusal(QStringLiteral(" Online order already billed ")), "Online order already billed");
    EXPECT_EQ(onlineOrderBilledRefusal(QString()), "Online order already billed");
    EXPECT_EQ(onlineOrderBilledRefusal(QStringLiteral("Invoice exists")), "Online order already billed: Invoice exists");
    OnlineOrderUiModel order;
    // Billed covers invoiced and the later dispatched and delivered, whatever the case or outer
    // spaces. Accepted and assigned orders have no bill yet, and a cancelled one does not count as
    // billed.
    for (const auto& [status, billed] : {std::pair{"Accepted", false}, std::pair{" invoiced ", true},
                                         std::pair{"DISPATCHED", true}, std::pair{"Delivered", true},
                                         std::pair{"ASSIGNED", false}, std::pair{"Cancelled", false}}) {
        order.status = QString::fromLatin1(status);
        EXPECT_EQ(onlineOrderBilled(order), billed) << status;
    }
}
