// The cart of a selling screen and its priced view: the events against their
// states, the channel's price list through a provider held in memory, and
// the priced view against one direct run of the money engines.

#include <gtest/gtest.h>

#include <coroutine>
#include <functional>

#include <QSignalSpy>

#include "rodi/domain/cart/calculate_cart_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_core/pricing_engine/in_memory_pricing_data_provider.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/catalogue_master_repositories.h"
#include "zt_testing/cart/cart_lines.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi::cart;
using zt_core::CartItem;

namespace {

using CartGate = zt_testing::CoroutineGate;

// Leaves the unit, taxes, variant and actual price unset. Tests add what they need, since several
// of these decide whether two lines are equal.
CartItem product(qint64 id, const char* name, double qty, double price) {
    CartItem c;
    c.productId = id;
    c.name = QString::fromUtf8(name);
    c.qty = qty;
    c.price = price;
    return c;
}

// The factor converts a quantity to the base unit: with 0.001 for a gram, 500 g count as 0.5 kg.
// The fixed base id 1 is the id these tests give the kilogram.
zt_core::MeasurementUnit unit(qint64 id, const char* name, double factor) {
    zt_core::MeasurementUnit u;
    u.unitId = id;
    u.displayText = QString::fromUtf8(name);
    u.conversionFactor = factor;
    u.baseUnitId = 1;
    return u;
}

// Ten percent off the order. The code is optional, so a discount without a coupon differs from one
// with a blank code.
zt_core::DiscountPtr discount(const char* id, const char* name, std::optional<QString> code = std::nullopt) {
    auto d = std::make_shared<zt_core::OrderDiscount>();
    d->id = QString::fromUtf8(id);
    d->name = QString::fromUtf8(name);
    d->couponCode = std::move(code);
    d->value = {zt_core::DiscountValueType::percentage, 10, std::nullopt, false};
    return d;
}

// Gives an empty state when the bloc holds no item state, so callers can read sizes without a null
// check. An event may replace the state behind the reference, so fetch it again after adding one.
const CartItemState& lines(const CartBloc& bloc) {
    static const CartItemState none;
    const CartItemState* s = bloc.itemState();
    return s ? *s : none;
}

// Reaches an unsent line by position and lets the test change it. The index is not checked, so the
// cart must hold that many unsent lines.
CartItem& at(const CartBloc& bloc, int i) { return *asCartItem((*lines(bloc).items)[i]); }

// A provider whose cart read waits on a gate, so events can arrive meanwhile.
class GatedPrices : public zt_core::InMemoryPricingDataProvider {
public:
    // Tests that leave the gate alone read straight through; one that closes it holds the read
    // until it opens it again.
    CartGate gate;
    int cartReads = 0;
    QCoro::Task<std::vector<zt_core::CustomPriceDetailResponse>> getCustomPriceDetailsForProducts(
        QString priceListId, std::vector<qint64> productIds) override {
        // Counted before the wait, so a read that is still held is counted as well.
        ++cartReads;
        co_await gate.wait();
        // The arguments are taken by value, which keeps them alive in the coroutine while it is
        // suspended at the gate.
        auto read = InMemoryPricingDataProvider::getCustomPriceDetailsForProducts(priceListId, productIds);
        co_return co_await std::move(read);
    }
};

// One row of a price list. A variant of 0 stands for the product without a variant, and an empty
// price for a product that is listed but not priced.
zt_core::CustomPriceDetailResponse priceRow(qint64 id, qint64 list, qint64 productId, qint64 variant,
                                            std::optional<double> price) {
    zt_core::CustomPriceDetailResponse r;
    r.id = id;
    r.priceListID = list;
    r.productID = productId;
    r.variantID = variant;
    r.price = price;
    return r;
}

// The list id is optional, and the tests treat a missing id and an id of 0 alike as no list.
zt_database::Channel channel(std::optional<qint64> priceList, qint64 sellUnmapped) {
    zt_database::Channel c;
    c.priceListID = priceList;
    c.allowSellingUnmappedProducts = sellUnmapped;
    return c;
}

// Gives each test its own cart, price provider and preference file. The members, the bloc
// included, are built before SetUp runs, so the bloc's constructor cannot use the preferences
// registered there.
class CartBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is opened before the object that works on it is made, then cleared, and
        // registered last under the interface type so that code under test finds it.
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    }
    void TearDown() override { zt_core::SharedPrefImpl::close(); }

    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
    std::shared_ptr<GatedPrices> prices = std::make_shared<GatedPrices>();
    // Declared after prices because its initialiser uses that pointer and members are built in the
    // order of declaration.
    CartBloc bloc{prices};
};

}  // namespace

// Ids for custom items count down from -1, away from the positive ids of real products. Clearing
// starts the count again and drops the order id, even when the cart is already empty.
TEST_F(CartBlocTest, ANewCartIsEmptyAndHandsOutCustomIdsFromMinusOne) {
    ASSERT_TRUE(std::holds_alternative<CartEmptyState>(bloc.state()));
    EXPECT_TRUE(std::get<CartEmptyState>(bloc.state()).clearedDiscounts.empty());
    EXPECT_TRUE(bloc.getCartItems().empty());
    EXPECT_TRUE(bloc.getKotItems().empty());
    EXPECT_TRUE(bloc.getBatchCart(1).empty());
    EXPECT_EQ(bloc.getNextCustomProductId(), -1);
    EXPECT_EQ(bloc.getNextCustomProductId(), -2);
    bloc.orderId = QStringLiteral("HOLD-1");
    bloc.add(ClearCartEvent{});  // also in the empty state
    EXPECT_EQ(bloc.getNextCustomProductId(), -1);
    EXPECT_FALSE(bloc.orderId);
}

// Two sent lines and one new line are counted together: 3 lines and 2 + 1 + 0.5 = 3.5 pieces.
// allCartItems holds both kinds, while kotItems holds the sent ones alone.
TEST_F(CartBlocTest, TheDerivedViewsCountSentAndNewLines) {
    InitializeKotCart kot;
    kot.kotItems = {lineOf(product(1, "Tea", 2, 10)), lineOf(product(2, "Bun", 1, 5))};
    bloc.add(kot);
    CartItem tea = product(3, "GREEN TEA", 0.5, 40);
    // An id of 0 with a variant present is the edge case here: the variant's name still shows in
    // the summary, but the line counts as one without a variant when it is looked up.
    tea.batchVariantId = 0;
    zt_core::BatchVariant cup;
    cup.id = 0;
    cup.name = QStringLiteral("LARGE CUP");
    tea.batchVariant = cup;
    bloc.add(AddItemEvent(lineOf(tea), 0.5));
    const CartItemState& s = lines(bloc);
    EXPECT_EQ(s.getItemAndQty(), (std::pair<int, double>{3, 3.5}));
    // The summary rewrites capitals word by word and adds the variant in brackets.
    EXPECT_EQ(s.itemSummary().back().name, "Green Tea (Large Cup)");
    ASSERT_TRUE(s.hasProduct(3)) << "a variant id of 0 matches on the product";
    EXPECT_EQ(s.allCartItems().size(), 3u);
    EXPECT_EQ(s.kotItems().size(), 2u);
}

// copyWith without arguments keeps the customer and the sent lines, but the request to go to
// payment is not carried over, so it holds for one state. removeCustomer also drops what was
// granted along with the customer: discounts, charges and loyalty.
TEST_F(CartBlocTest, CopyWithKeepsWhatItIsNotGivenAndRemoveCustomerKeepsTheSentLines) {
    CartItemState s;
    s.items->push_back(lineOf(product(1, "Tea", 1, 10)));
    s.existingKotItems = {lineOf(product(2, "Bun", 1, 5))};
    s.customer = zt_core::SelectedCustomer{};
    s.customer->id = 9;
    s.appliedDiscounts2 = std::vector<zt_core::DiscountPtr>{discount("1", "Ten")};
    s.appliedCharges = std::vector<zt_core::ApplyCharge>{zt_core::ApplyCharge{}};
    s.loyaltyId = 7;
    s.isNavigateToPayment = true;
    s.deliveryPlanDetails.resize(1);
    const CartItemState copy = s.copyWith({});
    EXPECT_EQ(copy.customer->id, 9);
    // If the flag were copied, a later and unrelated change of the cart would ask for the payment
    // page again.
    EXPECT_FALSE(copy.isNavigateToPayment);
    EXPECT_EQ(copy.existingKotItems.size(), 1u);

    const CartItemState cleared = s.removeCustomer();
    EXPECT_FALSE(cleared.customer);
    EXPECT_FALSE(cleared.appliedDiscounts2);
    EXPECT_FALSE(cleared.appliedCharges);
    EXPECT_FALSE(cleared.loyaltyId);
    EXPECT_EQ(cleared.items, s.items);
    EXPECT_EQ(cleared.deliveryPlanDetails.size(), 1u);
    // A take-away cart whose customer is cleared is still priced with its sent lines.
    EXPECT_EQ(cleared.existingKotItems.size(), 1u);
}

// Equal lines merge, and the price belongs to what makes them equal. Two teas at 10 become one
// line of 2. Once that line costs 12, another tea at 10 no longer matches it and starts a second
// line.
TEST_F(CartBlocTest, AddingMergesEqualLinesAndAChangedPriceStartsANewOne) {
    const CartItem tea = product(1, "Tea", 1, 10);
    bloc.add(AddItemEvent(lineOf(tea), 1));
    bloc.add(AddItemEvent(lineOf(tea), 1));
    ASSERT_EQ(lines(bloc).items->size(), 1u);
    EXPECT_EQ(at(bloc, 0).qty, 2);
    // The event gets a copy of the line, so the cart has to find its own line by key and not by
    // pointer.
    bloc.add(UpdateCartPrice(std::make_shared<CartItem>(at(bloc, 0)), 12));
    bloc.add(AddItemEvent(lineOf(tea), 1));
    ASSERT_EQ(lines(bloc).items->size(), 2u);
    EXPECT_EQ(at(bloc, 0).price, 12);
    // With the last argument true the quantity becomes 5. Adding would have given 1 + 5 = 6.
    bloc.add(AddItemEvent(lineOf(tea), 5, true));
    EXPECT_EQ(at(bloc, 1).qty, 5) << "replaceQty sets the quantity";
}

// Starting from 600 g, adding 500 makes 1100 g, which is shown as 1.1 kg. Adding 300 makes 900 g,
// which is below one base unit and stays in grams.
TEST_F(CartBlocTest, WeighedLinesChangeUnitAtOneBaseUnit) {
    const auto kg = unit(1, "Kilogram", 1);
    const auto gram = unit(2, "Gram", 0.001);
    struct Case {
        double added;
        double qty;
        const char* unit;
    } cases[] = {{500, 1.1, "Kilogram"}, {300, 900, "Gram"}};
    for (const Case& c : cases) {
        // Each row gets its own cart, so the quantity of the row before does not count towards the
        // conversion.
        CartBloc cart{prices};
        CartItem sugar = product(5, "Sugar", 600, 0.05);
        sugar.unit = gram;
        sugar.baseUnit = kg;
        cart.add(AddItemEvent(lineOf(sugar), 600));
        cart.add(IncreaseQtyEvent((*lines(cart).items)[0], c.added, gram, 0));
        EXPECT_DOUBLE_EQ(at(cart, 0).qty, c.qty) << c.added;
        EXPECT_EQ(at(cart, 0).unit->displayText, c.unit) << c.added;
        // Without the event's unit nothing changes.
        cart.add(IncreaseQtyEvent((*lines(cart).items)[0], 1, std::nullopt, 0));
        EXPECT_DOUBLE_EQ(at(cart, 0).qty, c.qty);
    }
}

// Shows what the last argument does when 1 - 1 reaches zero: true removes the line, and false
// keeps it at its old quantity of 1.
TEST_F(CartBlocTest, LoweringAQuantity) {
    struct Case {
        double by;
        bool removeAtZero;
        int lines;
        double qty;
    } cases[] = {{1, false, 1, 1}, {1, true, 0, 0}, {2, false, 1, -1}};
    for (const Case& c : cases) {
        CartBloc cart{prices};
        cart.add(AddItemEvent(lineOf(product(1, "Tea", 1, 10)), 1));
        cart.add(DecreaseQtyEvent((*lines(cart).items)[0], c.by, 0, c.removeAtZero));
        // When the last line goes the cart has no item state, and the helper then reports an empty
        // list, so the size is 0.
        EXPECT_EQ(static_cast<int>(lines(cart).items->size()), c.lines) << c.by << c.removeAtZero;
        // Without lines there is nothing to index, so the quantity is compared only when one is
        // expected.
        if (c.lines) {
            EXPECT_EQ(at(cart, 0).qty, c.qty);
        }
    }
}

// Clearing and removing end differently on a table cart. Clearing empties the new lines and keeps
// an item state with the sent ones, whereas removing the last new line leads to the empty state.
TEST_F(CartBlocTest, RemovingAndClearingATableCart) {
    InitializeKotCart kot;
    kot.kotItems = {lineOf(product(1, "Tea", 2, 10))};
    bloc.add(kot);
    bloc.add(AddItemEvent(lineOf(product(2, "Bun", 1, 5)), 1));
    bloc.add(ClearCartEvent{});
    ASSERT_TRUE(bloc.itemState());
    EXPECT_TRUE(lines(bloc).items->empty());
    EXPECT_EQ(lines(bloc).existingKotItems.size(), 1u) << "clearing keeps the sent lines";
    bloc.add(AddItemEvent(lineOf(product(2, "Bun", 1, 5)), 1));
    bloc.add(RemoveItemEvent(0));
    EXPECT_TRUE(std::holds_alternative<CartEmptyState>(bloc.state())) << "the last new line goes, the cart is empty";
    // Sent to a cart that is already empty; the test passes if the event is ignored without a
    // crash.
    bloc.add(RemoveItemEvent(3));  // out of range: nothing
}

// Spreads a maximum over the lines in proportion to their amounts. Here 30 and 3 x 30 = 90 make
// 120, so each price is scaled by 100 / 120 from 30 to 25, and 25 + 75 = 100. Modifiers keep their
// price: with 10 for cheese and a maximum of 8 the line's own price stops at 0 instead of going
// negative. Amounts that are all zero must not lead to a division by zero.
TEST_F(CartBlocTest, SpreadingToAMaximumAmount) {
    CartItem topped = product(3, "Topped", 1, 20);
    zt_core::SelectedModifier cheese;
    cheese.product.price = 10;
    topped.modifiers = std::vector<zt_core::SelectedModifier>{cheese};
    struct Case {
        const char* name;
        std::vector<CartItem> cart;
        double max;
        std::vector<double> prices;
    } cases[] = {
        {"weighted by amount", {product(1, "A", 1, 30), product(2, "B", 3, 30)}, 100, {25, 25}},
        {"below the modifiers", {topped}, 8, {0}},
        {"all amounts zero", {product(1, "A", 1, 0), product(2, "B", 2, 0)}, 50, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartBloc cart{prices};
        InitializeCart init;
        for (const CartItem& line : c.cart) init.items.push_back(lineOf(line));
        cart.add(init);
        // Connected after the cart is filled, so it counts the replacement alone.
        QSignalSpy spy(&cart, &zt_core::StateNotifier::stateChanged);
        // The line is replaced by an equal one, so what changes the prices is the maximum passed
        // with the event.
        cart.add(ReplaceCartItem((*lines(cart).items)[0], std::make_shared<CartItem>(c.cart[0]), c.max));
        EXPECT_EQ(spy.count(), 2) << "the change, then the spread";
        for (std::size_t i = 0; i < c.prices.size(); ++i) EXPECT_DOUBLE_EQ(at(cart, int(i)).price, c.prices[i]) << i;
    }
    // The counterpart: an event without a maximum emits a single state, as no spread follows.
    QSignalSpy once(&bloc, &zt_core::StateNotifier::stateChanged);
    bloc.add(AddItemEvent(lineOf(product(1, "A", 1, 30)), 1));
    EXPECT_EQ(once.count(), 1);
}

// A later discount with the same id takes the place of the earlier one. Codes are trimmed and
// compared without regard to case before they are stored, so " SAVE10" and "save10" leave a single
// entry.
TEST_F(CartBlocTest, DiscountsApplyByIdAndTheirCouponsAreRecorded) {
    bloc.add(ApplyDiscountEvent2{{}, {discount("A", "first")}, 7, std::nullopt});
    EXPECT_FALSE(bloc.itemState()) << "nothing in the empty cart";
    bloc.add(AddItemEvent(lineOf(product(1, "Tea", 1, 10)), 1));
    const auto a2 = discount("A", "second", QStringLiteral(" SAVE10"));
    bloc.add(ApplyDiscountEvent2{{},
                                 {discount("A", "first"), discount("B", "b", QStringLiteral("save10")), a2,
                                  discount("", "no id"), discount("C", "c", QStringLiteral(""))},
                                 7,
                                 std::nullopt});
    const auto& applied = *lines(bloc).appliedDiscounts2;
    ASSERT_EQ(applied.size(), 3u);
    // Pointers are compared: the second record with id A now stands in the first one's position,
    // ahead of B.
    EXPECT_EQ(applied[0], a2);
    EXPECT_EQ(applied[1]->id, "B");
    EXPECT_TRUE(lines(bloc).discountAppliedManually);
    EXPECT_EQ(rodi::CouponRecoveryHelper::getPendingCodes(), QStringList{QStringLiteral("SAVE10")});
    // Applying replaces the whole list and its stored codes. A missing loyalty id means "leave it"
    // and not "remove it", so this event cannot clear the loyalty by leaving the id out.
    bloc.add(ApplyDiscountEvent2{{}, {discount("B", "b")}, std::nullopt, std::nullopt});
    EXPECT_EQ(lines(bloc).loyaltyId, 7) << "no loyalty keeps the current";
    EXPECT_FALSE(prefs->getDynamic(QStringLiteral("pending_coupon_codes"))) << "no codes: the key goes";
}

// Takes one cart through the three ways of loading it. They differ in what they reset: the order
// id, the new lines, the customer, the id counter and the marks for choices made by hand.
TEST_F(CartBlocTest, InitialisingAndRestoringACart) {
    bloc.orderId = QStringLiteral("H1");
    // The order id is dropped even though an event without lines changes nothing else.
    bloc.add(InitializeCart{});
    EXPECT_FALSE(bloc.orderId);
    EXPECT_FALSE(bloc.itemState()) << "no lines keeps the state";
    InitializeCart init;
    init.items = {lineOf(product(1, "Tea", 1, 10))};
    init.isNavigateToPayment = true;
    init.customer = zt_core::SelectedCustomer{};
    bloc.add(init);
    EXPECT_FALSE(lines(bloc).discountAppliedManually);
    EXPECT_TRUE(lines(bloc).isNavigateToPayment);

    // Loading sent lines starts afresh: the new lines and the customer of the earlier state are
    // both gone.
    InitializeKotCart kot;
    kot.kotItems = {lineOf(product(2, "Bun", 1, 5))};
    bloc.add(kot);
    EXPECT_TRUE(lines(bloc).items->empty()) << "new lines dropped";
    EXPECT_FALSE(lines(bloc).customer);
    bloc.add(ApplyDiscountEvent2{{}, {discount("A", "a")}, std::nullopt, std::nullopt});
    // Loading without sent lines empties the cart. The empty state carries the discounts that were
    // lost, so a listener can still see which ones they were.
    bloc.add(InitializeKotCart{});
    ASSERT_TRUE(std::holds_alternative<CartEmptyState>(bloc.state()));
    EXPECT_EQ(std::get<CartEmptyState>(bloc.state()).clearedDiscounts.size(), 1u);

    // Uses up an id on purpose, since the -1 after the restore would otherwise not show that the
    // counter was reset.
    bloc.getNextCustomProductId();
    RestoreRecoveredCartEvent restore;
    restore.items = {lineOf(product(1, "Tea", 1, 10))};
    restore.orderId = QStringLiteral("PENDING-4");
    restore.discounts = {discount("A", "a")};
    bloc.add(restore);
    EXPECT_EQ(bloc.orderId, QStringLiteral("PENDING-4"));
    EXPECT_EQ(bloc.getNextCustomProductId(), -1);
    // Restored discounts count as chosen by hand. No charges were restored, so that mark stays
    // off.
    EXPECT_TRUE(lines(bloc).discountAppliedManually);
    EXPECT_FALSE(lines(bloc).chargeAppliedManually);
}

// Sent lines are fixed: repricing one is ignored without even emitting a state, while a new line
// takes a remark as usual.
TEST_F(CartBlocTest, RemarksAndPricesChangeOnlyNewLines) {
    InitializeKotCart kot;
    kot.kotItems = {lineOf(product(2, "Bun", 1, 5))};
    bloc.add(kot);
    bloc.add(AddItemEvent(lineOf(product(1, "Tea", 1, 10)), 1));
    // Connected after the setup, so a count of 0 speaks for the repricing event alone.
    QSignalSpy spy(&bloc, &zt_core::StateNotifier::stateChanged);
    bloc.add(UpdateCartPrice(lines(bloc).kotItems()[0], 9));
    EXPECT_EQ(spy.count(), 0) << "a sent line is not repriced";
    bloc.add(UpdateCartRemarks(lines(bloc).cartItems()[0], QStringLiteral("less sugar")));
    EXPECT_EQ(at(bloc, 0).remarks, QStringLiteral("less sugar"));
}

// Each product stands for one way a price is found. Tea has a plain row, bun a row without a price
// and so keeps its own, cake picks by variant, pie has variant rows alone, and milk is not listed.
// The rows are added out of id order, so the 41 for pie shows that the lowest id wins and not the
// first one added.
TEST_F(CartBlocTest, AChannelRepricesTheNewLinesFromItsList) {
    prices->putCustomPrice(priceRow(1, 5, 1, 0, 8.5));  // tea
    prices->putCustomPrice(priceRow(2, 5, 2, 0, std::nullopt));  // bun: listed without a price
    prices->putCustomPrice(priceRow(4, 5, 3, 31, 21));  // cake: one row per variant
    prices->putCustomPrice(priceRow(3, 5, 3, 0, 20));
    prices->putCustomPrice(priceRow(5, 5, 3, 32, 22));
    prices->putCustomPrice(priceRow(7, 5, 4, 42, 42));  // pie: only variant rows
    prices->putCustomPrice(priceRow(6, 5, 4, 41, 41));
    CartItem tea = product(1, "Tea", 1, 10);
    CartItem bun = product(2, "Bun", 1, 5);
    CartItem cake32 = product(3, "Cake", 1, 25);
    // Variant 32 has its own row at 22. Variant 33 below has none and falls back to the row
    // without a variant at 20.
    cake32.batchVariantId = 32;
    CartItem cake33 = product(3, "Cake", 1, 25);
    cake33.batchVariantId = 33;
    CartItem pie = product(4, "Pie", 1, 45);
    CartItem milk = product(9, "Milk", 1, 30);
    // Not on the list, so validation puts it back from the hand-set 27 to its actual price of 30.
    milk.actualPrice = 30;
    milk.price = 27;  // changed by hand
    milk.isInvalid = true;
    InitializeCart init;
    for (const CartItem& line : {tea, bun, cake32, cake33, pie, milk}) init.items.push_back(lineOf(line));
    bloc.add(init);

    struct Case {
        const char* name;
        zt_database::Channel channel;
        std::vector<double> prices;
        bool milkInvalid;
        bool milkWarned;
    } cases[] = {
        // A list read: the line's variant row, else the row without variant, else the first by id.
        {"unmapped refused", channel(5, 0), {8.5, 5, 22, 20, 41, 30}, true, true},
        {"unmapped sold", channel(5, 1), {8.5, 5, 22, 20, 41, 30}, false, false},
        {"no price list", channel(std::nullopt, 0), {10, 5, 25, 25, 45, 30}, false, false},
        {"list id 0 is none", channel(0, 0), {10, 5, 25, 25, 45, 30}, false, false},
    };
    // The rows run on the same cart, one after the other. The channels without a list therefore
    // also show that tea goes from the listed 8.5 back to 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bloc.add(ValidateCartAgainstChannelEvent{{}, c.channel});
        for (std::size_t i = 0; i < c.prices.size(); ++i) EXPECT_EQ(at(bloc, int(i)).price, c.prices[i]) << i;
        EXPECT_EQ(at(bloc, 5).isInvalid, c.milkInvalid);
        EXPECT_EQ(at(bloc, 5).warningMessage.has_value(), c.milkWarned);
        if (c.milkWarned) {
            EXPECT_EQ(*at(bloc, 5).warningMessage, QString::fromLatin1(kNotInPriceListMessage));
        }
    }
    // Without a list the mark stays as it was.
    bloc.add(ValidateCartAgainstChannelEvent{{}, channel(5, 0)});
    // The message and the mark part ways here: going from a refusing list to no list removes the
    // warning but leaves the line invalid.
    bloc.add(ValidateCartAgainstChannelEvent{{}, channel(std::nullopt, 0)});
    EXPECT_TRUE(at(bloc, 5).isInvalid);
    EXPECT_FALSE(at(bloc, 5).warningMessage);
}

// Events are handled one at a time, so the waiting price read holds back all that follow. The
// second tea matches the first at the new price, and its increase joins the end of the queue,
// behind the removal. The bun at position 1 is thus removed first, and then the tea goes from 1 to
// 3.
TEST_F(CartBlocTest, EventsSentDuringTheListReadAllTakeEffectInOrder) {
    prices->putCustomPrice(priceRow(1, 5, 1, 0, 8));
    const CartItem tea = product(1, "Tea", 1, 10);
    bloc.add(AddItemEvent(lineOf(tea), 1));
    std::vector<std::pair<std::size_t, double>> seen;  // lines and the first line's quantity, per state
    // Records each state as it is emitted, which shows the order of the changes and not just the
    // final cart.
    const auto watching = QObject::connect(&bloc, &zt_core::StateNotifier::stateChanged, [&] {
        seen.emplace_back(lines(bloc).items->size(), at(bloc, 0).qty);
    });
    // Closed before the validation is sent, or the read would finish at once and nothing would
    // queue up.
    prices->gate.close();
    bloc.add(ValidateCartAgainstChannelEvent{{}, channel(5, 0)});
    bloc.add(AddItemEvent(lineOf(product(2, "Bun", 1, 5)), 1));
    // Equal to the tea only once it is repriced: its follow-up raises the tea
    // behind the bun's removal already waiting.
    CartItem repricedTea = tea;
    // Equal to the price in the list row above, which makes the two teas one line after the
    // repricing.
    repricedTea.price = 8;
    bloc.add(AddItemEvent(lineOf(repricedTea), 2));
    bloc.add(RemoveItemEvent(1));
    EXPECT_TRUE(seen.empty()) << "the read holds the queue";
    prices->gate.open();
    // Checked right after the gate opens, without spinning an event loop, so the whole queue has
    // to run within that call. There are four states for four events because the second tea emits
    // nothing until its follow-up.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], (std::pair<std::size_t, double>{1, 1}));  // the validation
    EXPECT_EQ(seen[1], (std::pair<std::size_t, double>{2, 1}));  // the bun
    EXPECT_EQ(seen[2], (std::pair<std::size_t, double>{1, 1}));  // the bun removed
    // ... and then the follow-up, by index, against the state then.
    EXPECT_EQ(seen[3], (std::pair<std::size_t, double>{1, 3}));
    EXPECT_EQ(at(bloc, 0).price, 8);
    EXPECT_EQ(prices->cartReads, 1);
    // The lambda refers to a local list and reads the first new line. The next event leaves the
    // cart without new lines, so that access would go out of range.
    QObject::disconnect(watching);

    // Only sent lines: nothing to validate.
    InitializeKotCart kot;
    kot.kotItems = {lineOf(tea)};
    bloc.add(kot);
    bloc.add(ValidateCartAgainstChannelEvent{{}, channel(5, 0)});
    // Still one read: sent lines keep their prices, so the list is not fetched for them.
    EXPECT_EQ(prices->cartReads, 1);
}

namespace {

// The store's tax and slab tables, held in memory; the tax read may wait on a gate.
class MemoryTaxes : public zt_data_source::TaxChargesRepository {
public:
    // The rates come in pairs that add up to 5, 12 and 18 percent: ids 1 and 2, 3 and 4, 5 and 6.
    // The expected tax ids in the tests below refer to these pairs.
    std::vector<zt_core::TaxData> taxes = {zt_testing::taxRecord(1, "CGST 2.5%", 2.5), zt_testing::taxRecord(2, "SGST 2.5%", 2.5), zt_testing::taxRecord(3, "CGST 6%", 6),
                                           zt_testing::taxRecord(4, "SGST 6%", 6), zt_testing::taxRecord(5, "CGST 9%", 9), zt_testing::taxRecord(6, "SGST 9%", 9)};
    int reads = 0;
    CartGate gate;
    // Methods the pricing should not need throw, so an unexpected call fails the test instead of
    // passing with an empty result.
    QCoro::Task<zt_core::TaxChargeResponse> getTaxAndChargesFromNetwork(qint64) override { throw std::logic_error("unused"); }
    QCoro::Task<qint64> replaceTaxesAndCharges(zt_core::TaxChargeResponse) override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxes() override {
        // Counted before the wait, so a read held at the gate shows in the count too.
        ++reads;
        co_await gate.wait();
        co_return std::vector<zt_core::TaxData>(taxes);  // a copy: the task's return takes what it is given
    }
    QCoro::Task<std::vector<zt_core::TaxData>> getTaxesByIds(std::vector<qint64>) override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<zt_core::ChargeData>> getCharges(std::optional<QString>) override { throw std::logic_error("unused"); }
    QCoro::Task<zt_core::ChargeData> getChargeByChargeId(qint64) override { throw std::logic_error("unused"); }
};

// Serves the slab table from memory. The read from the database is the one that answers; the
// others throw, as in the tax table above.
class MemorySlabs : public zt_data_source::HsnRepository {
public:
    // Apparel: 5 % up to 900, 12 % above.
    std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs = {zt_testing::hsnSlab(6109, 0, 900, 5), zt_testing::hsnSlab(6109, 901, 1000000, 12)};
    QCoro::Task<std::vector<zt_core::HsnCodeListDTO>> getHsnCodeListFromNetwork(qint64) override { throw std::logic_error("unused"); }
    QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMappingFromNetwork(qint64) override {
        throw std::logic_error("unused");
    }
    QCoro::Task<qint64> insertHsnCodeList(std::vector<zt_core::HsnCodeListDTO>) override { throw std::logic_error("unused"); }
    QCoro::Task<qint64> insertHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO>) override {
        throw std::logic_error("unused");
    }
    QCoro::Task<qint64> replaceHsnCodeTaxSlabMapping(std::vector<zt_core::HsnCodeTaxSlabMappingDTO>) override {
        throw std::logic_error("unused");
    }
    QCoro::Task<std::vector<zt_core::HsnCodeTaxSlabMappingDTO>> getHsnCodeTaxSlabMappingFromDB() override {
        co_return std::vector<zt_core::HsnCodeTaxSlabMappingDTO>(slabs);
    }
    QCoro::Task<std::vector<std::pair<qint64, std::vector<zt_core::HsnCodeTaxSlabMappingDTO>>>> getPaginatedHsnMappings(
        zt_core::PageRequest, QString) override {
        throw std::logic_error("unused");
    }
};

// A fixed moment, given both to the cubit and to the direct engine run, so the two cannot differ
// by the time at which they were called.
QDateTime cartNoon() { return QDateTime(QDate(2026, 12, 14), QTime(12, 0)); }

// The tax ids are text and refer to the records held by MemoryTaxes.
CartItem taxed(qint64 id, const char* name, double qty, double price, QStringList taxIds) {
    CartItem c = product(id, name, qty, price);
    c.taxIds = std::move(taxIds);
    return c;
}

// Has an HSN code and no tax ids of its own, so its tax comes from the slab its price falls into.
// Its product id is the one the product discounts below are aimed at.
CartItem shirt(double qty, double price) {
    CartItem c = product(401, "Cotton Shirt", qty, price);
    c.hsnCode = QStringLiteral("6109");
    return c;
}

// An amount without tax or discount. The combo's children start with it, so a test can tell it
// apart from amounts written by the pricing.
zt_core::AmountDetail plainAmount(double subtotal) {
    zt_core::AmountDetail::Fields f;
    f.subtotal = subtotal;
    f.basePrice = subtotal;
    f.total = subtotal;
    return zt_core::AmountDetail(std::move(f));
}

// A combo whose price and taxes follow its children.
CartItem dynamicCombo() {
    // The price of 250 is the sum of its children, 150 and 100, which are taxed at different
    // rates.
    CartItem combo = product(900, "Combo Meal", 2, 250);
    zt_core::SelectedBundle b;
    b.info.bundleId = 55;
    b.info.bundleName = QStringLiteral("Combo Meal");
    b.info.isDynamicPrice = true;
    b.info.isDynamicTax = true;
    b.groups = {zt_core::SelectedBundleGroup{QStringLiteral("Main"), 1, {taxed(201, "Wrap", 1, 150, {"1", "2"})}},
                zt_core::SelectedBundleGroup{QStringLiteral("Drink"), 2, {taxed(203, "Cola", 1, 100, {"3", "4"})}}};
    // Each child's amount is stored under its line key, the same kind of key the cart uses for its
    // lines.
    for (const CartItem& child : b.cartItems()) b.eachCartAmount[zt_core::lineItemKey(child)] = plainAmount(child.price);
    b.amountDetail = plainAmount(250);
    combo.bundle = b;
    return combo;
}

// A flat amount off one product. The mode decides how it gets into a cart: a manual one has to be
// given, while an automatic one is picked up from the cubit's allDiscounts.
zt_core::DiscountPtr productOff(const char* id, double amount, qint64 productId,
                                zt_core::DiscountApplyMode mode = zt_core::DiscountApplyMode::manual) {
    auto d = std::make_shared<zt_core::ProductDiscount>();
    d->id = QString::fromUtf8(id);
    d->name = QStringLiteral("D") + d->id;
    d->applyMode = mode;
    d->value = {zt_core::DiscountValueType::amount, amount, std::nullopt, false};
    d->scope.baseEntity = zt_core::EntityType::product;
    d->scope.baseIds = {QString::number(productId)};
    return d;
}

// A flat 10 at product level, which is charged for each line that names its id.
zt_core::ChargeData packing() {
    zt_core::ChargeData c;
    c.additionalChargeID = 2;
    c.name = QStringLiteral("Packing Charge");
    c.nameOnBill = c.name;
    c.appliedOnLevel = QStringLiteral("PRODUCT");
    c.chargeType = QStringLiteral("FLAT");
    c.value = 10;
    return c;
}

// Turns a whole result into text: the cart, each line and each bundle child. One comparison then
// covers all amounts, and a failure shows where they differ. Keys become strings because a JSON
// object takes no other kind.
std::string dumpOf(const zt_core::CartCalculatedAmount& a) {
    zt_core::Json j = zt_core::Json::object();
    j["cart"] = a.amountDetail.toJson();
    for (auto it = a.lineAmounts.constBegin(); it != a.lineAmounts.constEnd(); ++it) {
        j["lines"][std::to_string(it.key())] = it.value().toJson();
    }
    for (auto it = a.bundleChildAmounts.constBegin(); it != a.bundleChildAmounts.constEnd(); ++it) {
        for (const auto& child : it.value()) j["children"][std::to_string(it.key())].push_back(child.toJson());
    }
    return j.dump(2);
}

// Puts the cubit's state into the engine's result type, so both sides of a comparison go through
// the same code.
std::string dumpOf(const CalculateCartState& s) {
    return dumpOf(zt_core::CartCalculatedAmount{s.amountDetail, s.lineAmountDetails, s.bundleChildAmounts, {}});
}

// Adds the tax and slab tables to the cart fixture. A test fills the cart, makes a cubit and
// prices through it, and can do so repeatedly in that order.
class PricedViewTest : public CartBlocTest {
protected:
    std::unique_ptr<CalculateCartCubit> cubit(bool mandateHsn = false) {
        CalculateCartSources sources;
        // The fixture keeps its own pointer to both tables, so a test can still close the gate or
        // count the reads after the sources have been moved into the cubit.
        sources.taxes = std::make_shared<rodi::GetTaxesUseCase>(taxes);
        sources.hsn = slabs;
        sources.settings = zt_core::CartPricingSettings{};
        sources.clock = cartNoon;
        sources.mandateHsn = mandateHsn;
        return std::make_unique<CalculateCartCubit>(std::move(sources));
    }
    // The cart's state through the one call of the screens.
    const CalculateCartState& price(CalculateCartCubit& c, std::optional<zt_core::ChannelPricingConfig> channel = {}) {
        // Waits for the pricing to finish before returning. The result refers to the cubit's own
        // state, so read it before pricing with that cubit again.
        zt_testing::await(priceCartState(&c, bloc.state(), channel));
        return c.state();
    }
    // Loads the lines with InitializeCart, which ignores an empty list. Emptying the cart
    // therefore takes ClearCartEvent and not fill with no lines.
    void fill(std::vector<CartItem> cart) {
        InitializeCart init;
        for (CartItem& line : cart) init.items.push_back(lineOf(std::move(line)));
        bloc.add(init);
    }
    // The same records as the repository serves, keyed by id as the engine wants them.
    zt_core::TaxMap taxMap() const {
        zt_core::TaxMap m;
        for (const auto& t : taxes->taxes) m.insert(t.id, t);
        return m;
    }
    std::shared_ptr<MemoryTaxes> taxes = std::make_shared<MemoryTaxes>();
    std::shared_ptr<MemorySlabs> slabs = std::make_shared<MemorySlabs>();
};

}  // namespace

// Prices a cart through the cubit and again by calling the engines directly, and wants identical
// text. The shirt makes two passes necessary: at 1100 it falls into the 12 percent slab, but 300
// off brings it to 800, so the tax has to be chosen again from the discounted price.
TEST_F(PricedViewTest, ThePricedViewIsOneDirectRunOfTheEngines) {
    // A bundle priced from its children, an order discount, and a shirt whose
    // discount moves it into the lower slab.
    fill({dynamicCombo(), taxed(101, "Masala Tea", 2, 50, {"1", "2"}), shirt(1, 1100)});
    const std::vector<zt_core::DiscountPtr> discounts = {productOff("71", 300, 401),
                                                         discount("81", "Ten off the order")};
    bloc.add(ApplyDiscountEvent2{{}, discounts, std::nullopt, std::nullopt});
    auto view = cubit(true);
    // Kept as text at once, so later work on the cart cannot alter what is compared.
    const std::string viewed = dumpOf(price(*view));

    const zt_core::TaxMap taxes = taxMap();
    const zt_core::AdvanceCartCalculation calc(zt_core::CartPricingSettings{}, cartNoon);
    std::vector<CartItem> cart;
    // The lines are copied by value, so the direct run works on its own cart and not on the shared
    // lines.
    for (const CartItemPtr& line : lines(bloc).allCartItems()) cart.push_back(*line);
    zt_core::BasicCartBuilder::Options options;
    options.mandateHsn = true;
    options.slabs = slabs->slabs;
    // Captures by reference, so the second call sees the slab prices that are put into the options
    // after the first.
    const auto direct = [&] {
        const auto snapshot = calc.getSnapshot(zt_core::BasicCartBuilder(taxes, options).build(cart), taxes, false);
        return calc.calculateCart2(snapshot, taxes, {}, discounts, false);
    };
    zt_core::CartCalculatedAmount once = direct();
    // The first pass yields the discounts; from them comes the price by which each slab line is
    // looked up in the second.
    options.slabPrices = zt_core::BasicCartBuilder::slabPriceOverrides(cart, once.lineAmounts);
    // Without an override the second pass would repeat the first, and the comparison would no
    // longer cover the change of slab.
    ASSERT_FALSE(options.slabPrices.isEmpty());
    EXPECT_EQ(viewed, dumpOf(direct()));

    // The amounts are in the lines, and the bundle's children's shares under their key ids.
    const CartItem& shirtLine = at(bloc, 2);
    // The amount written into the line has to be the one the state holds under that line's key.
    EXPECT_EQ(shirtLine.amountDetail.toJson().dump(), view->state().lineAmountDetails.value(zt_core::lineItemKey(shirtLine)).toJson().dump());
    ASSERT_EQ(shirtLine.amountDetail.taxes().size(), 2u);
    EXPECT_EQ(shirtLine.amountDetail.taxes()[0].taxID, 1) << "the 5 % slab after the discount";
    const CartItem& combo = at(bloc, 0);
    EXPECT_EQ(view->state().bundleChildAmounts.value(zt_core::lineItemKey(combo)).size(), 2u);
    EXPECT_TRUE(combo.bundle->eachCartAmount.count(201));
    EXPECT_TRUE(combo.bundle->eachCartAmount.count(203));
    EXPECT_EQ(view->lastAppliedDiscounts.size(), 2u);
}

// With the flag at 1 the total goes to the nearest whole number, a half upwards, and the
// difference is kept as the rounding: 100.40 gives 100 and -0.40, 100.50 gives 101 and 0.50. With
// 0 the total stays as it is and the rounding is 0.
TEST_F(PricedViewTest, TheStoreFlagRoundsThePayableTotal) {
    struct Case {
        double price;
        qint64 flag;
        double total;
        double rounding;
    } cases[] = {{100.40, 1, 100.00, -0.40}, {100.50, 1, 101.00, 0.50}, {100.40, 0, 100.40, 0}, {100.50, 0, 100.50, 0}};
    for (const Case& c : cases) {
        prefs->putInt(QStringLiteral("disableRoundingOfFinalAmount"), c.flag);
        fill({product(1, "Tea", 1, c.price)});
        // Made after the flag is written, so each row is priced by a cubit that has not seen the
        // earlier value.
        auto view = cubit();
        const auto& amounts = price(*view).amountDetail;
        EXPECT_DOUBLE_EQ(amounts.total(), c.total) << c.price << " flag " << c.flag;
        EXPECT_DOUBLE_EQ(amounts.rounding(), c.rounding) << c.price << " flag " << c.flag;
    }
    bloc.add(ClearCartEvent{});
    auto view = cubit();
    EXPECT_DOUBLE_EQ(price(*view).amountDetail.total(), 0) << "an empty cart clears";
}

// A default config has its switches off, which is not the same as passing no config. The tea loses
// its own taxes, and both the given and the automatic discount go. The shirt keeps its slab tax, 5
// percent of 500 = 25.
TEST_F(PricedViewTest, AChannelsSwitchesTakeTaxesDiscountsAndChargesAway) {
    fill({taxed(101, "Masala Tea", 1, 100, {"3", "4"}), shirt(1, 500)});
    bloc.add(ApplyDiscountEvent2{{}, {discount("81", "Ten off")}, std::nullopt, std::nullopt});
    auto view = cubit(true);
    view->allDiscounts = {productOff("5", 10, 101, zt_core::DiscountApplyMode::automatic)};
    zt_core::ChannelPricingConfig off;
    const auto& amounts = price(*view, off);
    EXPECT_DOUBLE_EQ(at(bloc, 0).amountDetail.totalTax(), 0) << "no own taxes";
    EXPECT_DOUBLE_EQ(at(bloc, 1).amountDetail.totalTax(), 25) << "the slab still taxes an HSN line";
    EXPECT_DOUBLE_EQ(amounts.amountDetail.totalDiscount(), 0) << "neither given nor automatic discounts";
}

// The same discount arrives twice, as a given one and as an eligible automatic one, and must take
// off 10 and not 20. The charge named by both lines is one entry whose amount adds up to 2 x 10 =
// 20.
TEST_F(PricedViewTest, ADiscountGivenAndEligibleAppliesOnceAndAChargeOnTwoLinesIsOneCharge) {
    auto autoTen = productOff("5", 10, 101, zt_core::DiscountApplyMode::automatic);
    CartItem tea = product(101, "Masala Tea", 1, 100);
    tea.chargeIds = {QStringLiteral("2")};
    CartItem bun = product(102, "Bun", 1, 50);
    bun.chargeIds = {QStringLiteral("2")};
    fill({tea, bun});
    auto view = cubit();
    view->allDiscounts = {autoTen};
    view->allCharges = {packing()};
    // Called directly and not through the helper, because the discount has to be passed as an
    // argument.
    zt_testing::await(view->calculateCart(lines(bloc).allCartItems(), CalculateCartArgs{.discounts = {autoTen}}));
    const auto& amounts = view->state().amountDetail;
    EXPECT_DOUBLE_EQ(amounts.totalDiscount(), 10);
    EXPECT_EQ(view->lastAppliedDiscounts.size(), 1u);
    EXPECT_EQ(amounts.charges().size(), 1u);
    EXPECT_DOUBLE_EQ(amounts.totalCharge(), 20);

    const zt_core::ApplyCharge selected = zt_core::ApplyCharge::fromChargeData(packing());
    zt_core::ChargeData service = packing();
    service.additionalChargeID = 1;
    service.name = QStringLiteral("Service");
    // With true the selection is final, even when it is empty, and no automatic charge is added to
    // it.
    EXPECT_EQ(view->effectiveAppliedCharges(true, std::nullopt, {}).size(), 0u) << "by hand: exactly the selected";
    EXPECT_EQ(view->effectiveAppliedCharges(false, std::nullopt, {selected}).size(), 1u) << "an id selected is not added twice";
    // A selected charge with another id does not keep the automatic one out; both apply.
    const auto withService = view->effectiveAppliedCharges(false, std::nullopt, {zt_core::ApplyCharge::fromChargeData(service)});
    ASSERT_EQ(withService.size(), 2u);
    EXPECT_EQ(withService[1].id, selected.id) << "the automatic one after the selected";
}

// The discount of a line is shared by its pieces before the slab is looked up: 300 off two shirts
// is 150 each, so 1000 becomes 850. That lies within the slab up to 900, and the tax changes from
// id 3 to id 1.
TEST_F(PricedViewTest, ADiscountedSlabLineIsPricedAgainByItsPriceAfterDiscount) {
    zt_core::LineAmounts first;
    zt_core::AmountDetail::Fields f;
    f.basePrice = 1000;
    f.totalDiscount = 300;
    const CartItem two = shirt(2, 1000);
    first.insert(zt_core::lineItemKey(two), zt_core::AmountDetail(f));
    EXPECT_DOUBLE_EQ(zt_core::BasicCartBuilder::slabPriceOverrides({two}, first).value(zt_core::lineItemKey(two)), 850);

    struct Case {
        const char* name;
        std::vector<zt_core::DiscountPtr> discounts;
        // Id 3 is the first tax of the 12 percent pair and id 1 that of the 5 percent pair.
        qint64 firstTax;
    } cases[] = {{"no discount: its own price's slab", {}, 3}, {"300 off two: 850 each", {productOff("7", 150, 401)}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill({two});
        if (!c.discounts.empty()) bloc.add(ApplyDiscountEvent2{{}, c.discounts, std::nullopt, std::nullopt});
        auto view = cubit(true);
        price(*view);
        ASSERT_FALSE(at(bloc, 0).amountDetail.taxes().empty());
        EXPECT_EQ(at(bloc, 0).amountDetail.taxes()[0].taxID, c.firstTax);
        // The lowered price serves to choose the slab and nothing else; the subtotal is still 2 x
        // 1000.
        EXPECT_DOUBLE_EQ(at(bloc, 0).amountDetail.subtotal(), 2000) << "charged at its own price";
    }
}

// Looks through the taxes of all lines and keeps the highest of each family: 9 percent beats 6 in
// both CGST and SGST. With equal rates the ids met first stay, and an id without a record is
// passed over.
TEST_F(PricedViewTest, MaxTaxIdsKeepsTheHighestRateOfEachFamily) {
    auto view = cubit();
    // One calculation runs first, so that the cubit has read the tax records whose rates maxTaxIds
    // compares.
    zt_testing::await(view->calculateAmountDetail({product(1, "Tea", 1, 1)}, {}, {}, false));
    struct Case {
        const char* name;
        std::vector<QStringList> lineTaxes;
        QStringList ids;
    } cases[] = {
        {"higher rates win", {{"3", "4"}, {"5", "6"}}, {"5", "6"}},
        {"equal rates keep the first", {{"3", "4"}, {"4", "3"}}, {"3", "4"}},
        {"unknown and empty ids skipped", {{"", "99", "2"}}, {"2"}},
    };
    for (const Case& c : cases) {
        std::vector<CartItem> cart;
        for (const QStringList& ids : c.lineTaxes) cart.push_back(taxed(1, "A", 1, 1, ids));
        EXPECT_EQ(view->maxTaxIds(cart), c.ids) << c.name;
    }
}

// Starts two calculations while the taxes are held back. The later one makes the earlier one
// obsolete, which must then emit no state and leave its own line unpriced. The single state is the
// bun's, 3 x 5 = 15.
TEST_F(PricedViewTest, AnOvertakenCalculationWritesNothing) {
    taxes->gate.close();
    auto view = cubit();
    fill({product(1, "Tea", 1, 10)});
    // Held by pointer, so the test can see afterwards whether the overtaken call wrote into the
    // line.
    const CartItemPtr first = lines(bloc).allCartItems()[0];
    QSignalSpy spy(view.get(), &zt_core::StateNotifier::stateChanged);
    // The tasks are kept and awaited after the gate opens. Awaiting the first one here would wait
    // for a gate that nothing opens.
    auto earlier = view->calculateCart({first});
    CartItemPtr second = std::make_shared<CartItem>(product(2, "Bun", 3, 5));
    auto later = view->calculateCart({second});
    taxes->gate.open();
    zt_testing::await(std::move(earlier));
    zt_testing::await(std::move(later));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(view->state().amountDetail.total(), 15);
    EXPECT_DOUBLE_EQ(first->amountDetail.total(), 0) << "the overtaken call left its lines alone";
    EXPECT_DOUBLE_EQ(second->amountDetail.total(), 15);
}

// The gate stays closed during the pricing, so an attempt to read taxes for an empty cart would
// hang as well as raise the count.
TEST_F(PricedViewTest, PricingNoLinesTouchesNoTaxes) {
    taxes->gate.close();
    auto view = cubit();
    // Taken after the cubit is made, so reads made while building it would not be held against the
    // pricing.
    const int reads = taxes->reads;
    EXPECT_DOUBLE_EQ(zt_testing::await(view->calculateAmountDetail({}, {}, {}, true)).total(), 0);
    EXPECT_EQ(taxes->reads, reads);
    taxes->gate.open();
}

// Three different changes can make two lines equal, and each has to end in a single line of 2.
// Left as two, the cart could not be priced, as the next test shows. The totals follow: 100 + 120
// = 220 becomes 2 x 100, and 10 + 12 = 22 becomes 2 x 12.
TEST_F(PricedViewTest, LinesMadeEqualBecomeOneLineAndThePricedViewFollows) {
    CartItem cheeseBurger = product(7, "Burger", 1, 100);
    zt_core::SelectedModifier cheese;
    cheese.product.name = QStringLiteral("Cheese");
    cheese.product.price = 20;
    cheeseBurger.modifiers = std::vector<zt_core::SelectedModifier>{cheese};
    const CartItem plainBurger = product(7, "Burger", 1, 100);
    CartItem dearTea = product(1, "Tea", 1, 12);
    // Price and actual price differ, so this line at 12 stays apart from the tea at 10 until one
    // of the changes makes them equal.
    dearTea.actualPrice = 10;  // repriced by hand before it was added again
    prices->putCustomPrice(priceRow(1, 5, 1, 0, 12));
    struct Case {
        const char* name;
        std::vector<CartItem> cart;
        double before;
        std::function<void()> change;
        double after;
    } cases[] = {
        {"the cheese taken off a burger beside a plain one", {plainBurger, cheeseBurger}, 220,
         [&] { bloc.add(ReplaceCartItem((*lines(bloc).items)[1], std::make_shared<CartItem>(plainBurger))); }, 200},
        {"a tea repriced to the other tea's price", {product(1, "Tea", 1, 10), dearTea}, 22,
         [&] { bloc.add(UpdateCartPrice(lines(bloc).cartItems()[0], 12)); }, 24},
        {"a channel's list giving both teas its price", {product(1, "Tea", 1, 10), dearTea}, 22,
         [&] { bloc.add(ValidateCartAgainstChannelEvent{{}, channel(5, 0)}); }, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an emptied cart, as the lines of the row before would otherwise
        // still be there.
        bloc.add(ClearCartEvent{});
        fill(c.cart);
        auto view = cubit();
        EXPECT_DOUBLE_EQ(price(*view).amountDetail.total(), c.before);
        c.change();
        // Waits for the merge instead of expecting it at once, since a change may need a follow-up
        // event to bring the lines together.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return lines(bloc).items->size() == 1; }));
        EXPECT_DOUBLE_EQ(at(bloc, 0).qty, 2);
        const CalculateCartState& after = price(*view);
        EXPECT_FALSE(after.pricingError);
        EXPECT_DOUBLE_EQ(after.amountDetail.total(), c.after);
        // The last pricing has to belong to the merged lines, with no calculation pending and none
        // refused.
        EXPECT_TRUE(view->isCurrent());
    }
}

// A refused pricing keeps the last good amounts and marks them, so a screen has figures to show
// but can tell that they are out of date. Removing the second of the equal lines makes the cart
// priceable, and the next pricing clears the mark.
TEST_F(PricedViewTest, ACartThatCannotBePricedIsMarkedUntilItCanBe) {
    // A restored cart may hold two equal lines, which the engines refuse.
    auto view = cubit();
    fill({product(1, "Tea", 1, 10)});
    EXPECT_DOUBLE_EQ(price(*view).amountDetail.total(), 10);
    // Restoring takes the lines as they were saved and does not merge them, unlike adding them one
    // by one.
    bloc.add(RestoreRecoveredCartEvent{{}, {lineOf(product(1, "Tea", 1, 10)), lineOf(product(1, "Tea", 2, 10))},
                                       QStringLiteral("PO-1"), std::nullopt, {}, {}});
    const CalculateCartState& refused = price(*view);
    ASSERT_TRUE(refused.pricingError);
    EXPECT_EQ(*refused.pricingError, QString::fromLatin1(kCartPricingErrorMessage));
    EXPECT_DOUBLE_EQ(refused.amountDetail.total(), 10) << "the last priced cart's amounts, marked";
    // The amounts still look valid on their own, so a caller has to ask isCurrent before relying
    // on them.
    EXPECT_FALSE(view->isCurrent());
    EXPECT_EQ(view->staleReason(), QString::fromLatin1(kCartPricingErrorMessage));

    bloc.add(RemoveItemEvent(1));
    const CalculateCartState& mended = price(*view);
    EXPECT_FALSE(mended.pricingError);
    EXPECT_DOUBLE_EQ(mended.amountDetail.total(), 10);
    EXPECT_TRUE(view->isCurrent());

    // While a calculation waits for its taxes the view is not current either.
    taxes->gate.close();
    auto waiting = cubit();
    auto running = waiting->calculateCart(lines(bloc).allCartItems());
    // A calculation in progress gives a different reason from a refused one, so the two can be
    // told apart.
    EXPECT_EQ(waiting->staleReason(), QString::fromLatin1(kCartPricingPendingMessage));
    taxes->gate.open();
    zt_testing::await(std::move(running));
    EXPECT_TRUE(waiting->isCurrent());
}

// The members start at exactly the bundle's price: 1 x 60 for the fries and 0.5 kg x 80 = 40 for
// the paneer. After each change the prices are spread again so that the sum stays 100. The sum is
// what is checked and not how it is divided.
TEST_F(CartBlocTest, AFixedPriceBundleStaysAtItsPriceWhateverItsMembersDo) {
    // Members at 60 and 40, the 40 one weighed at 80 a kilogram (500 g).
    const zt_core::MeasurementUnit kilo = unit(1, "kg", 1);
    const zt_core::MeasurementUnit gram = unit(2, "g", 0.001);
    CartItem fries = product(1, "Fries", 1, 60);
    fries.actualPrice = 60;
    CartItem paneer = product(2, "Paneer", 500, 80);
    paneer.actualPrice = 80;
    paneer.unit = gram;
    paneer.baseUnit = kilo;
    // Multiplies by the quantity in the base unit, because the paneer is priced by the kilogram
    // but held as 500 g. It reads the cart anew on each call.
    const auto soldFor = [&] {
        double total = 0;
        for (const CartItemPtr& line : lines(bloc).cartItems()) total += line->price * line->baseQuantity();
        return total;
    };
    // Switched on before the first member is added. The spread changes the prices of the lines,
    // yet adding a member at its original price still has to find its line.
    bloc.setPricesSpread(true);
    bloc.add(AddItemEvent(lineOf(fries), 1, false, 100));
    bloc.add(AddItemEvent(lineOf(paneer), 500, false, 100));
    ASSERT_EQ(lines(bloc).items->size(), 2u);
    EXPECT_NEAR(soldFor(), 100, 1e-9) << "the weighed member counts by its kilograms";
    EXPECT_NEAR(at(bloc, 0).price, 60, 1e-9);

    struct Case {
        const char* name;
        std::function<void()> change;
        double friesQty;
        double paneerQty;
    } cases[] = {
        {"a typed quantity", [&] { bloc.add(CustomQtyEvent((*lines(bloc).items)[0], 2, std::nullopt, 0, 100)); }, 2, 500},
        {"a re-weigh", [&] { bloc.add(AddItemEvent(lineOf(paneer), 250, true, 100)); }, 2, 250},
        {"Add More of a member", [&] { bloc.add(AddItemEvent(lineOf(fries), 1, false, 100)); }, 3, 250},
    };
    // The changes build on each other: the fries go from 1 to 2 and then to 3, and the paneer is
    // set to 250 g, not raised by it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        ASSERT_EQ(lines(bloc).items->size(), 2u) << "the change edits the line it names";
        EXPECT_DOUBLE_EQ(at(bloc, 0).qty, c.friesQty);
        EXPECT_DOUBLE_EQ(at(bloc, 1).qty, c.paneerQty);
        // Compared with a tolerance, since scaled prices are seldom exact in binary.
        EXPECT_NEAR(soldFor(), 100, 1e-9);
    }
}
