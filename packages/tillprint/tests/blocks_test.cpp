/*
 * Checks the receipt's layout blocks separately: each test fills print data, calls
 * CommonPrintTextHelper and compares the sections or strings it returns with the expected ones.
 * Sections are compared as short descriptions, where "T" is a text with its style letters, "R" a
 * row whose cells read text@width and style, and "---" a divider. Lists are compared in order, so
 * a missing, extra or moved line fails too. The item test also depends on the app configuration in
 * the service locator, which it registers and resets itself.
 */
#include <gtest/gtest.h>

#include "tillprint/layouts/common_print_text_helper.h"
#include "tillprint/tests/print_test_support.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/test_support.h"

using namespace tillprint;
using tillprint_test::describeAll;
using tillprint_test::receiptDefaults;
using Helper = tillprint::CommonPrintTextHelper;

namespace {

// The quantity stays a string because the blocks parse it themselves, which the "two" case below
// relies on.
zt_core::PrintItem item(const QString& name, double price, const QString& qty) {
    zt_core::PrintItem i;
    i.name = name;
    i.price = price;
    i.quantity = qty;
    return i;
}

// Takes the fields by value, so a test can go on changing its own set without touching amounts
// built earlier.
zt_core::AmountDetail amountsWith(zt_core::AmountDetail::Fields fields) { return zt_core::AmountDetail(std::move(fields)); }

}  // namespace

TEST(ReceiptBlocks, StoreAddressWrapsAndJoins) {
    zt_core::ReceiptSetting setting;
    setting.showStoreAddress = true;
    zt_core::StorePrintData store;
    store.address = QString(70, 'W');
    const QStringList wrapped = describeAll(Helper::getStoreDetails(setting, store));
    // With no blank to break on, 70 characters are cut at the line width: 32, 32 and 6.
    EXPECT_EQ(wrapped, (QStringList{"T c:" + QString(32, 'W'), "T c:" + QString(32, 'W'), "T c:" + QString(6, 'W'), "---"}));

    struct Case {
        QString address, city, state, country, pincode;
        QString joined;
    };
    // Empty or blank parts vanish together with their comma. The pincode follows " - " when it is
    // all digits, so "56 0001" and "KA560" are left out, and it stands without the dash when there
    // is nothing before it.
    const Case cases[] = {
        {"12 MG Road", "", "Karnataka", "India", "560001", "12 MG Road, Karnataka, India - 560001"},
        {"12 MG Road", " ", "", "", "56 0001", "12 MG Road"},
        {"12 MG Road", "", "", "", "KA560", "12 MG Road"},
        {"", "", "", "", "560001", "560001"},
    };
    for (const auto& c : cases) {
        store = {};
        store.address = c.address;
        store.city = c.city;
        store.state = c.state;
        store.country = c.country;
        store.pincode = c.pincode;
        QStringList lines;
        for (const auto& section : Helper::getStoreDetails(setting, store)) {
            // The first address has 37 characters and so takes more than one line. Joining the
            // text lines with a blank makes the comparison independent of where the break falls,
            // and dividers are passed over.
            if (const auto* text = std::get_if<PrintText>(&section)) lines.append(text->text);
        }
        EXPECT_EQ(lines.join(' '), c.joined);
    }
    // Greedy packing, never over 32.
    for (const QString& line : Helper::wrapOnWords("Shop No 4, Ground Floor, Prestige Tech Park, Outer Ring Road, Bengaluru")) {
        EXPECT_LE(line.size(), 32);
    }
    // Without the address switch, the pincode alone as stored.
    setting.showStoreAddress = false;
    store = {};
    store.address = "12 MG Road";
    store.pincode = "560001";
    EXPECT_EQ(describeAll(Helper::getStoreDetails(setting, store)), (QStringList{"T c:560001", "---"}));
}

// The country picks the labels: the same tax number is printed as VAT for the UAE and GST for
// India, and the same pan field as Emirates ID or PAN.
TEST(ReceiptBlocks, StoreAndCustomerLabelsFollowTheMarket) {
    zt_core::ReceiptSetting setting = receiptDefaults();
    setting.showStoreAddress = false;
    zt_core::StorePrintData store;
    store.storeName = "Dubai Mall";
    store.country = "UAE";
    store.gstNumber = "100200300";
    // An empty FSSAI number prints no line; once filled, it follows the tax number.
    store.fssaiNumber = "";
    EXPECT_EQ(describeAll(Helper::getStoreDetails(setting, store)),
              (QStringList{"T c:Dubai Mall", "T c:VAT Number: 100200300", "---"}));
    store.country = "India";
    store.fssaiNumber = "FS-1";
    EXPECT_EQ(describeAll(Helper::getStoreDetails(setting, store)),
              (QStringList{"T c:Dubai Mall", "T c:GST Number: 100200300", "T c:FSSAI No.: FS-1", "---"}));

    zt_core::CustomerPrintData customer;
    customer.name = "Aisha";
    // The blanks around the number must go, both behind a country code and without one.
    customer.phone = " 501234567 ";
    customer.phoneCode = "+971";
    customer.pan = "784-1990";
    customer.taxNumber = "TRN9";
    EXPECT_EQ(describeAll(Helper::getCustomerDetails("UAE", customer)),
              (QStringList{"T l:Customer Name:Aisha", "T l:Customer Phone:+971 501234567", "T l:Emirates ID:784-1990",
                           "T l:VAT Number:TRN9"}));
    customer.phoneCode.reset();
    customer.pan = "ABCDE1234F";
    // mid(1, 2) compares the phone and identity lines alone; the name and tax number were covered
    // above.
    EXPECT_EQ(describeAll(Helper::getCustomerDetails("India", customer)).mid(1, 2),
              (QStringList{"T l:Customer Phone:501234567", "T l:PAN No:ABCDE1234F"}));
    EXPECT_TRUE(Helper::getCustomerDetails("India", std::nullopt).empty());
}

TEST(ReceiptBlocks, HeaderAndBillLines) {
    EXPECT_EQ(describeAll(Helper::getHeaderSection("TAX INVOICE", "INV-7", QString("Copy"))),
              (QStringList{"T bc:TAX INVOICE", "T bc:INV-7", "T bc:Copy", "---"}));
    // With title and number both empty, the copy label stands alone and the divider is dropped as
    // well.
    EXPECT_EQ(describeAll(Helper::getHeaderSection("", "", QString("Copy"))), QStringList{"T bc:Copy"});

    zt_core::BillingInfoPrintData billing;
    billing.billNumber = "B-12";
    // A time that cannot be parsed is printed as stored. Its label ends in a blank, unlike the
    // others.
    billing.billTime = "not a date";
    billing.userName = "asha";
    billing.counterName = "C1";
    // The stored value has an underscore and a trailing blank, so this also shows that the order
    // type is formatted on its way to the bill.
    billing.orderType = "take_away ";
    billing.remark = "no onion";
    zt_core::ReceiptSetting setting = receiptDefaults();
    setting.showOrderType = true;
    EXPECT_EQ(describeAll(Helper::getBillingInfoDetails(billing, "India", setting)),
              (QStringList{"T l:Bill No.:B-12", "T l:Bill Time: not a date", "T l:User(ID):asha", "T l:Counter:C1",
                           "T l:Order Type:Takeaway", "T l:Remark:no onion"}));
}

TEST(ReceiptBlocks, ItemHeadingColumnPlans) {
    struct Case {
        QString nameHeading, priceHeading;
        bool qty;
        QString row;
    };
    // Every plan adds up to 12 twelfths, as generator rows require. An empty price heading becomes
    // "Price" when the quantity is shown; without the quantity it removes the column, leaving 7
    // and 5. An empty name heading keeps its column.
    const Case cases[] = {
        {"Item", "", true, "R #Item@4 l|Price@3 r|Qty@2 r|Total@3 r +---"},
        {"Item", "Amount", false, "R #Item@5 l|Amount@4 r|Total@3 r +---"},
        {"", "", false, "R #@7 l|Total@5 r +---"},
        {"", "", true, "R #@4 l|Price@3 r|Qty@2 r|Total@3 r +---"},
    };
    for (const auto& c : cases) {
        zt_core::ReceiptSetting setting = receiptDefaults();
        setting.productNameHeading = c.nameHeading;
        setting.priceHeading = c.priceHeading;
        setting.showQtyInReceipt = c.qty;
        EXPECT_EQ(tillprint_test::describe(Helper::getItemHeading(setting)), c.row) << c.row.toStdString();
    }
}

TEST(ReceiptBlocks, ItemRowsAndTheirSubLines) {
    // The blocks take the app name from the service locator, so a known configuration has to be
    // registered before the first call.
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    zt_core::AppConfig config;
    config.appInfo.appName = QStringLiteral("rodi");
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
    zt_core::ReceiptSetting setting = receiptDefaults();
    setting.showDiscountOnProduct = true;
    setting.showProductWiseTaxes = true;
    // The unit price is rounded before it is multiplied: 12.345 prints as 12.35 and two cost
    // 24.70, where the unrounded price would give 24.69.
    zt_core::PrintItem paneer = item("Paneer Tikka", 12.345, "2");
    paneer.soldInValue = "piece";
    paneer.productBasePrice = 11;
    paneer.mrp = 15;
    // The blank second attribute must not produce an empty line, and the remark below loses its
    // outer blanks.
    paneer.attributes = {"Spicy", "  "};
    paneer.remarks = "  less oil ";
    // A free modifier prints name and quantity in two cells. One with a price gets a third cell,
    // showing one decimal: 10.0.
    paneer.modifiers = {{"Cheese", 0, 1}, {"Mint dip", 10, 2}};
    // The second discount would print as 0.00 and is left out.
    paneer.discountItem = {{"Happy hour", 1.5}, {"Zero", 0.001}};
    // The two tax entries merge into one line: 5 and 5 percent become "Tax@10%", and 2.5 + 2.5
    // gives 5.00. The combo's zero tax prints nothing.
    paneer.taxItems = {{"5%", 2.5}, {" 5 ", 2.5}};
    zt_core::PrintItem combo = item("Combo", 100, "1.5");
    combo.soldInValue = "kilogram";
    zt_core::PrintItem child = item("Fries", 0, "1");
    // A bundled item's modifier is indented deeper than one of a top-level item, which the
    // expected "     +Salt" pins down.
    child.modifiers = {{"Salt", 5, 1}};
    combo.bundleItems = {child};
    combo.taxItems = {{"0%", 0}};

    EXPECT_EQ(describeAll(Helper::getProductItem({paneer, combo}, setting)),
              (QStringList{
                  "R 1. Paneer Tikka@4 l|12.35@3 r|2 P@2 r|24.70@3 r",
                  "R Rate@6 l|11.00@6 r",
                  "R MRP@6 l|15.00@6 r",
                  "R   Spicy@12 l",
                  "R   Note : less oil@12 l",
                  "R  +Cheese@8 l|1@4 r",
                  "R  +Mint dip@7 l|10.0@3 r|2@2 r",
                  "R   Happy hour@6 l|1.50@6 r",
                  "R Tax@10%@6 l|5.00@6 r",
                  "R 2. Combo@4 l|100.00@3 r|1.5 kg@2 r|150.00@3 r",
                  "R    - Fries@8 l|1@4 r",
                  "R      +Salt@7 l|5.0@3 r|1@2 r",
                  "---",
              }));
    // No items means no sections at all, not even the closing divider.
    EXPECT_TRUE(Helper::getProductItem({}, setting).empty());
    // The sibling product calls the printed maximum price "RRP".
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    config.appInfo.appName = QStringLiteral("tavoro");
    // The registered configuration is a copy, so changing the local one has no effect until it is
    // registered again.
    zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppConfig>(std::make_shared<zt_core::AppConfig>(config));
    EXPECT_TRUE(describeAll(Helper::getProductItem({paneer}, setting)).contains("R RRP@6 l|15.00@6 r"));
    zt_testing::await(zt_core::CoreDependencyInjection::reset());
    // A quantity that is no number stops the block with an exception, whereas formatPrintQty below
    // returns such text unchanged.
    EXPECT_THROW(Helper::getProductItem({item("Bad", 1, "two")}, setting), std::invalid_argument);
}

TEST(ReceiptBlocks, TotalsDiscountsAndTaxSummary) {
    zt_core::AmountDetail::Fields fields;
    fields.subtotal = 240;
    // The total row prints this figure as given; adding up the rows above it would give 242.40.
    fields.total = 252.4;
    fields.rounding = -0.1;
    fields.totalTax = 12.5;
    fields.totalDiscount = 10;
    fields.charges = {zt_core::AppliedAmount{"Packing", 2.5, {}}};
    zt_core::CalculatedTax cgst;
    cgst.nameOnBill = "CGST 2.5%";
    cgst.taxValue = 6.25;
    cgst.taxableAmount = 250;
    // No taxable amount is set here, so the tax summary shows the subtotal of 240.00 in its place,
    // while the first tax shows its own 250.00.
    zt_core::CalculatedTax sgst;
    sgst.nameOnBill = "SGST 2.5%";
    sgst.taxValue = 6.25;
    fields.taxes = {cgst, sgst};
    const auto amounts = amountsWith(fields);
    zt_core::OrderPrintData order;
    order.amounts = amounts;
    // Two items with quantities 2 and 1 give the heading "2 Items (3.0 Qty)": the count and the
    // summed quantity are separate figures.
    order.items = {item("A", 1, "2"), item("B", 1, "1")};

    EXPECT_EQ(describeAll(Helper::getBottomTotalAmount(amounts, order)),
              (QStringList{"R 2 Items (3.0 Qty)@6 l|240.00@6 r", "R Packing@6 l|2.50@6 r", "R Rounding@6 l|-0.10@6 r",
                           "R Total Amount@6 bl|252.40@6 br"}));
    // These amounts carry a total discount but no named ones, so a single line labelled "Discount"
    // stands for it.
    EXPECT_EQ(describeAll(Helper::getDiscountDetails(amounts)), QStringList{"R Discount@7 l|(-)10.00@5 r"});
    // A named discount replaces the general line, with the coupon code trimmed and put in
    // brackets. The amounts built earlier are not affected.
    fields.discounts = {zt_core::AppliedAmount{"Festive", 10, zt_core::Json::parse(R"({"couponCode":" FEST10 "})")}};
    EXPECT_EQ(describeAll(Helper::getDiscountDetails(amountsWith(fields))),
              QStringList{"R Festive (FEST10)@7 l|(-)10.00@5 r"});

    zt_core::ReceiptSetting setting = receiptDefaults();
    // The summary is off in these defaults, and the block is then empty although taxes exist.
    EXPECT_TRUE(Helper::getCompleteTaxSection(amounts, setting).empty());
    setting.showTaxSummary = true;
    EXPECT_EQ(describeAll(Helper::getCompleteTaxSection(amounts, setting)),
              (QStringList{"R Tax@4 l|Taxable Amt@4 c|Tax Val@4 r", "---", "R CGST 2.5%@4 l|250.00@4 c|6.25@4 r",
                           "R SGST 2.5%@4 l|240.00@4 c|6.25@4 r", "---", "R Total@4 l|@4 c|12.50@4 r", "---"}));
}

TEST(ReceiptBlocks, PaymentLines) {
    zt_core::PaymentModePrintData card;
    card.paymentType = "PAYMENT_CARD";
    card.amount = 100;
    card.cardType = "VISA";
    card.lastFourDigits = "4242";
    card.transactionId = "T1";
    // A blank reference and a bank reference of "0" both count as absent, so the card prints no
    // Reference ID line.
    card.referenceId = " ";
    card.bankReferenceNumber = "0";
    zt_core::PaymentModePrintData odd;
    // A payment type without a label of its own is printed as its raw code, prefix included.
    odd.paymentType = "PAYMENT_SODEXO";
    odd.amount = 5;
    // The cheque shows its transaction number twice, as Transaction ID and as Cheque No. Its bank
    // and date lines stay even when unset, the date as "-".
    zt_core::PaymentModePrintData cheque;
    cheque.paymentType = "PAYMENT_CHEQUE";
    cheque.amount = 50;
    cheque.transactionId = "000123";
    zt_core::PaymentModePrintData loyalty;
    loyalty.paymentType = "PAYMENT_LOYALTY";
    loyalty.amount = 20;
    // A blank loyalty name falls back to "Loyalty Payment", and this type prints no Payment Mode
    // line. One divider closes the whole list, not each payment.
    loyalty.loyaltyName = " ";
    loyalty.loyaltyPointsUsed = "200";
    EXPECT_EQ(describeAll(Helper::getPaymentMode({card, odd, cheque, loyalty})),
              (QStringList{
                  "R Payment Mode:@6 l|CARD@6 r", "R Paid Amount:@6 l|100.00@6 r", "R Card Type:@6 l|VISA@6 r",
                  "R Card No:@6 l|4242@6 r", "R Transaction ID:@6 l|T1@6 r",
                  "R Payment Mode:@6 l|PAYMENT_SODEXO@6 r", "R Paid Amount:@6 l|5.00@6 r",
                  "R Payment Mode:@6 l|CHEQUE@6 r", "R Paid Amount:@6 l|50.00@6 r", "R Transaction ID:@6 l|000123@6 r",
                  "R Cheque No.:@6 l|000123@6 r", "R Bank Name:@6 l|@6 r", "R Cheque Date:@6 l|-@6 r",
                  "R Loyalty Payment@6 l|20.00@6 r", "R Loyalty Points Used@6 l|200@6 r", "---",
              }));
    // A real bank reference is printed as Reference ID even though the card's own reference is
    // blank.
    card.bankReferenceNumber = "RRN77";
    EXPECT_TRUE(describeAll(Helper::getPaymentMode({card})).contains("R Reference ID:@6 l|RRN77@6 r"));
    EXPECT_TRUE(Helper::getPaymentMode({}).empty());
}

TEST(ReceiptBlocks, LoyaltySummary) {
    zt_core::ReceiptLoyaltyInfo info;
    info.loyaltyDiscountApplied = true;
    // With no points used the summary is empty, even though the discount is marked as applied.
    info.pointsUsed = 0;
    EXPECT_TRUE(Helper::getLoyaltySummary(info).empty());
    info.pointsUsed = 120.5;
    // Available is the used points plus the balance: 120.5 + 79.499 = 199.999, shown as 200, while
    // the balance itself shows as 79.5.
    info.pointsBalance = 79.499;
    EXPECT_EQ(describeAll(Helper::getLoyaltySummary(info)),
              (QStringList{"T bl:Loyalty Points", "R Available@4 l|Redeemed@4 c|Balance@4 r", "R 200@4 l|120.5@4 c|79.5@4 r",
                           "---"}));
}

TEST(ReceiptBlocks, Formats) {
    struct TextCase {
        QString in, out;
    };
    // Known types get fixed labels whatever their case or outer blanks; others are put in title
    // case. Each underscore becomes one blank, so two of them leave two blanks.
    const TextCase orderTypes[] = {
        {"take_away ", "Takeaway"}, {"DELIVERY", "Home Delivery"}, {"dine in", "Dine In"}, {"qsr", "QSR"},
        {"SALES__ORDER", "Sales  Order"}, {"", ""}, {"counter sale", "Counter Sale"},
    };
    for (const auto& c : orderTypes) EXPECT_EQ(Helper::formatOrderType(c.in), c.out) << c.in.toStdString();

    struct NumberCase {
        double in;
        QString out;
    };
    // Numbers are rounded to two decimals and lose trailing zeros: 2.499 becomes 2.50 and then
    // "2.5", and 0.125 rounds up to 0.13.
    const NumberCase trims[] = {{2.499, "2.5"}, {3, "3"}, {0.125, "0.13"}, {1.25, "1.25"}, {-2, "-2"}};
    for (const auto& c : trims) EXPECT_EQ(Helper::trimNumber(c.in), c.out) << c.in;

    // Unlike trimNumber, a quantity keeps its third decimal, and text that is no number comes back
    // as it was.
    const TextCase quantities[] = {{" 2.0 ", "2"}, {"1.5", "1.5"}, {"abc", "abc"}, {"0.125", "0.125"}};
    for (const auto& c : quantities) EXPECT_EQ(Helper::formatPrintQty(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(Helper::formatQty("1.2346"), "1.235");

    // Units are matched without regard to case; an unknown one such as "bOX" is only capitalised.
    const TextCase units[] = {{"Kilogram", "kg"}, {"LITRE", "L"}, {"metre", "M"}, {"piece", "P"}, {"bOX", "Box"}, {"", ""}};
    for (const auto& c : units) EXPECT_EQ(Helper::getUnitShortNameForPrint(c.in), c.out) << c.in.toStdString();

    EXPECT_EQ(Helper::money(12.5), "12.50");
    EXPECT_EQ(Helper::negativeMoney(3), "(-)3.00");
    EXPECT_EQ(Helper::parseTaxPercentage(" 5 % "), 5);
    // A rate that cannot be read counts as 0 here and does not throw.
    EXPECT_EQ(Helper::parseTaxPercentage("five"), 0);
    // Blanks inside the country code are removed, and a code of blanks alone is left out together
    // with its separator.
    EXPECT_EQ(Helper::formatPhoneWithCode("98450", QString("+ 91")), "+91 98450");
    EXPECT_EQ(Helper::formatPhoneWithCode("98450", QString(" ")), "98450");
}

TEST(ReceiptBlocks, Footer) {
    zt_core::ReceiptSetting setting;
    // Without a footer of its own the receipt thanks the visitor; the version in the second line
    // is expected from the test platform passed in.
    EXPECT_EQ(describeAll(zt_testing::await(Helper::getFooter(setting, tillprint_test::testPlatform()))),
              (QStringList{"T c:Thank you for visiting!", "T c:App Version : 2.4.1"}));
    setting.footer = "Visit again";
    // value(0) yields an empty string for an empty list, so a missing footer fails the comparison
    // without an out-of-range access.
    EXPECT_EQ(describeAll(zt_testing::await(Helper::getFooter(setting, tillprint_test::testPlatform()))).value(0),
              "T c:Visit again");
}
