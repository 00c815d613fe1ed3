// The product add flows without their pages: the add decision, the line
// the handler builds, and the rules of the batch picker, the add-batch page,
// the bundle page, the modifier page and the weighing page, as tables.

#include <gtest/gtest.h>

#include <cmath>

#include <QSignalSpy>

#include "rodi/domain/billing/add_flow/add_batch_rules.h"
#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "rodi/domain/billing/add_flow/bundle_rules.h"
#include "rodi/domain/billing/add_flow/line_building.h"
#include "rodi/domain/billing/add_flow/modifier_rules.h"
#include "rodi/domain/billing/add_flow/weighing_rules.h"
#include "rodi/domain/billing/cubits/add_page_cubits.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using namespace rodi::add_flow;
using zt_core::CartItem;
using zt_core::Product;

namespace {

// Nothing but id, name and price is set. Such a product is a plain piece: no bundle, no modifiers,
// no batches and no tracked stock, so a tap simply adds it.
Product afProduct(qint64 id, const char* name, double price = 10) {
    Product p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    p.price = price;
    return p;
}

// The factor says how many base units one unit holds, and base is the id of that base unit. The
// default 10 is the kilogram below, so 500 gram at 0.001 count as 0.5 kilogram.
zt_core::MeasurementUnit afUnit(qint64 id, const char* name, double factor, qint64 base = 10) {
    return zt_core::MeasurementUnit{QString::fromUtf8(name), id, factor, base};
}

// The kilogram names itself as base with factor 1, which lets entered and base unit be the same in
// the weighing tests.
const zt_core::MeasurementUnit kAfKg = afUnit(10, "Kilogram", 1);
const zt_core::MeasurementUnit kAfGram = afUnit(11, "Gram", 0.001);

// The line has no unit, so its quantity counts as it stands, without conversion.
CartItem afLine(qint64 productId, double qty, std::optional<zt_core::CartBundleMeta> meta = std::nullopt) {
    CartItem c;
    c.productId = productId;
    c.qty = qty;
    c.bundleMeta = meta;
    return c;
}

// The kind of instruction, by the state's alternative.
const char* afKindOf(const ProductInteractionState& s) {
    // The index of the active alternative selects the name, so this order must match the order of
    // the alternatives in ProductInteractionState. A new alternative needs its entry at the same
    // position, or the wrong name is read.
    static const char* names[] = {"initial", "add", "bundle", "modifier", "batch", "weigh", "out of stock", "error"};
    return names[s.index()];
}

}  // namespace

TEST(ProductInteractionDecision, FirstRuleThatHoldsDecides) {
    // Each case starts from the same plain product and changes just the fields it is about, so the
    // expected kind follows from those changes and the mode.
    auto make = [](auto change) {
        Product p = afProduct(5, "P");
        change(p);
        return p;
    };
    // Several rows meet more than one rule on purpose. The first product is a bundle with
    // modifiers and batches, and the bundle must win; without the bundle type the modifiers win,
    // and then the batches.
    struct Case {
        const char* name;
        Product product;
        BillingMode mode;
        const char* expected;
    } cases[] = {
        {"bundle beats modifiers and batches",
         make([](Product& p) { p.productType = "BUNDLE"; p.hasModifier = true; p.isProductGroupEnabled = true; }),
         BillingMode::sale, "bundle"},
        {"modifiers beat batches", make([](Product& p) { p.hasModifier = true; p.isProductGroupEnabled = true; }),
         BillingMode::sale, "modifier"},
        {"batches", make([](Product& p) { p.isProductGroupEnabled = true; }), BillingMode::sale, "batch"},
        {"a piece is added", make([](Product&) {}), BillingMode::sale, "add"},
        {"a weight is weighed", make([](Product& p) { p.measurement = {"Kilogram", 10}; }), BillingMode::sale, "weigh"},
        {"tracked bundle of stock 0 refused in a sale",
         make([](Product& p) { p.productType = "BUNDLE"; p.enableLowStockAlert = true; p.inventory = 0; }),
         BillingMode::sale, "out of stock"},
        {"the same bundle opens in a quotation",
         make([](Product& p) { p.productType = "BUNDLE"; p.enableLowStockAlert = true; p.inventory = 0; }),
         BillingMode::salesQuotation, "bundle"},
        {"untracked negative stock is never refused", make([](Product& p) { p.inventory = -4; }), BillingMode::sale,
         "add"},
        {"stock that is not a number is never refused",
         make([](Product& p) { p.enableLowStockAlert = true; p.inventory = std::nan(""); }), BillingMode::sale, "add"},
        {"first ad-hoc item in a weighed unit is added",
         make([](Product& p) { p.id = -1; p.measurement = {"Kilogram", 10}; }), BillingMode::sale, "add"},
        {"second ad-hoc item in a weighed unit is weighed",
         make([](Product& p) { p.id = -2; p.measurement = {"Kilogram", 10}; }), BillingMode::sale, "weigh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cubit for each case keeps the product cache and the last state of one row out of
        // the next.
        ProductInteractionCubit cubit(c.mode);
        QSignalSpy spy(&cubit, &zt_core::StateNotifier::stateChanged);
        cubit.handleProductTap(AddProductRequest{c.product}, std::nullopt);
        // A tap must give exactly one instruction. Two signals would make a listening page act
        // twice.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_STREQ(afKindOf(cubit.state()), c.expected);
    }
}

TEST(ProductInteractionDecision, TapsKeepTheCachedCopyAndCartTapsEditOnTheirPage) {
    ProductInteractionCubit cubit;
    Product first = afProduct(7, "Tea", 10);
    cubit.handleProductTap(AddProductRequest{first}, std::nullopt);
    // The copy has the same id 7 with another price, which makes it a second version of a product
    // that is already cached.
    Product changed = first;
    changed.price = 99;
    cubit.handleProductTap(AddProductRequest{changed}, std::nullopt);
    // The cache is keyed by product id and the first version stays. The price 99 of the later tap
    // is not taken over, and the cart tap below gets 10.
    EXPECT_DOUBLE_EQ(cubit.productCache().at(7).price, 10) << "an existing entry is kept";

    // The spy is created after the two product taps, so it counts the change of the cart tap
    // alone.
    QSignalSpy spy(&cubit, &zt_core::StateNotifier::stateChanged);
    zt_testing::await(cubit.handleCartTap(afLine(7, 2)));
    ASSERT_EQ(spy.count(), 1);
    const auto* weigh = std::get_if<ShowWeighScalePage>(&cubit.state());
    ASSERT_TRUE(weigh) << "a piece line is edited on the weighing page";
    EXPECT_DOUBLE_EQ(weigh->request.product.price, 10) << "the cached copy";
    // The tapped line travels with the instruction as existCart, with its quantity 2, which is how
    // the page knows that it edits and does not add.
    ASSERT_TRUE(weigh->existCart);
    EXPECT_DOUBLE_EQ(weigh->existCart->qty, 2);

    Product bundle = afProduct(8, "Combo");
    bundle.productType = "BUNDLE";
    // The product enters the cache without a tap, and the following cart tap finds it there by the
    // line's product id.
    cubit.cacheProduct(bundle);
    zt_testing::await(cubit.handleCartTap(afLine(8, 1)));
    // The pointer refers into the cubit's current state. It must not be used after the next tap,
    // which replaces that state.
    const auto* page = std::get_if<ShowBundlePage>(&cubit.state());
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->showCustomizationPopup);
    EXPECT_TRUE(page->existCart);
    // Line and product are the same as before. The inventory source alone changes the answer, so
    // it is decided before the bundle type is looked at.
    zt_testing::await(cubit.handleCartTap(afLine(8, 1), zt_database::ProductDaoSource::inventory));
    EXPECT_TRUE(std::holds_alternative<ShowWeighScalePage>(cubit.state())) << "inventory always weighs";
}

TEST(ProductInteractionDecision, WeighedBundleLineKeepsItsGroupAndLimits) {
    ProductInteractionCubit cubit;
    CartItem edited = afLine(3, 0.5, zt_core::CartBundleMeta{4, "Sides", 9, "Combo"});
    // The bundle data is not passed separately, so the request must take it from the edited line.
    // The three numbers are the quantity already selected, the maximum quantity and the maximum
    // amount.
    cubit.showWeighScalePage(afProduct(3, "Rice"), true, edited, 1.5, 2.0, 100.0);
    const auto& s = std::get<ShowWeighScalePage>(cubit.state());
    ASSERT_TRUE(s.request.bundleMeta);
    EXPECT_EQ(s.request.bundleMeta->groupId, 4);
    EXPECT_EQ(s.request.maxSelectableQty, 2.0);
    EXPECT_DOUBLE_EQ(s.request.alreadySelectedQty, 1.5);
    EXPECT_EQ(s.request.maxCartAmount, 100.0);
}

TEST(AddProductLine, BuildsFromTheProductOrItsBatchVariant) {
    Product p = afProduct(4, "Shirt", 50);
    p.taxIds = QStringList{"T1"};
    // This value turns the line into an adjustment: nonProduct below must come out true because of
    // it.
    p.inventoryBehaviourOnSales = "INCREASE";
    zt_core::BatchVariant variant;
    variant.id = 12;
    variant.productId = 4;
    variant.productName = "Shirt Red";
    variant.sellingPrice = 60;
    // The price 30 replaces the selling price of the line, while actualPrice keeps the product's
    // 50. The quantity -1 must pass through without being raised to 0 or 1.
    const CartItem plain = buildCartLine(p, LineChoice{.unitQty = -1, .updatePrice = 30.0});
    EXPECT_DOUBLE_EQ(plain.price, 30);
    EXPECT_DOUBLE_EQ(plain.actualPrice.value_or(0), 50) << "the product's own price";
    EXPECT_DOUBLE_EQ(plain.qty, -1);
    EXPECT_TRUE(plain.nonProduct);
    EXPECT_EQ(plain.taxIds, QStringList{"T1"});
    // A list that is left out takes the product's taxes, as the line above does with T1. A list
    // that is given replaces them even when it is empty.
    const CartItem batch = buildCartLine(p, LineChoice{.batchVariant = variant, .taxIds = QStringList{}});
    // The name comes from the variant's productName, not from the product's "Shirt".
    EXPECT_EQ(batch.name, "Shirt Red");
    EXPECT_EQ(batch.batchVariantId, 12);
    EXPECT_TRUE(batch.taxIds.isEmpty()) << "a given empty list stands";
    // A whole price is written with one decimal place.
    EXPECT_EQ(priceDialogText(50), "50.0");
}

TEST(AddProductLine, WeighedResultsGoIntoTheBaseUnitFromOneBaseUnitUp) {
    struct Case {
        const char* name;
        zt_core::MeasurementUnit entered;
        double qty;
        qint64 lineUnit;
        double lineQty;
    } cases[] = {
        {"0.8 kg stays 0.8 kg", kAfKg, 0.8, 10, 0.8},
        {"800 g stays 800 g", kAfGram, 800, 11, 800},
        {"1,200 g becomes 1.2 kg", kAfGram, 1200, 10, 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result holds the entered unit, the base unit, the price per base unit and the
        // entered quantity. 1200 gram times 0.001 is 1.2, at least one base unit, so the line
        // changes to kilogram; 800 gram is 0.8 and stays in gram.
        const WeighedLine weighed = weighedLineOf(WeighResult{c.entered, kAfKg, 400, c.qty});
        EXPECT_EQ(weighed.unit.unitId, c.lineUnit);
        EXPECT_DOUBLE_EQ(weighed.qty, c.lineQty);
    }
    // The line keeps the price per base unit: the cart multiplies by the
    // quantity in base units, so 250 g at 400 a kilogram is 100, not 25.
    const WeighResult grams{kAfGram, kAfKg, 400, 250};
    EXPECT_DOUBLE_EQ(grams.updatedPrice(), 100) << "the price of the whole quantity";
    // The line stays at 250 gram because that is below one kilogram, so the factor is needed here:
    // 400 times 250 times 0.001 is 100. Storing the already multiplied price would count the
    // weight twice.
    EXPECT_DOUBLE_EQ(weighedLinePrice(grams) * weighedLineOf(grams).qty * kAfGram.conversionFactor, 100);
    const WeighResult kilos{kAfKg, kAfKg, 400, 1.5};
    EXPECT_DOUBLE_EQ(weighedLinePrice(kilos) * weighedLineOf(kilos).qty, 600);
}

TEST(AddProductLine, BundleRemainderAndBatchQuantities) {
    // The 500 gram are converted before they are subtracted: 2 minus 0.5 leaves 1.5. Without the
    // conversion the result would be far below zero and be cut to 0.
    CartItem grams = afLine(1, 500);
    grams.unit = kAfGram;
    EXPECT_DOUBLE_EQ(remainingBundleQty(grams, 2), 1.5);
    EXPECT_DOUBLE_EQ(remainingBundleQty(afLine(1, 3), 2), 0) << "never below 0";
    // Both lines carry variant 5. The map holds one entry for each variant and does not add up, so
    // the result is 4 and not 6.
    CartItem a = afLine(1, 2);
    a.batchVariantId = 5;
    CartItem b = afLine(1, 4);
    b.batchVariantId = 5;
    EXPECT_DOUBLE_EQ(cartQtyByVariant({a, b}).at(5), 4) << "the later line stays";
}

TEST(BatchVariantPicker, FilterBadgesAndLimits) {
    // The name holds no "red", so the first search can succeed only through the attribute, and
    // only if case is ignored.
    zt_core::BatchVariant dark;
    dark.id = 1;
    dark.name = "Lot A";
    dark.attribute7 = "Dark Red";
    zt_core::BatchVariant plain;
    plain.id = 2;
    plain.name = "Lot B";
    EXPECT_EQ(filterBatchVariants({dark, plain}, "red").size(), 1u);
    EXPECT_EQ(filterBatchVariants({dark, plain}, " red").size(), 1u) << "the blank of \"Dark Red\"";
    // The query is compared with its leading blank. "Lot A" has no blank before "Lot", so nothing
    // matches, although "lot" alone would.
    EXPECT_EQ(filterBatchVariants({dark, plain}, " lot").size(), 0u) << "not trimmed";
    EXPECT_EQ(filterBatchVariants({dark, plain}, "").size(), 2u);

    // Dates that stand for "no date" must not be shown as an expiry. Blanks around the text are
    // ignored, so the padded placeholder and the lone blank are refused too.
    for (const char* placeholder : {"1970-01-01", " 0001-01-01 ", "0000-00-00", "null", " "}) {
        EXPECT_FALSE(isUsableExpiryDate(QString::fromUtf8(placeholder))) << placeholder;
    }
    EXPECT_TRUE(isUsableExpiryDate(QStringLiteral("2027-03-01")));

    // linkedTo names the variant's field that an attribute shows, and name is its label. The three
    // attributes cover a standard field, a usable value and a field holding a null text.
    zt_core::CustomAttributeDto mrp;
    mrp.name = "Printed price";
    mrp.linkedTo = "mrp";
    zt_core::CustomAttributeDto colour;
    colour.name = "Colour";
    colour.linkedTo = "attribute7";
    zt_core::CustomAttributeDto unnamed;
    unnamed.linkedTo = "attribute3";
    // The price is filled in so that its absence from the result cannot come from a missing value.
    // " NULL " has to be recognised despite its case and its blanks.
    dark.mrp = 100;
    dark.attribute3 = " NULL ";
    const auto pairs = batchVariantDisplayAttributes(dark, {mrp, colour, unnamed});
    ASSERT_EQ(pairs.size(), 1u) << "mrp is a standard field; a null text is skipped";
    EXPECT_EQ(pairs[0].first, "Colour");
    EXPECT_EQ(pairs[0].second, "Dark Red");

    zt_core::BatchVariant three;
    three.inventory = 3;
    // The first flag turns on the stock check. Adding one more to what is selected here and in the
    // cart gives 0 + 2 + 1 = 3, which the stock of 3 still allows; with one already selected it is
    // 4 and refused.
    const BatchVariantLimits tracked{true, false, std::nullopt, 0};
    EXPECT_FALSE(batchVariantAddRefusal(three, tracked, 0, 2, 0)) << "2 in the cart leave 1";
    EXPECT_EQ(batchVariantAddRefusal(three, tracked, 1, 2, 1).value_or(""), "Quantity exceeds available inventory.");
    // The limit of 5 belongs to the bundle, where 4 are already selected. One more makes 5 and
    // passes; at a total of 5 the next one would be the sixth and is refused.
    const BatchVariantLimits bundle{false, false, 5.0, 4};
    EXPECT_FALSE(batchVariantAddRefusal(three, bundle, 0, 0, 4));
    EXPECT_EQ(batchVariantAddRefusal(three, bundle, 1, 0, 5).value_or(""), "Maximum quantity 5 reached");
    // A variant left at its defaults is hidden when stock is tracked. The second flag lists it all
    // the same.
    zt_core::BatchVariant empty;
    EXPECT_FALSE(isBatchVariantListed(empty, tracked));
    EXPECT_TRUE(isBatchVariantListed(empty, BatchVariantLimits{true, true}));
    EXPECT_EQ(inCartText(2), "x (2.0) in cart");
}

// The map's keys are the field names of the variant. Numbers are read from text, an unreadable one
// becomes 0, an unknown key such as "other" is ignored, and a missing key leaves its field unset.
// The id 0 and the product's name are filled in without the map.
TEST(BatchVariantPicker, ANewBatchIsReadFromTheSavedMap) {
    const auto variant = buildBatchVariant(
        {{"MRP", "120"}, {"sellingPrice", "abc"}, {"serialNumber", "S-1"}, {"attribute4", "Blue"}, {"other", "x"}}, 9,
        "Jeans");
    EXPECT_EQ(variant.id, 0);
    EXPECT_EQ(variant.productId, 9);
    EXPECT_EQ(variant.name, "Jeans");
    EXPECT_EQ(variant.productName, "Jeans");
    EXPECT_DOUBLE_EQ(variant.mrp, 120);
    EXPECT_DOUBLE_EQ(variant.sellingPrice, 0) << "unreadable is 0";
    EXPECT_EQ(variant.serialNumber, "S-1");
    EXPECT_EQ(variant.attribute4, "Blue");
    EXPECT_FALSE(variant.barcode);
}

TEST(AddBatchRules, KindsIdsAndOptions) {
    // The text is cut at the commas and not trimmed, so " 13" keeps its blank, and "null" comes
    // back as an entry. A caller has to deal with both before using the parts as ids.
    EXPECT_EQ(splitAttributeIds("12, 13"), (QStringList{"12", " 13"}));
    EXPECT_EQ(splitAttributeIds("null"), QStringList{"null"});
    // Case and outer blanks of the type do not matter. The underscore does: DATE_TIME is a time
    // alone, while DATETIME is a date with a time.
    struct Kind {
        const char* type;
        AttributeKind kind;
        bool numeric;
        bool decimal;
    } kinds[] = {
        {"EXPIRY_DATE", AttributeKind::date, false, false},   {"DATE_TIME", AttributeKind::time, false, false},
        {"datetime", AttributeKind::dateTime, false, false},   {" list ", AttributeKind::choice, false, false},
        {"INTEGER", AttributeKind::text, true, false},          {"Decimal", AttributeKind::text, true, true},
        {"TEXT", AttributeKind::text, false, false},
    };
    for (const Kind& k : kinds) {
        const AttributeKindInfo info = classifyAttribute(k.type);
        EXPECT_EQ(info.kind, k.kind) << k.type;
        EXPECT_EQ(info.numeric, k.numeric) << k.type;
        EXPECT_EQ(info.decimal, k.decimal) << k.type;
    }
    // A JSON array gives its entries and an object its values. Text that does not parse is split
    // at the commas, brackets included. In that form everything up to the first colon is dropped,
    // so "t:12:30" gives "12:30", and blank parts are left out.
    struct Options {
        const char* text;
        QStringList options;
    } options[] = {
        {R"(["A"," ",3])", {"A", "3"}},
        {R"({"c":"Red"})", {"Red"}},
        {"[A, B", {"[A", "B"}},
        {"S:Small, t:12:30, ,M", {"Small", "12:30", "M"}},
        {"  ", {}},
    };
    for (const Options& o : options) EXPECT_EQ(parseAttributeOptions(o.text), o.options) << o.text;
    EXPECT_TRUE(acceptsDecimalText("12.5"));
    // An empty text has to be accepted, or the user could not clear the field while typing.
    EXPECT_TRUE(acceptsDecimalText(""));
    EXPECT_FALSE(acceptsDecimalText("1.2.3"));
}

TEST(AddBatchRules, ChecksAndSavedValues) {
    zt_core::CustomAttributeDto text;
    text.attributeID = 1;
    text.type = "TEXT";
    text.linkedTo = "serialNumber";
    text.minLength = 3;
    text.maxLength = 5;
    EXPECT_EQ(checkAttribute(text, {}).value_or(""), "Minimum 3 characters required") << "also empty and optional";
    EXPECT_EQ(checkAttribute(text, {"abcdef"}).value_or(""), "Maximum 5 characters allowed");
    EXPECT_FALSE(checkAttribute(text, {"abcd"}));
    // The same empty input now gives another message, so the check for a required value comes
    // before the one for the minimum length.
    text.isMandatory = true;
    EXPECT_EQ(checkAttribute(text, {}).value_or(""), "This field is required");
    // The attribute has no name, so the label is made from its id. The star marks it as mandatory.
    EXPECT_EQ(attributeLabel(text), "Attribute 1 *");

    zt_core::CustomAttributeDto time;
    time.attributeID = 2;
    time.type = "TIME";
    time.linkedTo = "attribute1";
    zt_core::CustomAttributeDto stamp;
    stamp.attributeID = 3;
    stamp.type = "DATETIME";
    stamp.linkedTo = "attribute2";
    zt_core::CustomAttributeDto day;
    day.attributeID = 4;
    day.type = "DATE";
    day.linkedTo = "expiryDate";
    stamp.isMandatory = true;
    // A date without a time is only half an answer, so a mandatory date-time field still counts as
    // unanswered.
    EXPECT_EQ(checkAttribute(stamp, AttributeInput{.date = QDate(2025, 1, 5)}).value_or(""), "This field is required");
    // Inputs are matched to attributes by attributeID, and the result is keyed by linkedTo.
    // Attribute 4 gets no input on purpose, to show what is saved for an unanswered date.
    const auto saved = buildAddBatchResult(
        {text, time, stamp, day},
        {{1, AttributeInput{"S-12"}},
         {2, AttributeInput{.time = QTime(9, 5)}},
         {3, AttributeInput{.date = QDate(2025, 1, 5), .time = QTime(15, 30)}}});
    EXPECT_EQ(saved.at("serialNumber"), "S-12");
    // A time on its own is saved without leading zeros, unlike the date part of the next value, so
    // a reader of this text must accept "9:5" for five past nine.
    EXPECT_EQ(saved.at("attribute1"), "9:5");
    EXPECT_EQ(saved.at("attribute2"), "2025-01-05 15:30");
    // The saved value is the text "null", which isUsableExpiryDate refuses, so it is not taken for
    // a real date later.
    EXPECT_EQ(saved.at("expiryDate"), "null") << "an unanswered date";
}

namespace {

// An adjustment member differs from a normal one by its inventory behaviour alone. The bundle
// rules do not count it as an actual product.
zt_core::BundleProduct afMember(qint64 id, const char* name, double price, double maxQty = 5, bool adjustment = false) {
    zt_core::BundleProduct m;
    m.product = afProduct(id, name, price);
    if (adjustment) m.product.inventoryBehaviourOnSales = "INCREASE";
    m.config.maxQty = maxQty;
    return m;
}

// The flag chooses between two sets of rules. A fixed bundle needs exactly qty items; a dynamic
// one needs at least qty and a price from 100 to 300.
zt_core::Bundle afBundleOf(bool dynamic, double qty, std::vector<zt_core::BundleGroup> groups) {
    zt_core::Bundle b;
    b.productId = 50;
    b.bundle.bundleId = 9;
    b.bundle.bundleName = "Combo";
    b.bundle.isDynamicPrice = dynamic;
    b.bundle.bundleQty = qty;
    b.bundle.bundlePrice = 100;
    b.bundle.minimumPrice = 100;
    b.bundle.maximumPrice = 300;
    b.groups = std::move(groups);
    return b;
}

zt_core::CartBundleMeta afMeta(qint64 group) { return {group, "G", 9, "Combo"}; }

}  // namespace

TEST(BundleRules, LimitsPerProductAndGroup) {
    // This group holds the members that belong to no real group. Lines refer to it with the group
    // id -1, and its quantity 3 equals that of the bundle.
    const auto placeholder = zt_core::BundleGroup::none(9, 50, {afMember(1, "A", 10), afMember(2, "B", 10)}, 3);
    const auto fixed = afBundleOf(false, 3, {placeholder});
    const std::vector<CartItem> twoOfA{afLine(1, 2, afMeta(-1))};
    const double total = selectedBundleTotalQty(twoOfA);
    // Of the bundle's 3, what the other members use is taken off: 3 - (2 - 2) = 3 for A and 3 - (2
    // - 0) = 1 for the others. The member's own maximum of 5 is higher and does not matter here.
    EXPECT_DOUBLE_EQ(effectiveProductMaxQty(fixed.bundle, placeholder, 5, 2, total), 3) << "A may reach 3";
    EXPECT_DOUBLE_EQ(effectiveProductMaxQty(fixed.bundle, placeholder, 5, 0, total), 1) << "others 1";
    const auto dynamic = afBundleOf(true, 3, {placeholder});
    // The quantity of a dynamic bundle is a minimum and no ceiling, so the member's own maximum of
    // 5 applies.
    EXPECT_DOUBLE_EQ(effectiveProductMaxQty(dynamic.bundle, placeholder, 5, 2, total), 5);

    zt_core::BundleGroup real;
    real.groupId = 4;
    real.qty = 2;
    // Each member allows 1, while the group asks for 2. The two numbers differ so that the next
    // check shows which of them is used.
    real.products = {afMember(1, "A", 10, 1), afMember(2, "B", 10, 1)};
    EXPECT_DOUBLE_EQ(effectiveProductMaxQty(fixed.bundle, real, 1, 0, 0), 2) << "the group's quantity, not the member's";
    EXPECT_FALSE(isGroupFull({afLine(1, 1, afMeta(4))}, real));
    // The quantities of all lines in the group are added up: 1 + 1 reaches the group's 2.
    EXPECT_TRUE(isGroupFull({afLine(1, 1, afMeta(4)), afLine(2, 1, afMeta(4))}, real));
    EXPECT_FALSE(isGroupFull({afLine(1, 9, afMeta(-1))}, placeholder)) << "the placeholder group is never full";

    CartItem grams = afLine(1, 500, afMeta(4));
    grams.unit = kAfGram;
    // The other line has the same product but belongs to group 5, so it must not be counted. The
    // 500 gram count as 0.5.
    EXPECT_DOUBLE_EQ(selectedQtyForBundleProduct({grams, afLine(1, 1, afMeta(5))}, 4, 1), 0.5) << "counted in base units";
    EXPECT_EQ(bundleLineIndexesToRemove({afLine(1, 1, afMeta(4)), afLine(2, 1, afMeta(4)), afLine(1, 2, afMeta(4))}, 4, 1),
              (std::vector<int>{2, 0}));
}

TEST(BundleRules, ValidationMessages) {
    // The third member is an adjustment item. It serves the message case here and the selection
    // checks at the end, which read it as products[2].
    zt_core::BundleGroup group = zt_core::BundleGroup::none(9, 50, {afMember(1, "A", 60), afMember(2, "B", 40),
                                                                     afMember(3, "Adj", 5, 5, true)}, 3);
    const auto fixed = afBundleOf(false, 3, {group});
    const auto dynamic = afBundleOf(true, 2, {group});
    struct Case {
        const char* name;
        // The bundle is held by reference, so fixed and dynamic have to outlive the table.
        const zt_core::Bundle& bundle;
        std::vector<CartItem> lines;
        double price;
        // An empty text means that the bundle passes, because the loop turns a missing message
        // into an empty string as well.
        const char* message;
    } cases[] = {
        {"only adjustment items", fixed, {afLine(3, 1, afMeta(-1))}, 100,
         "Add an actual product before selecting adjustment items in bundle"},
        {"fixed quantity", fixed, {afLine(1, 1, afMeta(-1)), afLine(2, 1, afMeta(-1))}, 100, "Bundle qty must be exactly 3.0"},
        {"fixed passes", fixed, {afLine(1, 2, afMeta(-1)), afLine(2, 1, afMeta(-1))}, 100, ""},
        {"dynamic below minimum price", dynamic, {afLine(1, 2, afMeta(-1))}, 80, "Bundle price should be minimum 100.0"},
        {"dynamic minimum quantity", dynamic, {afLine(1, 1, afMeta(-1))}, 150, "Bundle qty must be minimum 2.0"},
        {"dynamic equal price passes, more items too", dynamic, {afLine(1, 3, afMeta(-1))}, 100, ""},
        {"dynamic above maximum", dynamic, {afLine(1, 3, afMeta(-1))}, 301, "Bundle price should be maximum 300.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validateBundle(c.bundle, c.lines, c.price).value_or(""), QString::fromUtf8(c.message)) << c.name;
    }
    // An adjustment item can be picked only after an actual product is in the selection, which is
    // the same rule as in the first message.
    EXPECT_FALSE(canSelectBundleProduct(fixed, {}, group.products[2]));
    EXPECT_TRUE(canSelectBundleProduct(fixed, {afLine(1, 1, afMeta(-1))}, group.products[2]));
}

TEST(BundleRules, FixedPriceSpreadsOverTheMembers) {
    // Weights 120 and 40 over 100: 75 and 25, so 37.5 a unit and 25.
    cart::CartBloc cart;
    // The last argument is the bundle price to spread over the members. The lines are linked to
    // the bundle through their meta with group -1.
    cart.add(cart::AddItemEvent(cart::lineOf(buildCartLine(afProduct(1, "A", 60), {.bundleMeta = afMeta(-1)})), 1, false, 100));
    cart.add(cart::AddItemEvent(cart::lineOf(buildCartLine(afProduct(2, "B", 40), {.bundleMeta = afMeta(-1)})), 1, false, 100));
    const auto lines = cart.getCartItems();
    ASSERT_EQ(lines.size(), 2u);
    // With one of each, the weights 60 and 40 add up to the bundle price of 100, so both prices
    // stay as they were.
    EXPECT_DOUBLE_EQ(lines[0]->price, 60);
    EXPECT_DOUBLE_EQ(lines[1]->price, 40);
    // Only A is raised, but the spread is worked out again for the whole bundle, so the price of B
    // falls from 40 to 25 too. The lines add up to 2 x 37.5 + 25 = 100.
    cart.add(cart::IncreaseQtyEvent((*cart.itemState()->items)[0], 1, std::nullopt, 0, 100));
    const auto raised = cart.getCartItems();
    EXPECT_DOUBLE_EQ(raised[0]->qty, 2);
    EXPECT_DOUBLE_EQ(raised[0]->price, 37.5);
    EXPECT_DOUBLE_EQ(raised[1]->price, 25);
}

TEST(BundleRules, SearchSortAndResultGroups) {
    zt_core::BundleGroup first;
    first.groupId = 1;
    first.products = {afMember(1, "Cola", 10), afMember(2, "lemonade", 10)};
    // Neither name contains "drk", so the search can find Cola through the SKU alone, with case
    // and outer blanks ignored.
    first.products[0].product.sku = "DRK-COLA";
    zt_core::BundleGroup second;
    second.groupId = 2;
    second.products = {afMember(3, "Fries", 10), afMember(4, "Chips", 10)};
    SearchBundleProductCubit search;
    // The query is kept although there is nothing to search yet, and it is applied as soon as a
    // group is selected.
    search.filter(" drk ");
    EXPECT_TRUE(std::holds_alternative<SearchBundleProductInitial>(search.state())) << "no group yet";
    search.selectGroup(first);
    ASSERT_TRUE(std::holds_alternative<SearchBundleProductResult>(search.state())) << "the SKU in capitals";
    EXPECT_EQ(std::get<SearchBundleProductResult>(search.state()).products.size(), 1u);
    search.selectGroup(second);
    EXPECT_TRUE(std::holds_alternative<SearchBundleProductEmpty>(search.state())) << "the query stays";

    // Without a scan Chips comes before Fries. The key joins group id and product id, so a scan
    // counts for the member of that group.
    const auto sorted = sortBundleProducts(second.products, 2, {scannedProductKey(2, 3)}, std::nullopt);
    EXPECT_EQ(sorted[0].product.name, "Fries") << "a scanned member first";
    EXPECT_EQ(sortBundleProducts(second.products, 2, {}, std::nullopt)[0].product.name, "Chips");

    // The groups come in the order of their first line, so group 2 is first. Its second line joins
    // it although a line of group 1 stands between them.
    const auto groups = selectedBundleGroups({afLine(3, 1, afMeta(2)), afLine(1, 1, afMeta(1)), afLine(4, 1, afMeta(2))});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].groupId, 2);
    EXPECT_EQ(groups[0].cartItem.size(), 2u);

    // The summary shows the first modifier in title case and counts the rest: three modifiers give
    // one name and "+2 more".
    CartItem topped = afLine(1, 1);
    zt_core::SelectedModifier m;
    m.product.name = "EXTRA cheese";
    topped.modifiers = std::vector<zt_core::SelectedModifier>{m, m, m};
    EXPECT_EQ(topped.modifierSummary(), "Extra Cheese +2 more");
}

namespace {

// The product id is 100 plus the modifier id, so mixing up the two ids shows in a test. The batch
// id -1 means that the add-on fits any variant.
zt_core::ModifierProduct afAddon(qint64 id, const char* name, double price, qint64 batch = -1) {
    zt_core::ModifierProduct item;
    item.modifier.id = id;
    item.modifier.name = QString::fromUtf8(name);
    item.product = afProduct(100 + id, name, price);
    item.batchVariantId = batch;
    return item;
}

// min is how many items must be chosen and max how many may be. A maximum of 0 means no limit.
zt_core::ModifierProductGroup afGroup(qint64 id, const char* name, qint64 min, qint64 max,
                                    std::vector<zt_core::ModifierProduct> items) {
    return {zt_core::ModifierGroup{id, QString::fromUtf8(name), min, max}, std::move(items)};
}

}  // namespace

TEST(ModifierRules, TapsWithinTheGroupLimits) {
    const auto sauces = afGroup(1, "Sauces", 0, 1, {afAddon(1, "Red", 5), afAddon(2, "Green", 5)});
    // modifierTap returns the new selection together with an optional error, so each tap has to
    // assign the result to have an effect.
    ModifierSelection selection;
    selection = modifierTap(selection, sauces.group, sauces.modifierProducts[0]).selection;
    selection = modifierTap(selection, sauces.group, sauces.modifierProducts[1]).selection;
    ASSERT_EQ(selection.size(), 1) << "maximum 1 acts as radio buttons";
    EXPECT_EQ(selection[0].modifier.id, 2);
    selection = modifierTap(selection, sauces.group, sauces.modifierProducts[1]).selection;
    EXPECT_TRUE(selection.isEmpty()) << "tapping the chosen one empties the group";

    const auto toppings =
        afGroup(2, "Toppings", 0, 3, {afAddon(3, "A", 1), afAddon(4, "B", 1), afAddon(5, "C", 1), afAddon(6, "D", 1)});
    // The sauce group was emptied above, so these three taps fill the selection with toppings up
    // to their maximum.
    for (int i = 0; i < 3; ++i) selection = modifierTap(selection, toppings.group, toppings.modifierProducts[i]).selection;
    const auto fourth = modifierTap(selection, toppings.group, toppings.modifierProducts[3]);
    // Unlike a group with maximum 1, a full group does not replace an earlier choice: the
    // selection stays at 3 and the error explains why.
    EXPECT_EQ(fourth.selection.size(), 3);
    EXPECT_EQ(fourth.error.value_or(""), "You can select maximum 3 items in Toppings");
    const auto free = afGroup(-1, "Non Groups", 0, 0, {afAddon(7, "E", 1)});
    EXPECT_FALSE(modifierTap(selection, free.group, free.modifierProducts[0]).error) << "no limit";
    // The amount is 100 plus three toppings at 1 each. The tap on "E" is not included because its
    // result was not assigned.
    EXPECT_DOUBLE_EQ(modifierConfirmAmount(100, selection), 103);
}

TEST(ModifierRules, ConfirmChecksTheGroupsShownForTheVariant) {
    zt_core::BatchVariant large;
    large.id = 20;
    // The variant has id 20. Group 2 holds a single add-on tied to variant 21, while group 3 mixes
    // one for variant 20 with one for any variant.
    const ModifierGroups groups{afGroup(1, "Size", 0, 0, {afAddon(1, "Any", 0)}),
                                afGroup(2, "Small extras", 1, 0, {afAddon(2, "Tiny", 1, 21)}),
                                afGroup(3, "Dips", 1, 2, {afAddon(3, "Mayo", 1, 20), afAddon(4, "Ketchup", 1)})};
    const ModifierGroups shown = filterModifiersByBatch(groups, large);
    ASSERT_EQ(shown.size(), 2u) << "the group tied to another variant is hidden";
    EXPECT_EQ(validateGroupSelection(shown, {}).value_or(""), "Please select minimum 1 item in Dips")
        << "the hidden group with a minimum does not block";
    // The same empty selection fails on the hidden group if the unfiltered list is passed, so the
    // groups must be filtered before they are validated.
    EXPECT_EQ(validateGroupSelection(groups, {}).value_or(""), "Please select minimum 1 item in Small extras");
    ModifierSelection chosen;
    chosen << zt_core::SelectedModifier{groups[2].group, afAddon(3, "Mayo", 1, 20).modifier, 20, afAddon(3, "Mayo", 1).product};
    chosen << zt_core::SelectedModifier{groups[2].group, afAddon(4, "K", 1).modifier, -1, afAddon(4, "K", 1).product};
    chosen << zt_core::SelectedModifier{groups[2].group, afAddon(5, "X", 1).modifier, 21, afAddon(5, "X", 1).product};
    // All three choices count towards the maximum of 2, including the one tied to variant 21.
    // keepModifiersOfBatch leaves two, the one for variant 20 and the one for any variant.
    EXPECT_EQ(validateGroupSelection(shown, chosen).value_or(""), "Please select maximum 2 items in Dips");
    EXPECT_EQ(keepModifiersOfBatch(chosen, 20).size(), 2) << "the add-on of variant 21 is dropped";
}

TEST(WeighingRules, FormatsReadingsAndLimits) {
    // An amount divided by a unit price gives the quantity: 125 / 50 is 2.5, written with three
    // decimals. A result of 0 leaves the field empty.
    EXPECT_EQ(formatQtyFromTotal(125.0 / 50), "2.500");
    EXPECT_EQ(formatQtyFromTotal(0), "");
    // Amounts get two decimals unless they are whole, and a quantity from the scale is written
    // without trailing zeros.
    EXPECT_EQ(formatAmount(12.5), "12.50");
    EXPECT_EQ(formatAmount(12), "12");
    EXPECT_EQ(formatQtyFromScale(1.25), "1.25");

    // The factor belongs to the unit shown on the page, and the reading is converted into it: 1.25
    // kg at 0.001 gives 1250, and 500 g at 1 gives 0.5. An empty filled text means that the field
    // is left alone.
    struct Reading {
        const char* text;
        double factor;
        const char* filled;
    } readings[] = {
        {"001.250 kg", 1, "1.25"},    {"001.250 kg", 0.001, "1250"}, {"500 g", 1, "0.5"},
        {"500 g", 0.001, "500"},       {"1.5", 1, "1.5"},             {"12", 1, ""},
    };
    for (const Reading& r : readings) {
        // The follower counts zero readings from one call to the next, so each row needs its own.
        ScaleReadingFollower follower;
        const ScaleFieldUpdate update = follower.onReading(r.text, r.factor);
        if (QString::fromUtf8(r.filled).isEmpty()) {
            EXPECT_EQ(update.kind, ScaleFieldUpdate::Kind::keep) << r.text;
        } else {
            EXPECT_EQ(update.text, r.filled) << r.text << " at " << r.factor;
        }
    }
    // Here one follower is kept for all calls. Three zeros leave the field as it is, so a short
    // drop to zero does not wipe an entered weight.
    ScaleReadingFollower zeros;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(zeros.onReading("000.000 kg", 1).kind, ScaleFieldUpdate::Kind::keep);
    EXPECT_EQ(zeros.onReading("000.000 kg", 1).kind, ScaleFieldUpdate::Kind::clear) << "the fourth zero in a row";
    zeros.onReading("000.100 kg", 1);
    EXPECT_EQ(zeros.zeroReadings(), 0) << "another reading starts the count again";
    // This reading clears the field at once, without waiting for repeated readings, while "12" in
    // the table above leaves it unchanged.
    EXPECT_EQ(zeros.onReading("99", 1).kind, ScaleFieldUpdate::Kind::clear);

    // 600 gram are 0.6 kilogram, and with the 1.5 already selected the sum 2.1 exceeds 2. With 500
    // gram the sum is exactly 2.0, which is allowed. The message gives the limit in the base unit.
    EXPECT_EQ(weighMaximumRefusal(2.0, 1.5, 600, 0.001, kAfKg).value_or(""), "Maximum quantity 2 Kg allowed");
    EXPECT_FALSE(weighMaximumRefusal(2.0, 1.5, 500, 0.001, kAfKg));
    EXPECT_TRUE(isScaleUnit("KG"));
    EXPECT_FALSE(isScaleUnit("Piece"));
    EXPECT_TRUE(allowDecimalForQty(afUnit(1, "Bag", 1))) << "a name that merely contains g";
    EXPECT_FALSE(allowDecimalForQty(afUnit(1, "Piece", 1)));
    // Without a unit the quantity is treated as a count, so no decimals are allowed.
    EXPECT_FALSE(allowDecimalForQty(std::nullopt));
}
