// The inventory hub and the stock validation review offscreen, driven by
// clicks and keys through the event queue, against the simulator on
// loopback with the database in a real SQLite file.

#include <stdexcept>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "home_page_fixture.h"
#include "rodi/app/ui/inventory/inventory_page.h"
#include "rodi/app/ui/inventory/stock_validation_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_data_source/repository/user_repository.h"
#include "zt_testing/cart/cart_lines.h"

namespace {

// The right `name` under `id`, its own flag off so the staff's grants decide:
// Admin holds 1-4, Anna (signed in) 1 only.
void storeStockPermission(qint64 id, const char* name) {
    zt_core::PermissionDTO permission;
    permission.permissionID = id;
    permission.permissionName = QString::fromLatin1(name);
    permission.displayName = QString::fromLatin1(name);
    permission.permissionForOrg = QStringLiteral("store");
    permission.isActive = 0;
    // Waits for the insert, so the right is already in the database when a test goes on to build
    // its page.
    zt_testing::await(
        zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>()->insertPermissions({permission}));
}

// Extends the home page fixture with what the inventory tiles need: employees and their rights in
// the local database, and a recorder for snack bar titles. The page helpers look their widgets up
// under `scope` at each call, so nothing here keeps a pointer to a page between calls.
class InventoryPagesTest : public HomePageTest {
protected:
    // The base goes first because the lines after it resolve the user repository through the
    // injector and talk to the simulator.
    void SetUp() override {
        HomePageTest::SetUp();
        // The hook is shared by the whole process. This lambda keeps the title alone and drops the
        // message, type and flags, so tests can match only titles. It captures `this`, which ties
        // it to the life of the fixture.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { said << title; };
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        // The inner await fetches the rights of store 11 and the outer one writes them locally.
        // The permission dialog needs both these and the employees of the next statement to accept
        // a name and password.
        zt_testing::await(
            users->insertPermissions(zt_testing::await(users->getEmployeePermissionFromNetwork(11)).permissionsList));
        zt_testing::await(users->insetUsers(zt_testing::await(users->getEmployeeFromNetwork(11)).employeesList));
        storeStockPermission(4, "ENABLE_STOCK_OUT");  // Admin's: Anna is asked for another employee
    }
    void TearDown() override {
        // Cleared before the base is torn down: the lambda holds `this`, and an alert raised later
        // would write to a fixture that is going away.
        zt_core::snackBarAlertHook() = nullptr;
        HomePageTest::TearDown();
    }
    zt_core::Navigator* navigator() const { return scope->findChild<zt_core::Navigator*>(); }
    // An empty stack gives an empty name, so a wait comparing names just keeps waiting instead of
    // reading a null route.
    QString topName() const { return navigator()->topRoute() ? navigator()->topRoute()->name() : QString(); }

    // The hub over the home, as the home's tile opens it.
    rodi::InventoryPage* showHub(int width, int height = 800) {
        rodi::HomePage* home = showHome(width, height);
        // The navigation task is started, not awaited; the spin below turns the event loop until
        // the page is visible.
        zt_logging::runGuarded(rodi::InventoryPage::navigate(home), QStringLiteral("test"));
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. The
        // result can therefore be null, and tests that could be misled by that assert on it.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("inventoryPage") != nullptr; }));
        settle(60);
        return scope->findChild<rodi::InventoryPage*>();
    }
    // Clicks the centre of the widget. The null check returns from this helper only: the failure
    // is recorded but the calling test carries on, so it must assert for itself if later steps
    // depend on the widget.
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    // Compares the text measured as a single line with the label's width, allowing one pixel for
    // rounding: a text of 120 passes in a label of 119 and fails in one of 118. It doesn't suit a
    // wrapped label, whose text may be wider than the label and still be read whole.
    static void expectWhole(const QLabel* label) {
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
            << label->text().toStdString() << " is cut";
    }
    // Snack bar titles in the order they were raised. Tests clear it before waiting for a title
    // that must be new, and print it in failure messages.
    QStringList said;
};

TEST_F(InventoryPagesTest, TheHubShowsItsSixTilesTwoARowAndTheClockOnlyWiderThanAPhone) {
    // 1280 and 800 take the wide branch below and 420 the phone branch; the trace names the width
    // in a failure.
    for (const int width : {1280, 800, 420}) {
        SCOPED_TRACE(width);
        rodi::InventoryPage* hub = showHub(width);
        ASSERT_NE(hub, nullptr);
        QStringList titles;
        for (auto* tile : hub->tiles()) titles << tile->title();
        // The order matters beyond this test, since the others pick tiles by index: 0 is Request
        // Stock, 3 is Stock Out and 5 is Purchase Order.
        EXPECT_EQ(titles, (QStringList{"Request Stock", "Add Stock", "Transfer Stocks", "Stock Out", "Stock Validation",
                                       "Purchase Order"}));
        const auto& tiles = hub->tiles();
        // Tiles 0 and 1 share a row with 0 on the left, 2 starts a lower row, and 4 and 5 share
        // one again, which makes three rows of two.
        EXPECT_EQ(tiles[0]->y(), tiles[1]->y());
        EXPECT_LT(tiles[0]->x(), tiles[1]->x());
        EXPECT_GT(tiles[2]->y(), tiles[0]->y());
        EXPECT_EQ(tiles[4]->y(), tiles[5]->y());
        for (auto* tile : tiles) expectWhole(tile->findChild<QLabel*>("inventoryTileTitle"));
        expectWhole(qobject_cast<QLabel*>(visibleNamed("inventoryTitle")));
        expectWhole(qobject_cast<QLabel*>(visibleNamed("inventoryBandTitle")));
        // No assertion yet: on a phone a null is the expected answer, and the cast passes a null
        // through.
        auto* time = qobject_cast<QLabel*>(visibleNamed("inventoryTime"));
        auto* date = qobject_cast<QLabel*>(visibleNamed("inventoryDate"));
        if (width < 600) {
            EXPECT_EQ(time, nullptr);
            EXPECT_EQ(date, nullptr);
            EXPECT_EQ(visibleNamed("inventoryTextLogo"), nullptr);
        } else {
            ASSERT_NE(time, nullptr);
            ASSERT_NE(date, nullptr);
            // Two digits on both sides of the colon, so "09:05 PM" matches and "9:05 PM" does not.
            EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d (AM|PM|am|pm)$").match(time->text()).hasMatch())
                << time->text().toStdString();
            // A two-digit day, a month of one capital and two small letters, then a four-digit
            // year; a month written out in full fails.
            EXPECT_TRUE(QRegularExpression("^\\d\\d [A-Z][a-z]{2} \\d{4}$").match(date->text()).hasMatch())
                << date->text().toStdString();
            expectWhole(time);
            expectWhole(date);
        }
        // Compared as an optional, so a hub with nothing highlighted fails here too.
        EXPECT_EQ(hub->highlighted(), std::optional<QString>(QStringLiteral("Inventory")));
        shoot(QStringLiteral("inventory_hub_%1.png").arg(width));
    }
}

TEST_F(InventoryPagesTest, TheDrawerOpensWithTheInventoryGroupLit) {
    showHub(1280);
    tap(visibleNamed("inventoryMenuButton"));
    ASSERT_TRUE(waitVisible("navigationDrawer"));
    QPushButton* lit = nullptr;
    for (auto* entry : visibleNamed("navigationDrawer")->findChildren<QPushButton*>("drawerEntry")) {
        // `lit` stays null when no entry carries the "selected" property as true, which the
        // assertion after the loop catches.
        if (entry->property("selected").toBool()) lit = entry;
    }
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->property("entryTitle").toString(), QStringLiteral("Requesting Stocks..."));
    // Qt reports a widget visible only if its ancestors are shown as well, so this also proves
    // that the group around the entry is expanded.
    EXPECT_TRUE(lit->isVisible()) << "the inventory group is open";
    shoot(QStringLiteral("inventory_hub_drawer_1280.png"));
}

TEST_F(InventoryPagesTest, RequestStockAndPurchaseOrderOpenAtOnceAndTheStockMovesAskTheGate) {
    rodi::InventoryPage* hub = showHub(1280);
    // Kept to compare by address: after a pop or a cancel the very same hub route must be on top,
    // not a new one of the same name.
    const zt_core::Route* hubRoute = navigator()->topRoute();
    // Unguarded: no question.
    tap(hub->tiles()[0]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/inventory/request-stock"); }));
    EXPECT_EQ(scope->findChild<rodi::PermissionAuthDialog*>(), nullptr);
    navigator()->pop();
    // The hub has to be on top again before the next tile is tapped, or the wait that follows
    // could still see the page just left.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator()->topRoute() == hubRoute; }));
    tap(hub->tiles()[5]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders"); }));
    navigator()->pop();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return navigator()->topRoute() == hubRoute; }));

    // Anna, a cashier, lacks ENABLE_STOCK_OUT: another employee is asked.
    tap(hub->tiles()[3]);
    // On a timeout the message prints the top route and the snack bars raised, which shows where
    // the tap led instead.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::PermissionAuthDialog*>() != nullptr; }, 8000))
        << topName().toStdString() << " | " << said.join(" | ").toStdString();
    auto* dialog = scope->findChild<rodi::PermissionAuthDialog*>();
    QStringList texts;
    for (auto* label : dialog->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Please authenticate with an authorised employee to use Stock Out.")))
        << texts.join(" | ").toStdString();
    shoot(QStringLiteral("inventory_hub_gate_1280.png"));
    tap(dialog->findChild<QPushButton*>("permissionAuthCancel"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::PermissionAuthDialog*>() == nullptr; }));
    // Gives a form opened by mistake the time to appear; without it the next check could pass too
    // early.
    settle(30);
    EXPECT_EQ(navigator()->topRoute(), hubRoute) << "a cancel stays on the hub";

    // Admin authorises: the form opens.
    tap(hub->tiles()[3]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::PermissionAuthDialog*>() != nullptr; }));
    // Looked up again, because the cancelled dialog has left the tree and the old pointer must not
    // be used.
    dialog = scope->findChild<rodi::PermissionAuthDialog*>();
    // Admin holds the right with id 4 that Anna lacks, so these credentials satisfy the gate.
    QTest::keyClicks(dialog->employeeField()->lineEdit(), "Admin");
    QTest::keyClicks(dialog->passwordField()->lineEdit(), "1234");
    tap(dialog->findChild<QWidget*>("permissionAuthConfirm"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/inventory/stock-out"); }, 5000))
        << topName().toStdString();
}

TEST_F(InventoryPagesTest, TheTilesGoByArrowsAndEnter) {
    rodi::InventoryPage* hub = showHub(1280);
    // The hub puts the focus on the first tile by itself, and the walk below starts from there.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return hub->tiles()[0]->hasFocus(); }));
    // Each key goes to whichever widget has the focus at that moment, so a press depends on where
    // the one before it landed. With two tiles a row, Right goes from 0 to 1 and Down adds two,
    // from 1 to 3.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_TRUE(hub->tiles()[1]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(hub->tiles()[3]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    // One Down more than the rows allow: the first goes from 3 to 5, and this one, with no row
    // below, must leave the focus there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(hub->tiles()[5]->hasFocus()) << "Purchase Order";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders"); }));
}

// A double tap, or Enter twice before the page is built, opens the tile's
// page once.
TEST_F(InventoryPagesTest, ATileTappedTwiceInOneTurnOpensItsPageOnce) {
    rodi::InventoryPage* hub = showHub(1280);
    // Counts over the whole stack, since the top name alone can't show a second copy lying
    // underneath. A null entry counts as 0.
    const auto opened = [&](const QString& name) {
        int n = 0;
        for (const auto& route : navigator()->routes()) n += route && route->name() == name;
        return n;
    };
    tap(hub->tiles()[0]);
    // No wait between the two taps, so the second arrives before the event loop has had a turn to
    // finish opening the page.
    tap(hub->tiles()[0]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/inventory/request-stock"); }));
    // Lets a second copy turn up before the count is taken.
    settle(60);
    EXPECT_EQ(opened(QStringLiteral("/inventory/request-stock")), 1);
    navigator()->pop();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/inventory"); }));
    hub->tiles()[5]->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(hub->tiles()[5], Qt::Key_Return);
    // Sent to the tile by pointer rather than to the focused widget, so it reaches the tile even
    // if the first Enter has moved the focus.
    QTest::keyClick(hub->tiles()[5], Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/purchase-orders"); }, 5000))
        << [&] {
               // Runs only when the wait fails: lists the names on the stack, with "-" for a null
               // route.
               std::string names;
               for (const auto& route : navigator()->routes()) names += route ? route->name().toStdString() + " " : "- ";
               return names;
           }() << said.join(" | ").toStdString();
    settle(60);
    EXPECT_EQ(opened(QStringLiteral("/purchase-orders")), 1);
}

// A gate that fails opens nothing, and the other tiles still open.
TEST_F(InventoryPagesTest, AGateThatFailsOpensNothingAndTheTilesStillAnswer) {
    rodi::HomePage* home = showHome(1280, 800);
    int asked = 0;
    // Built by hand instead of through `showHub`, because the gate is handed in by the
    // constructor.
    auto* hub = new rodi::InventoryPage(std::nullopt, [&asked](QWidget*, QString, QString, rodi::PermissionGateOptions)
                                                          -> QCoro::Task<bool> {
        // Counted before the throw, so the test can wait until the gate has really been asked.
        ++asked;
        throw std::runtime_error("the employees could not be read");
        // Never reached, but it makes the lambda a coroutine. Without it the exception would leave
        // at the call itself instead of travelling through the task the hub awaits.
        co_return true;
    });
    zt_core::PushOptions options;
    // Pushing by hand means naming the route by hand too; `topName` is compared with this name
    // below.
    options.routeName = QStringLiteral("/inventory");
    zt_logging::runGuarded(zt_core::AppNavigator::push(home, hub, options), QStringLiteral("test"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/inventory") && hub->isVisible(); }));
    settle(60);
    tap(hub->tiles()[3]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked == 1; }));
    settle(60);
    EXPECT_EQ(topName(), QStringLiteral("/inventory")) << "nothing opened";
    // Tile 0 asks no gate, so if it fails to open, the hub is still held up by the gate that
    // threw.
    tap(hub->tiles()[0]);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return topName() == QStringLiteral("/inventory/request-stock"); }, 3000))
        << "the tiles answer again";
}

TEST_F(InventoryPagesTest, LeavingTheHubWhileTheGateAsksOpensNothingAfterward) {
    rodi::InventoryPage* hub = showHub(1280);
    zt_core::Route* hubRoute = navigator()->topRoute();
    tap(hub->tiles()[3]);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<rodi::PermissionAuthDialog*>() != nullptr; }));
    // Takes the hub's own route out while the dialog is open, rather than popping whatever is on
    // top.
    navigator()->popRoute(hubRoute);
    settle(60);
    // Both outcomes are accepted: the dialog may have gone with the hub, or still be open, in
    // which case it is confirmed with valid credentials. The QPointer turns null if confirming
    // destroys the dialog, so the wait below never touches a dead widget.
    if (QPointer<rodi::PermissionAuthDialog> dialog = scope->findChild<rodi::PermissionAuthDialog*>()) {
        QTest::keyClicks(dialog->employeeField()->lineEdit(), "Admin");
        QTest::keyClicks(dialog->passwordField()->lineEdit(), "1234");
        tap(dialog->findChild<QWidget*>("permissionAuthConfirm"));
        zt_testing::spinUntil([&] { return dialog.isNull() || !dialog->isVisible(); }, 3000);
    }
    // Time for a late push to happen, since the loop below proves an absence.
    settle(300);
    for (const auto& route : navigator()->routes()) {
        EXPECT_NE(route ? route->name() : QString(), QStringLiteral("/inventory/stock-out"));
    }
}

// The review over a count the back office found off: the product counted 6
// against its stock of 8.
class StockReviewTest : public InventoryPagesTest {
protected:
    void SetUp() override {
        InventoryPagesTest::SetUp();
        // Session records and downloads come before the product list is read, as the product for
        // the test is taken from it.
        storeSessionRecords();
        download<zt_sync::SyncProduct>();
        download<zt_sync::SyncGlobalRemarks>();
        const auto listed = zt_testing::await(use<rodi::GetProductsUseCase>()->call({}));
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // missing product.
        ASSERT_TRUE(zt_core::isResult(listed));
        product = std::get<zt_core::Result<std::vector<zt_core::Product>>>(listed).data.front();
        // Sets the local stock to 10, while the back office holds 8 and the count says 6. With
        // three different numbers, each later check shows which source a value came from.
        rodi::InventoryUpdateParam param{{zt_core::InventoryUpdate{QString::number(product.id), "null", 10}},
                                         rodi::InventoryUpdateType::stockValidation};
        zt_testing::await(use<rodi::InventoryUpdateUseCase>()->updateInventory(param));
        office->state().stockLevels[{product.id, -1}] = 8;
        // Dropped before the cubit is built, so each test starts without a value saved under this
        // key.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(rodi::StockTransactionCubit::kPendingKey));
        cubit = std::make_unique<rodi::StockTransactionCubit>(rodi::StockTransactionServices::fromLocator());
        zt_core::CartItem line = zt_testing::catalogueLine(product, 6);
        zt_core::AmountDetail::Fields f;
        // The line's price times the 6 counted, and the subtotal is the same. The one set of
        // fields serves both the line and the whole transaction, as there is a single line.
        f.total = line.price * 6;
        f.subtotal = f.total;
        zt_core::LineAmounts amounts;
        // Amounts are found by the line's key, so it must be computed from the same line that is
        // passed on below.
        amounts.insert(zt_core::lineItemKey(line), zt_core::AmountDetail(f));
        const zt_core::InventoryHub store{11, "Demo Retail", "STORE"};
        // Sends the count, with the store as both ends. Waiting for the required state means that
        // each test begins with one stock document posted and the remarks still to be given.
        cubit->stockTransaction(zt_core::AmountDetail(f), amounts, {line}, rodi::StockValidationMode{store, store, {}});
        ASSERT_TRUE(zt_testing::spinUntil(
            [&] { return std::holds_alternative<rodi::StockValidationRequired>(cubit->state()); }));
    }
    void TearDown() override {
        // The order matters: the review page was given a raw pointer to the cubit, so the widgets
        // must go first, then the cubit, and the base last.
        closeRoot();
        cubit.reset();
        InventoryPagesTest::TearDown();
    }
    // Reads the product again through the use case, as the `product` member is a copy taken in
    // SetUp and doesn't follow later changes. An error result throws out of `std::get` and fails
    // the test.
    double localStock() {
        const auto read = zt_testing::await(use<rodi::GetProductsUseCase>()->productById(product.id));
        return std::get<zt_core::Result<zt_core::Product>>(read).data.inventory;
    }
    // Counts requests by the end of their path, whatever the answer was, so a refused post is
    // included.
    int remarkPosts() const {
        int posts = 0;
        for (const auto& r : office->requests()) posts += r.path.endsWith(QLatin1String("/updateValidationRemarks"));
        return posts;
    }
    rodi::StockValidationPage* openReview(int width) {
        rodi::InventoryPage* hub = showHub(width);
        // The page borrows the cubit; the fixture goes on owning it.
        zt_logging::runGuarded(rodi::StockValidationPage::navigate(hub, cubit.get()), QStringLiteral("test"));
        EXPECT_TRUE(waitVisible("stockValidationPage"));
        settle(60);
        return scope->findChild<rodi::StockValidationPage*>();
    }
    // Picks the remark of `row` in the sheet the field opened.
    void pick(int row) {
        ASSERT_TRUE(waitVisible("remarkSelectionSheet"));
        // The sheet can be visible before its rows are, hence a wait of its own for the row.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed(QStringLiteral("remarkRow_%1").arg(row)); }));
        tap(visibleNamed(QStringLiteral("remarkRow_%1").arg(row)));
        tap(visibleNamed("remarkConfirm"));
        // Waits for the sheet to be gone, so the caller's next key or click isn't aimed at a page
        // still covered.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("remarkSelectionSheet") == nullptr; }));
    }

    zt_core::Product product;
    // Must outlive each page opened on it; see TearDown.
    std::unique_ptr<rodi::StockTransactionCubit> cubit;
};

TEST_F(StockReviewTest, TheReviewListsTheLineAndSavesOnlyOnceEveryLineHasARemark) {
    rodi::StockValidationPage* review = openReview(1280);
    ASSERT_NE(review, nullptr);
    auto* expected = qobject_cast<QLabel*>(visibleNamed("stockValidationExpected"));
    auto* added = qobject_cast<QLabel*>(visibleNamed("stockValidationAdded"));
    ASSERT_NE(expected, nullptr);
    // 8 is the back office's figure and 6 the counted one; the local stock of 10 must not show
    // here.
    EXPECT_EQ(expected->text(), QStringLiteral("Expected Stock: 8"));
    EXPECT_EQ(added->text(), QStringLiteral("Stock added: 6"));
    expectWhole(expected);
    expectWhole(added);
    EXPECT_LE(review->width(), 520) << "a side sheet on a wide window";
    auto* subtitle = qobject_cast<QLabel*>(visibleNamed("stockValidationSubtitle"));
    ASSERT_NE(subtitle, nullptr);
    // This text wraps, so the check is on height: the label must be at least as tall as the text
    // needs at its present width.
    EXPECT_GE(subtitle->height(), subtitle->heightForWidth(subtitle->width())) << "the sentence is read whole";
    shoot(QStringLiteral("stock_review_side_1280.png"));

    // A blank remark: refused here, nothing sent.
    tap(review->saveButton());
    // Checked without a wait: the refusal has to come in the same turn as the tap.
    EXPECT_TRUE(said.contains(QStringLiteral("Please select remarks for all discrepant items")));
    EXPECT_EQ(remarkPosts(), 0);

    // The remark by keyboard: Enter on the field opens the picker.
    ASSERT_EQ(review->remarkFields().size(), 1u);
    review->remarkFields()[0]->setFocus();
    QTest::keyClick(review->remarkFields()[0], Qt::Key_Return);
    pick(0);
    // The fields are fetched anew in each turn and tested for empty first, so neither a stale
    // pointer nor the first entry of an empty list is used.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !review->remarkFields().empty() &&
                                                   review->remarkFields()[0]->text() == QStringLiteral("Damaged"); }));
    EXPECT_TRUE(review->saveButton()->hasFocus()) << "the last remark hands the focus to Save";

    // Refused once: its message, then the line with its remark again.
    office->state().failNextValidationRemarks = true;
    // Empties the earlier refusal, so the wait below can only be met by a title raised from here
    // on.
    said.clear();
    QTest::keyClick(review->saveButton(), Qt::Key_Space);
    review->handleProceed();  // a second Save while the first is out sends nothing
    ASSERT_TRUE(zt_testing::spinUntil([&] { return said.contains(QStringLiteral("The remarks could not be saved, try again")); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::StockValidationRequired>(cubit->state()); }));
    // The refused post is the one counted; the direct `handleProceed` call added none.
    EXPECT_EQ(remarkPosts(), 1);
    settle(60);
    ASSERT_EQ(review->remarkFields().size(), 1u);
    EXPECT_EQ(review->remarkFields()[0]->text(), QStringLiteral("Damaged"));
    shoot(QStringLiteral("stock_review_refused_1280.png"));

    // Save again: the remarks alone, no second document; the count is set.
    tap(review->saveButton());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<rodi::AddStockTransactionResult>(cubit->state()); }));
    const auto& status = std::get<rodi::AddStockTransactionResult>(cubit->state()).status;
    EXPECT_EQ(status.message, QStringLiteral("Stock Validation Successfully"));
    EXPECT_EQ(status.sourceName, QStringLiteral("STOCK"));
    // The refused post and the accepted one. The document count on the next line stays at the 1
    // posted in SetUp, so saving again didn't send the count twice.
    EXPECT_EQ(remarkPosts(), 2);
    EXPECT_EQ(office->state().documents[QStringLiteral("stockTransaction")].size(), 1u);
    // The local stock goes from 10 to the counted 6, and may be written a little after the state
    // changes, hence the wait.
    EXPECT_TRUE(zt_testing::spinUntil([&] { return localStock() == 6; }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("stockValidationPage") == nullptr; }))
        << "the review closes once done";
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(StockReviewTest, OnAPhoneTheReviewIsAPageAndClosedWithoutSaveItComesBackOnProceed) {
    rodi::StockValidationPage* review = openReview(420);
    ASSERT_NE(review, nullptr);
    EXPECT_GE(review->width(), 400) << "the whole window";
    expectWhole(qobject_cast<QLabel*>(visibleNamed("stockValidationExpected")));
    shoot(QStringLiteral("stock_review_page_420.png"));
    // Leaves the page without saving; the cubit belongs to the fixture and lives on.
    navigator()->pop();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleNamed("stockValidationPage") == nullptr; }));
    // Proceed again: the same review, nothing posted.
    bool again = false;
    // Watches the signal because the cubit may still be in the required state from before: looking
    // at the state alone could succeed without anything having happened.
    auto watching = QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, [&] {
        again = again || std::holds_alternative<rodi::StockValidationRequired>(cubit->state());
    });
    // All arguments are empty, so the review that comes back can only be built from what was kept
    // of the first count.
    cubit->stockTransaction({}, {}, {}, rodi::StockValidationMode{});
    EXPECT_TRUE(zt_testing::spinUntil([&] { return again; }));
    // The lambda refers to `again`, a local, while the cubit lives until TearDown, so the link
    // must be cut before the test returns.
    QObject::disconnect(watching);
    EXPECT_EQ(office->state().documents[QStringLiteral("stockTransaction")].size(), 1u);
    // Still the stock set in SetUp: without saved remarks the counted 6 isn't applied.
    EXPECT_DOUBLE_EQ(localStock(), 10);
}

}  // namespace
