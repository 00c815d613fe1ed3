// The customer display's payment, success, customer form and loyalty
// screens: their rules as tables, then the real screens offscreen in the
// display window, and pictures of each at two widths.

#include <QAbstractAnimation>
#include <QDir>
#include <QPointer>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "cfd_animation_driver.h"
#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_customer_screens.h"
#include "rodi/app/secondary/customer_display/cfd_payment_screens.h"
#include "rodi/app/secondary/customer_display/cfd_screen_rules.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// Builds the state each test hands to the display: the welcome state, then a fixed store, customer
// and 450.50 due, then the caller's change on top. The change goes on last, so a caller can
// replace a default such as amountDue or brand. It starts from welcome on each call, so nothing a
// previous call set is carried into the next state.
CustomerDisplayStatePtr cfdPaying(CustomerDisplayChange change) {
    CustomerDisplayStatePtr base = CustomerDisplayState::welcome()->copyWith(
        {.brand = CustomerDisplayBrand{"Demo Store", "₹", std::nullopt},
         .customer = CustomerDisplayCustomer{"Asha", "9876543210"}, .cartTotal = 450.5, .amountDue = 450.5});
    return base->copyWith(change);
}

// Five modes are enough to tell the layouts apart: two columns need three rows, three columns need
// two. The noCharge entry has an empty name on purpose, since the tile and the paying-with card
// must then fall back to the key.
std::vector<CustomerPaymentMethod> cfdFiveModes() {
    return {{PaymentMethodKey::cash, "Cash", "CASH"},
            {PaymentMethodKey::card, "Card", "CARD"},
            {PaymentMethodKey::upi, "UPI", "UPI"},
            {PaymentMethodKey::noCharge, "", "PAYMENT_NO_CHARGE"},
            {PaymentMethodKey::giftCard, "Gift Card", "GIFT_CARD"}};
}

// The window's fade has run its time (on a driven clock its deletion waits
// for the event loop).
bool cfdFadeOver(const CfdApp& app) { return !app.fade() || app.fade()->state() == QAbstractAnimation::Stopped; }

// Puts the state on the display and returns the current screen as the type asked for, or null when
// another type of screen came up. It does not wait for the fade, so the new screen must already be
// current when setState returns. The pointer is good only while that screen stays up; tests that
// look at a replaced screen hold it in a QPointer.
template <typename Screen>
Screen* cfdShown(CfdApp& app, const CustomerDisplayStatePtr& state) {
    app.setState(state);
    return qobject_cast<Screen*>(app.currentScreen());
}

}  // namespace

// Pins the size rules without building a widget. The sides are chosen at and around the limits, so
// a limit moved by one pixel or a lost minimum or maximum fails here before a screen test has to
// explain it.
TEST(CustomerDisplayPaymentRules, SizeClassesAndTheirSizes) {
    struct Row {
        int side;
        CfdSizeClass size;
        int columns, tile, icon, name, title;
    };
    // Each class is tried on both sides of its limits: 539 is still compact and 540 is medium, 819
    // is still medium and 820 is large. Medium and large both use three columns and differ only in
    // their heights and font sizes.
    const Row rows[] = {{300, CfdSizeClass::compact, 2, 92, 26, 13, 20}, {539, CfdSizeClass::compact, 2, 92, 26, 13, 20},
                        {540, CfdSizeClass::medium, 3, 110, 32, 16, 26}, {819, CfdSizeClass::medium, 3, 110, 32, 16, 26},
                        {820, CfdSizeClass::large, 3, 130, 38, 18, 32}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.side);
        EXPECT_EQ(cfdSizeClassOf(row.side), row.size);
        const CfdPaymentSizes sizes = cfdPaymentSizesOf(row.size);
        EXPECT_EQ(sizes.columns, row.columns);
        EXPECT_EQ(sizes.tileHeight, row.tile);
        EXPECT_EQ(sizes.iconSize, row.icon);
        EXPECT_EQ(sizes.nameSize, row.name);
        EXPECT_EQ(sizes.titleSize, row.title);
    }
    struct Selected {
        int side, card, amount, label;
    };
    // The card is 45 % of the side between two bounds: 800 gives 360, while 200 would give 90 and
    // is held at 160, and 1200 would give 540 and is held at 520. The amount and label sizes are
    // checked at the same three sides.
    for (const Selected& row : {Selected{200, 160, 28, 14}, Selected{800, 360, 80, 20}, Selected{1200, 520, 96, 24}}) {
        const CfdPaymentSelectedSizes sizes = cfdPaymentSelectedSizesOf(row.side);
        EXPECT_EQ(sizes.cardSide, row.card) << row.side;
        EXPECT_EQ(sizes.amountSize, row.amount) << row.side;
        EXPECT_EQ(sizes.labelSize, row.label) << row.side;
    }
    EXPECT_EQ(cfdPaymentConfirmSizesOf(CfdSizeClass::compact).amountColumn, 80);
    EXPECT_EQ(cfdPaymentConfirmSizesOf(CfdSizeClass::large).amountColumn, 120);
    EXPECT_EQ(cfdPaymentConfirmSizesOf(CfdSizeClass::medium).totalAmountSize, 24);
    // Four collected payments leave the scrollbar to appear as needed, and the fifth makes it
    // permanent. The confirm screen test checks the same limit on the real list.
    EXPECT_FALSE(cfdCollectedScrollbarAlwaysShown(4));
    EXPECT_TRUE(cfdCollectedScrollbarAlwaysShown(5));
    struct Success {
        int side, circle, title, paid, thanks;
    };
    // The circle does not simply scale with the side: from 256 at 800, plain scaling would give 96
    // at 300 and 384 at 1200, but the rules give 140 and 360. The small and the large row
    // therefore guard the two ends.
    for (const Success& row : {Success{300, 140, 36, 28, 18}, Success{800, 256, 80, 60, 32}, Success{1200, 360, 96, 72, 40}}) {
        const CfdSuccessSizes sizes = cfdSuccessSizesOf(row.side);
        EXPECT_EQ(sizes.circle, row.circle) << row.side;
        EXPECT_EQ(sizes.titleSize, row.title) << row.side;
        EXPECT_EQ(sizes.paidSize, row.paid) << row.side;
        EXPECT_EQ(sizes.thanksSize, row.thanks) << row.side;
    }
}

// Pins the wording and the number formats as plain functions. The screen tests repeat only a few
// of these texts, so most odd inputs, such as blanks around a phone number or a currency without a
// symbol, are covered here alone.
TEST(CustomerDisplayPaymentRules, TheTextsOfTheScreens) {
    EXPECT_EQ(cfdPaidLine("₹", 499.99), std::optional<QString>("Paid ₹ 499.99"));
    // No amount, zero and a negative amount are treated alike: there is no line at all, not a line
    // reading 0.00. The caller gets an empty optional and can leave the row out.
    for (const std::optional<double> none : {std::optional<double>(), std::optional<double>(0), std::optional<double>(-5)})
        EXPECT_FALSE(cfdPaidLine("₹", none));
    EXPECT_EQ(cfdCreditDueLine("₹", 299.99), std::optional<QString>("Amount due ₹ 299.99"));
    for (const std::optional<double> none : {std::optional<double>(), std::optional<double>(0), std::optional<double>(-5)}) {
        EXPECT_FALSE(cfdCreditDueLine("₹", none));
        // The title follows the credit due alone. Without a positive amount due the sale counts as
        // paid, so a due of 0 or -5 must not turn the title into a credit sale.
        EXPECT_EQ(cfdSuccessTitle(none), "Payment Successful");
    }
    EXPECT_EQ(cfdSuccessTitle(299.99), "Credit Sale");
    struct Purpose {
        CfdPaymentPurpose purpose;
        const char* header;
        const char* amount;
    };
    // The header and the amount label differ only for a sale, in capitals in one and in sentence
    // case in the other. The other three purposes use one word for both, so the two functions
    // cannot be swapped for each other.
    for (const Purpose& row : {Purpose{CfdPaymentPurpose::sale, "AMOUNT DUE", "Amount due"},
                               Purpose{CfdPaymentPurpose::refund, "Refund", "Refund"},
                               Purpose{CfdPaymentPurpose::topUp, "Top-up", "Top-up"},
                               Purpose{CfdPaymentPurpose::settlement, "Settlement", "Settlement"}}) {
        EXPECT_EQ(cfdPaymentHeaderLabel(row.purpose), row.header);
        EXPECT_EQ(cfdPaymentAmountLabel(row.purpose), row.amount);
    }
    // An empty name falls back to the key's own name, not to the third field, which is why that
    // field holds a meaningless X in both lines.
    EXPECT_EQ(cfdPaymentName({PaymentMethodKey::noCharge, "", "X"}), "noCharge");
    EXPECT_EQ(cfdPaymentName({PaymentMethodKey::cash, "Cash", "X"}), "Cash");
    // The total is added up from the entries: 300 + 150.5 = 450.5. The confirm screen relies on
    // this sum and not on the state's paid amount.
    EXPECT_DOUBLE_EQ(cfdCollectedTotal({{PaymentMethodKey::cash, "Cash", 300}, {PaymentMethodKey::card, "Card", 150.5}}), 450.5);

    struct Phone {
        const char* phone;
        const char* code;
        const char* shown;
    };
    // The phone and the code are trimmed first, and two spaces go between them. The phone decides
    // whether anything is shown: a code with an empty or blank phone gives an empty text, so the
    // form can show its placeholder instead of a lone +91.
    for (const Phone& row : {Phone{"9876543210", "91", "+91  9876543210"}, Phone{" 9876543210 ", "", "9876543210"},
                             Phone{"", "91", ""}, Phone{"  ", " 91 ", ""}})
        EXPECT_EQ(cfdFormatPhone(row.phone, row.code), row.shown) << row.phone << "/" << row.code;
    EXPECT_EQ(cfdConsentText(true, "Demo Store"), "You have agreed to receive offers and updates from Demo Store.");
    // Without a store name the sentence ends before "from", so no dangling word is left. The
    // unticked text does not mention the store at all.
    EXPECT_EQ(cfdConsentText(true, ""), "You have agreed to receive offers and updates.");
    EXPECT_EQ(cfdConsentText(false, "Demo Store"), "Operator will tick this box if you agree to receive offers and updates.");

    struct Figure {
        QString shown;
        const char* wanted;
    };
    // Whole points have no decimals and others have two. Currency codes match in either case, so
    // inr and INR both give ₹. A symbol may sit tight against the figure (₹20.00) or keep a space
    // (د.إ 20.00), and a code without a symbol, such as JPY, is written out before a space. An
    // empty code leaves just that space, hence the leading blank in the last row.
    const Figure figures[] = {{cfdFormatPoints(1250), "1250"},
                              {cfdFormatPoints(12.5), "12.50"},
                              {cfdRedeemingText(200, 20, "inr"), "200 pts  =  ₹20.00"},
                              {cfdRedeemingText(200, 20, "JPY"), "200 pts  =  JPY 20.00"},
                              {cfdRedeemingText(200, 20, "aed"), "200 pts  =  د.إ 20.00"},
                              {cfdFormatCurrency(1234.5, "INR"), "₹1234.50"},
                              {cfdFormatCurrency(5, "usd"), "$5.00"},
                              {cfdFormatCurrency(5, "EUR"), "€5.00"},
                              {cfdFormatCurrency(5, "gbp"), "£5.00"},
                              {cfdFormatCurrency(5, ""), " 5.00"}};
    // The wanted texts are UTF-8 bytes with symbols outside ASCII, so they are decoded explicitly
    // before they are compared.
    for (const Figure& row : figures) EXPECT_EQ(row.shown, QString::fromUtf8(row.wanted));
    // A missing snapshot must read as loading, because the loyalty screen comes up before its
    // balance has arrived. Were it read as an empty balance, the customer would see zero points
    // for a moment.
    EXPECT_TRUE(cfdLoyaltyOf(std::nullopt).loading) << "no snapshot is still loading";
}

// Runs the size classes through the real screen. The column count is read back from the layout, so
// the test fails if the rules are right but the screen measures the wrong side of the window.
TEST(CustomerDisplayPaymentScreens, TheModesGridFollowsTheShortestSide) {
    CfdApp app;
    app.show();
    struct Row {
        QSize window;
        int columns, rows, tileHeight;
    };
    // The shortest side decides, not the width: 800x500 counts as 500 and is compact, 1440x900 as
    // 900 and is large, 1000x600 as 600 and is medium. By width, 800 would be medium and 1000
    // large, so the first and the last row would fail.
    for (const Row& row : {Row{QSize(800, 500), 2, 3, 92}, Row{QSize(1440, 900), 3, 2, 130}, Row{QSize(1000, 600), 3, 2, 110}}) {
        app.resize(row.window);
        auto* screen = cfdShown<CfdPaymentScreen>(app, cfdPaying({.screen = CfdScreen::payment, .methods = cfdFiveModes()}));
        ASSERT_NE(screen, nullptr);
        // Lets the pending layout and resize events run. The tile height read below is the
        // laid-out height, which is not settled straight after the screen is built.
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->title(), "Choose Payment Method");
        EXPECT_EQ(screen->header()->label(), "AMOUNT DUE");
        EXPECT_EQ(screen->header()->amount(), "₹ 450.50");
        EXPECT_EQ(screen->header()->customerLine(), "Asha  ·  9876543210");
        const auto tiles = screen->findChildren<CfdPaymentTile*>();
        ASSERT_EQ(tiles.size(), 5);
        std::set<int> columns, rows;
        // The distinct rows and columns that hold a tile are counted, not QGridLayout's own
        // rowCount and columnCount, which can include empty ones. Five tiles in two columns fill
        // rows 0 to 2, and in three columns rows 0 and 1.
        for (int i = 0; i < screen->grid()->count(); ++i) {
            int r, c, rs, cs;
            screen->grid()->getItemPosition(i, &r, &c, &rs, &cs);
            rows.insert(r);
            columns.insert(c);
        }
        EXPECT_EQ(int(columns.size()), row.columns) << row.window.width();
        EXPECT_EQ(int(rows.size()), row.rows) << row.window.width();
        EXPECT_EQ(tiles.front()->height(), row.tileHeight);
        EXPECT_EQ(tiles[3]->name(), "noCharge") << "a mode without a name shows its key";
        app.setState(CustomerDisplayState::welcome());  // the next row builds the screen afresh
    }
    // A state without methods still gives the payment screen with its title, only with no tiles.
    // The display must not stay blank or fail while the modes are not known.
    auto* empty = cfdShown<CfdPaymentScreen>(app, cfdPaying({.screen = CfdScreen::payment}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->findChildren<CfdPaymentTile*>().isEmpty());
    EXPECT_EQ(empty->title(), "Choose Payment Method");
}

// The chosen mode can be withdrawn while the screen stays up. The card then goes, but the amount
// due stays, since it comes from the state and not from the mode.
TEST(CustomerDisplayPaymentScreens, PayingWithShowsTheCardOnlyForAChosenMode) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    auto* screen = cfdShown<CfdPaymentSelectedScreen>(
        app, cfdPaying({.screen = CfdScreen::paymentSelected,
                        .selected = CustomerPaymentMethod{PaymentMethodKey::noCharge, "", "PAYMENT_NO_CHARGE"}}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->findChild<QLabel*>("cfdPayingWith")->text(), "PAYING WITH");
    EXPECT_EQ(screen->findChild<QLabel*>("cfdPayingWithDueLabel")->text(), "Amount due");
    EXPECT_EQ(screen->amount(), "₹ 450.50");
    // isHidden looks at the card's own flag and not at whether its window is on the screen, so the
    // check depends only on what the screen decided.
    EXPECT_FALSE(screen->card()->isHidden());
    EXPECT_EQ(screen->card()->width(), 360) << "45 % of 800";
    EXPECT_EQ(screen->card()->name(), "noCharge");
    // The same type of screen is asked for again, now with no mode. The pointer is taken afresh
    // from the app, so the checks hold whether the screen was updated or built anew.
    screen = cfdShown<CfdPaymentSelectedScreen>(app, cfdPaying({.screen = CfdScreen::paymentSelected, .selected = std::nullopt}));
    EXPECT_TRUE(screen->card()->isHidden());
    EXPECT_EQ(screen->amount(), "₹ 450.50");
}

// The total shown is the sum of the listed payments, so the list and the figure under it cannot
// disagree. Names are shown here as they came, unlike on the tiles and the card, which fall back
// to the key.
TEST(CustomerDisplayPaymentScreens, TheTendersAreSummedOnTheDisplayAndAnEmptyNameStaysEmpty) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    std::vector<CustomerCollectedPayment> two{{PaymentMethodKey::cash, "Cash", 300}, {PaymentMethodKey::card, "", 150.5}};
    // The amount due of 0 and the paid amount of 999 are there to mislead: only 300 + 150.5 from
    // the entries gives the expected 450.50. A screen that used either of the other two fields
    // would fail.
    auto* screen = cfdShown<CfdPaymentConfirmScreen>(
        app, cfdPaying({.screen = CfdScreen::paymentConfirm, .collected = two, .amountDue = 0, .paidAmount = 999.0}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->total(), "₹ 450.50") << "whatever the paid amount holds";
    ASSERT_EQ(screen->rows().size(), 2);
    EXPECT_EQ(screen->rows()[0]->name(), "Cash");
    EXPECT_EQ(screen->rows()[1]->name(), "") << "no fallback to the key here";
    EXPECT_EQ(screen->rows()[1]->amount(), "₹ 150.50");
    EXPECT_EQ(screen->findChild<QLabel*>("cfdConfirmAwaiting")->text(), "Awaiting confirmation…");
    EXPECT_EQ(screen->list()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // Five entries bring the permanent scrollbar, then one is taken off to show that the policy
    // also goes back. The policy must be set on every state, not only when the limit is first
    // passed.
    std::vector<CustomerCollectedPayment> five(5, CustomerCollectedPayment{PaymentMethodKey::cash, "Cash", 10});
    screen = cfdShown<CfdPaymentConfirmScreen>(app, cfdPaying({.screen = CfdScreen::paymentConfirm, .collected = five}));
    EXPECT_EQ(screen->list()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    five.pop_back();
    screen = cfdShown<CfdPaymentConfirmScreen>(app, cfdPaying({.screen = CfdScreen::paymentConfirm, .collected = five}));
    EXPECT_EQ(screen->list()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // An empty list is a valid state and sums to ₹ 0.00; the total is not left out or kept from
    // the state before.
    screen = cfdShown<CfdPaymentConfirmScreen>(app, cfdPaying({.screen = CfdScreen::paymentConfirm, .collected = std::vector<CustomerCollectedPayment>{}}));
    EXPECT_EQ(screen->total(), "₹ 0.00");
}

// The lines of the success screen depend on two optional amounts, what was paid and what is left
// on credit. The test goes through their combinations and also checks that the screen sizes itself
// again when the window changes.
TEST(CustomerDisplayPaymentScreens, TheSuccessNamesWhatWasPaidOnlyWhenSomethingWas) {
    CfdApp app;
    // The shortest side is 1200, where the circle is 360. The later resize to 480x300 makes it 300
    // and the circle 140, on the screen that is already up.
    app.resize(1920, 1200);
    app.show();
    auto* screen = cfdShown<CfdSuccessScreen>(app, cfdPaying({.screen = CfdScreen::success, .paidAmount = 499.99}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->texts(), QStringList({"Payment Successful", "Paid ₹ 499.99", "Thank you for your visit"}));
    EXPECT_EQ(screen->sizes().circle, 360);
    // The same three amounts as in the rules test, now through the screen: the middle line
    // disappears and the other two stay in order, with no empty text between them.
    for (const std::optional<double> none : {std::optional<double>(), std::optional<double>(0), std::optional<double>(-5)}) {
        screen = cfdShown<CfdSuccessScreen>(app, cfdPaying({.screen = CfdScreen::success, .paidAmount = none}));
        EXPECT_EQ(screen->texts(), QStringList({"Payment Successful", "Thank you for your visit"}));
    }
    app.resize(480, 300);
    // The resize reaches the screen through the event loop, so the events are run before its sizes
    // are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->sizes().circle, 140);

    // A sale put on the customer's credit: its title and what is left due,
    // beside what was paid when part of it was.
    struct Credit {
        std::optional<double> paid, due;
        QStringList texts;
    };
    // First nothing paid and all due, so there is no paid line; then 200 paid and 299.99 due, so
    // both lines, paid first; last all paid with a due of 0, which is an ordinary success. Zero
    // counts as absent on either side.
    const Credit credits[] = {
        {0.0, 499.99, {"Credit Sale", "Amount due ₹ 499.99", "Thank you for your visit"}},
        {200.0, 299.99, {"Credit Sale", "Paid ₹ 200.00", "Amount due ₹ 299.99", "Thank you for your visit"}},
        {499.99, 0.0, {"Payment Successful", "Paid ₹ 499.99", "Thank you for your visit"}},
    };
    for (const Credit& row : credits) {
        screen = cfdShown<CfdSuccessScreen>(app, cfdPaying({.screen = CfdScreen::success, .paidAmount = row.paid,
                                                            .creditDue = row.due}));
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->texts(), row.texts);
    }
}

// A refund, a top-up and a settlement name what the money is for over their
// amount on the three payment screens; a sale's amount is due.
TEST(CustomerDisplayPaymentScreens, EachPaymentSaysWhatItsAmountIsFor) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    struct Row {
        CfdPaymentPurpose purpose;
        const char* header;
        const char* amountLabel;
    };
    const std::vector<CustomerCollectedPayment> cash{{PaymentMethodKey::cash, "Cash", 300}};
    // The loop takes each purpose through the modes, the chosen mode and the confirm screen in
    // turn. One purpose must read the same on all three, except that a sale is in capitals in the
    // header and not over the amount.
    for (const Row& row : {Row{CfdPaymentPurpose::sale, "AMOUNT DUE", "Amount due"},
                           Row{CfdPaymentPurpose::refund, "Refund", "Refund"},
                           Row{CfdPaymentPurpose::topUp, "Top-up", "Top-up"},
                           Row{CfdPaymentPurpose::settlement, "Settlement", "Settlement"}}) {
        SCOPED_TRACE(row.header);
        auto* modes = cfdShown<CfdPaymentScreen>(
            app, cfdPaying({.screen = CfdScreen::payment, .methods = cfdFiveModes(), .paymentPurpose = row.purpose}));
        ASSERT_NE(modes, nullptr);
        EXPECT_EQ(modes->header()->label(), row.header);
        EXPECT_EQ(modes->header()->amount(), "₹ 450.50");
        auto* selected = cfdShown<CfdPaymentSelectedScreen>(
            app, cfdPaying({.screen = CfdScreen::paymentSelected,
                            .selected = CustomerPaymentMethod{PaymentMethodKey::cash, "Cash", "CASH"},
                            .paymentPurpose = row.purpose}));
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->findChild<QLabel*>("cfdPayingWithDueLabel")->text(), row.amountLabel);
        EXPECT_EQ(selected->amount(), "₹ 450.50");
        // Here the header shows what is still due, 150.50, and not the 450.50 of the two screens
        // before: 300 of it has been collected. The change's amountDue replaces the default from
        // cfdPaying.
        auto* confirm = cfdShown<CfdPaymentConfirmScreen>(
            app, cfdPaying({.screen = CfdScreen::paymentConfirm, .collected = cash, .amountDue = 150.5,
                            .paymentPurpose = row.purpose}));
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->header()->label(), row.header);
        EXPECT_EQ(confirm->header()->amount(), "₹ 150.50");
        // Back to welcome, so that each purpose goes through its three screens from the same
        // starting state.
        app.setState(CustomerDisplayState::welcome());
    }
}

// Declared early because the next test calls it before its body further down. Both stand outside
// the unnamed namespace; a declaration inside it would name a different function, with no body.
bool cfdDrawnWhole(const QWidget* label, const QWidget* window);

// The purposes and a credit sale's success on a 7-inch display: each title
// and amount is there, whole and at least as tall as its font.
TEST(CustomerDisplayPaymentScreens, PurposesAndACreditSaleAt800x480) {
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    // Saving a picture does not create its folder, so the folder is made first. mkpath also
    // succeeds when the folder is already there, so the tests that share it can run in any order.
    QDir().mkpath(shots);
    CfdApp app;
    app.resize(800, 480);
    app.show();
    struct Shot {
        QString name;
        CustomerDisplayStatePtr state;
        QStringList keys;
    };
    // Each entry is a state and the texts that must be found on its screen. The credit sale has no
    // keys and must stay last: its lines are checked after the loop, on whatever screen is then
    // still up.
    const std::vector<Shot> shotsTaken{
        {"refund", cfdPaying({.screen = CfdScreen::payment, .methods = cfdFiveModes(), .paymentPurpose = CfdPaymentPurpose::refund}),
         {"Refund", "₹ 450.50"}},
        {"top_up_selected",
         cfdPaying({.screen = CfdScreen::paymentSelected, .selected = CustomerPaymentMethod{PaymentMethodKey::upi, "UPI", "UPI"},
                    .paymentPurpose = CfdPaymentPurpose::topUp}),
         {"Top-up", "₹ 450.50"}},
        {"settlement_confirm",
         cfdPaying({.screen = CfdScreen::paymentConfirm,
                    .collected = std::vector<CustomerCollectedPayment>{{PaymentMethodKey::cash, "Cash", 300}},
                    .amountDue = 150.5, .paymentPurpose = CfdPaymentPurpose::settlement}),
         {"Settlement", "₹ 150.50", "Awaiting confirmation…"}},
        {"credit_sale", cfdPaying({.screen = CfdScreen::success, .paidAmount = 200.0, .creditDue = 299.99}), {}}};
    for (const Shot& shot : shotsTaken) {
        SCOPED_TRACE(shot.name.toStdString());
        app.setState(shot.state);
        // The picture is taken only after the old screen's fade is gone; before that the grab
        // would show both screens mixed. This test runs on the real clock, so it waits for the
        // fade itself to be removed.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
        zt_testing::spinFor(50);
        EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_%1_800x480.png").arg(shot.name)));
        QStringList found;
        for (QLabel* label : app.currentScreen()->findChildren<QLabel*>()) {
            // Labels are matched by their exact text. isVisibleTo leaves out a label that is
            // hidden itself or sits in a hidden parent, so a text that exists but is not shown
            // does not count as found.
            if (!label->isVisibleTo(&app) || !shot.keys.contains(label->text())) continue;
            found << label->text();
            // A layout short of room can squeeze a label below its line height and clip the
            // letters, while the text still reads right to the program. Comparing with the font's
            // height catches that, and cfdDrawnWhole catches the cut made by a parent.
            EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << label->text().toStdString();
            EXPECT_TRUE(cfdDrawnWhole(label, &app)) << label->text().toStdString();
        }
        // The loop above checks only labels it comes across, so a missing one would pass unseen.
        // This line is what makes each key's absence a failure.
        for (const QString& key : shot.keys) EXPECT_TRUE(found.contains(key)) << key.toStdString();
    }
    auto* success = qobject_cast<CfdSuccessScreen*>(app.currentScreen());
    ASSERT_NE(success, nullptr);
    EXPECT_EQ(success->texts(),
              QStringList({"Credit Sale", "Paid ₹ 200.00", "Amount due ₹ 299.99", "Thank you for your visit"}));
    // The content's height is compared with the screen's. With both a paid and a due line this is
    // the longest success screen, on a display only 480 high.
    EXPECT_LE(success->contentHeight(), success->height()) << "every line of it on the screen";
}

// Follows a form as the operator fills it in, clears it and ticks the consent. The screen is built
// once and then updated in place, so each field must also undo what the state before had set.
TEST(CustomerDisplayPaymentScreens, TheFormMirrorsEachFieldAndTheOperatorsConsent) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    auto* screen = cfdShown<CfdCustomerFormScreen>(app, cfdPaying({.screen = CfdScreen::customerForm}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->header()->label(), "TOTAL");
    // The state does carry a customer, Asha, since cfdPaying puts one in. The empty line shows
    // that the form's header leaves it out on purpose, as the details are being entered below it.
    EXPECT_EQ(screen->header()->customerLine(), "") << "no customer line on the form";
    EXPECT_EQ(screen->nameField()->shown(), "Awaiting input…");
    EXPECT_EQ(screen->phoneField()->shown(), "Awaiting input…");
    EXPECT_FALSE(screen->consent()->checked());

    // Sends one draft (name, phone, code, consent) with the store's name, and checks each time
    // that the same screen object is still current. A screen rebuilt on every keystroke would
    // leave the pointer used by the later checks behind.
    const auto form = [&](CustomerFormDraft draft, const char* store = "Demo Store") {
        app.setState(cfdPaying({.screen = CfdScreen::customerForm,
                                .brand = CustomerDisplayBrand{store, "₹", std::nullopt},
                                .customerForm = draft}));
        EXPECT_EQ(app.currentScreen(), screen) << "updated in place";
    };
    const auto bold = [](CfdFieldMirror* field) {
        return field->findChild<QLabel*>(QStringLiteral("cfdFieldValue"))->font().bold();
    };
    EXPECT_FALSE(bold(screen->nameField()));
    EXPECT_FALSE(screen->nameField()->dotShown());
    form({"Asha", "", "91", false});
    EXPECT_EQ(screen->nameField()->shown(), "Asha");
    EXPECT_TRUE(screen->nameField()->filled());
    EXPECT_TRUE(bold(screen->nameField())) << "a typed name is bold";
    EXPECT_TRUE(screen->nameField()->dotShown()) << "with the indigo dot";
    EXPECT_EQ(screen->phoneField()->shown(), "Awaiting input…") << "a code without a phone";
    form({"Asha", "9876543210", "91", true});
    EXPECT_EQ(screen->phoneField()->shown(), "+91  9876543210");
    EXPECT_EQ(screen->consent()->text(), "You have agreed to receive offers and updates from Demo Store.");
    // Name, code and store are emptied at once while the phone stays. The phone then stands
    // without a prefix, the consent sentence drops the store, and the name field gives up its bold
    // type and its dot along with its text.
    form({"", "9876543210", "", true}, "");
    EXPECT_EQ(screen->nameField()->shown(), "Awaiting input…");
    EXPECT_FALSE(screen->nameField()->filled());
    EXPECT_FALSE(bold(screen->nameField())) << "cleared: the grey placeholder at normal weight";
    EXPECT_FALSE(screen->nameField()->dotShown());
    EXPECT_EQ(screen->phoneField()->shown(), "9876543210");
    EXPECT_EQ(screen->consent()->text(), "You have agreed to receive offers and updates.");
    form({"", "", "", false});
    EXPECT_EQ(screen->consent()->text(), "Operator will tick this box if you agree to receive offers and updates.");
}

// Takes one screen through all its conditions: no snapshot, loading, a balance, a balance with
// nothing redeemed, a failure, and loading again. The pointer is taken once, so the later checks
// also rely on the screen being updated in place.
TEST(CustomerDisplayPaymentScreens, TheLoyaltyBalanceLoadsThenShowsThePointsAndWhatIsRedeemed) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    auto* screen = cfdShown<CfdLoyaltyScreen>(app, cfdPaying({.screen = CfdScreen::loyalty}));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loading()) << "no snapshot yet";
    // The snapshot already holds 500 points, but its last value marks it as loading. The points
    // must stay empty until that is cleared, or an old balance could be taken for the current one.
    CustomerLoyaltySnapshot snapshot{500, "Gold", "1 pt = ₹0.10", 200, 20, "inr", true};
    app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
    EXPECT_TRUE(screen->loading()) << "loading wins over a balance";
    EXPECT_EQ(screen->points(), "");
    snapshot.loading = false;
    app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->points(), "500");
    EXPECT_EQ(screen->scheme(), "Gold");
    EXPECT_EQ(screen->rate(), "1 pt = ₹0.10");
    EXPECT_EQ(screen->redeeming(), "200 pts  =  ₹20.00");
    EXPECT_EQ(screen->header()->customerLine(), "Asha  ·  9876543210");
    // Replaces the whole snapshot, so the scheme, rate and redemption from before must vanish from
    // the screen. 12.5 points also show the two decimals that 500 did without.
    snapshot = {12.5, "", "", 0, 0, "INR", false};
    app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
    EXPECT_EQ(screen->points(), "12.50");
    EXPECT_EQ(screen->scheme(), "");
    EXPECT_EQ(screen->redeeming(), "") << "nothing redeemed: no block";

    // A balance that could not be had says so instead of turning for ever.
    snapshot = {0, "Gold", "", 0, 0, "INR", false, QString::fromUtf8(kCfdLoyaltyBalanceFailed)};
    app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
    EXPECT_FALSE(screen->loading());
    EXPECT_FALSE(screen->spinner()->isVisible());
    EXPECT_EQ(screen->error(), kCfdLoyaltyBalanceFailed);
    EXPECT_EQ(screen->points(), "") << "no zero balance beside the failure";
    EXPECT_EQ(screen->scheme(), "");
    // The failure text is still in the snapshot here; only loading is switched on. Loading
    // therefore comes before the error as well as before the balance, and a second attempt hides
    // the old message.
    snapshot.loading = true;
    app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
    EXPECT_TRUE(screen->loading()) << "asked again, it loads again";
    EXPECT_EQ(screen->error(), "");
}

// The dot and the consent move only on a shown screen, on the animations'
// clock; a screen that comes up or goes away shows where they were going.
TEST(CustomerDisplayPaymentScreens, TheFormsDotAndConsentFadeOnAShownScreenAndEndWhenItIsReplaced) {
    // The driver replaces the clock Qt's animations run on, so time passes only by step and the
    // values in mid-change can be checked. It goes in before the app is built and comes out after
    // the inner block has destroyed the app, so no animation of the app outlives it.
    CfdAnimationDriver driver;
    driver.install();
    {
        CfdApp app;
        app.resize(1280, 800);
        app.show();
        const auto form = [&](CustomerFormDraft draft) {
            app.setState(cfdPaying({.screen = CfdScreen::customerForm, .customerForm = draft}));
        };
        // A screen that comes up ticked and named shows both at once.
        form({"Asha", "", "", true});
        auto* screen = qobject_cast<CfdCustomerFormScreen*>(app.currentScreen());
        ASSERT_NE(screen, nullptr);
        // Steps the clock until the window's fade is over, so that it does not overlap the changes
        // measured below. On this clock the fade can have stopped without being deleted yet, so
        // waiting for a null pointer would not do.
        ASSERT_TRUE(driver.stepUntil([&] { return cfdFadeOver(app); }));
        EXPECT_DOUBLE_EQ(screen->consent()->tint(), 1.0);
        EXPECT_DOUBLE_EQ(screen->consent()->tickOpacity(), 1.0);
        EXPECT_TRUE(screen->nameField()->dotShown());
        EXPECT_DOUBLE_EQ(screen->nameField()->dotOpacity(), 1.0);
        EXPECT_FALSE(screen->phoneField()->dotShown());

        // The operator unticks: the tick is gone in 160 ms, the row greys in 220.
        form({"Asha", "", "", false});
        EXPECT_EQ(screen->consent()->tintAnimation()->state(), QAbstractAnimation::Running);
        // 96 ms lies within both the tick's 160 and the row's 220, so both values must be strictly
        // between their ends. A change that jumped at once would show 0 here.
        driver.step(96);
        EXPECT_GT(screen->consent()->tint(), 0.0);
        EXPECT_LT(screen->consent()->tint(), 1.0);
        EXPECT_GT(screen->consent()->tickOpacity(), 0.0);
        EXPECT_LT(screen->consent()->tickOpacity(), 1.0);
        // 96 + 80 = 176 ms, past the tick's 160 but short of the row's 220. This is the one moment
        // that tells the two durations apart.
        driver.step(80);
        EXPECT_DOUBLE_EQ(screen->consent()->tickOpacity(), 0.0) << "the tick's 160 ms are over";
        EXPECT_GT(screen->consent()->tint(), 0.0) << "the row's 220 ms are not";
        // 176 + 64 = 240 ms, past the longer of the two, so the row has reached its end value and
        // its animation has stopped by itself.
        driver.step(64);
        EXPECT_DOUBLE_EQ(screen->consent()->tint(), 0.0);
        EXPECT_EQ(screen->consent()->tintAnimation()->state(), QAbstractAnimation::Stopped);

        // The phone's first digit: its dot fades in over 220 ms; the same
        // filled field on the next keystroke does not fade again.
        form({"Asha", "9", "", false});
        ASSERT_TRUE(screen->phoneField()->dotShown());
        EXPECT_EQ(screen->phoneField()->dotFade()->state(), QAbstractAnimation::Running);
        driver.step(112);
        EXPECT_GT(screen->phoneField()->dotOpacity(), 0.0);
        EXPECT_LT(screen->phoneField()->dotOpacity(), 1.0);
        // The second digit comes 112 ms into the fade, and 128 more make 240, past the 220. Had
        // this keystroke started the fade again, only 128 ms of it would have run and the dot
        // would not be full yet.
        form({"Asha", "98", "", false});
        driver.step(128);
        EXPECT_DOUBLE_EQ(screen->phoneField()->dotOpacity(), 1.0);
        form({"Asha", "", "", false});
        EXPECT_FALSE(screen->phoneField()->dotShown()) << "cleared: no dot";
        EXPECT_EQ(screen->phoneField()->shown(), "Awaiting input…");

        // Ticked, then the form gives way mid-change: the changes end where
        // they were going and nothing of the old screen runs on.
        form({"Asha", "", "", true});
        driver.step(48);
        ASSERT_LT(screen->consent()->tint(), 1.0);
        // The app may delete the replaced screen by itself, and a QPointer turns null when that
        // happens. The assertion after setState then stops the test before it can read a deleted
        // screen.
        QPointer<CfdCustomerFormScreen> leaving = screen;
        // No time is stepped between this call and the checks. The leaving screen must therefore
        // be brought to its end values within setState itself, and not by its animations running
        // out.
        app.setState(cfdPaying({.screen = CfdScreen::loyalty}));
        ASSERT_TRUE(leaving);
        EXPECT_EQ(leaving->consent()->tintAnimation()->state(), QAbstractAnimation::Stopped);
        EXPECT_EQ(leaving->consent()->tickAnimation()->state(), QAbstractAnimation::Stopped);
        EXPECT_DOUBLE_EQ(leaving->consent()->tint(), 1.0);
        EXPECT_DOUBLE_EQ(leaving->consent()->tickOpacity(), 1.0);
        ASSERT_TRUE(driver.stepUntil([&] { return cfdFadeOver(app); }));
    }
    driver.uninstall();
}

// The balance loading: a ring that turns while it is shown, and stops for
// good when the loyalty screen is replaced.
TEST(CustomerDisplayPaymentScreens, TheLoyaltyRingTurnsWhileLoadingAndStopsWithItsScreen) {
    CfdAnimationDriver driver;
    driver.install();
    {
        CfdApp app;
        app.resize(1280, 800);
        app.show();
        app.setState(cfdPaying({.screen = CfdScreen::loyalty}));
        auto* screen = qobject_cast<CfdLoyaltyScreen*>(app.currentScreen());
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(driver.stepUntil([&] { return cfdFadeOver(app); }));
        CfdSpinnerRing* ring = screen->spinner();
        ASSERT_TRUE(ring->isVisible());
        ASSERT_EQ(ring->turn()->state(), QAbstractAnimation::Running);
        const double before = ring->angle();
        // A quarter of a second should be a quarter turn, 90 degrees. The tolerance of 20 leaves
        // room for the clock moving in frames.
        driver.step(250);
        // The angle may pass 360 between the two readings. From 350 to 80 the difference is -270;
        // adding 360 gives 90, and fmod brings a difference that was already positive back under
        // 360.
        const double turned = std::fmod(ring->angle() - before + 360.0, 360.0);
        EXPECT_NEAR(turned, 90.0, 20.0) << "a turn a second";
        // One whole turn more. A ring that was set to turn only once would have stopped by now.
        driver.step(1000);
        EXPECT_EQ(ring->turn()->state(), QAbstractAnimation::Running) << "it keeps turning";

        CustomerLoyaltySnapshot snapshot{500, "Gold", "", 0, 0, "INR", false};
        app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
        EXPECT_FALSE(ring->isVisible());
        EXPECT_EQ(ring->turn()->state(), QAbstractAnimation::Stopped) << "hidden, it does not turn";
        // The ring must start again on the same screen after it was stopped and hidden, so
        // stopping it for a balance must not be final. Only the replacement of the screen is, as
        // the next lines check.
        snapshot.loading = true;
        app.setState(cfdPaying({.screen = CfdScreen::loyalty, .loyaltySnapshot = snapshot}));
        EXPECT_EQ(ring->turn()->state(), QAbstractAnimation::Running) << "loading again";

        QPointer<CfdSpinnerRing> leaving = ring;
        app.setState(cfdPaying({.screen = CfdScreen::success, .paidAmount = 450.5}));
        ASSERT_TRUE(leaving);
        EXPECT_EQ(leaving->turn()->state(), QAbstractAnimation::Stopped);
        const double still = leaving->angle();
        driver.step(100);
        // The step can bring the old screen to its deletion, in which case there is no angle left
        // to read. The angle is compared only while the ring still exists.
        if (leaving) {
            EXPECT_DOUBLE_EQ(leaving->angle(), still) << "still while the old screen fades out";
        }
        ASSERT_TRUE(driver.stepUntil([&] { return cfdFadeOver(app); }));
    }
    driver.uninstall();
}

// Saves a picture of each screen for looking at, and checks only that the fade ends and the file
// is written. What the screens say is checked by the other tests.
TEST(CustomerDisplayPaymentScreens, TheSixScreensAt1280And800) {
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    // The states are built once and used at every size, since they hold nothing about the window.
    // Each picture then shows the same content, and differences between widths come from the
    // layout alone.
    const std::vector<std::pair<QString, CustomerDisplayStatePtr>> screens{
        {"payment", cfdPaying({.screen = CfdScreen::payment, .methods = cfdFiveModes()})},
        {"payment_selected", cfdPaying({.screen = CfdScreen::paymentSelected,
                                        .selected = CustomerPaymentMethod{PaymentMethodKey::card, "Card", "CARD"}})},
        {"payment_confirm", cfdPaying({.screen = CfdScreen::paymentConfirm,
                                       .collected = std::vector<CustomerCollectedPayment>{
                                           {PaymentMethodKey::cash, "Cash", 300}, {PaymentMethodKey::card, "Card", 150.5}},
                                       .amountDue = 0})},
        {"success", cfdPaying({.screen = CfdScreen::success, .paidAmount = 450.5})},
        {"customer_form", cfdPaying({.screen = CfdScreen::customerForm,
                                     .customerForm = CustomerFormDraft{"Asha Verma", "9876543210", "91", true}})},
        {"loyalty", cfdPaying({.screen = CfdScreen::loyalty,
                               .loyaltySnapshot = CustomerLoyaltySnapshot{1250, "Gold Club", "10 pts = ₹1.00", 200, 20, "INR", false}})}};
    for (const QSize size : {QSize(1280, 800), QSize(800, 500), QSize(480, 300)}) {
        CfdApp app;
        app.resize(size);
        app.show();
        for (const auto& [name, state] : screens) {
            // At 480x300 only the success screen is taken; the other five are skipped at that
            // size. The file name holds only the width, which is enough while the three widths
            // differ.
            if (size.height() == 300 && name != QLatin1String("success")) continue;
            app.setState(state);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
            zt_testing::spinFor(50);
            EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_%1_%2.png").arg(name).arg(size.width())));
        }
    }
}

// The label's whole rectangle is drawn: no ancestor up to the window (the
// card's scroller above all) cuts any of it off.
bool cfdDrawnWhole(const QWidget* label, const QWidget* window) {
    // Positions are turned into the window's coordinates, so that rectangles of widgets at
    // different depths can be compared with one another.
    const QRect rect(label->mapTo(window, QPoint(0, 0)), label->size());
    QRect shown = rect;
    // Each parent's rectangle is cut out of what is left. A label 40 high that starts at 460 in a
    // window 480 high keeps only 20, so the result no longer equals its own rectangle. Only
    // parents are looked at; a sibling drawn over the label is not noticed.
    for (const QWidget* w = label->parentWidget(); w; w = w->parentWidget()) {
        shown &= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
        // The window itself still takes part in the cut before the loop ends. Going further would
        // be wrong, because mapTo needs the target to be a parent of the widget it is called on.
        if (w == window) break;
    }
    return shown == rect;
}

// On a 7-inch display and on the next size up (its smallest, 960 x 540, as
// well), every key text of the customer form and of the loyalty screen is
// there, whole and uncut, drawn at least as tall as its font and at a size a
// customer reads from a step away.
TEST(CustomerDisplayPaymentScreens, TheFormAndLoyaltyScreensShowEveryKeyTextWholeOnSmallDisplays) {
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    struct Screen {
        QString name;
        CustomerDisplayStatePtr state;
        QStringList keys;
    };
    // The expected sentence comes from the rule itself, so this test follows a change of wording
    // and checks only that the whole sentence fits. The wording is pinned in the rules test.
    const QString consent = cfdConsentText(true, QStringLiteral("Demo Store"));
    const std::vector<Screen> screens{
        {"customer_form",
         cfdPaying({.screen = CfdScreen::customerForm,
                    .customerForm = CustomerFormDraft{"Asha Verma", "9876543210", "91", true}}),
         {"Confirm Your Details", "NAME", "Asha Verma", "PHONE", "+91  9876543210", "Marketing Consent", consent}},
        {"customer_form_empty", cfdPaying({.screen = CfdScreen::customerForm}),
         {"NAME", "PHONE", "Awaiting input\u2026", "Marketing Consent"}},
        {"loyalty",
         cfdPaying({.screen = CfdScreen::loyalty,
                    .loyaltySnapshot = CustomerLoyaltySnapshot{1250, "Gold Club", "10 pts = ₹1.00", 200, 20, "INR", false}}),
         {"Loyalty Points", "AVAILABLE POINTS", "1250", "Gold Club", "10 pts = ₹1.00", "REDEEMING", "200 pts  =  ₹20.00"}},
        {"loyalty_loading", cfdPaying({.screen = CfdScreen::loyalty}),
         {"Loyalty Points", "Loading your loyalty balance\u2026"}},
        {"loyalty_failed",
         cfdPaying({.screen = CfdScreen::loyalty,
                    .loyaltySnapshot = CustomerLoyaltySnapshot{0, "", "", 0, 0, "INR", false,
                                                               QString::fromUtf8(kCfdLoyaltyBalanceFailed)}}),
         {"Loyalty Points", QString::fromUtf8(kCfdLoyaltyBalanceFailed)}}};
    // Landscape and portrait both appear, because a narrow window wraps the texts onto more lines
    // while a low one runs out of height. The shortest sides are 480, 540 and 600, on both sides
    // of the 540 where cfdSizeClassOf goes from compact to medium.
    for (const QSize size : {QSize(800, 480), QSize(480, 800), QSize(960, 540), QSize(540, 960), QSize(1024, 600)}) {
        CfdApp app;
        app.resize(size);
        app.show();
        for (const Screen& screen : screens) {
            SCOPED_TRACE((screen.name + QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height())).toStdString());
            app.setState(screen.state);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
            zt_testing::spinFor(50);
            EXPECT_TRUE(app.grab().save(
                shots + QStringLiteral("/customer_display_%1_%2x%3.png").arg(screen.name).arg(size.width()).arg(size.height())));
            QStringList found;
            for (QLabel* label : app.currentScreen()->findChildren<QLabel*>()) {
                // Empty labels are passed over, as a field with nothing to say may take no room.
                // The height and the cut are checked for every other visible label, listed or not;
                // the keys only add that a text must be there and large enough.
                if (!label->isVisibleTo(&app) || label->text().isEmpty()) continue;
                const std::string text = label->text().toStdString();
                EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << text;
                EXPECT_TRUE(cfdDrawnWhole(label, &app)) << text;
                if (!screen.keys.contains(label->text())) continue;
                found << label->text();
                // The balance is what the customer looks for, so its figure must be at least 36
                // pixels and the other keys at least 11. pixelSize gives -1 for a font set in
                // points, so these labels must have their size set in pixels.
                const int least = label->text() == QLatin1String("1250") ? 36 : 11;
                EXPECT_GE(label->font().pixelSize(), least) << text;
            }
            for (const QString& key : screen.keys) EXPECT_TRUE(found.contains(key)) << key.toStdString();
            // Every block fits the card: nothing waits below the fold.
            auto* scroll = app.currentScreen()->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            // A scrollbar's maximum is 0 when its content is no taller than the view. This also
            // catches blocks without text, which the loop over the labels cannot see.
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        }
    }
}

// Below the smallest display the card scrolls: its texts keep their height
// and the last block is reached by scrolling, not pressed out of sight.
TEST(CustomerDisplayPaymentScreens, TheFormAndLoyaltyCardsScrollBelowTheSmallestDisplay) {
    CfdApp app;
    // 330 is well under the 480 of the smallest display, while the width stays at 800, so it is
    // only the height that runs short.
    app.resize(800, 330);
    app.show();
    const CustomerDisplayStatePtr states[] = {
        cfdPaying({.screen = CfdScreen::customerForm, .customerForm = CustomerFormDraft{"Asha Verma", "9876543210", "91", true}}),
        cfdPaying({.screen = CfdScreen::loyalty,
                   .loyaltySnapshot = CustomerLoyaltySnapshot{1250, "Gold Club", "10 pts = ₹1.00", 200, 20, "INR", false}})};
    for (const CustomerDisplayStatePtr& state : states) {
        SCOPED_TRACE(cfdScreenName(state->screen).toStdString());
        app.setState(state);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
        zt_testing::spinFor(50);
        auto* scroll = app.currentScreen()->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        // Something must lie below the view, or the height check that follows would prove nothing
        // about a card without enough room.
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        for (QLabel* label : app.currentScreen()->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(&app) || label->text().isEmpty()) continue;
            // Only the height is checked here and not cfdDrawnWhole, since a label below the fold
            // is rightly cut off by the scroller until the customer display is scrolled to it.
            EXPECT_GE(label->height(), QFontMetrics(label->font()).height()) << label->text().toStdString();
        }
    }
}
