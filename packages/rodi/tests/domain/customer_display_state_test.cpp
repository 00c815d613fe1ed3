/*
 * Checks the state sent to a customer display, first as a value and then as the service changes
 * it. The value tests cover reading and writing JSON, copying with changes, and turning type codes
 * into payment keys. The service tests push sales, payments and side screens through a
 * CustomerDisplayService and watch a recording host, which counts listings and windows and keeps
 * the states it receives. A gate in that host can hold a listing open, so monitor events and a
 * switch-off can be made to fall in the middle of a pass.
 */
#include <gtest/gtest.h>

#include "rodi/domain/customer_display/customer_display_service.h"
#include "zt_core/json/json_parse.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/coroutine_gate.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

zt_core::Json cfdJson(const char* text) { return zt_core::parseJsonText(text); }

// A host that records what the service asks of it; its listing waits on a
// gate the test opens, so passes can be caught mid-way.
class RecordingDisplayHost : public SecondaryDisplayHost {
public:
    QString className() const override { return QStringLiteral("RecordingDisplayHost"); }
    QCoro::Task<std::vector<DisplayInfo>> enumerate() override {
        // Counted before the wait, so a pass held at the gate already shows in listings. The
        // failure flag and the displays are read after it, so a test can still change them while
        // the pass is held.
        ++listings;
        co_await gate.wait();
        if (listFails) throw std::runtime_error("no monitor list");
        std::vector<DisplayInfo> listed = displays;  // co_return would move a member out
        co_return listed;
    }
    QCoro::Task<void> attach(DisplayInfo display, CustomerDisplayStatePtr state) override {
        // Attaching to the monitor already in use only sends the state again. Another id closes
        // the old window and opens a new one, so opened minus closed is the number of windows now
        // open.
        if (window && window->id == display.id) {
            pushed.push_back(state);
            co_return;
        }
        if (window) ++closed;
        window = display;
        ++opened;
        attachedWith = state;
        co_return;
    }
    void push(CustomerDisplayStatePtr state) override {
        // Without a window the state is dropped, so pushed holds just what a window would have
        // received.
        if (window) pushed.push_back(std::move(state));
    }
    QCoro::Task<void> detach() override {
        // Detaching twice counts one close, which keeps the balance of opened and closed right.
        if (window) ++closed;
        window.reset();
        co_return;
    }
    void onChange(std::function<void(const DisplayChange&)> l) override { listener = std::move(l); }
    void change(DisplayChange::Kind kind, const QString& id) {
        // The listener runs inside this call, so a pass it starts has reached the gate, or its
        // end, by the time change() returns.
        if (listener) listener({kind, id});
    }

    zt_testing::CoroutineGate gate;
    // The primary monitor comes first, so a service that simply took the first entry would pick
    // the wrong one.
    std::vector<DisplayInfo> displays{{"1", "Main", true}, {"2", "Customer", false}};
    bool listFails = false;
    int listings = 0;
    int opened = 0;
    int closed = 0;
    std::optional<DisplayInfo> window;
    CustomerDisplayStatePtr attachedWith;
    std::vector<CustomerDisplayStatePtr> pushed;
    std::function<void(const DisplayChange&)> listener;
};

struct CfdServiceFixture {
    CfdServiceFixture() {
        auto made = std::make_unique<RecordingDisplayHost>();
        // The pointer is taken before ownership moves to the service, and it stays usable for as
        // long as the service keeps this host.
        host = made.get();
        service.setHost(std::move(made));
        zt_logging::setDebugConsoleSink([this](const QString& line) { console.push_back(line); });
    }
    // The sink writes to console through this, so it is removed before the members are destroyed.
    ~CfdServiceFixture() { zt_logging::setDebugConsoleSink({}); }
    void enable() { zt_testing::await(service.enable()); }
    CustomerDisplayService service;
    RecordingDisplayHost* host = nullptr;
    std::vector<QString> console;
};

CustomerCartLine cfdLine(const char* name, double value) { return {name, 1, value, value, {}, {}}; }

}  // namespace

TEST(CustomerDisplayState, TheWelcomeStateRoundTripsWithItsOptionalKeysNull) {
    const CustomerDisplayStatePtr welcome = CustomerDisplayState::welcome();
    const zt_core::Json json = welcome->toJson();
    // The exact text fixes the order of the keys and shows that unset optional values are written
    // as null, not left out.
    EXPECT_EQ(json.dump(),
              R"({"screen":"welcome","brand":{"storeName":"","currencySymbol":"","logoPath":null},"customer":null,)"
              R"("cart":[],"cartTotal":0.0,"cartTotalKnown":true,"methods":[],"selected":null,"collected":[],"amountDue":0.0,)"
              R"("paymentPurpose":"sale","paidAmount":null,"creditDue":null,"customerForm":null,"modifierSnapshot":null,)"
              R"("bundleSnapshot":null,"loyaltySnapshot":null})");
    EXPECT_EQ(CustomerDisplayState::fromJson(json)->toJson().dump(), json.dump());
    // An empty object reads as the welcome state, so every key has a default.
    EXPECT_EQ(CustomerDisplayState::fromJson(zt_core::Json::object())->toJson().dump(), json.dump());
}

TEST(CustomerDisplayState, AMessageIsReadTolerantlyAndFailsOnlyOnTypeMismatches) {
    struct Row {
        const char* json;
        bool fails;
        // Rows that fail leave this empty, as it is called only when the message is read.
        std::function<void(const CustomerDisplayState&)> check;
    };
    // Unknown or mistyped screen names and purposes fall back to welcome and sale, and a brand or
    // customer that is not an object counts as absent. A wrong type in a plain text, number or
    // flag field mostly throws, as does a cart that is not a list.
    const Row rows[] = {
        {R"({"screen": "Cart"})", false, [](const auto& s) { EXPECT_EQ(s.screen, CfdScreen::welcome); }},
        {R"({"screen": 3})", false, [](const auto& s) { EXPECT_EQ(s.screen, CfdScreen::welcome); }},
        {R"({"screen": "loyalty"})", false,
         [](const auto& s) {
             EXPECT_EQ(s.screen, CfdScreen::loyalty);
             EXPECT_FALSE(s.loyaltySnapshot);
         }},
        {R"({"screen": "customerForm", "customerForm": {"name": "Asha", "consentChecked": true}})", false,
         [](const auto& s) {
             EXPECT_EQ(s.screen, CfdScreen::customerForm);
             ASSERT_TRUE(s.customerForm);
             EXPECT_EQ(s.customerForm->name, "Asha");
             EXPECT_TRUE(s.customerForm->consentChecked);
             // A key missing inside the form gives an empty string; the form itself is still read.
             EXPECT_EQ(s.customerForm->phoneCode, "");
         }},
        {R"({"cart": "x"})", true, {}},
        {R"({"cart": [1, {"name": "Tea"}]})", false,
         [](const auto& s) {
             // The list holds the number 1 and an object: the number is skipped, and the object is
             // kept with zero for its missing numbers.
             ASSERT_EQ(s.cart.size(), 1u);
             EXPECT_EQ(s.cart[0], (CustomerCartLine{"Tea", 0, 0, 0, {}, {}}));
         }},
        {R"({"cart": [{"name": "Combo", "bundleItems": ["1× Tea", 2]}]})", false,
         [](const auto& s) { EXPECT_EQ(s.cart[0].bundleItems, (std::vector<QString>{"1× Tea", "2"})); }},
        {R"({"cart": [{"name": 5}]})", true, {}},
        {R"({"cartTotal": "5"})", true, {}},
        {R"({"cartTotal": 5, "amountDue": 2.5, "paidAmount": 7})", false,
         [](const auto& s) {
             // A whole JSON number is accepted where a fraction is possible, so 5 reads as 5.0.
             EXPECT_EQ(s.cartTotal, 5.0);
             EXPECT_TRUE(s.cartTotalKnown) << "a message without the key has its total";
             EXPECT_EQ(s.amountDue, 2.5);
             EXPECT_EQ(s.paidAmount, 7.0);
         }},
        {R"({"cartTotal": 0, "cartTotalKnown": false})", false,
         [](const auto& s) { EXPECT_FALSE(s.cartTotalKnown); }},
        {R"({"cartTotalKnown": null})", false, [](const auto& s) { EXPECT_TRUE(s.cartTotalKnown); }},
        {R"({"cartTotalKnown": "no"})", true, {}},
        {R"({"paidAmount": "7"})", true, {}},
        {R"({"paidAmount": 7})", false,
         [](const auto& s) {
             EXPECT_FALSE(s.creditDue) << "a message without the key is no credit sale";
             EXPECT_EQ(s.paymentPurpose, CfdPaymentPurpose::sale) << "nor a payment for anything but a sale";
         }},
        {R"({"paidAmount": 0, "creditDue": 499.99, "paymentPurpose": "topUp"})", false,
         [](const auto& s) {
             EXPECT_EQ(s.creditDue, 499.99);
             EXPECT_EQ(s.paymentPurpose, CfdPaymentPurpose::topUp);
         }},
        {R"({"creditDue": null, "paymentPurpose": "Refund"})", false,
         [](const auto& s) {
             EXPECT_FALSE(s.creditDue);
             EXPECT_EQ(s.paymentPurpose, CfdPaymentPurpose::sale) << "read back by exact name";
         }},
        {R"({"paymentPurpose": 2})", false, [](const auto& s) { EXPECT_EQ(s.paymentPurpose, CfdPaymentPurpose::sale); }},
        {R"({"creditDue": "7"})", true, {}},
        {R"({"brand": []})", false, [](const auto& s) { EXPECT_EQ(s.brand, CustomerDisplayBrand{}); }},
        {R"({"brand": {"storeName": "Demo", "logoPath": "/l.png?v=3"}})", false,
         [](const auto& s) { EXPECT_EQ(s.brand, (CustomerDisplayBrand{"Demo", "", QStringLiteral("/l.png?v=3")})); }},
        {R"({"customer": "x"})", false, [](const auto& s) { EXPECT_FALSE(s.customer); }},
        {R"({"loyaltySnapshot": {"availablePoints": 10}})", false,
         [](const auto& s) { EXPECT_TRUE(s.loyaltySnapshot->loading); }},
        {R"({"loyaltySnapshot": {"loading": "no"}})", true, {}},
        {R"({"loyaltySnapshot": {"loading": false, "error": "Balance down"}})", false,
         [](const auto& s) {
             EXPECT_FALSE(s.loyaltySnapshot->loading);
             EXPECT_EQ(s.loyaltySnapshot->error, "Balance down");
         }},
        {R"({"loyaltySnapshot": {"error": 5}})", true, {}},
        {R"({"modifierSnapshot": {"groups": [{"minSelectable": 1.9, "options": [{"isVeg": "true", "selected": true}]}]}})",
         false,
         [](const auto& s) {
             const auto& group = s.modifierSnapshot->groups.at(0);
             // The fraction is cut off, not rounded: 1.9 gives 1.
             EXPECT_EQ(group.minSelectable, 1);
             // The text "true" is not a boolean and reads as false here, without the throw that
             // the loading flag gives for "no".
             EXPECT_FALSE(group.options.at(0).isVeg);
             EXPECT_TRUE(group.options.at(0).selected);
         }},
        {R"({"methods": [{"key": "Cash", "rawKey": "CASH"}, {"key": "upi"}]})", false,
         [](const auto& s) {
             // Key names match by exact case, so "Cash" becomes other while "upi" is recognised.
             EXPECT_EQ(s.methods.at(0).key, PaymentMethodKey::other);
             EXPECT_EQ(s.methods.at(1).key, PaymentMethodKey::upi);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        if (row.fails) {
            EXPECT_THROW(CustomerDisplayState::fromJson(cfdJson(row.json)), std::invalid_argument);
        } else {
            // The state returned by fromJson is a temporary that lives until this statement ends,
            // so the check may use the reference but must not keep it.
            row.check(*CustomerDisplayState::fromJson(cfdJson(row.json)));
        }
    }
}

TEST(CustomerDisplayState, CopyWithKeepsWhatIsLeftOutAndClearsWhatIsGivenAsNone) {
    const CustomerDisplayStatePtr start = CustomerDisplayState::welcome()->copyWith(
        {.customer = CustomerDisplayCustomer{"Asha", "98"}, .cart = std::vector{cfdLine("Tea", 10)}, .paidAmount = 10.0});
    const CustomerDisplayStatePtr same = start->copyWith({});
    // Even an empty change set builds a new object with equal content, so two states with
    // different pointers may still be equal.
    EXPECT_NE(same.get(), start.get());
    EXPECT_EQ(same->toJson().dump(), start->toJson().dump());

    // Naming the field with no value clears it, while leaving it out, as above, keeps it. The paid
    // amount and the cart show that the other fields are untouched.
    const CustomerDisplayStatePtr cleared = start->copyWith({.customer = std::nullopt});
    EXPECT_FALSE(cleared->customer);
    EXPECT_EQ(cleared->paidAmount, 10.0);
    EXPECT_EQ(cleared->cart.size(), 1u);
}

TEST(CustomerDisplayState, ATypeCodeGivesItsPaymentKeyInAnyCase) {
    struct Row {
        const char* code;
        PaymentMethodKey key;
    };
    // The whole code is matched without regard to case, and several codes can lead to one key.
    // Containing a known word is not enough: "PAYMENT_CASH" gives other, though "cash" alone gives
    // cash.
    const Row rows[] = {{"cash", PaymentMethodKey::cash},
                        {"GLOBAL_CASH_PAYMENT", PaymentMethodKey::cash},
                        {"global_Cash_payment", PaymentMethodKey::cash},
                        {"GLOBAL_CREDIT_SALES", PaymentMethodKey::creditNote},
                        {"GLOBAL_PAYMENT_LOYALTY", PaymentMethodKey::giftCard},
                        {"network_payment_aani_pay", PaymentMethodKey::aaniPay},
                        {"", PaymentMethodKey::other},
                        {"PAYMENT_CARD", PaymentMethodKey::other},
                        {"PAYMENT_CASH", PaymentMethodKey::other}};
    for (const Row& row : rows) EXPECT_EQ(paymentMethodKeyFromString(row.code), row.key) << row.code;
}

TEST(CustomerDisplayService, SwitchedOffTheStateFollowsTheTillAndNothingIsSentAndEnablingAttachesWithIt) {
    CfdServiceFixture f;
    // Each change replaces the state object and leaves the old one as it was, so a kept pointer
    // can be compared later to see whether anything changed.
    const CustomerDisplayStatePtr before = f.service.state();
    f.service.pushCart({cfdLine("Tea", 10)}, 10);
    f.service.pushLoyalty({});
    f.service.exitLoyalty();
    f.service.setCustomer(CustomerDisplayCustomer{"Asha", ""});
    f.service.pushCustomerForm({"Asha", "", "+91", false});
    EXPECT_NE(f.service.state(), before);
    EXPECT_EQ(f.service.screen(), CfdScreen::customerForm);
    EXPECT_TRUE(f.host->pushed.empty()) << "nothing is sent while off";
    EXPECT_EQ(f.host->listings, 0);

    // Sale A's success, then sale B while off: the latch ends with A.
    f.service.notifySuccess(10);
    EXPECT_TRUE(f.service.isSuccessLatched());
    // Only this call ends the latch here. Without it the Cake cart below would be ignored and sale
    // A would stay on the screen.
    f.service.enterWelcome();
    EXPECT_FALSE(f.service.isSuccessLatched());
    f.service.setCustomer(CustomerDisplayCustomer{"Ravi", "77"});
    f.service.pushCart({cfdLine("Cake", 5)}, 5);
    EXPECT_EQ(f.service.screen(), CfdScreen::cart);
    ASSERT_EQ(f.service.cart().size(), 1u);
    EXPECT_EQ(f.service.cart().front().name, "Cake");
    EXPECT_EQ(f.service.customer()->name, "Ravi");
    EXPECT_FALSE(f.service.paidAmount());
    EXPECT_TRUE(f.host->pushed.empty());

    // setEnabled() flips the switch without listing monitors or attaching, which is why the count
    // is still 1 after enable() below.
    f.service.setEnabled(true);
    f.service.pushCart({cfdLine("Tea", 10)}, 10);
    f.service.setEnabled(false);
    // The pointer is kept to show that enabling hands the window this very state, not a fresh
    // welcome.
    const CustomerDisplayStatePtr sale = f.service.state();
    f.host->pushed.clear();
    f.enable();
    EXPECT_EQ(f.host->opened, 1);
    EXPECT_EQ(f.host->window->id, "2");
    EXPECT_EQ(f.host->attachedWith, sale);
    EXPECT_EQ(f.console.front(), "CFD: service enabled, host=RecordingDisplayHost");
    EXPECT_EQ(f.console.at(1), "CFD: refreshAttachment found 2 displays, pickedSecondary=2/Customer");
    f.enable();  // again while on: nothing
    EXPECT_EQ(f.host->listings, 1);

    // The window is open now, so one change to the cart sends exactly one state, the current one.
    f.service.pushCart({cfdLine("Tea", 10), cfdLine("Cake", 5)}, 15);
    ASSERT_EQ(f.host->pushed.size(), 1u);
    EXPECT_EQ(f.host->pushed.back(), f.service.state());
    zt_testing::await(f.service.disable());
    EXPECT_FALSE(f.host->window);
    EXPECT_EQ(f.service.cart().size(), 2u) << "the state stays when switched off";
    // The window is gone, so the next cart must change the state without adding to this count.
    const std::size_t sent = f.host->pushed.size();
    f.service.pushCart({cfdLine("Tea", 10)}, 10);
    EXPECT_EQ(f.service.cart().size(), 1u) << "and follows the till while off";
    EXPECT_EQ(f.host->pushed.size(), sent);
}

TEST(CustomerDisplayService, TheLatchHoldsTheSuccessScreenAndTheExitsDecideFromTheCurrentState) {
    CfdServiceFixture f;
    // Only the switch is on and no window is attached, so this test reads everything from the
    // service's own state.
    f.service.setEnabled(true);
    using Screen = CfdScreen;
    f.service.pushLoyalty({100, "Gold", "1 = 1", 0, 0, "INR", false});
    f.service.setCustomer(CustomerDisplayCustomer{"Asha", "98"});
    f.service.pushCart({cfdLine("Tea", 10)}, 10);
    f.service.notifySuccess(10);
    // The latch makes all three calls do nothing: the screen stays on success and the cart still
    // holds Tea.
    f.service.pushCart({cfdLine("Cake", 5)}, 5);
    f.service.exitPayment();
    f.service.pushCustomerForm({});
    EXPECT_EQ(f.service.screen(), Screen::success);
    EXPECT_EQ(f.service.cart().at(0).name, "Tea");
    f.service.setCustomer(CustomerDisplayCustomer{"Ravi", ""});
    EXPECT_EQ(f.service.customer()->name, "Ravi") << "the customer is set over the latch";

    // Welcome clears the finished sale's cart and paid amount, but keeps the customer and the
    // loyalty balance.
    f.service.enterWelcome();
    EXPECT_FALSE(f.service.isSuccessLatched());
    EXPECT_EQ(f.service.screen(), Screen::welcome);
    EXPECT_TRUE(f.service.cart().empty());
    EXPECT_FALSE(f.service.paidAmount());
    EXPECT_EQ(f.service.customer()->name, "Ravi");
    ASSERT_TRUE(f.service.loyalty());
    EXPECT_EQ(f.service.loyalty()->schemeName, "Gold");

    // Tenders: none and no modes keeps the screen; none with modes shows payment.
    f.service.pushCollectedPayments({}, 10);
    EXPECT_EQ(f.service.screen(), Screen::welcome);
    f.service.pushPaymentMethods({{PaymentMethodKey::cash, "Cash", "CASH"}}, 10);
    f.service.pushSelectedPayment({PaymentMethodKey::cash, "Cash", "CASH"}, 10);
    // With modes listed, an empty tender list means all tenders were removed, so the screen goes
    // back to the choice of modes and the selection is dropped.
    f.service.pushCollectedPayments({}, 10);
    EXPECT_EQ(f.service.screen(), Screen::payment);
    EXPECT_FALSE(f.service.selected());
    // 4 of the 10 is tendered, so the caller passes the remaining 6 as the amount due.
    f.service.pushCollectedPayments({{PaymentMethodKey::cash, "Cash", 4}}, 6);
    EXPECT_EQ(f.service.screen(), Screen::paymentConfirm);
    // The cart changes under the payment (a customer attached there): the
    // customer stays on the payment with its amount due; an emptied cart
    // still welcomes.
    f.service.pushCart({cfdLine("Tea", 10), cfdLine("Cake", 5)}, 15);
    EXPECT_EQ(f.service.screen(), Screen::paymentConfirm);
    EXPECT_EQ(f.service.amountDue(), 6);
    EXPECT_EQ(f.service.cart().size(), 2u);
    EXPECT_EQ(f.service.cartTotal(), 15);
    // The cart has two lines at this point, so leaving the payment returns to it and not to
    // welcome.
    f.service.exitPayment();
    EXPECT_EQ(f.service.screen(), Screen::cart);
    f.service.pushPaymentMethods({{PaymentMethodKey::cash, "Cash", "CASH"}}, 10);
    f.service.pushCart({}, 0);
    EXPECT_EQ(f.service.screen(), Screen::welcome);

    // Exits: a bundle behind an add-on choice; the selling screen's cart only
    // while the state's own cart is empty.
    f.service.pushBundleSelection({"Combo", 10, 10, "Drinks", {}});
    f.service.pushModifierSelection({"Cola", 2, 2, {}});
    // The bundle pushed earlier is still held in the state, so closing the add-on choice goes back
    // to it.
    f.service.exitModifierSelection();
    EXPECT_EQ(f.service.screen(), Screen::bundleSelection);
    bool sellingCart = false;
    // The callback reads sellingCart by reference, so the later change to true is seen without
    // setting it again. With both carts empty the exit goes to welcome.
    f.service.setCartHasLines([&] { return sellingCart; });
    f.service.exitBundleSelection();
    EXPECT_EQ(f.service.screen(), Screen::welcome);
    sellingCart = true;
    f.service.pushCustomerForm({"Asha", "98", "+91", true});
    EXPECT_EQ(f.service.customerForm()->phoneCode, "+91");
    f.service.exitCustomerForm();
    // The state's own cart is still empty; it is the callback's true that chooses the cart screen.
    EXPECT_EQ(f.service.screen(), Screen::cart);
    EXPECT_FALSE(f.service.customerForm());
}

TEST(CustomerDisplayService, MonitorsDecideTheWindowAndPassesRunOneAfterAnother) {
    CfdServiceFixture f;
    // One primary monitor only: the preview over its right half.
    f.host->displays = {{"1", "Main", true}};
    f.enable();
    ASSERT_TRUE(f.host->window);
    EXPECT_EQ(f.host->window->id, "debug-sim");

    // A second monitor arrives while a pass is held mid-way; two more events
    // during that pass give one more pass, and one window at the end.
    f.host->gate.close();
    // Set after the gate closes, so the held pass sees both monitors once it goes on.
    f.host->displays = {{"1", "Main", true}, {"2", "Customer", false}};
    f.host->change(DisplayChange::Kind::added, "2");
    f.host->change(DisplayChange::Kind::changed, "2");
    f.host->change(DisplayChange::Kind::changed, "1");
    // The first listing came from enable() and the second is waiting at the gate. The two later
    // events have not started passes of their own.
    EXPECT_EQ(f.host->listings, 2);
    // Opening the gate runs the held pass and its single follow-up to the end. The first replaces
    // the preview with a window on monitor 2, and the second finds that window already in place.
    f.host->gate.open();
    EXPECT_EQ(f.host->listings, 3);
    EXPECT_EQ(f.host->window->id, "2");
    EXPECT_EQ(f.host->opened - f.host->closed, 1);

    // "changed" for the monitor in use: no new window, the state once more.
    f.host->pushed.clear();
    const int opened = f.host->opened;
    f.host->change(DisplayChange::Kind::changed, "2");
    EXPECT_EQ(f.host->opened, opened);
    EXPECT_EQ(f.host->pushed.size(), 1u);

    // No monitor, or a list that fails: no window; the state stays current.
    for (const bool fails : {false, true}) {
        f.host->displays = {};
        f.host->listFails = fails;
        f.host->change(DisplayChange::Kind::removed, "2");
        EXPECT_FALSE(f.host->window);
        f.service.pushCart({cfdLine("Tea", 10)}, 10 + fails);
        EXPECT_EQ(f.service.cartTotal(), 10 + fails);
    }
    // The first 32 characters end in the "no" that begins the host's own error text, so the line
    // must carry the cause of the failure.
    EXPECT_EQ(f.console.back().left(32), "CFD: refreshAttachment failed no");

    // Switched off while a pass is held: the pass ends without a window.
    f.host->listFails = false;
    f.host->displays = {{"2", "Customer", false}};
    f.host->gate.close();
    f.host->change(DisplayChange::Kind::added, "2");
    // disable() finishes while the listing still waits at the gate. The listing then returns a
    // usable monitor, so the pass has to look at the switch again before it attaches.
    zt_testing::await(f.service.disable());
    f.host->gate.open();
    EXPECT_FALSE(f.host->window);
}
