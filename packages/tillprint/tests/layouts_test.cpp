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

zt_core::StorePrintData demoShop() {
    zt_core::StorePrintData s;
    s.companyName = QStringLiteral("Sellory Retail Pvt Ltd");
    s.storeName = QStringLiteral("Indiranagar Cafe");
    s.address = QStringLiteral("100 Feet Road");
    s.city = QStringLiteral("Bengaluru");
    s.state = QStringLiteral("Karnataka");
    s.country = QStringLiteral("India");
    s.pincode = QStringLiteral("560038");
    s.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
    s.phone = QStringLiteral("080-40001234");
    return s;
}

zt_core::ReceiptSetting layoutSetting() {
    zt_core::ReceiptSetting s;
    s.showCompanyName = true;
    s.showStoreName = true;
    s.showStoreAddress = true;
    s.showGSTNumber = true;
    s.showContactInfo = true;
    s.showPrintTime = true;
    s.showBillingUser = true;
    s.showOrderType = true;
    s.showTaxSummary = true;
    s.printTaxInfoOnBill = true;
    s.productNameHeading = QStringLiteral("Item");
    s.qtyHeading = QStringLiteral("Qty");
    s.priceHeading = QStringLiteral("Amount");
    s.showQtyInReceipt = true;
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
    s.printIRNQRCode = true;
    s.printOrderIDBarcode = true;
    s.enableDynamicQRCode = true;
    return s;
}

// A logo file of the store in a folder of the test.
struct Logo {
    QTemporaryDir dir;
    QString path;
    Logo() {
        path = dir.filePath(QStringLiteral("logo.png"));
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int x = 10; x < 110; ++x) {
            for (int y = 10; y < 30; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
        }
        image.save(path);
    }
};

zt_core::PrintItem lineOf(const QString& name, double price, const QString& qty, const QString& unit = QString()) {
    zt_core::PrintItem i;
    i.name = name;
    i.price = price;
    i.quantity = qty;
    i.soldInValue = unit;
    return i;
}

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

zt_core::OrderPrintData sale() {
    zt_core::OrderPrintData d;
    d.store = demoShop();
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
    EXPECT_EQ(lines.mid(lines.size() - 6),
              (QStringList{"B c:ORD1001", "T c:Thank you for visiting!", "T c:App Version : 2.4.1", "T l:", "T bc:QR for Payment",
                           "Q c:upi://pay?pa=cafe@upi&am=493.50"}));
    expectGolden(QStringLiteral("sale_receipt"), document);
}

TEST(SaleReceipt, TitleAndInvoiceNumberRules) {
    struct Case {
        const char* what;
        QString title;
        QString orderType;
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
        const int at = indexOf(lines, "T bc:");
        ASSERT_GE(at, 0) << c.what;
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
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"T c:Welcome", "T c:Sellory Retail Pvt Ltd"}));
    const int tax = indexOf(lines, "R Total@4");
    const int irn = indexOf(lines, "Q c:IRN-5f2c9a");
    const int image = indexOf(lines, "I c");
    const int qr = indexOf(lines, "Q c:https://sellory.example/feedback");
    const int code = indexOf(lines, "B c:STORE-12");
    const int order = indexOf(lines, "B c:ORD1001");
    EXPECT_TRUE(tax < irn && irn < image && image < qr && qr < code && code < order)
        << lines.join("\n").toStdString();

    // A logo file deleted since it was chosen: the receipt prints without it.
    data.store.logoPath = logo.dir.filePath(QStringLiteral("gone.png"));
    lines = describeAll(receiptOf(data, fullSetting()).sections);
    EXPECT_EQ(indexOf(lines, "I "), -1);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"T c:Welcome", "Q c:https://sellory.example/feedback", "B c:STORE-12"}));

    // No logo without showImage; no QR code for an empty text.
    auto s = fullSetting();
    s.showImage = false;
    s.qrcode = QString();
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
    data.billing.billNumber = QStringLiteral("ORD\u00e91001");
    auto s = layoutSetting();
    s.printOrderIDBarcode = true;
    backoffice_sim::PrintedDocument decoded;
    const QString paper = tillprint_test::paperText(receiptOf(data, s), PrintSize::mm80, &decoded);
    for (const auto& line : decoded.lines) EXPECT_NE(line.kind, backoffice_sim::PrintedLine::Kind::barcode);
    EXPECT_TRUE(paper.contains("App Version : 2.4.1")) << paper.toStdString();
    EXPECT_TRUE(paper.contains("[cut]"));
}
