/*
 * Builds the customer receipt, kitchen tickets, refund, proforma and advance payment slips from
 * fixed sample data and checks which blocks print, in what order and with what text. Sample
 * builders give complete data, and a test changes the few fields or settings its rule depends on.
 * The resulting document is turned into one short string for each section, which is compared with
 * literal lists for the rules and with golden files for whole slips. Layouts whose building is
 * asynchronous are awaited through small helpers; the others are called directly.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "tillprint/layouts/kot_print.h"
#include "tillprint/layouts/order_print.h"
#include "tillprint/layouts/proforma_print.h"
#include "tillprint/layouts/void_print.h"
#include "tillprint/tests/print_test_support.h"
#include "zt_testing/test_support.h"

using namespace tillprint;
using tillprint_test::describeAll;
using tillprint_test::expectGolden;

namespace {

// The common base of the tests. The values it sets decide printed lines below, such as the KOT
// title and the refund heading, so a change here moves the expectations of several tests.
zt_core::ReceiptSetting layoutSetting() {
    auto s = tillprint_test::receiptDefaults();
    s.showMRP = false;
    s.showOrderType = true;
    s.showTaxSummary = true;
    s.refundInvoiceLabel = QStringLiteral("Refund Invoice");
    s.kotLabal = QStringLiteral("KOT");
    return s;
}

// Every picture and code of the receipt switched on, at the top.
zt_core::ReceiptSetting fullSetting() {
    auto s = layoutSetting();
    s.header = QStringLiteral("Welcome");
    s.showImage = true;
    s.qrcode = QStringLiteral("https://sellory.example/feedback");
    s.showQrCode = true;
    s.barcode = QStringLiteral("STORE-12");
    s.showBarcode = true;
    // The codes switched on from here take their content from the order and not from the setting:
    // the IRN code, the bill number and the payment code. An order without one of them can
    // therefore leave it out even with the switch on.
    s.printIRNQRCode = true;
    s.printOrderIDBarcode = true;
    s.enableDynamicQRCode = true;
    return s;
}

// A logo file of the store in a folder of the test.
struct Logo {
    // The folder and the logo in it are deleted with this object, so it has to stay in scope until
    // the document is built.
    QTemporaryDir dir;
    QString path;
    Logo() {
        path = dir.filePath(QStringLiteral("logo.png"));
        // A new QImage holds undefined pixels, so it is filled white first; the black block then
        // covers columns 10 to 109 and rows 10 to 29.
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int x = 10; x < 110; ++x) {
            for (int y = 10; y < 30; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
        }
        image.save(path);
    }
};

// The quantity stays text, as the order data carries it; layouts that need a number have to parse
// it, which the refund test uses to provoke a failure.
zt_core::PrintItem lineOf(const QString& name, double price, const QString& qty, const QString& unit = QString()) {
    zt_core::PrintItem i;
    i.name = name;
    i.price = price;
    i.quantity = qty;
    i.soldInValue = unit;
    return i;
}

// The figures agree with each other: 2.5% of 470 is 11.75, twice that is the tax of 23.5, and 470
// + 23.5 gives the total of 493.5.
zt_core::AmountDetail saleAmounts() {
    zt_core::AmountDetail::Fields f;
    f.subtotal = 470;
    f.total = 493.5;
    f.totalTax = 23.5;
    f.totalDiscount = 20;
    f.rounding = 0;
    zt_core::CalculatedTax cgst;
    cgst.nameOnBill = QStringLiteral("CGST 2.5%");
    cgst.taxValue = 11.75;
    cgst.taxPercentage = 2.5;
    // Copied from the first tax, so rate and amount are equal and just the printed name differs.
    zt_core::CalculatedTax sgst = cgst;
    sgst.nameOnBill = QStringLiteral("SGST 2.5%");
    f.taxes = {cgst, sgst};
    zt_core::AppliedAmount discount;
    discount.name = QStringLiteral("Festive 20");
    discount.value = 20;
    f.discounts = {discount};
    zt_core::AppliedAmount packing;
    packing.name = QStringLiteral("Packing");
    packing.value = 10;
    f.charges = {packing};
    return zt_core::AmountDetail(f);
}

// A sale that touches each kind of line: an item with a modifier, a bundle with parts at no price,
// and a weighed item sold by the half kilogram.
zt_core::OrderPrintData sale() {
    zt_core::OrderPrintData d;
    d.store = tillprint_test::demoStore();
    d.header = {QStringLiteral("Tax Invoice"), QStringLiteral("INV-2026-0042"), QString()};
    d.billing.billNumber = QStringLiteral("ORD1001");
    d.billing.billTime = QStringLiteral("2026-12-16T18:00:00");
    d.billing.printTime = QStringLiteral("2026-12-16T18:05:00");
    d.billing.userName = QStringLiteral("asha");
    d.billing.counterName = QStringLiteral("Counter 1");
    d.billing.orderType = QStringLiteral("TAKE_AWAY");
    d.billing.remark = QStringLiteral("less sugar");
    auto coffee = lineOf(QStringLiteral("Filter Coffee"), 60, QStringLiteral("2"));
    coffee.modifiers = {{QStringLiteral("Extra Shot"), 20, 1}};
    auto combo = lineOf(QStringLiteral("Breakfast Combo"), 250, QStringLiteral("1"));
    combo.bundleItems = {lineOf(QStringLiteral("Idli"), 0, QStringLiteral("2")), lineOf(QStringLiteral("Vada"), 0, QStringLiteral("1"))};
    auto rice = lineOf(QStringLiteral("Basmati Rice"), 80, QStringLiteral("0.5"), QStringLiteral("kilogram"));
    d.items = {coffee, combo, rice};
    d.amounts = saleAmounts();
    zt_core::PaymentModePrintData cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 300;
    zt_core::PaymentModePrintData card;
    card.paymentType = QStringLiteral("PAYMENT_CARD");
    card.amount = 143.5;
    card.cardType = QStringLiteral("VISA");
    card.lastFourDigits = QStringLiteral("4242");
    card.transactionId = QStringLiteral("TXN-88");
    zt_core::PaymentModePrintData points;
    points.paymentType = QStringLiteral("PAYMENT_LOYALTY");
    points.amount = 50;
    points.loyaltyName = QStringLiteral("Sellory Club");
    points.loyaltyPointsUsed = QStringLiteral("120");
    // The three payments add up to the total: 300 + 143.5 + 50 = 493.5, the same amount the
    // payment code asks for.
    d.payments = {cash, card, points};
    zt_core::CustomerPrintData customer;
    customer.name = QStringLiteral("Ravi Kumar");
    customer.phone = QStringLiteral("9876543210");
    customer.phoneCode = QStringLiteral("+91");
    d.customer = customer;
    d.loyaltyInfo.loyaltyDiscountApplied = true;
    d.loyaltyInfo.pointsUsed = 120;
    d.loyaltyInfo.pointsBalance = 380;
    d.irnQRCode = QStringLiteral("IRN-5f2c9a");
    d.paymentQrCode = QStringLiteral("upi://pay?pa=cafe@upi&am=493.50");
    return d;
}

// The layout is a named local so that it outlives the asynchronous building, which is waited for
// before the function returns.
PrintData receiptOf(const zt_core::OrderPrintData& data, const zt_core::ReceiptSetting& s) {
    OrderPrint receipt(data, s, tillprint_test::testPlatform());
    return zt_testing::await(receipt.buildDocument());
}

// The positions of the first line of each kind, to check their order.
int indexOf(const QStringList& lines, const QString& start) {
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(start)) return i;
    }
    return -1;
}

}  // namespace

TEST(SaleReceipt, EveryBlockInReceiptOrderOnBothRolls) {
    Logo logo;
    auto data = sale();
    data.store.logoPath = logo.path;
    const PrintData document = receiptOf(data, fullSetting());
    EXPECT_TRUE(document.cutPaper);
    const QStringList lines = describeAll(document.sections);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"T c:Welcome", "I c", "Q c:https://sellory.example/feedback", "B c:STORE-12"}));
    EXPECT_TRUE(lines.contains("T bc:Invoice No. INV-2026-0042"));
    // The payment code and its caption come after the footer, so the version line is the end of
    // the slip just when there is no such code.
    EXPECT_EQ(lines.mid(lines.size() - 6),
              (QStringList{"B c:ORD1001", "T c:Thank you for visiting!", "T c:App Version : 2.4.1", "T l:", "T bc:QR for Payment",
                           "Q c:upi://pay?pa=cafe@upi&am=493.50"}));
    // The literal lists cover the two ends of the slip; the golden file holds the blocks between
    // them.
    expectGolden(QStringLiteral("sale_receipt"), document);
}

// The number in Duplicate counts the copies after the first, so the third print says Duplicate(2)
// and the first has no mark. A heading from the setting replaces the title, but a booking summary,
// known by its title, and a sales order, known by its order type, keep their own title and print
// no invoice number.
TEST(SaleReceipt, TitleAndInvoiceNumberRules) {
    struct Case {
        const char* what;
        QString title;
        QString orderType;
        // Unset and set but empty are separate cases here; both have to fall back to the title of
        // the order.
        std::optional<QString> receiptHeading;
        bool hideInvoiceNo;
        int prints;
        QStringList header;
    };
    const Case cases[] = {
        {"first print", "Tax Invoice", "TAKE_AWAY", std::nullopt, false, 1, {"T bc:Tax Invoice", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"third print", "Tax Invoice", "TAKE_AWAY", std::nullopt, false, 3,
         {"T bc:Duplicate(2)Tax Invoice", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"the setting's heading", "Tax Invoice", "TAKE_AWAY", QStringLiteral("Bill of Supply"), false, 1,
         {"T bc:Bill of Supply", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"an empty heading keeps the title", "Tax Invoice", "TAKE_AWAY", QString(), false, 2,
         {"T bc:Duplicate(1)Tax Invoice", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"number hidden", "Tax Invoice", "TAKE_AWAY", std::nullopt, true, 1, {"T bc:Tax Invoice", "---"}},
        {"booking summary", "Booking Summary", "TAKE_AWAY", QStringLiteral("Bill of Supply"), false, 1,
         {"T bc:Booking Summary", "---"}},
        {"sales order by its type", "Tax Invoice", "Sales Order", QStringLiteral("Bill of Supply"), false, 1,
         {"T bc:Tax Invoice", "---"}},
    };
    for (const auto& c : cases) {
        auto data = sale();
        data.header.title = c.title;
        data.billing.orderType = c.orderType;
        data.numReceiptPrints = c.prints;
        auto s = layoutSetting();
        s.receiptHeading = c.receiptHeading;
        s.hideInvoiceNoOnBill = c.hideInvoiceNo;
        const QStringList lines = describeAll(receiptOf(data, s).sections);
        // The store block above is made of "T c:" lines, so the first "T bc:" line is the title.
        const int at = indexOf(lines, "T bc:");
        ASSERT_GE(at, 0) << c.what;
        // Each expected list ends with the divider, which proves that a hidden number leaves no
        // empty line in its place.
        EXPECT_EQ(lines.mid(at, c.header.size()), c.header) << c.what;
    }
}

TEST(SaleReceipt, PicturesAndCodesFollowTheirSwitches) {
    Logo logo;
    auto data = sale();
    data.store.logoPath = logo.path;
    auto bottom = fullSetting();
    bottom.printLogoInBottom = true;
    bottom.printQrcodeInBottom = true;
    bottom.printBarcodeInBottom = true;
    QStringList lines = describeAll(receiptOf(data, bottom).sections);
    // The store name right after the header text shows that none of the three moved elements is
    // still printed at the top.
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"T c:Welcome", "T c:Sellory Retail Pvt Ltd"}));
    const int tax = indexOf(lines, "R Total@4");
    const int irn = indexOf(lines, "Q c:IRN-5f2c9a");
    const int image = indexOf(lines, "I c");
    const int qr = indexOf(lines, "Q c:https://sellory.example/feedback");
    const int code = indexOf(lines, "B c:STORE-12");
    const int order = indexOf(lines, "B c:ORD1001");
    // One chain fixes the whole order: IRN code, logo, store QR code, store barcode and last the
    // barcode of the order, all below the Total row.
    EXPECT_TRUE(tax < irn && irn < image && image < qr && qr < code && code < order)
        << lines.join("\n").toStdString();

    // A logo file deleted since it was chosen: the receipt prints without it.
    data.store.logoPath = logo.dir.filePath(QStringLiteral("gone.png"));
    lines = describeAll(receiptOf(data, fullSetting()).sections);
    EXPECT_EQ(indexOf(lines, "I "), -1);
    // The codes move up into the place of the missing logo; no gap is left for it.
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"T c:Welcome", "Q c:https://sellory.example/feedback", "B c:STORE-12"}));

    // No logo without showImage; no QR code for an empty text.
    auto s = fullSetting();
    s.showImage = false;
    s.qrcode = QString();
    // The existing file is put back, so it is the switch alone that keeps the logo off.
    data.store.logoPath = logo.path;
    lines = describeAll(receiptOf(data, s).sections);
    EXPECT_EQ(indexOf(lines, "I "), -1);
    EXPECT_EQ(indexOf(lines, "Q c:https"), -1);

    // Dynamic QR without a payment code: the footer is the last thing.
    data.paymentQrCode.clear();
    lines = describeAll(receiptOf(data, fullSetting()).sections);
    EXPECT_EQ(lines.last(), "T c:App Version : 2.4.1");
}

TEST(SaleReceipt, ABillNumberOutsideTheBarcodeSetPrintsTheRest) {
    auto data = sale();
    // The accented letter lies outside the characters the barcode can carry, while the same number
    // remains valid as text.
    data.billing.billNumber = QStringLiteral("ORD\u00e91001");
    auto s = layoutSetting();
    s.printOrderIDBarcode = true;
    backoffice_sim::PrintedDocument decoded;
    // This test looks at the rendered bytes as a printer would show them, so it holds whichever
    // stage leaves the barcode out, and it shows that the stream still runs on to its cut.
    const QString paper = tillprint_test::paperText(receiptOf(data, s), PrintSize::mm80, &decoded);
    for (const auto& line : decoded.lines) EXPECT_NE(line.kind, backoffice_sim::PrintedLine::Kind::barcode);
    EXPECT_TRUE(paper.contains("App Version : 2.4.1")) << paper.toStdString();
    EXPECT_TRUE(paper.contains("[cut]"));
}

namespace {

zt_core::PrintKotItem kotLine(const QString& name, const QString& qty) {
    zt_core::PrintKotItem i;
    i.name = name;
    i.quantity = qty;
    return i;
}

// The quantities come in different shapes on purpose: "2.500" prints as 2.5 and "1.000" as 1,
// while "1.5 kg" is kept as it is. Remarks are padded or blank to show that they are trimmed and
// that a blank one prints no note.
zt_core::KotPrintData ticket() {
    zt_core::KotPrintData k;
    k.header = {QStringLiteral("KOT 4"), QStringLiteral("Table 7"), QString()};
    k.billing.billNumber = QStringLiteral("ORD1001");
    k.billing.billTime = QStringLiteral("2026-12-16T18:00:00");
    k.billing.printTime = QStringLiteral("2026-12-16T18:02:00");
    k.billing.remark = QStringLiteral("Allergy: nuts");
    k.orderType = QStringLiteral("DINE_IN");
    k.serverName = QStringLiteral("Meera");
    auto paneer = kotLine(QStringLiteral("Paneer Tikka"), QStringLiteral("2.500"));
    paneer.addOns = {{QStringLiteral("Extra Mint"), QStringLiteral("1")}};
    paneer.remarks = QStringLiteral("  less spicy ");
    auto thali = kotLine(QStringLiteral("Thali"), QStringLiteral("3"));
    auto dal = kotLine(QStringLiteral("Dal"), QStringLiteral("1.000"));
    dal.addOns = {{QStringLiteral("Ghee"), QStringLiteral("1")}};
    auto roti = kotLine(QStringLiteral("Roti"), QStringLiteral("2"));
    roti.addOns = {{QStringLiteral("Butter"), QStringLiteral("2")}};
    // The parts are copied into the bundle, so their add-ons have to be set before this line.
    thali.bundleItems = {dal, roti};
    auto rice = kotLine(QStringLiteral("Rice"), QStringLiteral("1.5 kg"));
    rice.remarks = QStringLiteral("   ");
    k.items = {paneer, thali, rice};
    return k;
}

}  // namespace

TEST(KitchenTicket, ItemsPartsAndAddOnsOnBothRolls) {
    // The ticket's own title is "KOT 4", but the label of the setting wins and "KOT" is printed.
    KotPrint kot(ticket(), layoutSetting());
    const PrintData document = kot.buildDocument();
    EXPECT_TRUE(document.cutPaper);
    // The full list is compared, so a stray line fails too. Part quantities are printed as given
    // and not multiplied by the bundle: three Thali still show Dal 1 and Roti 2. Deeper indents
    // mark an add-on of a part, narrower ones an add-on of an item.
    EXPECT_EQ(describeAll(document.sections),
              (QStringList{"T bc:KOT", "T bc:Table 7", "---", "T l:Bill No.:ORD1001",
                           "T l:Print Time: 16 Dec 2026, 06:02 PM", "T l:Bill Time: 16 Dec 2026, 06:00 PM",
                           "T l:Order Type: Dine In", "T l:Server Name:Meera", "T bl:Remark: Allergy: nuts", "---",
                           "R Item@9 l|Qty@3 r", "---", "R Paneer Tikka@9 l|2.5@3 r", "R  +Extra Mint@10 l|1@2 r",
                           "T bl:Note : less spicy", "R Thali@9 l|3@3 r", "R    - Dal@10 l|1@2 r",
                           "R      +Ghee@10 l|1@2 r", "R    - Roti@10 l|2@2 r", "R      +Butter@10 l|2@2 r",
                           "R Rice@9 l|1.5 kg@3 r", "---"}));
    expectGolden(QStringLiteral("kot"), document);
}

TEST(KitchenTicket, TitleAndEmptyBlocks) {
    struct Case {
        const char* what;
        QString kotLabel;
        bool usePrinterName;
        QString printerName;
        QString title;
    };
    // The title is chosen in three steps: the printer's name if its switch is on and the name is
    // not blank, then the label of the setting, then the title of the ticket.
    const Case cases[] = {
        {"the setting's label", "Kitchen", false, "Grill", "T bc:Kitchen"},
        {"an empty label keeps the ticket's title", "", false, "Grill", "T bc:KOT 4"},
        {"the printer that prints it", "Kitchen", true, "Grill Station", "T bc:Grill Station"},
        {"a printer without a name", "Kitchen", true, "  ", "T bc:Kitchen"},
    };
    for (const auto& c : cases) {
        auto s = layoutSetting();
        s.kotLabal = c.kotLabel;
        s.usePrinterNameAsKOTLabel = c.usePrinterName;
        // The printer name is passed in the cases with the switch off as well, so those prove that
        // it is ignored and not just absent.
        KotPrint kot(ticket(), s, c.printerName);
        EXPECT_EQ(describeAll(kot.buildDocument().sections).first(), c.title) << c.what;
    }

    // Nothing in the bill block and no items: the header, the heading and
    // the closing divider still print.
    zt_core::KotPrintData bare;
    bare.header = {QStringLiteral("KOT"), QString(), QString()};
    auto s = layoutSetting();
    // With the label cleared the title can come just from the ticket's header; the empty table
    // field next to it prints no line.
    s.kotLabal.clear();
    KotPrint empty(bare, s);
    EXPECT_EQ(describeAll(empty.buildDocument().sections),
              (QStringList{"T bc:KOT", "---", "R Item@9 l|Qty@3 r", "---", "---"}));
}

TEST(VoidKitchenTicket, ReasonAndItemsWithoutNotes) {
    auto k = ticket();
    k.header = {QStringLiteral("VOID KOT 4"), QStringLiteral("Table 7"), QString()};
    // The order's remark is removed so that the only remark on the slip is the reason for the
    // void.
    k.billing.remark.clear();
    k.voidReason = QStringLiteral("  guest left ");
    VoidKotPrint voided(k, layoutSetting());
    const PrintData document = voided.buildDocument();
    const QStringList lines = describeAll(document.sections);
    // The void ticket keeps its own title although the setting carries a KOT label, and the reason
    // is printed trimmed in a block between two dividers.
    EXPECT_EQ(lines.mid(0, 11),
              (QStringList{"T bc:VOID KOT 4", "T bc:Table 7", "---", "T l:Bill No.:ORD1001",
                           "T l:Print Time: 16 Dec 2026, 06:02 PM", "T l:Bill Time: 16 Dec 2026, 06:00 PM",
                           "T l:Order Type: Dine In", "T l:Server Name:Meera", "---", "T l:Reason Remark: guest left", "---"}));
    // The sample ticket does carry an item remark, so its absence is the doing of the void layout.
    EXPECT_EQ(indexOf(lines, "T bl:Note"), -1);
    expectGolden(QStringLiteral("void_kot"), document);

    k.voidReason = QStringLiteral("   ");
    const QStringList blank = describeAll(VoidKotPrint(k, layoutSetting()).buildDocument().sections);
    EXPECT_EQ(indexOf(blank, "T l:Reason"), -1);
    // A blank reason takes its divider along: the divider at index 8 is followed at once by the
    // item heading, not by a second divider.
    EXPECT_EQ(blank.mid(8, 2), (QStringList{"---", "R Item@9 l|Qty@3 r"}));
}

namespace {

// The amounts agree: 3 x 99.999 is 299.997, printed as 300.0, and with the 250 of the bundle makes
// the total of 550.0, which the payments of 150 and 400 match.
zt_core::VoidPrintData refund() {
    zt_core::VoidPrintData v;
    v.store = tillprint_test::demoStore();
    // The second field prints as the number of the original invoice; the third, invoiceNumber, is
    // the number of the refund invoice.
    v.header = {QStringLiteral("VOID INVOICE"), QStringLiteral("INV-2026-0042"), QStringLiteral("RINV-7")};
    v.billing.orderId = QStringLiteral("ORD1001");
    v.billing.refundOrderId = QStringLiteral("RF-1001");
    v.billing.orderTime = QStringLiteral("2026-12-16T18:00:00");
    v.billing.voidTime = QStringLiteral("2026-12-16T19:10:00");
    v.billing.printTime = QStringLiteral("2026-12-16T19:11:00");
    v.billing.userName = QStringLiteral("asha");
    v.billing.voidRemarks = QStringLiteral("cold food");
    auto coffee = lineOf(QStringLiteral("Filter Coffee"), 99.999, QStringLiteral("3"));
    auto combo = lineOf(QStringLiteral("Breakfast Combo"), 250, QStringLiteral("1"));
    // The two units test how a part's quantity is shortened: "2.0" pieces print as "2 P" and
    // "0.25" kilograms as "0.25 kg".
    combo.bundleItems = {lineOf(QStringLiteral("Idli"), 0, QStringLiteral("2.0"), QStringLiteral("piece")),
                         lineOf(QStringLiteral("Chutney"), 0, QStringLiteral("0.25"), QStringLiteral("kilogram"))};
    v.items = {coffee, combo};
    v.total = QStringLiteral("550.0");
    zt_core::PaymentModePrintData cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 150;
    zt_core::PaymentModePrintData nector;
    nector.paymentType = QStringLiteral("PAYMENT_NECTOR_LOYALITY");
    nector.amount = 400;
    v.payments = {cash, nector};
    zt_core::CustomerPrintData customer;
    customer.name = QStringLiteral("Ravi Kumar");
    customer.phone = QStringLiteral("9876543210");
    v.customer = customer;
    return v;
}

PrintData refundSlipOf(const zt_core::VoidPrintData& data, const zt_core::ReceiptSetting& s) {
    VoidPrint slip(data, s);
    return zt_testing::await(slip.buildDocument());
}

}  // namespace

TEST(RefundSlip, BlocksOnBothRolls) {
    Logo logo;
    auto data = refund();
    data.store.logoPath = logo.path;
    auto s = layoutSetting();
    s.header = QStringLiteral("Welcome");
    s.showImage = true;
    const PrintData document = refundSlipOf(data, s);
    const QStringList lines = describeAll(document.sections);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"T c:Welcome", "I c"}));
    const int at = indexOf(lines, "T bc:Refund Invoice");
    ASSERT_GE(at, 0);
    // The title "VOID INVOICE" of the data is replaced by the refund label of the setting.
    // Customer lines come before the refunded payments, and those before the table of items.
    EXPECT_EQ(lines.mid(at, 20),
              (QStringList{"T bc:Refund Invoice", "T bc:Invoice No. INV-2026-0042", "T bc:Refund Invoice No. RINV-7", "---",
                           "T l:Bill No.:ORD1001", "T l:Refund No.:RF-1001", "T l:Bill Time: 16 Dec 2026, 06:00 PM",
                           "T l:Refund Time: 16 Dec 2026, 07:10 PM", "T l:Print Time: 16 Dec 2026, 07:11 PM",
                           "T l:REFUND User:asha", "T l:Remark:cold food", "T l:Customer Name:Ravi Kumar",
                           "T l:Customer Phone:9876543210", "---", "R CASH Refunded@9 l|150.0@3 r",
                           "R Nector Refunded@9 l|400.0@3 r", "---", "R #Item@4 bl|Qty@4 br|Amount@4 br +---",
                           "R 1. Filter Coffee@4 l|3@4 br|300.0@4 r", "R 2. Breakfast Combo@4 l|1@4 br|250.0@4 r"}));
    // A part has no amount, so its name takes 8 of the 12 units and its quantity moves into the
    // last column.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{"R    - Idli@8 l|2 P@4 r", "R    - Chutney@8 l|0.25 kg@4 r", "---",
                           "R Refunded Amount:@6 l|550.0@6 r"}));
    expectGolden(QStringLiteral("refund"), document);
}

TEST(RefundSlip, HeaderAndTableRules) {
    struct Case {
        const char* what;
        QString refundInvoice;
        QString label;
        bool hideInvoiceNo;
        QStringList header;
    };
    // An empty number, "0" and "null" all count as no refund invoice. In the last case the empty
    // label does not bring back the title of the data, and without title and invoice number the
    // divider below the header is gone too.
    const Case cases[] = {
        {"no refund invoice", "", "Refund Invoice", false, {"T bc:Refund Invoice", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"zero", "0", "Refund Invoice", false, {"T bc:Refund Invoice", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"null", "null", "Refund Invoice", false, {"T bc:Refund Invoice", "T bc:Invoice No. INV-2026-0042", "---"}},
        {"only the refund number", "RINV-7", "", true, {"T bc:Refund Invoice No. RINV-7", "T l:Bill No.:ORD1001"}},
    };
    for (const auto& c : cases) {
        auto data = refund();
        data.header.invoiceNumber = c.refundInvoice;
        auto s = layoutSetting();
        s.refundInvoiceLabel = c.label;
        s.hideInvoiceNoOnBill = c.hideInvoiceNo;
        const QStringList lines = describeAll(refundSlipOf(data, s).sections);
        const int at = indexOf(lines, "T bc:");
        ASSERT_GE(at, 0) << c.what;
        EXPECT_EQ(lines.mid(at, c.header.size()), c.header) << c.what;
    }

    // Without the quantity column: two columns of 6, the bundle parts full width.
    auto s = layoutSetting();
    // Hiding the column changes just what is shown: the coffee still costs 300.0, three times its
    // price, while the parts lose their quantity altogether.
    s.showQtyInReceipt = false;
    const QStringList lines = describeAll(refundSlipOf(refund(), s).sections);
    const int at = indexOf(lines, "R #Item");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines.mid(at, 5), (QStringList{"R #Item@6 bl|Amount@6 br +---", "R 1. Filter Coffee@6 l|300.0@6 r",
                                             "R 2. Breakfast Combo@6 l|250.0@6 r", "R    - Idli@12 l",
                                             "R    - Chutney@12 l"}));

    // A quantity that is not a number fails the slip rather than print a wrong amount.
    auto bad = refund();
    bad.items[0].quantity = QStringLiteral("three");
    // The exception is raised while the document is built and passes through the wait, so the
    // caller gets no partial slip.
    EXPECT_THROW(refundSlipOf(bad, layoutSetting()), std::invalid_argument);
}

namespace {

zt_core::ProformaPrintData proforma() {
    zt_core::ProformaPrintData p;
    // Assigning through the base type copies the sale's part and leaves the fields a proforma adds
    // at their defaults.
    static_cast<zt_core::OrderPrintData&>(p) = sale();
    p.header = {QStringLiteral("This proforma invoice already exists."), QString(), QString()};
    // The billing block is emptied first; otherwise the counter, order type and remark of the sale
    // would stay on the slip.
    p.billing = {};
    p.billing.billNumber = QStringLiteral("PI-77");
    p.billing.billTime = QStringLiteral("2026-12-15T11:30:00");
    p.billing.printTime = QStringLiteral("2026-12-16T18:05:00");
    p.billing.userName = QStringLiteral("asha");
    // These labels replace the usual captions, so the slip reads "PI ID:PI-77".
    p.billing.billNumberLabel = QStringLiteral("PI ID");
    p.billing.billTimeLabel = QStringLiteral("PI Time");
    p.payments.clear();
    p.loyaltyInfo = {};
    // Both codes are cleared while the full setting keeps their switches on, so the slip has to
    // leave them out for lack of content.
    p.irnQRCode.clear();
    p.paymentQrCode.clear();
    return p;
}

PrintData proformaSlipOf(const zt_core::ProformaPrintData& data, const zt_core::ReceiptSetting& s) {
    ProformaPrint slip(data, s, tillprint_test::testPlatform());
    return zt_testing::await(slip.buildDocument());
}

}  // namespace

TEST(ProformaSlip, TopAndBottomElements) {
    Logo logo;
    auto data = proforma();
    data.store.logoPath = logo.path;
    const PrintData top = proformaSlipOf(data, fullSetting());
    QStringList lines = describeAll(top.sections);
    // The order at the top is that of the sale receipt: header text, logo, QR code, barcode, then
    // the store.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"T c:Welcome", "I c", "Q c:https://sellory.example/feedback", "B c:STORE-12",
                                            "T c:Sellory Retail Pvt Ltd"}));
    EXPECT_TRUE(lines.contains("T bc:This proforma invoice already exists."));
    EXPECT_TRUE(lines.contains("T l:PI ID:PI-77"));
    expectGolden(QStringLiteral("proforma"), top);

    auto bottom = fullSetting();
    bottom.printLogoInBottom = true;
    bottom.printQrcodeInBottom = true;
    bottom.printBarcodeInBottom = true;
    lines = describeAll(proformaSlipOf(data, bottom).sections);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"T c:Welcome", "T c:Sellory Retail Pvt Ltd"}));
    // At the bottom these elements are aligned left, where the sale receipt centres them. The
    // barcode of the bill number follows, and the footer closes the slip.
    EXPECT_EQ(lines.mid(lines.size() - 6), (QStringList{"I l", "Q l:https://sellory.example/feedback", "B l:STORE-12",
                                                        "B l:PI-77", "T c:Thank you for visiting!",
                                                        "T c:App Version : 2.4.1"}));

    // A QR switch without a text, a deleted logo: neither prints, the rest does.
    auto s = fullSetting();
    s.qrcode = QString();
    data.store.logoPath = logo.dir.filePath(QStringLiteral("gone.png"));
    lines = describeAll(proformaSlipOf(data, s).sections);
    // The bare prefix excludes a QR code of any kind, the IRN and payment codes included.
    EXPECT_EQ(indexOf(lines, "Q "), -1);
    EXPECT_EQ(indexOf(lines, "I "), -1);
    EXPECT_EQ(lines.last(), "T c:App Version : 2.4.1");
}

// The slip is built with each picture and code switched on and still begins with the store name,
// so neither the header text nor any of those settings reaches it.
TEST(AdvancePaymentSlip, RowsPaymentsAndNoPictures) {
    zt_core::AdvancePaymentPrintData data;
    data.store = tillprint_test::demoStore();
    data.header = {QStringLiteral("Advance Payment"), QStringLiteral("ADV-12"), QString()};
    data.creditNoteId = QStringLiteral("CN-3001");
    data.creditNoteExpiryDate = QStringLiteral("31 Mar 2027");
    // The phone is left unset; its row is printed all the same, with an empty value.
    data.customer.name = QStringLiteral("Ravi Kumar");
    zt_core::PaymentModePrintData cash;
    cash.paymentType = QStringLiteral("PAYMENT_CASH");
    cash.amount = 500;
    data.payments = {cash};
    AdvancePaymentPrint slip(data, fullSetting());
    const PrintData document = slip.buildDocument();
    const QStringList lines = describeAll(document.sections);
    const int at = indexOf(lines, "T bc:Advance Payment");
    ASSERT_GE(at, 0);
    // Compared to the last line, so nothing follows the closing divider, not even the footer of a
    // receipt. The amount has two decimals, 500.00, where the refund slip prints one, and the
    // expiry date appears as it was given.
    EXPECT_EQ(lines.mid(at),
              (QStringList{"T bc:Advance Payment", "T bc:ADV-12", "---", "R Credit Note ID@8 l|CN-3001@4 r",
                           "R Credit Note Expiry Date@8 l|31 Mar 2027@4 r", "R Customer Name@8 l|Ravi Kumar@4 r",
                           "R Customer Phone@8 l|@4 r", "---", "R Payment Mode:@6 l|CASH@6 r",
                           "R Paid Amount:@6 l|500.00@6 r", "---"}));
    EXPECT_EQ(lines.first(), "T c:Sellory Retail Pvt Ltd");
    expectGolden(QStringLiteral("advance_payment"), document);
}
