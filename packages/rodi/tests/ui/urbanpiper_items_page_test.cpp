// The channel items page as a manager meets it: the demo catalogue
// downloaded from the simulator into a real SQLite file, the page opened as
// the program opens it (a side sheet at 1280, its route's page at 800),
// driven by clicks and keys, and checked by what the simulator recorded and
// what the file holds afterwards.

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "catalog_fixture.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/estore/urbanpiper_items/manage_urbanpiper_items_page.h"
#include "rodi/app/ui/estore/urbanpiper_items/urbanpiper_item_card.h"
#include "rodi/app/ui/home/home_navigation.h"
#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_logging/engine/guarded_zone.h"

using namespace rodi;

namespace {

// The installation's value of the aggregator's header: 16 upper-case letters
// and digits, the same on both sides as scripts/run gives them.
constexpr const char* kAggregatorValue = "ZT7Q4M2K9X1B6C3D";

// The fixture lets a test compare three views of one switch: the page's cubit state, the
// sell_on_store column in product_entity, and the requests the simulator recorded. open() puts the
// page up and waits for its items, the static helpers read state or file afresh on each call, and
// switches() gives what was sent since the last clearRequests().
class UrbanpiperItemsPageTest : public catalog_test::CatalogTest {
protected:
    // Adds to the base fixture's options instead of replacing them. The value set here is the one
    // the tests later look for in the Authorization header.
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        backoffice_sim::BackOfficeOptions options = CatalogTest::backOfficeOptions();
        options.aggregatorAuthorization = kAggregatorValue;
        options.aggregatorIntegration = true;  // scripts/run's --aggregator-integration
        return options;
    }
    // The base set-up comes first, as office is used right after it. Clearing the requests drops
    // whatever that set-up recorded, so a test starts from an empty record.
    void SetUp() override {
        CatalogTest::SetUp();
        office->state().itemSwitchKnowsCatalogue = true;
        office->clearRequests();
    }

    // Returns null when the page never appears, so callers assert on the result before using it. A
    // page that appears but does not finish loading is still returned, with the failure recorded
    // by the EXPECT.
    ManageUrbanpiperItemsPage* open(int width, int height = 800) {
        QWidget* host = saleHostPage(width, height);
        // The navigation is handed to runGuarded and not awaited here; the page is then looked up
        // by its object name.
        zt_logging::runGuarded(ManageUrbanpiperItemsPage::navigate(host), QStringLiteral("UrbanpiperItemsTest"));
        auto* page = shown<ManageUrbanpiperItemsPage>("manageUrbanpiperItemsPage");
        if (!page) return nullptr;
        // Qt gives keyboard focus to widgets of the active window, so without this the list would
        // not report focus and the key tests could not start.
        QApplication::setActiveWindow(page->window());
        EXPECT_TRUE(zt_testing::spinUntil([&] { return loaded(page) != nullptr; }));
        return page;
    }
    // Null when the cubit is in another state, such as UrbanpiperItemsError. The pointer looks
    // into the cubit's own state, so fetch it again after a step that may change that state
    // instead of keeping it.
    static const UrbanpiperItemsLoaded* loaded(ManageUrbanpiperItemsPage* page) {
        return std::get_if<UrbanpiperItemsLoaded>(&page->cubit().state());
    }
    // True when the items are loaded and no switch is under way; a failed read counts as not idle,
    // since loaded() is then null.
    static bool idle(ManageUrbanpiperItemsPage* page) { return loaded(page) && !loaded(page)->updating; }
    QPushButton* button(QWidget* in, const char* name) { return child<QPushButton>(in, QString::fromLatin1(name)); }
    // A missing chip or label gives an empty string, so a comparison fails with a readable message
    // instead of dereferencing null.
    static QString chipText(QPushButton* chip, const char* part) {
        auto* label = chip ? chip->findChild<QLabel*>(QString::fromLatin1(part)) : nullptr;
        return label ? label->text() : QString();
    }
    // Takes the first visible label of that name and passes over hidden ones, so text left in a
    // hidden label is not mistaken for what is on screen. With none visible the result is empty.
    static QString label(QWidget* in, const char* name) {
        for (QLabel* l : in->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (l->isVisible()) return l->text();
        }
        return {};
    }
    // Ticks the card of that row as a finger does.
    void tapRow(ManageUrbanpiperItemsPage* page, int row) {
        QListView* list = page->list();
        const QModelIndex index = page->model()->index(row);
        // Scroll first: the rectangle of a row outside the viewport has its centre where no click
        // would land. The click then goes to the viewport, because that is the widget in which an
        // item view takes mouse events.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QCoreApplication::processEvents();
    }
    // The id at a position in the group now shown. The row must exist, and it may name another
    // product after a switch or a change of group, so tests read ids before they act.
    qint64 idAt(ManageUrbanpiperItemsPage* page, int row) { return page->model()->productAt(row)->id; }
    // Here count() brings back the column's value, 0 or 1, not a number of rows. The id is quoted
    // because it is compared as text.
    static qint64 sellOnStoreOf(qint64 id) {
        return count("SELECT sell_on_store FROM product_entity WHERE product_i_d = '" + std::to_string(id) + "'");
    }
    static qint64 storedEnabled() { return count("SELECT count(*) FROM product_entity WHERE sell_on_store = 1"); }
    // The star stands for the path segment that varies, as the 3 in
    // v1/urbanpiper/3/changeItemStatus.
    std::vector<backoffice_sim::RecordedRequest> switches() const {
        return office->requests("POST", QStringLiteral("v1/urbanpiper/*/changeItemStatus"));
    }
    // Waits for a bar with exactly this text and lists the bars present if it does not come. It
    // does not wait for the cubit, so tests that go on to read the state also wait for idle().
    void expectSnack(const QString& text) {
        EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(text); }))
            << "snack bars: " << snackBars().join(" | ").toStdString();
    }
};

TEST_F(UrbanpiperItemsPageTest, OpensAsA560SideSheetOnTheEnabledGroupWithNothingTicked) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), ManageUrbanpiperItemsPage::kSideSheetWidth);
    const UrbanpiperItemsLoaded& s = *loaded(page);
    EXPECT_EQ(s.filter, UrbanpiperItemsFilter::enabled);
    EXPECT_TRUE(s.selectedIds.empty());
    ASSERT_EQ(static_cast<qint64>(s.products().size()), catalog_test::kStoredProducts);
    EXPECT_EQ(s.enabledCount(), storedEnabled()) << "the enabled group is the file's sell_on_store 1";
    // Both groups must hold something, or the comparisons of counts and chips here could pass on
    // zeros.
    EXPECT_GT(s.enabledCount(), 0);
    EXPECT_GT(s.disabledCount(), 0);
    EXPECT_EQ(s.disabledCount(), catalog_test::kStoredProducts - s.enabledCount());

    QWidget* header = child<QWidget>(page, QStringLiteral("urbanpiperItemsHeader"));
    ASSERT_NE(header, nullptr);
    const QStringList headerTexts = [&] {
        QStringList out;
        for (QLabel* l : header->findChildren<QLabel*>()) {
            // Hidden and empty labels are left out, so the checks below are about text a manager
            // can see.
            if (l->isVisible() && !l->text().isEmpty()) out << l->text();
        }
        return out;
    }();
    EXPECT_TRUE(headerTexts.contains("Manage UrbanPiper Items")) << headerTexts.join('|').toStdString();
    EXPECT_TRUE(headerTexts.contains("Show or hide products on Swiggy, Zomato and other UrbanPiper channels."));
    QPushButton* enabled = button(page, "urbanpiperEnabledChip");
    QPushButton* disabled = button(page, "urbanpiperDisabledChip");
    EXPECT_EQ(chipText(enabled, "urbanpiperChipLabel"), "Enabled items");
    EXPECT_EQ(chipText(enabled, "urbanpiperChipCount"), QString::number(s.enabledCount()));
    EXPECT_EQ(chipText(disabled, "urbanpiperChipLabel"), "Disabled items");
    EXPECT_EQ(chipText(disabled, "urbanpiperChipCount"), QString::number(s.disabledCount()));
    QPushButton* action = button(page, "urbanpiperItemsAction");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(page->actionText(), "Disable");
    // With nothing ticked the action carries no number and cannot be pressed; with two ticks it
    // would read "Disable (2)".
    EXPECT_FALSE(action->isEnabled());
    // The model holds the rows of the group shown, while products() holds both groups.
    EXPECT_EQ(page->model()->rowCount(), s.enabledCount());
    expectLabelsWhole(page, "the side sheet at 1280");
    shoot("urbanpiper_items_sheet_1280.png");
}

// Unlike the other tests this one goes through the router instead of open(), so it looks up the
// page and waits for the load itself. The home's path is empty until the downloaded settings
// enable the integration.
TEST_F(UrbanpiperItemsPageTest, TheRouteRowIsThePageOnAnarrowWindowAndTheHomeOffersItWithTheIntegration) {
    EXPECT_EQ(homeDestinationPath(HomePageNavigation::manageUrbanpiperItems, 800), "") << "not before the settings say so";
    download<zt_sync::SyncSetting>();  // the simulator's settings turn the integration on
    ASSERT_TRUE(zt_core::SettingHelper::isUrbanpiperIntegrationEnabled());
    EXPECT_EQ(homeDestinationPath(HomePageNavigation::manageUrbanpiperItems, 800), "/urbanpiper-items");
    signIn(true);
    showSignInRoot(800, 700);
    rodiRouter()->go(QStringLiteral("/urbanpiper-items"));
    auto* page = shown<ManageUrbanpiperItemsPage>("manageUrbanpiperItemsPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(page) != nullptr; }));
    EXPECT_EQ(page->width(), 800) << "a page of its own, the whole window wide";
    tapRow(page, 0);
    EXPECT_EQ(page->actionText(), "Disable (1)");
    expectLabelsWhole(page, "the page at 800");
    shoot("urbanpiper_items_page_800.png");
}

TEST_F(UrbanpiperItemsPageTest, SpaceTicksArrowsMoveTabReachesTheChipsAndTheButton) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    QListView* list = page->list();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->hasFocus(); })) << "the keyboard starts on the list";
    // Space toggles the current row, which is row 0 at the start. With two steps down, rows 0, 1
    // and 2 are ticked; one step up and another Space then untick row 1, leaving rows 0 and 2.
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    // Vectors are compared in order, so this also checks that the ids stand in the order they were
    // ticked.
    EXPECT_EQ(loaded(page)->selectedIds, (std::vector<qint64>{idAt(page, 0), idAt(page, 1), idAt(page, 2)}));
    EXPECT_EQ(page->actionText(), "Disable (3)");
    EXPECT_TRUE(button(page, "urbanpiperItemsAction")->isEnabled());
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(loaded(page)->selectedIds, (std::vector<qint64>{idAt(page, 0), idAt(page, 2)}));
    EXPECT_EQ(page->actionText(), "Disable (2)");
    shoot("urbanpiper_items_ticked_1280.png");

    // Tab from the list reaches Close and the action button; round again the chips.
    QStringList visited;
    // Eight presses are more than the five stops looked for, which leaves room to wrap round
    // through widgets outside the page. Those outside are not noted.
    for (int i = 0; i < 8; ++i) {
        // The key goes to whichever widget has the focus now, since each press moves it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QWidget* now = QApplication::focusWidget(); now && page->isAncestorOf(now)) visited << now->objectName();
    }
    for (const char* name : {"urbanpiperItemsClose", "urbanpiperItemsAction", "urbanpiperEnabledChip",
                             "urbanpiperDisabledChip", "urbanpiperItemsList"}) {
        EXPECT_TRUE(visited.contains(name)) << name << " in " << visited.join(", ").toStdString();
    }

    // The chip of the group shown changes nothing; the other drops the ticks.
    QPushButton* enabledChip = button(page, "urbanpiperEnabledChip");
    enabledChip->setFocus(Qt::TabFocusReason);
    // Space presses a focused button. This chip's group is already shown, so both ticks must
    // survive.
    QTest::keyClick(enabledChip, Qt::Key_Space);
    EXPECT_EQ(loaded(page)->selectedIds.size(), 2u);
    EXPECT_EQ(page->actionText(), "Disable (2)");
    QPushButton* disabledChip = button(page, "urbanpiperDisabledChip");
    disabledChip->setFocus(Qt::TabFocusReason);
    QTest::keyClick(disabledChip, Qt::Key_Space);
    EXPECT_EQ(loaded(page)->filter, UrbanpiperItemsFilter::disabled);
    EXPECT_TRUE(loaded(page)->selectedIds.empty());
    EXPECT_EQ(page->actionText(), "Enable");
    EXPECT_FALSE(button(page, "urbanpiperItemsAction")->isEnabled());
    EXPECT_EQ(page->model()->rowCount(), loaded(page)->disabledCount());
    shoot("urbanpiper_items_disabled_group_1280.png");
    // Ticking, unticking and changing group stay on the page; a request goes out for the action
    // button.
    EXPECT_TRUE(switches().empty());
}

TEST_F(UrbanpiperItemsPageTest, ADisableOfTwoSendsOneRequestMovesBothAndTheFileFollows) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    // The counts are copied as numbers because the state they come from changes with the switch.
    const qint64 enabledBefore = loaded(page)->enabledCount();
    const qint64 disabledBefore = loaded(page)->disabledCount();
    // Both ids are read before the switch, while the rows still stand in the enabled group. Row 3
    // is ticked before row 1, so a body in row order could not pass for one in ticking order.
    const qint64 second = idAt(page, 3);
    const qint64 first = idAt(page, 1);
    tapRow(page, 3);
    tapRow(page, 1);
    ASSERT_EQ(page->actionText(), "Disable (2)");
    QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
    expectSnack(QStringLiteral("2 items disabled on UrbanPiper."));
    // The snack bar alone does not show that the update has ended, so the state is read after this
    // wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page); }));

    const auto sent = switches();
    // Two ticked items travel in one request, not one each.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].path, "v1/urbanpiper/3/changeItemStatus");
    EXPECT_EQ(sent[0].header("Authorization"), QByteArray(kAggregatorValue)) << "the configured value, no bearer";
    // The sent body is parsed and dumped again, so its spacing does not matter, while the order of
    // the items array does.
    EXPECT_EQ(zt_core::Json::parse(sent[0].body.toStdString()).dump(),
              zt_core::Json({{"storeID", 11}, {"action", "disable"}, {"items", {second, first}}, {"modifiers", zt_core::Json::array()}}).dump())
        << "the ids in ticking order";

    const UrbanpiperItemsLoaded& s = *loaded(page);
    EXPECT_TRUE(s.selectedIds.empty());
    EXPECT_EQ(s.filter, UrbanpiperItemsFilter::enabled);
    EXPECT_EQ(s.enabledCount(), enabledBefore - 2);
    EXPECT_EQ(s.disabledCount(), disabledBefore + 2);
    EXPECT_EQ(chipText(button(page, "urbanpiperEnabledChip"), "urbanpiperChipCount"), QString::number(enabledBefore - 2));
    EXPECT_EQ(chipText(button(page, "urbanpiperDisabledChip"), "urbanpiperChipCount"), QString::number(disabledBefore + 2));
    EXPECT_EQ(sellOnStoreOf(first), 0);
    EXPECT_EQ(sellOnStoreOf(second), 0);
    // Had the simulator kept the old value, this download would write 1 over the 0 just checked.
    download<zt_sync::SyncProduct>();  // a catalogue sync after the switch
    EXPECT_EQ(sellOnStoreOf(first), 0) << "the back office's download holds the switch too";
    EXPECT_EQ(sellOnStoreOf(second), 0);
    EXPECT_EQ(page->actionText(), "Disable");
    QTest::mouseClick(button(page, "urbanpiperDisabledChip"), Qt::LeftButton);
    // The rows of the disabled group are gathered to show that both items arrived there, and to
    // find the row to tap for the way back.
    std::vector<qint64> shown;
    for (int row = 0; row < page->model()->rowCount(); ++row) shown.push_back(idAt(page, row));
    EXPECT_NE(std::find(shown.begin(), shown.end(), first), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), second), shown.end());

    // And back: an enable from the disabled group.
    const int row = static_cast<int>(std::find(shown.begin(), shown.end(), first) - shown.begin());
    tapRow(page, row);
    EXPECT_EQ(page->actionText(), "Enable (1)");
    QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
    expectSnack(QStringLiteral("1 items enabled on UrbanPiper."));
    // Two items left the enabled group and one returns, so the count settles at one below the
    // start. Waiting for idle() alone could succeed before the new switch has been applied.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page) && loaded(page)->enabledCount() == enabledBefore - 1; }));
    EXPECT_EQ(sellOnStoreOf(first), 1);
    // The requests were not cleared in between, so the latest one is the enable.
    EXPECT_EQ(zt_core::Json::parse(switches().back().body.toStdString())["action"], "enable");
}

// The back office took the switch but the file refuses the write: the switch
// still stands, so the page says so and shows both items in their new group.
TEST_F(UrbanpiperItemsPageTest, AnAcceptedSwitchTheFileCannotTakeIsStillShownAsDone) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    const qint64 enabledBefore = loaded(page)->enabledCount();
    const qint64 first = idAt(page, 0);
    const qint64 second = idAt(page, 2);
    // The trigger aborts updates that set sell_on_store and leaves reads alone. The page can
    // therefore load and send as usual, and the failure falls on the write that follows the
    // acceptance.
    sql("CREATE TRIGGER refuse_sell_on_store BEFORE UPDATE OF sell_on_store ON product_entity "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    tapRow(page, 0);
    tapRow(page, 2);
    QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
    expectSnack(QStringLiteral("2 items disabled on UrbanPiper."));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page); }));
    EXPECT_EQ(switches().size(), 1u);
    const UrbanpiperItemsLoaded& s = *loaded(page);
    EXPECT_TRUE(s.selectedIds.empty());
    EXPECT_EQ(s.enabledCount(), enabledBefore - 2);
    // The enabled group is still the one shown, so neither switched item may be among the visible
    // products.
    for (const zt_core::Product* p : s.visibleProducts()) {
        EXPECT_NE(p->id, first);
        EXPECT_NE(p->id, second);
    }
    // Page and file differ at this point: the item counts as disabled on the page while its row
    // still says 1.
    EXPECT_EQ(sellOnStoreOf(first), 1) << "the file could not take it";
    sql("DROP TRIGGER refuse_sell_on_store");
}

TEST_F(UrbanpiperItemsPageTest, RefusalsKeepTheTicksAndTheFile) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    const qint64 id = idAt(page, 0);
    // A local item the back office does not hold, for its refusal of unknown ids.
    sql("UPDATE product_entity SET product_i_d = '999999', product_name = 'Aaa Local Only', sell_on_store = 1 "
        "WHERE rowid = (SELECT max(rowid) FROM product_entity)");
    // The page still holds the items it read before the SQL above, so it has to load again.
    page->cubit().loadItems();
    // idle() may still be true of the old items, so the wait also asks for the renamed row. Its
    // name puts it at row 0, where the unknown-id case looks for it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page) && page->model()->productAt(0)->id == 999999; }));

    // The simulator's settings carry over from one case to the next, so each case sets or clears
    // the refusal itself. An empty QString is a refusal without words, for which the page uses its
    // own text; reset() means no forced refusal.
    const struct {
        const char* why;
        std::function<void()> arrange;
        int row;
        QString snack;
    } cases[] = {
        {"a refusal with an empty message", [&] { office->state().itemSwitchRefusal = QString(); }, 1,
         QStringLiteral("Could not update UrbanPiper items.")},
        {"an id the back office does not hold", [&] { office->state().itemSwitchRefusal.reset(); }, 0,
         QStringLiteral("Unknown item ids: 999999")},
        {"another Authorization value: 401",
         [&] {
             // The forced refusal is cleared so that the differing Authorization value is the one
             // cause of the failure. The program keeps sending its own value; it is the simulator
             // that now expects another.
             office->state().itemSwitchRefusal.reset();
             office->state().aggregatorAuthorization = "OTHERVALUE000000";
         },
         1, QStringLiteral("Could not update UrbanPiper items.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.arrange();
        office->clearRequests();
        // The first and third cases expect the same text, so a bar left from the first could
        // satisfy the third. Renamed bars are no longer found as snack bars.
        for (QLabel* bar : scope->findChildren<QLabel*>(QStringLiteral("snackBar"))) bar->setObjectName("oldSnackBar");
        const qint64 ticked = idAt(page, c.row);
        // A tap toggles, so an item that is already ticked must not be tapped again.
        if (!loaded(page)->isSelected(ticked)) tapRow(page, c.row);
        const std::vector<qint64> ticks = loaded(page)->selectedIds;
        const qint64 enabledBefore = storedEnabled();
        QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
        expectSnack(c.snack);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page); }));
        // In all three cases the request did go out and the refusal came back from the simulator,
        // unlike the tests below where the switch stops before sending.
        EXPECT_EQ(switches().size(), 1u);
        EXPECT_EQ(loaded(page)->selectedIds, ticks) << "the ticks stay for another try";
        EXPECT_EQ(storedEnabled(), enabledBefore) << "the file is unchanged";
        EXPECT_EQ(sellOnStoreOf(ticked), 1);
        EXPECT_TRUE(button(page, "urbanpiperItemsAction")->isEnabled());
        // Untick for the next case.
        for (qint64 t : ticks) page->cubit().toggleSelection(t);
    }
    EXPECT_EQ(sellOnStoreOf(id), 1);
    office->state().aggregatorAuthorization = kAggregatorValue;
    shoot("urbanpiper_items_refused_1280.png");
}

TEST_F(UrbanpiperItemsPageTest, WithoutTheStoreNothingIsSent) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    tapRow(page, 0);
    // The session is dropped after the page has loaded and a row is ticked, so the missing store
    // first shows when the action is pressed.
    zt_auth::SessionManager::instance().resetForTesting();
    QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
    expectSnack(QStringLiteral("We couldn't find your store information."));
    EXPECT_TRUE(switches().empty());
    // The tick stays, as it does after a refusal.
    EXPECT_EQ(loaded(page)->selectedIds.size(), 1u);
}

// An installation without the aggregator's value has no credential to send:
// the switch is refused here, and the aggregator never hears of it.
TEST_F(UrbanpiperItemsPageTest, WithoutAConfiguredAuthorizationTheSwitchIsRefusedAndNothingIsSent) {
    // The program is pointed at the same simulator with an empty authorization, so the credential
    // is all that is taken away. This comes before open(), so the page works with that setting
    // from the start.
    reachBackOffice(office->baseUrl().toString(), office->wsPort(), QByteArray());
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    const qint64 id = idAt(page, 0);
    const qint64 enabledBefore = storedEnabled();
    tapRow(page, 0);
    QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
    expectSnack(QStringLiteral("Could not update UrbanPiper items."));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page); }));
    // A wrong value is sent and answered with 401, as in the refusals test; an empty one leaves no
    // request at all.
    EXPECT_TRUE(switches().empty()) << "no request goes out without the credential";
    EXPECT_EQ(loaded(page)->selectedIds, std::vector<qint64>{id});
    EXPECT_EQ(sellOnStoreOf(id), 1);
    EXPECT_EQ(storedEnabled(), enabledBefore);
}

TEST_F(UrbanpiperItemsPageTest, WhileSwitchingTheButtonIsGreyWithASpinnerAndASecondTapDoesNothing) {
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    // The delay is set before the click and holds the answer back for 800 ms, long enough to look
    // at the page while the switch is out.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/urbanpiper/*/changeItemStatus=delay:800")));
    tapRow(page, 0);
    QPushButton* action = button(page, "urbanpiperItemsAction");
    QTest::mouseClick(action, Qt::LeftButton);
    // The busy button is a separate widget that takes the action's place, so both are checked:
    // this one disabled, the other hidden.
    QPushButton* busy = shown<QPushButton>("urbanpiperItemsUpdating");
    ASSERT_NE(busy, nullptr);
    EXPECT_FALSE(busy->isEnabled());
    EXPECT_FALSE(action->isVisible());
    EXPECT_NE(busy->findChild<QWidget*>(QStringLiteral("urbanpiperItemsSpinner")), nullptr);
    EXPECT_EQ(page->actionText(), "Disable (1)");
    QTest::mouseClick(busy, Qt::LeftButton);
    // A disabled button ignores clicks by itself, so the cubit is also called directly to show
    // that it refuses a second switch while one is running.
    page->cubit().applyAction();
    shoot("urbanpiper_items_updating_1280.png", 0);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return idle(page); }));
    EXPECT_EQ(switches().size(), 1u);
}

// The page closed while its switch is out (Close, or Escape from the list):
// the answer still reaches the file.
TEST_F(UrbanpiperItemsPageTest, ASwitchOutlivesThePageClosedUnderIt) {
    const struct {
        const char* why;
        std::function<void(ManageUrbanpiperItemsPage*)> close;
    } ways[] = {
        {"Close", [&](ManageUrbanpiperItemsPage* page) { QTest::mouseClick(button(page, "urbanpiperItemsClose"), Qt::LeftButton); }},
        {"Escape", [](ManageUrbanpiperItemsPage* page) {
             // Escape is sent to the list, so the list takes the focus first.
             page->list()->setFocus();
             QTest::keyClick(page->list(), Qt::Key_Escape);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.why);
        office->clearRequests();
        ManageUrbanpiperItemsPage* page = open(1280);
        ASSERT_NE(page, nullptr);
        // The answer is held back for 400 ms so that the page closes while the request is still
        // out.
        ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/urbanpiper/*/changeItemStatus=delay:400")));
        const qint64 id = idAt(page, 0);
        // The item must start at 1, or finding 0 later would prove nothing. On the second pass row
        // 0 is another product, as the first one has moved to the disabled group.
        ASSERT_EQ(sellOnStoreOf(id), 1);
        tapRow(page, 0);
        QTest::mouseClick(button(page, "urbanpiperItemsAction"), Qt::LeftButton);
        // QPointer turns null when the page is deleted, so the wait below can tell a deleted page
        // from a hidden one without touching freed memory.
        QPointer<ManageUrbanpiperItemsPage> watched(page);
        way.close(page);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return watched.isNull() || !watched->isVisible(); })) << "it closes";
        // With the page gone there is no state to ask, so the test polls the file until the late
        // answer has been written.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return sellOnStoreOf(id) == 0; })) << "the accepted switch is written";
        EXPECT_EQ(switches().size(), 1u);
        office->clearFaults();
    }
}

TEST_F(UrbanpiperItemsPageTest, CardsListNamesIgnoringCaseWithTheirBadgeAndLine) {
    // Five downloaded rows renamed, the rest gone.
    sql("DELETE FROM product_entity WHERE rowid NOT IN (SELECT rowid FROM product_entity ORDER BY rowid LIMIT 5)");
    // Each string continues the SET clause below: first the value of product_name, then price and
    // sku. Blank, padded and NULL values are mixed in on purpose.
    const char* rows5[] = {"'banana', price = 40, sku = '  SKU-B  '", "'Apple', price = 1250.5, sku = '   '",
                           "'cherry', price = 9, sku = NULL", "'   kiwi', price = 12, sku = 'K-1'",
                           "'   ', price = 3, sku = NULL"};
    for (int i = 0; i < 5; ++i) {
        // OFFSET picks the rows one after another in rowid order, so entry i goes to the i-th of
        // the five rows left.
        sql(std::string("UPDATE product_entity SET sell_on_store = 1, product_name = ") + rows5[i] +
            " WHERE rowid = (SELECT rowid FROM product_entity ORDER BY rowid LIMIT 1 OFFSET " + std::to_string(i) + ")");
    }
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    // Leading spaces count in the order, so the blank name and "   kiwi" stand before "Apple".
    // They do not count in the badge, where "   kiwi" gives K, nor in the SKU, where "  SKU-B  "
    // is shown trimmed. A price of 1250.5 gets a thousands comma and two decimals.
    const struct {
        const char* name;
        const char* avatar;
        const char* line;
    } rows[] = {
        {"   ", "?", "\u20B93.00"},  // a blank name: its badge asks
        {"   kiwi", "K", "\u20B912.00  \u2022  SKU K-1"},
        {"Apple", "A", "\u20B91,250.50"},  // a blank SKU: the price alone
        {"banana", "B", "\u20B940.00  \u2022  SKU SKU-B"},
        {"cherry", "C", "\u20B99.00"},
    };
    ASSERT_EQ(page->model()->rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const QModelIndex index = page->model()->index(i);
        // The name itself is shown as stored, spaces included.
        EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QString::fromUtf8(rows[i].name)) << i;
        EXPECT_EQ(index.data(UrbanpiperItemsModel::AvatarRole).toString(), QString::fromUtf8(rows[i].avatar)) << i;
        EXPECT_EQ(index.data(UrbanpiperItemsModel::PriceLineRole).toString(), QString::fromUtf8(rows[i].line)) << i;
    }
    // The disabled group is empty: its own message, no list.
    QTest::mouseClick(button(page, "urbanpiperDisabledChip"), Qt::LeftButton);
    EXPECT_EQ(label(page, "urbanpiperItemsMessage"), "No items are currently disabled on UrbanPiper.");
    EXPECT_FALSE(page->list()->isVisible());
    shoot("urbanpiper_items_empty_group_1280.png");
}

TEST_F(UrbanpiperItemsPageTest, AnEmptyCatalogueIsAnEmptyListAndAFailedReadIsRedWithoutAFooter) {
    // The table is there but empty, so the read succeeds: the page is loaded with both counts at 0
    // and keeps its footer.
    sql("DELETE FROM product_entity");
    ManageUrbanpiperItemsPage* page = open(1280);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(label(page, "urbanpiperItemsMessage"), "No items are currently enabled on UrbanPiper.");
    EXPECT_EQ(chipText(button(page, "urbanpiperEnabledChip"), "urbanpiperChipCount"), "0");
    EXPECT_EQ(chipText(button(page, "urbanpiperDisabledChip"), "urbanpiperChipCount"), "0");
    EXPECT_NE(child<QWidget>(page, QStringLiteral("urbanpiperItemsFooter")), nullptr);

    // Without a table of that name the next read fails, which separates an error from an empty
    // catalogue.
    sql("ALTER TABLE product_entity RENAME TO product_entity_gone");
    page->cubit().loadItems();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<UrbanpiperItemsError>(page->cubit().state()); }));
    const QString message = std::get<UrbanpiperItemsError>(page->cubit().state()).message;
    EXPECT_FALSE(message.isEmpty());
    // The text is compared with the cubit's message, not a fixed string, so the check is that the
    // page shows the reason it was given.
    EXPECT_EQ(label(page, "urbanpiperItemsMessage"), message);
    EXPECT_EQ(child<QWidget>(page, QStringLiteral("urbanpiperItemsFooter")), nullptr) << "no footer on a failed read";
    shoot("urbanpiper_items_failed_read_1280.png");
    sql("ALTER TABLE product_entity_gone RENAME TO product_entity");
}

}  // namespace
