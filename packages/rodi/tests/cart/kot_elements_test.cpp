// The restaurant cart's elements offscreen: the sent-ticket line tile and its
// void and price controls, the collapsible ticket section, the bundle dialog
// and badge, and the three-way tab switch, with screenshots.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "../ui/rodi_ui_fixture.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/cart/widgets/bundle_info_dialog.h"
#include "rodi/app/ui/cart/widgets/cart_tile.h"
#include "rodi/app/ui/cart/widgets/dedo_dodi_segmented_control.h"
#include "rodi/app/ui/cart/widgets/kot_cart_tile.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_testing/test_support.h"

using namespace rodi::cart;
using zt_core::CartItem;
using rodi::PermissionGateOptions;

namespace {

// Gives the lines here the same ids: product 7, ticket 1, sub-ticket 1. Where children of one
// bundle must be told apart, the caller overwrites productId afterwards, as kotElementBundle does
// with 21, 22 and 23.
CartItem kotElementLine(const char* name, double qty, double price) {
    CartItem c;
    c.productId = 7;
    c.name = QString::fromUtf8(name);
    c.qty = qty;
    c.price = price;
    c.kotId = 1;
    c.kotSubId = 1;
    return c;
}

// The unit carries the long name "Kilogram", while the tests expect "Kg" on screen, so the
// shortening has to come from the widgets. With a conversion factor of 1 the quantities read as
// entered: 1.25 stays 1.25.
zt_core::MeasurementUnit kotElementKg() {
    zt_core::MeasurementUnit u;
    u.displayText = QStringLiteral("Kilogram");
    u.unitId = 2;
    u.conversionFactor = 1;
    return u;
}

// A missing label and an empty one both give an empty string, so a comparison with real text fails
// cleanly instead of dereferencing null. To prove that a label is absent, call findChild directly,
// as the tests below do.
QString kotElementText(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QString();
}

// A bundle of two groups: one without heading (id -1) and one "drinks".
CartItem kotElementBundle() {
    // The bundle's own quantity of 2 multiplies the children: 3 kg of rice becomes 6, and one
    // napkin becomes 2. The dialog and badge checks rely on these products.
    CartItem line = kotElementLine("veg combo", 2, 300);
    zt_core::SelectedBundle bundle;
    bundle.info.bundleName = QStringLiteral("VEG COMBO");
    zt_core::SelectedBundleGroup plain;
    plain.groupId = -1;
    // The name is filled in on purpose: a heading suppressed for group -1 then proves that the id
    // decides, not an empty name.
    plain.groupName = QStringLiteral("hidden name");
    CartItem rice = kotElementLine("jeera rice", 3, 80);
    rice.productId = 21;
    rice.batchVariantId = 0;
    rice.unit = kotElementKg();
    rice.actualPrice = 100;  // the higher amount is struck through
    CartItem napkin = kotElementLine("napkin", 1, 0);
    napkin.productId = 22;
    // Marks the child that the dialog lists without a quantity box, while the badge's pop-up still
    // shows its quantity.
    napkin.nonProduct = true;
    plain.cartItem = {rice, napkin};
    zt_core::SelectedBundleGroup drinks;
    drinks.groupId = 5;
    drinks.groupName = QStringLiteral("cold DRINKS");
    CartItem lassi = kotElementLine("lassi", 1, 60);
    lassi.productId = 23;
    lassi.batchVariantId = 501;
    drinks.cartItem = {lassi};
    // The order matters, because the tests address the rows by index: rice is 0, napkin 1 and
    // lassi 2.
    bundle.groups = {plain, drinks};
    // The lassi's share is found by its batch id; the rice (batch 0) falls back to its own.
    zt_core::AmountDetail::Fields share;
    share.totalDiscount = 15;
    // The name given here is what the discount tooltip must start with, and its 15 agrees with the
    // total set above.
    share.discounts = {zt_core::AppliedAmount{QStringLiteral("Combo Off"), 15, {}}};
    // The key has to equal the lassi's batchVariantId. If one of the two 501s is changed alone,
    // the lassi no longer finds its share and the discount checks on the third row fail.
    bundle.eachCartAmount[501] = zt_core::AmountDetail(share);
    line.bundle = bundle;
    return line;
}

}  // namespace

// Puts an empty page into the running app's navigator and lets each test stack its widgets there,
// so they are laid out and painted as part of a real window. The scope searched for dialogs comes
// from the base fixture.
class KotElementsTest : public RodiUiTest {
protected:
    // The base fixture has to be set up first, since the root window, the navigator and the
    // injected preferences are used right after it.
    void SetUp() override {
        RodiUiTest::SetUp();
        showRoot(1280, 800);
        host = new QWidget;
        host->setObjectName(QStringLiteral("kotHost"));
        column = new QVBoxLayout(host);
        // Elements sit at the top at their own height; the room below is left empty.
        column->addStretch(1);
        navigator().pushPage(host, QStringLiteral("/billing"));
        QCoreApplication::processEvents();
        // This preference and the device type below live outside the fixture, and some tests
        // change them. Setting both before each test keeps one test's choice from leaking into the
        // next; both must be in place before a widget that depends on them is built.
        prefs()->putInt(QStringLiteral("enableKDS"), 1);
        zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MAIN_TERMINAL"));
    }
    static std::shared_ptr<zt_core::AppPreference> prefs() {
        return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
    }
    template <typename W>
    W* shown(const char* name) const {
        // Skips hidden widgets of the same name and gives null when none is visible. That lets
        // callers poll it in both directions, for a dialog to appear and for it to go away. The
        // search starts at scope, not at host, so it also reaches widgets outside the page.
        for (W* w : scope->findChildren<W*>(QString::fromLatin1(name))) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    // Above the stretch, after what is already there.
    void add(QWidget* element) { column->insertWidget(column->count() - 1, element); }
    // The tile is a child of host, so Qt deletes it together with the page and a test must not
    // delete it. Events are processed before returning, which lets the layout give the tile its
    // place before the test clicks or reads it.
    KotCartTile* place(KotCartTile::Inputs inputs) {
        auto* tile = new KotCartTile(std::move(inputs), host);
        add(tile);
        QCoreApplication::processEvents();
        return tile;
    }

    QWidget* host = nullptr;
    // Its last item is the stretch from SetUp, which is why add inserts at count() - 1. With the
    // stretch alone the count is 1 and the first element goes to index 0; the second goes to index
    // 1, below the first.
    QVBoxLayout* column = nullptr;
};

// Compares a weighed line with a counted one. Unit texts may appear on the first alone, and the
// status part differs because one line is prepared and the other still in preparation.
TEST_F(KotElementsTest, ATicketLineShowsItsQuantityAmountAndKitchenStatus) {
    CartItem weighed = kotElementLine("basmati rice", 1.25, 80);
    weighed.soldInValue = QStringLiteral("Kilogram");
    weighed.unit = kotElementKg();
    // Lower case with spaces around it, so the tile has to trim the status and ignore its case
    // before it can offer the delivery button.
    weighed.itemStatus = QStringLiteral(" prepared ");
    CartItem counted = kotElementLine("masala dosa", 2, 90);
    counted.itemStatus = QStringLiteral("PREPARING");
    counted.remarks = QStringLiteral("  less oil ");

    int delivered = 0;
    KotCartTile::Inputs w{.ticketLine = weighed};
    w.onMarkDelivered = [&] { ++delivered; };
    // The inputs are copied here, but the lambda holds a reference to delivered, so a click on the
    // tile still reaches the test's counter.
    KotCartTile* weighedTile = place(w);
    KotCartTile* countedTile = place({.ticketLine = counted});
    EXPECT_EQ(kotElementText(weighedTile, "kotTileQty"), "1.25 Kg X");
    EXPECT_EQ(kotElementText(weighedTile, "kotTileName"), "Basmati Rice");
    EXPECT_EQ(kotElementText(weighedTile, "kotTilePerUnit"), "/Kg");
    EXPECT_EQ(kotElementText(countedTile, "kotTileQty"), "2 X");
    // Looks for the label itself, because kotElementText could not tell a missing label from an
    // empty one.
    EXPECT_FALSE(countedTile->findChild<QLabel*>(QStringLiteral("kotTilePerUnit")));
    EXPECT_EQ(kotElementText(countedTile, "kotTileRemarks"), "less oil");
    auto* amount = countedTile->findChild<QWidget*>(QStringLiteral("kotTileAmount"));
    ASSERT_TRUE(amount);
    // 2 pieces at 90 give 180. Searching within the text keeps the check independent of the
    // currency sign and the number of decimals.
    EXPECT_TRUE(amount->findChild<QLabel*>()->text().contains(QStringLiteral("180"))) << "the line total";

    // A prepared line offers "Mark as Delivered"; any other status shows the shared chip.
    auto* mark = weighedTile->findChild<QPushButton*>(QStringLiteral("kotTileMarkDelivered"));
    ASSERT_TRUE(mark);
    EXPECT_TRUE(mark->text().contains(QStringLiteral("Mark as Delivered")));
    QTest::mouseClick(mark, Qt::LeftButton);
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(countedTile->findChild<QWidget*>(QStringLiteral("kotTileStatus")));
    host->grab().save(screenshotPath("kot_tile_lines.png"));

    // With the kitchen display off no status shows, whatever the line holds.
    prefs()->putInt(QStringLiteral("enableKDS"), 0);
    // A new tile is built after the preference changed, from the same prepared line that offered
    // the button above. The preference is therefore the one difference between the two results.
    KotCartTile* off = place({.ticketLine = weighed});
    EXPECT_FALSE(off->findChild<QPushButton*>(QStringLiteral("kotTileMarkDelivered")));
    EXPECT_FALSE(place({.ticketLine = counted})->findChild<QWidget*>(QStringLiteral("kotTileStatus")));
}

// The tile shows one of two states, depending on whether the page has passed a chosen quantity.
// The tile reports the user's actions through callbacks, and the test hands in the next state by
// building another tile.
TEST_F(KotElementsTest, VoidModeChoosesHowMuchOfALineToVoid) {
    CartItem counted = kotElementLine("paneer tikka", 3, 220);
    CartItem weighed = kotElementLine("chicken curry", 1.5, 400);
    weighed.soldInValue = QStringLiteral("Kilogram");
    weighed.unit = kotElementKg();
    int removes = 0, plus = 0, minus = 0;
    // Starts empty, so a callback that did not run cannot be mistaken for one that reported 0.
    std::optional<double> edited;
    // An empty chosen value stands for "nothing chosen yet" and is different from a number. The
    // callbacks write to the test's locals by reference, which is fine while those locals outlive
    // the clicks.
    auto inputsOf = [&](const CartItem& line, std::optional<double> chosen) {
        KotCartTile::Inputs in{.ticketLine = line, .voidModeOn = true, .chosenVoidQty = chosen};
        in.onRemove = [&] { ++removes; };
        in.onVoidQtyIncrease = [&] { ++plus; };
        in.onVoidQtyDecrease = [&] { ++minus; };
        in.onVoidQtyEdit = [&](double q) { edited = q; };
        return in;
    };
    KotCartTile* unchosen = place(inputsOf(counted, std::nullopt));
    auto* remove = unchosen->findChild<QPushButton*>(QStringLiteral("kotTileRemove"));
    ASSERT_TRUE(remove) << "only Remove before a quantity is chosen";
    // Until a quantity is chosen, void mode takes the line's amount away.
    EXPECT_FALSE(unchosen->findChild<QWidget*>(QStringLiteral("kotTileAmount")));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(removes, 1);

    KotCartTile* stepper = place(inputsOf(counted, 2));
    EXPECT_FALSE(stepper->findChild<QPushButton*>(QStringLiteral("kotTileRemove")));
    ASSERT_TRUE(stepper->findChild<QWidget*>(QStringLiteral("kotTileVoidStepper")));

    // Half a kilogram out of 1.5: a weighed line takes a fractional quantity to void, and it is
    // shown with its unit.
    KotCartTile* weighedChosen = place(inputsOf(weighed, 0.5));
    EXPECT_EQ(kotElementText(weighedChosen, "kotTileVoidQty"), "0.5 Kg");
    auto* edit = weighedChosen->findChild<QAbstractButton*>(QStringLiteral("kotTileVoidEdit"));
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    // The edit callback receives the quantity chosen so far. An empty optional is unequal to 0.5,
    // so this also fails when the click did not arrive.
    EXPECT_EQ(edited, 0.5);
    host->grab().save(screenshotPath("kot_tile_void_mode.png"));
}

// Follows a price change through its stages: tap, permission, dialog, parsing, then the cart and
// the page callback. The permission and dialog steps are replaced by coroutines that answer
// without waiting for a user.
TEST_F(KotElementsTest, AnAcceptedPriceGoesToTheCartAndThePage) {
    CartBloc cart;
    CartItem line = kotElementLine("thali", 1, 120);
    line.allowVariablePricing = true;
    cart.add(AddItemEvent(lineOf(line), 1));
    // Takes the line back out of the cart instead of reusing the local one, so the tile is built
    // from what the cart really holds.
    const CartItem inCart = *cart.itemState()->cartItems()[0];

    // An empty price means that nothing may change. "99.5" is accepted; "12a" is refused as a
    // whole and not read as 12; a valid "99.5" is worthless without permission; and an empty
    // answer changes nothing.
    const struct {
        const char* answer;
        bool allowed;
        std::optional<double> price;
    } cases[] = {{"99.5", true, 99.5}, {"12a", true, std::nullopt}, {"99.5", false, std::nullopt}, {"", true, std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Fresh for each round, so a price reported in an earlier round cannot satisfy this one.
        std::optional<CartItem> updated;
        QString asked;
        QString prefilled;
        // The callbacks refer to locals of this round, while the tile itself stays on the page
        // afterwards. A tile from an earlier round must therefore not be tapped again.
        KotCartTile::Inputs in{.ticketLine = inCart};
        in.cart = &cart;
        in.onPriceUpdated = [&](const CartItem& priced) { updated = priced; };
        const bool allowed = c.allowed;
        // A coroutine lambda reads its captures from the lambda object, not from the coroutine
        // frame, so that object must live until the call has finished. Parameters taken by value
        // are copied into the frame and have no such condition.
        in.permission = [&asked, allowed](QWidget*, QString message, QString key, PermissionGateOptions options) -> QCoro::Task<bool> {
            asked = key;
            EXPECT_TRUE(options.enforceWhenMissing);
            EXPECT_EQ(message, "Please authenticate with an authorised employee to change the price of this item.");
            co_return allowed;
        };
        const QString answer = QString::fromUtf8(c.answer);
        // Records the text the dialog would open with, then answers at once with this round's
        // input, as if the user had typed and confirmed it.
        in.priceDialog = [&prefilled, answer](QWidget*, QString text, QString title) -> QCoro::Task<std::optional<QString>> {
            prefilled = text;
            EXPECT_EQ(title, "Set Product Price");
            co_return answer;
        };
        KotCartTile* tile = place(in);
        // A tap on the trailing area starts the price change.
        QTest::mouseClick(tile->findChild<QWidget*>(QStringLiteral("kotTileTrailing")), Qt::LeftButton);
        // The result is ignored on purpose. Three of the four rounds expect no update and use up
        // the whole wait, which gives a wrong update time to show itself; the checks below decide.
        zt_testing::spinUntil([&] { return updated.has_value(); }, 200);
        EXPECT_EQ(asked, "ALLOW_VARIABLE_PRICING");
        if (c.allowed) {
            // The price of 120 is offered with one decimal. This is checked for permitted rounds
            // alone, as the dialog is not reached after a refusal.
            EXPECT_EQ(prefilled, "120.0");
        }
        EXPECT_EQ(updated.has_value(), c.price.has_value());
        if (c.price) {
            EXPECT_DOUBLE_EQ(updated->price, *c.price);
            EXPECT_DOUBLE_EQ(cart.itemState()->cartItems()[0]->price, *c.price) << "the cart got the price";
            // Puts the price back for the next round. All rounds share one cart, and without this
            // the "12a" round would find 99.5 where the check below expects 120.
            cart.add(UpdateCartPrice(cart.itemState()->cartItems()[0], 120));
        } else {
            EXPECT_DOUBLE_EQ(cart.itemState()->cartItems()[0]->price, 120);
        }
    }
    // Without variable pricing a tap on the price asks nothing.
    bool askedAtAll = false;
    KotCartTile::Inputs fixed{.ticketLine = kotElementLine("tea", 1, 10)};
    fixed.permission = [&askedAtAll](QWidget*, QString, QString, PermissionGateOptions) -> QCoro::Task<bool> {
        askedAtAll = true;
        co_return true;
    };
    QTest::mouseClick(place(fixed)->findChild<QWidget*>(QStringLiteral("kotTileTrailing")), Qt::LeftButton);
    // Gives work queued by the tap a chance to run; otherwise the check below could pass merely
    // because it looked too early.
    QCoreApplication::processEvents();
    EXPECT_FALSE(askedAtAll);
}

TEST_F(KotElementsTest, ATicketSectionShowsReprintAndStatusOnlyWhereTheyApply) {
    // Each later row changes one thing from the first. The title "Current Cart" or a slave
    // terminal removes the reprint button but keeps the chip, while a section without lines loses
    // both.
    const struct {
        const char* title;
        bool hasLines;
        const char* device;
        bool reprint;
        bool chip;
    } cases[] = {
        {"KOT 2", true, "DEV_MAIN_TERMINAL", true, true},
        {"Current Cart", true, "DEV_MAIN_TERMINAL", false, true},
        {"KOT 2", true, "DEV_SLAVE_TERMINAL", false, true},
        {"KOT 2", false, "DEV_MAIN_TERMINAL", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.device);
        // Set before the section is constructed, so the section is built under this row's device
        // type.
        zt_auth::SessionManager::instance().setDeviceType(QString::fromLatin1(c.device));
        int reprints = 0;
        // Lives on the stack and is gone at the end of the round. The counter is declared before
        // it, so the reference in onReprint stays valid for the section's whole life.
        ExpandableKOTSection section({.sectionTitle = QString::fromLatin1(c.title),
                                      .kotStatus = QStringLiteral("PREPARING"),
                                      .body = new QLabel(QStringLiteral("lines")),
                                      .initiallyExpanded = true,
                                      .hasLines = c.hasLines,
                                      .onReprint = [&] { ++reprints; }});
        EXPECT_EQ(section.showsReprint(), c.reprint);
        EXPECT_EQ(section.showsStatusChip(), c.chip);
        auto* reprint = section.findChild<QPushButton*>(QStringLiteral("kotSectionReprint"));
        // Compares the widget tree with what showsReprint answers, so the two cannot drift apart
        // unnoticed.
        EXPECT_EQ(reprint != nullptr, c.reprint);
        if (reprint) {
            QTest::mouseClick(reprint, Qt::LeftButton);
            EXPECT_EQ(reprints, 1);
        }
    }

    // The user's toggle survives a rebuild; a change of the page's wish wins.
    zt_auth::SessionManager::instance().setDeviceType(QStringLiteral("DEV_MAIN_TERMINAL"));
    auto* section = new ExpandableKOTSection({.sectionTitle = QStringLiteral("KOT 1"),
                                              .body = new QLabel(QStringLiteral("one")),
                                              .initiallyExpanded = false,
                                              .hasLines = true},
                                             host);
    add(section);
    EXPECT_FALSE(section->expanded());
    EXPECT_FALSE(section->arrowPointsUp());
    QTest::mouseClick(section->findChild<QWidget*>(QStringLiteral("kotSectionHeader")), Qt::LeftButton);
    EXPECT_TRUE(section->expanded()) << "a tap on the header opens it";
    // The page's wish was false and is false again, so nothing has changed from its side and the
    // section stays open as the user left it. Comparing the wish with the current state instead
    // would close it here.
    section->update({.sectionTitle = QStringLiteral("KOT 1"), .body = new QLabel(QStringLiteral("two")),
                     .initiallyExpanded = false, .hasLines = true});
    EXPECT_TRUE(section->expanded()) << "the same input keeps the user's choice";
    // Closes the section first, so that the next update has something to open. The state then goes
    // from closed to open as the wish turns from false to true, and back to closed when it returns
    // to false.
    section->toggle();
    section->update({.sectionTitle = QStringLiteral("KOT 1"), .body = new QLabel(QStringLiteral("three")),
                     .initiallyExpanded = true, .hasLines = true});
    EXPECT_TRUE(section->expanded()) << "false to true opens it";
    section->update({.sectionTitle = QStringLiteral("KOT 1"), .body = new QLabel(QStringLiteral("four")),
                     .initiallyExpanded = false, .hasLines = true});
    EXPECT_FALSE(section->expanded());
}

// Measures the open section once, then compares every later stage with those numbers: during the
// fold, when closed, after reopening and after growing. The body's height may change while the
// lines inside must stay where they were.
TEST_F(KotElementsTest, AFoldClipsTheLinesAndFollowsWhatTheyNeed) {
    // Three lines, one with a name long enough to wrap.
    auto* lines = new QWidget;
    auto* list = new QVBoxLayout(lines);
    // Without margins the container needs no more room than its tiles, so its height stands for
    // the lines alone.
    list->setContentsMargins(0, 0, 0, 0);
    std::vector<KotCartTile*> tiles;
    for (const char* name : {"paneer tikka", "a very long dish name that wraps over more than one line here", "lassi"}) {
        tiles.push_back(new KotCartTile({.ticketLine = kotElementLine(name, 1, 100)}, lines));
        list->addWidget(tiles.back());
    }
    auto* section = new ExpandableKOTSection(
        {.sectionTitle = QStringLiteral("KOT 4"), .body = lines, .initiallyExpanded = true, .hasLines = true}, host);
    // Narrow enough to make the long dish name wrap, while the short names still fit on one line.
    // The comparison of tile heights below depends on that.
    host->setFixedWidth(360);
    add(section);
    auto* body = section->findChild<QWidget*>(QStringLiteral("kotSectionBody"));
    ASSERT_TRUE(body);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body->height() > 0 && lines->height() > 0; }));
    // The first non-zero height need not be the final one, since wrapped text can trigger another
    // layout pass. The wait lets it settle before the values below are taken as the reference.
    QTest::qWait(50);
    const int open = body->height();
    const QRect placed = lines->geometry();
    EXPECT_GE(open, placed.bottom()) << "open, every line shows";
    // The long name wraps and its tile is as tall as its lines need.
    auto* longName = tiles[1]->findChild<QLabel*>(QStringLiteral("kotTileName"));
    ASSERT_TRUE(longName);
    EXPECT_GT(tiles[1]->height(), tiles[0]->height());
    // heightForWidth gives the height the wrapped text needs at the width the label really got;
    // anything less would cut off a line.
    EXPECT_GE(longName->height(), longName->heightForWidth(longName->width())) << "no line of the name is cut";
    const std::vector<QRect> tileRects = {tiles[0]->geometry(), tiles[1]->geometry(), tiles[2]->geometry()};
    // Checks both the container and its tiles, because a tile's geometry is relative to the
    // container. If the container moved as a whole, the tiles alone would not show it.
    const auto linesUnmoved = [&] {
        return lines->geometry() == placed && tiles[0]->geometry() == tileRects[0] &&
               tiles[1]->geometry() == tileRects[1] && tiles[2]->geometry() == tileRects[2];
    };

    // Folding clips the lines; they keep their places and sizes meanwhile.
    section->setInitiallyExpanded(false);
    EXPECT_FALSE(section->expanded());
    EXPECT_TRUE(linesUnmoved()) << "the fold starts where it is, without a jump";
    // Caught on its way, whenever a loaded machine gives the fold its first step.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body->height() < open; }));
    // The wait above would also be satisfied by a jump straight to 0; this check rules that out.
    EXPECT_GT(body->height(), 0) << "the fold animates";
    EXPECT_LT(body->height(), open);
    EXPECT_TRUE(linesUnmoved());
    // Waits for exactly 0, as a remaining strip would keep part of the first line visible.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body->height() == 0; }));
    EXPECT_TRUE(linesUnmoved());
    EXPECT_FALSE(section->arrowPointsUp()) << "folded: the arrow has turned down";

    // Opening again ends at the lines' full height.
    section->setInitiallyExpanded(true);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body->height() == open; }));
    // Waits beyond the end of the animation, in order to catch a height that is right for a moment
    // and then changes when the animation hands over to the normal layout.
    QTest::qWait(350);
    EXPECT_EQ(body->height(), open) << "and stays there once the animation is over";
    EXPECT_TRUE(section->arrowPointsUp());
    EXPECT_TRUE(linesUnmoved());

    // Lines that need more room are followed: a fourth line makes the body taller.
    auto* more = new KotCartTile({.ticketLine = kotElementLine("masala chaas", 2, 30)}, lines);
    // The line joins the layout while the section is open and without a call to update or toggle,
    // so the body has to notice the new need by itself. The saved positions no longer apply from
    // here on.
    list->addWidget(more);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return body->height() > open; }));
    EXPECT_TRUE(more->isVisible());
    EXPECT_GE(body->height(), lines->geometry().bottom());
    host->grab().save(screenshotPath("kot_section_fold.png"));
}

// Shows one bundle through both of its views, the dialog and the badge's pop-up, and checks where
// they differ. Afterwards the same calls get a line without a bundle.
TEST_F(KotElementsTest, TheBundleDialogAndBadgeShowWhatTheBundleHolds) {
    const CartItem line = kotElementBundle();
    showBundleInfoDialog(host, line);
    QWidget* dialog = nullptr;
    // The condition stores what it finds, so the pointer used below is the very dialog that ended
    // the wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = shown<QWidget>("bundleInfoDialog")) != nullptr; }));
    EXPECT_EQ(kotElementText(dialog, "bundleInfoTitle"), "Veg Combo");
    const QList<QLabel*> groupNames = dialog->findChildren<QLabel*>(QStringLiteral("bundleGroupName"));
    ASSERT_EQ(groupNames.size(), 1) << "group -1 has no heading";
    EXPECT_EQ(groupNames[0]->text(), "Cold Drinks");
    const QList<QWidget*> rows = dialog->findChildren<QWidget*>(QStringLiteral("bundleItemRow"));
    ASSERT_EQ(rows.size(), 3);
    // The child's quantity is multiplied by that of the bundle line and then shown with the
    // child's unit.
    EXPECT_EQ(kotElementText(rows[0], "bundleChildQty"), "6 Kg") << "2 bundles of 3 kg";
    EXPECT_TRUE(rows[0]->findChild<QLabel*>(QStringLiteral("bundleChildStruckPrice")));
    EXPECT_FALSE(rows[0]->findChild<QLabel*>(QStringLiteral("bundleChildDiscount"))) << "no share found: own, no discount";
    EXPECT_FALSE(rows[1]->findChild<QLabel*>(QStringLiteral("bundleChildQty"))) << "a custom child has no quantity box";
    EXPECT_FALSE(rows[2]->findChild<QLabel*>(QStringLiteral("bundleChildStruckPrice")));
    // Tests the beginning of the text, leaving the amount and its currency format open.
    EXPECT_TRUE(kotElementText(rows[2], "bundleChildDiscount").startsWith(QStringLiteral("Discount ")));
    auto* info = rows[2]->findChild<QAbstractButton*>(QStringLiteral("bundleChildDiscountInfo"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->toolTip().startsWith(QStringLiteral("Combo Off : ")));
    scope->grab().save(screenshotPath("bundle_info_dialog.png"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bundleInfoClose")), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !shown<QWidget>("bundleInfoDialog"); }));

    // The badge's pop-up shows the custom child's quantity too, and no tooltip.
    auto* badge = new CartBundleBadge(line, host);
    add(badge);
    // Opens the pop-up directly, so the test does not depend on which mouse action the badge
    // listens to.
    badge->openPopup();
    QWidget* popup = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (popup = shown<QWidget>("bundleBadgePopup")) != nullptr; }));
    const QList<QWidget*> childRows = popup->findChildren<QWidget*>(QStringLiteral("bundleChildRow"));
    ASSERT_EQ(childRows.size(), 3);
    // 2 bundles of 1 napkin each, shown without a unit because the napkin has none. The dialog
    // left this quantity out for the same child.
    EXPECT_EQ(kotElementText(childRows[1], "bundleChildQty"), "2");
    EXPECT_FALSE(popup->findChild<QAbstractButton*>(QStringLiteral("bundleChildDiscountInfo")));
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("bundleInfoClose")), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !shown<QWidget>("bundleBadgePopup"); }));

    // A line without a bundle: no dialog, and a badge that takes no room.
    showBundleInfoDialog(host, kotElementLine("tea", 1, 10));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown<QWidget>("bundleInfoDialog"));
    CartBundleBadge none(kotElementLine("tea", 1, 10));
    // Accepts either way of taking no room: an empty size hint or a maximum width of 0.
    EXPECT_EQ(none.sizeHint().width() <= 0 || none.maximumWidth() == 0, true);
}

// The selection belongs to the page: a tap is reported and changes nothing until the page calls
// setSelectedSegment. The test reads colours from the painted control, so it covers what the user
// sees and not just the stored index.
TEST_F(KotElementsTest, TheSegmentedControlDrawsThePagesSelectionAndReportsEveryTap) {
    std::vector<int> taps;
    auto* control = new DedoDodiSegmentedControl(
        {.segmentLabels = {QStringLiteral("Order"), QStringLiteral("Customer"), QStringLiteral("Table Actions")},
         .segmentIcons = {std::nullopt, QStringLiteral("person_rounded"), QStringLiteral("table_restaurant_rounded")},
         .selectedSegment = 1,
         .onSegmentSelected = [&](int i) { taps.push_back(i); }},
        host);
    add(control);
    QCoreApplication::processEvents();
    EXPECT_EQ(control->height(), 48);
    // With the middle segment selected both dividers touch it, and a divider beside the selected
    // segment is not drawn.
    EXPECT_FALSE(control->dividerAfter(0));
    EXPECT_FALSE(control->dividerAfter(1));
    host->grab().save(screenshotPath("segmented_control.png"));
    // The selected segment is filled with the primary colour, the others are
    // white; read off the drawn control, near each segment's top left.
    const QColor primary = control->primaryColor();
    const auto filledAt = [&](int index) {
        // Paints the control anew on each call, which allows the lambda to be polled while the
        // fill is moving. The rectangle is in widget coordinates and the image in pixels, so the
        // two agree at a device pixel ratio of 1.
        const QImage drawn = control->grab().toImage();
        const QRect r = control->fillRect(index);
        return QColor(drawn.pixel(r.left() + 12, r.top() + 6));
    };
    const auto near = [](const QColor& a, const QColor& b) {
        // Each channel may differ by up to 7, which leaves room for blending: 248 still counts as
        // 255, but 247 does not.
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
    };
    EXPECT_TRUE(near(filledAt(1), primary)) << filledAt(1).name().toStdString();
    EXPECT_TRUE(near(filledAt(0), Qt::white)) << filledAt(0).name().toStdString();
    EXPECT_TRUE(near(filledAt(2), Qt::white)) << filledAt(2).name().toStdString();
    // The icons are pictures drawn from their files: white on the selected
    // segment's fill, blue beside it; the Order segment has none.
    const auto iconColour = [&](int index) -> std::optional<QColor> {
        auto* icon = control->segment(index)->findChild<QLabel*>(QStringLiteral("segmentIcon"));
        // Asks for visibility relative to the control, so the answer does not depend on whether
        // the window around it is showing.
        if (!icon || !icon->isVisibleTo(control) || icon->pixmap().isNull()) return std::nullopt;
        const QImage picture = icon->pixmap().toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                // Takes the first fully opaque pixel. Pixels on smoothed edges are partly
                // transparent and could report a rounded colour.
                if (c.alpha() == 255) return c;
            }
        }
        return std::nullopt;  // nothing drawn: the file was not found
    };
    EXPECT_FALSE(iconColour(0));
    // Both icons must have a colour before the optionals are dereferenced below; for that reason
    // these are assertions that end the test.
    ASSERT_TRUE(iconColour(1));
    ASSERT_TRUE(iconColour(2));
    EXPECT_TRUE(near(*iconColour(1), Qt::white)) << iconColour(1)->name().toStdString();
    EXPECT_TRUE(near(*iconColour(2), QColor(0xFF1D4ED8u))) << iconColour(2)->name().toStdString();
    // Starts with the segment that is already selected, since a control that ignored taps on it
    // would be noticed there first.
    for (int i : {1, 2, 0}) QTest::mouseClick(control->segment(i), Qt::LeftButton);
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 0})) << "the selected one reports its tap too";
    EXPECT_EQ(control->selectedSegment(), 1) << "the control keeps no selection of its own";
    control->setSelectedSegment(0);
    EXPECT_FALSE(control->dividerAfter(0));
    // With segment 0 selected, the line between 1 and 2 separates two unselected segments and
    // comes back. There is none after 2, because that is the last segment.
    EXPECT_TRUE(control->dividerAfter(1));
    EXPECT_FALSE(control->dividerAfter(2));
    // Checked before waiting for the fill: the icon changes colour at once, while the background
    // still has to move.
    EXPECT_TRUE(near(*iconColour(1), QColor(0xFF1D4ED8u))) << "no longer selected: blue";
    // The fill moves over 200 ms.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return near(filledAt(0), primary) && near(filledAt(1), Qt::white); }));
    EXPECT_TRUE(near(filledAt(0), primary)) << filledAt(0).name().toStdString();
    EXPECT_TRUE(near(filledAt(1), Qt::white)) << filledAt(1).name().toStdString();
    host->grab().save(screenshotPath("segmented_control_first.png"));
}

// Clicks through from the other kind of cart tile to the same dialog. The hooks must be installed
// before the click, as they connect the tile with the dialog.
TEST_F(KotElementsTest, TheRetailCartTilesBundleInfoOpensTheBundleDialog) {
    // The program's hooks make the dialog the tile's bundle info.
    rodi::setRodiHooks();
    CartTile::Options options;
    // Uses the same bundle as the dialog test, so the title "Veg Combo" shows that the tile passed
    // on its own line.
    options.line = kotElementBundle();
    auto* tile = new CartTile(options, host);
    add(tile);
    QCoreApplication::processEvents();
    auto* info = tile->findChild<QAbstractButton*>(QStringLiteral("cartTileBundleInfo"));
    ASSERT_TRUE(info);
    QTest::mouseClick(info, Qt::LeftButton);
    QWidget* dialog = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (dialog = shown<QWidget>("bundleInfoDialog")) != nullptr; }));
    EXPECT_EQ(kotElementText(dialog, "bundleInfoTitle"), "Veg Combo");
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("bundleInfoClose")), Qt::LeftButton);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return !shown<QWidget>("bundleInfoDialog"); }));
}
