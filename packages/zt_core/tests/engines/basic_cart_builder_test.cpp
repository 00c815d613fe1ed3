#include <gtest/gtest.h>

#include "order_fixtures.h"
#include "zt_core/cart_calculation/basic_cart_builder.h"
#include "zt_testing/cart/cart_lines.h"

using namespace zt_core;

namespace {

// GST 5 % and 12 % within the state (two halves each), 12 % across, and a
// third 6 % tax with a higher id that the slab rule must not pick first.
TaxMap builderTaxes() {
    TaxMap m;
    for (const TaxData& t :
         {zt_testing::taxRecord(1, "GST5", 5), zt_testing::taxRecord(4, "CGST2.5", 2.5),
          zt_testing::taxRecord(5, "SGST2.5", 2.5), zt_testing::taxRecord(8, "CGST6", 6),
          zt_testing::taxRecord(9, "SGST6", 6), zt_testing::taxRecord(10, "IGST12", 12, true),
          zt_testing::taxRecord(12, "UTGST6", 6)}) {
        m.insert(t.id, t);
    }
    return m;
}

MeasurementUnit builderUnit(const char* name, double factor) {
    MeasurementUnit u;
    u.displayText = QString::fromLatin1(name);
    u.unitId = 7;
    u.conversionFactor = factor;
    u.baseUnitId = 1;
    return u;
}

CartItem builderShirt() {
    CartItem shirt = order_fixtures::line(401, "Cotton Shirt", 1, 1100);
    shirt.hsnCode = QStringLiteral(" 6109 ");
    shirt.taxIds = {QStringLiteral("1")};
    return shirt;
}

CartItem builderDynamicCombo() {
    CartItem combo = order_fixtures::comboLine();
    combo.bundle->info.isDynamicPrice = true;
    combo.bundle->info.isDynamicTax = true;
    combo.bundle->amountDetail = order_fixtures::amount(250, 0, 0, 12.5);
    combo.chargeIds = {QStringLiteral("7")};
    combo.bundle->groups[0].cartItem[1].chargeIds = {QStringLiteral("7")};  // never carried by a child
    combo.bundle->groups[0].cartItem[1].unit = builderUnit("Half", 0.5);
    combo.bundle->groups[1].cartItem[0].taxIds = {QStringLiteral("8"), QStringLiteral("9")};
    combo.bundle->groups[1].cartItem[0].priceIncludesTaxes = true;
    return combo;
}

}  // namespace

TEST(BasicCartBuilderTest, QuantityIsInBaseUnitsAndThePriceCarriesTheModifiers) {
    CartItem sugar = order_fixtures::line(301, "Sugar", 0.5, 0.08);
    sugar.unit = builderUnit("Kilogram", 1000);
    CartItem eggs = order_fixtures::line(302, "Eggs", 2, 6);
    eggs.unit = builderUnit("Dozen", 12);
    CartItem discounted = order_fixtures::line(303, "Tea Box", 1, 45);
    discounted.actualPrice = 50;  // the price the cashier set is what is charged
    CartItem emptyModifiers = order_fixtures::line(304, "Plain Bun", 4, 20);
    emptyModifiers.modifiers = std::vector<SelectedModifier>{};
    const struct {
        const char* name;
        CartItem line;
        double quantity;
        double unitPrice;
    } cases[] = {
        {"no unit", order_fixtures::line(101, "Masala Tea", 2, 50), 2, 50},
        {"weighed in kilograms, priced per gram", sugar, 500, 0.08},
        {"sold by the dozen", eggs, 24, 6},
        {"manual price", discounted, 1, 45},
        {"two modifiers", order_fixtures::burgerLine(), 3, 135},
        {"empty modifier list", emptyModifiers, 4, 20},
    };
    const TaxMap taxes = builderTaxes();
    const BasicCartBuilder builder(taxes, {});
    for (const auto& c : cases) {
        const BasicCart b = builder.build(c.line);
        EXPECT_DOUBLE_EQ(b.quantity, c.quantity) << c.name;
        EXPECT_DOUBLE_EQ(b.consumableQuantity, c.quantity) << c.name;
        EXPECT_DOUBLE_EQ(b.unitPrice, c.unitPrice) << c.name;
        EXPECT_EQ(b.lineKey, lineItemKey(c.line)) << c.name;
        EXPECT_TRUE(b.childItems.empty() && b.bundleChildIntrinsicAmounts.empty()) << c.name;
    }
}

TEST(BasicCartBuilderTest, TaxIdsFromTheLineTheCallerOrTheHsnSlab) {
    const std::vector<HsnCodeTaxSlabMappingDTO> slabs = {zt_testing::hsnSlab(6109, 0, 1000, 5),
                                                         zt_testing::hsnSlab(6109, 1001, 100000, 12)};
    CartItem unknownIds = builderShirt();
    unknownIds.taxIds = {QStringLiteral("8"), QStringLiteral("99"), QStringLiteral("x"), QStringLiteral("9")};
    CartItem custom = builderShirt();
    custom.nonProduct = true;
    CartItem noCode = builderShirt();
    noCode.hsnCode.reset();

    const auto withSlabs = [&](BasicCartBuilder::Options o) {
        o.mandateHsn = true;
        o.slabs = slabs;
        return o;
    };
    BasicCartBuilder::Options replaced;
    replaced.taxIds = QStringList{QStringLiteral("4"), QStringLiteral("5")};
    BasicCartBuilder::Options channelOff;
    channelOff.channelTaxes = false;
    channelOff.taxIds = QStringList{QStringLiteral("4")};  // the channel wins
    BasicCartBuilder::Options interState;
    interState.calculateIGST = true;
    BasicCartBuilder::Options discountedSlab;
    discountedSlab.slabPrices.insert(lineItemKey(builderShirt()), 800);
    BasicCartBuilder::Options otherLineSlab;
    otherLineSlab.slabPrices.insert(lineItemKey(custom) + 1, 800);

    const struct {
        const char* name;
        CartItem line;
        BasicCartBuilder::Options options;
        QStringList taxIds;
    } cases[] = {
        {"own taxes", builderShirt(), {}, {"1"}},
        {"unknown and unreadable ids dropped", unknownIds, {}, {"8", "9"}},
        {"replaced by the caller", builderShirt(), replaced, {"4", "5"}},
        {"channel without taxes", builderShirt(), channelOff, {}},
        {"custom item", custom, replaced, {}},
        {"slab of the price, lowest ids first", builderShirt(), withSlabs({}), {"8", "9"}},
        {"slab across states", builderShirt(), withSlabs(interState), {"10"}},
        {"slab of the price after discount", builderShirt(), withSlabs(discountedSlab), {"4", "5"}},
        {"another line's slab price", builderShirt(), withSlabs(otherLineSlab), {"8", "9"}},
        {"slab for a channel without taxes", builderShirt(), withSlabs(channelOff), {"8", "9"}},
        {"no HSN code keeps its own", noCode, withSlabs({}), {"1"}},
        {"custom item under slabs", custom, withSlabs({}), {}},
    };
    const TaxMap taxes = builderTaxes();
    for (const auto& c : cases) {
        const BasicCart b = BasicCartBuilder(taxes, c.options).build(c.line);
        EXPECT_EQ(b.taxIds, c.taxIds) << c.name;
        // The slab price only picks the taxes; the line is charged its own.
        EXPECT_DOUBLE_EQ(b.unitPrice, c.line.perItemPrice()) << c.name;
    }
}

TEST(BasicCartBuilderTest, FlagsChargesAndCatalogueKeys) {
    CartItem tea = order_fixtures::teaLine();
    tea.priceIncludesTaxes = true;
    tea.mrp = 60;
    tea.categoryId = 3;
    tea.brandId = 8;
    tea.subCategoryId = 30;
    tea.incomeHead = QStringLiteral("14");
    tea.manufacturerID = 2;
    const TaxMap taxes = builderTaxes();

    const BasicCart plain = BasicCartBuilder(taxes, {}).build(tea);
    EXPECT_EQ(plain.productId, "101");
    EXPECT_EQ(plain.name, std::optional<QString>(QStringLiteral("Masala Tea")));
    EXPECT_DOUBLE_EQ(plain.mrp, 60);
    EXPECT_TRUE(plain.priceIncludesTaxes);
    EXPECT_EQ(plain.chargeIds, QStringList{QStringLiteral("7")});
    ProductScope scope;
    scope.categoryId = QStringLiteral("3");
    scope.brandId = QStringLiteral("8");
    scope.variantId = QStringLiteral("501");
    scope.subCategoryId = QStringLiteral("30");
    scope.incomeHead = QStringLiteral("14");
    scope.manufacturerId = QStringLiteral("2");
    EXPECT_EQ(static_cast<const ProductScope&>(plain), scope);

    const BasicCart bare = BasicCartBuilder(taxes, {}).build(order_fixtures::line(102, "Veg Burger", 1, 120));
    EXPECT_EQ(static_cast<const ProductScope&>(bare), ProductScope{});

    BasicCartBuilder::Options o;
    o.priceIncludesTaxes = false;
    o.channelCharges = false;
    const BasicCart overridden = BasicCartBuilder(taxes, o).build(tea);
    EXPECT_FALSE(overridden.priceIncludesTaxes);
    EXPECT_TRUE(overridden.chargeIds.isEmpty());
}

TEST(BasicCartBuilderTest, BundlePricedFromItsChildren) {
    const CartItem combo = builderDynamicCombo();
    const qint64 parentKey = lineItemKey(combo);
    BasicCartBuilder::Options o;
    o.taxIds = QStringList{QStringLiteral("1")};  // the caller's taxes reach neither parent nor child
    o.priceIncludesTaxes = true;
    const TaxMap taxes = builderTaxes();
    const BasicCart b = BasicCartBuilder(taxes, o).build(combo);

    EXPECT_EQ(b.lineKey, parentKey);
    EXPECT_DOUBLE_EQ(b.quantity, 2);
    EXPECT_DOUBLE_EQ(b.unitPrice, 250);  // the bundle's own subtotal
    EXPECT_FALSE(b.priceIncludesTaxes);
    EXPECT_TRUE(b.taxIds.isEmpty());
    EXPECT_EQ(b.chargeIds, QStringList{QStringLiteral("7")});
    const std::vector<CartItem> children = combo.bundle->cartItems();
    ASSERT_EQ(b.childItems.size(), 3u);
    const struct {
        double quantity;
        double unitPrice;
        bool inclusive;
        QStringList taxIds;
    } want[] = {{1, 150, false, {"1"}}, {0.5, 60, false, {"1"}}, {1, 40, true, {"8", "9"}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const BasicCart& c = b.childItems[i];
        EXPECT_EQ(c.lineKey, BasicCartBuilder::bundleChildKey(parentKey, children[i])) << i;
        EXPECT_EQ(c.productId, QString::number(children[i].productId)) << i;
        EXPECT_DOUBLE_EQ(c.quantity, want[i].quantity) << i;
        EXPECT_DOUBLE_EQ(c.unitPrice, want[i].unitPrice) << i;
        EXPECT_EQ(c.priceIncludesTaxes, want[i].inclusive) << i;
        EXPECT_EQ(c.taxIds, want[i].taxIds) << i;
        EXPECT_TRUE(c.chargeIds.isEmpty()) << i;
        EXPECT_TRUE(c.childItems.empty()) << i;
    }
    EXPECT_NE(b.childItems[0].lineKey, b.childItems[1].lineKey);
    // The same child in another bundle line is another input line.
    EXPECT_NE(BasicCartBuilder::bundleChildKey(parentKey, children[0]),
              BasicCartBuilder::bundleChildKey(parentKey + 1, children[0]));
    EXPECT_EQ(b.bundleChildIntrinsicAmounts.size(), 3u);

    BasicCartBuilder::Options channelOff;
    channelOff.channelTaxes = false;
    channelOff.channelCharges = false;
    const BasicCart off = BasicCartBuilder(taxes, channelOff).build(combo);
    for (const BasicCart& c : off.childItems) EXPECT_TRUE(c.taxIds.isEmpty());
    EXPECT_TRUE(off.chargeIds.isEmpty());
}

TEST(BasicCartBuilderTest, BundleChildrenKeepTheAmountsTheBundleWasMadeWith) {
    CartItem combo = order_fixtures::comboLine();  // a fixed price: one plain line
    combo.bundle->groups[0].cartItem[1].amountDetail = order_fixtures::amount(60, 0, 0, 3);  // Fries' own
    const std::vector<CartItem> children = combo.bundle->cartItems();
    combo.bundle->eachCartAmount[lineItemKey(children[0])] = order_fixtures::amount(150, 0, 0, 7.5);
    combo.bundle->eachCartAmount[lineItemKey(children[2])] = order_fixtures::amount(40, 0, 0, 2);
    // A share the priced cart stored under the product id is not what the bundle was made with.
    combo.bundle->eachCartAmount[children[1].lineKey()] = order_fixtures::amount(99, 0, 0, 0);

    const TaxMap taxes = builderTaxes();
    const BasicCart b = BasicCartBuilder(taxes, {}).build(combo);
    EXPECT_TRUE(b.childItems.empty());
    EXPECT_DOUBLE_EQ(b.unitPrice, 250);
    EXPECT_EQ(b.taxIds, QStringList{QStringLiteral("1")});
    ASSERT_EQ(b.bundleChildIntrinsicAmounts.size(), 3u);
    const double subtotals[] = {150, 60, 40};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(b.bundleChildIntrinsicAmounts[i].subtotal(), subtotals[i]) << i;
    }
    EXPECT_TRUE(BasicCartBuilder::bundleChildIntrinsicAmounts(order_fixtures::teaLine()).empty());
}

TEST(BasicCartBuilderTest, SlabPriceIsTheUnitPriceAfterDiscount) {
    const auto priced = [](double basePrice, double discount) {
        AmountDetail::Fields f;
        f.basePrice = basePrice;
        f.totalDiscount = discount;
        return AmountDetail(std::move(f));
    };
    const CartItem pair = order_fixtures::line(401, "Shirt", 2, 1000);
    const CartItem plain = order_fixtures::line(402, "Socks", 1, 100);
    const CartItem none = order_fixtures::line(403, "Belt", 0, 500);
    const CartItem unpriced = order_fixtures::line(404, "Cap", 1, 300);
    CartItem rice = order_fixtures::line(405, "Rice", 0.5, 0.08);
    rice.unit = builderUnit("Kilogram", 1000);
    const LineAmounts amounts{{lineItemKey(pair), priced(1000, 300)},
                              {lineItemKey(plain), priced(100, 0)},
                              {lineItemKey(none), priced(500, 10)},
                              {lineItemKey(rice), priced(0.08, 4)}};
    const QHash<qint64, double> slab = BasicCartBuilder::slabPriceOverrides({pair, plain, none, unpriced, rice}, amounts);
    EXPECT_EQ(slab.size(), 2);
    EXPECT_DOUBLE_EQ(slab.value(lineItemKey(pair)), 850);
    EXPECT_DOUBLE_EQ(slab.value(lineItemKey(rice)), 0.072);  // per gram: 4 off 500 g
}
