// A sale from its cart lines to the order the back office receives: the lines
// become calculation input lines, are priced (twice when the HSN slab of a
// discounted line moves), turned into order lines and written as the order
// payload. Each cart's payload is compared, dumped, with the recorded file as
// text; a few figures of each are checked by hand beside it, so the record
// cannot hold a wrong amount unnoticed.
//
// To record the file again after an intended change of the payload:
//   ZT_RECORD_GOLDEN=1 zt_core_engines_tests --gtest_filter='SaleToOrder*'

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QFile>

#include "order_fixtures.h"
#include "promotion_fixtures.h"
#include "zt_core/cart_calculation/advance_cart_calculation.h"
#include "zt_core/cart_calculation/basic_cart_builder.h"
#include "zt_core/order_creation/create_order_payload_builder.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_testing/test_support.h"

using namespace zt_core;

namespace {

TaxMap saleTaxes() {
    TaxMap m;
    for (const TaxData& t : {zt_testing::taxRecord(1, "GST5", 5), zt_testing::taxRecord(4, "CGST2.5", 2.5),
                             zt_testing::taxRecord(5, "SGST2.5", 2.5), zt_testing::taxRecord(8, "CGST6", 6),
                             zt_testing::taxRecord(9, "SGST6", 6)}) {
        m.insert(t.id, t);
    }
    return m;
}

CartItem saleWeighedSugar() {
    CartItem sugar = order_fixtures::line(301, "Sugar", 0.5, 0.08);  // priced per gram
    MeasurementUnit kg;
    kg.displayText = QStringLiteral("Kilogram");
    kg.unitId = 12;
    kg.conversionFactor = 1000;
    kg.baseUnitId = 11;
    sugar.unit = kg;
    sugar.soldInValue = QStringLiteral("Gram");
    return sugar;
}

// A dish and a thali marked with their taxes in the price.
std::vector<CartItem> saleInclusiveDishes() {
    CartItem biryani = order_fixtures::line(501, "Classic Biryani 3", 3, 46);
    biryani.taxIds = {QStringLiteral("4"), QStringLiteral("5")};
    biryani.priceIncludesTaxes = true;
    CartItem thali = order_fixtures::line(502, "Veg Thali", 1, 450.50);
    thali.taxIds = {QStringLiteral("8"), QStringLiteral("9")};
    thali.priceIncludesTaxes = true;
    return {biryani, thali};
}

CartItem saleShirt() {
    CartItem shirt = order_fixtures::line(401, "Cotton Shirt", 1, 1100);
    shirt.hsnCode = QStringLiteral("6109");
    return shirt;
}

// One bundle's amount of a child: its price taxed at the child's taxes.
AmountDetail saleChildAmount(const CartItem& child, const TaxMap& taxes) {
    AmountDetail::Fields f;
    f.subtotal = child.price;
    f.basePrice = child.price;
    for (const QString& id : child.taxIds) {
        const TaxData& t = taxes[id.toLongLong()];
        CalculatedTax line;
        line.taxID = t.id;
        line.accountID = t.accountID;
        line.accountName = t.accountName;
        line.nameOnBill = t.nameOnBill;
        line.taxName = t.name;
        line.taxPercentage = t.value;
        line.taxValue = child.price * t.value / 100;
        f.totalTax += line.taxValue;
        f.taxes.push_back(line);
    }
    f.total = f.subtotal + f.totalTax;
    return AmountDetail(std::move(f));
}

// A combo whose price and taxes follow its children, as the bundle page made
// it: each child's amount for one bundle under its line item key.
CartItem saleDynamicCombo() {
    CartItem combo = order_fixtures::comboLine();
    SelectedBundle& b = *combo.bundle;
    b.info.isDynamicPrice = true;
    b.info.isDynamicTax = true;
    b.groups[1].cartItem[0].taxIds = {QStringLiteral("8"), QStringLiteral("9")};  // the drink at 12 %
    const TaxMap taxes = saleTaxes();
    AmountDetail whole;
    for (const CartItem& child : b.cartItems()) {
        const AmountDetail amount = saleChildAmount(child, taxes);
        b.eachCartAmount[lineItemKey(child)] = amount;
        whole = whole + amount;
    }
    b.amountDetail = whole;
    return combo;
}

OrderPayment saleCash(double amount) {
    OrderPayment p;
    p.accountName = QStringLiteral("Counter 1");
    p.accountType = QStringLiteral("CASH_ACCOUNT");
    p.accountId = 3;
    p.paymentType = QStringLiteral("PAYMENT_CASH");
    p.paymentName = p.paymentType;
    p.amount = amount;
    p.paymentSubID = 1;
    return p;
}

struct SaleCase {
    const char* name;
    std::vector<CartItem> cart;
    std::vector<DiscountPtr> discounts;
    bool mandateHsn = false;
    bool roundOff = false;
    // Figures of the payload worked out by hand.
    std::function<void(Json)> check;  // a copy: a missing key reads as null
};

std::vector<SaleCase> saleCases() {
    std::vector<SaleCase> cases;
    cases.push_back({"plain line", {order_fixtures::line(101, "Masala Tea", 2, 50)}, {}, false, false,
                     [](Json j) {
                         Json l = j["productsList"][0];
                         EXPECT_EQ(l["quantity"].dump(), "2.0");
                         EXPECT_EQ(l["itemSales"].dump(), "100.0");
                         EXPECT_EQ(l["productValue"].dump(), "105.0");
                         EXPECT_EQ(j["grossBill"].dump(), "105.0");
                     }});
    cases.push_back({"weighed line", {saleWeighedSugar()}, {}, false, false, [](Json j) {
                         Json l = j["productsList"][0];
                         EXPECT_EQ(l["quantity"].dump(), "500.0");  // grams
                         EXPECT_EQ(l["displayQuantityOrdered"].dump(), "0.5");
                         EXPECT_EQ(l["displayUnitName"].dump(), R"("Kilogram")");
                         EXPECT_EQ(l["itemSales"].dump(), "40.0");
                         EXPECT_EQ(l["productValue"].dump(), "42.0");
                     }});
    // The customer pays the marked prices: 3 x 46.00 and 450.50, the taxes
    // rounded each and the net what they leave.
    cases.push_back({"tax-inclusive lines", saleInclusiveDishes(), {}, false, false, [](Json j) {
                         Json lines = j["productsList"];
                         ASSERT_EQ(lines.size(), 2u);
                         EXPECT_EQ(lines[0]["itemSales"].dump(), "131.42");  // 138 less twice R2(3.2857)
                         EXPECT_EQ(lines[0]["productValue"].dump(), "138.0");
                         EXPECT_EQ(lines[1]["itemSales"].dump(), "402.24");  // 450.50 less twice R2(24.1339)
                         EXPECT_EQ(lines[1]["productValue"].dump(), "450.5");
                         EXPECT_EQ(j["grossBill"].dump(), "588.5");
                     }});
    cases.push_back({"modifiers", {order_fixtures::burgerLine()}, {}, false, false, [](Json j) {
                         Json l = j["productsList"][0];
                         EXPECT_EQ(l["itemSales"].dump(), "405.0");  // 3 x (120 + 10 + 5)
                         EXPECT_EQ(l["productValue"].dump(), "425.25");
                         EXPECT_EQ(l["modifiersList"][0]["modifierPrice"].dump(), "30.0");
                         EXPECT_EQ(l["modifiersList"][1]["modifierPrice"].dump(), "15.0");
                         EXPECT_EQ(l["totalModifierValue"].dump(), "45.0");
                     }});
    // 1100 less 300 is sold at 800, in the 5 % slab; priced by its list
    // price it would be taxed at 12 %.
    cases.push_back({"HSN slab after a discount",
                     {saleShirt()},
                     {promo_test::productOff("71", DiscountValueType::amount, 300, EntityType::product,
                                             {QStringLiteral("401")})},
                     true,
                     false,
                     [](Json j) {
                         Json l = j["productsList"][0];
                         EXPECT_EQ(l["discountValues"].dump(), "300.0");
                         ASSERT_EQ(l["taxes"].size(), 2u);
                         EXPECT_EQ(l["taxes"][0]["taxID"].dump(), "4");
                         EXPECT_EQ(l["taxes"][0]["taxValue"].dump(), "20.0");
                         EXPECT_EQ(l["taxes"][1]["taxID"].dump(), "5");
                         EXPECT_EQ(l["productValue"].dump(), "840.0");
                     }});
    cases.push_back({"bundle priced from its children", {saleDynamicCombo()}, {}, false, false, [](Json j) {
                         Json lines = j["productsList"];
                         ASSERT_EQ(lines.size(), 3u);  // the children; the bundle's own line is not sent
                         const char* quantities[] = {"2.0", "2.0", "2.0"};
                         const char* sales[] = {"300.0", "120.0", "80.0"};
                         const char* values[] = {"315.0", "126.0", "89.6"};
                         for (std::size_t i = 0; i < 3; ++i) {
                             EXPECT_EQ(lines[i]["quantity"].dump(), quantities[i]) << i;
                             EXPECT_EQ(lines[i]["itemSales"].dump(), sales[i]) << i;
                             EXPECT_EQ(lines[i]["productValue"].dump(), values[i]) << i;
                             EXPECT_EQ(lines[i]["bundleAppliedQuantity"].dump(), "2.0") << i;
                         }
                         EXPECT_EQ(j["grossBill"].dump(), "530.6");
                     }});
    cases.push_back({"order discount, rounded off",
                     {order_fixtures::line(101, "Masala Tea", 2, 50), order_fixtures::burgerLine()},
                     {promo_test::orderOff("81", DiscountValueType::percentage, 10)},
                     false,
                     true,
                     [](Json j) {
                         Json lines = j["productsList"];
                         ASSERT_EQ(lines.size(), 2u);
                         EXPECT_EQ(lines[0]["discountValues"].dump(), "10.0");
                         EXPECT_EQ(lines[1]["discountValues"].dump(), "40.5");
                         // (100 + 405) x 0.9 x 1.05 = 477.225, payable 477
                         EXPECT_EQ(j["grossBill"].dump(), "477.0");
                         EXPECT_EQ(j["rounding"].dump(), "-0.23");
                     }});
    return cases;
}

QString saleGoldenPath() { return QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/engines/golden/sale_orders.json"); }

std::shared_ptr<InMemoryOrderCatalogue> saleCatalogue() {
    auto products = order_fixtures::catalogue();
    products->products[301] = order_fixtures::product(301, "Grocery");
    products->products[401] = order_fixtures::product(401, "Apparel");
    products->products[501] = order_fixtures::product(501, "Mains");
    products->products[502] = order_fixtures::product(502, "Mains");
    return products;
}

class SaleToOrderTest : public ::testing::Test {
protected:
    // What the priced view of the cart and the saving flow do with one cart.
    Json sell(const SaleCase& c) const {
        const TaxMap taxes = saleTaxes();
        const AdvanceCartCalculation calc(CartPricingSettings{}, [] { return QDateTime(QDate(2026, 12, 15), QTime(12, 0)); });
        BasicCartBuilder::Options options;
        options.mandateHsn = c.mandateHsn;
        if (c.mandateHsn) {
            options.slabs = {zt_testing::hsnSlab(6109, 0, 1000, 5), zt_testing::hsnSlab(6109, 1001, 100000, 12)};
        }
        const auto price = [&] {
            const CartSnapshot snapshot = calc.getSnapshot(BasicCartBuilder(taxes, options).build(c.cart), taxes, false);
            return calc.calculateCart2(snapshot, taxes, {}, c.discounts, c.roundOff);
        };
        CartCalculatedAmount priced = price();
        if (c.mandateHsn) {
            options.slabPrices = BasicCartBuilder::slabPriceOverrides(c.cart, priced.lineAmounts);
            if (!options.slabPrices.isEmpty()) priced = price();
        }

        OrderPayloadRequest request;
        request.cartItems = c.cart;
        request.cartAmountDetail = priced.amountDetail;
        request.lineAmounts = priced.lineAmounts;
        request.bundleChildAmounts = priced.bundleChildAmounts;
        request.billingUser = UserInfo{9, QStringLiteral("ravi")};
        request.tenders = {saleCash(priced.amountDetail.total())};
        return zt_testing::await(terminal.builder->build(std::move(request))).payload.toJson();
    }

    order_fixtures::SavingTerminal terminal{saleCatalogue()};
};

}  // namespace

TEST_F(SaleToOrderTest, CartLinesBecomeTheRecordedOrders) {
    Json all = Json::object();
    for (const SaleCase& c : saleCases()) {
        SCOPED_TRACE(c.name);
        const Json payload = sell(c);
        c.check(payload);
        all[c.name] = payload;
    }
    const std::string actual = all.dump(2) + "\n";

    QFile file(saleGoldenPath());
    if (qEnvironmentVariableIsSet("ZT_RECORD_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(actual.data(), static_cast<qint64>(actual.size()));
        GTEST_SKIP() << "recorded into " << saleGoldenPath().toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << saleGoldenPath().toStdString();
    const std::string expected = file.readAll().toStdString();
    // Cart by cart first, so a failure names the cart whose payload moved.
    const Json recorded = Json::parse(expected);
    for (auto it = all.begin(); it != all.end(); ++it) {
        ASSERT_TRUE(recorded.contains(it.key())) << it.key();
        EXPECT_EQ(it.value().dump(2), recorded[it.key()].dump(2)) << it.key();
    }
    EXPECT_EQ(actual, expected);
}
