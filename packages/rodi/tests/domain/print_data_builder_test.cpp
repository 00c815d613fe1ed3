/*
 * Checks how orders, carts, refunds and till results become printable tickets, receipts and slips,
 * by building small inputs in memory and comparing the finished text and numbers. The small
 * builders in the unnamed namespaces feed the tests: a fixed session stands in for the signed-in
 * user, counter and clock, and sold() extends orderLine() with a price and a tax. Two flattening
 * helpers turn printed lines into string lists, so that one comparison covers order, merging and
 * bundle grouping together. The tests share no mutable state and can run in any order. The numbers
 * in them fix the rounding, merging and fallback rules that the print helpers must keep.
 */
#include <gtest/gtest.h>

#include "rodi/domain/print_data_builder/kot_print_data_helper.h"
#include "zt_core/models/order/answers/booked_order_summary_dto.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/order_payload/create_order.h"

using namespace rodi;

namespace {

// The clock is a callable that returns a constant, so nothing a helper stamps on a document
// depends on when the tests run. The first value is expected back as the billing user name, the
// second as the counter name on a receipt.
PrintSessionValues printSession() {
    return {QStringLiteral("Anna"), QStringLiteral("Counter 1"), [] { return QStringLiteral("2026-12-16 10:00:00"); }};
}

// Fills in just the name and two routing keys. A line built without a product id carries an empty
// one, so a rule that lists product ids passes it over.
zt_core::PrintKotItem routed(const char* name, const char* category, const char* product = "") {
    zt_core::PrintKotItem item;
    item.name = QString::fromLatin1(name);
    item.categoryId = QString::fromLatin1(category);
    item.productId = QString::fromLatin1(product);
    return item;
}

// Adds the number of bundle children in brackets when there are some, so "Bundle 1 (2)" shows both
// the grouping and its size, while a plain line stays "A".
QStringList namesOf(const std::vector<zt_core::PrintKotItem>& items) {
    QStringList out;
    for (const auto& i : items) out << i.name + (i.bundleItems.empty() ? QString() : QStringLiteral(" (%1)").arg(i.bundleItems.size()));
    return out;
}

// The bundle pair holds the bundle id first and the sub id second, the latter as a double. Lines
// given the same pair also get the same bundle name, "Bundle 1" for id 1, which is the name a
// grouped ticket line is expected to show.
zt_core::NewOrderItem orderLine(const char* name, std::optional<qint64> kot = std::nullopt,
                                std::optional<std::pair<qint64, double>> bundle = std::nullopt) {
    zt_core::NewOrderItem line;
    line.productName = QString::fromLatin1(name);
    line.quantity = 1;
    line.kotNumber = kot;
    if (bundle) {
        zt_core::OrderItemBundle b;
        b.bundleID = bundle->first;
        b.bundleSubID = bundle->second;
        b.bundleName = QStringLiteral("Bundle ") + QString::number(bundle->first);
        b.bundleAppliedQuantity = 1;
        line.bundle = b;
    }
    return line;
}

}  // namespace

// The cases run over the same three lines and compare whole lists, so they check that the kept
// lines stay in their input order as well as which ones are kept.
TEST(KotRouting, ARuleSendsAPrinterOnlyItsLines) {
    const std::vector<zt_core::PrintKotItem> lines = {routed("Tea", "3"), routed("Soup", "7"), routed("Cake", "9", "55")};
    struct Case {
        const char* why;
        std::optional<zt_core::PrinterConfigurationData> rule;
        QStringList expected;
    };
    // The entity type, the ids and the exclusions are what vary between rules; the leading id and
    // name are fixed fillers. The values are set by position, so their order must follow the
    // struct's fields.
    auto rule = [](const char* type, const char* ids, const char* excluded = "") {
        return zt_core::PrinterConfigurationData{1, QStringLiteral("r"), QString::fromLatin1(type),
                                                 QString::fromLatin1(ids), QString::fromLatin1(excluded)};
    };
    // Case matters in one field and not in the other: "category" works like "CATEGORY", but "all"
    // is looked up as an ordinary id, which none of the lines has. In "3, 7" the space before the
    // 7 must be trimmed, or Soup would be lost.
    const Case cases[] = {
        {"no rule takes every line", std::nullopt, {"Tea", "Soup", "Cake"}},
        {"entity type in any case, ids trimmed", rule("category", "3, 7"), {"Tea", "Soup"}},
        {"ALL minus the excluded", rule("CATEGORY", "ALL", "7"), {"Tea", "Cake"}},
        {"ALL without exclusions", rule("CATEGORY", "ALL"), {"Tea", "Soup", "Cake"}},
        {"empty ids keep nothing", rule("CATEGORY", ""), {}},
        {"lower-case all is an id, not ALL", rule("CATEGORY", "all"), {}},
        {"an unknown entity keeps nothing", rule("SHELF", "ALL"), {}},
        {"product ids", rule("PRODUCT", "55"), {"Cake"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesOf(KotItemFilter::createProductList(lines, c.rule)), c.expected) << c.why;
    }
}

// The ticket number comes from the order's last value when that is set and not 0, and otherwise
// from the lines. A 0 counts as no number in both places.
TEST(KotPrintData, CounterSaleTicketNumberAndBundleGrouping) {
    zt_core::OrderSummaryDTO saved;
    saved.invoiceNumber = QStringLiteral("INV-9");
    saved.orderCreationTimeLocal = QStringLiteral("2026-12-16 09:59:00");
    struct Case {
        std::optional<qint64> lastKot;
        std::vector<std::optional<qint64>> lineKots;
        QString title;
    };
    // In the second case the order's 0 is passed over, then the line without a number and the line
    // with 0, which leaves 3 as the title's number; the later 5 is not used. With no usable number
    // the title is the bare word, without a trailing space.
    const Case cases[] = {
        {4, {std::nullopt}, QStringLiteral("KOT 4")},
        {0, {std::nullopt, 0, 3, 5}, QStringLiteral("KOT 3")},
        {std::nullopt, {0, std::nullopt}, QStringLiteral("KOT")},
    };
    // One helper serves every order in this test, so a ticket must not carry anything over from
    // the one built before it.
    KotPrintDataHelper helper(printSession());
    for (const auto& c : cases) {
        zt_core::CreateOrder order;
        order.lastKotValue = c.lastKot;
        for (const auto& kot : c.lineKots) order.productsList.push_back(orderLine("Line", kot));
        EXPECT_EQ(helper.getKotPrintData(order, saved).header.title, c.title);
    }

    zt_core::CreateOrder order;
    order.serverName = QStringLiteral("Ravi");
    // X1 and X2 share bundle 1 although B stands between them, so grouping has to go by the ids
    // and not by neighbouring lines. The plain lines come out first, then the bundles in the order
    // they first appear.
    order.productsList = {orderLine("A"), orderLine("X1", std::nullopt, std::pair{1, 1.0}), orderLine("B"),
                          orderLine("X2", std::nullopt, std::pair{1, 1.0}), orderLine("Y1", std::nullopt, std::pair{2, 2.0})};
    const zt_core::KotPrintData kot = helper.getKotPrintData(order, saved, QStringLiteral("T-12"));
    EXPECT_EQ(namesOf(kot.items), (QStringList{"A", "B", "Bundle 1 (2)", "Bundle 2 (1)"}));
    EXPECT_EQ(kot.billing.billNumber, "T-12") << "the override wins over the invoice number";
    EXPECT_EQ(kot.billing.userName, "Anna");
    // The session does have a counter, but a ticket for the kitchen leaves it empty; the sale
    // receipt further down is where it is expected. The test sets no order type, and the ticket
    // reads "Dine In".
    EXPECT_EQ(kot.billing.counterName, "");
    EXPECT_EQ(kot.orderType, "Dine In");
    EXPECT_EQ(kot.serverName, "Ravi");
    // An empty override counts as none, so the invoice number is used. With neither value the
    // result is an empty string.
    EXPECT_EQ(KotPrintDataHelper::resolveKotBillNumber(QStringLiteral("INV-9"), QString()), "INV-9");
    EXPECT_EQ(KotPrintDataHelper::resolveKotBillNumber(std::nullopt, std::nullopt), "");
}

TEST(KotPrintData, LineTexts) {
    struct Case {
        std::optional<QString> unit;
        double qty;
        QString text;
    };
    // Units fall into three groups: some are shortened (kilogram to kg, litre to L), "Pieces" and
    // "P" are dropped, and others keep their word with just the first letter in upper case, as in
    // "2 Pcs". Whole quantities lose their decimals, while 0.125 keeps all three.
    const Case cases[] = {{QStringLiteral("kilogram"), 1.5, "1.5 kg"}, {QStringLiteral("litre"), 2, "2 L"},
                          {QStringLiteral("Pieces"), 2, "2"},          {QStringLiteral("P"), 2, "2"},
                          {QStringLiteral("PCS"), 2, "2 Pcs"},         {QStringLiteral("gram"), 250, "250 Gram"},
                          {std::nullopt, 0.125, "0.125"}};
    for (const auto& c : cases) EXPECT_EQ(KotPrintDataHelper::formatQtyWithUnit(c.unit, c.qty), c.text);
    // The variant is trimmed before it goes into the brackets. One that is blank, or the same as
    // the product name, adds nothing, which avoids "Pizza (Pizza)" and "Pizza ()".
    EXPECT_EQ(KotPrintDataHelper::formatBatchVariantName("Pizza", QStringLiteral(" Large ")), "Pizza (Large)");
    EXPECT_EQ(KotPrintDataHelper::formatBatchVariantName("Pizza", QStringLiteral("Pizza")), "Pizza");
    EXPECT_EQ(KotPrintDataHelper::formatBatchVariantName("Pizza", QStringLiteral("  ")), "Pizza");
}

// A fine-dining table order whose billing user is not known still reaches
// the kitchen, with an empty server name.
TEST(KotPrintData, FineDiningTicketWithoutBillingUserPrints) {
    // No billing user is set on this order. The table name, ticket number and row are filled in so
    // that the rest of the ticket can still be checked.
    zt_core::OrderDTO order;
    order.orderID = QStringLiteral("O-1");
    order.orderType = QStringLiteral("DINE_IN");
    order.tableName = QStringLiteral("T4");
    zt_core::KotDTO kot;
    kot.kotNumber = 6;
    zt_core::OrderItemDTO row;
    row.productID = 8;
    row.productName = QStringLiteral("Dal");
    row.qty = 2;
    row.unit = QStringLiteral("Plate");
    row.categoryID = 3;
    const auto ticket = KotPrintDataHelper(printSession()).getDedoDodiKotPrintData(order, kot, {row});
    EXPECT_EQ(ticket.serverName, "");
    EXPECT_EQ(ticket.header.title, "KOT 6");
    EXPECT_EQ(ticket.header.tableName, "T4");
    // An ASSERT leaves the test at once, so the indexing below cannot run on an empty list; an
    // EXPECT would carry on into it.
    ASSERT_EQ(ticket.items.size(), 1u);
    EXPECT_EQ(ticket.items[0].quantity, "2 Plate");
    // The stored row holds its category as a number, while the print line holds text, the form
    // that the routing rules' id lists use.
    EXPECT_EQ(ticket.items[0].categoryId, "3");

    // The void ticket takes loose values instead of an order, so its "DINE_IN" does not come from
    // a caller's argument. Server, table and reason are neighbouring strings that would still
    // compile if swapped; the checks on server and reason would show such a swap.
    const auto voided = KotPrintDataHelper(printSession())
                            .getDedoDodiVoidKotPrintData({row}, 6, QStringLiteral("O-1"), QStringLiteral("Ravi"),
                                                         QStringLiteral("T4"), QStringLiteral("Guest left"));
    EXPECT_EQ(voided.header.title, "VOID KOT 6");
    EXPECT_EQ(voided.orderType, "DINE_IN");
    EXPECT_EQ(voided.voidReason, "Guest left");
    EXPECT_EQ(voided.serverName, "Ravi");
    EXPECT_EQ(voided.items.at(0).quantity, "2 Plate");
}

// Each cart line becomes a row with its add-ons already multiplied out, and a bundle line is
// replaced by rows for its children.
TEST(KotPrintData, CartLinesBecomeStoredTicketRows) {
    zt_core::SelectedModifier cheese;
    cheese.modifier.id = 41;
    cheese.modifier.name = QStringLiteral("Cheese");
    cheese.product.id = 410;
    cheese.product.price = 20;
    // The add-on is copied into each new line, so a line can be changed or put inside a bundle
    // without touching the others.
    auto line = [&](double qty) {
        zt_core::CartItem item;
        item.productId = 5;
        item.name = QStringLiteral("Paneer");
        item.qty = qty;
        item.modifiers = std::vector<zt_core::SelectedModifier>{cheese};
        return item;
    };
    // A weighed line below half a unit still carries its add-on once.
    struct Case {
        double qty;
        qint64 modifierQty;
    };
    // The add-on count is the line quantity rounded to the nearest whole number and never below 1:
    // 2.5 gives 3, 1.49 gives 1, and 0.4, 0 and -1 are all raised to 1. The add-on price follows
    // that count, so at 2.5 it is 20 x 3 = 60.
    for (const Case c : {Case{0.4, 1}, Case{2.5, 3}, Case{0, 1}, Case{-1, 1}, Case{1.49, 1}}) {
        const auto rows = KotPrintDataHelper::mapCartItemsToOrderItemDtos({line(c.qty)}, QStringLiteral("O-1"), 2);
        ASSERT_EQ(rows.size(), 1u);
        // The modifier list is optional, so its presence is tested before its size. The ASSERT
        // form keeps front() below from running on a missing or empty list.
        ASSERT_TRUE(rows[0].modifiersDto && rows[0].modifiersDto->size() == 1u);
        EXPECT_EQ(rows[0].modifiersDto->front().modifierQuantity, c.modifierQty) << c.qty;
        EXPECT_DOUBLE_EQ(rows[0].modifiersDto->front().modifierPrice, 20.0 * static_cast<double>(c.modifierQty));
        EXPECT_EQ(rows[0].itemStatus, "ACTIVE");
    }

    // The remark sits on the bundle line and the child inside has none, which sets up the check
    // that the remark is handed down. The variant is a parameter because it decides the sub id.
    auto bundleOf = [&](double qty, std::optional<qint64> variant) {
        zt_core::CartItem bundleLine;
        bundleLine.productId = 90;
        bundleLine.batchVariantId = variant;
        bundleLine.qty = qty;
        bundleLine.remarks = QStringLiteral("no onion");
        zt_core::SelectedBundle bundle;
        bundle.info.bundleId = 12;
        bundle.info.bundleName = QStringLiteral("Thali");
        zt_core::SelectedBundleGroup group;
        group.cartItem.push_back(line(1.5));
        bundle.groups.push_back(group);
        bundleLine.bundle = bundle;
        return bundleLine;
    };
    // The child's 1.5 is multiplied by the bundle's 2, giving 3, and the add-on count is worked
    // out from that 3 and not from 1.5. There is one row in all, so the bundle line leaves no row
    // of its own.
    const auto two = KotPrintDataHelper::mapCartItemsToOrderItemDtos({bundleOf(2, 0)}, QStringLiteral("O-1"), 2);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_DOUBLE_EQ(two[0].qty, 3);
    EXPECT_EQ(two[0].bundleQuantity, 2);
    EXPECT_EQ(two[0].modifiersDto->front().modifierQuantity, 3);
    EXPECT_EQ(two[0].bundleSubId, 90) << "a variant id of 0 gives the product id";
    EXPECT_EQ(two[0].remarks, "no onion") << "a child without remarks takes the bundle's";
    // A fractional bundle quantity is cut, not rounded: 2.7 gives 2, unlike the add-on count,
    // which rounds. The variant id 77 is not 0, so it becomes the sub id in place of the product
    // id.
    const auto odd = KotPrintDataHelper::mapCartItemsToOrderItemDtos({bundleOf(2.7, 77)}, QStringLiteral("O-1"), 2);
    EXPECT_EQ(odd[0].bundleQuantity, 2);
    EXPECT_EQ(odd[0].bundleSubId, 77);
}

#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "zt_core/models/customer/customer_detail.h"

namespace {

// The product id is the character code of the name's first letter, so two lines named "A" are the
// same product and "A" and "B" are not. The name must not be empty if products are to be told
// apart.
zt_core::NewOrderItem sold(const char* name, double qty, double tax, std::optional<std::pair<qint64, double>> bundle = std::nullopt) {
    zt_core::NewOrderItem line = orderLine(name, std::nullopt, bundle);
    line.productID = name[0];
    line.quantity = qty;
    line.productActualPrice = 50;
    // Creates the one tax entry that the next statements index into, so it has to come before
    // them.
    line.taxes = {zt_core::CalculatedTax{}};
    line.taxes[0].taxID = 1;
    line.taxes[0].taxPercentage = 9;
    line.taxes[0].taxValue = tax;
    return line;
}

// Writes the tax percentage and amount after the quantity, as in "A 3 [9.0:13.5]", so a merge that
// adds up the quantities but forgets the tax changes the text.
QStringList printed(const std::vector<zt_core::PrintItem>& items) {
    QStringList out;
    for (const auto& i : items) {
        QString text = i.name + QLatin1Char(' ') + i.quantity;
        for (const auto& t : i.taxItems) text += QStringLiteral(" [%1:%2]").arg(t.percentage).arg(t.amount);
        out << text;
    }
    return out;
}

}  // namespace

TEST(PrintLines, EqualOrderLinesMergeInThePlaceOfTheFirstAndBundlesFollow) {
    // The two A lines add up to quantity 1 + 2 = 3 and tax 4.5 + 9 = 13.5, and stay where the
    // first one stood. X1-style grouping applies to the bundled line too: it is second in the
    // input but is printed last, under its bundle's name.
    const std::vector<zt_core::NewOrderItem> lines = {sold("A", 1, 4.5), sold("X", 1, 2, std::pair{5, 1.0}),
                                                      sold("B", 2, 9), sold("A", 2, 9)};
    EXPECT_EQ(printed(NewOrderItemPrintMapper::toPrintItems(lines)),
              (QStringList{"A 3 [9.0:13.5]", "B 2 [9.0:9]", "Bundle 5 1 [9.0:2]"}));
}

TEST(PrintLines, EqualCartLinesMergeWithTheirPricedAmounts) {
    // Product and name are the same on every line built here, so the price default is what decides
    // whether two lines can merge.
    auto cartLine = [](double qty, double tax, double price = 100) {
        zt_core::CartItem line;
        line.productId = 3;
        line.name = QStringLiteral("Masala Dosa");
        line.qty = qty;
        line.price = price;
        zt_core::AmountDetail::Fields f;
        f.taxes = {zt_core::CalculatedTax{}};
        f.taxes[0].taxID = 2;
        f.taxes[0].taxPercentage = 2.5;
        f.taxes[0].taxValue = tax;
        line.amountDetail = zt_core::AmountDetail(f);
        return line;
    };
    // Quantity and tax are both added: 1 + 2 = 3 and 2.5 + 5 = 7.5.
    EXPECT_EQ(printed(CartPrintMapper::toPrintItems({cartLine(1, 2.5), cartLine(2, 5)})),
              QStringList{"Masala Dosa 3 [2.5:7.5]"});
    EXPECT_EQ(CartPrintMapper::toPrintItems({cartLine(1, 2.5), cartLine(2, 5, 120)}).size(), 2u)
        << "another price stays another line";

    // A 0.4 kg line still prints its add-on once; 2.5 gives 3.
    zt_core::SelectedModifier chutney;
    chutney.modifier.name = QStringLiteral("Chutney");
    chutney.product.price = 10;
    // The rounding matches that of the stored ticket rows, and the printed price is for the whole
    // count: a quantity of 2.5 prints 3 at 10 x 3 = 30, while 0 prints 1 at 10.
    for (const auto& [qty, times] : {std::pair{0.4, 1.0}, std::pair{2.5, 3.0}, std::pair{0.0, 1.0}}) {
        zt_core::CartItem line = cartLine(qty, 0);
        line.modifiers = std::vector<zt_core::SelectedModifier>{chutney};
        const auto item = CartPrintMapper::toPrintItem(line, std::nullopt);
        ASSERT_EQ(item.modifiers.size(), 1u);
        EXPECT_DOUBLE_EQ(item.modifiers[0].quantity, times) << qty;
        EXPECT_DOUBLE_EQ(item.modifiers[0].price, 10 * times) << qty;
    }
}

TEST(ReceiptData, AddressesLoyaltyAndTheTablePaymentCode) {
    // The text is split at the commas, and parts that are blank or read "null" in any case are
    // dropped before it is joined again. When no part is left the result is no value, not an empty
    // string.
    EXPECT_EQ(OrderPrintDataHelper::sanitizeAddress(QStringLiteral("12 Main Road, , null, Pune, null, 411001")),
              "12 Main Road, Pune, 411001");
    EXPECT_EQ(OrderPrintDataHelper::sanitizeAddress(QStringLiteral(" , NULL,")), std::nullopt);

    struct Case {
        const char* name;
        zt_core::AppliedMeta meta;
        const char* programme;
        bool loyalty;
    };
    // A discount counts as loyalty by its own name, by a points figure above 0 in its metadata, or
    // by matching the payment's programme name. That match ignores case, outer spaces and doubled
    // inner spaces, so "Gold  Member" equals "  gold member ". An empty programme name matches
    // nothing.
    const Case cases[] = {
        {"Loyalty Reward", std::nullopt, "", true},
        {"Festive offer", zt_core::Json{{"loyaltyPointsUsed", 50}}, "", true},
        {"Festive offer", zt_core::Json{{"loyaltyPointsUsed", 0}}, "", false},
        {"Gold  Member", std::nullopt, "  gold member ", true},
        {"Gold Member", std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        zt_core::AppliedAmount discount{QString::fromLatin1(c.name), 50, c.meta};
        zt_core::PaymentModePrintData payment;
        payment.paymentType = QStringLiteral("PAYMENT_LOYALTY");
        payment.loyaltyName = QString::fromLatin1(c.programme);
        // A loyalty payment is passed in every case, including those that expect false, so its
        // mere presence must not turn a discount into a loyalty one.
        EXPECT_EQ(OrderPrintDataHelper::isLoyaltyDiscount(discount, {payment}), c.loyalty) << c.name;
    }
    zt_core::AmountDetail::Fields f;
    f.discounts = {zt_core::AppliedAmount{QStringLiteral("Festive offer"), 50, zt_core::Json{{"loyaltyPointsUsed", 50}}}};
    zt_core::PaymentModePrintData loyalty;
    loyalty.paymentType = QStringLiteral("PAYMENT_LOYALTY");
    loyalty.amount = 20;
    loyalty.loyaltyName = QStringLiteral("  ");
    // The points are expected to be 50, not the payment's amount of 20. The programme name is just
    // spaces, which counts as missing, so the general label is used.
    const auto info = OrderPrintDataHelper::buildReceiptLoyaltyInfo(zt_core::AmountDetail(f), {loyalty});
    EXPECT_TRUE(info.loyaltyDiscountApplied);
    EXPECT_DOUBLE_EQ(info.pointsUsed, 50);
    EXPECT_EQ(info.paymentLabel, "Loyalty Payment");

    // The order type reaches this check in several spellings, so case, outer spaces and the
    // underscore must not matter. The code also needs a payment address: without one, even a table
    // order gets none.
    for (const char* type : {"Dine In", " dine in ", "DINE_IN"}) {
        EXPECT_TRUE(OrderPrintDataHelper::paymentQrCode(type, QStringLiteral("shop@upi"), 250, "INR")) << type;
    }
    EXPECT_FALSE(OrderPrintDataHelper::paymentQrCode("Take Away", QStringLiteral("shop@upi"), 250, "INR"));
    EXPECT_FALSE(OrderPrintDataHelper::paymentQrCode("DINE_IN", std::nullopt, 250, "INR"));

    // The status is compared exactly. Lower-case "invoiced" is not recognised and gets the heading
    // and number label of an order that is not yet invoiced.
    EXPECT_EQ(OrderPrintDataHelper::salesOrderHeading(QStringLiteral("INVOICED")).title, "Tax Invoice");
    EXPECT_EQ(OrderPrintDataHelper::salesOrderHeading(QStringLiteral("invoiced")).title, "Booking Summary");
    EXPECT_EQ(OrderPrintDataHelper::salesOrderHeading(QStringLiteral("invoiced")).billNumberLabel, "SO No.");
}

TEST(ReceiptData, TheSaleReceiptCarriesTheSavedOrder) {
    zt_core::OrderSummaryDTO saved;
    saved.orderID = QStringLiteral("1001");
    saved.invoiceNumber = QStringLiteral("INV-1");
    zt_core::CreateOrder order;
    order.orderType = QStringLiteral("Take Away");
    // Both lines are the same product, so the receipt counts 1 item with a quantity of 1 + 2 = 3.
    order.productsList = {sold("A", 1, 4.5), sold("A", 2, 9)};
    zt_core::OrderPayment cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 10.005;
    zt_core::CustomerDetail customer;
    customer.info.firstName = QStringLiteral("Asha");
    customer.info.lastName = QStringLiteral("Rao");
    zt_core::CustomerAddress home;
    home.addressLine1 = QStringLiteral("12 Main Road");
    home.city = QStringLiteral("Pune");
    home.pincode = QStringLiteral("411001");
    // The customer's only address is a shipping one, which makes the receipt fall back to it for
    // the billing address.
    home.addressType = zt_core::AddressType::shipping;
    customer.addresses = {home};
    const auto receipt = OrderPrintDataHelper(printSession()).getOrderPrintData(saved, order, {cash}, customer, {});
    EXPECT_EQ(receipt.header.title, "Tax Invoice");
    // The header's table field carries the invoice number on this receipt.
    EXPECT_EQ(receipt.header.tableName, "INV-1");
    EXPECT_EQ(receipt.numReceiptPrints, 1) << "no stored count is the first print";
    EXPECT_EQ(receipt.billing.counterName, "Counter 1");
    EXPECT_EQ(receipt.resolvedItemCount(), 1);
    EXPECT_DOUBLE_EQ(receipt.resolvedItemQuantity(), 3);
    // Payments are rounded to two decimals with halves going up. A double cannot hold 10.005
    // exactly, so the result has to follow the decimal value and not its binary neighbour.
    EXPECT_DOUBLE_EQ(receipt.payments.at(0).amount, 10.01);
    ASSERT_TRUE(receipt.customer);
    EXPECT_EQ(receipt.customer->name, "Asha Rao");
    EXPECT_EQ(receipt.customer->billingAddress, "12 Main Road, Pune, 411001") << "the first address when none is billing";
    // The builder refuses to produce a document when nothing has been set on it.
    EXPECT_THROW(zt_core::OrderPrintBuilder().build(), std::runtime_error);
}

#include "zt_auth/staff/shift_cubits.h"
#include "zt_core/models/order/requests/void_order_request.h"

TEST(OtherDocuments, VoidLinesAndTheCashDeclaration) {
    // Refund lines with a bundle id all get sub id 1 and the same bundle name, so those with id 4
    // belong to one bundle. The bundle quantity defaults to 0, which suits the plain lines.
    auto refund = [](const char* name, double voidQty, double price, std::optional<qint64> bundle, qint64 bundleQty = 0) {
        zt_core::OrderRefundItem line;
        line.productName = QString::fromLatin1(name);
        line.voidQuantity = voidQty;
        line.productActualPrice = price;
        line.bundleID = bundle;
        line.bundleSubID = bundle ? std::optional<qint64>(1) : std::nullopt;
        line.bundleName = QStringLiteral("Combo");
        line.bundleQuantity = bundleQty;
        return line;
    };
    // The void quantities cover all the bundles together, so they are divided by the bundle
    // quantity of 2: Bun 2 / 2 = 1, Jam 2 / 2 = 1, Milk 4 / 2 = 2. Bun comes first in the input,
    // yet the plain Tea and Salt are printed ahead of the bundle.
    const auto lines = VoidPrintItems::build({refund("Bun", 2, 10, 4, 2), refund("Tea", 1, 15, std::nullopt),
                                              refund("Jam", 2, 20, 4, 2), refund("Milk", 4, 5, 4, 2),
                                              refund("Salt", 1, 3, std::nullopt)});
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].name, "Tea");
    EXPECT_EQ(lines[1].name, "Salt");
    EXPECT_EQ(lines[2].quantity, "2");
    EXPECT_DOUBLE_EQ(lines[2].price, 40) << "10 x 1 + 20 x 1 + 5 x 2";
    EXPECT_EQ(lines[2].bundleItems.size(), 3u);
    // A bundle quantity of 0 is treated as 1, which also keeps it from being a divisor. The price
    // is then 10 x 2 = 20.
    const auto noQty = VoidPrintItems::build({refund("Bun", 2, 10, 4, 0)});
    EXPECT_EQ(noQty[0].quantity, "1");
    EXPECT_DOUBLE_EQ(noQty[0].price, 20);

    zt_core::VoidOrderRequest request;
    request.orderID = QStringLiteral("1001");
    request.invoiceNumber = QStringLiteral("INV-1");
    request.voidAmount = 120;
    request.refundsList = {refund("Tea", 1, 15, std::nullopt)};
    zt_core::OrderPayment cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 120;
    request.refundPayments = {cash};
    const auto voidSlip = VoidPrintItems::getVoidPrintData(request, "2026-12-16 09:00:00", std::nullopt, "RF-1", {},
                                                           printSession());
    EXPECT_EQ(voidSlip.header.title, "VOID INVOICE");
    // The refund's own number is printed here, not the invoice number that the request carries.
    EXPECT_EQ(voidSlip.header.invoiceNumber, "RF-1");
    EXPECT_EQ(voidSlip.total, "120.0");
    EXPECT_EQ(voidSlip.payments.at(0).paymentType, "PAYMENT_CASH");

    // Both calls pass false first, so the banking type makes the difference: withdrawing money
    // gives the till heading with its own amount label, and no type at all gives the closing
    // declaration with an empty label.
    zt_auth::CashDeclarationResult withdraw;
    withdraw.bankingType = zt_auth::CashDeclarationBankingType::withdrawMoney;
    const auto till = CashDeclarationPrintDataHelper::getCashDeclarationPrintData(false, withdraw, "Anna", {}, "7", "now");
    EXPECT_EQ(till.header.title, "Till Management");
    EXPECT_EQ(till.header.tableName, "Withdraw Money");
    EXPECT_EQ(till.amountLabel, "Withdrawal Amount");
    EXPECT_EQ(till.billing.billNumberLabel, "Device ID");
    const auto closing = CashDeclarationPrintDataHelper::getCashDeclarationPrintData(false, {}, "Anna", {}, "7", "now");
    EXPECT_EQ(closing.header.title, "Cash Declaration");
    EXPECT_EQ(closing.header.tableName, "Close");
    EXPECT_EQ(closing.amountLabel, "");
}

TEST(ReceiptData, TheTableBillCountsBundleChildrenAndCarriesThePaymentCode) {
    zt_core::CartItem thali;
    thali.productId = 9;
    thali.qty = 2;
    zt_core::SelectedBundle bundle;
    bundle.info.bundleName = QStringLiteral("Thali");
    bundle.info.displayBundleItemsOnInvoice = true;
    zt_core::SelectedBundleGroup group;
    // Two children share a name but differ in quantity. They stay two entries under the bundle,
    // while their quantities, 1 and 3, feed the total.
    for (double qty : {1.0, 3.0}) {
        zt_core::CartItem child;
        child.name = QStringLiteral("Roti");
        child.qty = qty;
        group.cartItem.push_back(child);
    }
    bundle.groups = {group};
    thali.bundle = bundle;
    zt_core::OrderDTO order;
    order.orderID = QStringLiteral("T-9");
    // The lower-case type with outer spaces shows that the table bill accepts the same loose
    // spellings as the payment code check.
    order.orderType = QStringLiteral(" dine in ");
    order.customerDetails = QStringLiteral(R"({"firstName":"Asha Rao","phone":"98450"})");
    const auto bill = OrderPrintDataHelper(printSession())
                          .getDedoDodiOrderPrintData({thali}, order, zt_core::AmountDetail::amount(250), {}, {},
                                                     QStringLiteral("shop@upi"), QStringLiteral("INR"));
    EXPECT_DOUBLE_EQ(bill.resolvedItemQuantity(), 8) << "2 x (1 + 3)";
    ASSERT_EQ(bill.items.size(), 1u);
    // The cart line itself has no name, so the printed one comes from the bundle.
    EXPECT_EQ(bill.items[0].name, "Thali");
    EXPECT_EQ(bill.items[0].bundleItems.size(), 2u);
    EXPECT_FALSE(bill.paymentQrCode.isEmpty());
    EXPECT_EQ(bill.header.tableName, "") << "a table bill has no invoice number";
    ASSERT_TRUE(bill.customer);
    EXPECT_EQ(bill.customer->name, "Asha Rao");
    // The stored customer text must be a JSON object. "[1]" is valid JSON but an array, so
    // building the bill throws instead of printing without a customer.
    order.customerDetails = QStringLiteral("[1]");
    EXPECT_THROW(OrderPrintDataHelper(printSession()).getDedoDodiOrderPrintData({thali}, order, {}, {}, {}, {}, "INR"),
                 std::exception);
}

#include "zt_core/models/order/answers/pi_creation_response.h"
#include "zt_core/order_payload/create_proforma_invoice_request.h"
#include "zt_core/order_payload/create_sales_order_request.h"

TEST(OtherDocuments, SalesOrderNumberAndTheProforma) {
    struct Case {
        const char* message;
        std::optional<QString> id;
        QString number;
    };
    // An id that is given wins over the message. Otherwise the number is taken from the text,
    // either as a token starting with "SO" in any case or as plain digits, and keeps its spelling:
    // "so77" stays in lower case.
    const Case cases[] = {
        {"Sales order SO-1042 created successfully", std::nullopt, "SO-1042"},
        {"so77 created", std::nullopt, "so77"},
        {"Sales Order 991 created successfully", std::nullopt, "991"},
        {"Sales order SO-1042 created successfully", QStringLiteral("SO-7"), "SO-7"},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderPrintDataHelper::salesOrderNumberFrom(c.message, c.id), c.number) << c.message;

    zt_core::CreateSalesOrderRequest order;
    zt_core::OrderPayment card;
    card.paymentType = QStringLiteral("PAYMENT_CARD");
    // Rounds up to 100 at two decimals. The card digits are set so that the test can check they
    // are left off this document.
    card.amount = 99.995;
    card.lastFourDigits = QStringLiteral("4242");
    order.paymentList = {card};
    zt_core::OrderCustomer first;
    first.customer.firstName = QStringLiteral("Asha");
    first.customer.phone = QStringLiteral("98450");
    first.customer.email = QStringLiteral("a@x.in");
    zt_core::OrderCustomer second;
    second.customer.firstName = QStringLiteral("Ravi");
    order.customers = std::vector<zt_core::OrderCustomer>{first, second};
    const auto so = OrderPrintDataHelper(printSession()).getSalesOrderPrintDataFromRequest(order, "SO5 created", std::nullopt, {});
    EXPECT_EQ(so.header.title, "Booking Summary");
    EXPECT_EQ(so.billing.billNumber, "SO5");
    EXPECT_EQ(so.billing.orderType, "Sales Order");
    EXPECT_EQ(so.billing.billNumberLabel, "SO No.");
    ASSERT_EQ(so.payments.size(), 1u);
    EXPECT_DOUBLE_EQ(so.payments[0].amount, 100);
    EXPECT_FALSE(so.payments[0].lastFourDigits) << "mode and amount only";
    ASSERT_TRUE(so.customer);
    EXPECT_EQ(so.customer->name, "Asha");
    EXPECT_EQ(so.customer->email, "") << "only the first customer's name and phone";

    // The same card payment goes into this request, yet the proforma is expected to list no
    // payments.
    zt_core::CreateProformaInvoiceRequest pi;
    pi.creationTimeLocal = QStringLiteral("2026-12-16 11:00:00");
    pi.userName = QStringLiteral("Anna");
    pi.payments = {card};
    zt_core::CustomerAddress shipping;
    shipping.addressLine1 = QStringLiteral("Dock 4");
    shipping.addressType = zt_core::AddressType::shipping;
    // The first customer is reused from the sales order above and now gets a shipping address
    // only. That address is printed as the billing one and not repeated as shipping.
    first.customerAddress = {shipping};
    pi.customers = std::vector<zt_core::OrderCustomer>{first};
    zt_core::PICreationReport report;
    report.proformaInvoiceID = QStringLiteral("PI-3");
    const zt_core::ProformaPrintData proforma = OrderPrintDataHelper(printSession()).getProformaPrintData(pi, report, {});
    EXPECT_EQ(proforma.header.title, "NEW PI");
    EXPECT_EQ(proforma.billing.billNumber, "PI-3");
    EXPECT_EQ(proforma.billing.billTime, "2026-12-16 11:00:00") << "the request's time when the report has none";
    EXPECT_EQ(proforma.billing.billTimeLabel, "PI Time");
    EXPECT_TRUE(proforma.payments.empty());
    EXPECT_EQ(proforma.numReceiptPrints, 1);
    ASSERT_TRUE(proforma.customer);
    EXPECT_EQ(proforma.customer->billingAddress, "Dock 4");
    EXPECT_FALSE(proforma.customer->shippingAddress);
}

#include "rodi/domain/models/online_order_ui_model.h"

// An aggregator order's lines all carry manufacturer "-1": a printer routed
// by manufacturer gets them only when its rule lists -1.
TEST(KotPrintData, OnlineOrderTicket) {
    // The billing user name of this order ends up as the ticket's server name, and the order type
    // takes the place of the table name in the header.
    OnlineOrderUiModel order;
    order.orderType = QStringLiteral("DELIVERY");
    order.remarks = QStringLiteral("ring twice");
    order.billingUsername = QStringLiteral("Swiggy");
    OnlineOrderItemUi line;
    line.productName = QStringLiteral("Biryani");
    line.quantityOrdered = 2;
    line.categoryId = 3;
    line.productId = 80;
    OnlineOrderItemModifier raita;
    raita.modifierName = QStringLiteral("Raita");
    raita.quantity = 1.5;
    line.modifiers = {raita};
    order.items = {line};
    const auto kot = KotPrintDataHelper(printSession()).getKotPrintDataFromOnlineOrderDetail(order);
    EXPECT_EQ(kot.header.title, "KOT");
    EXPECT_EQ(kot.header.tableName, "DELIVERY");
    EXPECT_EQ(kot.billing.remark, "ring twice");
    EXPECT_EQ(kot.serverName, "Swiggy");
    ASSERT_EQ(kot.items.size(), 1u);
    EXPECT_EQ(kot.items[0].quantity, "2");
    // The add-on keeps its own quantity: it is neither multiplied by the line's 2 nor rounded to a
    // whole number, unlike add-ons from the cart.
    EXPECT_EQ(kot.items[0].addOns.at(0).quantity, "1.5");
    // The order sets no manufacturer on its line, so the key comes from the helper. A rule for
    // maker 5 finds nothing, and the same rule with -1 finds the line.
    const zt_core::PrinterConfigurationData byMaker{1, "m", "MANUFACTURER", "5", ""};
    EXPECT_TRUE(KotItemFilter::createProductList(kot.items, byMaker).empty());
    const zt_core::PrinterConfigurationData byMinusOne{1, "m", "MANUFACTURER", "-1", ""};
    EXPECT_EQ(KotItemFilter::createProductList(kot.items, byMinusOne).size(), 1u);
    // The clock is still passed in, so it is the empty user and counter that make the helper
    // throw.
    EXPECT_THROW(KotPrintDataHelper({QString(), QString(), printSession().now}).getKotPrintDataFromOnlineOrderDetail(order),
                 std::runtime_error);
}

#include "zt_core/models/order/stored/order_detail.h"

// A refunded line whose product is not among the order's lines still prints,
// with empty routing keys and a bare quantity.
TEST(KotPrintData, RefundVoidTicket) {
    zt_core::OrderDetail detail;
    detail.summary.orderType = QStringLiteral("Take Away");
    zt_core::OrderDetailItem soldTea;
    soldTea.productID = 5;
    soldTea.soldInValue = QStringLiteral("litre");
    soldTea.categoryId = 3;
    // Sold lines are stored inside groups, so finding a refunded product means looking through the
    // groups' items and not just the top level.
    zt_core::GroupedOrderDetailItem group;
    group.items = {soldTea};
    detail.items = {group};
    zt_core::VoidOrderRequest request;
    request.orderID = QStringLiteral("1001");
    request.voidRemarks = QStringLiteral("spilt");
    zt_core::OrderRefundItem tea;
    tea.productID = 5;
    tea.productName = QStringLiteral("Tea");
    tea.voidQuantity = 1.5;
    zt_core::OrderRefundItem unknown;
    unknown.productID = 99;
    unknown.productName = QStringLiteral("Gone");
    unknown.voidQuantity = 2;
    request.refundsList = {tea, unknown};
    const auto kot = KotPrintDataHelper(printSession()).getVoidKotPrintData(detail, request);
    EXPECT_EQ(kot.header.title, "VOID KOT");
    EXPECT_EQ(kot.voidReason, "spilt");
    EXPECT_EQ(kot.orderType, "Take Away");
    ASSERT_EQ(kot.items.size(), 2u);
    // The quantity comes from the refund, while the unit and category come from the sold line with
    // the same product id: 1.5 with "litre" prints as "1.5 L". Product 99 has no such line, so it
    // prints "2" with an empty category.
    EXPECT_EQ(kot.items[0].quantity, "1.5 L");
    EXPECT_EQ(kot.items[0].categoryId, "3");
    EXPECT_EQ(kot.items[1].quantity, "2");
    EXPECT_EQ(kot.items[1].categoryId, "");
}
