/*
 * Checks how a priced cart becomes order lines, stock lines and payments. Amounts are found by a
 * key computed from the cart line, so the first tests fix what may and may not change that key.
 * The build tests then pass the cart with its amounts, bundle child amounts, product details and
 * session to the helper, which returns the lines and writes the numbers it gave back into the
 * cart. The remaining tests cover stock lines, payment fields and the order type.
 */
#include <gtest/gtest.h>

#include "order_fixtures.h"
#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/utils/deep_hash.h"
#include "zt_core/order_creation/order_creation_error.h"
#include "zt_core/order_creation/order_payment_builder.h"
#include "zt_core/order_creation/order_type.h"
#include "zt_core/utils/date_time_utils.h"

using namespace zt_core;
using namespace order_fixtures;

namespace {

// Sub-ids are gathered as doubles so that a whole numbering can be compared in one expectation.
std::vector<double> subIds(const std::vector<NewOrderItem>& items) {
    std::vector<double> out;
    for (const NewOrderItem& i : items) out.push_back(i.orderSubID);
    return out;
}

// Keeps the cart beside its lines because the build changes the cart: the numbers it writes there
// are what a retry relies on.
struct Built {
    std::vector<CartItem> cart;
    std::vector<NewOrderItem> items;
};

// The cart is taken by value, so the caller's cart stays unnumbered and can be compared or built
// again. It is moved into the result only after the lines have been built from it.
Built build(std::vector<CartItem> cart, const LineAmounts& amounts, const BundleChildAmounts& children) {
    const auto s = session();
    ProductAttributeMap attributes{{"101", catalogue()->attributes}};
    auto items = OrderCreationHelper::buildOrderItem(cart, attributes, UserInfo{9, "ravi"}, children, amounts,
                                                     productMap(), *s);
    return {std::move(cart), std::move(items)};
}

}  // namespace

// Amounts are keyed before the build and looked up during it, while lines are being numbered. If a
// number moved the key, a cart numbered by an earlier build would no longer match amounts keyed
// before it.
TEST(LineItemKey, SeparatesLinesThatDifferAndIgnoresTheirNumbers) {
    const CartItem tea = teaLine();
    const qint64 key = lineItemKey(tea);

    CartItem numbered = tea;
    numbered.orderSubId = 4;
    EXPECT_EQ(lineItemKey(numbered), key) << "the order sub-id must not move the key";

    CartItem combo = comboLine();
    const qint64 comboKey = lineItemKey(combo);
    combo.bundle->bundleSubId = 3;
    // A child inside the bundle is numbered as well, since the key of a bundle line also depends
    // on its children.
    combo.bundle->groups[0].cartItem[0].orderSubId = 7;
    EXPECT_EQ(lineItemKey(combo), comboKey) << "bundle numbers must not move the key";

    CartItem otherKot = tea;
    otherKot.kotId = 2;
    CartItem otherKotLine = tea;
    otherKotLine.kotSubId = 1;
    CartItem withModifier = tea;
    withModifier.modifiers = std::vector<SelectedModifier>{modifier(31, "Cheese", 301, 10)};
    CartItem otherBatch = tea;
    otherBatch.batchVariantId = 502;
    CartItem otherChild = comboLine();
    otherChild.bundle->groups[1].cartItem[0].productId = 204;
    for (qint64 other : {lineItemKey(otherKot), lineItemKey(otherKotLine), lineItemKey(withModifier),
                         lineItemKey(otherBatch)}) {
        EXPECT_NE(other, key);
    }
    // Compared with the combo's own key, because the child product is the only difference between
    // these two lines.
    EXPECT_NE(lineItemKey(otherChild), comboKey);
}

// Line amounts sit in a map under this key, so two different lines sharing one would overwrite
// each other's amount. Lines that count as the same must in turn share it, or a lookup would miss.
TEST(LineItemKey, LinesThatAreNotTheSameLineNeverShareAKey) {
    // Pairs that line equality tells apart, and pairs it takes as one line.
    const CartItem tea = teaLine();
    CartItem cheaper = tea;
    cheaper.price = tea.price - 5;
    CartItem warned = tea;
    warned.warningMessage = QStringLiteral("Low stock");
    CartItem invalid = tea;
    invalid.isInvalid = true;
    for (const CartItem* other : {&cheaper, &warned, &invalid}) {
        EXPECT_FALSE(tea.isSameLine(other));
        EXPECT_NE(lineItemKey(*other), lineItemKey(tea));
    }

    // Absent modifiers and an empty list are the same line to isSameLine, so the hash must treat
    // both alike, for the field alone as well as for the whole line.
    CartItem noModifiers = tea;
    noModifiers.modifiers = std::nullopt;
    CartItem emptyModifiers = tea;
    emptyModifiers.modifiers = std::vector<SelectedModifier>{};
    ASSERT_TRUE(noModifiers.isSameLine(&emptyModifiers));
    EXPECT_EQ(lineItemKey(noModifiers), lineItemKey(emptyModifiers));
    EXPECT_EQ(DeepHash::hash(noModifiers.modifiers), DeepHash::hash(emptyModifiers.modifiers));
}

// A line without any batch id, one with 0 and one with -1 must all find the same amount.
TEST(LineItemKey, BatchIdOfZeroOrMinusOneMeansNoBatch) {
    CartItem plain = line(102, "Veg Burger", 1, 120);
    const qint64 key = lineItemKey(plain);
    for (qint64 none : {0, -1}) {
        CartItem c = plain;
        c.batchVariantId = none;
        EXPECT_EQ(lineItemKey(c), key) << none;
    }
    BatchVariant batch;
    batch.id = 501;
    // For a batch entry the key is the batch id itself, 501; its quantity of 2 plays no part.
    EXPECT_EQ(lineItemKey(CartBatchVariant(batch, 2)), 501);
}

// Lines are numbered in cart order, with a bundle's children taking numbers where the bundle
// stands: tea 1, burger 2, children 3 to 5. Bundles count in a sequence of their own, so this one
// is bundle 1.
TEST(OrderCreationHelperBuild, NumbersLinesSplitsBundlesAndKeepsNumbersOnRebuild) {
    const std::vector<CartItem> cart = pricedCart();
    const Built first = build(cart, lineAmounts(cart), childAmounts(cart));

    // The bundle line itself is not sent: tea, burger and three children.
    ASSERT_EQ(first.items.size(), 5u);
    EXPECT_EQ(subIds(first.items), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(first.cart[0].orderSubId, 1);
    EXPECT_EQ(first.cart[1].orderSubId, 2);
    EXPECT_FALSE(first.cart[2].orderSubId.has_value()) << "the bundle line keeps its own number";
    EXPECT_EQ(first.cart[2].bundle->bundleSubId, 1);
    EXPECT_EQ(first.cart[2].bundle->groups[1].cartItem[0].orderSubId, 5);

    for (std::size_t i = 2; i < 5; ++i) {
        const NewOrderItem& child = first.items[i];
        ASSERT_TRUE(child.bundle.has_value());
        EXPECT_EQ(child.bundle->bundleSubID, 1);
        EXPECT_EQ(child.bundle->bundleAppliedQuantity, 2);
        EXPECT_EQ(child.bundle->bundleProductID, 900);
        EXPECT_EQ(child.quantity, 2) << "a child carries the bundle's quantity";
        EXPECT_EQ(child.reportingData->displayQuantityOrdered, 1) << "reported per bundle";
    }
    // The bundle's remark reaches every child, and a child's own remark follows in brackets. Only
    // the wrap has one; the fries show the bundle's remark alone.
    EXPECT_EQ(first.items[2].remarks, "no onion (extra hot)");
    EXPECT_EQ(first.items[3].remarks, "no onion");

    // A retry builds the numbered cart again: the same numbers.
    const Built again = build(first.cart, lineAmounts(first.cart), childAmounts(first.cart));
    EXPECT_EQ(subIds(again.items), subIds(first.items));
    EXPECT_EQ(again.cart[2].bundle->bundleSubId, 1);
}

// Tea and burger hold 1 and 2 and the first bundle holds 1, so numbering goes on from there: its
// children take 3 to 5, the second combo's children 6 to 8 and the lassi 9. The second bundle
// becomes 2.
TEST(OrderCreationHelperBuild, NewLinesAndBundlesContinueAfterTheHighestNumbers) {
    std::vector<CartItem> cart = pricedCart();
    cart[0].orderSubId = 1;
    cart[1].orderSubId = 2;
    cart[2].bundle->bundleSubId = 1;
    // The bundle is numbered but its children are not, so the children must be given numbers while
    // the bundle keeps its own.
    for (auto& g : cart[2].bundle->groups) {
        for (auto& c : g.cartItem) c.orderSubId = std::nullopt;
    }
    CartItem second = comboLine();
    // The ticket is part of the line key. Without this change both combos would have the same key
    // and share one entry in each amount map.
    second.kotId = 3;  // another ticket: another line
    cart.push_back(second);
    cart.push_back(line(104, "Lassi", 1, 60));
    LineAmounts amounts = lineAmounts(cart);
    // Keys are taken once the lines are in their final state; changing a field such as the ticket
    // afterwards would leave these amounts under a key that no line has.
    amounts[lineItemKey(cart[3])] = amount(500, 0, 0, 25);
    amounts[lineItemKey(cart[4])] = amount(60, 0, 0, 3);
    BundleChildAmounts children = childAmounts(cart);
    children[lineItemKey(cart[3])] = children.value(lineItemKey(cart[2]));
    ProductDetailMap products = productMap();
    products["104"] = product(104, "Beverages");
    const auto s = session();
    const auto items =
        OrderCreationHelper::buildOrderItem(cart, {}, std::nullopt, children, amounts, products, *s);
    EXPECT_EQ(subIds(items), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(cart[3].bundle->bundleSubId, 2);
    EXPECT_EQ(items[5].bundle->bundleSubID, 2);
}

// The missing amount belongs to the second line, so the tea before it is valid. It must still come
// out unnumbered, which means a failure may not leave the cart half changed.
TEST(OrderCreationHelperBuild, ALineWithoutItsAmountFailsTheWholeBuild) {
    const std::vector<CartItem> cart = pricedCart();
    LineAmounts amounts = lineAmounts(cart);
    amounts.remove(lineItemKey(cart[1]));
    // The build gets a copy, because the untouched cart is still needed to work out the child
    // amounts.
    std::vector<CartItem> working = cart;
    const auto s = session();
    try {
        OrderCreationHelper::buildOrderItem(working, {}, std::nullopt, childAmounts(cart), amounts, productMap(), *s);
        FAIL() << "a paid line without an amount must not be left out";
    } catch (const OrderCreationError& e) {
        EXPECT_STREQ(e.what(),
                     "Amount detail not found for cart line \"Veg Burger\" (product 102); the order was not built");
    }
    EXPECT_FALSE(working[0].orderSubId.has_value()) << "a failed build numbers nothing";

    // The same for the stock lines of an inventory document.
    EXPECT_THROW(OrderCreationHelper::buildStockItem(cart, amounts), OrderCreationError);
}

// Each fault must stop the build with a message that names the bundle or the line, so the tests
// compare the full text.
TEST(OrderCreationHelperBuild, BundleAndCatalogueFaultsFailWithTheirMessages) {
    const std::vector<CartItem> cart = pricedCart();
    const auto s = session();
    struct Case {
        const char* what;
        std::function<void(LineAmounts&, BundleChildAmounts&, ProductDetailMap&)> breakIt;
        const char* message;
    };
    // The map has one entry, for the one bundle, so removing its last amount leaves two for three
    // children and the counts no longer match. Product 202 is a bundle child, which shows that
    // children are looked up in the product details too.
    const Case cases[] = {
        {"child amounts missing", [](LineAmounts&, BundleChildAmounts& c, ProductDetailMap&) { c.clear(); },
         "Bundle child amount map missing or invalid for bundle 55"},
        {"one child amount short",
         [](LineAmounts&, BundleChildAmounts& c, ProductDetailMap&) { c.begin()->pop_back(); },
         "Bundle child amount map missing or invalid for bundle 55"},
        {"product removed from the catalogue",
         [](LineAmounts&, BundleChildAmounts&, ProductDetailMap& p) { p.erase("202"); },
         "Product details not found for cart line \"Fries\" (product 202); the order was not built"},
    };
    for (const Case& c : cases) {
        // Amounts, children and products are made afresh for each case, so a fault put in by one
        // cannot reach the next.
        LineAmounts amounts = lineAmounts(cart);
        BundleChildAmounts children = childAmounts(cart);
        ProductDetailMap products = productMap();
        c.breakIt(amounts, children, products);
        std::vector<CartItem> working = cart;
        try {
            OrderCreationHelper::buildOrderItem(working, {}, std::nullopt, children, amounts, products, *s);
            ADD_FAILURE() << c.what;
        } catch (const OrderCreationError& e) {
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
    CartItem plain = teaLine();
    // A line without a bundle cannot be split into children, so the call is refused.
    EXPECT_THROW(OrderCreationHelper::buildBundleItem(plain, std::nullopt, {}, nullptr, {}, 0, 0, *s),
                 OrderCreationError);
}

// Modifier prices are multiplied by the burger's quantity of 3: cheese 10 becomes 30 and jalapeno
// 5 becomes 15, together 45. The price of a single one stays in modifierActualPrice.
TEST(OrderCreationHelperBuild, ModifiersArePricedForTheLineQuantity) {
    const std::vector<CartItem> cart = pricedCart();
    const Built built = build(cart, lineAmounts(cart), childAmounts(cart));
    const NewOrderItem& burger = built.items[1];
    ASSERT_TRUE(burger.modifiersList.has_value());
    ASSERT_EQ(burger.modifiersList->size(), 2u);
    EXPECT_EQ((*burger.modifiersList)[0].modifierPrice, 30);
    EXPECT_EQ((*burger.modifiersList)[1].modifierPrice, 15);
    EXPECT_EQ((*burger.modifiersList)[1].modifierActualPrice, 5);
    EXPECT_EQ((*burger.modifiersList)[1].modifierQuantity, 3);
    EXPECT_EQ(burger.toJson()["totalModifierValue"], 45.0);
    // The tea has no modifiers, so the list is absent rather than empty.
    EXPECT_FALSE(built.items[0].modifiersList.has_value());
}

TEST(OrderCreationHelperBuild, UnitConversionCustomItemsAndAttributes) {
    CartItem rice = line(105, "Basmati", 0.5, 90);
    // The third value is the factor to the base unit: 0.5 times 1000 is sent as quantity 500. The
    // reporting data keeps the 0.5 and the unit as sold.
    rice.unit = MeasurementUnit{QStringLiteral("Kilogram"), 3, 1000, 2};
    // A custom item has product id -1 and no entry in the product map, yet the build must accept
    // it and report it as an open item with category -1.
    CartItem custom = line(-1, "Gift Wrap", 1, 25);
    custom.soldIn = 1;
    custom.mrp = 30;
    std::vector<CartItem> cart{rice, custom, teaLine()};
    LineAmounts amounts{{lineItemKey(cart[0]), amount(45, 0, 0, 0)},
                        {lineItemKey(cart[1]), amount(25, 0, 0, 0)},
                        {lineItemKey(cart[2]), amount(100, 0, 0, 5)}};
    ProductDetailMap products = productMap();
    products["105"] = product(105, "Grains");
    // Both products are offered attributes, but only the tea has product groups switched on, so
    // only the tea keeps them.
    ProductAttributeMap attributes{{"101", catalogue()->attributes}, {"105", catalogue()->attributes}};
    const auto s = session();
    const auto items = OrderCreationHelper::buildOrderItem(cart, attributes, std::nullopt, {}, amounts, products, *s);

    EXPECT_EQ(items[0].quantity, 500);
    EXPECT_EQ(items[0].reportingData->displayQuantityOrdered, 0.5);
    EXPECT_EQ(items[0].reportingData->displayUnitID, "3");
    EXPECT_EQ(items[0].reportingData->displayUnitName, "Kilogram");
    EXPECT_FALSE(items[0].reportingData->attributes.has_value()) << "product groups off: attributes dropped";

    const ReportingData& open = *items[1].reportingData;
    EXPECT_EQ(open.categoryID, -1);
    EXPECT_EQ(open.productType, "PRODUCT");
    EXPECT_EQ(open.isOpenItem, true);
    EXPECT_EQ(open.mrp, 30);
    EXPECT_EQ(open.billingUsername, "asha");
    EXPECT_FALSE(open.barcode.has_value());

    const ReportingData& tea = *items[2].reportingData;
    ASSERT_TRUE(tea.attributes.has_value());
    // The attribute is linked to attribute1, where the tea's batch holds "XL"; the value is
    // reported in lower case.
    EXPECT_EQ((*tea.attributes)[0].attibuteValue, "xl");
    EXPECT_EQ((*tea.attributes)[0].toString(), "(attributeID: 4, name: Size, linkedTo: attribute1, attibuteValue: xl)");
    EXPECT_EQ(tea.batchVariantID, 501);
    EXPECT_EQ(tea.timezone, "Asia/Kolkata");
    EXPECT_EQ(tea.incomeHeadID, 14);
}

// Both remarks are trimmed before they are joined, so a blank parent counts as none. When neither
// has text the result is absent, not an empty string.
TEST(OrderCreationHelperBuild, MergeBundleRemarks) {
    const struct {
        std::optional<QString> child, parent, merged;
    } cases[] = {
        {"extra hot", "no onion", "no onion (extra hot)"},
        {std::nullopt, " no onion ", "no onion"},
        {"extra hot", "  ", "extra hot"},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderCreationHelper::mergeBundleRemarks(c.child, c.parent), c.merged);
}

// Stock lines are numbered from 1 in the order given. The unit id comes from the line's unit, and
// a line without a unit gets 1.
TEST(OrderCreationHelperStock, LinesNumberedFromOneWithTheirAmounts) {
    // A line's price is the cost of one base unit, as the engine prices it.
    CartItem sugar = line(110, "Sugar", 4, 45);
    sugar.unit = MeasurementUnit{QStringLiteral("Kilogram"), 3, 1, 3};
    sugar.purchaseOrderSubId = 2;
    CartItem sample = line(111, "Sample", 0, 12);
    CartItem salt = line(112, "Salt", 500, 60);
    // A gram is 0.001 of the base unit, so 60 times 0.001 gives the cost of 0.06 for each gram,
    // and 500 grams make the line's 30.
    salt.unit = MeasurementUnit{QStringLiteral("Gram"), 4, 0.001, 3};
    const std::vector<CartItem> cart{sugar, sample, salt};
    const LineAmounts amounts{{lineItemKey(sugar), amount(180, 5, 0, 9)},
                              {lineItemKey(sample), amount(0, 0, 0, 0)},
                              {lineItemKey(salt), amount(30, 0, 0, 0)}};
    const auto stock = OrderCreationHelper::buildStockItem(cart, amounts);
    ASSERT_EQ(stock.size(), 3u);
    EXPECT_EQ(stock[0].orderSubID, 1);
    EXPECT_EQ(stock[1].orderSubID, 2);
    EXPECT_EQ(stock[0].itemSales, 180);
    EXPECT_EQ(stock[0].costPrice, 45) << "the cost of one, never the cost divided by the quantity";
    EXPECT_EQ(stock[1].itemSales, 12) << "no quantity: the price itself";
    // 500 g at 60 a kilogram: 30 for the line, 0.06 a gram, counted in grams.
    EXPECT_DOUBLE_EQ(stock[2].itemSales, 30);
    EXPECT_DOUBLE_EQ(stock[2].costPrice, 0.06);
    EXPECT_EQ(stock[2].quantity, 500);
    EXPECT_EQ(stock[2].unitID, 4);
    EXPECT_EQ(stock[0].unitID, 3);
    EXPECT_EQ(stock[1].unitID, 1);
    // The 9 is the tax passed as the fourth argument of amount, not a sum derived from the 180.
    EXPECT_EQ(stock[0].taxableValue, 9);
    const Json j = stock[0].toJson();
    EXPECT_EQ(j["variantID"], 110);
    EXPECT_EQ(j["newQuantity"], 4.0);
    EXPECT_EQ(j["status"], "APPROVED");
    EXPECT_EQ(j["purchaseOrderSubID"], 2);
    // By alphabet "variantID" would come last, so this also shows that the keys keep the order in
    // which they were added.
    EXPECT_EQ((--j.end()).key(), "purchaseOrderSubID");
}

// The tender is matched without regard to case, as "upi" and "UPI" show, but the payment keeps the
// spelling it was given. A tender with no card type gets empty text, while one with no terminal
// has none at all.
TEST(OrderPaymentBuilderCreate, CardTypeAndTerminalByTenderType) {
    // Fixes the time so that posDate can be compared to the millisecond; it is reset below because
    // the clock is shared between tests.
    DateTimeUtils::setClock([] { return QDateTime(QDate(2026, 12, 15), QTime(10, 15, 30)); });
    const struct {
        const char* tender;
        const char* cardType;
        std::optional<QString> terminal;
    } cases[] = {
        {"upi", "", "EPOS_UPI"},     {"UPI", "", "EPOS_UPI"},       {"card", "CARD_OTHER", "PINELABS"},
        {"Wallet", "WALLET_OTHER", std::nullopt}, {"CASH", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const OrderPayment p = OrderPaymentBuilder::createPayment(c.tender);
        EXPECT_EQ(p.cardType, c.cardType) << c.tender;
        EXPECT_EQ(p.paymentTerminal, c.terminal) << c.tender;
        EXPECT_EQ(p.paymentType, c.tender);
        EXPECT_EQ(p.paymentName, c.tender);
        EXPECT_EQ(p.accountName, "AccountNameHere");
        EXPECT_EQ(p.accountId, 0);
        EXPECT_EQ(p.posDate, "2026-12-15T10:15:30.000");
    }
    DateTimeUtils::setClock(nullptr);
}

// The first two rows differ only in the first flag, so it outranks the sub-type. The second and
// third differ only in the sub-type, so qsr outranks home delivery.
TEST(OrderTypeResolve, FromBillingMode) {
    EXPECT_EQ(resolveOrderTypeForOrderCreation(true, IndustrySubType::qsr, true), "Dine In");
    EXPECT_EQ(resolveOrderTypeForOrderCreation(false, IndustrySubType::qsr, true), "QSR");
    EXPECT_EQ(resolveOrderTypeForOrderCreation(false, IndustrySubType::undefined, true), "Home Delivery");
    EXPECT_EQ(resolveOrderTypeForOrderCreation(false, IndustrySubType::dedododi, false), "Takeaway");
}
