/*
 * Covers a cart line from storage to comparison: its JSON form with modifiers and a bundle, the
 * leniency of each key, the rule for when two lines are the same, and the prices and texts derived
 * from it. The helpers build lines from a bare priced one up to one with nearly everything set,
 * and tests change single fields from there. Identity and money are kept apart throughout:
 * isSameLine and the hashes ignore computed amounts, and copyWith resets them. A batch line has
 * its own, one-sided comparison.
 */
#include <gtest/gtest.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_testing/json_keys.h"

using namespace zt_core;

namespace {

using zt_testing::keysOf;

// Sets the optional product fields explicitly, because an absent one may read back as a default
// and spoil an exact round trip. The comparisons depend on groupId and productId; modifierId and
// name can vary without making another choice.
SelectedModifier modifier(qint64 groupId, qint64 modifierId, qint64 productId, const QString& name, double price) {
    SelectedModifier m;
    m.group = ModifierGroup{groupId, "Toppings", 0, 3};
    m.modifier = ModifierInfo{modifierId, name, "", true, "ADDON"};
    m.product.id = productId;
    m.product.name = name;
    m.product.price = price;
    m.product.taxIds = QStringList{"1"};
    m.product.chargeIds = QStringList{};
    m.product.priceIncludesTaxes = false;
    m.product.isProductGroupEnabled = false;
    m.product.productType = QStringLiteral("NORMAL");
    m.product.enableLowStockAlert = false;
    m.product.hasModifier = false;
    m.product.allowVariablePricing = false;
    m.product.sellOnStore = 1;
    return m;
}

// The smallest usable line: no modifiers, bundle, batch variant or actual price. Tests add just
// the part they are about.
CartItem pricedLine(qint64 productId, double price) {
    CartItem c;
    c.productId = productId;
    c.name = QStringLiteral("Item %1").arg(productId);
    c.qty = 1;
    c.price = price;
    c.taxIds = {"1"};
    return c;
}

// Total and subtotal are equal, and the single tax line has no base, because a base would be lost
// in JSON and the amounts would no longer compare equal after reading.
AmountDetail money(double total) {
    return AmountDetail({.total = total, .subtotal = total, .taxes = {CalculatedTax{1, 2, "GST", 0.5, 5, "GST 5%",
                                                                                   "GST", std::nullopt, false}}});
}

// Gives nearly every stored field a distinct value, so that a key that is dropped or mixed up with
// its neighbour shows in the round trip. When a field is added to the cart line, it should be set
// here as well.
CartItem fullLine() {
    CartItem c = pricedLine(501, 120);
    c.image = "img/501.png";
    c.qty = 2.5;
    c.actualPrice = 130;
    c.soldIn = 3;
    c.soldInValue = "Kilogram";
    c.chargeIds = {"4"};
    c.batchVariantId = 9001;
    c.priceIncludesTaxes = true;
    c.unit = MeasurementUnit{"Kilogram", 3, 1000, 1};
    c.baseUnit = MeasurementUnit{"Gram", 1, 1, 1};
    c.modifiers = std::vector<SelectedModifier>{modifier(10, 11, 601, "extra CHEESE", 20),
                                                modifier(10, 12, 602, "olives", 15)};
    c.bundleMeta = CartBundleMeta{5, "Mains", 70, "Combo"};

    SelectedBundle bundle;
    bundle.info = BundleInfo{70, "Combo", 299, true, 1, 250, 350, false, true, true};
    SelectedBundleGroup group;
    group.groupName = "Mains";
    group.groupId = 5;
    // A child as a stored bundle holds it (absent texts already read back as
    // empty), so the whole line's round trip is exact.
    CartItem child = CartItem::fromJson(pricedLine(801, 150).toJson());
    child.actualPrice = 150;
    child.amountDetail = money(157.5);
    group.cartItem = {child};
    bundle.groups = {group};
    bundle.amountDetail = money(299);
    // Keyed by the child's product id, 801, which JSON can only hold as the text key "801".
    bundle.eachCartAmount = {{801, money(157.5)}};
    bundle.bundleSubId = 2.0;
    c.bundle = bundle;

    c.allowVariablePricing = true;
    // Read from JSON, as a cart line's variant always is: its texts are "" rather than null.
    c.batchVariant = BatchVariant::fromJson(Json{{"id", 9001}, {"productId", 501}, {"name", "Lot 7"}, {"sellingPrice", 120},
                                                 {"expiryDate", "2027-01-31"}, {"attribute1", "Red"}});
    c.purchaseOrderSubId = 44;
    c.piNumber = "PI-9";
    c.orderSubId = 3.0;
    c.salesOrderId = "SO-1";
    c.fulfillmentId = "F-2";
    c.mrp = 140;
    c.categoryId = 21;
    c.brandId = 22;
    c.kotId = 23;
    c.kotSubId = 24;
    c.subCategoryId = 25;
    c.incomeHead = "Sales";
    c.manufacturerID = 26;
    c.hsnCode = "1006";
    c.itemStatus = "PREPARING";
    c.remarks = "no onion";
    c.amountDetail = money(345.6);
    return c;
}

}  // namespace

TEST(SaleCartItem, RoundTripWithModifiersAndABundle) {
    const CartItem original = fullLine();
    // Every key is listed in its written order, so adding, renaming or moving one fails here.
    const Json j = original.toJson();
    EXPECT_EQ(keysOf(j),
              (std::vector<std::string>{"productId", "name", "image", "qty", "price", "actualPrice", "soldIn",
                                        "soldInValue", "priceIncludesTaxes", "taxIds", "chargeIds", "batchVariantId",
                                        "unit", "baseUnit", "modifiers", "bundleMeta", "bundle",
                                        "allowVariablePricing", "batchVariant", "purchaseOrderSubID", "piNumber",
                                        "orderSubId", "salesOrderId", "fulfillmentId", "mrp", "categoryId", "brandId",
                                        "kotId", "kotSubId", "subCategoryId", "incomeHead", "manufacturerID",
                                        "amountDetail", "itemStatus", "hsnCode", "remarks"}));
    EXPECT_EQ(keysOf(j["modifiers"][0]), (std::vector<std::string>{"group", "modifier", "batchVariantId", "product"}));
    // sellOnStore is not among the product's keys, so the value seen after reading comes from the
    // reader's default.
    EXPECT_EQ(keysOf(j["modifiers"][0]["product"]),
              (std::vector<std::string>{"id", "categoryId", "subCategoryId", "brandId", "name", "price", "costPrice",
                                        "mrp", "taxIds", "chargeIds", "priceIncludesTaxes", "isProductGroupEnabled",
                                        "measurement", "productType", "image", "sku", "enableLowStockAlert",
                                        "inventory", "hasModifier", "isDynamicPricing", "inventoryBehaviourOnSales",
                                        "allowVariablePricing", "stockAttributeIds", "incomeHead", "manufacturerID"}));
    EXPECT_EQ(keysOf(j["bundle"]),
              (std::vector<std::string>{"info", "groups", "amountDetail", "bundleSubId", "eachCartAmount"}));
    EXPECT_EQ(j["bundle"]["eachCartAmount"]["801"]["total"], 157.5);
    // The dump tells the number kinds apart: a quantity may have a fraction, while soldIn must be
    // written as 3 and not 3.0.
    EXPECT_EQ(j["qty"].dump(), "2.5");
    EXPECT_EQ(j["soldIn"].dump(), "3");

    // Goes through text rather than handing over the Json object, so the parser's number kinds are
    // tested as well.
    const CartItem back = CartItem::fromJson(Json::parse(j.dump()));
    EXPECT_EQ(back.toJson(), j);
    // Compared on its own because isSameLine does not look at the money.
    EXPECT_EQ(back.amountDetail, original.amountDetail);
    ASSERT_TRUE(back.bundle.has_value());
    EXPECT_EQ(back.bundle->eachCartAmount, original.bundle->eachCartAmount);
    EXPECT_EQ(back.bundle->cartItems().size(), 1u);
    // Not stored; 1 is what the reader fills in, and the helper uses the same value.
    EXPECT_EQ(back.modifiers->at(0).product.sellOnStore, 1);
    // Asked from both sides, since the comparison need not be symmetric for every kind of line.
    EXPECT_TRUE(back.isSameLine(&original));
    EXPECT_TRUE(original.isSameLine(&back));
}

TEST(SaleCartItem, AbsentActualPriceStaysAbsent) {
    CartItem withModifier = pricedLine(1, 100);
    withModifier.modifiers = std::vector<SelectedModifier>{modifier(1, 2, 3, "Dip", 10)};
    const Json written = withModifier.toJson();
    EXPECT_TRUE(written["actualPrice"].is_null());

    Json missing = written;
    missing.erase("actualPrice");
    // Covers both ways of having no value: an explicit null and a missing key.
    for (const Json& doc : {written, missing}) {
        const CartItem back = CartItem::fromJson(doc);
        EXPECT_FALSE(back.actualPrice.has_value());
        EXPECT_EQ(back.cartAmount(), 110);  // the price stands for it, not 0
    }
    // A stored 0 is a real price and must stay distinct from an absent one, which falls back to
    // the normal price.
    Json zero = written;
    zero["actualPrice"] = 0;
    EXPECT_EQ(CartItem::fromJson(zero).actualPrice, 0.0);
    zero["actualPrice"] = "95.5";
    EXPECT_EQ(CartItem::fromJson(zero).actualPrice, 95.5);
    // Text that is not a number reads as absent, not as 0, so the normal price applies again.
    zero["actualPrice"] = "n/a";
    EXPECT_FALSE(CartItem::fromJson(zero).actualPrice.has_value());
}

TEST(SaleCartItem, ReadingRulesOfSingleKeys) {
    Json doc = pricedLine(7, 10).toJson();
    doc.erase("soldIn");
    // The key is matched by exact case: with "Id" in place of "ID" the 12 is ignored and -1
    // results.
    doc["purchaseOrderSubId"] = 12;
    doc.erase("purchaseOrderSubID");
    doc["bundleMeta"] = "not an object";
    doc["allowVariablePricing"] = "true";
    doc["batchVariantId"] = "abc";
    doc["categoryId"] = 12.9;
    // Entries that are not objects are skipped, so one modifier of three remains.
    doc["modifiers"] = Json::array({nullptr, 5, modifier(1, 2, 3, "Dip", 10).toJson()});
    doc["priceIncludesTaxes"] = "1";
    const CartItem c = CartItem::fromJson(doc);
    // A missing soldIn gives -1, whereas a stored 0 further down becomes 1.
    EXPECT_EQ(c.soldIn, -1);
    EXPECT_EQ(c.purchaseOrderSubId, -1);
    EXPECT_FALSE(c.bundleMeta.has_value());
    // The two flags differ: the text "true" does not switch this one on, while "1" does switch on
    // priceIncludesTaxes.
    EXPECT_FALSE(c.allowVariablePricing);
    // Unreadable text gives 0, but a missing key leaves the variant id absent, as checked below.
    EXPECT_EQ(c.batchVariantId, 0);
    // The fraction is cut off, not rounded: 12.9 becomes 12.
    EXPECT_EQ(c.categoryId, 12);
    ASSERT_EQ(c.modifiers->size(), 1u);
    EXPECT_TRUE(c.priceIncludesTaxes);
    EXPECT_EQ(c.piNumber, "");  // absent texts come back empty
    EXPECT_FALSE(c.image.has_value());

    doc["soldIn"] = 0;
    doc.erase("modifiers");
    doc.erase("batchVariantId");
    const CartItem d = CartItem::fromJson(doc);
    EXPECT_EQ(d.soldIn, 1);
    // Without the key the list is present but empty. The equality rule treats that the same as no
    // list, so a line still matches after reading.
    EXPECT_TRUE(d.modifiers.has_value() && d.modifiers->empty());
    EXPECT_FALSE(d.batchVariantId.has_value());
}

TEST(SaleCartItem, FailsOnlyOnQuantityPriceAndAmountDetail) {
    const Json good = pricedLine(7, 10).toJson();
    struct Case {
        const char* key;
        Json value;
    };
    // Quantity, price and amounts have no fallback: text, null or an array in their place is an
    // error. A wrong kind elsewhere is mostly replaced by a default.
    for (const Case& c : {Case{"qty", "1"}, Case{"qty", nullptr}, Case{"price", "10"}, Case{"amountDetail", nullptr},
                          Case{"amountDetail", Json::array()}}) {
        Json doc = good;
        doc[c.key] = c.value;
        EXPECT_THROW(CartItem::fromJson(doc), JsonReadError) << c.key << " " << c.value.dump();
    }
    // A missing amountDetail fails just as null does.
    Json noAmount = good;
    noAmount.erase("amountDetail");
    EXPECT_THROW(CartItem::fromJson(noAmount), JsonReadError);
}

TEST(SaleCartItem, LineEqualityRule) {
    const CartItem base = pricedLine(100, 50);
    // Copies the base line and applies one change, so each case differs from the base only in what
    // its name says.
    auto with = [&](auto change) {
        CartItem c = base;
        change(c);
        return c;
    };
    struct Case {
        const char* name;
        CartItem right;
        bool equal;
    };
    // The first case changes four fields at once because none of them may count. The others change
    // one field each, which ties a failure to a single rule.
    const Case cases[] = {
        {"quantity, remarks, KOT and money do not count", with([](CartItem& c) {
             c.qty = 9;
             c.remarks = "hot";
             c.kotId = 4;
             c.amountDetail = AmountDetail::amount(450);
         }),
         true},
        {"batch variant 0 keys by the product", with([](CartItem& c) { c.batchVariantId = 0; }), true},
        {"another batch variant is another line", with([](CartItem& c) { c.batchVariantId = 77; }), false},
        {"another product", with([](CartItem& c) { c.productId = 101; }), false},
        {"a warning message on one side", with([](CartItem& c) { c.warningMessage = "Out of stock"; }), false},
        {"invalid on one side", with([](CartItem& c) { c.isInvalid = true; }), false},
        {"another price", with([](CartItem& c) { c.price = 55; }), false},
        {"an empty modifier list is no modifiers",
         with([](CartItem& c) { c.modifiers = std::vector<SelectedModifier>{}; }), true},
        {"a modifier on one side",
         with([](CartItem& c) { c.modifiers = std::vector<SelectedModifier>{modifier(1, 2, 3, "Dip", 0)}; }), false},
        {"a bundle on one side", with([](CartItem& c) { c.bundle = SelectedBundle{}; }), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base.isSameLine(&c.right), c.equal) << c.name;
        // Two plain product lines must agree whichever side asks.
        EXPECT_EQ(c.right.isSameLine(&base), c.equal) << c.name << " (reversed)";
    }
    EXPECT_FALSE(base.isSameLine(nullptr));
    // The hash is the batch variant id if there is one, else the product id. It ignores the price,
    // so lines that are not the same may still share a hash.
    EXPECT_EQ(base.hashCode(), 100u);
    EXPECT_EQ(with([](CartItem& c) { c.batchVariantId = 77; }).hashCode(), 77u);
}

TEST(SaleCartItem, ModifiersAndBundlesCompareByIdentityFields) {
    CartItem left = pricedLine(100, 50);
    CartItem right = left;
    left.modifiers = std::vector<SelectedModifier>{modifier(1, 2, 3, "Dip", 10)};
    // Only the group and the product of the choice count; the modifier's id, name and price differ
    // here without effect.
    right.modifiers = std::vector<SelectedModifier>{modifier(1, 9, 3, "Renamed", 12)};  // same product and group
    EXPECT_TRUE(left.isSameLine(&right));
    right.modifiers = std::vector<SelectedModifier>{modifier(8, 2, 3, "Dip", 10)};  // another group
    EXPECT_FALSE(left.isSameLine(&right));

    SelectedBundle a;
    a.info.bundleId = 70;
    SelectedBundleGroup g{"Mains", 5, {pricedLine(801, 150)}};
    a.groups = {g};
    SelectedBundle b = a;
    // Changes nothing but the amounts, so both equality and hash must stay the same.
    b.amountDetail = AmountDetail::amount(10);  // money does not count
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hashCode(), b.hashCode());
    b.info.bundleId = 71;
    EXPECT_FALSE(a == b);
    // Starts again from a copy, so that the child's product is the only difference left.
    b = a;
    b.groups[0].cartItem[0].productId = 802;
    EXPECT_FALSE(a == b);
}

// The result depends on which side is asked. A batch line accepts a product line with the same
// variant, but among batch lines only the very same object matches. Code that searches a cart must
// therefore mind which line it calls isSameLine on.
TEST(SaleCartItem, BatchLineEqualsAProductLineButNotTheOtherWayRound) {
    BatchVariant batch;
    batch.id = 9001;
    batch.sellingPrice = 120;
    const CartBatchVariant batchLine(batch, 2);
    CartItem productLine = pricedLine(501, 120);
    productLine.batchVariantId = 9001;

    EXPECT_TRUE(batchLine.isSameLine(&productLine));
    EXPECT_FALSE(productLine.isSameLine(&batchLine));
    const CartBatchVariant twin(batch, 2);
    EXPECT_FALSE(batchLine.isSameLine(&twin));  // only the same object
    EXPECT_TRUE(batchLine.isSameLine(&batchLine));
    // The batch's selling price for one unit; the quantity of 2 is not multiplied in.
    EXPECT_EQ(batchLine.cartAmount(), 120);
    EXPECT_EQ(batchLine.copyWith(999.0, 5.0).qty, 5);
    // The amount still comes from the batch, so the 999 passed to copyWith does not show in it.
    EXPECT_EQ(batchLine.copyWith(999.0).cartAmount(), 120);
}

TEST(SaleCartItem, DerivedValues) {
    CartItem c = pricedLine(1, 100);
    EXPECT_EQ(c.modifierSummary(), "");
    EXPECT_EQ(c.modifierPrice(), 0);
    c.modifiers = std::vector<SelectedModifier>{modifier(1, 2, 3, "extra CHEESE", 20), modifier(1, 4, 5, "x", 15),
                                                modifier(1, 6, 7, "y", 5)};
    // The first name in title case, then a count of the others: three modifiers give "+2 more".
    EXPECT_EQ(c.modifierSummary(), "Extra Cheese +2 more");
    // 20 + 15 + 5 = 40, which is added to the price of 100 for both amounts below.
    EXPECT_EQ(c.modifierPrice(), 40);
    EXPECT_EQ(c.perItemPrice(), 140);
    EXPECT_EQ(c.cartAmount(), 140);
    c.actualPrice = 90;
    // Once set, the actual price takes the place of the price, and modifiers still come on top: 90
    // + 40.
    EXPECT_EQ(c.cartAmount(), 130);
    // With one modifier left there is no "more" suffix.
    c.modifiers->resize(1);
    EXPECT_EQ(c.modifierSummary(), "Extra Cheese");
}

TEST(SaleCartItem, CopyWithKeepsWhatIsNotGivenAndDropsTheMoney) {
    CartItem priced = fullLine();
    priced.warningMessage = "Price changed";
    // Only the quantity is named; all other fields come from the source. The amounts belonged to
    // the old quantity and start again at zero, so they have to be worked out anew.
    const CartItem copy = priced.copyWith({.qty = 3});
    EXPECT_EQ(copy.qty, 3);
    EXPECT_EQ(copy.amountDetail, AmountDetail::zero());
    EXPECT_EQ(copy.warningMessage, "Price changed");
    EXPECT_EQ(copy.remarks, priced.remarks);
    EXPECT_EQ(copy.bundle, priced.bundle);

    // Leaving warningMessage out means keeping it, so removing it takes its own flag, and that
    // flag wins over a text given at the same time.
    EXPECT_FALSE(priced.copyWith({.clearWarningMessage = true, .warningMessage = "ignored"}).warningMessage);
    EXPECT_EQ(priced.copyWith({.warningMessage = "New"}).warningMessage, "New");
    const CartItem repriced = priced.copyWith({.actualPrice = 99, .isInvalid = true, .price = 98, .remarks = "r"});
    EXPECT_EQ(repriced.actualPrice, 99);
    EXPECT_TRUE(repriced.isInvalid);
    EXPECT_EQ(repriced.price, 98);
    EXPECT_EQ(repriced.remarks, "r");
}

TEST(SaleSelectedModifier, MatchesGroupsModifiersAndOfferedPairs) {
    const SelectedModifier m = modifier(10, 11, 601, "Cheese", 20);
    // Against a group only the id matters, so another name and other limits still match.
    EXPECT_TRUE(m == (ModifierGroup{10, "Other name", 0, 0}));
    EXPECT_FALSE(m == (ModifierGroup{12, "Toppings", 0, 3}));
    // Against modifier details, too, the id alone decides.
    EXPECT_TRUE(m == (ModifierInfo{11, "", "", false, ""}));
    ModifierProduct offered;
    offered.modifier.id = 11;
    offered.product.id = 601;
    EXPECT_TRUE(m == offered);
    // An offered pair must match in both ids: modifier 11 is still right, but product 602 is not
    // 601.
    offered.product.id = 602;
    EXPECT_FALSE(m == offered);
    // Equal choices hash alike even when another modifier record carried them.
    const SelectedModifier sameChoice = modifier(10, 99, 601, "Cheese again", 25);
    ASSERT_TRUE(m == sameChoice);
    EXPECT_EQ(m.hashCode(), sameChoice.hashCode());
    // The group goes into the hash, so the same product chosen in another group hashes differently
    // here.
    EXPECT_NE(m.hashCode(), modifier(12, 11, 601, "Cheese", 20).hashCode());
}

TEST(SaleSelectedModifier, ReadsMissingPartsAsEmpty) {
    // Only the product is given, and its sku is a number, which reads as the text "77".
    const SelectedModifier m = SelectedModifier::fromJson(Json{{"product", Json{{"price", 12.5}, {"sku", 77}}}});
    // A missing variant is -1 here, whereas a cart line leaves it absent.
    EXPECT_EQ(m.batchVariantId, -1);
    EXPECT_EQ(m.group.groupId, 0);
    EXPECT_EQ(m.product.id, 0);
    EXPECT_EQ(m.product.price, 12.5);
    EXPECT_EQ(m.product.sku, "77");
    EXPECT_FALSE(m.product.image.has_value());
    EXPECT_EQ(m.product.measurement.soldInValue, "Piece");
    EXPECT_EQ(m.product.measurement.soldIn, 1);
    EXPECT_EQ(m.product.sellOnStore, 1);
    // Tax ids must be a list; a comma-separated text is refused, not split.
    EXPECT_THROW(SelectedModifier::fromJson(Json{{"product", Json{{"taxIds", "1,2"}}}}), JsonReadError);
}

TEST(SaleSelectedBundle, ReadsTolerantlyWhereTheStoredFormMayVary) {
    // Mixes broken and partial entries: the 5 among the groups and the null child are skipped,
    // while the group without an id is kept with id 0.
    const SelectedBundle b = SelectedBundle::fromJson(
        Json{{"groups", Json::array({5, Json{{"groupName", "Sides"}, {"cartItem", Json::array({nullptr})}}})},
             {"eachCartAmount", Json{{"x", Json{{"total", 1.5}}}, {"12", Json::object()}}}});
    EXPECT_EQ(b.info.bundleId, 0);
    ASSERT_EQ(b.groups.size(), 1u);
    EXPECT_EQ(b.groups[0].groupId, 0);
    EXPECT_TRUE(b.groups[0].cartItem.empty());
    EXPECT_EQ(b.amountDetail, AmountDetail::zero());
    ASSERT_EQ(b.eachCartAmount.size(), 2u);
    // The key "x" is not a number, so its amount lands under 0 and is not lost.
    EXPECT_EQ(b.eachCartAmount.at(0).total(), 1.5);
    EXPECT_EQ(b.eachCartAmount.at(12), AmountDetail::zero());
    // Leniency ends at the containers: groups must be a list and each amount an object, otherwise
    // reading fails.
    EXPECT_THROW(SelectedBundle::fromJson(Json{{"groups", "x"}}), JsonReadError);
    EXPECT_THROW(SelectedBundle::fromJson(Json{{"eachCartAmount", Json{{"1", 2}}}}), JsonReadError);

    // 4.7 is cut to 4 and the price is accepted as text, but the number 1 does not count as true
    // for setAsDefault.
    const BundleInfo info = BundleInfo::fromJson(Json{{"bundleId", 4.7}, {"bundlePrice", "199.5"}, {"setAsDefault", 1}});
    EXPECT_EQ(info.bundleId, 4);
    EXPECT_EQ(info.bundlePrice, 199.5);
    EXPECT_FALSE(info.setAsDefault);
}
