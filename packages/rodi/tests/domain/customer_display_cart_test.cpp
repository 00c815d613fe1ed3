// The cart as the customer display is told it: the lines of a cart state,
// their values before and after pricing, modifier names, bundle choices, the
// sale's customer, the total, and what a switched-off or latched display does.

#include <functional>

#include <gtest/gtest.h>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customer_display/customer_display_cart.h"
#include "rodi/domain/customer_display/customer_display_choices.h"

namespace rodi {
namespace {

// The tests build cart states and choice snapshots by hand, push them into a fresh display service
// and read back the screen and figures it holds. Conversion functions turn cart lines, modifiers
// and bundles into the plain values the customer reads, and the service decides which screen shows
// them. What it shows depends on the order of the calls: a success latches the screen until
// welcome is entered, and leaving a screen leads back to what lies behind it. A line whose total
// is left at 0 stands for one that has not been priced, and its value is then worked out from
// price and quantity.
zt_core::CartItem line(const char* name, double qty, double price, double total = 0) {
    zt_core::CartItem item;
    item.name = QString::fromUtf8(name);
    item.qty = qty;
    item.price = price;
    // Always 5 above the price, so that the two cannot be mixed up unnoticed: a Coffee at 40 must
    // arrive with an mrp of 45.
    item.mrp = price + 5;
    zt_core::AmountDetail::Fields f;
    f.total = total;
    item.amountDetail = zt_core::AmountDetail(f);
    return item;
}

// Name and price are put on the product, while the modifier part and the group stay at their
// defaults. Tests that need ids fill those in themselves.
zt_core::SelectedModifier modifier(const char* name, double price) {
    zt_core::SelectedModifier m;
    m.product.name = QString::fromUtf8(name);
    m.product.price = price;
    return m;
}

// The first list becomes the unsent lines and the second the lines already sent to the kitchen.
// Both lists are taken by value because their items are moved into the state.
cart::CartState stateOf(std::vector<zt_core::CartItem> news, std::vector<zt_core::CartItem> sent = {},
                        std::optional<zt_core::SelectedCustomer> customer = std::nullopt) {
    cart::CartItemState state;
    for (auto& item : news) state.items->push_back(cart::lineOf(std::move(item)));
    for (auto& item : sent) state.existingKotItems.push_back(cart::lineOf(std::move(item)));
    state.customer = std::move(customer);
    return state;
}

}  // namespace

TEST(CustomerDisplayCart, LinesCarryTheirValueModifierNamesAndBundleChoices) {
    // The unit price is 40 + 10 + 3 + 15 = 68, and two of them make 136. The modifier without a
    // name is left out of the text, but its 3 still counts towards the price.
    zt_core::CartItem coffee = line("Coffee", 2, 40);  // not priced yet
    coffee.modifiers = std::vector<zt_core::SelectedModifier>{modifier("Oat Milk", 10), modifier("", 3),
                                                              modifier("Extra Shot", 15)};
    // The price is 90 but the priced total is 94.5. The total must win as soon as there is one.
    zt_core::CartItem priced = line("Sandwich", 1, 90, 94.5);

    zt_core::CartItem combo = line("Combo", 1, 250, 250);
    zt_core::SelectedBundle bundle;
    zt_core::SelectedBundleGroup drinks;
    // The quantity and the two modifiers check the format of a choice: the count, the name, then
    // the modifier names in brackets.
    zt_core::CartItem cola = line("Cola", 2, 0);
    cola.modifiers = std::vector<zt_core::SelectedModifier>{modifier("Ice", 0), modifier("Lemon", 0)};
    // A name of blanks only is shown as a dash. A quantity with a fraction gets two decimals, so
    // 1.5 reads 1.50, while whole ones get none.
    drinks.cartItem = {cola, line("   ", 1.5, 0)};
    zt_core::SelectedBundleGroup mains;
    mains.cartItem = {line("Burger", 1, 0)};
    // The choices come out as one flat list in the order of the groups, so both drinks stand
    // before the burger and the group names are not shown.
    bundle.groups = {drinks, mains};
    combo.bundle = bundle;

    const auto lines = customerCartLinesOf({std::make_shared<zt_core::CartItem>(coffee),
                                            std::make_shared<zt_core::CartItem>(priced),
                                            std::make_shared<zt_core::CartItem>(combo)});
    // Fatal, because the loop uses the same index for the lines and for the three expected rows.
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char* name;
        double qty;
        double mrp;
        double value;
        const char* modifiers;
        std::vector<QString> bundleItems;
    } expected[] = {
        // Unit price with the modifiers' (28) times the quantity.
        {"Coffee", 2, 45, 136, "Oat Milk, Extra Shot", {}},
        {"Sandwich", 1, 95, 94.5, "", {}},
        {"Combo", 1, 255, 250, "",
         {QStringLiteral("2\u00D7 Cola (Ice, Lemon)"), QStringLiteral("1.50\u00D7 \u2014"), QStringLiteral("1\u00D7 Burger")}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(lines[i].name, QString::fromUtf8(e.name)) << i;
        EXPECT_DOUBLE_EQ(lines[i].qty, e.qty) << i;
        EXPECT_DOUBLE_EQ(lines[i].mrp, e.mrp) << i;
        EXPECT_DOUBLE_EQ(lines[i].lineValue, e.value) << i;
        EXPECT_EQ(lines[i].modifiers, QString::fromUtf8(e.modifiers)) << i;
        EXPECT_EQ(lines[i].bundleItems, e.bundleItems) << i;
    }
    // The display's JSON keys, in their order.
    const std::string json = R"j({"name":"Combo","qty":1.0,"mrp":255.0,"lineValue":250.0,"modifiers":"","bundleItems":)j"
                             R"j(["2× Cola (Ice, Lemon)","1.50× —","1× Burger"]})j";
    // The whole text is compared, so renaming a key, moving it or writing a whole number without
    // its ".0" fails here. The signs in the bundle texts must stay plain UTF-8 and not become
    // escapes.
    EXPECT_EQ(lines[2].toJson().dump(), json);
}

TEST(CustomerDisplayCart, PushesShowTheCartItsCustomerAndTotal) {
    using Screen = CustomerDisplayService::Screen;
    CustomerDisplayService display;
    zt_core::SelectedCustomer asha;
    asha.firstName = QStringLiteral("Asha Rao");
    asha.phone = QStringLiteral("9811100022");
    // Two unsent lines and one sent line. The sent Soup has a priced total of 63 against a price
    // of 60, so the sum below shows which of the two was used.
    const cart::CartState full = stateOf({line("Tea", 2, 20), line("Bun", 1, 15)}, {line("Soup", 1, 60, 63)}, asha);

    // Switched off: the state still follows the sale, so that a switch-on
    // shows it; an emptied cart then welcomes, the customer staying.
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::cart);
    EXPECT_EQ(display.cart().size(), 3u);
    EXPECT_TRUE(display.customer());
    // An empty state carries no customer, yet it clears only the lines and the screen.
    pushCartFromState(cart::CartEmptyState{}, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::welcome);
    EXPECT_TRUE(display.cart().empty());

    display.setEnabled(true);
    // The state is pushed again because the empty cart has just cleared the lines. Enabling the
    // display does not bring them back.
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::cart);
    ASSERT_EQ(display.cart().size(), 3u);
    EXPECT_EQ(display.cart()[0].name, QStringLiteral("Soup")) << "the sent lines first";
    // Soup counts with its total of 63, Tea with 2 times 20 and Bun with 15, which makes 118.
    EXPECT_DOUBLE_EQ(display.cartTotal(), 63 + 40 + 15) << "the lines' values without a priced total";
    // Without any payment taken, the amount due is the whole total.
    EXPECT_DOUBLE_EQ(display.amountDue(), display.cartTotal());
    ASSERT_TRUE(display.customer());
    EXPECT_EQ(*display.customer(), (CustomerDisplayCustomer{QStringLiteral("Asha Rao"), QStringLiteral("9811100022")}));

    // The priced view's total wins over the lines' sum (order discount, charges).
    cart::CalculateCartState priced;
    zt_core::AmountDetail::Fields f;
    // Differs from the 118 of the lines on purpose, so the next check can tell which figure was
    // shown.
    f.total = 101.25;
    priced.amountDetail = zt_core::AmountDetail(f);
    pushCartFromCalculated(full, priced, display);
    EXPECT_DOUBLE_EQ(display.cartTotal(), 101.25);
    EXPECT_TRUE(display.cartTotalKnown());
    // A cart the engines refuse keeps the last good figures: no total is sent
    // until it is priced again.
    priced.pricingError = QStringLiteral("refused");
    pushCartFromCalculated(full, priced, display);
    EXPECT_EQ(display.screen(), Screen::cart);
    // The lines are still shown during a pricing error. Only the figure that could be wrong is
    // withheld.
    EXPECT_EQ(display.cart().size(), 3u);
    // The flag separates an unknown total from a real 0, since the total itself reads 0 in both
    // cases.
    EXPECT_FALSE(display.cartTotalKnown());
    EXPECT_DOUBLE_EQ(display.cartTotal(), 0);
    // The amounts were never removed from the state, so clearing the error is enough to bring
    // 101.25 back.
    priced.pricingError.reset();
    pushCartFromCalculated(full, priced, display);
    EXPECT_TRUE(display.cartTotalKnown());
    EXPECT_DOUBLE_EQ(display.cartTotal(), 101.25);

    // A sale without a customer clears the display's.
    pushCartFromState(stateOf({line("Tea", 1, 20)}), std::nullopt, display);
    // The customer follows each cart that has lines, so a sale without one must not go on showing
    // the last sale's name.
    EXPECT_FALSE(display.customer());

    // Latched on a success: the cart stays, the customer still follows.
    display.notifySuccess(101.25);
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::success);
    // One is the single Tea pushed before the success. The three lines of this push are ignored
    // while the latch holds.
    EXPECT_EQ(display.cart().size(), 1u);
    // The push before the success had cleared the customer, so this one can only have come from
    // the push made while latched.
    EXPECT_TRUE(display.customer());
    // Entering welcome releases the latch, and it also drops the lines and the total. The next
    // sale then starts from an empty cart.
    display.enterWelcome();
    EXPECT_TRUE(display.cart().empty());
    EXPECT_DOUBLE_EQ(display.cartTotal(), 0);
    EXPECT_TRUE(display.customer()) << "the welcome screen keeps the customer";
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::cart);

    // An emptied cart: the welcome screen, total 0; the loyalty screen's
    // exit then finds no lines either.
    pushCartFromState(cart::CartEmptyState{}, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::welcome);
    EXPECT_TRUE(display.cart().empty());
    EXPECT_DOUBLE_EQ(display.cartTotal(), 0);
    // Leaving the loyalty screen chooses between cart and welcome by whether there are lines. The
    // cart was emptied just before, so it must not open an empty cart screen.
    display.pushLoyalty({});
    display.exitLoyalty();
    EXPECT_EQ(display.screen(), Screen::welcome);
    // The same steps with lines present lead to the cart, so the exit looks at the current lines
    // and does not go to a fixed screen.
    pushCartFromState(full, std::nullopt, display);
    display.pushLoyalty({});
    display.exitLoyalty();
    EXPECT_EQ(display.screen(), Screen::cart) << "back to the pushed cart";
}

}  // namespace rodi

namespace rodi {
namespace {

// The total of 230 is written by hand as 200 plus 30 for the Olives. The service stores snapshots
// as they are given and adds up nothing.
CustomerModifierSnapshot pizzaAddOns() {
    CustomerModifierSnapshot s;
    s.productName = QStringLiteral("Pizza");
    s.productPrice = 200;
    s.totalPrice = 230;
    s.groups = {{QStringLiteral("Toppings"), 0, 2, {{QStringLiteral("Olives"), 30, true, true}}}};
    return s;
}

// The active group carries the same name as the only group. Both snapshots have every level
// filled, so a lost field shows up when they are compared whole.
CustomerBundleSnapshot comboChoice() {
    CustomerBundleSnapshot s;
    s.bundleName = QStringLiteral("Lunch Combo");
    s.basePrice = 250;
    s.totalPrice = 250;
    s.activeGroupName = QStringLiteral("Mains");
    s.groups = {{QStringLiteral("Mains"), 1, 1, {{QStringLiteral("Pizza"), 200, false, 1, true, QStringLiteral("Olives")}}}};
    return s;
}

}  // namespace

TEST(CustomerDisplayCart, AddOnAndBundleScreensComeAndGoByWhatIsBehindThem) {
    using Screen = CustomerDisplayService::Screen;
    using Op = std::function<void(CustomerDisplayService&)>;
    // Each step is a function on the service, so a case can list its steps in order and a single
    // loop runs them all.
    const Op pushMod = [](CustomerDisplayService& d) { d.pushModifierSelection(pizzaAddOns()); };
    const Op exitMod = [](CustomerDisplayService& d) { d.exitModifierSelection(); };
    const Op pushBundle = [](CustomerDisplayService& d) { d.pushBundleSelection(comboChoice()); };
    const Op exitBundle = [](CustomerDisplayService& d) { d.exitBundleSelection(); };
    const Op welcome = [](CustomerDisplayService& d) { d.enterWelcome(); };
    const Op success = [](CustomerDisplayService& d) { d.notifySuccess(250); };
    struct Case {
        const char* name;
        bool enabled;
        // What the display is told about the cart when a screen is left. The cases push no real
        // lines, so this answer alone decides between cart and welcome.
        bool cartLines;
        std::vector<Op> ops;
        Screen screen;
        // Whether the snapshot is still held after the last step. That is separate from the
        // screen: add-ons opened over a bundle leave both held, with only the add-ons showing.
        bool modifierShown;
        bool bundleShown;
    };
    const std::vector<Case> cases{
        {"add-ons pushed", true, false, {pushMod}, Screen::modifierSelection, true, false},
        {"add-ons left, empty cart", true, false, {pushMod, exitMod}, Screen::welcome, false, false},
        {"add-ons left, cart with lines", true, true, {pushMod, exitMod}, Screen::cart, false, false},
        {"add-ons inside a bundle go back to it", true, true, {pushBundle, pushMod, exitMod}, Screen::bundleSelection,
         false, true},
        {"bundle pushed", true, false, {pushBundle}, Screen::bundleSelection, false, true},
        {"bundle left, empty cart", true, false, {pushBundle, exitBundle}, Screen::welcome, false, false},
        {"bundle left, cart with lines", true, true, {pushBundle, exitBundle}, Screen::cart, false, false},
        {"bundle left, then add-ons left", true, false, {pushBundle, exitBundle, pushMod, exitMod}, Screen::welcome,
         false, false},
        {"welcome clears both choices", true, true, {pushBundle, pushMod, welcome}, Screen::welcome, false, false},
        {"switched off: the state still follows", false, true, {pushBundle, pushMod}, Screen::modifierSelection,
         true, true},
        {"latched success: pushes ignored", true, true, {success, pushBundle, pushMod}, Screen::success, false, false},
        {"latched success: exits ignored", true, true, {pushBundle, pushMod, success, exitMod, exitBundle},
         Screen::success, true, true},
        {"after the success, welcome opens them again", true, false, {success, welcome, pushMod},
         Screen::modifierSelection, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomerDisplayService display;
        display.setEnabled(c.enabled);
        // A copy for the callback to capture by value, so that the answer does not depend on the
        // case object.
        const bool lines = c.cartLines;
        // Set before the steps run, because the exits ask it at the moment they happen. Leaving
        // the add-ons asks only when no bundle is held behind them.
        display.setCartHasLines([lines] { return lines; });
        // The order is the point of several cases. After a success, pushes are dropped and never
        // stored, whereas exits after it leave both earlier snapshots in place.
        for (const Op& op : c.ops) op(display);
        EXPECT_EQ(display.screen(), c.screen);
        EXPECT_EQ(display.modifierSnapshot().has_value(), c.modifierShown);
        EXPECT_EQ(display.bundleSnapshot().has_value(), c.bundleShown);
    }

    // The snapshots reach the display whole.
    CustomerDisplayService display;
    display.setEnabled(true);
    // The bundle first and the add-ons on top, the way a member of a bundle is customised. Both
    // must still be readable afterwards.
    display.pushBundleSelection(comboChoice());
    display.pushModifierSelection(pizzaAddOns());
    EXPECT_EQ(*display.modifierSnapshot(), pizzaAddOns());
    EXPECT_EQ(*display.bundleSnapshot(), comboChoice());
    // Fixes the key names and their order down to the options, which comparing the structures
    // alone would not notice.
    EXPECT_EQ(QString::fromStdString(display.modifierSnapshot()->toJson().dump()),
              QStringLiteral(R"({"productName":"Pizza","productPrice":200.0,"totalPrice":230.0,"groups":)"
                             R"([{"name":"Toppings","minSelectable":0,"maxSelectable":2,"options":)"
                             R"([{"name":"Olives","price":30.0,"isVeg":true,"selected":true}]}]})"));
}

TEST(CustomerDisplayCart, ChoiceSnapshotsCountWhatIsChosenAsTheCustomerReadsIt) {
    // Add-ons: ticked by group and modifier id, the modifier's own name shown.
    zt_core::ModifierProductGroup sauces;
    sauces.group.groupId = 7;
    sauces.group.groupName = QStringLiteral("Sauces");
    sauces.group.minSelectable = 1;
    sauces.group.maxSelectable = 2;
    // Modifier 1 is Mayo at 10 and modifier 2 is Salsa at 20. The products get the ids 101 and 102
    // and names like "ADDON 1", so a mix-up of product and modifier would show in the result.
    for (qint64 id : {1, 2}) {
        zt_core::ModifierProduct item;
        item.modifier.id = id;
        item.modifier.name = id == 1 ? QStringLiteral("Mayo") : QStringLiteral("Salsa");
        item.modifier.isVeg = id == 2;
        item.product.id = 100 + id;
        item.product.name = QStringLiteral("ADDON %1").arg(id);
        item.product.price = 10.0 * id;
        sauces.modifierProducts.push_back(item);
    }
    zt_core::SelectedModifier salsa;
    salsa.group = sauces.group;
    salsa.modifier = sauces.modifierProducts[1].modifier;
    salsa.product.id = 102;
    salsa.product.price = 20;
    // Starts as a copy of the Salsa choice, then takes another group and the modifier id of Mayo.
    // Matching by modifier id alone would tick Mayo by mistake.
    zt_core::SelectedModifier otherGroup = salsa;
    otherGroup.group.groupId = 8;
    otherGroup.modifier.id = 1;
    otherGroup.product.price = 5;
    const auto mod = modifierChoiceSnapshot(QStringLiteral("Wrap"), 120, {sauces}, {salsa, otherGroup});
    // 120 for the Wrap, 20 for Salsa and 5 for the choice in group 8. That last price counts even
    // though its group is not among those shown.
    EXPECT_DOUBLE_EQ(mod.totalPrice, 145);
    ASSERT_EQ(mod.groups.size(), 1u);
    EXPECT_EQ(mod.groups[0], (CustomerModifierGroup{QStringLiteral("Sauces"), 1, 2,
                                                    {{QStringLiteral("Mayo"), 10, false, false},
                                                     {QStringLiteral("Salsa"), 20, true, true}}}))
        << "Mayo's id is ticked only in another group";

    // Bundle: base units, the placeholder group counted, the first summary kept.
    zt_core::Bundle combo;
    combo.bundle.bundleName = QStringLiteral("Deli Box");
    combo.bundle.bundlePrice = 300;
    zt_core::BundleProduct cheese;
    cheese.product.id = 11;
    cheese.product.name = QStringLiteral("Cheese");
    // No price is set in the bundle's own configuration for Cheese, so the product's 400 is shown.
    cheese.product.price = 400;
    zt_core::BundleProduct roll;
    roll.product.id = 12;
    roll.product.name = QStringLiteral("Roll");
    roll.product.price = 30;
    roll.product.hasModifier = true;
    // The price inside the bundle replaces the product's 30, and the item below is expected at 25.
    roll.config.price = 25;
    // The last argument is the quantity to choose, which comes back below as requiredQty 3.
    combo.groups = {zt_core::BundleGroup::none(0, 0, {cheese, roll}, 3)};
    auto member = [](qint64 productId, double qty) {
        zt_core::CartItem item;
        item.productId = productId;
        item.qty = qty;
        // The -1 and the empty names mark a line that belongs to no named group. Such lines must
        // still count towards the placeholder group.
        item.bundleMeta = zt_core::CartBundleMeta{-1, QString(), 0, QString()};
        return item;
    };
    zt_core::CartItem grams = member(11, 250);
    zt_core::MeasurementUnit gram;
    // One gram is 0.001 of the base unit, so the 250 on this line counts as 0.25. Without the
    // conversion it would swamp the 3 that are required.
    gram.conversionFactor = 0.001;
    grams.unit = gram;
    // The same product twice, once plain and once with modifiers. The two lines must merge into
    // one item with a quantity of 2.
    zt_core::CartItem plain = member(12, 1);
    zt_core::CartItem dressed = member(12, 1);
    dressed.modifiers = std::vector<zt_core::SelectedModifier>{modifier("SESAME SEEDS", 0), modifier("Butter", 0)};
    // With no active group passed, the name of the active group stays empty. The total of 310 is
    // taken as given and is not worked out from the base price of 300.
    const auto box = bundleChoiceSnapshot(combo, {grams, plain, dressed}, 310, nullptr);
    EXPECT_EQ(box.bundleName, QStringLiteral("Deli Box"));
    EXPECT_DOUBLE_EQ(box.basePrice, 300);
    EXPECT_DOUBLE_EQ(box.totalPrice, 310);
    EXPECT_TRUE(box.activeGroupName.isEmpty());
    ASSERT_EQ(box.groups.size(), 1u);
    EXPECT_DOUBLE_EQ(box.groups[0].requiredQty, 3);
    // 0.25 of Cheese plus two Rolls.
    EXPECT_DOUBLE_EQ(box.groups[0].selectedQty, 2.25);
    ASSERT_EQ(box.groups[0].items.size(), 2u);
    // The price is the product's own and is not scaled by the quantity, so 0.25 of Cheese still
    // shows 400.
    EXPECT_EQ(box.groups[0].items[0], (CustomerBundleItem{QStringLiteral("Cheese"), 400, false, 0.25, false, QString()}));
    // The plain Roll has nothing to summarise, so the text comes from the other one. The first
    // modifier is put in title case and the rest are only counted, which gives "+1 more" for
    // Butter.
    EXPECT_EQ(box.groups[0].items[1],
              (CustomerBundleItem{QStringLiteral("Roll"), 25, false, 2, true, QStringLiteral("Sesame Seeds +1 more")}));
}

}  // namespace rodi
