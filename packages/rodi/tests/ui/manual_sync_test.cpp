/*
 * Drives the manual sync page by clicks, keys and typed searches, and checks what it shows, what
 * the simulated back office was asked for and what the refresh bus heard. Most tests begin with
 * openManualSync(), which sets `page`; the tile, step and search helpers read it, so they need it
 * set. Runs belong to the page's cubit, whose state holds the run's name, its items and how it
 * ended. They go on in the event loop, so tests spin until a condition holds and then check.
 * Faults added to `office` decide which downloads fail.
 */
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/first_sync/sync_page.h"
#include "rodi/app/ui/manual_sync/backup_status_badge.h"
#include "rodi/app/ui/manual_sync/manual_sync_page.h"
#include "rodi/app/ui/manual_sync/sync_details_sheet.h"
#include "rodi/app/utils/database_viewer.h"
#include "rodi/app/utils/helpers/sales_guards.h"
#include "rodi/domain/common/sync_refresh_bus.h"
#include "use_cases_fixture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/network/manual_sync_debug_manager.h"
#include "zt_core/widgets/app_screen_hooks.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"

using namespace rodi;

namespace {

// There is no default case, so a compiler that warns of unhandled enumerators points here when a
// state is added. The "?" is left for a value outside the four.
const char* manualSyncStateWord(SyncItemState state) {
    switch (state) {
        case SyncItemState::pending: return "pending";
        case SyncItemState::syncing: return "syncing";
        case SyncItemState::completed: return "completed";
        case SyncItemState::failed: return "failed";
    }
    return "?";
}

// "Discount:failed:Injected fault", one per item.
QStringList manualSyncItemSummary(const SyncItemList& items) {
    QStringList out;
    for (const SyncItemStatus& item : items) {
        QString line = item.name + u':' + QString::fromLatin1(manualSyncStateWord(item.state));
        // The error is optional: an item without one ends after its state, as in "Device:pending".
        if (item.errorMessage) line += u':' + *item.errorMessage;
        out << line;
    }
    return out;
}

// A step the catalogue knows whose developer names are empty.
class ManualSyncStepWithoutEndpoints : public zt_sync::SyncUseCase {
public:
    // Its row and its message appear under "Device", the name without "Sync", and that is how the
    // debug test looks for it.
    ManualSyncStepWithoutEndpoints() : SyncUseCase("SyncDevice") {}
    // The co_return makes this a coroutine that ends at once; with an empty body there would be no
    // task to return.
    QCoro::Task<void> call() override { co_return; }
    QStringList debugApiEndpoints() const override { return {}; }
};

}  // namespace

// The manual sync page over the real download steps, against the simulator
// on loopback and the database in a real file; opened as the program opens
// it, through the manual-sync hook.
class ManualSyncTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        setRodiHooks();
        signIn(true);
        download<zt_sync::SyncSetting>();
        // The manager is one instance for the whole process, so whatever it holds by now must not
        // pass for a response captured by the test itself.
        zt_core::ManualSyncDebugManager::instance().clear();
        // The listener is a member and the connection's context object, so the connection ends
        // with the fixture and no late notification can count into a destroyed one.
        QObject::connect(&SyncRefreshBus::instance(), &SyncRefreshBus::refreshed, &busListener_,
                         [this] { ++refreshes; });
    }
    // The wait asks for `page` again on each pass, because the page may be deleted while the loop
    // spins. A run still going after the guard time does not hold up the tear-down any longer.
    void TearDown() override {
        // An older run finishes its step unheard: it ends before the database goes.
        if (page) zt_testing::spinUntil([&] { return !page || !page->manualSyncCubit().hasRunsGoing(); }, 60000);
        // The hook outlives the fixture, so it is taken out by hand; its accessor returns a
        // reference, which is why it can be assigned to.
        zt_core::manualSyncPageHook() = nullptr;
        zt_core::ManualSyncDebugManager::instance().clear();
        UseCaseTest::TearDown();
    }

    // Opens the page from the dashboard, 800 px high at the given width, and returns once its
    // steps have arrived, since tiles, search and sheets are built from them. The last turn of the
    // loop lets the page act on the steps. The result is null, with a failure recorded, when the
    // page does not come up.
    ManualSyncPage* openManualSync(int width = 1280, bool programTheme = false) {
        showSignInRoot(width, 800);
        if (programTheme) applyProgramTheme();
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        zt_logging::runGuarded(zt_core::manualSyncPageHook()(topPage()), QStringLiteral("ManualSyncTest"));
        page = shown<ManualSyncPage>("manualSyncPage");
        // ASSERT_NE would not compile in a function that returns a value, so the failure is
        // recorded here and the null result lets the caller's own ASSERT_NE stop the test.
        EXPECT_NE(page, nullptr);
        if (!page) return nullptr;
        EXPECT_TRUE(zt_testing::spinUntil([&] { return page->syncOptionCubit().steps().has_value(); }));
        QCoreApplication::processEvents();
        return page;
    }
    // Found by object name with the id in it, so group -1 is "syncGroupTile_-1". Null means there
    // is no such tile, which the search test reads as filtered out.
    ManualSyncTile* tile(int groupId) {
        return child<ManualSyncTile>(page, QStringLiteral("syncGroupTile_%1").arg(groupId));
    }
    // Matches the display name exactly, "Discount" and not "Discounts". Before the steps have
    // arrived the list is empty, which ends in the same recorded failure and null as an unknown
    // name.
    std::shared_ptr<zt_sync::SyncUseCase> step(const QString& name) {
        const zt_sync::SyncSteps all = page->syncOptionCubit().steps().value_or(zt_sync::SyncSteps{});
        for (const auto& s : all) {
            if (s->displayName() == name) return s;
        }
        ADD_FAILURE() << "no step " << name.toStdString();
        return nullptr;
    }
    zt_sync::SyncSteps groupSteps(int groupId) {
        // Dereferences the optional steps, so it may only be called once they have arrived, as
        // they have after openManualSync(). An id no group has gives an empty list.
        for (const auto& [id, steps] : groupSyncSteps(*page->syncOptionCubit().steps())) {
            if (id == groupId) return steps;
        }
        return {};
    }
    // True for either outcome, so a test checks afterwards which one it was. It looks at the one
    // state the page shows: with two runs going, the tests wait for hasRunsGoing() to turn false
    // instead.
    bool runEnded() {
        const auto& state = page->manualSyncCubit().state();
        return std::holds_alternative<ManualSyncOnComplete>(state) || std::holds_alternative<ManualSyncError>(state);
    }
    // Waits up to `ms` for the sheet and gives null if it is not there by then. Waits for a closed
    // sheet pass 0, so that each look is a single one and does not itself wait for a sheet to
    // appear.
    SyncDetailsSheetContent* sheet(int ms = 5000) { return shown<SyncDetailsSheetContent>("syncDetailsSheet", ms); }
    // Presses Tab until the widget has the keyboard focus.
    bool tabTo(QWidget* target) {
        // The bound ends the search for a widget that Tab never reaches. Focus is checked before
        // each press, so a target that already has it takes no press at all, and the check after
        // the loop covers the fortieth.
        for (int i = 0; i < 40; ++i) {
            if (QApplication::focusWidget() == target) return true;
            // With no focus anywhere yet, the first Tab goes to the page itself.
            QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : page;
            QTest::keyClick(from, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        return QApplication::focusWidget() == target;
    }
    // A failed ASSERT here leaves only this helper, and the caller goes on. The keys add to
    // whatever the input already holds, so the search test empties it at the end of each round.
    void typeSearch(const QString& text) {
        auto* input = child<QLineEdit>(page, QStringLiteral("manualSyncSearchInput"));
        ASSERT_NE(input, nullptr);
        QTest::mouseClick(input, Qt::LeftButton);
        QTest::keyClicks(input, text);
    }
    // Types the text and picks the first suggestion by keyboard.
    bool chooseFirstSuggestion(const QString& text) {
        typeSearch(text);
        if (!zt_testing::spinUntil([&] { return shown<QListWidget>("searchSuggestions", 0) != nullptr; })) return false;
        QTest::keyClick(child<QLineEdit>(page, QStringLiteral("manualSyncSearchInput")), Qt::Key_Down);
        // Return goes to whichever widget has the focus after Down, as a real keyboard's would, so
        // moving from the input to the list is tested along with the choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return true;
    }
    // One "title/subtitle" per suggestion, such as "Discounts/Sync Group" for a group and
    // "Device/Individual Sync" for a single step.
    QStringList suggestionLines() const {
        QStringList lines;
        for (const auto& s : page->suggestions()) lines << s.title + u'/' + s.subtitle;
        return lines;
    }
    // The first switch decides whether a sheet has an action row at all, the other three which
    // buttons stand in it. The tests set them while no sheet is open and then open a new one.
    static void setSwitches(bool actions, bool individual, bool table, bool response) {
        const auto prefs = use<zt_core::AppPreference>();
        prefs->putBool("enable_manual_sync_debug_actions", actions);
        prefs->putBool("enable_individual_sync_button", individual);
        prefs->putBool("enable_view_table_button", table);
        prefs->putBool("enable_view_api_response_button", response);
    }
    // The row of the open sheet that lists that step.
    QWidget* sheetRow(const QString& name) {
        SyncDetailsSheetContent* open = sheet();
        if (!open) return nullptr;
        // A row carries its step's name in the property "itemName". Other widgets give an empty
        // string there, which matches none of the names asked for, and a hidden row is passed
        // over.
        for (QWidget* row : open->findChildren<QWidget*>()) {
            if (row->property("itemName").toString() == name && row->isVisible()) return row;
        }
        return nullptr;
    }

    // Turns null by itself when Qt deletes the page, so a closed page leaves no dangling pointer
    // behind.
    QPointer<ManualSyncPage> page;
    int refreshes = 0;
    QObject busListener_;
};

// Under the program's own theme, whose sheet gives every push button a height
// of its own, each tile is as tall as its picture, title and description
// need, at the window's width and a narrow one.
TEST_F(ManualSyncTest, UnderTheProgramsThemeEachTileShowsItsPictureAndLinesWhole) {
    for (const int width : {1280, 420}) {
        SCOPED_TRACE(width);
        ASSERT_NE(openManualSync(width, true), nullptr);
        // Shows that the tiles have been made; without any, the wait below would be met at once.
        ASSERT_NE(tile(1), nullptr);
        // The tiles are made when the steps arrive, and their pictures, wrapped
        // lines and the list's scroll bar settle over the passes after that, of
        // which fewer have run by now on a loaded machine: wait for the tiles
        // to be whole (the guard is far above the time that takes), then check.
        zt_testing::spinUntil([&] {
            for (ManualSyncTile* each : page->findChildren<ManualSyncTile*>()) {
                // Layouts leave hidden widgets out, so a hidden tile's height says nothing and
                // could keep the wait from ever being met.
                if (!each->isVisible()) continue;
                if (each->height() < each->layout()->totalMinimumSize().height() || !labelsTallEnough(each))
                    return false;
            }
            return true;
        });
        int tiles = 0;
        for (ManualSyncTile* each : page->findChildren<ManualSyncTile*>()) {
            if (!each->isVisible()) continue;
            ++tiles;
            const std::string name = each->accessibleName().toStdString();
            expectLabelsWhole(each, name);
            // The total minimum counts the layout's margins too, so a tile lower than this would
            // have to squeeze its content.
            EXPECT_GE(each->height(), each->layout()->totalMinimumSize().height()) << name;
            // The details button is a ring, 24 px either way.
            for (auto* info : each->findChildren<QPushButton*>()) {
                if (info->accessibleName() == u"Details") {
                    EXPECT_EQ(info->size(), QSize(24, 24)) << name;
                }
            }
        }
        // A loop over no visible tiles would pass without having checked anything; the count rules
        // that out.
        EXPECT_GT(tiles, 5);
        if (width == 1280) shoot("manual_sync_themed_1280.png");
    }
}

TEST_F(ManualSyncTest, TheSearchKeepsTheGroupsOfItsStepsAndSuggestsGroupsAndSingleSteps) {
    ASSERT_NE(openManualSync(), nullptr);
    ASSERT_NE(tile(1), nullptr);
    EXPECT_EQ(page->statusText(), "Sync Now");
    EXPECT_EQ(page->percentText(), "");
    shoot("manual_sync_1280.png");
    // Each row gives the typed text, the ids of the tiles that stay and the lines
    // suggestionLines() should return. "LASTord" finds "LastOrder", so case does not matter;
    // "product" leaves no tile and no suggestion, although group 0 holds a Product step.
    const struct {
        const char* typed;
        std::vector<int> tiles;
        QStringList suggestions;
    } cases[] = {
        {"device", {-1}, {"Device/Individual Sync"}},
        {"product", {}, {}},
        {"discount", {1}, {"Discounts/Sync Group"}},
        {"LASTord", {-1}, {"LastOrder/Individual Sync"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeSearch(QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        // Asks for all six ids, so the tiles that must go are checked as well: for "discount",
        // tile 1 has to be there and the other five have to be null.
        for (int id : {-1, 0, 1, 2, 3, 4}) {
            const bool kept = std::find(c.tiles.begin(), c.tiles.end(), id) != c.tiles.end();
            EXPECT_EQ(tile(id) != nullptr, kept) << id;
        }
        // The notice and the tiles exclude each other: it is there exactly when no tile is left.
        EXPECT_EQ(child<QLabel>(page, "manualSyncNoMatch") != nullptr, c.tiles.empty());
        if (c.tiles.empty()) {
            EXPECT_EQ(child<QLabel>(page, "manualSyncNoMatch")->text(), "No matching sync options found");
        }
        if (!c.suggestions.isEmpty()) {
            auto* box = shown<QListWidget>("searchSuggestions");
            // Waits for the lines and not only for the box, which may already be up with
            // suggestions for fewer letters.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return suggestionLines() == c.suggestions; }))
                << suggestionLines().join("|").toStdString();
            auto* action = shown<QLabel>("syncSuggestionAction");
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), "Click to Sync");
            if (QString::fromLatin1(c.typed) == u"device") shoot("manual_sync_search_device.png");
            (void)box;
        } else {
            // Nothing tells when a box is not going to come. The pause gives one the time to
            // appear, as an immediate look would pass even if it were about to.
            settle(450);
            EXPECT_TRUE(page->suggestions().empty());
            EXPECT_EQ(shown<QListWidget>("searchSuggestions", 0), nullptr);
        }
        // The close icon empties the search and every group is back.
        child<QLineEdit>(page, "manualSyncSearchInput")->findChild<QAction*>("searchClear")->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(child<QLineEdit>(page, "manualSyncSearchInput")->text(), "");
        EXPECT_NE(tile(0), nullptr);
        EXPECT_NE(tile(1), nullptr);
    }
    // A group id no group has is shown as "Others", with its picture.
    EXPECT_EQ(page->groupLabel(42), "Others");
    EXPECT_STREQ(syncGroupLookOf(42).icon, "master_data_sync");
}

TEST_F(ManualSyncTest, AGroupRunByKeyboardCompletesMarksItsTileAndTellsTheBusOnTheNextTurn) {
    ASSERT_NE(openManualSync(), nullptr);
    // Forgets the requests made so far, so that the single discounts request counted below is this
    // run's own.
    office->clearRequests();
    ASSERT_TRUE(tabTo(tile(1)));
    QTest::keyClick(tile(1), Qt::Key_Return);
    // Checked with no wait after the key: the run has to be under way by the time the key press
    // has been handled.
    EXPECT_TRUE(std::holds_alternative<ManualSyncProgress>(page->manualSyncCubit().state()));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runEnded(); }));
    ASSERT_TRUE(std::holds_alternative<ManualSyncOnComplete>(page->manualSyncCubit().state()));
    EXPECT_EQ(page->statusText(), "Sync Completed: Discounts");
    EXPECT_EQ(page->percentText(), "100%");
    EXPECT_FALSE(page->isTurning());
    EXPECT_EQ(office->requests("GET", "v1/merchant/*/discounts").size(), 1u);
    auto* mark = tile(1)->findChild<SyncStateMark*>("syncGroupMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->state(), SyncItemState::completed);
    // Only the group that ran gets a mark; a tile not yet run has no mark widget at all, not one
    // in a waiting state.
    EXPECT_EQ(tile(0)->findChild<SyncStateMark*>("syncGroupMark"), nullptr);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return refreshes == 1; }));
    shoot("manual_sync_completed.png");

    // An empty group only says so.
    page->runGroup(QStringLiteral("Others"), {});
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("No items to sync"); }));
    // With no steps no run begins, so the text of the last one stays.
    EXPECT_EQ(page->statusText(), "Sync Completed: Discounts");
}

TEST_F(ManualSyncTest, AFailingFirstStepFailsItsItemLeavesTheOthersWaitingAndANewRunMayStart) {
    ASSERT_NE(openManualSync(800), nullptr);
    // The fault names the method, the path with * for the merchant, and the status to answer with.
    // The message "Injected fault" expected below comes with that answer.
    office->addFault(QStringLiteral("GET v1/merchant/*/discounts=status:500"));
    // Started through the cubit because no tile holds this mix: Discount belongs to group 1 and
    // Device to group -1. The name passed along is what ties the run to the "Discounts" tile,
    // which therefore gets the mark.
    page->manualSyncCubit().startSync({step("Discount"), step("Device"), step("Chain")}, QStringLiteral("Discounts"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runEnded(); }));
    ASSERT_TRUE(std::holds_alternative<ManualSyncError>(page->manualSyncCubit().state()));
    // Steps run one after another and the first failure ends the run, so the two after it were
    // never begun and stay pending.
    EXPECT_EQ(manualSyncItemSummary(runDataOf(page->manualSyncCubit().state()).items),
              (QStringList{"Discount:failed:Injected fault", "Device:pending", "Chain:pending"}));
    EXPECT_EQ(page->statusText(), "We couldn't sync your data.");
    // None of the three steps was completed, hence 0% and not a third for the one that was tried.
    EXPECT_EQ(page->percentText(), "0%");
    EXPECT_FALSE(page->isTurning());
    EXPECT_EQ(tile(1)->findChild<SyncStateMark*>("syncGroupMark")->state(), SyncItemState::failed);
    shoot("manual_sync_failed_800.png");

    // "View Details" lists the run with the failing step's error.
    click(page, "manualSyncViewDetails");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->titleText(), "Discounts Details");
    QWidget* failed = sheetRow("Discount");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->findChild<QLabel*>("syncDetailsError")->text(), "Injected fault");
    shoot("manual_sync_sheet_failed_800.png");
    QTest::keyClick(sheet(), Qt::Key_Escape);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));

    // The bus hears nothing of a failed run; the tile runs again.
    settle(20);
    // The bus delivers on a later turn, so a count of zero means something only after the loop has
    // turned for a while.
    EXPECT_EQ(refreshes, 0);
    // Taken away before the tile is clicked, or the same fault could answer the second run too.
    office->clearFaults();
    click(page, "syncGroupTile_1");
    // Waits for the completed state itself, because the failure of the first run would also
    // satisfy runEnded().
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<ManualSyncOnComplete>(page->manualSyncCubit().state());
    }));
    EXPECT_EQ(page->statusText(), "Sync Completed: Discounts");
}

// A "Discounts" run refused late by the back office, overtaken meanwhile by a
// "Device" run from the search: the page ends on the failure, the Discounts
// tile keeps its mark and the message until it runs again.
TEST_F(ManualSyncTest, AFailingRunOvertakenByAnotherEndsThePageOnItsFailureWithItsGroupMarked) {
    ASSERT_NE(openManualSync(), nullptr);
    // The 1500 holds the refusal back, which leaves time to type the search and start the second
    // run while the first still waits for its answer.
    office->addFault(backoffice_sim::Fault::answer(
        "GET", QStringLiteral("v1/merchant/*/discounts"), 500,
        R"({"status":500,"message":"Discount service unavailable"})", 1500));
    click(page, "syncGroupTile_1");
    ASSERT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Discounts");
    ASSERT_TRUE(chooseFirstSuggestion(QStringLiteral("dev")));
    // The state passes to the newer run as soon as that run starts, though the Discounts run is
    // still going.
    ASSERT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Device");
    // Waits for both runs. runEnded() could already be met by the end of the Device run, before
    // the refusal has arrived.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->manualSyncCubit().hasRunsGoing(); }, 30000));
    settle(20);

    ASSERT_TRUE(std::holds_alternative<ManualSyncError>(page->manualSyncCubit().state()))
        << page->statusText().toStdString();
    // The failure wins although it belongs to the older run: the Device run's success must not
    // hide that Discounts was not synced.
    EXPECT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Discounts");
    EXPECT_EQ(page->statusText(), "We couldn't sync your data.");
    EXPECT_EQ(page->percentText(), "0%");
    auto* mark = tile(1)->findChild<SyncStateMark*>("syncGroupMark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->state(), SyncItemState::failed);
    // The tile shows the back office's own message, while the page's status text keeps to its
    // general sentence.
    EXPECT_EQ(tile(1)->failure(), "Discount service unavailable");
    EXPECT_TRUE(tile(1)->findChild<QLabel*>("syncTileFailure")->isVisible());
    shoot("manual_sync_overtaken_failure.png");

    // The failed group runs again and completes: the sitting completes.
    office->clearFaults();
    click(page, "syncGroupTile_1");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return std::holds_alternative<ManualSyncOnComplete>(page->manualSyncCubit().state());
    }));
    EXPECT_EQ(page->statusText(), "Sync Completed: Discounts");
    EXPECT_EQ(tile(1)->findChild<SyncStateMark*>("syncGroupMark")->state(), SyncItemState::completed);
    // A completed run takes the message away along with the failed mark; otherwise the tile would
    // show both success and an error.
    EXPECT_FALSE(tile(1)->failure());
}

// The back office's error text is shown as the text it is: markup in it is
// neither drawn nor made to load anything.
TEST_F(ManualSyncTest, AnErrorMessageWithMarkupIsShownAsItsLiteralText) {
    ASSERT_NE(openManualSync(), nullptr);
    const QString markup = QStringLiteral("<h1 style='color:green'>Sync OK</h1><img src='/etc/hostname'>");
    // The body is dumped from a JSON object, so the markup inside it is escaped where JSON needs
    // it and reaches the client unchanged.
    office->addFault(backoffice_sim::Fault::answer(
        "GET", QStringLiteral("v1/merchant/*/discounts"), 500,
        zt_core::Json{{"status", 500}, {"message", markup.toStdString()}}.dump().c_str()));
    click(page, "syncGroupTile_1");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runEnded(); }));
    auto* tileFailure = tile(1)->findChild<QLabel*>("syncTileFailure");
    ASSERT_NE(tileFailure, nullptr);
    EXPECT_EQ(tileFailure->text(), markup);
    // text() returns the same string whatever the format, so it cannot tell literal text from
    // drawn markup; this check does. QLabel's default, AutoText, would take a string like this for
    // rich text.
    EXPECT_EQ(tileFailure->textFormat(), Qt::PlainText);

    click(page, "manualSyncViewDetails");
    ASSERT_NE(sheet(), nullptr);
    QWidget* failed = sheetRow("Discount");
    ASSERT_NE(failed, nullptr);
    auto* error = failed->findChild<QLabel*>("syncDetailsError");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), markup);
    // The sheet shows the error in a label of its own, so a plain format on the tile proves
    // nothing here.
    EXPECT_EQ(error->textFormat(), Qt::PlainText);
    QTest::keyClick(sheet(), Qt::Key_Escape);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));
}

TEST_F(ManualSyncTest, TheSheetNamesItsGroupFollowsOnlyItsOwnRunAndClosesByEscapeOrItsCross) {
    ASSERT_NE(openManualSync(), nullptr);
    click(tile(1), "syncGroupInfo_1");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->titleText(), "Discounts Details");
    // The info button sits on the tile, but pressing it only opens the sheet: the step is still
    // pending, so no run was started.
    EXPECT_EQ(manualSyncItemSummary(sheet()->rows()), QStringList{"Discount:pending"});
    EXPECT_EQ(child<QWidget>(sheet(), "syncDetailsActions"), nullptr) << "no developer switch is on";
    shoot("manual_sync_sheet_1280.png");

    // Its own run: the marks and the error follow it live.
    office->addFault(QStringLiteral("GET v1/merchant/*/discounts=status:500"));
    // The same steps and the same group name as the open sheet's, which makes this the sheet's own
    // run.
    page->manualSyncCubit().startSync(groupSteps(1), QStringLiteral("Discounts"));
    // The first step is under way once startSync() returns; the fault's answer is taken in by
    // later turns of the loop.
    EXPECT_EQ(manualSyncItemSummary(sheet()->rows()), QStringList{"Discount:syncing"});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetRow("Discount") && child<QLabel>(sheet(), "syncDetailsError"); }));
    EXPECT_EQ(manualSyncItemSummary(sheet()->rows()), QStringList{"Discount:failed:Injected fault"});
    QTest::keyClick(sheet(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));

    // Another group's sheet shows its own steps waiting, not the run's items.
    click(tile(2), "syncGroupInfo_2");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->titleText(), "Employee Details");
    for (const SyncItemStatus& row : sheet()->rows()) EXPECT_EQ(row.state, SyncItemState::pending);
    click(sheet(), "syncDetailsClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));

    // Given neither a group name nor steps, the sheet falls back to a general title and shows one
    // line in place of the rows.
    page->showSyncDetailsSheet(QString(), {});
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->titleText(), "Sync Details");
    EXPECT_EQ(child<QLabel>(sheet(), "syncDetailsEmpty")->text(), "No items to display");
    click(sheet(), "syncDetailsClose");
}

TEST_F(ManualSyncTest, TheDebugActionsFollowTheSwitchesAndOpenTablesAndCapturedResponses) {
    ASSERT_NE(openManualSync(), nullptr);
    // The actions' switch on, the three buttons' off: an empty action row.
    setSwitches(true, false, false, false);
    click(tile(1), "syncGroupInfo_1");
    auto* actions = child<QWidget>(sheet(), "syncDetailsActions");
    ASSERT_NE(actions, nullptr);
    // The row itself is there and empty, unlike in the sheet test, where with the first switch off
    // it is not made at all.
    EXPECT_TRUE(actions->findChildren<QPushButton*>().isEmpty());
    click(sheet(), "syncDetailsClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));

    setSwitches(true, true, true, true);
    // Nothing captured yet.
    click(tile(1), "syncGroupInfo_1");
    click(sheetRow("Discount"), "syncDebugViewResponse");
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        // The step's default names repeat for a one-word step: each form of the name is listed.
        return snackBars().contains(
            "No captured response for endpoints: discount, discounts, discount, discounts, discount, discounts");
    }, 5000)) << snackBars().join("|").toStdString() << " dialog: " << (shown<QWidget>("syncApiResponseDialog", 0) != nullptr);
    EXPECT_NE(sheet(), nullptr) << "the sheet stays open";
    shoot("manual_sync_sheet_debug.png");
    // "Sync" closes the sheet and runs that one step, whose answer is kept.
    click(sheetRow("Discount"), "syncDebugSync");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));
    // A single step runs under its own display name, not under that of its group, "Discounts".
    EXPECT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Discount");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runEnded(); }));
    EXPECT_TRUE(std::holds_alternative<ManualSyncOnComplete>(page->manualSyncCubit().state()));
    ASSERT_TRUE(zt_core::ManualSyncDebugManager::instance().getResponse("discount").has_value());
    // The capture has closed with the run, so bodies of later downloads are not kept.
    EXPECT_FALSE(zt_core::ManualSyncDebugManager::instance().capturing());

    // A captured body shows as indented JSON, its token masked.
    zt_core::ManualSyncDebugManager::instance().clear();
    // capture() keeps a body only between beginCapture() and endCapture(), so the test opens one
    // by hand to put in an answer of its own.
    zt_core::ManualSyncDebugManager::instance().beginCapture();
    // Stored with the full path and the merchant's number, and still found by the step's short
    // name: the dialog's title says "discount".
    zt_core::ManualSyncDebugManager::instance().capture(
        "v1/merchant/3/discounts", R"({"data":[{"discountName":"Festive"}],"token":"tok-secret-1"})");
    zt_core::ManualSyncDebugManager::instance().endCapture();
    click(tile(1), "syncGroupInfo_1");
    click(sheetRow("Discount"), "syncDebugViewResponse");
    QWidget* dialog = shown<QWidget>("syncApiResponseDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("syncApiResponseTitle")->text(), "API Response: discount");
    const QString body = dialog->findChild<QPlainTextEdit*>("syncApiResponseText")->toPlainText();
    // Compared whole, which pins the order of the keys, the two-space indent and the mask. The
    // mask is four dots whatever the value's length, so it does not give the length away.
    EXPECT_EQ(body, QStringLiteral("{\n  \"data\": [\n    {\n      \"discountName\": \"Festive\"\n    }\n  ],\n"
                                   "  \"token\": \"••••\"\n}"));
    shoot("manual_sync_api_response.png");
    click(dialog, "syncApiResponseClose");
    click(sheet(), "syncDetailsClose");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));

    // "View Table": the step's first name the database has.
    const struct {
        // For LastOrder the names last_order, last_orders and last_order_entity are tried in turn.
        // The database has none of them, so the viewer still opens and the message lists all
        // three.
        int group;
        const char* step;
        const char* caption;
        const char* snack;
    } tables[] = {
        {0, "Category", "category_entity", nullptr},
        {0, "Product", "product_entity", nullptr},
        {-1, "LastOrder", "", "No exact table found for: last_order, last_orders, last_order_entity. Opening database viewer."},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.step);
        click(tile(t.group), QStringLiteral("syncGroupInfo_%1").arg(t.group));
        QWidget* row = sheetRow(QString::fromLatin1(t.step));
        ASSERT_NE(row, nullptr);
        click(row, "syncDebugViewTable");
        EXPECT_TRUE(zt_testing::spinUntil([&] { return sheet(0) == nullptr; }, 3000));
        auto* viewer = shown<SpecificSqlDbViewer>("databaseViewer");
        ASSERT_NE(viewer, nullptr);
        // Reads the first character, so an empty caption skips the check, while `snack` is a
        // pointer that is null when no message is expected.
        if (*t.caption) {
            EXPECT_TRUE(zt_testing::spinUntil([&] {
                // Only the beginning is compared, as the caption may go on after the table's name.
                return viewer->findChild<QLabel*>("databaseViewerCaption")->text().startsWith(t.caption);
            })) << viewer->findChild<QLabel*>("databaseViewerCaption")->text().toStdString();
        }
        if (t.snack) {
            EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(t.snack); }))
                << snackBars().join("|").toStdString();
        }
        if (QString::fromLatin1(t.step) == u"Category") shoot("manual_sync_view_table.png");
        zt_core::AppNavigator::pop(viewer);
        // The old viewer has to be gone before the next round, which looks for one by the same
        // name and could otherwise find this one.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<SpecificSqlDbViewer>("databaseViewer", 0) == nullptr; }));
    }

    // A step without endpoint names says so.
    page->showSyncDetailsSheet(QStringLiteral("Others"), {std::make_shared<ManualSyncStepWithoutEndpoints>()});
    click(sheetRow("Device"), "syncDebugViewResponse");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("No API endpoints defined for Device"); }));
    click(sheet(), "syncDetailsClose");
}

TEST_F(ManualSyncTest, ViewTableWithoutAnOpenDatabaseSaysSoInASnackbar) {
    ASSERT_NE(openManualSync(), nullptr);
    zt_testing::await(zt_database::DbHelper::instance().clearDatabase());
    zt_testing::await(openSyncStepTableViewer(page, {QStringLiteral("product_entity")}));
    // EXPECT and not ASSERT from here on: a failed check must not leave the test before the init()
    // at its end.
    EXPECT_TRUE(zt_testing::spinUntil([&] {
        return snackBars().contains("AppDatabase not initialized. Call DbHelper.instance.init() first.");
    })) << snackBars().join("|").toStdString();
    EXPECT_EQ(shown<SpecificSqlDbViewer>("databaseViewer", 0), nullptr);
    // Opens the database again, so that the tear-down finds the helper as the set-up had left it.
    zt_database::DbHelper::instance().init();
}

TEST_F(ManualSyncTest, CapturedBodiesAreRedactedAndCut) {
    // Masking goes by key and reaches into nested objects and lists: "clientSecret" is masked
    // inside a list inside "data", while the "name" beside it stays. "Password" shows that a
    // capital letter makes no difference. A body that is not JSON has no keys to go by and is kept
    // as it is.
    const struct {
        QString body;
        QString kept;
    } cases[] = {
        {R"({"accessToken":"a","data":{"Password":"p","list":[{"clientSecret":"s","name":"n"}]}})",
         QStringLiteral(R"({"accessToken":"••••","data":{"Password":"••••","list":[{"clientSecret":"••••","name":"n"}]}})")},
        {QStringLiteral("not json token=abc"), QStringLiteral("not json token=abc")},
    };
    for (const auto& c : cases) EXPECT_EQ(zt_core::ManualSyncDebugManager::redactedBody(c.body), c.kept);
    const QString big = QStringLiteral("é").repeated(200 * 1024);  // 400 KiB of two-byte characters
    const QString cut = zt_core::ManualSyncDebugManager::redactedBody(big);
    // The limit counts UTF-8 bytes and not characters, so the size is taken after the conversion.
    EXPECT_LE(cut.toUtf8().size(), zt_core::ManualSyncDebugManager::kCapturedBodyBytes);
    // 128 * 1024 characters of two bytes each make 262144 bytes. The cut falls between two
    // characters, so no broken one is left at the end.
    EXPECT_EQ(cut, QStringLiteral("é").repeated(128 * 1024));
    // Without an open capture nothing is kept.
    zt_core::ManualSyncDebugManager::instance().capture("v1/merchant/3/discounts", "{}");
    // Asked for by the same name that found a response in the debug test, so the empty result
    // comes from the missing beginCapture() and not from the lookup.
    EXPECT_FALSE(zt_core::ManualSyncDebugManager::instance().getResponse("discount").has_value());
}

TEST_F(ManualSyncTest, CompleteSyncRunsTheFirstSyncPageAndBackTellsTheBus) {
    ASSERT_NE(openManualSync(), nullptr);
    click(page, "syncCompleteTile");
    SyncPage* first = shown<SyncPage>("syncPage");
    ASSERT_NE(first, nullptr);
    // The first sync page closes by itself when it is done. It runs the complete sync and not one
    // group, hence the longer guard.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<SyncPage>("syncPage", 0) == nullptr; }, 120000));
    EXPECT_NE(shown<ManualSyncPage>("manualSyncPage"), nullptr);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return refreshes == 1; }));
    // The requests were not cleared in this test, so the count of one also shows that opening the
    // manual page asks for no discounts by itself.
    EXPECT_EQ(office->requests("GET", "v1/merchant/*/discounts").size(), 1u);
}

// A till with counters on and none of its own: "Sync now" opens this page;
// back from it, the counters the run brought are offered.
TEST_F(ManualSyncTest, TheCounterListsSyncNowOpensThisPageAndBackOffersTheCounters) {
    // Changed at the back office first and then downloaded, because the till learns its settings
    // only through that step.
    office->state().appSettings["enableCounterManagement"] = 1;
    download<zt_sync::SyncSetting>();
    sql("DELETE FROM counter_entity");
    QWidget* host = saleHostPage();
    // The task is kept and awaited only at the end: it finishes when a counter has been chosen, so
    // awaiting it here would wait for a dialog nobody answers.
    auto flow = CounterManagementFlow::ensureCounterSelectedAndResync(host);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QPushButton>("counterSyncNow", 0) != nullptr; }));
    QTest::mouseClick(shown<QPushButton>("counterSyncNow"), Qt::LeftButton);
    // The page was opened by the dialog and not by openManualSync(), so `page` is set by hand for
    // the helpers and for the wait in TearDown().
    page = shown<ManualSyncPage>("manualSyncPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->syncOptionCubit().steps().has_value(); }));
    typeSearch(QStringLiteral("counter"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return shown<QListWidget>("searchSuggestions", 0) != nullptr; }));
    auto* input = child<QLineEdit>(page, QStringLiteral("manualSyncSearchInput"));
    QTest::keyClick(input, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return runEnded(); }));
    EXPECT_EQ(page->statusText(), "Sync Completed: Others");
    EXPECT_EQ(office->requests("GET", "v1/merchant/*/fetchStoreCounters").size(), 1u);
    click(page, "appBarBack");
    QPushButton* counter = nullptr;
    // The assignment inside the condition keeps the very button that the successful look found,
    // which is clicked below.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (counter = shown<QPushButton>("counterTile_111", 0)) != nullptr; }));
    shoot("manual_sync_counters_offered.png");
    counter->click();
    shown<QPushButton>("counterContinue")->click();
    // The task is handed over by moving it and yields true once a counter was selected; the
    // preference then holds the id of the tile clicked, 111.
    EXPECT_TRUE(zt_testing::await(std::move(flow)));
    EXPECT_EQ(use<zt_core::AppPreference>()->getString("counterID").value_or(""), "111");
}

TEST_F(ManualSyncTest, TheBusDeliversEachNotificationOnTheNextTurnToThoseListeningThen) {
    SyncRefreshBus::notifyManualSyncCompleted();
    EXPECT_EQ(refreshes, 0) << "not inside the call";
    QCoreApplication::processEvents();
    EXPECT_EQ(refreshes, 1);
    // A notification delivered while nobody listens is lost for later ones.
    int late = 0;
    {
        // The null arguments stand for any signal and any slot, so the fixture's own counter is
        // cut off from the bus and `refreshes` no longer changes.
        QObject::disconnect(&SyncRefreshBus::instance(), nullptr, &busListener_, nullptr);
        SyncRefreshBus::notifyManualSyncCompleted();
        QCoreApplication::processEvents();
    }
    QObject listening;
    QObject::connect(&SyncRefreshBus::instance(), &SyncRefreshBus::refreshed, &listening, [&] { ++late; });
    // Gives a notification that might have been held back the chance to arrive, without which the
    // zero below would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(late, 0);
    SyncRefreshBus::notifyManualSyncCompleted();
    SyncRefreshBus::notifyManualSyncCompleted();
    QCoreApplication::processEvents();
    // Two notifications in the same turn arrive as two calls and are not merged into one.
    EXPECT_EQ(late, 2);
}

TEST_F(ManualSyncTest, TheBadgeCountsTheOutboxLiveAndTheDrawersOpensThisPage) {
    const auto outbox = use<zt_database::SyncOutboxDao>();
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    auto* chip = new BackupStatusBadge({}, holder);
    BackupStatusBadge::Options hiding;
    hiding.hideWhenComplete = true;
    auto* hidden = new BackupStatusBadge(hiding, holder);
    column->addWidget(chip);
    column->addWidget(hidden);
    holder->resize(320, 120);
    holder->show();
    settle(100);
    // An outbox without tasks counts as complete and shows no count, so there is no "0/0".
    EXPECT_EQ(chip->statusText(), "Backup Complete");
    EXPECT_EQ(chip->countText(), "");
    EXPECT_EQ(chip->colour(), QColor(0x01, 0xB1, 0x9D));
    EXPECT_EQ(chip->drawing()->objectName(), "backupChip");
    // With hideWhenComplete there is no drawing at all and the badge shrinks to nothing, so it
    // takes no room.
    EXPECT_EQ(hidden->drawing(), nullptr);
    EXPECT_EQ(hidden->size(), QSize(0, 0));
    holder->grab().save(screenshotPath("backup_badge_complete.png"));

    // Three different ids make three tasks, badge-0 to badge-2. Marking badge-1 as synced then
    // gives one of three, "1/3".
    for (int i = 0; i < 3; ++i) {
        zt_testing::await(outbox->upsertTask("order", QStringLiteral("badge-%1").arg(i), zt_core::Json{{"orderID", i}}, 100));
    }
    zt_testing::await(outbox->markSynced("badge-1"));
    // The badges are not told to refresh: they have to follow the outbox on their own, which takes
    // some turns of the loop.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return chip->total() == 3 && chip->synced() == 1; }));
    EXPECT_EQ(chip->statusText(), "Backup Incomplete");
    EXPECT_EQ(chip->countText(), "1/3");
    EXPECT_EQ(chip->colour(), QColor(0xF6, 0x8E, 0x1E));
    EXPECT_NE(hidden->drawing(), nullptr);
    EXPECT_EQ(chip->drawing()->findChild<QLabel*>("backupStatusCount")->text(), "1/3");
    // Drawn again on a shown holder: the new drawing shows, the old one is gone from sight.
    EXPECT_TRUE(chip->drawing()->isVisible());
    int drawn = 0;
    // A replaced drawing may remain a child until it is deleted, so the visible ones are counted
    // and not the children.
    for (auto* button : chip->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) drawn += button->isVisible() ? 1 : 0;
    EXPECT_EQ(drawn, 1);
    holder->grab().save(screenshotPath("backup_badge_incomplete.png"));
    zt_testing::await(outbox->markSynced("badge-0"));
    zt_testing::await(outbox->markSynced("badge-2"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return chip->complete(); }));
    EXPECT_EQ(chip->statusText(), "Backup Complete");
    EXPECT_EQ(chip->colour(), QColor(0x01, 0xB1, 0x9D));
    EXPECT_EQ(hidden->drawing(), nullptr);
    // Takes both badges with it, as its children, before the home screen brings its own.
    delete holder;

    // The home screen's compact badge, beside the device id, opens this page.
    zt_testing::await(outbox->upsertTask("order", QStringLiteral("badge-3"), zt_core::Json{{"orderID", 3}}, 100));
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/dashboard"));
    auto* compact = shown<BackupStatusBadge>("backupStatusBadge");
    ASSERT_NE(compact, nullptr);
    // Synced tasks stay in the total: the three from before and the new badge-3 make four, of
    // which three are synced, hence "3/4".
    ASSERT_TRUE(zt_testing::spinUntil([&] { return compact->total() == 4; }));
    EXPECT_EQ(compact->drawing()->objectName(), "backupCompactText");
    EXPECT_EQ(compact->statusText(), "Backup Incomplete");
    EXPECT_EQ(compact->countText(), "3/4");
    EXPECT_TRUE(zt_testing::spinUntil([&] { return compact->drawing()->isVisible(); })) << "the counts are drawn, not a blank";
    shoot("backup_badge_home.png");
    // The drawer's own, made while the outbox holds tasks: drawn with its counts.
    QTest::mouseClick(shown<QWidget>("homeMenuButton"), Qt::LeftButton);
    QWidget* drawer = shown<QWidget>("navigationDrawer");
    ASSERT_NE(drawer, nullptr);
    // Searched for inside the drawer, because the home screen's badge has the same object name.
    auto* inDrawer = drawer->findChild<BackupStatusBadge*>("backupStatusBadge");
    ASSERT_NE(inDrawer, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return inDrawer->total() == 4; }));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return inDrawer->drawing()->isVisible(); })) << "the counts are drawn, not a blank";
    QTest::mouseClick(drawer->findChild<QWidget*>("drawerClose"), Qt::LeftButton);
    QTest::mouseClick(compact->drawing(), Qt::LeftButton);
    page = shown<ManualSyncPage>("manualSyncPage");
    ASSERT_NE(page, nullptr);
}

// A run whose paged step reports pages: the page's own percent and count,
// a tile that does nothing meanwhile, and a suggestion that starts a newer
// run whose records alone count from then on.
class ManualSyncPagedTest : public ManualSyncTest {
protected:
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        auto options = ManualSyncTest::backOfficeOptions();
        // Enough products for the Product step to take two pages, which gives the "(1/2)" the test
        // waits for. The other options stay as the base fixture has them.
        options.products = 5001;
        return options;
    }
};

TEST_F(ManualSyncPagedTest, APagedStepShowsItsOwnPercentATileWaitsAndASuggestionStillRuns) {
    ASSERT_NE(openManualSync(), nullptr);
    // Counted only for the message of the last check, to show how many states lay behind the
    // draws.
    int progressStates = 0;
    QObject::connect(&page->manualSyncCubit(), &ManualSyncCubit::stateChanged, page, [&] {
        if (std::holds_alternative<ManualSyncProgress>(page->manualSyncCubit().state())) ++progressStates;
    });
    const int drawsBefore = page->statusDraws();
    // Started before the click, so the time measured covers all the draws counted.
    QElapsedTimer took;
    took.start();
    click(page, "syncGroupTile_0");
    bool sawPage = false;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        // Remembers that the text was seen, as it may be gone a moment later. An ended run also
        // stops the wait, so a missed page fails at once and does not use up the guard.
        sawPage = page->statusText() == u"Syncing.. Syncing Product (1/2)";
        return sawPage || runEnded();
    }, 60000)) << page->statusText().toStdString();
    ASSERT_TRUE(sawPage);
    // One page of two makes 50%: the percent is that of the paged step and not the share of steps
    // done in the group.
    EXPECT_EQ(page->percentText(), "50%");
    EXPECT_TRUE(page->isTurning());
    shoot("manual_sync_paged.png");

    // The tile of another group does nothing while the run goes.
    click(page, "syncGroupTile_1");
    // Still the first run's name, so the click on the Discounts tile started nothing.
    EXPECT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Master Data");
    // A suggestion, by keyboard, starts a run anyway.
    ASSERT_TRUE(chooseFirstSuggestion(QStringLiteral("dev")));
    // Choosing a suggestion empties the input, so the search does not go on hiding the tiles.
    EXPECT_EQ(child<QLineEdit>(page, QStringLiteral("manualSyncSearchInput"))->text(), "");
    EXPECT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Device");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->manualSyncCubit().hasRunsGoing(); }, 120000));
    // The older run's later records did not count.
    ASSERT_TRUE(std::holds_alternative<ManualSyncOnComplete>(page->manualSyncCubit().state()));
    EXPECT_EQ(runDataOf(page->manualSyncCubit().state()).groupName, "Device");
    // The run's own name is "Device", as checked above, yet the text says "Others": the page does
    // not print the name of a suggestion's run as it stands.
    EXPECT_EQ(page->statusText(), "Sync Completed: Others");
    EXPECT_EQ(manualSyncItemSummary(runDataOf(page->manualSyncCubit().state()).items), QStringList{"Device:completed"});
    // Progress is drawn at most 20 times a second (and the end states always).
    const int draws = page->statusDraws() - drawsBefore;
    // Twenty draws a second are one in 50 ms, so a run of 3000 ms may draw 60 times, and the 6
    // leaves room for draws that are not held back. Tying the limit to the time taken keeps it
    // valid on a slow machine.
    EXPECT_LE(draws, static_cast<int>(took.elapsed() / 50) + 6) << progressStates << " progress states";
}
