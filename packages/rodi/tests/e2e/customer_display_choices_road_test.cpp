// The customer display's add-on and bundle screens beside a food sale: the
// till against the simulator's add-flow catalogue on a real database file,
// driven by the keyboard as far as the pages go; the display the program's
// own window process. A display in this process gets every message the
// window gets, to be read and pictured.

#include "customer_display_road_window.h"
#include "retail_road_fixture.h"

#include <QScrollBar>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_choice_screens.h"
#include "zt_sync/download/catalogue_sync_steps.h"

using rodi_road::CustomerDisplayRoadWindow;

namespace {

template <typename Screen>
Screen* cdrScreen(rodi::CfdApp& mirror) {
    return qobject_cast<Screen*>(mirror.currentScreen());
}

const rodi::CfdChoiceSection* cdrSection(rodi::CfdChoiceScreen* screen, const char* name) {
    if (!screen) return nullptr;
    for (const rodi::CfdChoiceSection& section : screen->list()->sections()) {
        if (section.name == QLatin1String(name)) return &section;
    }
    return nullptr;
}

// The pill of the group as the screen shows it; empty for none.
QString cdrHint(rodi::CfdChoiceScreen* screen, const char* group) {
    const rodi::CfdChoiceSection* section = cdrSection(screen, group);
    return section && section->hint ? section->hint->text : QString();
}

const rodi::CfdChoiceTile* cdrTile(rodi::CfdChoiceScreen* screen, const char* group, const char* name) {
    const rodi::CfdChoiceSection* section = cdrSection(screen, group);
    if (!section) return nullptr;
    for (const rodi::CfdChoiceTile& tile : section->tiles) {
        if (tile.name == QLatin1String(name)) return &tile;
    }
    return nullptr;
}

QString cdrFocused() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QString();
}

// Tab, as a cashier presses it, until the named control holds the focus;
// with the focus nowhere the key goes to the window.
bool cdrTabTo(QWidget* window, const QString& name) {
    for (int press = 0; press < 300; ++press) {
        if (cdrFocused() == name) return true;
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
    }
    return cdrFocused() == name;
}

// Press and release each go to the focused widget of their moment, as the
// keyboard's do: a key that rebuilds the page moves the focus to the new
// control, and the old one may be gone before the release.
void cdrPress(Qt::Key key) {
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyPress(QApplication::focusWidget(), key);
    // The rebuilt row is shown, and takes the focus, once the queue has run.
    QCoreApplication::processEvents();
    QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (now) QTest::keyRelease(now, key);
    QCoreApplication::processEvents();
}

}  // namespace

TEST_F(RetailRoadFaultTest, TheDisplayMirrorsTheBurgersAddOnsAndTheMealAsTheCashierPicksThemByKeyboard) {
    const auto picture = [](const char* name) {
        return screenshotPath(QStringLiteral("customer_display_choices_road_") + QLatin1String(name) + QStringLiteral(".png"));
    };
    // Named while nothing moves: a name waits for the windows to settle.
    const QString glidingShot = picture("modifiers_gliding_1280");
    rodi::CfdApp mirror;
    // The display as it stands, at 1280 px and at 800.
    // (The name first: it lets the tiles' pick animations end before the grab.)
    const auto pictureBothWidths = [&](const char* name) {
        const QString wide = picture((std::string(name) + "_1280").c_str());
        EXPECT_TRUE(mirror.grab().save(wide));
        mirror.resize(800, 500);
        QCoreApplication::processEvents();
        const QString narrow = picture((std::string(name) + "_800").c_str());
        EXPECT_TRUE(mirror.grab().save(narrow));
        mirror.resize(1280, 800);
    };
    CustomerDisplayRoadWindow::showMirror(mirror);
    CustomerDisplayRoadWindow window(&mirror);
    zt_testing::await(window.display.enable());
    ASSERT_TRUE(window.shows("welcome"));
    // What a food store's first sync adds to the catalogue: the add-ons,
    // their groups and links (which mark the burger), the bundles.
    zt_testing::await(locate<zt_sync::SyncModifiers>()->call());
    zt_testing::await(locate<zt_sync::SyncModifierGroups>()->call());
    zt_testing::await(locate<zt_sync::SyncModifierGroupMap>()->call());
    zt_testing::await(locate<zt_sync::SyncModifierProductMap>()->call());
    zt_testing::await(locate<zt_sync::SyncBundle>()->call());
    // The meal has no stock of its own: the demo store lists products out of
    // stock, as its settings say; this short way downloads them here.
    zt_testing::await(locate<zt_sync::SyncSetting>()->call());
    rodi::BillingPage* page = openTill();
    ASSERT_NE(page, nullptr);
    const auto tap = [&](qint64 id) {
        rodi::ProductTile* tile = nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return (tile = roadShownNamed<rodi::ProductTile>(QStringLiteral("productTile_%1").arg(id))) != nullptr;
        })) << id << ": " << [&] {
            QStringList ids;
            if (const auto shown = page->pageState().holders().products().products()) {
                for (const auto& product : *shown) ids << QString::number(product.id);
            }
            return ids.join(QLatin1Char(',')).toStdString();
        }() << " / " << roadCount("SELECT COUNT(*) FROM product_entity WHERE product_i_d = 9300 AND is_sellable_on_p_o_s = 1");
        if (tile) QTest::mouseClick(tile, Qt::LeftButton);
    };
    const auto cartLine = [&](qint64 productId) -> std::optional<zt_core::CartItem> {
        for (const auto& line : page->pageState().holders().cart().getCartItems()) {
            if (line->productId == productId) return *line;
        }
        return std::nullopt;
    };

    // 1. The burger: its add-on page on the till, the add-on screen on the
    // display with the groups, what each needs, veg marks and prices.
    tap(9005);
    auto* addOns = roadWaitFor<rodi::SelectModifierPage>();
    ASSERT_NE(addOns, nullptr) << roadTrace();
    ASSERT_TRUE(window.shows("modifierSelection"));
    rodi::CfdModifierSelectionScreen* options = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        options = cdrScreen<rodi::CfdModifierSelectionScreen>(mirror);
        return options && options->list()->sections().size() == 2;
    }));
    EXPECT_EQ(options->caption(), "CUSTOMISE YOUR ORDER");
    EXPECT_EQ(options->name(), "Classic Burger");
    EXPECT_FALSE(options->price().isEmpty());
    EXPECT_EQ(cdrHint(options, "Patty"), "Choose 1 \u00b7 0 sel.");
    EXPECT_EQ(cdrHint(options, "Extras"), "Up to 5 \u00b7 0 sel.");
    ASSERT_EQ(cdrSection(options, "Extras")->tiles.size(), 16u);
    ASSERT_NE(cdrTile(options, "Patty", "Chicken Patty"), nullptr);
    EXPECT_FALSE(cdrTile(options, "Patty", "Chicken Patty")->veg) << "the red mark";
    EXPECT_TRUE(cdrTile(options, "Patty", "Veg Patty")->veg);
    EXPECT_TRUE(cdrTile(options, "Patty", "Veg Patty")->price.isEmpty()) << "no price at 0";
    roadShot("customer_display_choices_road_till_modifiers");

    // The list is longer than the window: it glides down by itself, the
    // window as well as the display here (pictured half way).
    ASSERT_TRUE(window.prints(QStringLiteral("CFD: choice list glides to the end over 4000 ms")));
    QScrollBar* bar = options->list()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return options->list()->motion() == rodi::CfdChoiceList::Motion::glide && bar->value() > bar->maximum() / 4 &&
               bar->value() < bar->maximum() * 3 / 4;
    }, 15000));
    EXPECT_TRUE(mirror.grab().save(glidingShot));

    // By keyboard: Tab to the chicken patty, Space ticks it. The display
    // brings it into view, the gliding pauses and resumes after a while.
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("addon_3_12"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Space);
    ASSERT_EQ(addOns->selection().size(), 1);
    ASSERT_TRUE(window.prints(QStringLiteral("CFD: choice list brings Patty::Chicken Patty into view")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cdrHint(options, "Patty") == "Choose 1 \u00b7 1 sel."; }));
    EXPECT_TRUE(options->cycle().paused());
    EXPECT_EQ(cdrFocused(), "addon_3_12") << "the focus stays on the ticked option";
    ASSERT_TRUE(window.prints(QStringLiteral("CFD: choice list glides to the end over 4000 ms")))
        << "gliding resumes after the pause";

    // The last extra, far below the fold: the window brings it to 40 % of its view.
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("addon_4_29"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Space);
    ASSERT_TRUE(window.prints(QStringLiteral("CFD: choice list brings Extras::Sriracha into view")));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return cdrHint(options, "Extras") == "Up to 5 \u00b7 1 sel." &&
               options->list()->motion() == rodi::CfdChoiceList::Motion::none && options->cycle().paused();
    }));
    const std::optional<QRect> sriracha = options->list()->tileRect(QStringLiteral("Extras::Sriracha"));
    ASSERT_TRUE(sriracha);
    EXPECT_EQ(bar->value(), rodi::cfdRevealOffset(sriracha->top(), options->list()->viewport()->height(), bar->maximum()));
    pictureBothWidths("modifiers");

    // Enter on the confirm adds the burger; the display goes back to the cart.
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("confirmModifiers"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cartLine(9005).has_value(); })) << roadTrace();
    ASSERT_TRUE(cartLine(9005)->modifiers);
    EXPECT_EQ(cartLine(9005)->modifiers->size(), 2u);
    ASSERT_TRUE(window.shows("cart"));

    // 2. The meal: the bundle screen with its three groups, the first one
    // being chosen.
    tap(9300);
    auto* meal = roadWaitFor<rodi::SelectBundlePage>();
    ASSERT_NE(meal, nullptr) << roadTrace();
    ASSERT_TRUE(window.shows("bundleSelection"));
    rodi::CfdBundleSelectionScreen* bundle = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        bundle = cdrScreen<rodi::CfdBundleSelectionScreen>(mirror);
        return bundle && bundle->list()->sections().size() == 3 && cdrSection(bundle, "BURGER")->active;
    }));
    EXPECT_EQ(bundle->caption(), "BUILD YOUR BUNDLE");
    EXPECT_EQ(bundle->name(), "Burger Meal");
    EXPECT_EQ(cdrHint(bundle, "SIDES"), "Pick 2 \u00b7 0 sel.");
    // The window dies while the customer reads it; switched on again, the new
    // one shows the meal at once.
    ASSERT_TRUE(window.killedAndOpenedAgain());
    ASSERT_TRUE(window.shows("bundleSelection"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (bundle = cdrScreen<rodi::CfdBundleSelectionScreen>(mirror)) != nullptr; }));
    // Under an X server without a window manager the killed window's focus
    // goes nowhere; the cashier's window is the one the keys go to again.
    scope->activateWindow();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return QApplication::activeWindow() == scope->window(); }));

    // Enter on the sides' group, Space on the fries: "Pick 2 · 1 sel.".
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("bundleGroup_4"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return meal->selectedGroupId() == 4; }));
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("memberAdd_9301"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cdrHint(bundle, "SIDES") == "Pick 2 \u00b7 1 sel."; }))
        << cdrHint(bundle, "SIDES").toStdString();
    EXPECT_TRUE(cdrSection(bundle, "SIDES")->active);
    EXPECT_FALSE(cdrSection(bundle, "BURGER")->active);
    EXPECT_TRUE(rodi::cfdIsIndigoPill(*cdrSection(bundle, "SIDES")->hint));
    EXPECT_EQ(cdrTile(bundle, "SIDES", "Fries")->badge.value_or(QString()), "1");
    EXPECT_EQ(cdrFocused(), "memberDelete_9301") << "the focus stays on the fries' row";
    pictureBothWidths("bundle");
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("memberAdd_9302"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cdrHint(bundle, "SIDES") == "Pick 2 \u00b7 2 sel."; }));
    EXPECT_TRUE(rodi::cfdIsGreenPill(*cdrSection(bundle, "SIDES")->hint)) << "the group is complete";

    // 3. As a new user would: the burger inside the meal opens its own
    // add-on page; closing it without a choice, then choosing, the display
    // each time returns to the bundle screen with the picks made.
    const QPointer<rodi::CfdBundleSelectionScreen> firstBundleScreen(bundle);
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("bundleGroup_3"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return meal->selectedGroupId() == 3; }));
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("memberAdd_9005"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Space);
    rodi::SelectModifierPage* inner = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        inner = roadShown<rodi::SelectModifierPage>();
        return inner != nullptr;
    })) << roadTrace();
    ASSERT_TRUE(window.shows("modifierSelection"));
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("modifierClose"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<rodi::SelectModifierPage>() == nullptr; }));
    ASSERT_TRUE(window.shows("bundleSelection"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        bundle = cdrScreen<rodi::CfdBundleSelectionScreen>(mirror);
        return bundle && cdrHint(bundle, "SIDES") == "Pick 2 \u00b7 2 sel.";
    })) << "a fresh bundle screen with the picks";
    EXPECT_EQ(cdrHint(bundle, "BURGER"), "Pick 1 \u00b7 0 sel.");
    EXPECT_NE(bundle, firstBundleScreen.data()) << "the screen is built anew";
    EXPECT_FALSE(bundle->cycle().paused());

    roadClick("memberAdd_9005");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        inner = roadShown<rodi::SelectModifierPage>();
        return inner != nullptr;
    })) << roadTrace();
    ASSERT_TRUE(window.shows("modifierSelection"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* shown = cdrScreen<rodi::CfdModifierSelectionScreen>(mirror);
        return shown && cdrHint(shown, "Patty") == "Choose 1 \u00b7 0 sel.";
    }));
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("addon_3_11"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Space);
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("confirmModifiers"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShown<rodi::SelectModifierPage>() == nullptr; }));
    ASSERT_TRUE(window.shows("bundleSelection"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        bundle = cdrScreen<rodi::CfdBundleSelectionScreen>(mirror);
        return bundle && cdrHint(bundle, "BURGER") == "Pick 1 \u00b7 1 sel.";
    })) << roadTrace();
    EXPECT_EQ(cdrHint(bundle, "SIDES"), "Pick 2 \u00b7 2 sel.");
    const rodi::CfdChoiceTile* burger = cdrTile(bundle, "BURGER", "Classic Burger");
    ASSERT_NE(burger, nullptr);
    EXPECT_EQ(burger->badge.value_or(QString()), "1");
    EXPECT_TRUE(burger->summary.contains(QStringLiteral("Veg Patty"))) << burger->summary.toStdString();
    roadShot("customer_display_choices_road_till_bundle");

    // The drink, then Enter on "Add Item": the meal is a line of the sale
    // and the display shows the cart again.
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("bundleGroup_5"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return meal->selectedGroupId() == 5; }));
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("memberAdd_9103"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return meal->addItemButton()->isEnabled() && cdrHint(bundle, "DRINKS") == "Pick 1 \u00b7 1 sel."; }));
    ASSERT_TRUE(cdrTabTo(scope, QStringLiteral("bundleAddItem"))) << cdrFocused().toStdString();
    cdrPress(Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return cartLine(9300).has_value(); })) << roadTrace();
    EXPECT_TRUE(cartLine(9300)->bundle);
    ASSERT_TRUE(window.shows("cart"));
}
