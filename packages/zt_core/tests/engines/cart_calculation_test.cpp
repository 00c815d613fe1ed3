#include <gtest/gtest.h>

#include "zt_core/cart_calculation/advance_cart_calculation.h"
#include "zt_core/promotion_engine/discount_execution_context.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_testing/test_support.h"

using namespace zt_core;
using zt_testing::cartLine;
using zt_testing::storedBundleChild;
using zt_testing::taxRecord;

namespace {

// GST at 18 % (9 + 9), 5 % (2.5 + 2.5) and 12 % (6 + 6) within the state,
// 18 % across.
TaxMap storeTaxes() {
    TaxMap m;
    for (const TaxData& t : {taxRecord(1, "CGST9", 9), taxRecord(2, "SGST9", 9), taxRecord(3, "IGST18", 18, true), taxRecord(4, "CGST2.5", 2.5),
                             taxRecord(5, "SGST2.5", 2.5), taxRecord(6, "CGST6", 6), taxRecord(7, "SGST6", 6)}) {
        m.insert(t.id, t);
    }
    return m;
}

ChargeData chargeMaster(qint64 id, const char* name, const char* type, const char* level, double value,
                        const char* taxIds) {
    ChargeData c;
    c.additionalChargeID = id;
    c.name = QString::fromLatin1(name);
    c.chargeType = QString::fromLatin1(type);
    c.appliedOnLevel = QString::fromLatin1(level);
    c.value = value;
    c.taxIDs = QString::fromLatin1(taxIds);
    c.accountID = 90 + id;
    c.accountName = c.name + QStringLiteral(" income");
    return c;
}

std::shared_ptr<OrderDiscount> cartOrderOff(const QString& id, DiscountValueType type, double value) {
    auto d = std::make_shared<OrderDiscount>();
    d->id = id;
    d->name = id;
    d->value = {type, value, std::nullopt, false};
    d->scope.baseIds = {QStringLiteral("ALL")};
    return d;
}

std::shared_ptr<ProductDiscount> cartProductOff(const QString& id, const QString& product, DiscountValueType type,
                                            double value, bool onMrp = false) {
    auto d = std::make_shared<ProductDiscount>();
    d->id = id;
    d->name = id;
    d->value = {type, value, std::nullopt, onMrp};
    d->scope.baseIds = {product};
    return d;
}

double taxOf(const AmountDetail& a, qint64 id) {
    for (const CalculatedTax& t : a.taxes()) {
        if (t.taxID == id) return t.taxValue;
    }
    return -1;
}

class CartCalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SharedPrefImpl::initSync(folder.file("prefs.json"));
        CoreDependencyInjection::registerLazySingleton<AppPreference>([] { return std::make_shared<SharedPrefImpl>(); });
    }
    void TearDown() override {
        SharedPrefImpl::close();
        zt_testing::await(CoreDependencyInjection::reset());
    }
    void setFlag(const char* key, qint64 value) {
        CoreDependencyInjection::inject<AppPreference>()->putInt(QString::fromLatin1(key), value);
    }
    CartCalculatedAmount price(const std::vector<BasicCart>& lines, const std::vector<ApplyCharge>& charges,
                               const std::vector<DiscountPtr>& discounts, bool roundOff, bool igst = false) {
        const CartSnapshot snapshot = calc.getSnapshot(lines, taxes, igst);
        return calc.calculateCart2(snapshot, taxes, charges, discounts, roundOff);
    }

    zt_testing::TempFolder folder;
    TaxMap taxes = storeTaxes();
    AdvanceCartCalculation calc;
};

}  // namespace

// Tea: two at 118 with 18 % included (net 100), a packing charge of 2 a unit.
// Soap: 90 plus 5 %, MRP 100, 10 % off its MRP. Combo: a bundle at 300 plus
// 18 % with three stored children of 100. 10 % off the order, and a 5 %
// service charge on the order with 18 % tax.
TEST_F(CartCalculationTest, ThreeLineCartPricedByHandWithAndWithoutRoundOff) {
    BasicCart tea = cartLine(1, 118, 2, {"1", "2"}, true);
    tea.chargeIds = {"11"};
    BasicCart soap = cartLine(2, 90, 1, {"4", "5"});
    soap.mrp = 100;
    BasicCart combo = cartLine(3, 300, 1, {"1", "2"});
    combo.bundleChildIntrinsicAmounts = {storedBundleChild(100), storedBundleChild(100), storedBundleChild(100)};
    const std::vector<BasicCart> lines{tea, soap, combo};
    const std::vector<ApplyCharge> charges{
        ApplyCharge::fromChargeData(chargeMaster(11, "Pack", "ABSOLUTE", "PRODUCT", 2, "")),
        ApplyCharge::fromChargeData(chargeMaster(12, "Service", "percentage", "order", 5, "1,2"))};
    const DiscountPtr mrpOff = cartProductOff("MRP10", "P2", DiscountValueType::percentage, 10, true);
    const DiscountPtr order = cartOrderOff("ORD10", DiscountValueType::percentage, 10);

    for (const qint64 flag : {1, 0}) {
        setFlag("disableRoundingOfFinalAmount", flag);
        const CartCalculatedAmount r =
            price(lines, charges, {mrpOff, order}, AdvanceCartCalculation::storeFinalRoundOff());

        // Tea: 90 a unit after 20 off the order; tax on 180 + 4 packing.
        const AmountDetail& a = r.lineAmounts.value(1);
        EXPECT_EQ(a.subtotal(), 200);
        EXPECT_EQ(a.basePrice(), 100);
        EXPECT_EQ(a.totalDiscount(), 20);
        EXPECT_EQ(a.totalCharge(), 4);
        EXPECT_EQ(a.productLevelCharge(), 4);
        EXPECT_EQ(taxOf(a, 1), 16.56);
        EXPECT_EQ(taxOf(a, 2), 16.56);
        EXPECT_EQ(a.totalTax(), 33.12);
        EXPECT_EQ(a.total(), 217.12);
        ASSERT_EQ(a.charges().size(), 1u);
        EXPECT_EQ(a.charges()[0].meta->at("additionalChargePrice"), 4.0);
        EXPECT_EQ(a.charges()[0].meta->at("taxes").size(), 2u);  // taxed like the line

        // Soap: 10 off the MRP (100), then 8 off the order; 5 % of 72.
        const AmountDetail& b = r.lineAmounts.value(2);
        EXPECT_EQ(b.subtotal(), 90);
        ASSERT_EQ(b.discounts().size(), 2u);
        EXPECT_EQ(b.discounts()[0].name, "MRP10");
        EXPECT_EQ(b.discounts()[0].value, 10);
        EXPECT_EQ(b.discounts()[0].meta->at("discountPrice"), 10.0);
        EXPECT_EQ(b.discounts()[1].value, 8);
        EXPECT_EQ(b.totalDiscount(), 18);
        EXPECT_EQ(b.totalTax(), 3.6);
        EXPECT_EQ(b.total(), 75.6);

        // Combo: 30 off the order, split 10 to each child, each taxed on 90.
        const AmountDetail& c = r.lineAmounts.value(3);
        const auto& children = r.bundleChildAmounts.value(3);
        ASSERT_EQ(children.size(), 3u);
        for (const AmountDetail& child : children) {
            EXPECT_EQ(child.totalDiscount(), 10);
            EXPECT_EQ(child.totalTax(), 16.2);
            EXPECT_EQ(child.total(), 106.2);
        }
        EXPECT_EQ(c.subtotal(), 300);
        EXPECT_EQ(c.totalDiscount(), 30);
        EXPECT_DOUBLE_EQ(c.totalTax(), 48.6);
        EXPECT_EQ(c.total(), 318.6);
        EXPECT_EQ(c, children[0] + children[1] + children[2]);

        // The order: lines total 611.32; service 5 % of that is 30.566,
        // taxed 2.75 + 2.75.
        const AmountDetail& o = r.amountDetail;
        EXPECT_EQ(o.subtotal(), 590);
        EXPECT_EQ(o.totalDiscount(), 68);
        EXPECT_EQ(o.totalCharge(), 34.57);
        EXPECT_EQ(o.productLevelCharge(), 4);
        EXPECT_DOUBLE_EQ(o.orderLevelCharge(), 36.06788);
        ASSERT_EQ(o.taxes().size(), 4u);
        EXPECT_EQ(taxOf(o, 1), 43.61);
        EXPECT_EQ(taxOf(o, 2), 43.61);
        EXPECT_DOUBLE_EQ(taxOf(o, 4), 1.8);
        EXPECT_EQ(o.totalTax(), 90.82);
        EXPECT_EQ(o.grossBillDecimal(), 647.39);
        ASSERT_EQ(o.orderCharges().size(), 1u);
        EXPECT_EQ(o.orderCharges()[0].name, "Service");
        EXPECT_EQ(o.orderCharges()[0].value, 30.57);
        EXPECT_EQ(o.charges().size(), 2u);
        EXPECT_EQ(o.charges().back(), o.orderCharges()[0]);
        const Json expectedMeta = Json::parse(R"({"additionalChargeID":12,"additionalChargeName":"Service",
            "accountID":102,"accountName":"Service income","additionalChargePrice":30.57,"additionalChargeValue":5.0,
            "appliedOnLevel":"order","chargeType":"percentage","taxes":[
            {"taxID":1,"accountID":101,"accountName":"CGST9 payable","taxValue":2.75,"taxPercentage":9.0,
             "nameOnBill":"CGST9","taxName":"CGST9","isIGST":false},
            {"taxID":2,"accountID":102,"accountName":"SGST9 payable","taxValue":2.75,"taxPercentage":9.0,
             "nameOnBill":"SGST9","taxName":"SGST9","isIGST":false}]})");
        EXPECT_EQ(*o.orderCharges()[0].meta, expectedMeta);
        if (flag) {
            EXPECT_EQ(o.total(), 647);
            EXPECT_EQ(o.rounding(), -0.39);
        } else {
            EXPECT_EQ(o.total(), 647.39);
            EXPECT_EQ(o.rounding(), 0);
        }

        ASSERT_EQ(r.appliedDiscounts.size(), 2u);
        EXPECT_EQ(r.appliedDiscounts[0]->id, "ORD10");  // first met on the first line
        EXPECT_EQ(r.appliedDiscounts[1]->id, "MRP10");
    }
}

// An order discount's shares stay unrounded until each line is rounded:
// 3.015 over three lines of 10 is 1.005 a line, and each line rounds its own
// discount to 1.00 (a split in cents gave 1.01, 1.01 and 1.00).
TEST_F(CartCalculationTest, ThreeLinesSharingAnOrderDiscountEachRoundTheirOwnShare) {
    setFlag("disableRoundingOfFinalAmount", 0);
    const std::vector<BasicCart> lines{cartLine(1, 10, 1, {}), cartLine(2, 10, 1, {}), cartLine(3, 10, 1, {})};
    const CartCalculatedAmount r = price(lines, {}, {cartOrderOff("ORD", DiscountValueType::amount, 3.015)}, false);
    for (const qint64 line : {1, 2, 3}) {
        EXPECT_EQ(r.lineAmounts.value(line).totalDiscount(), 1.00) << line;
    }
}

// A discount cut to its cap is split in cents, so the lines' discounts never
// add up past the cap.
TEST_F(CartCalculationTest, ACappedOrderDiscountsLinesNeverPassTheCap) {
    setFlag("disableRoundingOfFinalAmount", 0);
    const std::vector<BasicCart> lines{cartLine(1, 10, 1, {}), cartLine(2, 10, 1, {}), cartLine(3, 10, 1, {})};
    auto capped = cartOrderOff("CAP", DiscountValueType::percentage, 50);
    capped->value.maxDiscount = 3.015;
    const CartCalculatedAmount r = price(lines, {}, {capped}, false);
    double sum = 0;
    for (const qint64 line : {1, 2, 3}) sum += r.lineAmounts.value(line).totalDiscount();
    EXPECT_LE(sum, 3.015 + 1e-9);
    EXPECT_NEAR(sum, 3.01, 1e-9);
}

TEST_F(CartCalculationTest, SnapshotHoldsNetPricesAndBundleChildren) {
    BasicCart inclusive = cartLine(7, 118, 2, {"1", "2", "3"}, true);
    inclusive.mrp = 236;
    inclusive.chargeIds = {"11"};
    inclusive.categoryId = "C1";
    BasicCart bundle = cartLine(8, 999, 2, {"1"});
    bundle.childItems = {cartLine(81, 59, 2, {"1", "2"}, true), cartLine(82, 40, 1, {"4"})};
    bundle.childItems[0].mrp = 118;

    for (const bool igst : {false, true}) {
        const CartSnapshot s = calc.getSnapshot({inclusive, bundle}, taxes, igst);
        ASSERT_EQ(s.products.size(), 2u);
        const CartProductSnapshot& p = s.products[0];
        EXPECT_EQ(p.productId, "7");
        EXPECT_EQ(p.catalogProductId, "P7");
        EXPECT_EQ(p.taxRate, 18);
        EXPECT_EQ(p.taxes.size(), igst ? 1u : 2u);
        EXPECT_DOUBLE_EQ(p.unitPrice, 100);
        EXPECT_DOUBLE_EQ(p.mrp, 200);
        EXPECT_EQ(p.workingPrice, p.unitPrice);
        EXPECT_EQ(p.chargeIds, QStringList{"11"});
        EXPECT_EQ(p.categoryId, "C1");

        const CartProductSnapshot& b = s.products[1];
        ASSERT_EQ(b.children.size(), 2u);
        EXPECT_EQ(b.children[0].productId, "81");
        const double childNet = igst ? 59 : 50;  // inter-state the child's intra-state taxes fall away
        EXPECT_DOUBLE_EQ(b.children[0].unitPrice, childNet);
        EXPECT_DOUBLE_EQ(b.unitPrice, childNet * 2 + 40);
        EXPECT_DOUBLE_EQ(b.workingPrice, b.unitPrice);
        EXPECT_DOUBLE_EQ(b.mrp, (igst ? 118 : 100) * 2 + 40);
        EXPECT_EQ(b.taxRate, 0);
        EXPECT_TRUE(b.taxes.empty());
        EXPECT_EQ(b.quantity, 2);
        EXPECT_DOUBLE_EQ(s.subtotal, 200 + b.unitPrice * 2);
    }
}

TEST_F(CartCalculationTest, TwoLinesWithOneKeyAreRefusedNotMerged) {
    // Were the second line to overwrite the first, both posted lines would carry
    // one line's amounts while the total counted both.
    const std::vector<BasicCart> lines = {cartLine(7, 100, 1, {"1", "2"}), cartLine(7, 80, 1, {"1", "2"})};
    const CartSnapshot snapshot = calc.getSnapshot(lines, taxes, false);
    EXPECT_THROW(calc.calculateCart2(snapshot, taxes, {}, {}, false), DuplicateLineKeyError);

    CartSnapshot engineOnly = snapshot;
    EXPECT_THROW(DiscountExecutionContext::fromSnapshot(engineOnly, QDateTime()), DuplicateLineKeyError);

    const std::vector<BasicCart> apart = {cartLine(7, 100, 1, {"1", "2"}), cartLine(8, 80, 1, {"1", "2"})};
    const CartCalculatedAmount priced = calc.calculateCart2(calc.getSnapshot(apart, taxes, false), taxes, {}, {}, false);
    EXPECT_EQ(priced.lineAmounts.size(), 2u);
    EXPECT_DOUBLE_EQ(priced.amountDetail.total(), 212.4);
}

TEST_F(CartCalculationTest, EmptyCartIsAllZero) {
    for (const bool roundOff : {true, false}) {
        const CartCalculatedAmount r = price({}, {}, {}, roundOff);
        EXPECT_EQ(r.amountDetail, AmountDetail());
        EXPECT_TRUE(r.lineAmounts.isEmpty());
        EXPECT_TRUE(r.bundleChildAmounts.isEmpty());
        EXPECT_TRUE(r.appliedDiscounts.empty());
    }
}

TEST_F(CartCalculationTest, RoundOffToWholeUnits) {
    struct Case {
        double price;
        bool roundOff;
        double total;
        double rounding;
    };
    for (const Case& c : {Case{99.50, true, 100, 0.5}, Case{99.49, true, 99, -0.49}, Case{99.49, false, 99.49, 0},
                          Case{99.51, true, 100, 0.49}}) {
        const CartCalculatedAmount r = price({cartLine(1, c.price, 1, {})}, {}, {}, c.roundOff);
        EXPECT_EQ(r.amountDetail.total(), c.total) << c.price;
        EXPECT_EQ(r.amountDetail.rounding(), c.rounding) << c.price;
        EXPECT_EQ(r.amountDetail.grossBillDecimal(), c.price);
    }
}

TEST_F(CartCalculationTest, TaxInclusiveLineBreaksBackIntoNetAndTax) {
    const CartCalculatedAmount r = price({cartLine(1, 118, 1, {"1", "2"}, true)}, {}, {}, false);
    const AmountDetail& a = r.lineAmounts.value(1);
    EXPECT_EQ(a.subtotal(), 100);
    EXPECT_EQ(a.totalTax(), 18);
    EXPECT_EQ(a.total(), 118);
    EXPECT_EQ(r.amountDetail.total(), 118);

    // Inter-state the same line carries the integrated tax instead.
    const CartCalculatedAmount across = price({cartLine(1, 118, 1, {"1", "2", "3"}, true)}, {}, {}, false, true);
    ASSERT_EQ(across.amountDetail.taxes().size(), 1u);
    EXPECT_EQ(across.amountDetail.taxes()[0].taxID, 3);
    EXPECT_EQ(across.amountDetail.total(), 118);
}

// Each tax line is rounded to the paisa on its own, and the back office books
// each of them as sent; the net amount is what the marked price leaves after
// them, so the customer pays the price on the shelf, never a paisa more or less.
TEST_F(CartCalculationTest, TaxInclusiveLinesAreChargedTheMarkedPrice) {
    struct Case {
        double price;
        double qty;
        QStringList taxIds;
        double subtotal;
        double eachTax;
        double total;
    };
    const Case cases[] = {
        {46, 1, {"4", "5"}, 43.80, 1.10, 46.00},       // net 43.8095, twice 1.0952
        {46, 3, {"4", "5"}, 131.42, 3.29, 138.00},     // net 131.4286, twice 3.2857
        {46, 1, {"1", "2"}, 38.98, 3.51, 46.00},       // net 38.9831, twice 3.5085
        {450.50, 1, {"6", "7"}, 402.24, 24.13, 450.50},  // net 402.2321, twice 24.1339
        {118, 1, {"1", "2"}, 100, 9, 118},
        {1525, 0.5, {"4", "5"}, 726.20, 18.15, 762.50},  // half a kilogram: net 726.1905, twice 18.1548
    };
    for (const Case& c : cases) {
        const CartCalculatedAmount r = price({cartLine(1, c.price, c.qty, c.taxIds, true)}, {}, {}, false);
        const AmountDetail& a = r.lineAmounts.value(1);
        EXPECT_EQ(a.subtotal(), c.subtotal) << c.price << " x " << c.qty;
        ASSERT_EQ(a.taxes().size(), 2u);
        EXPECT_EQ(a.taxes()[0].taxValue, c.eachTax);
        EXPECT_EQ(a.taxes()[1].taxValue, c.eachTax);
        EXPECT_EQ(a.total(), c.total) << c.price << " x " << c.qty;
        EXPECT_DOUBLE_EQ(r.amountDetail.subtotal() + r.amountDetail.totalTax(), c.total) << c.price << " x " << c.qty;
        EXPECT_EQ(r.amountDetail.total(), c.total) << c.price << " x " << c.qty;
    }

    // An exclusive line keeps its own rule: the net rounded, the taxes on it.
    const AmountDetail& plain = price({cartLine(1, 43.81, 1, {"4", "5"})}, {}, {}, false).lineAmounts.value(1);
    EXPECT_EQ(plain.subtotal(), 43.81);
    EXPECT_EQ(plain.totalTax(), 2.2);
    EXPECT_EQ(plain.total(), 46.01);

    // A discount comes off the marked price; the taxes follow the discounted
    // net price: 46 less 4.60, tax 2 x R2(2.5 % of 39.4286).
    const AmountDetail& off =
        price({cartLine(1, 46, 1, {"4", "5"}, true)}, {}, {cartProductOff("T", "P1", DiscountValueType::percentage, 10)},
              false)
            .lineAmounts.value(1);
    EXPECT_EQ(off.subtotal(), 43.80);
    EXPECT_EQ(off.totalDiscount(), 4.38);
    EXPECT_EQ(off.totalTax(), 1.98);
    EXPECT_EQ(off.total(), 41.40);
}

TEST_F(CartCalculationTest, LineChargeIsTakenOnTheDiscountedPriceAndTaxedWithTheLine) {
    BasicCart l = cartLine(1, 100, 1, {"1", "2"});
    l.chargeIds = {"11", "13"};
    const std::vector<ApplyCharge> charges{
        ApplyCharge::fromChargeData(chargeMaster(11, "Svc", "PERCENTAGE", "PRODUCT", 10, "")),
        ApplyCharge::fromChargeData(chargeMaster(12, "Other", "ABSOLUTE", "PRODUCT", 50, "")),  // not on the line
        ApplyCharge::fromChargeData(chargeMaster(13, "Eco", "ABSOLUTE", "PRODUCT", 1, "4"))};
    const CartCalculatedAmount plain = price({l}, charges, {}, false);
    const AmountDetail& a = plain.lineAmounts.value(1);
    EXPECT_EQ(a.totalCharge(), 11);
    EXPECT_EQ(taxOf(a, 1), 9.9);  // 9 % of 100 + 10
    EXPECT_EQ(taxOf(a, 4), 0.03);  // the eco charge's own 2.5 % on 1 (0.025)
    EXPECT_EQ(a.totalTax(), 19.83);
    EXPECT_EQ(a.total(), 130.83);

    // Half off the line: the percentage charge follows the discounted price.
    const CartCalculatedAmount off =
        price({l}, charges, {cartProductOff("H", "P1", DiscountValueType::percentage, 50)}, false);
    const AmountDetail& b = off.lineAmounts.value(1);
    EXPECT_EQ(b.charges()[0].value, 5);
    EXPECT_EQ(taxOf(b, 1), 4.95);
    EXPECT_EQ(b.total(), 65.93);
}

TEST_F(CartCalculationTest, OrderChargeOnLineTotalsOnceUntaxedWhenItsTaxesResolveToNothing) {
    const std::vector<ApplyCharge> charges{
        ApplyCharge::fromChargeData(chargeMaster(21, "Tip", "PERCENTAGE", "ORDER", 10, "99")),
        ApplyCharge::fromChargeData(chargeMaster(22, "Delivery", "ABSOLUTE", "ORDER", 30, ""))};
    const CartCalculatedAmount r =
        price({cartLine(1, 100, 1, {"1", "2"}), cartLine(2, 50, 2, {}), cartLine(3, 10, 1, {})}, charges, {}, false);
    const AmountDetail& o = r.amountDetail;
    // 10 % of the line totals with tax (118 + 100 + 10), not of the subtotal.
    ASSERT_EQ(o.orderCharges().size(), 2u);
    EXPECT_EQ(o.orderCharges()[0].value, 22.8);
    EXPECT_EQ(o.orderCharges()[1].value, 30);
    EXPECT_EQ(o.totalCharge(), 52.8);
    EXPECT_EQ(o.totalTax(), 18);  // neither order charge is taxed
    EXPECT_DOUBLE_EQ(o.orderLevelCharge(), 52.8);
    EXPECT_EQ(o.total(), 280.8);

    // Without lines nothing meets the order charges.
    EXPECT_TRUE(price({}, charges, {}, false).amountDetail.orderCharges().empty());
}

TEST_F(CartCalculationTest, DiscountOnMrpMovesTheTaxPartOfTheDiscount) {
    setFlag("applyDiscountOnMrp", 1);
    const BasicCart l = cartLine(1, 118, 1, {"1", "2"}, true);

    // 11.80 off: the taxable price rises by the discount's tax part, so the
    // tax stays on the price before the discount.
    const CartCalculatedAmount amount =
        price({l}, {}, {cartProductOff("A", "P1", DiscountValueType::amount, 11.8)}, false);
    const AmountDetail& a = amount.lineAmounts.value(1);
    EXPECT_EQ(a.discounts()[0].value, 11.8);
    EXPECT_EQ(a.subtotal(), 101.8);
    EXPECT_EQ(a.basePrice(), 101.8);
    EXPECT_EQ(a.totalTax(), 16.2);
    EXPECT_EQ(a.total(), 106.2);

    // 10 % off: the discount is shown grossed up by the tax, the difference
    // added to the subtotal.
    const CartCalculatedAmount pct =
        price({l}, {}, {cartProductOff("P", "P1", DiscountValueType::percentage, 10)}, false);
    const AmountDetail& b = pct.lineAmounts.value(1);
    EXPECT_EQ(b.discounts()[0].value, 11.8);
    EXPECT_EQ(b.discounts()[0].meta->at("discountPrice"), 11.8);
    EXPECT_EQ(b.subtotal(), 101.8);
    EXPECT_EQ(b.totalTax(), 16.2);
    EXPECT_EQ(b.total(), 106.2);

    // Flag off: the plain rule.
    setFlag("applyDiscountOnMrp", 0);
    const AmountDetail& c =
        price({l}, {}, {cartProductOff("P", "P1", DiscountValueType::percentage, 10)}, false).lineAmounts.value(1);
    EXPECT_EQ(c.discounts()[0].value, 10);
    EXPECT_EQ(c.subtotal(), 100);
    EXPECT_EQ(c.total(), 106.2);
}

TEST_F(CartCalculationTest, BundleFromChildrenTaxesEachChildOnItsShare) {
    BasicCart bundle = cartLine(10, 0, 1, {});
    bundle.childItems = {cartLine(11, 60, 1, {"1", "2"}), cartLine(12, 40, 1, {"4", "5"})};
    const CartCalculatedAmount plain = price({bundle}, {}, {}, false);
    const AmountDetail& a = plain.lineAmounts.value(10);
    EXPECT_EQ(a.subtotal(), 100);
    EXPECT_EQ(taxOf(a, 1), 5.4);
    EXPECT_EQ(taxOf(a, 4), 1);
    EXPECT_EQ(a.total(), 112.8);

    const CartCalculatedAmount off = price({bundle}, {}, {cartOrderOff("O", DiscountValueType::percentage, 10)}, false);
    const AmountDetail& b = off.lineAmounts.value(10);
    EXPECT_EQ(taxOf(b, 1), 4.86);  // 9 % of 54
    EXPECT_EQ(taxOf(b, 4), 0.9);   // 2.5 % of 36
    EXPECT_EQ(b.total(), 101.52);
    EXPECT_TRUE(off.bundleChildAmounts.isEmpty());  // nothing stored to split
}

// A combo priced from its children, each sold with its tax in the price, is
// charged the sum of their marked prices; with one child marked without its
// tax it keeps the net rounded as it is.
TEST_F(CartCalculationTest, ABundleOfTaxInclusiveChildrenIsChargedTheirMarkedPrices) {
    const struct {
        bool allInclusive;
        double qty;
        double subtotal;
        double total;
    } cases[] = {
        {true, 1, 65.72, 69.00},     // 69 less twice R2(1.6429) on nets 43.8095 + 21.9048
        {true, 2, 131.42, 138.00},   // 138 less twice R2(3.2857)
        {false, 1, 64.81, 68.05},    // 43.8095 + 21.00 exclusive, twice R2(1.6202)
    };
    for (const auto& c : cases) {
        BasicCart bundle = cartLine(20, 0, c.qty, {});
        bundle.childItems = {cartLine(21, 46, 1, {"4", "5"}, true), cartLine(22, c.allInclusive ? 23 : 21, 1, {"4", "5"}, c.allInclusive)};
        const CartCalculatedAmount r = price({bundle}, {}, {}, false);
        const AmountDetail& a = r.lineAmounts.value(20);
        EXPECT_EQ(a.subtotal(), c.subtotal) << c.allInclusive << " x " << c.qty;
        EXPECT_EQ(a.total(), c.total) << c.allInclusive << " x " << c.qty;
        EXPECT_EQ(r.amountDetail.total(), c.total);
    }
}

TEST(CartCalculationWithoutStore, PricesWhenNoPreferencesAreRegistered) {
    AdvanceCartCalculation calc;
    EXPECT_FALSE(AdvanceCartCalculation::storeFinalRoundOff());
    const TaxMap taxes = storeTaxes();
    const auto r = calc.calculateCart2(calc.getSnapshot({cartLine(1, 118, 1, {"1", "2"}, true)}, taxes, false), taxes, {},
                                       {cartProductOff("P", "P1", DiscountValueType::percentage, 10)});
    EXPECT_EQ(r.lineAmounts.value(1).discounts()[0].value, 10);  // discount on MRP counts as off
    EXPECT_EQ(r.amountDetail.total(), 106);                       // round-off defaults to on
}
