// The cart as the customer display is told it: the lines of a cart state,
// their values before and after pricing, modifier names, bundle choices, the
// sale's customer, the total, and what a switched-off or latched display does.

#include <gtest/gtest.h>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/customer_display/customer_display_cart.h"

namespace rodi {
namespace {

zt_core::CartItem line(const char* name, double qty, double price, double total = 0) {
    zt_core::CartItem item;
    item.name = QString::fromUtf8(name);
    item.qty = qty;
    item.price = price;
    item.mrp = price + 5;
    zt_core::AmountDetail::Fields f;
    f.total = total;
    item.amountDetail = zt_core::AmountDetail(f);
    return item;
}

zt_core::SelectedModifier modifier(const char* name, double price) {
    zt_core::SelectedModifier m;
    m.product.name = QString::fromUtf8(name);
    m.product.price = price;
    return m;
}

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
    zt_core::CartItem coffee = line("Coffee", 2, 40);  // not priced yet
    coffee.modifiers = std::vector<zt_core::SelectedModifier>{modifier("Oat Milk", 10), modifier("", 3),
                                                              modifier("Extra Shot", 15)};
    zt_core::CartItem priced = line("Sandwich", 1, 90, 94.5);

    zt_core::CartItem combo = line("Combo", 1, 250, 250);
    zt_core::SelectedBundle bundle;
    zt_core::SelectedBundleGroup drinks;
    zt_core::CartItem cola = line("Cola", 2, 0);
    cola.modifiers = std::vector<zt_core::SelectedModifier>{modifier("Ice", 0), modifier("Lemon", 0)};
    drinks.cartItem = {cola, line("   ", 1.5, 0)};
    zt_core::SelectedBundleGroup mains;
    mains.cartItem = {line("Burger", 1, 0)};
    bundle.groups = {drinks, mains};
    combo.bundle = bundle;

    const auto lines = customerCartLinesOf({std::make_shared<zt_core::CartItem>(coffee),
                                            std::make_shared<zt_core::CartItem>(priced),
                                            std::make_shared<zt_core::CartItem>(combo)});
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
    EXPECT_EQ(lines[2].toJson().dump(), json);
}

TEST(CustomerDisplayCart, PushesShowTheCartItsCustomerAndTotal) {
    using Screen = CustomerDisplayService::Screen;
    CustomerDisplayService display;
    zt_core::SelectedCustomer asha;
    asha.firstName = QStringLiteral("Asha Rao");
    asha.phone = QStringLiteral("9811100022");
    const cart::CartState full = stateOf({line("Tea", 2, 20), line("Bun", 1, 15)}, {line("Soup", 1, 60, 63)}, asha);

    // Switched off: nothing changes.
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::welcome);
    EXPECT_TRUE(display.cart().empty());
    EXPECT_FALSE(display.customer());

    display.setEnabled(true);
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::cart);
    ASSERT_EQ(display.cart().size(), 3u);
    EXPECT_EQ(display.cart()[0].name, QStringLiteral("Soup")) << "the sent lines first";
    EXPECT_DOUBLE_EQ(display.cartTotal(), 63 + 40 + 15) << "the lines' values without a priced total";
    EXPECT_DOUBLE_EQ(display.amountDue(), display.cartTotal());
    ASSERT_TRUE(display.customer());
    EXPECT_EQ(*display.customer(), (CustomerDisplayCustomer{QStringLiteral("Asha Rao"), QStringLiteral("9811100022")}));

    // The priced view's total wins over the lines' sum (order discount, charges).
    cart::CalculateCartState priced;
    zt_core::AmountDetail::Fields f;
    f.total = 101.25;
    priced.amountDetail = zt_core::AmountDetail(f);
    pushCartFromCalculated(full, priced, display);
    EXPECT_DOUBLE_EQ(display.cartTotal(), 101.25);

    // A sale without a customer clears the display's.
    pushCartFromState(stateOf({line("Tea", 1, 20)}), std::nullopt, display);
    EXPECT_FALSE(display.customer());

    // Latched on a success: the cart stays, the customer still follows.
    display.notifySuccess(101.25);
    pushCartFromState(full, std::nullopt, display);
    EXPECT_EQ(display.screen(), Screen::success);
    EXPECT_EQ(display.cart().size(), 1u);
    EXPECT_TRUE(display.customer());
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
    display.pushLoyalty({});
    display.exitLoyalty();
    EXPECT_EQ(display.screen(), Screen::welcome);
    pushCartFromState(full, std::nullopt, display);
    display.pushLoyalty({});
    display.exitLoyalty();
    EXPECT_EQ(display.screen(), Screen::cart) << "back to the pushed cart";
}

}  // namespace rodi
