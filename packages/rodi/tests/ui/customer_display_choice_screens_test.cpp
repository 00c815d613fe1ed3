// The customer display's add-on and bundle screens: their pills, texts and
// change detection as tables, the auto cycle on a clock the test moves, then
// the real screens offscreen in the display window: timers stepped by hand,
// scroll animations run by Qt (one test steps them with its own animation
// driver), pictures at two widths with one taken mid-glide.

#include <QAbstractAnimation>
#include <QDir>
#include <QPropertyAnimation>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "cfd_animation_driver.h"
#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "rodi/app/secondary/customer_display/cfd_choice_rules.h"
#include "rodi/app/secondary/customer_display/cfd_choice_screens.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using std::chrono::milliseconds;

namespace {

// The argument order differs from the struct's: selected comes before veg here, while the braces
// fill name, price, veg, selected. In cfdcOption("Chicken Patty", 40, false, false) the first
// false means not ticked and the second means not veg.
CustomerModifierOption cfdcOption(const char* name, double price = 0, bool selected = false, bool veg = true) {
    return {QString::fromUtf8(name), price, veg, selected};
}

// A burger's two groups; `ticked` names the options ticked.
CustomerModifierSnapshot cfdcBurger(std::set<QString> ticked = {}, int extraOptions = 0) {
    // Base price and total both start at 180; the loop at the end adds the ticked options to the
    // total and leaves the base alone.
    CustomerModifierSnapshot burger{"Classic Burger", 180, 180, {}};
    // Bounds of 1 and 1 make this the "Choose 1" group. Chicken Patty is the paid, non-veg option
    // that the price and colour checks rely on.
    burger.groups.push_back({"Patty", 1, 1, {cfdcOption("Veg Patty", 0), cfdcOption("Chicken Patty", 40, false, false)}});
    CustomerModifierGroup toppings{"Toppings", 0, 3, {}};
    for (const char* name : {"Cheese", "Jalapeño", "Onion Rings", "Egg"})
        toppings.options.push_back(cfdcOption(name, 25, false, QLatin1String(name) != QLatin1String("Egg")));
    // Extra options make the list taller than the window. They are numbered from 1 and follow Egg,
    // so a higher number always lies further down.
    for (int i = 0; i < extraOptions; ++i)
        toppings.options.push_back(cfdcOption(QStringLiteral("Sauce %1").arg(i + 1).toUtf8().constData(), 10));
    burger.groups.push_back(toppings);
    for (auto& group : burger.groups) {
        for (auto& option : group.options) {
            // Keys take the "Group::Option" form that cfdChoiceKey builds. A name in `ticked` that
            // matches no option is silently ignored, so a typo here shows up as a missing tick
            // rather than an error.
            option.selected = ticked.count(group.name + "::" + option.name) > 0;
            // With "Toppings::Cheese" ticked the total becomes 180 + 25 = 205, the amount the
            // header test expects.
            if (option.selected) burger.totalPrice += option.price;
        }
    }
    return burger;
}

// A meal of three groups; `qty` gives the items' quantities by identity.
CustomerBundleSnapshot cfdcMeal(std::map<QString, double> qty = {}, QString active = "Main", int extraSides = 0) {
    // Both prices stay at 499 whatever quantities are passed in; unlike the burger, the meal does
    // not add item prices to its total.
    CustomerBundleSnapshot meal{"Family Meal", 499, 499, active, {}};
    meal.groups.push_back({"Main", 2, 0, {{"Veg Burger", 0, true, 0, true, ""}, {"Chicken Wrap", 30, false, 0, false, ""}}});
    CustomerBundleGroup sides{"Sides", 1, 0, {{"Fries", 0, true, 0, false, ""}, {"Salad", 0, true, 0, false, ""}}};
    for (int i = 0; i < extraSides; ++i)
        sides.items.push_back({QStringLiteral("Side %1").arg(i + 1), 15, true, 0, false, ""});
    meal.groups.push_back(sides);
    // The fractional requirement of 1.5 exercises the two-decimal pill text, "Pick 1.50".
    meal.groups.push_back({"Drinks", 1.5, 0, {{"Cola", 0, true, 0, false, ""}, {"Lassi", 20, true, 0, false, ""}}});
    for (auto& group : meal.groups) {
        for (auto& item : group.items) {
            // Items without an entry keep quantity 0. As with the burger, a key that matches
            // nothing is ignored.
            const auto found = qty.find(group.name + "::" + item.name);
            if (found == qty.end()) continue;
            item.qty = found->second;
            // The group's count is the sum over its items: Veg Burger 1 and Chicken Wrap 1 give
            // Main 2 of the 2 it requires.
            group.selectedQty += found->second;
            // The summary appears only once the burger is in the meal, so a meal with no
            // quantities shows none.
            if (item.name == "Veg Burger" && item.qty > 0) item.modifierSummary = "Extra cheese, No onion";
        }
    }
    return meal;
}

// Builds a state on top of the welcome state. Passing nullopt for the snapshot that belongs to the
// screen gives the case in which that screen shows its loading text. The brand's "₹" is the symbol
// the expected prices start with.
CustomerDisplayStatePtr cfdcChoosing(CfdScreen screen, std::optional<CustomerModifierSnapshot> modifiers,
                                     std::optional<CustomerBundleSnapshot> bundle = std::nullopt) {
    return CustomerDisplayState::welcome()->copyWith(
        {.screen = screen, .brand = CustomerDisplayBrand{"Demo Store", "₹", std::nullopt},
         .customer = CustomerDisplayCustomer{"Asha", "9876543210"}, .modifierSnapshot = modifiers,
         .bundleSnapshot = bundle});
}
CustomerDisplayStatePtr cfdcModifiers(const CustomerModifierSnapshot& snapshot) {
    return cfdcChoosing(CfdScreen::modifierSelection, snapshot);
}
CustomerDisplayStatePtr cfdcBundle(const CustomerBundleSnapshot& snapshot) {
    return cfdcChoosing(CfdScreen::bundleSelection, std::nullopt, snapshot);
}

// Swaps the shared timer factory for a hand-moved one before the test body creates its CfdApp, and
// puts the old one back afterwards. The app is a local of the test body, so it is destroyed before
// the fixture restores the factory.
struct CfdChoiceFixture : ::testing::Test {
    CfdChoiceFixture() {
        // The old factory has to be saved before the next line overwrites it, or the destructor
        // would have nothing to restore.
        kept = cfdScreenTimers();
        cfdScreenTimers() = timers;
    }
    ~CfdChoiceFixture() override { cfdScreenTimers() = kept; }
    // The window at a size, showing the state, its fade over.
    template <typename Screen>
    Screen* open(CfdApp& app, const CustomerDisplayStatePtr& state, QSize size = QSize(1280, 800)) {
        // Sized and shown before the state arrives, so the screen is created in a visible window
        // that already has the wanted size.
        app.resize(size);
        app.show();
        app.setState(state);
        // The fade runs on Qt's own clock, so the event loop has to spin; the manual timers stand
        // still meanwhile. EXPECT is used because ASSERT cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
        // Delivers events still queued after the fade, so that tests read settled geometry.
        QCoreApplication::processEvents();
        // Gives null when the app shows a screen of another type, which is why callers check the
        // pointer before using it.
        return qobject_cast<Screen*>(app.currentScreen());
    }
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<zt_core::TimerFactory> kept;
};

using CustomerDisplayChoiceScreens = CfdChoiceFixture;

// The bar's value is the list's scroll position and its maximum is the furthest it can scroll; the
// tests compare both with the animation's start and end values.
QScrollBar* cfdcBar(CfdChoiceScreen* screen) { return screen->list()->verticalScrollBar(); }


}  // namespace

TEST(CustomerDisplayChoiceRules, TheAddOnGroupsPillReadsItsBoundsAndStaysIndigo) {
    struct Row {
        int min, max, picked;
        std::optional<QString> pill;
    };
    // The pill is absent only when both bounds are 0, even with 2 picked. A non-zero minimum
    // without a maximum leaves just the count, so {2, 0, 0} reads "0 sel.". A maximum of 1 reads
    // "Choose 1" even when the minimum is 0, and a negative minimum adds no text of its own.
    const std::vector<Row> rows{
        {1, 1, 1, "Choose 1 · 1 sel."},  {0, 3, 2, "Up to 3 · 2 sel."}, {2, 4, 3, "Choose 2\u20134 · 3 sel."},
        {0, 1, 0, "Choose 1 · 0 sel."},  {0, 0, 0, std::nullopt},       {0, 0, 2, std::nullopt},
        {2, 0, 0, "0 sel."},             {2, 2, 2, "Choose 2 · 2 sel."}, {-1, 0, 1, "1 sel."},
        {-1, 2, 0, "Up to 2 · 0 sel."}};
    for (const Row& row : rows) {
        const auto pill = cfdSelectionHint(row.min, row.max, row.picked);
        SCOPED_TRACE(testing::Message() << row.min << "/" << row.max << "/" << row.picked);
        // ASSERT rather than EXPECT, because the lines below dereference both optionals.
        ASSERT_EQ(pill.has_value(), row.pill.has_value());
        if (!pill) continue;
        EXPECT_EQ(pill->text, *row.pill);
        EXPECT_TRUE(cfdIsIndigoPill(*pill)) << "never turns green, even complete";
    }
}

TEST(CustomerDisplayChoiceRules, TheBundleGroupsPillTurnsGreenOnceTheQuantityIsMet) {
    struct Row {
        double required, selected;
        std::optional<QString> pill;
        bool green;
    };
    // A requirement of 0 is never green: 3 selected gives a plain "3 sel.", and 0 selected gives
    // no pill. Going over still counts as met, so 3 of 2 is green. Whole numbers print bare, and
    // fractions get two decimals, as in "1.50".
    const std::vector<Row> rows{{2, 2, "Pick 2 · 2 sel.", true},     {2, 1, "Pick 2 · 1 sel.", false},
                                {0, 3, "3 sel.", false},             {1.5, 0.5, "Pick 1.50 · 0.50 sel.", false},
                                {0, 0, std::nullopt, false},         {2, 3, "Pick 2 · 3 sel.", true},
                                {1.5, 1.5, "Pick 1.50 · 1.50 sel.", true}};
    for (const Row& row : rows) {
        const auto pill = cfdGroupHint(row.required, row.selected);
        SCOPED_TRACE(testing::Message() << row.required << "/" << row.selected);
        ASSERT_EQ(pill.has_value(), row.pill.has_value());
        if (!pill) continue;
        EXPECT_EQ(pill->text, *row.pill);
        EXPECT_EQ(cfdIsGreenPill(*pill), row.green);
        EXPECT_EQ(cfdIsIndigoPill(*pill), !row.green);
    }
    // The quantity box formats differently from the pill: 0.5 stays "0.5" here, not "0.50". Zero
    // and negative quantities give an empty text, which leaves the box blank.
    for (const auto& [qty, shown] : std::vector<std::pair<double, QString>>{{2, "2"}, {0.5, "0.5"}, {0, ""}, {1.3, "1.3"}, {-1, ""}})
        EXPECT_EQ(cfdFormatQty(qty), shown) << qty;
}

TEST(CustomerDisplayChoiceRules, EmptyNamesHaveTheirStandIns) {
    EXPECT_EQ(cfdProductNameOf(""), "Item");
    EXPECT_EQ(cfdBundleNameOf(""), "Bundle");
    EXPECT_EQ(cfdOptionGroupNameOf(""), "Options");
    EXPECT_EQ(cfdBundleGroupNameOf(""), "Group");
    EXPECT_EQ(cfdChoiceNameOf(""), "\u2014");
    EXPECT_EQ(cfdProductNameOf("Burger"), "Burger");
    // This joined form is the identity used for tile lookups and for change detection; the
    // fixtures build the same strings by hand.
    EXPECT_EQ(cfdChoiceKey("Sides", "Fries"), "Sides::Fries");
}

TEST(CustomerDisplayChoiceRules, TheFirstNewPickInListOrderIsTheOneBroughtIntoView) {
    CfdModifierPicture options;
    // update() both stores the new ticks and returns the first one that was not ticked before, so
    // each call is compared with the call just above it.
    EXPECT_EQ(options.update(cfdcBurger({"Toppings::Egg", "Patty::Veg Patty"})), "Patty::Veg Patty")
        << "an empty picture: every tick is new, the first in list order wins";
    EXPECT_EQ(options.update(cfdcBurger({"Toppings::Egg", "Patty::Veg Patty"})), std::nullopt) << "the same ticks";
    EXPECT_EQ(options.update(cfdcBurger({"Patty::Veg Patty"})), std::nullopt) << "an untick is no pick";
    // Egg was unticked by the previous message, so it counts as new again here, together with
    // Cheese. Cheese stands earlier in the list and wins.
    EXPECT_EQ(options.update(cfdcBurger({"Patty::Veg Patty", "Toppings::Cheese", "Toppings::Egg"})), "Toppings::Cheese");
    EXPECT_EQ(options.selected().size(), 3u);

    CfdBundlePicture items;
    EXPECT_EQ(items.update(cfdcMeal({{"Sides::Fries", 1}})), "Sides::Fries");
    // Cola and Chicken Wrap both go up. Sorting by key would put "Drinks::Cola" first; the
    // expected answer proves that the group order of the meal decides.
    EXPECT_EQ(items.update(cfdcMeal({{"Sides::Fries", 1}, {"Drinks::Cola", 1}, {"Main::Chicken Wrap", 2}})),
              "Main::Chicken Wrap")
        << "two raised in one message: the first in list order";
    EXPECT_EQ(items.update(cfdcMeal({{"Sides::Fries", 1}, {"Drinks::Cola", 0.5}, {"Main::Chicken Wrap", 2}})), std::nullopt)
        << "a lowered quantity";
    EXPECT_EQ(items.update(cfdcMeal({{"Sides::Fries", 1}})), std::nullopt) << "removed items";
    // The previous message left Fries at 1, so 1.5 is a rise. A change does not have to be a whole
    // unit to count.
    EXPECT_EQ(items.update(cfdcMeal({{"Sides::Fries", 1.5}})), "Sides::Fries") << "a fraction more";

    // Two items of one group with one name share one identity: the pair
    // counts together, so an unchanged pair is not taken for a change.
    CustomerBundleSnapshot twins = cfdcMeal();
    // The twins start with quantities 1 and 0, which count as 1 under the shared key. Comparing
    // each twin separately against one stored value would report a change on every message.
    twins.groups[1].items = {{"Fries", 0, true, 1, false, ""}, {"Fries", 10, true, 0, false, ""}};
    CfdBundlePicture same;
    EXPECT_EQ(same.update(twins), "Sides::Fries");
    EXPECT_EQ(same.update(twins), std::nullopt);
    // Raising the second twin takes the shared sum from 1 to 2, so the key counts as raised
    // although the first twin did not move.
    twins.groups[1].items[1].qty = 1;
    EXPECT_EQ(same.update(twins), "Sides::Fries") << "the second twin raised";
    EXPECT_DOUBLE_EQ(same.quantities().at("Sides::Fries"), 2);
}

TEST(CustomerDisplayChoiceRules, TheRevealPutsTheTileAtFortyPercentWithinTheRange) {
    // The tile's top should land at 40% of the view's height: 1000 - 0.4 * 500 = 800. The result
    // is then held within 0 and the range, so 100 - 200 becomes 0 and 1990 - 200 = 1790 becomes
    // 1700.
    EXPECT_EQ(cfdRevealOffset(1000, 500, 2000), 800);
    EXPECT_EQ(cfdRevealOffset(100, 500, 2000), 0) << "near the top: the top";
    EXPECT_EQ(cfdRevealOffset(1990, 500, 1700), 1700) << "near the end: the end";
    EXPECT_EQ(cfdRevealOffset(1000, 500, 0), 0);
}

// The cycle on the test's clock over a view the test describes; its glides
// are recorded and ended by hand.
TEST(CustomerDisplayChoiceRules, TheCycleGlidesDownAndUpOnEachScreensPaceAndAChangePausesIt) {
    // Expected times in milliseconds: the wait before the first glide, the wait between halves,
    // and how long the glides down and up last.
    struct Pace {
        const char* screen;
        CfdCycleTimings timings;
        int first, between, down, up;
    };
    for (const Pace& pace : {Pace{"modifier", kCfdModifierCycle, 1000, 1500, 4000, 3000},
                             Pace{"bundle", kCfdBundleCycle, 2500, 3000, 9000, 7000}}) {
        SCOPED_TRACE(pace.screen);
        auto timers = std::make_shared<zt_testing::ManualTimers>();
        // How far the list can scroll. The callbacks capture this and `shown` by reference, so the
        // test can change the view under a running cycle.
        std::optional<int> range = 600;
        bool shown = true;
        std::vector<std::pair<qint64, CfdGlide>> glides;
        // The three callbacks tell the cycle whether the view is shown and how far it can scroll,
        // and start a glide. The last one merely records, so no glide ends until the test calls
        // glideEnded().
        CfdAutoCycle cycle(pace.timings, timers,
                           {[&] { return shown; }, [&] { return range; },
                            [&](const CfdGlide& glide) { glides.emplace_back(timers->nowMs(), glide); }});
        using Toward = CfdGlide::Toward;
        cycle.start();
        // Stopping one millisecond short and then stepping the last one pins the delay exactly; a
        // shorter or longer delay fails one of the two checks.
        timers->advance(milliseconds(pace.first - 1));
        EXPECT_TRUE(glides.empty());
        timers->advance(milliseconds(1));
        ASSERT_EQ(glides.size(), 1u);
        EXPECT_EQ(glides[0].second, (CfdGlide{Toward::end, milliseconds(pace.down)}));
        // The glide's full duration passes, yet no timer is armed: the cycle does not guess when
        // the glide is over but waits to be told.
        timers->advance(milliseconds(pace.down));
        EXPECT_EQ(timers->armedCount(), 0u) << "the next half waits for the glide's end";
        // This report arms the next half, which then comes after the pause between halves and goes
        // the other way.
        cycle.glideEnded(Toward::end);
        timers->advance(milliseconds(pace.between));
        ASSERT_EQ(glides.size(), 2u);
        EXPECT_EQ(glides[1].second, (CfdGlide{Toward::top, milliseconds(pace.up)}));
        cycle.glideEnded(Toward::top);
        timers->advance(milliseconds(pace.between));
        ASSERT_EQ(glides.size(), 3u);
        EXPECT_EQ(glides[2].second.toward, Toward::end);

        // A change in the middle of that glide: paused; its end starts no
        // half cycle; the resume waits 5 s and then the first delay again.
        cycle.pauseForChange();
        EXPECT_TRUE(cycle.paused());
        timers->advance(milliseconds(1000));
        // This glide's end arrives during the pause and is ignored. Were it handled, the next half
        // would be armed and a fourth glide would appear before the resume.
        cycle.glideEnded(Toward::end);
        cycle.pauseForChange();  // another change: the 5 s start again
        // Had the second change not restarted the wait, it would have run out 4000 ms into this
        // step, 5000 ms after the first change.
        timers->advance(milliseconds(4999));
        EXPECT_TRUE(cycle.paused());
        EXPECT_EQ(glides.size(), 3u);
        timers->advance(milliseconds(1));
        EXPECT_FALSE(cycle.paused());
        // After the resume the cycle waits its first delay, not the shorter or longer pause
        // between halves.
        timers->advance(milliseconds(pace.first));
        ASSERT_EQ(glides.size(), 4u);
        EXPECT_EQ(glides[3].second.toward, Toward::end) << "resumed toward the end";

        // Gone: nothing it armed does anything.
        cycle.glideEnded(Toward::end);
        cycle.stop();
        EXPECT_EQ(timers->armedCount(), 0u);
        // Stopping is final: neither a change nor another start() arms anything, even after a
        // minute on the clock.
        cycle.pauseForChange();
        cycle.start();
        timers->advance(milliseconds(60000));
        EXPECT_EQ(glides.size(), 4u);

        // A list that fits, or is not laid out, never starts; one hidden when
        // its timer fires does not glide.
        CfdAutoCycle fits(pace.timings, timers, {[&] { return shown; }, [&] { return range; }, [&](const CfdGlide& glide) {
                              glides.emplace_back(timers->nowMs(), glide);
                          }});
        // Zero stands for a list that fits, an empty optional for one without a layout yet. In
        // both cases start() arms no timer.
        for (const std::optional<int> none : {std::optional<int>(0), std::optional<int>()}) {
            range = none;
            fits.start();
            EXPECT_EQ(timers->armedCount(), 0u);
        }
        range = 600;
        // The list can scroll and is shown when the cycle starts, so a timer is armed. Visibility
        // is asked again when that timer fires, and by then the view is hidden.
        fits.start();
        shown = false;
        timers->advance(milliseconds(60000));
        EXPECT_EQ(glides.size(), 4u);
    }
}

TEST_F(CustomerDisplayChoiceScreens, TheAddOnScreenShowsTheGroupsTheirPillsAndThePrices) {
    CfdApp app;
    auto* screen = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger({"Toppings::Cheese"})));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->header()->label(), "ITEM TOTAL");
    // The header shows the total with the ticked Cheese, 180 + 25, while price() below shows the
    // base price without it.
    EXPECT_EQ(screen->header()->amount(), "₹ 205.00");
    EXPECT_EQ(screen->header()->customerLine(), "") << "no customer line on this screen";
    EXPECT_EQ(screen->caption(), "CUSTOMISE YOUR ORDER");
    EXPECT_EQ(screen->name(), "Classic Burger");
    EXPECT_EQ(screen->price(), "₹ 180.00");
    EXPECT_EQ(screen->footer(), "Tell the staff which options you prefer \u2014 they will tick them for you.");
    EXPECT_EQ(screen->loadingText(), "");
    const auto& sections = screen->list()->sections();
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].hint->text, "Choose 1 · 0 sel.");
    EXPECT_EQ(sections[1].hint->text, "Up to 3 · 1 sel.");
    EXPECT_EQ(sections[0].tiles[0].price, "") << "a free option shows no price";
    EXPECT_EQ(sections[0].tiles[1].price, "₹ 40.00");
    EXPECT_TRUE(sections[1].tiles[0].picked);
    // The badge is optional. Absent means the tile draws a tick box; present but empty, as on the
    // bundle screen, means a quantity box with nothing in it.
    EXPECT_FALSE(sections[1].tiles[0].badge) << "a tick box, not a quantity";

    // The veg marks as drawn: green for veg, red for an option without the flag.
    QCoreApplication::processEvents();
    const QImage drawn = screen->list()->viewport()->grab().toImage();
    const auto markCentre = [&](const QString& key) {
        // tileRect() measures from the top of the list's content. It can be used directly on the
        // picture of the viewport because the list has not scrolled.
        const QRect tile = *screen->list()->tileRect(key);
        const CfdChoiceSizes sizes = cfdModifierSizes();
        // The first row is as tall as the larger of the name's line and the tick box, and the veg
        // mark is centred in it. A change to the tile's layout has to be repeated here.
        const int row = qMax(qCeil(sizes.tileName * 1.2), sizes.mark);
        // The grabbed image is in device pixels while the tile rectangles are in logical ones, so
        // both coordinates are scaled by this ratio.
        const qreal dpr = drawn.devicePixelRatio();
        return QPoint(int((tile.left() + sizes.tilePadH + sizes.mark + 10 + sizes.veg / 2.0) * dpr),
                      int((tile.top() + sizes.tilePadV + row / 2.0) * dpr));
    };
    EXPECT_EQ(drawn.pixelColor(markCentre("Patty::Veg Patty")), QColor("#16A34A"));
    EXPECT_EQ(drawn.pixelColor(markCentre("Patty::Chicken Patty")), QColor("#DC2626"));

    // Empty names and no groups.
    CustomerModifierSnapshot blank{"", 0, 50, {{"", 0, 0, {cfdcOption("")}}}};
    app.setState(cfdcModifiers(blank));
    EXPECT_EQ(screen->name(), "Item");
    EXPECT_EQ(screen->price(), "") << "no price of 0";
    EXPECT_EQ(screen->list()->sections()[0].name, "Options");
    EXPECT_FALSE(screen->list()->sections()[0].hint) << "no bounds, no pill";
    EXPECT_EQ(screen->list()->sections()[0].tiles[0].name, "\u2014");
    // Two ways to have nothing to choose from: no snapshot, and a snapshot without groups. Both
    // keep the same screen object and hide the list. The second has a total of 180, yet the header
    // reads 0.00 while loading.
    for (const auto& state : {cfdcChoosing(CfdScreen::modifierSelection, std::nullopt),
                              cfdcModifiers(CustomerModifierSnapshot{"Burger", 180, 180, {}})}) {
        app.setState(state);
        EXPECT_EQ(app.currentScreen(), screen);
        EXPECT_EQ(screen->loadingText(), "Loading options\u2026");
        EXPECT_EQ(screen->header()->amount(), "₹ 0.00");
        EXPECT_TRUE(screen->list()->isHidden());
    }
}

TEST_F(CustomerDisplayChoiceScreens, TheBundleScreenMarksTheActiveGroupAndFillsTheQuantityBoxes) {
    CfdApp app;
    auto* screen = open<CfdBundleSelectionScreen>(
        app, cfdcBundle(cfdcMeal({{"Main::Veg Burger", 2}, {"Drinks::Lassi", 0.5}}, "Drinks")));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->header()->label(), "BUNDLE TOTAL");
    EXPECT_EQ(screen->caption(), "BUILD YOUR BUNDLE");
    EXPECT_EQ(screen->name(), "Family Meal");
    EXPECT_EQ(screen->price(), "₹ 499.00");
    EXPECT_EQ(screen->footer(), "Tell the staff which items you want \u2014 they will add them to your bundle.");
    const auto& sections = screen->list()->sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].hint->text, "Pick 2 · 2 sel.");
    EXPECT_TRUE(cfdIsGreenPill(*sections[0].hint));
    EXPECT_EQ(sections[1].hint->text, "Pick 1 · 0 sel.");
    // The same half is written "0.50" in the pill and "0.5" in the tile's box, as the two
    // formatters differ.
    EXPECT_EQ(sections[2].hint->text, "Pick 1.50 · 0.50 sel.");
    std::vector<bool> active;
    for (const auto& section : sections) active.push_back(section.active);
    EXPECT_EQ(active, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(sections[0].tiles[0].badge, "2");
    EXPECT_EQ(sections[0].tiles[0].summary, "Extra cheese, No onion");
    // Compare with the add-on screen, where the badge is absent: here the box is drawn even for an
    // item not picked.
    EXPECT_EQ(sections[0].tiles[1].badge, "") << "an empty box";
    EXPECT_FALSE(sections[0].tiles[1].picked);
    EXPECT_EQ(sections[2].tiles[1].badge, "0.5");
    EXPECT_TRUE(sections[2].tiles[1].picked);

    // "drinks" is not "Drinks": the mark needs the exact name.
    app.setState(cfdcBundle(cfdcMeal({}, "drinks")));
    for (const auto& section : screen->list()->sections()) EXPECT_FALSE(section.active);
    // A new active group is only marked, never scrolled to.
    EXPECT_EQ(screen->list()->motion(), CfdChoiceList::Motion::none);
    EXPECT_FALSE(screen->cycle().paused());

    CustomerBundleSnapshot blank{"", 0, 0, "", {{"", 0, 0, {{"", 0, false, 0, false, ""}}}}};
    app.setState(cfdcBundle(blank));
    EXPECT_EQ(screen->name(), "Bundle");
    EXPECT_EQ(screen->list()->sections()[0].name, "Group");
    EXPECT_EQ(screen->list()->sections()[0].tiles[0].name, "\u2014");
    app.setState(cfdcChoosing(CfdScreen::bundleSelection, std::nullopt));
    EXPECT_EQ(screen->loadingText(), "Loading bundle\u2026");
    EXPECT_EQ(screen->header()->amount(), "₹ 0.00");
}

TEST_F(CustomerDisplayChoiceScreens, AListThatFitsNeverGlidesAndALongOneStartsAfterTheFirstDelay) {
    struct Case {
        const char* what;
        CustomerDisplayStatePtr state;
        int first;
        int down;
    };
    // Thirty extra entries overflow the default window of 1280 by 800. The numbers are the first
    // delay and the downward glide's duration for each screen, in milliseconds.
    for (const Case& c : {Case{"modifier", cfdcModifiers(cfdcBurger({}, 30)), 1000, 4000},
                          Case{"bundle", cfdcBundle(cfdcMeal({}, "Main", 30)), 2500, 9000}}) {
        SCOPED_TRACE(c.what);
        CfdApp app;
        // The two screens have different types, so the case opens the common view type and casts
        // to the base class that carries the list and the cycle.
        auto* screen = qobject_cast<CfdChoiceScreen*>(open<CfdScreenView>(app, c.state));
        ASSERT_NE(screen, nullptr);
        // Moving the clock by 0 fires what is due at once. The first delay counts from this point,
        // so skipping the step would shift the checks below.
        timers->advance(milliseconds(0));  // the first frame
        ASSERT_GT(*screen->list()->maxOffset(), 0);
        timers->advance(milliseconds(c.first - 1));
        EXPECT_EQ(screen->list()->motion(), CfdChoiceList::Motion::none);
        timers->advance(milliseconds(1));
        EXPECT_EQ(screen->list()->motion(), CfdChoiceList::Motion::glide);
        EXPECT_EQ(screen->list()->scrollAnimation()->duration(), c.down);
        EXPECT_EQ(screen->list()->scrollAnimation()->easingCurve().type(), QEasingCurve::InOutCubic);
        // The glide's end is fixed when it starts, as the list's bottom at that moment.
        EXPECT_EQ(screen->list()->scrollAnimation()->endValue().toInt(), cfdcBar(screen)->maximum());
    }

    CfdApp app;
    auto* short_ = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger()));
    timers->advance(milliseconds(0));
    // Comparing with 0 also proves that the list has been laid out, since an empty optional would
    // not equal 0.
    EXPECT_EQ(short_->list()->maxOffset(), 0);
    EXPECT_EQ(timers->armedCount(), 0u);
    timers->advance(milliseconds(60000));
    EXPECT_EQ(short_->list()->motion(), CfdChoiceList::Motion::none);
    // Content that grows later starts nothing by itself.
    app.setState(cfdcModifiers(cfdcBurger({}, 30)));
    timers->advance(milliseconds(60000));
    EXPECT_EQ(short_->list()->motion(), CfdChoiceList::Motion::none);
}

TEST_F(CustomerDisplayChoiceScreens, ATickDuringAGlideBringsItsTileToFortyPercentAndTheGlideResumesLater) {
    CfdApp app;
    auto* screen = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger({}, 30)));
    CfdChoiceList* list = screen->list();
    timers->advance(milliseconds(0));
    timers->advance(milliseconds(1000));
    ASSERT_EQ(list->motion(), CfdChoiceList::Motion::glide);
    // The glide runs on Qt's clock, so spinning moves the list while the manual clock stands
    // still.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cfdcBar(screen)->value() > 0; })) << "the glide moves the list";

    // The cashier ticks an option far below: the first message after the
    // screen opened also counts the earlier ticks (none here).
    const QString key = "Toppings::Sauce 25";
    app.setState(cfdcModifiers(cfdcBurger({key}, 30)));
    EXPECT_TRUE(screen->cycle().paused());
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::glide) << "the glide gives way only when the scroll starts";
    // The scroll waits for a timer that is due at once rather than running inside setState(), so
    // one zero step is needed before the reveal can be seen.
    timers->advance(milliseconds(0));
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::reveal);
    EXPECT_EQ(list->scrollAnimation()->duration(), 260);
    EXPECT_EQ(list->scrollAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
    // Measured from the top of the content, so the rectangle stays valid while the list scrolls.
    const QRect tile = *list->tileRect(key);
    const int wanted = cfdRevealOffset(tile.top(), list->viewport()->height(), cfdcBar(screen)->maximum());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->motion() == CfdChoiceList::Motion::none; }));
    EXPECT_EQ(cfdcBar(screen)->value(), wanted);
    // Holds because this tile is far enough from both ends that the offset is not cut short. The
    // one-pixel allowance covers rounding.
    EXPECT_NEAR(tile.top() - cfdcBar(screen)->value(), list->viewport()->height() * 0.4, 1);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return list->pickOf(key) == 1.0; })) << "the tile fills over 180 ms";

    // Gliding resumes toward the end 5 s and the first delay later, from where the list stands.
    timers->advance(milliseconds(4999));
    EXPECT_TRUE(screen->cycle().paused());
    timers->advance(milliseconds(1));
    EXPECT_FALSE(screen->cycle().paused());
    timers->advance(milliseconds(999));
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::none);
    timers->advance(milliseconds(1));
    ASSERT_EQ(list->motion(), CfdChoiceList::Motion::glide);
    // The glide starts from the revealed position, so the list does not jump back to the top
    // first.
    EXPECT_EQ(list->scrollAnimation()->startValue().toInt(), wanted);
    EXPECT_EQ(list->scrollAnimation()->endValue().toInt(), cfdcBar(screen)->maximum());

    // Unticking neither scrolls nor pauses.
    app.setState(cfdcModifiers(cfdcBurger({}, 30)));
    EXPECT_FALSE(screen->cycle().paused());
    timers->advance(milliseconds(0));
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::glide);
}

TEST_F(CustomerDisplayChoiceScreens, TheFirstUpdateCountsEveryTickAndOnlyRaisedQuantitiesScroll) {
    // Opened with ticks: nothing is scrolled to; the first update treats every
    // tick as new and brings the first in list order into view.
    {
        CfdApp app;
        const std::set<QString> ticks{"Toppings::Sauce 3", "Toppings::Sauce 28"};
        auto* screen = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger(ticks, 30)), QSize(800, 500));
        timers->advance(milliseconds(0));
        EXPECT_TRUE(screen->picture().selected().empty()) << "the message that made the screen fills no picture";
        EXPECT_EQ(cfdcBar(screen)->value(), 0);
        std::set<QString> more = ticks;
        more.insert("Toppings::Sauce 29");
        // The picture is still empty, so three ticks count as new although only Sauce 29 was
        // added. Sauce 3 wins by list order; sorted by key, "Sauce 28" would come first.
        app.setState(cfdcModifiers(cfdcBurger(more, 30)));
        timers->advance(milliseconds(0));
        const QRect first = *screen->list()->tileRect("Toppings::Sauce 3");
        EXPECT_EQ(screen->list()->scrollAnimation()->endValue().toInt(),
                  cfdRevealOffset(first.top(), screen->list()->viewport()->height(), cfdcBar(screen)->maximum()));
    }
    CfdApp app;
    auto* screen = open<CfdBundleSelectionScreen>(app, cfdcBundle(cfdcMeal({}, "Main", 30)), QSize(800, 500));
    CfdChoiceList* list = screen->list();
    timers->advance(milliseconds(0));
    // The active group changes to Sides in the same message, but the list goes to the raised item,
    // not to the group's start.
    app.setState(cfdcBundle(cfdcMeal({{"Sides::Side 20", 1}, {"Sides::Side 28", 1}}, "Sides", 30)));
    timers->advance(milliseconds(0));
    const QRect side20 = *list->tileRect("Sides::Side 20");
    EXPECT_EQ(list->scrollAnimation()->endValue().toInt(),
              cfdRevealOffset(side20.top(), list->viewport()->height(), cfdcBar(screen)->maximum()))
        << "two raised in one message: the first in list order";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->motion() == CfdChoiceList::Motion::none; }));
    // The 5 s pause and the bundle's first delay of 2.5 s, run in one step: the timer armed by the
    // resume fires within the same advance.
    timers->advance(milliseconds(5000 + 2500));
    ASSERT_EQ(list->motion(), CfdChoiceList::Motion::glide);
    // Halts the glide so that the position read next stays put and any later movement can come
    // only from the message.
    list->stopMotion();
    const int standing = cfdcBar(screen)->value();
    // Lowering one and dropping the other: no scroll, no pause.
    app.setState(cfdcBundle(cfdcMeal({{"Sides::Side 20", 0.5}}, "Sides", 30)));
    timers->advance(milliseconds(0));
    EXPECT_FALSE(screen->cycle().paused());
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::none);
    EXPECT_EQ(cfdcBar(screen)->value(), standing);
}

TEST_F(CustomerDisplayChoiceScreens, TwinsAreBothDrawnAndTheFirstIsBroughtIntoView) {
    CfdApp app;
    CustomerModifierSnapshot sauces = cfdcBurger({}, 30);
    sauces.groups[1].options.push_back(cfdcOption("Sauce 2", 99));  // a second "Sauce 2", last in the list
    auto* screen = open<CfdModifierSelectionScreen>(app, cfdcModifiers(sauces), QSize(800, 500));
    timers->advance(milliseconds(0));
    auto& options = sauces.groups[1].options;
    // Ticks the second twin, at the bottom of the list. Its key is the same as the first one's,
    // and that is what the lookup works with.
    options.back().selected = true;
    app.setState(cfdcModifiers(sauces));
    int drawn = 0;
    // The comparison adds 1 for each tile with the key, so 2 means that neither twin was dropped
    // or merged.
    for (const auto& tile : screen->list()->sections()[1].tiles) drawn += tile.key == "Toppings::Sauce 2";
    EXPECT_EQ(drawn, 2);
    timers->advance(milliseconds(0));
    const QRect first = *screen->list()->tileRect("Toppings::Sauce 2");
    // Sauce 3 lies between the twins, so a rectangle above it can only belong to the first.
    EXPECT_LT(first.top(), screen->list()->tileRect("Toppings::Sauce 3")->top()) << "the first twin";
    EXPECT_EQ(screen->list()->scrollAnimation()->endValue().toInt(),
              cfdRevealOffset(first.top(), screen->list()->viewport()->height(), cfdcBar(screen)->maximum()));
}

TEST_F(CustomerDisplayChoiceScreens, LeavingStopsEverythingAndComingBackBuildsAFreshScreen) {
    CfdApp app;
    auto* first = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger({}, 30)));
    timers->advance(milliseconds(0));
    // The clock is not moved after this tick, so both the scroll and the 5 s resume are still
    // waiting when the screen is left.
    app.setState(cfdcModifiers(cfdcBurger({"Toppings::Sauce 30"}, 30)));
    ASSERT_TRUE(first->cycle().paused());
    // Becomes null when the screen is deleted, so the test can follow it through the fade without
    // holding a dangling pointer.
    QPointer<CfdModifierSelectionScreen> leaving(first);

    app.setState(CustomerDisplayState::welcome()->copyWith({.screen = CfdScreen::cart,
                                                            .cart = std::vector<CustomerCartLine>{{"Burger", 1, 180, 180, "", {}}}}));
    // The old screen lives on until the fade ends, so it must already be inert while it still
    // exists.
    ASSERT_TRUE(leaving);
    EXPECT_TRUE(leaving->disposed()) << "disposed at once, while it fades out";
    EXPECT_TRUE(leaving->cycle().stopped());
    EXPECT_EQ(leaving->list()->motion(), CfdChoiceList::Motion::none);
    timers->advance(milliseconds(60000));  // its timers were cancelled: nothing to fire
    EXPECT_EQ(leaving ? leaving->list()->motion() : CfdChoiceList::Motion::none, CfdChoiceList::Motion::none);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return leaving.isNull(); }));

    app.setState(cfdcModifiers(cfdcBurger({"Toppings::Sauce 30"}, 30)));
    // The state carries the tick, but a new screen starts with an empty picture and an unpaused
    // cycle: nothing is carried over from the one that left.
    auto* fresh = qobject_cast<CfdModifierSelectionScreen*>(app.currentScreen());
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->cycle().paused());
    EXPECT_TRUE(fresh->picture().selected().empty());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
}

TEST_F(CustomerDisplayChoiceScreens, TicksFasterThanFramesAResizeMidGlideAndAHiddenWindow) {
    CfdApp app;
    auto* screen = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger({}, 30)));
    CfdChoiceList* list = screen->list();
    timers->advance(milliseconds(0));
    // Three ticks within one frame: the last one is where the list goes, and
    // the pause counts from the last.
    std::set<QString> ticks;
    for (const char* key : {"Toppings::Sauce 5", "Toppings::Sauce 12", "Toppings::Sauce 27"}) {
        // The set grows by one each time, so each message holds exactly one new pick.
        ticks.insert(key);
        app.setState(cfdcModifiers(cfdcBurger(ticks, 30)));
        timers->advance(milliseconds(10));
    }
    ASSERT_EQ(list->motion(), CfdChoiceList::Motion::reveal);
    const QRect last = *list->tileRect("Toppings::Sauce 27");
    EXPECT_EQ(list->scrollAnimation()->endValue().toInt(),
              cfdRevealOffset(last.top(), list->viewport()->height(), cfdcBar(screen)->maximum()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->motion() == CfdChoiceList::Motion::none; }));
    // The last loop step already moved the clock 10 ms past the last tick: 10 + 4989 = 4999, one
    // millisecond short of the 5 s.
    timers->advance(milliseconds(4989));
    EXPECT_TRUE(screen->cycle().paused()) << "5 s from the last tick";
    timers->advance(milliseconds(1));
    EXPECT_FALSE(screen->cycle().paused());

    // The window changes size while the list glides: the glide still ends
    // where its end was when it began (the list's bottom then), within the
    // new range either way, and the next half follows.
    timers->advance(milliseconds(1000));
    ASSERT_EQ(list->motion(), CfdChoiceList::Motion::glide);
    const int target = list->scrollAnimation()->endValue().toInt();
    app.resize(800, 500);
    QCoreApplication::processEvents();
    // Jumps to the glide's last moment, which finishes the animation at once without waiting in
    // real time.
    list->scrollAnimation()->setCurrentTime(list->scrollAnimation()->duration());
    // The scroll bar keeps its value within its range, so an old target beyond the new bottom is
    // cut to the new maximum.
    EXPECT_EQ(cfdcBar(screen)->value(), qMin(target, cfdcBar(screen)->maximum()));
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::none);
    // The finished glide was reported to the cycle, which armed the add-on screen's pause between
    // halves.
    EXPECT_EQ(timers->nextDelayMs(), 1500);

    // Hidden, the half that comes does nothing, and nothing follows it.
    app.hide();
    timers->advance(milliseconds(1500));
    EXPECT_EQ(list->motion(), CfdChoiceList::Motion::none);
    EXPECT_EQ(timers->armedCount(), 0u);
}

// The glide on the real animation, stepped frame by frame by the test's own
// animation driver: halfway through its time an in-out glide is halfway
// down; the pictures of both screens at two widths, one of them mid-glide.
TEST_F(CustomerDisplayChoiceScreens, TheGlideRunsOnTheAnimationClockAndThePicturesAt1280And800) {
    // The pictures go beside the test program, in a folder created if it is missing.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    for (const int width : {1280, 800}) {
        // Keeps the 16:10 shape: 1280 by 800 and 800 by 500.
        const QSize size(width, width * 10 / 16);
        {
            CfdApp app;
            auto* screen = open<CfdModifierSelectionScreen>(app, cfdcModifiers(cfdcBurger({"Patty::Chicken Patty"}, 12)), size);
            ASSERT_NE(screen, nullptr);
            // The first update after opening, so the ticked Chicken Patty counts as new too and is
            // the one brought into view.
            app.setState(cfdcModifiers(cfdcBurger({"Patty::Chicken Patty", "Toppings::Cheese", "Toppings::Sauce 2"}, 12)));
            timers->advance(milliseconds(0));
            // Waits for the scroll and for the tile's fill, which are separate animations, so the
            // picture shows neither half done.
            ASSERT_TRUE(zt_testing::spinUntil([&] {
                return screen->list()->motion() == CfdChoiceList::Motion::none && screen->list()->pickOf("Toppings::Cheese") == 1.0;
            }));
            EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_modifiers_%1.png").arg(width)));
        }
        CfdApp app;
        auto* screen = open<CfdBundleSelectionScreen>(
            app, cfdcBundle(cfdcMeal({{"Main::Veg Burger", 1}, {"Main::Chicken Wrap", 1}, {"Drinks::Lassi", 0.5}}, "Sides", 8)),
            size);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_bundle_%1.png").arg(width)));
        CfdAnimationDriver driver;
        // Installed after open() because the fade there runs on Qt's own clock; from here on
        // animations advance by the test's steps.
        driver.install();
        timers->advance(milliseconds(0));
        timers->advance(milliseconds(2500));
        ASSERT_EQ(screen->list()->motion(), CfdChoiceList::Motion::glide);
        const int end = cfdcBar(screen)->maximum();
        ASSERT_GT(end, 0);
        // The glide joins the clock within a frame or two of its start.
        QPropertyAnimation* glide = screen->list()->scrollAnimation();
        ASSERT_TRUE(driver.stepUntil([&] { return glide->currentTime() > 0; }));
        // Steps the remainder up to exactly 4500 ms, half of the 9000 ms glide, whatever the first
        // frames already used.
        driver.step(4500 - glide->currentTime());
        EXPECT_EQ(glide->currentTime(), 4500);
        // An in-out curve is symmetric, so half the time gives half the distance. The allowance is
        // 2% of the whole way.
        EXPECT_NEAR(cfdcBar(screen)->value(), end / 2.0, end * 0.02) << "half the time, half the way";
        EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_bundle_gliding_%1.png").arg(width)));
        // 4500 + 4600 = 9100 ms, a little past the end, so the glide is certain to finish.
        driver.step(4600);
        QCoreApplication::processEvents();
        EXPECT_EQ(cfdcBar(screen)->value(), end);
        EXPECT_EQ(screen->list()->motion(), CfdChoiceList::Motion::none);
        EXPECT_EQ(timers->nextDelayMs(), 3000) << "the way back after the pause between halves";
        timers->advance(milliseconds(3000));
        EXPECT_EQ(screen->list()->scrollAnimation()->duration(), 7000);
        EXPECT_EQ(screen->list()->scrollAnimation()->endValue().toInt(), 0);
        // Stops the upward glide before the driver is removed, so no animation is left running
        // across the switch of clocks.
        screen->list()->stopMotion();
        // Gives the animations back to Qt's clock; the next width's open() needs that for its fade
        // to end.
        driver.uninstall();
    }
}
