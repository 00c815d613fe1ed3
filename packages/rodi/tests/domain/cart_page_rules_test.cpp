// What the retail cart page decides without a widget: the search over the
// lines and the count under them, which lines flash, the one-tap payment's
// preset, the customer search's digit test and the document of a mode.

#include <gtest/gtest.h>

#include <memory>

#include "zt_core/models/sale/line_item_key.h"
#include "rodi/domain/cart/cart_page_rules.h"
#include "zt_core/models/sale/line_item_key.h"

using namespace rodi::cart;
using zt_core::CartItem;

namespace {

// Sets the product, name, quantity and price and leaves the rest at its defaults, so two calls
// with the same arguments give lines that count as the same one.
CartItem cartPageLine(qint64 id, const char* name, double qty, double price) {
    CartItem c;
    c.productId = id;
    c.name = QString::fromUtf8(name);
    c.qty = qty;
    c.price = price;
    return c;
}

// Takes the lines by value and moves each into its own shared pointer. The list is reached through
// a pointer too, so tests can change a line in place and pass the same state again.
CartItemState cartPageState(std::vector<CartItem> lines) {
    CartItemState s;
    for (CartItem& l : lines) s.items->push_back(std::make_shared<CartItem>(std::move(l)));
    return s;
}

// Total and subtotal are set together, because an AmountDetail is filled through its Fields and
// then read through accessors.
zt_core::AmountDetail totalOf(double total) {
    zt_core::AmountDetail::Fields f;
    f.total = total;
    f.subtotal = total;
    return zt_core::AmountDetail(f);
}

}  // namespace

// The wording turns on the number of lines and not on the quantity, and the singular form also
// writes qty in lower case. Quantities show at least one decimal.
TEST(CartPageRules, TheCountNamesOneLineAndManyLinesApart) {
    EXPECT_EQ(cartCountText(3, 4), QStringLiteral("Items 3 & Qty 4.0"));
    EXPECT_EQ(cartCountText(1, 1), QStringLiteral("Item 1 & qty 1.0"));
    EXPECT_EQ(cartCountText(2, 2.5), QStringLiteral("Items 2 & Qty 2.5"));
}

// The query is looked for in the name followed by the batch in brackets, which is why "(lot" finds
// the second line. It is taken as plain text, since an open bracket would be a broken pattern.
TEST(CartPageRules, TheSearchMatchesTheNameAndTheBatchInAnyCase) {
    CartItem batchLine = cartPageLine(2, "Basmati Rice", 1, 90);
    zt_core::BatchVariant batch;
    batch.name = QStringLiteral("Lot 7");
    batchLine.batchVariant = batch;
    const CartItemState state = cartPageState({cartPageLine(1, "Masala Tea", 1, 20), batchLine});
    struct Case {
        const char* query;
        // Positions in the whole cart, not in the filtered list, so a shown row can still address
        // its line.
        std::vector<std::size_t> shown;
    } cases[] = {{"", {0, 1}}, {"TEA", {0}}, {"lot 7", {1}}, {"(lot", {1}}, {"coffee", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(matchingLineIndexes(*state.items, QString::fromUtf8(c.query)), c.shown) << c.query;
    }
    EXPECT_EQ(cartLineSearchText(batchLine), QStringLiteral("Basmati Rice (Lot 7)"));
    // The count is of the whole cart whatever the search shows.
    EXPECT_EQ(state.getItemAndQty().first, 2);
}

// The line looked up is a fresh object, so the match goes by key and not by pointer. Positions
// start at 0, and -1 means no such line.
TEST(CartPageRules, ALineIndexIsItsPlaceInTheWholeCart) {
    const CartItemState state =
        cartPageState({cartPageLine(1, "Tea", 1, 20), cartPageLine(2, "Rice", 1, 90), cartPageLine(3, "Oil", 1, 150)});
    EXPECT_EQ(cartLineIndex(*state.items, cartPageLine(3, "Oil", 1, 150)), 2);
    // The key holds the price: the same product at another price is another line.
    EXPECT_EQ(cartLineIndex(*state.items, cartPageLine(3, "Oil", 1, 140)), -1);
}

// A line without a unit counts as pieces. The weighed custom line is a copy of the kilogram one
// with a negative product id, so that id alone brings the stepper back.
TEST(CartPageRules, UnitsAndTheStepper) {
    CartItem piece = cartPageLine(1, "Tea", 1, 20);
    CartItem kilo = cartPageLine(2, "Rice", 2.5, 90);
    zt_core::MeasurementUnit kg;
    kg.displayText = QStringLiteral("Kilogram");
    kilo.unit = kg;
    CartItem pieceUnit = piece;
    zt_core::MeasurementUnit pc;
    pc.displayText = QStringLiteral("piece");
    pieceUnit.unit = pc;
    CartItem customWeighed = kilo;
    customWeighed.productId = -1;
    struct Case {
        const char* name;
        // A reference to one of the locals above, which therefore have to outlive the table.
        const CartItem& line;
        bool piece;
        bool stepper;
    } cases[] = {{"no unit", piece, true, true},
                 {"piece in any case", pieceUnit, true, true},
                 {"kilogram", kilo, false, false},
                 {"custom weighed", customWeighed, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(isPieceUnitLine(c.line), c.piece) << c.name;
        EXPECT_EQ(showsQuantityStepper(c.line), c.stepper) << c.name;
    }
}

// One step down has to leave something: 1.5 leaves 0.5 and is allowed, 1 would leave 0 and is not.
TEST(CartPageRules, TheMinusNeverTakesALineToNothingOrBelow) {
    struct Case {
        double qty;
        bool allowed;
    } cases[] = {{0.5, false}, {1, false}, {1.5, true}, {2, true}};
    for (const Case& c : cases) EXPECT_EQ(minusAllowed(cartPageLine(-1, "Loose", c.qty, 10)), c.allowed) << c.qty;
}

// The steps build on each other, since a state is compared with the one given before it. Each call
// replaces the highlights of the last, so marking the tea as edited also ends the mark on the
// rice.
TEST(CartPageRules, HighlightsSeedFirstThenMarkNewAndChangedLines) {
    CartLineHighlights h;
    CartItemState state = cartPageState({cartPageLine(1, "Tea", 1, 20)});
    // The key is taken once and used to the end, which works because a changed quantity does not
    // alter it.
    const qint64 tea = zt_core::lineItemKey(*asCartItem(state.items->at(0)));
    h.onItemState(state);
    EXPECT_TRUE(h.seeded());
    EXPECT_TRUE(h.highlights().empty()) << "the first state only seeds";

    state.items->push_back(std::make_shared<CartItem>(cartPageLine(2, "Rice", 1, 90)));
    h.onItemState(state);
    const qint64 rice = zt_core::lineItemKey(*asCartItem(state.items->at(1)));
    EXPECT_EQ(h.highlightOf(rice), CartHighlightType::added);
    EXPECT_FALSE(h.highlightOf(tea).has_value());

    // The line is changed in place and the same state is passed again. The highlights must
    // therefore keep their own copies of the values, as held pointers would show the new quantity
    // on both sides.
    asCartItem(state.items->at(0))->qty = 2;
    h.onItemState(state);
    EXPECT_EQ(h.highlightOf(tea), CartHighlightType::edited);
    EXPECT_FALSE(h.highlightOf(rice).has_value());

    asCartItem(state.items->at(1))->actualPrice = 80;  // the unit amount, the key unchanged
    h.onItemState(state);
    EXPECT_EQ(h.highlightOf(rice), CartHighlightType::edited);

    asCartItem(state.items->at(0))->remarks = QStringLiteral("No sugar");
    h.onItemState(state);
    EXPECT_TRUE(h.highlights().empty()) << "remarks alone do not flash";

    // Emptying forgets the lines but not that seeding has happened. The next line is marked as
    // added instead of being taken silently as a first state.
    h.onEmpty();
    h.onItemState(cartPageState({cartPageLine(1, "Tea", 1, 20)}));
    EXPECT_EQ(h.highlightOf(tea), CartHighlightType::added) << "after the cart emptied the next line is new";
}

// The tendered amount is rounded to two decimals, 105.456 to 105.46, while the original payable
// keeps the unrounded total. The change stays 0 despite the difference.
TEST(CartPageRules, TheQuickPaymentPresetRoundsTheTenderOnly) {
    zt_core::Payment cash;
    cash.id = 40;
    cash.key = QStringLiteral("PAYMENT_CASH");
    zt_core::SelectedCustomer anna;
    anna.id = 5;
    anna.firstName = QStringLiteral("Anna Demo");
    anna.phone = QStringLiteral("9876543210");
    const zt_core::AmountDetail amount = totalOf(105.456);
    const QuickPaymentPayload withCustomer = quickPaymentPayload(amount, anna, cash);
    EXPECT_DOUBLE_EQ(withCustomer.acceptModel.amount(), 105.46);
    // The original payable is the total itself, never rounded again.
    EXPECT_EQ(withCustomer.acceptModel.originalPayable(), amount.total());
    EXPECT_DOUBLE_EQ(withCustomer.acceptModel.changeBack(), 0);
    EXPECT_EQ(withCustomer.request.customerPhone, QStringLiteral("9876543210"));
    EXPECT_EQ(withCustomer.request.customerName, QStringLiteral("Anna Demo"));
    EXPECT_FALSE(withCustomer.request.validatePan);
    EXPECT_EQ(withCustomer.payment, cash);

    // Without a customer the name and phone are absent, not empty strings.
    const QuickPaymentPayload walkIn = quickPaymentPayload(totalOf(50), std::nullopt, cash);
    EXPECT_FALSE(walkIn.request.customerPhone.has_value());
    EXPECT_FALSE(walkIn.request.customerName.has_value());
}

// Each of the three modes has its own shortcut and text. Wallet has no shortcut, so the id is
// optional and has to be checked.
TEST(CartPageRules, QuickPayModesTheirShortcutsAndTheirMissingText) {
    struct Case {
        zt_core::PaymentKeys mode;
        const char* shortcut;
        const char* missing;
    } cases[] = {{zt_core::PaymentKeys::cash, "pay_cash", "cash not configured"},
                 {zt_core::PaymentKeys::card, "pay_card", "card not configured"},
                 {zt_core::PaymentKeys::upi, "pay_upi", "upi not configured"}};
    for (const Case& c : cases) {
        EXPECT_EQ(quickPayShortcutId(c.mode), QString::fromLatin1(c.shortcut));
        EXPECT_EQ(quickPayNotConfiguredText(c.mode), QString::fromLatin1(c.missing));
    }
    EXPECT_FALSE(quickPayShortcutId(zt_core::PaymentKeys::wallet).has_value());
}

// Digits alone are counted: blanks, signs and letters do not matter, so "98765 43210" has 10 and
// is offered. A country code brings the count to 12, which is too many, and offline nothing is
// offered.
TEST(CartPageRules, TheServerLookUpIsOfferedForNineOrTenDigits) {
    struct Case {
        const char* text;
        bool online;
        bool offered;
    } cases[] = {{"98765432", true, false},    {"98765 43210", true, true}, {"987654321", true, true},
                 {"98765432101", true, false}, {"+91 98765-43210", true, false},
                 {"9876543210", false, false}, {"anna 9876543210", true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(offersOnlineCustomerSearch(QString::fromUtf8(c.text), c.online), c.offered) << c.text;
    }
    EXPECT_EQ(digitCount(QStringLiteral("+91 98765-43210")), 12);
}

// A sale is the case without a document type, so nullopt means an ordinary sale and not an error.
TEST(CartPageRules, AModeMakesItsDocumentOrASale) {
    EXPECT_FALSE(nonSaleTransactionType(rodi::BillingMode::sale).has_value());
    EXPECT_EQ(nonSaleTransactionType(rodi::BillingMode::salesOrder), rodi::OrderTransactionType::salesOrder);
    EXPECT_EQ(nonSaleTransactionType(rodi::BillingMode::salesQuotation), rodi::OrderTransactionType::salesQuotation);
    EXPECT_EQ(nonSaleTransactionType(rodi::BillingMode::proformaInvoice), rodi::OrderTransactionType::proformaInvoice);
}
