/*
 * Checks how stored orders, proformas, sales orders and kitchen tickets are turned back into print
 * data. The helpers at the top build a fixed session and a stored order; each test adjusts its own
 * copy, passes it through a print data helper and compares the resulting fields. Nearly all
 * builders are coroutines that first need the session, so the tests drive them with await.
 * Rounding, comma-separated tax texts, bundle quantities and fallbacks for absent values are the
 * rules covered most closely.
 */
#include <gtest/gtest.h>

#include "rodi/domain/print_data_builder/order_print_data_helper.h"
#include "tillprint/layouts/common_print_text_helper.h"
#include "zt_core/models/order/answers/kot_dto.h"
#include "zt_core/models/order/stored/order_dto.h"
#include "zt_core/models/order/answers/pi_data.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/models/sales_order/sales_order_detail_response.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Supplies the values that a reprint takes from the session rather than from the order, such as
// the store name the first test expects on the slip.
zt_core::SessionMeta reprintMeta() {
    zt_core::SessionMeta meta;
    meta.chain.companyName = QStringLiteral("Sellory Retail Pvt Ltd");
    meta.store.storeName = QStringLiteral("Indiranagar Cafe");
    meta.store.city = QStringLiteral("Bengaluru");
    meta.user.userName = QStringLiteral("asha");
    return meta;
}

// The clock is a fixed text, so the print time can be compared exactly. Signed out, the user and
// counter names stay filled in and only the meta is missing, which shows that the missing meta
// alone is enough to stop a print.
PrintSessionValues reprintSession(bool signedIn = true) {
    PrintSessionValues session{QStringLiteral("asha"), QStringLiteral("Counter 1"),
                               [] { return QStringLiteral("2026-12-16 18:05:00"); }};
    if (signedIn) {
        // The lambda captures nothing, so its coroutine does not depend on the lambda object
        // staying alive while the task runs.
        session.meta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return reprintMeta(); };
    } else {
        session.meta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return std::nullopt; };
    }
    session.receiptImagePath = QStringLiteral("/data/receipt_image.webp");
    return session;
}

// Actual and base price are set alike; a test that needs them to differ has to set them itself.
zt_core::OrderDetailItem storedLine(const char* name, double qty, double price) {
    zt_core::OrderDetailItem line;
    line.productName = QString::fromLatin1(name);
    line.quantityOrdered = qty;
    line.productActualPrice = price;
    line.productBasePrice = price;
    return line;
}

zt_core::OrderPaymentDetail storedPayment(const char* type, double amount, const char* transaction,
                                          const char* reference = "") {
    zt_core::OrderPaymentDetail p;
    p.paymentType = QString::fromLatin1(type);
    p.amount = amount;
    p.transactionId = QString::fromLatin1(transaction);
    p.referenceID = QString::fromLatin1(reference);
    return p;
}

// The amounts carry a third decimal on purpose, to show the rounding to two: 30.004 prints as
// 30.00 and the cash payment of 40.004 as 40.00. Callers get a fresh order by value and may change
// it freely.
zt_core::OrderDetail storedOrder() {
    zt_core::OrderDetail detail;
    detail.summary.orderID = QStringLiteral("ORD1001");
    detail.summary.orderType = QStringLiteral("TAKE_AWAY");
    detail.summary.orderCreationTimeLocal = QStringLiteral("2026-12-16 18:00:00");
    detail.summary.invoiceNumber = QStringLiteral("INV-42");
    detail.summary.IRNNumber = QStringLiteral("IRN-1");
    detail.summary.numReceiptPrints = 2;
    zt_core::GroupedOrderDetailItem plain;
    auto tea = storedLine("Masala Tea", 2, 30.004);
    // Percentages and values are parallel comma lists matched by position, with or without a space
    // after the comma: the first 2.5 belongs to the first 1.5.
    tea.taxPercentages = QStringLiteral("2.5,2.5");
    tea.taxValues = QStringLiteral("1.5, 1.5");
    tea.discountNames = QStringLiteral("Happy Hour");
    // The middle entry is no number and is skipped. The other two add up to 3.255, which the
    // invoice shows as a single discount of 3.26.
    tea.discountValues = QStringLiteral("2, x, 1.255");
    zt_core::ModifierOrderItemDto ginger;
    ginger.modifierName = QStringLiteral("Ginger");
    ginger.modifierPrice = 5;
    ginger.modifierQuantity = 2;
    tea.modifierArrayList = std::vector<zt_core::ModifierOrderItemDto>{ginger};
    plain.items = {tea, storedLine("Samosa", 1, 20)};
    detail.items = {plain};
    // The loyalty payment and the first card share the transaction text "120" on purpose: for
    // loyalty it is the points used, for a card it is the transaction id. The second card adds a
    // reference, which then takes the id's place.
    detail.payments = {storedPayment("PAYMENT_CASH", 40.004, ""), storedPayment("PAYMENT_LOYALTY", 50, "120"),
                       storedPayment("PAYMENT_CARD", 10, "120"), storedPayment("PAYMENT_CARD", 10, "120", "REF-9")};
    // Index 1 is the loyalty payment in the list above, so the two must be kept in step when that
    // list changes.
    detail.payments[1].loyaltyName = QStringLiteral("Sellory Club");
    zt_core::OrderCustomerInfo customer;
    customer.customerName = QStringLiteral("Ravi Kumar");
    detail.customer = customer;
    return detail;
}

// Reduces the print sections to their text rows, with the cells joined by "|", so a test can look
// for a whole row as one string. Sections of other kinds are passed over, as get_if gives null for
// them.
QStringList rowsOf(const tillprint::PrintSections& sections) {
    QStringList out;
    for (const auto& s : sections) {
        if (const auto* row = std::get_if<tillprint::PrintRow>(&s)) {
            QStringList cells;
            for (const auto& c : row->columns) cells << c.text;
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

}  // namespace

TEST(ReprintData, AStoredOrderPrintsAgainAsItsInvoice) {
    const OrderPrintDataHelper helper(reprintSession());
    auto detail = storedOrder();
    // The last argument is the id to fall back on. It stays unused here because the order has its
    // own id, and it comes into play in the second half of the test.
    const auto data = zt_testing::await(
        helper.getOrderPrintDataFromOrderDetail(detail, zt_core::AmountDetail::amount(110), QStringLiteral("FALLBACK-1")));
    EXPECT_EQ(data.header.title, "Tax Invoice");
    // The table name's place on the heading carries the invoice number, not a table.
    EXPECT_EQ(data.header.tableName, "INV-42");
    EXPECT_EQ(data.billing.billNumber, "ORD1001");
    EXPECT_EQ(data.billing.billTime, "2026-12-16 18:00:00");
    EXPECT_EQ(data.billing.printTime, "2026-12-16 18:05:00");
    EXPECT_EQ(data.billing.userName, "asha");
    EXPECT_EQ(data.billing.counterName, "Counter 1");
    EXPECT_EQ(data.numReceiptPrints, 2);
    EXPECT_EQ(data.irnQRCode, "IRN-1");
    EXPECT_EQ(data.store.storeName, "Indiranagar Cafe");
    EXPECT_EQ(data.store.logoPath, "/data/receipt_image.webp");
    // A name without a phone prints no customer lines.
    EXPECT_FALSE(data.customer.has_value());
    ASSERT_EQ(data.items.size(), 2u);
    EXPECT_EQ(data.items[0].price, 30.0);
    // Whole quantities print without decimals here, unlike on the proforma, where 2 reads "2.0".
    EXPECT_EQ(data.items[0].quantity, "2");
    ASSERT_EQ(data.items[0].taxItems.size(), 2u);
    EXPECT_EQ(data.items[0].taxItems[0].percentage, "2.5");
    EXPECT_EQ(data.items[0].taxItems[1].amount, 1.5);
    ASSERT_EQ(data.items[0].modifiers.size(), 1u);
    EXPECT_EQ(data.items[0].modifiers[0].quantity, 2.0);
    // The three entries of the discount text end up as one discount under the stored name, not as
    // three.
    ASSERT_EQ(data.items[0].discountItem.size(), 1u);
    EXPECT_EQ(data.items[0].discountItem[0].name, "Happy Hour");
    EXPECT_DOUBLE_EQ(data.items[0].discountItem[0].value, 3.26);
    // Lines and units are counted apart: two lines, but 2 teas and 1 samosa make 3 units.
    EXPECT_EQ(data.resolvedItemCount(), 2);
    EXPECT_EQ(data.resolvedItemQuantity(), 3.0);
    EXPECT_EQ(data.payments[0].amount, 40.0);
    // The points are read from the loyalty payment's transaction id and kept as text.
    EXPECT_EQ(data.loyaltyInfo.paymentPointsText, QString("120"));

    // The loyalty payment prints its points; a card prints its transaction id
    // unless a reference is stored.
    const QStringList rows = rowsOf(tillprint::CommonPrintTextHelper::getPaymentMode(data.payments));
    EXPECT_TRUE(rows.contains("Sellory Club Payment|50.00"));
    EXPECT_TRUE(rows.contains("Sellory Club Points Used|120"));
    // Four payments give two id rows, one for each card. Neither the cash payment nor the loyalty
    // points may add a third.
    EXPECT_EQ(rows.filter("Transaction ID:").size(), 2) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.contains("Transaction ID:|120"));
    EXPECT_TRUE(rows.contains("Transaction ID:|REF-9"));

    // No order id: the id the screen opened with. A count the order came
    // without (read as -1) is still a reprint.
    detail.summary.orderID.clear();
    detail.summary.numReceiptPrints = -1;
    // With a phone beside the name the customer block appears, whereas the first print of the same
    // order had none.
    detail.customer->phone = QStringLiteral("9876543210");
    const auto again = zt_testing::await(
        helper.getOrderPrintDataFromOrderDetail(detail, zt_core::AmountDetail::amount(110), QStringLiteral("FALLBACK-1")));
    EXPECT_EQ(again.billing.billNumber, "FALLBACK-1");
    EXPECT_EQ(again.numReceiptPrints, 2);
    ASSERT_TRUE(again.customer.has_value());
    EXPECT_EQ(again.customer->name, "Ravi Kumar");
}

// The exception thrown inside the coroutine comes out of await. The proforma passed in is empty,
// and the failure still has to be about the session.
TEST(ReprintData, NoSessionFailsBeforeAnythingIsBuilt) {
    const OrderPrintDataHelper signedOut(reprintSession(false));
    EXPECT_THROW(zt_testing::await(signedOut.getOrderPrintDataFromOrderDetail(storedOrder(), zt_core::AmountDetail(),
                                                                              QStringLiteral("X"))),
                 std::runtime_error);
    EXPECT_THROW(zt_testing::await(signedOut.getProformaPrintDataFromDetail(ProformaData{})), std::runtime_error);
    // The kitchen ticket also needs a user name: the meta is present here, and the empty name
    // alone makes it throw.
    auto noUser = reprintSession();
    noUser.userName.clear();
    const KotPrintDataHelper kot(noUser);
    EXPECT_THROW(zt_testing::await(kot.getKotPrintDataFromOrderDetail(storedOrder(), QStringLiteral("X"))),
                 std::runtime_error);
}

// The parts get different categories, 3 on the first and 9 on the second, to show which one the
// bundle takes for routing. The parts' units are covered too: "kilogram" prints as "kg", while
// "Pieces" and a padded " p " add nothing to the number.
TEST(ReprintData, TheStoredTicketRoutesABundleByItsFirstLine) {
    auto detail = storedOrder();
    auto first = storedLine("Dal", 1, 0);
    first.soldInValue = QStringLiteral("Pieces");
    first.categoryId = 3;
    first.brandId = 8;
    first.incomeHead = QStringLiteral("FOOD");
    first.bundleId = 77;
    auto second = storedLine("Rice", 0.5, 0);
    second.soldInValue = QStringLiteral("kilogram");
    second.categoryId = 9;
    auto third = storedLine("Papad", 2, 0);
    third.soldInValue = QStringLiteral(" p ");
    zt_core::GroupedOrderDetailItem bundle;
    bundle.bundleId = 77;
    bundle.bundleName = QStringLiteral("Thali");
    bundle.bundleQuantity = 2;
    bundle.items = {first, second, third};
    // The stored order already holds one plain group with two lines, so the ticket has three
    // items, the bundle last: two lines for the first group, and one for the whole bundle.
    detail.items.push_back(bundle);
    detail.summary.orderRemarks = QStringLiteral("no onion");

    const KotPrintDataHelper helper(reprintSession());
    const auto kot = zt_testing::await(helper.getKotPrintDataFromOrderDetail(detail, QStringLiteral("ORD1001")));
    EXPECT_EQ(kot.header.title, "KOT");
    // The invoice number that fills this place on the invoice does not appear on the ticket.
    EXPECT_EQ(kot.header.tableName, "");
    EXPECT_EQ(kot.billing.billNumber, "ORD1001");
    EXPECT_EQ(kot.billing.userName, "asha");
    EXPECT_EQ(kot.billing.remark, "no onion");
    EXPECT_EQ(kot.orderType, "TAKE_AWAY");
    EXPECT_EQ(kot.serverName, "");
    ASSERT_EQ(kot.items.size(), 3u);
    EXPECT_EQ(kot.items[0].name, "Masala Tea");
    ASSERT_EQ(kot.items[0].addOns.size(), 1u);
    // The add-on quantity comes from the stored modifier, which was ordered twice.
    EXPECT_EQ(kot.items[0].addOns[0].quantity, "2");
    const auto& thali = kot.items[2];
    EXPECT_EQ(thali.name, "Thali");
    EXPECT_EQ(thali.quantity, "2");
    ASSERT_EQ(thali.bundleItems.size(), 3u);
    // Category, brand and income head come from the first part, since the bundle has none of its
    // own. The product id, in contrast, is the bundle's id, 77.
    EXPECT_EQ(thali.categoryId, "3");
    EXPECT_EQ(thali.brandId, "8");
    EXPECT_EQ(thali.incomeHead, "FOOD");
    EXPECT_EQ(thali.productId, "77");
    // Stored parts already count for all bundles ordered, so the bundle quantity of 2 is not
    // applied again: 1, 0.5 and 2 print as stored. The dine-in ticket at the end of these tests
    // works the other way and multiplies.
    EXPECT_EQ(thali.bundleItems[0].quantity, "1");
    EXPECT_EQ(thali.bundleItems[1].quantity, "0.5 kg");
    EXPECT_EQ(thali.bundleItems[2].quantity, "2");
    // The part keeps its own category even though the bundle is routed by the first part's.
    EXPECT_EQ(thali.bundleItems[1].categoryId, "9");
}

// Without a usable stored price, the price of one bundle is worked out from its parts: (2 * 100 +
// 2 * 40) / 2 bundles = 140. A stored 0 is treated like an absent price, while 125 is taken as it
// stands. The result is a unit price, printed next to a quantity of 2.
TEST(ReprintData, GroupedLinesAndBundlePrices) {
    zt_core::GroupedOrderDetailItem bundle;
    bundle.bundleId = 5;
    bundle.bundleName = QStringLiteral("Combo");
    bundle.bundleQuantity = 2;
    auto a = storedLine("Burger", 2, 100);
    a.taxPercentages = QStringLiteral("5");
    a.taxValues = QStringLiteral("10");
    auto b = storedLine("Cola", 2, 40);
    // The second tax has the value 0 and must not reach the slip. The 5% tax occurs on both parts
    // and is merged: 10 + 4 = 14.
    b.taxPercentages = QStringLiteral("5,12");
    b.taxValues = QStringLiteral("4,0");
    bundle.items = {a, b};
    struct Case {
        const char* what;
        std::optional<double> bundlePrice;
        // Turns the listing of the parts on the invoice on or off. The price and taxes are still
        // worked out from the parts when they are hidden.
        bool showParts;
        double price;
        std::size_t parts;
    };
    const Case cases[] = {
        {"no price: the parts' share of one bundle", std::nullopt, true, 140, 2},
        {"a price of 0 counts as none", 0.0, false, 140, 0},
        {"the stored price", 125.0, true, 125, 2},
    };
    for (const auto& c : cases) {
        // A copy for each case, so that one case's price and flag do not carry over into the next.
        auto g = bundle;
        g.bundlePrice = c.bundlePrice;
        g.displayBundleItemsOnInvoice = c.showParts;
        const auto items = GroupedOrderDetailPrintMapper::toPrintItems({g});
        ASSERT_EQ(items.size(), 1u) << c.what;
        EXPECT_EQ(items[0].name, "Combo");
        EXPECT_EQ(items[0].quantity, "2");
        EXPECT_DOUBLE_EQ(items[0].price, c.price) << c.what;
        EXPECT_EQ(items[0].bundleItems.size(), c.parts) << c.what;
        ASSERT_EQ(items[0].taxItems.size(), 1u) << c.what;
        EXPECT_EQ(items[0].taxItems[0].percentage, "5");
        EXPECT_EQ(items[0].taxItems[0].amount, 14.0);
    }
}

// The session's user is asha but the proforma was stored by meera, and the slip must name the
// stored one. The two items differ in name, variant and quantity, as the second is copied from the
// first.
TEST(ReprintData, AStoredProformaIsTitledAsExisting) {
    ProformaData proforma;
    proforma.summary.proformaInvoiceID = QStringLiteral("PI-77");
    proforma.summary.PICreationTimeLocal = QStringLiteral("2026-12-15 11:30:00");
    proforma.summary.PIRemarks = QStringLiteral("deliver friday");
    proforma.summary.userName = QStringLiteral("meera");
    zt_core::PIDetail plain;
    plain.productName = QStringLiteral("Chair");
    plain.quantityOrdered = 2;
    // The line's whole value, two units at their price.
    plain.productValue = 1999.999;
    // The two prices are rounded separately to two decimals: 999.9995 gives 1000.00 and 999.994
    // gives 999.99.
    plain.productActualPrice = 999.9995;
    plain.productBasePrice = 999.994;
    plain.soldIn = QStringLiteral("Pieces");
    zt_core::PIDetail variant = plain;
    variant.productName = QStringLiteral("Table");
    variant.batchVariantName = QStringLiteral("Oak");
    variant.quantityOrdered = 1.5;
    proforma.items = {plain, variant};
    zt_core::CustomerDetail customer;
    customer.info.firstName = QStringLiteral("Ravi");
    customer.info.lastName = QStringLiteral("Kumar");
    customer.info.phone = QStringLiteral("9876543210");
    proforma.customer = customer;

    const OrderPrintDataHelper helper(reprintSession());
    const auto data = zt_testing::await(helper.getProformaPrintDataFromDetail(proforma));
    EXPECT_EQ(data.header.title, "This proforma invoice already exists.");
    ASSERT_EQ(data.items.size(), 2u);
    // The space at the end is expected: it separates the name from the variant, and stays when
    // there is no variant to put in brackets.
    EXPECT_EQ(data.items[0].name, "Chair ");
    EXPECT_EQ(data.items[1].name, "Table (Oak)");
    // Proforma quantities keep one decimal even when whole, so 2 is "2.0" beside "1.5".
    EXPECT_EQ(data.items[0].quantity, "2.0");
    EXPECT_EQ(data.items[1].quantity, "1.5");
    // The unit price, not the line's value (the slip multiplies it by the quantity).
    EXPECT_EQ(data.items[0].price, 1000.0);
    EXPECT_EQ(data.items[0].productBasePrice, 999.99);
    EXPECT_EQ(data.items[0].soldInValue, "Pieces");
    EXPECT_EQ(data.billing.billNumber, "PI-77");
    EXPECT_EQ(data.billing.billTime, "2026-12-15 11:30:00");
    EXPECT_EQ(data.billing.remark, "deliver friday");
    EXPECT_EQ(data.billing.userName, "meera");
    EXPECT_EQ(data.billing.billNumberLabel, "PI ID");
    EXPECT_EQ(data.billing.billTimeLabel, "PI Time");
    // A proforma has nothing paid yet, so the list of payments stays empty.
    EXPECT_TRUE(data.payments.empty());
    ASSERT_TRUE(data.customer.has_value());
    EXPECT_EQ(data.customer->name, "Ravi Kumar");
    // The customer has no address stored, and the slip gets an absent address instead of a blank
    // one.
    EXPECT_FALSE(data.customer->shippingAddress.has_value());
}

// The unit's name on the reprint: the line's "soldInValue" where it has one
// (the till posts "soldIn" as the unit's id), else its "soldIn".
TEST(ReprintData, AStoredProformaLineNamesItsUnit) {
    struct Case {
        const char* soldIn;
        const char* soldInValue;
        const char* printed;
    };
    const Case cases[] = {
        {"1", "Piece", "Piece"},
        {"Pieces", "", "Pieces"},
        {"", "", ""},
    };
    // The helper is shared by all the cases: each call gets its own proforma, and nothing from one
    // case shows up in the next.
    const OrderPrintDataHelper helper(reprintSession());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldIn);
        ProformaData proforma;
        zt_core::PIDetail line;
        line.productName = QStringLiteral("Chair");
        line.quantityOrdered = 2;
        line.soldIn = QString::fromLatin1(c.soldIn);
        line.soldInValue = QString::fromLatin1(c.soldInValue);
        proforma.items = {line};
        const auto data = zt_testing::await(helper.getProformaPrintDataFromDetail(proforma));
        ASSERT_EQ(data.items.size(), 1u);
        EXPECT_EQ(data.items[0].soldInValue, QString::fromLatin1(c.printed));
    }
}

// A proforma read back as the till posted it names its line taxes in each
// line's "taxes" list, its tax texts empty: the reprint lists them as the
// first print did, and an invoice whose texts name them reads those alone.
TEST(ReprintData, AStoredProformaListsItsLineTaxes) {
    struct Case {
        const char* what;
        const char* line;
        // Pairs of percentage text and amount, in the order the slip lists them. Percentages come
        // out with one decimal whether the source was the number 9 or the text "18".
        std::vector<std::pair<QString, double>> printed;
    };
    const Case cases[] = {
        {"as the till posted it",
         R"({"productName": "Chair", "quantity": 2, "productActualPrice": 118, "productValue": 236,
             "priceIncludesTaxes": true, "taxIDs": "",
             "taxes": [{"taxID": 1, "taxName": "CGST", "taxPercentage": 9, "taxValue": 18},
                       {"taxID": 2, "taxName": "SGST", "taxPercentage": 9, "taxValue": 18}]})",
         {{"9.0", 18.0}, {"9.0", 18.0}}},
        {"the office's texts",
         R"({"productName": "Chair", "quantity": 2, "productActualPrice": 118, "productValue": 236,
             "taxIDs": "1", "taxNames": "GST", "taxPercentages": "18", "taxValues": "36", "totalTaxValue": 36,
             "taxes": [{"taxID": 1, "taxName": "GST", "taxPercentage": 18, "taxValue": 36}]})",
         {{"18.0", 36.0}}},
        {"a tax-free line", R"({"productName": "Chair", "quantity": 2, "productActualPrice": 100,
                                "productValue": 200, "taxIDs": "", "taxes": []})", {}},
    };
    const OrderPrintDataHelper helper(reprintSession());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line as the list answers it: the posted line, its quantity as ordered.
        Json line = Json::parse(c.line);
        // The posted line names its quantity "quantity", while the reader looks for
        // "quantityOrdered", so the value is copied across.
        line["quantityOrdered"] = line["quantity"];
        // The summary and the line are wrapped in arrays because the answer holds a list for each.
        // The inner braces make one object with two keys.
        const Json invoice{{"PISummary", Json::array({{{"proformaInvoiceID", "PI-9"}, {"taxes", 36}}})},
                           {"PIDetail", Json::array({line})}};
        const std::optional<ProformaData> proforma = ProformaData::of(zt_core::PiData::fromJson(invoice));
        ASSERT_TRUE(proforma.has_value());
        const auto data = zt_testing::await(helper.getProformaPrintDataFromDetail(*proforma));
        ASSERT_EQ(data.items.size(), 1u);
        // Has to stop the test on a mismatch, as the loop below indexes taxItems up to the
        // expected size.
        ASSERT_EQ(data.items[0].taxItems.size(), c.printed.size());
        double lineTax = 0;
        for (std::size_t i = 0; i < c.printed.size(); ++i) {
            EXPECT_EQ(data.items[0].taxItems[i].percentage, c.printed[i].first);
            EXPECT_DOUBLE_EQ(data.items[0].taxItems[i].amount, c.printed[i].second);
            lineTax += c.printed[i].second;
        }
        // Sums are compared rather than rows, so the check holds however the slip groups equal
        // rates: CGST 18 + SGST 18 = 36. In the second case both the texts and the list state 36,
        // and reading both would show up here as 72.
        double slipTax = 0;
        for (const auto& tax : data.amounts.taxes()) slipTax += tax.taxValue;
        EXPECT_DOUBLE_EQ(slipTax, lineTax) << "the slip's tax lines are its lines' taxes";
    }
}

TEST(ReprintData, AStoredSalesOrderPrintsItsHeading) {
    const OrderPrintDataHelper helper(reprintSession());
    // An answer without a summary throws even though the session is signed in, so callers have to
    // be ready for it.
    EXPECT_THROW(zt_testing::await(helper.getSalesOrderPrintData(zt_core::SalesOrderDetailResponse{})), std::runtime_error);
    // The texts for taxes are empty and no phone is given. The customer is nevertheless expected
    // on this slip by name alone, unlike on a reprinted order.
    const auto body = zt_core::Json::parse(R"({"data": {
        "summary": {"salesOrderID": "SO-12", "invoiceStatus": "INVOICED", "posDate": "2026-12-14",
                    "customerName": "Ravi Kumar", "grossBill": 200},
        "detail": [{"productID": 4, "productName": "Lamp", "quantityOrdered": 2, "productActualPrice": 100,
                    "taxPercentages": "", "taxValues": "", "taxIDs": ""}],
        "payments": [{"paymentType": "PAYMENT_CASH", "amount": 200}]}})");
    auto detail = zt_core::SalesOrderDetailResponse::fromJson(body);
    ASSERT_TRUE(detail.summary.has_value());
    auto data = zt_testing::await(helper.getSalesOrderPrintData(detail));
    EXPECT_EQ(data.header.title, "Tax Invoice");
    EXPECT_EQ(data.billing.billNumber, "SO-12");
    // The bill time is the posDate as stored, a date without a time of day.
    EXPECT_EQ(data.billing.billTime, "2026-12-14");
    EXPECT_EQ(data.billing.orderType, "Sales Order");
    EXPECT_EQ(data.billing.userName, "asha");
    EXPECT_EQ(data.billing.billNumberLabel, "Bill No.");
    ASSERT_EQ(data.items.size(), 1u);
    EXPECT_EQ(data.items[0].name, "Lamp");
    ASSERT_EQ(data.payments.size(), 1u);
    ASSERT_TRUE(data.customer.has_value());
    EXPECT_EQ(data.customer->name, "Ravi Kumar");

    // The status is compared with its case: "INVOICED" makes a tax invoice, but "invoiced" is
    // taken for a booking that is not invoiced yet. Title and both labels change together.
    detail.summary->invoiceStatus = QStringLiteral("invoiced");
    data = zt_testing::await(helper.getSalesOrderPrintData(detail));
    EXPECT_EQ(data.header.title, "Booking Summary");
    EXPECT_EQ(data.billing.billNumberLabel, "SO No.");
    EXPECT_EQ(data.billing.billTimeLabel, "SO Time");
}

// A dine-in row can hold its whole bundle as JSON text. Quantities in that text are for one
// bundle, so they are multiplied by the row's: 1.5 kg of paneer times 2 gives "3 kg", and 2 roti
// times 2 give "4".
TEST(ReprintData, AFineDiningRowWithItsBundleStoredAsJsonPrintsThatBundle) {
    zt_core::CartItem paneer;
    paneer.productId = 31;
    paneer.name = QStringLiteral("Paneer");
    paneer.qty = 1.5;
    paneer.soldInValue = QStringLiteral("kilogram");
    paneer.categoryId = 4;
    zt_core::BatchVariant large;
    // The padding is deliberate: the ticket trims the variant's name and prints "Paneer (Large)".
    large.name = QStringLiteral(" Large ");
    paneer.batchVariant = large;
    zt_core::SelectedModifier extra;
    // No quantity is set on this modifier, and the ticket is expected to show it once.
    extra.modifier.name = QStringLiteral("Extra Gravy");
    paneer.modifiers = std::vector<zt_core::SelectedModifier>{extra};
    zt_core::CartItem roti;
    roti.productId = 32;
    roti.name = QStringLiteral("Roti");
    roti.qty = 2;
    roti.soldInValue = QStringLiteral("Pieces");
    zt_core::SelectedBundle bundle;
    bundle.info.bundleId = 900;
    bundle.info.bundleName = QStringLiteral("Thali");
    zt_core::SelectedBundleGroup group;
    group.cartItem = {paneer, roti};
    bundle.groups = {group};

    zt_core::OrderItemDTO row;
    row.orderID = QStringLiteral("T-1");
    row.kotNumber = 2;
    row.productID = 900;
    row.productName = QStringLiteral("Thali");
    row.qty = 2;
    row.categoryID = 7;
    row.remarks = QStringLiteral("spicy");
    row.bundleId = 900;
    // Written with the bundle's own toJson, so the text has the very form that the ticket's reader
    // has to understand.
    row.bundleItems = QString::fromStdString(bundle.toJson().dump());
    zt_core::OrderItemDTO tea;
    tea.orderID = QStringLiteral("T-1");
    tea.productID = 5;
    tea.productName = QStringLiteral("Tea");
    tea.qty = 1;
    tea.soldInValue = QStringLiteral("Piece");
    // Differs from the first row in its damaged text and in having a bundle name and quantity of
    // its own. These two are what the fallback prints: "Combo" and 1, not the row's "Thali" and 2.
    zt_core::OrderItemDTO unreadable = row;
    unreadable.bundleItems = QStringLiteral("{not json");
    unreadable.bundleName = QStringLiteral("Combo");
    unreadable.bundleQuantity = 1;

    zt_core::OrderDTO order;
    order.orderID = QStringLiteral("T-1");
    order.orderType = QStringLiteral("DINE_IN");
    zt_core::KotDTO kot;
    kot.kotNumber = 2;
    const KotPrintDataHelper helper(reprintSession());
    // This builder returns its ticket directly, with no await, because the rows are handed in. The
    // ticket keeps their order, which the checks by index rely on.
    const auto ticket = helper.getDedoDodiKotPrintData(order, kot, {row, tea, unreadable});
    ASSERT_EQ(ticket.items.size(), 3u);
    const auto& thali = ticket.items[0];
    EXPECT_EQ(thali.name, "Thali");
    EXPECT_EQ(thali.quantity, "2");
    EXPECT_EQ(thali.remarks, "spicy");
    // The row's own category routes the bundle here, not the first part's 4, as a stored order's
    // ticket would do it.
    EXPECT_EQ(thali.categoryId, "7");
    EXPECT_EQ(thali.productId, "900");
    // The extra gravy belongs to the paneer and must not be listed on the bundle itself.
    EXPECT_TRUE(thali.addOns.empty());
    ASSERT_EQ(thali.bundleItems.size(), 2u);
    EXPECT_EQ(thali.bundleItems[0].name, "Paneer (Large)");
    EXPECT_EQ(thali.bundleItems[0].quantity, "3 kg");
    ASSERT_EQ(thali.bundleItems[0].addOns.size(), 1u);
    EXPECT_EQ(thali.bundleItems[0].addOns[0].name, "Extra Gravy");
    EXPECT_EQ(thali.bundleItems[0].addOns[0].quantity, "1");
    EXPECT_EQ(thali.bundleItems[0].categoryId, "4");
    EXPECT_EQ(thali.bundleItems[0].productId, "31");
    EXPECT_EQ(thali.bundleItems[1].name, "Roti");
    EXPECT_EQ(thali.bundleItems[1].quantity, "4");
    EXPECT_EQ(ticket.items[1].name, "Tea");
    // A bundle text that does not read falls back to the bundle-id group.
    EXPECT_EQ(ticket.items[2].name, "Combo");
    EXPECT_EQ(ticket.items[2].quantity, "1");
    // The damaged row is alone in its group, so the bundle has a single part. The failed reading
    // neither drops the row nor stops the ticket.
    ASSERT_EQ(ticket.items[2].bundleItems.size(), 1u);
}
