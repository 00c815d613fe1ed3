// The marketplace manifest and return pages and their state holders, against
// the back-office simulator on loopback with the database in a real SQLite
// file, driven offscreen by clicks and keys through the event queue.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/ui/orders/detail/order_detail_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_manifest_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_order_details_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/unicommerce_return_orders_page.h"
#include "rodi/domain/orders/unicommerce/unicommerce_manifest_cubit.h"
#include "rodi/domain/orders/unicommerce_return_cubit.h"
#include "rodi/domain/usecases/unicommerce/unicommerce_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/locale/locale_util.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_widgets/textfields/search_field.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::spinUntil;

namespace {

// Checks the two marketplace screens twice over: through widgets, as a user meets them, and
// through the cubits alone where limits, racing answers or request bodies matter. A test shows the
// scope, pushes a page on the navigator, sends clicks and keys, waits with spinUntil for the
// cubit's state to settle, then compares the rows, the selection and the requests the simulator
// recorded. The shared state is the simulator behind office, so faults have to be added before the
// action they should hit, and recorded requests cleared wherever a loop counts them again. The
// expected lists rest on the simulator's ten shipments and four returns and on their order.
QString marketplaceToday() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Keeps order and repeats: an order in two packages gives its PI number twice, which the expected
// lists rely on.
QStringList marketplacePis(const std::vector<zt_core::UnicommerceManifestItem>& rows) {
    QStringList pis;
    for (const auto& row : rows) pis << row.PINumber;
    return pis;
}

// Holds the helpers for both screens. Those that return void use ASSERT, which leaves only the
// helper and not the calling test; those that return a value have to use EXPECT, since ASSERT
// needs a void function.
class MarketplacePagesTest : public UseCaseTest {
protected:
    // Collects the recorded POST bodies for one endpoint of merchant 3, in the order the simulator
    // lists them. Tests therefore read [0] as the first request, [1] as the second and back() as
    // the latest.
    std::vector<Json> bodies(const char* tail) const {
        std::vector<Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + QLatin1String(tail))) {
            out.push_back(Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // Searches the whole tree below the given widget, which must not be null, and skips hidden
    // matches, because a widget that exists but is hidden would satisfy a plain findChild. Null
    // thus means "not on screen", and several waits use it to see a sheet or button go away.
    template <typename T>
    static T* shownChild(QWidget* in, const QString& name) {
        for (T* w : in->findChildren<T*>(name)) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    // A shown snack bar with this text, waited for.
    bool snackShown(const QString& text) {
        // The text has to match a whole entry, not a part of one.
        return spinUntil([&] { return snackBars().contains(text); }, 10000);
    }
    // Looked up afresh at each call, so a test that calls showScope again in a loop holds no
    // navigator from the round before.
    zt_core::Navigator* plainNavigator() { return scope->findChild<zt_core::Navigator*>(); }
    QWidget* topContent() {
        const zt_core::Route* top = plainNavigator()->topRoute();
        return top ? top->content() : nullptr;
    }

    // ---- the manifest ----

    UnicommerceManifestPage* openManifest(int width = 1280) {
        // Opening the page is enough to start its first fetch; nothing here asks for one. The wait
        // ends on any state but Loading, so the page may come back in the error state, which the
        // failed-fetch test depends on.
        showScope({}, homeStandIn(), width, 800);
        auto* page = UnicommerceManifestPage::route();
        plainNavigator()->pushPage(page, QStringLiteral("/unicommerce/manifest"));
        EXPECT_TRUE(spinUntil([page] { return !std::holds_alternative<UnicommerceManifestLoading>(page->cubit()->state()); }));
        return page;
    }
    // Points into the cubit's own state and is null in any other state. Ask again after each
    // action that may change the state instead of keeping the pointer.
    static const UnicommerceManifestLoaded* loaded(UnicommerceManifestPage* page) {
        return std::get_if<UnicommerceManifestLoaded>(&page->cubit()->state());
    }
    // An empty result means either no rows or a state other than loaded, so tests that expect no
    // rows also look for the "no data" label.
    static QStringList shownPis(UnicommerceManifestPage* page) {
        const auto* state = loaded(page);
        return state ? marketplacePis(state->items) : QStringList{};
    }
    // Comes from the cubit and not from the list, so chosen rows that a filter hides are included.
    static QStringList chosenPis(UnicommerceManifestPage* page) { return marketplacePis(page->cubit()->selection()); }
    // Clicks the card of the shown row through the list's viewport.
    static void clickCard(UnicommerceManifestPage* page, int row) {
        QListView* list = page->listView();
        // Scrolls first, because a card outside the viewport has no clickable rectangle there. The
        // click goes to the viewport, the widget in which an item view receives its mouse events.
        list->scrollTo(page->rowsModel()->index(row));
        const QRect at = list->visualRect(page->rowsModel()->index(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
    }
    // Moves the list's current card to `row` with the arrows and presses Space.
    static void spaceOn(UnicommerceManifestPage* page, int row) {
        QListView* list = page->listView();
        list->setFocus();
        // Home makes the result independent of where the current card was: for row 2 the keys are
        // Home, Down, Down. The check before Space keeps a wrong card from being toggled
        // unnoticed.
        QTest::keyClick(list, Qt::Key_Home);
        for (int i = 0; i < row; ++i) QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().row(), row);
        QTest::keyClick(list, Qt::Key_Space);
    }
    // Opens the sheet from the app bar, taps the chips of these names and "Apply".
    void filterBy(UnicommerceManifestPage* page, const QStringList& chips, bool apply = true) {
        // Chips that are not named keep what the sheet already holds, so successive calls build on
        // each other. The number in a channel or courier chip's name is its place in the current
        // offer, with 0 for "All"; the offer follows the rows shown, so the same number can mean
        // another channel after a filter.
        auto* button = shownChild<QPushButton>(page, QStringLiteral("iconButton_filter"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* sheet = nullptr;
        // The sheet is searched for under the scope and not under the page, and the pointer is set
        // inside the wait itself.
        ASSERT_TRUE(spinUntil([&] { return (sheet = shownChild<QWidget>(scope, QStringLiteral("manifestFilterSheet"))); }));
        for (const QString& name : chips) {
            auto* chip = shownChild<QPushButton>(sheet, name);
            ASSERT_NE(chip, nullptr) << name.toStdString();
            QTest::mouseClick(chip, Qt::LeftButton);
        }
        // With apply false the sheet stays open, for the caller to inspect and close.
        if (!apply) return;
        QTest::mouseClick(shownChild<QPushButton>(sheet, QStringLiteral("manifestFilterApply")), Qt::LeftButton);
        // Waits for the sheet to go, so that the caller's next key or click does not meet it still
        // open.
        ASSERT_TRUE(spinUntil([this] { return !shownChild<QWidget>(scope, QStringLiteral("manifestFilterSheet")); }));
    }
    // Reads the chips' accessible names, in the order findChildren yields them, and leaves out
    // hidden ones.
    QStringList sheetChipTexts(const QString& prefix) {
        QStringList texts;
        for (auto* chip : scope->findChildren<QPushButton*>()) {
            if (chip->isVisible() && chip->objectName().startsWith(prefix)) texts << chip->accessibleName();
        }
        return texts;
    }
    // Succeeds as soon as the count is reached, so it cannot show that no further request follows.
    // A test that needs this counts again later, after the refetch.
    bool dispatched(size_t count) {
        return spinUntil([&] { return office->requests("POST", "v1/merchant/3/selectedShipmentToManifest").size() == count; },
                         10000);
    }

    // ---- the returns ----

    UnicommerceReturnOrdersPage* openReturns(int width = 1280) {
        // Settles like the manifest page: rows or a failure both end the wait.
        showScope({}, homeStandIn(), width, 800);
        auto* page = UnicommerceReturnOrdersPage::route();
        plainNavigator()->pushPage(page, QStringLiteral("/unicommerce/returns"));
        EXPECT_TRUE(returnsSettled(page));
        return page;
    }
    // After a chip is clicked this works only if the state has already turned to Loading when the
    // wait begins; a state still holding the old rows would end it at once.
    static bool returnsSettled(UnicommerceReturnOrdersPage* page) {
        return spinUntil([page] { return !std::holds_alternative<UnicommerceReturnLoading>(page->cubit()->state()); });
    }
    // Reads the list's model and not the cubit's state, because the page narrows what it holds by
    // chip and by search text before showing it.
    static QStringList shownReturns(UnicommerceReturnOrdersPage* page) {
        QStringList pis;
        for (int i = 0; i < page->rowsModel()->rowCount(); ++i) pis << page->rowsModel()->rowAt(i)->proformaInvoiceID;
        return pis;
    }
};

// ---- the manifest ----

// Opening asks once for today, and shows every shipment of the answer
// whatever the status filter says; "Select All" walks the shown rows of one
// courier, A, A, B, A, and stops at the first other channel.
TEST_F(MarketplacePagesTest, ManifestOpensOnTodayAndSelectAllStopsAtTheFirstOtherChannel) {
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        // The second width opens a new page that fetches again; without clearing, the count of 1
        // below would be 2.
        office->clearRequests();
        UnicommerceManifestPage* page = openManifest(width);
        const auto asked = bodies("fetchUnicommerceAllShipment");
        ASSERT_EQ(asked.size(), 1u);
        // Bodies are compared as dumped text, so the kind of a value counts as well: a store id
        // sent as "11" would fail against 11.
        EXPECT_EQ(asked[0].dump(), Json({{"storeID", 11}, {"fromDate", marketplaceToday()}, {"toDate", marketplaceToday()}}).dump());
        // Ten rows with nine PI numbers, as UPI-105 comes in two packages.
        EXPECT_EQ(shownPis(page), (QStringList{"UPI-101", "UPI-102", "UPI-103", "UPI-104", "UPI-105", "UPI-105", "UPI-106",
                                              "UPI-110", "UPI-107", "UPI-108"}))
            << "the fetch applies no filter: the dispatched UPI-107 is listed too";
        EXPECT_TRUE(page->selectAllButton()->isVisible());
        EXPECT_FALSE(page->bottomBar()->isVisible());
        // The label names the Invoice status although the list has not been narrowed to it yet;
        // only applying the sheet does that.
        EXPECT_EQ(shownChild<QLabel>(page, QStringLiteral("manifestSelectedFilter"))->text(), "Selected filter: Invoice");
        QTest::mouseClick(page->selectAllButton(), Qt::LeftButton);
        // UPI-103 belongs to CH_B and ends the walk, so UPI-104 is left out although it is CH_A
        // again.
        EXPECT_EQ(chosenPis(page), (QStringList{"UPI-101", "UPI-102"}));
        ASSERT_TRUE(spinUntil([page] { return page->bottomBar()->isVisible(); }));
        EXPECT_EQ(page->saveButton()->caption(), "Save Manifest (2)");
        shoot(QStringLiteral("manifest_list_%1.png").arg(width).toUtf8().constData());
    }
}

// The selection rules as a cashier meets them by tap and by keyboard.
TEST_F(MarketplacePagesTest, ManifestSelectionRefusesOtherChannelsAndCouriersAndAlwaysUnselects) {
    UnicommerceManifestPage* page = openManifest();
    spaceOn(page, 0);  // UPI-101, CH_A CR_1
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-101"});
    spaceOn(page, 2);  // UPI-103, CH_B
    EXPECT_TRUE(snackShown("Please select same channel & courier"));
    // Same channel as UPI-101 but another courier, so the courier alone is enough for a refusal.
    clickCard(page, 4);  // UPI-105, CR_2
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-101"}) << "refused: nothing changes";

    // The first chosen row hidden by a filter still decides.
    filterBy(page, {QStringLiteral("manifestStatusChip_all"), QStringLiteral("manifestChannelChip_2")});  // CH_B
    EXPECT_EQ(shownPis(page), (QStringList{"UPI-103", "UPI-106", "UPI-110"}));
    EXPECT_FALSE(page->selectAllButton()->isVisible()) << "no select-all row under All";
    EXPECT_EQ(page->listView()->visualRect(page->rowsModel()->index(0)).top(), 0) << "the first card at the top";
    // Row 0 is now UPI-103. It is the only kind of channel on screen, yet it is refused because it
    // is measured against the hidden UPI-101.
    clickCard(page, 0);
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-101"});
    EXPECT_EQ(page->saveButton()->caption(), "Save Manifest (1)") << "the hidden row counts";

    // Unselecting always works: back to every row, UPI-101 off and UPI-103 on.
    filterBy(page, {QStringLiteral("manifestChannelChip_0")});
    spaceOn(page, 0);
    EXPECT_TRUE(chosenPis(page).isEmpty());
    EXPECT_FALSE(page->bottomBar()->isVisible());
    // The card that was refused at the start is accepted now: with nothing chosen, the next card
    // decides the channel and courier.
    spaceOn(page, 2);
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-103"});
}

// Two rows of one PI number (an order in two packages) leave the selection
// together; the count of the bottom button includes rows a filter hides.
TEST_F(MarketplacePagesTest, ManifestRowsOfOnePiNumberLeaveTogetherAndHiddenRowsStayCounted) {
    UnicommerceManifestPage* page = openManifest();
    // The status stays at Invoice, which the sheet starts with, so dispatched shipments drop out
    // on this first Apply.
    filterBy(page, {QStringLiteral("manifestChannelChip_1"), QStringLiteral("manifestCourierChip_2")});  // CH_A, CR_2
    EXPECT_EQ(shownPis(page), (QStringList{"UPI-105", "UPI-105", "UPI-108"}));
    QTest::mouseClick(page->selectAllButton(), Qt::LeftButton);
    // The caption counts rows, not PI numbers: UPI-105 twice and UPI-108 once make 3.
    EXPECT_EQ(page->saveButton()->caption(), "Save Manifest (3)");
    // Dispatched with the sheet's kept CH_A and CR_2: no such shipment.
    filterBy(page, {QStringLiteral("manifestStatusChip_dispatched")});
    EXPECT_TRUE(shownPis(page).isEmpty());
    EXPECT_NE(shownChild<QLabel>(page, QStringLiteral("manifestNoData")), nullptr);
    EXPECT_TRUE(page->bottomBar()->isVisible());
    EXPECT_EQ(page->saveButton()->caption(), "Save Manifest (3)") << "hidden rows are still chosen";
    // The list was empty just before, so getting the three rows back shows that a filter works on
    // the fetched rows and not on the ones last shown.
    filterBy(page, {QStringLiteral("manifestStatusChip_invoice")});
    // Unselecting goes by PI number: taking off one of the two UPI-105 rows brings the selection
    // from 3 rows to 1.
    spaceOn(page, 1);  // the second UPI-105 row
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-108"}) << "both rows of UPI-105 are unselected";
}

// The sheet offers the channels and couriers of the rows shown, keeps its
// own choices until "Apply", and Escape closes it with nothing changed. The
// status option, not its text, decides (here under another language).
TEST_F(MarketplacePagesTest, ManifestFilterSheetOffersTheShownRowsChoicesAndEscapeKeepsTheList) {
    // Puts the language back in a destructor, because a failing ASSERT returns from the test early
    // and would otherwise leave later tests running in the other language.
    struct English {
        ~English() { zt_core::LocaleUtil::instance().saveLocale(QStringLiteral("en")); }
    } english;
    zt_core::LocaleUtil::instance().saveLocale(QStringLiteral("hi"));
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        UnicommerceManifestPage* page = openManifest(width);
        // Dispatched is tapped but not applied, to give Escape something to discard.
        filterBy(page, {QStringLiteral("manifestStatusChip_dispatched")}, false);
        // "All" comes first, then each channel once, however many rows carry it.
        EXPECT_EQ(sheetChipTexts(QStringLiteral("manifestChannelChip")), (QStringList{"All", "CH_A", "CH_B"}));
        EXPECT_EQ(sheetChipTexts(QStringLiteral("manifestCourierChip")), (QStringList{"All", "CR_1", "CR_2"}));
        shoot(QStringLiteral("manifest_filter_sheet_%1.png").arg(width).toUtf8().constData());
        // Keys are sent to the widget that has the focus, so this also needs the open sheet to
        // have taken it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([this] { return !shownChild<QWidget>(scope, QStringLiteral("manifestFilterSheet")); }));
        EXPECT_EQ(shownPis(page).size(), 10) << "closed without Apply: nothing applied";
        // The page's own status is untouched as well; the tapped chip lived only in the sheet.
        EXPECT_EQ(page->statusFilter(), UnicommerceManifestStatus::invoice);

        filterBy(page, {QStringLiteral("manifestStatusChip_all"), QStringLiteral("manifestChannelChip_1")});  // CH_A
        EXPECT_EQ(shownPis(page), (QStringList{"UPI-101", "UPI-102", "UPI-104", "UPI-105", "UPI-105", "UPI-107", "UPI-108"}))
            << "every status under All";
        filterBy(page, {}, false);
        // The seven rows shown are all CH_A, so CH_B is no longer on offer. To reach it again the
        // channel has to go back to "All" first.
        EXPECT_EQ(sheetChipTexts(QStringLiteral("manifestChannelChip")), (QStringList{"All", "CH_A"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([this] { return !shownChild<QWidget>(scope, QStringLiteral("manifestFilterSheet")); }));
        // Adds to the channel applied before: CH_A with Dispatched leaves the one row.
        filterBy(page, {QStringLiteral("manifestStatusChip_dispatched")});
        EXPECT_EQ(shownPis(page), QStringList{"UPI-107"});
    }
}

// Two chosen rows sharing one package send it once; Enter saves; the
// shipments come back dispatched and the bottom button goes.
TEST_F(MarketplacePagesTest, ManifestSaveSendsEachPackageOnceAndRefetches) {
    UnicommerceManifestPage* page = openManifest();
    // These two shipments share the package PKG-106, which is why the body below holds one code
    // for two chosen rows.
    filterBy(page, {QStringLiteral("manifestChannelChip_2"), QStringLiteral("manifestCourierChip_2")});  // CH_B, CR_2
    EXPECT_EQ(shownPis(page), (QStringList{"UPI-106", "UPI-110"}));
    QTest::mouseClick(page->selectAllButton(), Qt::LeftButton);
    page->listView()->setFocus();
    // Enter twice, as an impatient cashier: the first save holds the second off.
    QTest::keyClick(page->listView(), Qt::Key_Return);
    QTest::keyClick(page->listView(), Qt::Key_Return);
    ASSERT_TRUE(dispatched(1));
    // Channel and courier are sent once for the whole manifest, which is why a selection may not
    // mix them.
    EXPECT_EQ(bodies("selectedShipmentToManifest")[0].dump(),
              Json({{"storeID", 11}, {"channel", "CH_B"}, {"shippingProviderCode", "CR_2"}, {"shippingPackageCodes", {"PKG-106"}}})
                  .dump());
    EXPECT_TRUE(snackShown("The selected orders have been dispatched."));
    // The first fetch is the one made on opening, the second follows the save. A recorded request
    // only proves that the page asked, so the state has to be loaded too before the rows are read.
    ASSERT_TRUE(spinUntil([&] { return bodies("fetchUnicommerceAllShipment").size() == 2 && loaded(page); }));
    EXPECT_TRUE(page->cubit()->selection().empty());
    EXPECT_FALSE(page->bottomBar()->isVisible());
    int complete = 0;
    // Dispatched shipments carry the status COMPLETE: UPI-107 from the start, and the two just
    // saved.
    for (const auto& row : loaded(page)->items) complete += row.status == u"COMPLETE" ? 1 : 0;
    EXPECT_EQ(complete, 3) << "UPI-106 and UPI-110 are on the manifest now, beside UPI-107";
    // Counted again after the refetch, when a request from the second Enter would have had time to
    // arrive.
    EXPECT_EQ(office->requests("POST", "v1/merchant/3/selectedShipmentToManifest").size(), 1u) << "one manifest";
}

// Saved, then Select All on the list that came back: the shipments just
// dispatched are listed (a fetch filters nothing) but never chosen again, by
// Select All or by a tap.
TEST_F(MarketplacePagesTest, ManifestSelectAllAfterASaveNeverDispatchesAShipmentTwice) {
    UnicommerceManifestPage* page = openManifest();
    QTest::mouseClick(page->selectAllButton(), Qt::LeftButton);
    ASSERT_EQ(chosenPis(page), (QStringList{"UPI-101", "UPI-102"}));
    page->listView()->setFocus();
    QTest::keyClick(page->listView(), Qt::Key_Return);
    ASSERT_TRUE(dispatched(1));
    ASSERT_TRUE(spinUntil([&] { return bodies("fetchUnicommerceAllShipment").size() == 2 && loaded(page); }));
    ASSERT_EQ(shownPis(page).mid(0, 2), (QStringList{"UPI-101", "UPI-102"})) << "listed, dispatched";
    // The walk skips UPI-101 and UPI-102 without letting them decide the channel, takes UPI-103
    // (CH_B) and stops at UPI-104 (CH_A).
    QTest::mouseClick(page->selectAllButton(), Qt::LeftButton);
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-103"}) << "the dispatched ones are passed over";
    // UPI-101 also differs from the chosen UPI-103 in channel, but the message expected is the one
    // about dispatched shipments, so that rule has to speak before the channel rule.
    clickCard(page, 0);
    EXPECT_TRUE(snackShown(QString::fromLatin1(kManifestAlreadyDispatched)));
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-103"});
    page->listView()->setFocus();
    QTest::keyClick(page->listView(), Qt::Key_Return);
    ASSERT_TRUE(dispatched(2));
    // The second manifest holds only the new package; nothing from the first selection is carried
    // over.
    EXPECT_EQ(bodies("selectedShipmentToManifest")[1]["shippingPackageCodes"].dump(), R"(["PKG-103"])");
}

// A refusal keeps the selection for another try; Enter with nothing chosen
// sends nothing and says so.
TEST_F(MarketplacePagesTest, ManifestRefusedSaveKeepsTheSelectionAndAnEmptyOneSendsNothing) {
    UnicommerceManifestPage* page = openManifest();
    page->listView()->setFocus();
    // Key_Enter is the keypad's key, while the other tests press Key_Return, so both are covered
    // as the save key.
    QTest::keyClick(page->listView(), Qt::Key_Enter);
    EXPECT_TRUE(snackShown("No items selected"));
    EXPECT_TRUE(office->requests("POST", "v1/merchant/3/selectedShipmentToManifest").empty());

    // The refusal comes with HTTP 200 and "status": false in the body, so success cannot be judged
    // by the HTTP code alone.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/selectedShipmentToManifest", 200,
                                                   R"({"status":false,"message":"Courier <b>CR_1</b> is closed"})"));
    QTest::mouseClick(page->selectAllButton(), Qt::LeftButton);
    QTest::mouseClick(page->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(dispatched(1));
    // The tags are expected as literal characters: a message from the service is passed on without
    // being stripped or rewritten.
    EXPECT_TRUE(snackShown("Courier <b>CR_1</b> is closed")) << "the service's text as it came";
    EXPECT_EQ(chosenPis(page), (QStringList{"UPI-101", "UPI-102"}));
    EXPECT_TRUE(page->bottomBar()->isVisible());
    // The 1 is the fetch made on opening.
    EXPECT_EQ(bodies("fetchUnicommerceAllShipment").size(), 1u) << "no refetch after a refusal";
    office->clearFaults();
}

// A failed fetch shows the message and "Retry"; filters then work on the last
// good rows, and none after a first fetch that failed.
TEST_F(MarketplacePagesTest, ManifestFailedFetchOffersRetryAndFiltersTheLastGoodRows) {
    // Has to be in place before the page opens, because opening already fetches.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/fetchUnicommerceAllShipment=status:503")));
    UnicommerceManifestPage* page = openManifest();
    ASSERT_TRUE(std::holds_alternative<UnicommerceManifestError>(page->cubit()->state()));
    EXPECT_NE(shownChild<QPushButton>(page, QStringLiteral("manifestRetry")), nullptr);
    // Calls the cubit directly, with "All" standing for any channel and any courier. The error
    // gives way to a loaded state without rows, since no fetch has succeeded yet.
    page->cubit()->applyFilter("All", "All", UnicommerceManifestStatus::all);
    EXPECT_NE(shownChild<QLabel>(page, QStringLiteral("manifestNoData")), nullptr) << "no good rows yet";
    office->clearFaults();
    page->refresh();
    // The filter above already left a loaded state with no rows, so waiting for "loaded" alone
    // would end before the new answer is in.
    ASSERT_TRUE(spinUntil([page] { return loaded(page) && !loaded(page)->items.empty(); }));

    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/fetchUnicommerceAllShipment=status:503")));
    page->refresh();
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (retry = shownChild<QPushButton>(page, QStringLiteral("manifestRetry"))); }));
    EXPECT_FALSE(shownChild<QLabel>(page, QStringLiteral("manifestError"))->text().isEmpty());
    // Filtering has to stay possible in the error state; the rows come from the fetch that
    // succeeded before this failure.
    filterBy(page, {QStringLiteral("manifestStatusChip_dispatched")});
    EXPECT_EQ(shownPis(page), QStringList{"UPI-107"}) << "the last good rows";
    office->clearFaults();
    page->refresh();
    ASSERT_TRUE(spinUntil([&] { return (retry = shownChild<QPushButton>(page, QStringLiteral("manifestRetry"))) == nullptr; }));
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/fetchUnicommerceAllShipment=status:503")));
    page->refresh();
    ASSERT_TRUE(spinUntil([&] { return (retry = shownChild<QPushButton>(page, QStringLiteral("manifestRetry"))); }));
    // The fault goes before the click, so that the request sent by Retry is the one that succeeds.
    office->clearFaults();
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([page] { return loaded(page) != nullptr; }));
    // Ten rows and not just UPI-107: a new answer is shown whole, even though Dispatched was
    // applied earlier.
    EXPECT_EQ(shownPis(page).size(), 10);
}

// Raises the number of marketplace rows to 200 on top of the base options, so that more than 30
// shipments share one channel and courier. It is a class of its own because the exact lists in the
// other tests need the small set.
class MarketplaceManyRowsTest : public MarketplacePagesTest {
protected:
    backoffice_sim::BackOfficeOptions backOfficeOptions() const override {
        auto options = MarketplacePagesTest::backOfficeOptions();
        options.marketplaceRows = 200;
        return options;
    }
};

// At most 30 rows: select-all stops there, a 31st is refused, and once one
// leaves another may come in.
TEST_F(MarketplaceManyRowsTest, TheThirtyFirstShipmentIsRefused) {
    // Uses the cubit without a page, since the limit and its messages belong to the cubit.
    UnicommerceManifestCubit cubit;
    zt_testing::await(cubit.fetchManifest(marketplaceToday(), marketplaceToday()));
    // One channel, one courier and no dispatched rows, so the limit is the only rule left that can
    // refuse a row.
    cubit.applyFilter("CH_A", "CR_1", UnicommerceManifestStatus::invoice);
    // A copy, not a reference: the rows are used further down, after calls that may replace the
    // cubit's state.
    const auto rows = std::get<UnicommerceManifestLoaded>(cubit.state()).items;
    ASSERT_GT(rows.size(), 31u);
    cubit.selectAll(rows);
    // Select All takes the first 30 rows, indexes 0 to 29, and stops without an error; rows[30] is
    // the 31st.
    EXPECT_EQ(cubit.selection().size(), 30u);
    // toggleSelection returns the refusal text, or nullopt when the row was added or removed, so
    // callers can tell a refusal without comparing selections.
    EXPECT_EQ(cubit.toggleSelection(rows[30]), QString("You can't select more than 30 orders"));
    EXPECT_EQ(cubit.selection().size(), 30u);
    EXPECT_EQ(cubit.toggleSelection(rows[0]), std::nullopt) << "unselecting always works";
    EXPECT_EQ(cubit.toggleSelection(rows[30]), std::nullopt);
    // A newly chosen row goes to the end of the selection.
    EXPECT_EQ(cubit.selection().back().PINumber, rows[30].PINumber);
}

// Of two fetches out at once the rows shown are the later one's, whichever
// answer comes first; a dispatch's answer is never dropped.
TEST_F(MarketplacePagesTest, TheLaterOfTwoFetchesDecidesInBothHolders) {
    // The delay keeps the first request unanswered while the second is sent; otherwise the two
    // might not overlap.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/fetchUnicommerceAllShipment=delay:300")));
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/getReturnTrackerList=delay:300")));
    const QString older = QDate::currentDate().addDays(-2).toString(QStringLiteral("yyyy-MM-dd"));
    UnicommerceManifestCubit manifest;
    std::vector<QStringList> shown;
    // Records the rows of each loaded state, so an outdated answer that got through would leave an
    // extra entry even if the later one replaced it at once.
    QObject::connect(&manifest, &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* l = std::get_if<UnicommerceManifestLoaded>(&manifest.state())) shown.push_back(marketplacePis(l->items));
    });
    // Started without being awaited, so the next line runs while this fetch is still out. The
    // order of the two calls decides which one counts, not the dates they ask for.
    zt_logging::runGuarded(manifest.fetchManifest(older, older), "test");
    zt_logging::runGuarded(manifest.fetchManifest(marketplaceToday(), marketplaceToday()), "test");

    UnicommerceReturnCubit returns;
    std::vector<size_t> listed;
    QObject::connect(&returns, &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* l = std::get_if<UnicommerceReturnListLoaded>(&returns.state())) listed.push_back(l->items.size());
    });
    // The return type sits between the two dates in the argument list.
    returns.fetchReturnList(marketplaceToday(), "All", marketplaceToday());
    returns.fetchReturnList(marketplaceToday(), "RTO", marketplaceToday());
    ASSERT_TRUE(spinUntil([&] { return !shown.empty() && !listed.empty(); }));
    // Makes sure that both requests of each holder really reached the server; a fetch that was
    // dropped before sending would make the result below meaningless.
    ASSERT_TRUE(spinUntil([&] {
        return office->requests("POST", "v1/merchant/3/fetchUnicommerceAllShipment").size() == 2 &&
               office->requests("POST", "v1/merchant/3/getReturnTrackerList").size() == 2;
    }));
    // Both older answers are in by the time the second holder's later one is:
    // the server answers in the order asked.
    EXPECT_EQ(shown, (std::vector<QStringList>{{"UPI-101", "UPI-102", "UPI-103", "UPI-104", "UPI-105", "UPI-105", "UPI-106",
                                                "UPI-110", "UPI-107", "UPI-108"}}));
    // Size 2 stands for the RTO rows; the older "All" request would have given 4.
    EXPECT_EQ(listed, std::vector<size_t>{2u}) << "the RTO returns of today only";
    office->clearFaults();
}

// ---- the returns ----

// The summary asks once for today with "All"; a chip asks for its type and
// shows only rows of that type, whatever the answer holds.
TEST_F(MarketplacePagesTest, ReturnSummaryOpensOnTodayAndAChipShowsOnlyItsType) {
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        office->clearRequests();
        UnicommerceReturnOrdersPage* page = openReturns(width);
        const auto asked = bodies("getReturnTrackerList");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].dump(), Json({{"storeID", 11}, {"fromDate", marketplaceToday()}, {"toDate", marketplaceToday()},
                                         {"returnType", "All"}})
                                       .dump());
        EXPECT_EQ(page->filterKey(), "All");
        // The chosen chip is marked in its text, so the choice does not depend on colour alone.
        EXPECT_TRUE(shownChild<QPushButton>(page, QStringLiteral("returnFilterChip_All"))->text().startsWith(QStringLiteral("✓")));
        EXPECT_EQ(shownReturns(page), (QStringList{"UPI-201", "UPI-202", "UPI-203", "UPI-204"}));
        shoot(QStringLiteral("return_summary_%1.png").arg(width).toUtf8().constData());
    }
    // The loop's page variable is gone, but the page opened last is still the top route.
    UnicommerceReturnOrdersPage* page = qobject_cast<UnicommerceReturnOrdersPage*>(topContent());
    ASSERT_NE(page, nullptr);
    // The service answers every type for once.
    office->addFault(backoffice_sim::Fault::answer(
        "POST", "v1/merchant/*/getReturnTrackerList", 200,
        R"({"status":true,"message":[{"proformaInvoiceID":"X-1","returnType":"RTO"},)"
        R"({"proformaInvoiceID":"X-2","returnType":"customer_return"},{"proformaInvoiceID":"X-3"}]})"));
    // Of the three rows answered, X-1 is RTO, X-2 matches in lower case and X-3 has no type. Only
    // X-2 may show, so the page checks types itself, ignores case, and treats a missing type as no
    // match.
    QTest::mouseClick(shownChild<QPushButton>(page, QStringLiteral("returnFilterChip_CustomerReturn")), Qt::LeftButton);
    ASSERT_TRUE(returnsSettled(page));
    // The chip's name and the value sent differ: CustomerReturn on the page becomes
    // CUSTOMER_RETURN in the request.
    EXPECT_EQ(bodies("getReturnTrackerList").back()["returnType"], "CUSTOMER_RETURN");
    EXPECT_EQ(shownReturns(page), QStringList{"X-2"});
    office->clearFaults();
}

// The search narrows from its third character, by PI or order number in any
// case, and never asks the server.
TEST_F(MarketplacePagesTest, ReturnSearchNarrowsFromTheThirdCharacter) {
    UnicommerceReturnOrdersPage* page = openReturns();
    // Each entry is typed into the same field, one after another. The last one has to match
    // nothing, because the check for the "no data" label after the loop relies on it.
    const struct {
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"2", {"UPI-201", "UPI-202", "UPI-203", "UPI-204"}},
        {"20", {"UPI-201", "UPI-202", "UPI-203", "UPI-204"}},  // two characters filter nothing
        {"203", {"UPI-203"}},
        {"upi-2", {"UPI-201", "UPI-202", "UPI-203", "UPI-204"}},
        {"so-204", {"UPI-204"}},  // the order number, in another case
        {"UC-SO-202", {"UPI-202"}},
        {"zzz", {}},
    };
    QLineEdit* edit = page->searchField()->lineEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setFocus();
        // Selecting the old text and deleting it makes each entry start from an empty field.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        // Read without waiting, so the list has to follow the text while it is typed and not after
        // a pause.
        EXPECT_EQ(shownReturns(page), c.shown);
    }
    EXPECT_NE(shownChild<QLabel>(page, QStringLiteral("returnNoData")), nullptr);
    // Still only the request made on opening, after seven searches.
    EXPECT_EQ(bodies("getReturnTrackerList").size(), 1u);
}

// A failed fetch says why and keeps the rows; a reply without "message" is
// no rows, not a failure.
TEST_F(MarketplacePagesTest, ReturnSummaryKeepsItsRowsOnAFailureAndReadsNoListAsNoData) {
    UnicommerceReturnOrdersPage* page = openReturns();
    // Even with HTTP 500 the text shown is the "message" from the body.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/getReturnTrackerList", 500,
                                                   R"({"status":false,"message":"Return tracker unavailable"})"));
    QTest::mouseClick(shownChild<QPushButton>(page, QStringLiteral("returnFilterChip_RTO")), Qt::LeftButton);
    ASSERT_TRUE(returnsSettled(page));
    EXPECT_TRUE(snackShown("Return tracker unavailable"));
    // The page holds the 4 rows of the last good answer and shows the 2 that fit the new chip: a
    // failed fetch does not undo the choice of chip.
    EXPECT_EQ(page->heldRows().size(), 4u);
    EXPECT_EQ(shownReturns(page), (QStringList{"UPI-202", "UPI-204"})) << "the kept rows under the RTO chip";
    office->clearFaults();
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/getReturnTrackerList", 200, R"({"status":true})"));
    QTest::mouseClick(shownChild<QPushButton>(page, QStringLiteral("returnFilterChip_All")), Qt::LeftButton);
    ASSERT_TRUE(returnsSettled(page));
    // A missing list counts as an empty answer, so the rows kept through the failure are replaced
    // by none.
    EXPECT_TRUE(std::holds_alternative<UnicommerceReturnListLoaded>(page->cubit()->state()));
    EXPECT_NE(shownChild<QLabel>(page, QStringLiteral("returnNoData")), nullptr);
    office->clearFaults();
}

// The keyboard: Down from the search into the rows, Enter opens a return's
// details; a tap on its order id opens the order.
TEST_F(MarketplacePagesTest, ReturnRowsOpenTheirDetailsByKeyAndTheirOrderByTap) {
    UnicommerceReturnOrdersPage* page = openReturns();
    QLineEdit* edit = page->searchField()->lineEdit();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_TRUE(page->listView()->hasFocus());
    // Coming from the search field the first row is current, so one Down leads to the second,
    // UPI-202, whose order the request below names.
    QTest::keyClick(page->listView(), Qt::Key_Down);
    QTest::keyClick(page->listView(), Qt::Key_Return);
    UnicommerceReturnOrderDetailsPage* details = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (details = qobject_cast<UnicommerceReturnOrderDetailsPage*>(topContent())); }));
    ASSERT_TRUE(spinUntil([&] { return !bodies("getReturnTrackerDetail").empty(); }));
    // Details are asked for by order number alone, without the store id that the list request
    // carries.
    EXPECT_EQ(bodies("getReturnTrackerDetail").back().dump(), Json({{"orderID", "UC-SO-202"}}).dump());
    plainNavigator()->pop();
    ASSERT_TRUE(spinUntil([&] { return topContent() == page; }));

    const QModelIndex first = page->rowsModel()->index(0);
    // The delegate computes the link's place from the row's rectangle, the font, the row's data
    // and the label before the link. These have to be the values used when painting and hit
    // testing, or the click lands beside it.
    const QRectF link = UnicommerceReturnRowDelegate::orderLinkRect(page->listView()->visualRect(first), page->listView()->font(),
                                                                    *page->rowsModel()->rowAt(0), QStringLiteral("Order: "));
    ASSERT_FALSE(link.isEmpty());
    QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, link.center().toPoint());
    OrderDetailPage* order = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (order = qobject_cast<OrderDetailPage*>(topContent())); }));
    EXPECT_EQ(order->orderId(), "UC-SO-201");
}


// Which service each return operation reaches with the EasyEcom switch at 1
// and at 0, what a close sends, and that close and pickup hand the caller's
// lines back unchanged.
TEST_F(MarketplacePagesTest, ReturnOperationsFollowTheEasyEcomSwitch) {
    // The second line has another type and neither SKU nor quantity, to show what a close leaves
    // out while the caller still gets both lines back.
    std::vector<zt_core::UnicommerceCancellationOrderItem> lines(2);
    lines[0].productID = 101;
    lines[0].sku = QStringLiteral("SKU-TEA-1");
    lines[0].qty = 2;
    lines[0].returnType = QStringLiteral("CUSTOMER_RETURN");
    lines[1].productID = 102;
    lines[1].returnType = QStringLiteral("CUSTOMER_CANCELLATION");
    // With the switch at 1 a close sends items, and only the first line is among them, its
    // quantity written as 2.0 and the condition as its status. At 0 no items go out and the
    // condition is sent once for the whole order, as inventoryStatus.
    const struct {
        int easyEcom;
        const char* list;
        const char* close;
        const char* closeBody;
    } cases[] = {
        {1, "fetchAllEasyEcomCancellationOrder", "markReturn",
         R"({"storeID":11,"proformaInvoiceID":"UPI-201","returnType":"CUSTOMER_RETURN","items":[{"productID":101,"sku":"SKU-TEA-1","qty":2.0,"status":"BAD"}]})"},
        {0, "getReturnTrackerList", "markSaleOrderReturnedWithInventoryType",
         R"({"storeID":11,"proformaInvoiceID":"UPI-201","inventoryStatus":"BAD","returnType":"CUSTOMER_RETURN"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.easyEcom);
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableStoreEasyEcomIntegration"), c.easyEcom);
        // Needed for the counts per pass: each one expects a single request per operation.
        office->clearRequests();
        UnicommerceReturnCubit cubit;
        // Initial is ruled out too, since a new cubit has not started loading and would otherwise
        // count as settled.
        auto settled = [&cubit] {
            return spinUntil([&cubit] {
                return !std::holds_alternative<UnicommerceReturnLoading>(cubit.state()) &&
                       !std::holds_alternative<UnicommerceReturnInitial>(cubit.state());
            });
        };
        cubit.fetchReturnList(marketplaceToday(), "All", marketplaceToday());
        ASSERT_TRUE(settled());
        EXPECT_EQ(std::get<UnicommerceReturnListLoaded>(cubit.state()).items.size(), 4u);
        EXPECT_EQ(bodies(c.list).size(), 1u);
        cubit.fetchReturnDetail("UC-SO-201");
        ASSERT_TRUE(settled());
        EXPECT_EQ(std::get<UnicommerceReturnDetailLoaded>(cubit.state()).items.size(), 2u);
        cubit.fetchCancellationOrder("UPI-201");
        ASSERT_TRUE(settled());
        EXPECT_TRUE(std::holds_alternative<UnicommerceCancellationOrderLoaded>(cubit.state()));

        // The condition "BAD" is given twice, once for the order and once inside the item maps,
        // because the two services take it in different places.
        cubit.closeReturn(lines, "BAD", UnicommerceReturnFlow::returnItemMaps(lines, "BAD"), "UPI-201");
        ASSERT_TRUE(settled());
        const auto* closed = std::get_if<UnicommerceReturnActionSuccess>(&cubit.state());
        ASSERT_NE(closed, nullptr);
        EXPECT_EQ(closed->message, "Order closed successfully");
        ASSERT_EQ(closed->items.size(), 2u);
        // The second line is missing from what was sent but present in what comes back, so a page
        // can keep showing the complete order.
        EXPECT_EQ(closed->items[1].returnType, "CUSTOMER_CANCELLATION") << "the caller's lines, unchanged";
        ASSERT_EQ(bodies(c.close).size(), 1u);
        EXPECT_EQ(bodies(c.close)[0].dump(), c.closeBody);

        cubit.initiateReversePickup("UPI-201", lines);
        ASSERT_TRUE(settled());
        const auto* picked = std::get_if<UnicommerceReturnActionSuccess>(&cubit.state());
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->message, "Pickup initiated successfully");
        EXPECT_EQ(picked->items.size(), 2u);
        // These three endpoints serve both settings; only the list and the close change with the
        // switch.
        for (const char* same : {"getReturnTrackerDetail", "fetchUnicommerceCancellationOrder", "allocateCourierforReversePickup"}) {
            EXPECT_EQ(bodies(same).size(), 1u) << same;
        }
        // List, detail, cancellation order, close and pickup make 5, so no operation sends a
        // second request or reaches the other service as well.
        EXPECT_EQ(office->requests().size(), 5u);
    }
    // One document per pass. Clearing the recorded requests does not clear what the simulator has
    // stored, and both ways of closing end in the same collection.
    EXPECT_EQ(office->state().documents["marketplaceReturnClose"].size(), 2u);
    EXPECT_EQ(office->state().documents["marketplaceReversePickup"].size(), 2u);
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableStoreEasyEcomIntegration"), 0);
}

// The details: the return id of the first line and the PI number on top; a
// first line without a return id leaves the PI number alone; lines with keys
// missing still show, with empty texts and 0.
TEST_F(MarketplacePagesTest, ReturnDetailsShowTheirHeaderAndTolerateMissingKeys) {
    // The third order is one without any lines: it is answered as an empty list and not as a
    // failure, so the page reaches its loaded state and shows the "no data" label.
    const struct {
        const char* orderId;
        const char* pi;
        bool returnId;
        int tiles;
    } cases[] = {{"UC-SO-201", "UPI-201", true, 2}, {"UC-SO-204", "UPI-204", false, 2}, {"UC-SO-999", "", false, 0}};
    for (int width : {1280, 800}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(width) + " " + c.orderId);
            showScope({}, homeStandIn(), width, 800);
            zt_logging::runGuarded(UnicommerceReturnOrderDetailsPage::navigate(scope->findChild<QWidget*>("homeStandIn"),
                                                                               c.orderId, c.pi),
                                   "test");
            UnicommerceReturnOrderDetailsPage* page = nullptr;
            // Waits for the page to be on top and for its rows, since the page is pushed before
            // its answer arrives.
            ASSERT_TRUE(spinUntil([&] {
                page = qobject_cast<UnicommerceReturnOrderDetailsPage*>(topContent());
                return page && std::holds_alternative<UnicommerceReturnDetailLoaded>(page->cubit()->state());
            }));
            // Found with findChild and not shownChild, because the label exists even when it is
            // hidden, and being hidden is what one of the cases checks.
            auto* returnId = page->findChild<QLabel*>(QStringLiteral("returnDetailReturnId"));
            EXPECT_EQ(returnId->isVisible(), c.returnId);
            if (c.returnId) {
                EXPECT_EQ(returnId->text(), "Return ID: RET-201");
            }
            // The label stays visible with an empty PI number and then shows only its prefix.
            EXPECT_EQ(shownChild<QLabel>(page, QStringLiteral("returnDetailPiNumber"))->text(),
                      QStringLiteral("PI Number: ") + QLatin1String(c.pi));
            int tiles = 0;
            for (auto* tile : page->findChildren<QWidget*>(QStringLiteral("returnDetailTile"))) tiles += tile->isVisible() ? 1 : 0;
            EXPECT_EQ(tiles, c.tiles);
            EXPECT_EQ(shownChild<QLabel>(page, QStringLiteral("returnDetailNoData")) != nullptr, c.tiles == 0);
            if (std::string_view(c.orderId) == "UC-SO-204") {
                // The second line of this order has a SKU but lacks other keys; these are read as
                // 0 and empty texts instead of failing the whole list.
                const auto& bare = std::get<UnicommerceReturnDetailLoaded>(page->cubit()->state()).items[1];
                EXPECT_EQ(bare.ID, 0);
                EXPECT_EQ(bare.sku, "SKU-LID-5");
                EXPECT_TRUE(bare.returnID.isEmpty() && bare.lineItem.isEmpty() && bare.returnStatus.isEmpty());
            }
            if (std::string_view(c.orderId) != "UC-SO-999") {
                shoot(QStringLiteral("return_details_%1_%2.png").arg(c.orderId).arg(width).toUtf8().constData());
            }
        }
    }
}

// A failed detail fetch says why and offers "Retry", which asks again.
TEST_F(MarketplacePagesTest, ReturnDetailsFailureOffersRetry) {
    showScope({}, homeStandIn(), 800, 800);
    // Again a refusal inside an HTTP 200 answer, which has to lead to the failure view and not to
    // an empty list.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/getReturnTrackerDetail", 200,
                                                   R"({"status":false,"message":"Return not found"})"));
    zt_logging::runGuarded(UnicommerceReturnOrderDetailsPage::navigate(scope->findChild<QWidget*>("homeStandIn"), "UC-SO-201", "UPI-201"),
                           "test");
    QPushButton* retry = nullptr;
    ASSERT_TRUE(spinUntil([&] { return topContent() && (retry = shownChild<QPushButton>(topContent(), QStringLiteral("returnDetailRetry"))); }));
    EXPECT_TRUE(snackShown("Return not found"));
    // Cleared before the key is pressed, so the repeated request gets the real answer.
    office->clearFaults();
    EXPECT_TRUE(retry->hasFocus()) << "Enter or Space asks again";
    QTest::keyClick(retry, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([&] { return shownChild<QWidget>(topContent(), QStringLiteral("returnDetailTile")) != nullptr; }));
    // The refused request and the repeated one; a failure does not start another try by itself.
    EXPECT_EQ(bodies("getReturnTrackerDetail").size(), 2u);
}

// The home menu's two entries open the pages, each asking for today at once.
TEST_F(MarketplacePagesTest, TheHomeMenuEntriesOpenTheManifestAndTheReturnSummary) {
    showScope({}, homeStandIn(), 1280, 800);
    QWidget* home = scope->findChild<QWidget*>("homeStandIn");
    // Goes through the menu's own routing by name, so it covers the link from entry to page that
    // the other tests skip by pushing pages themselves.
    zt_logging::runGuarded(openHomeRoute(home, QStringLiteral("/unicommerce/manifest")), "test");
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<UnicommerceManifestPage*>(topContent()) != nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return bodies("fetchUnicommerceAllShipment").size() == 1; }));
    // Back to the home content first, so that the second entry opens from there and not on top of
    // the manifest.
    plainNavigator()->pop();
    zt_logging::runGuarded(openHomeRoute(home, QStringLiteral("/unicommerce/returns")), "test");
    ASSERT_TRUE(spinUntil([&] { return qobject_cast<UnicommerceReturnOrdersPage*>(topContent()) != nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return bodies("getReturnTrackerList").size() == 1; }));
    EXPECT_EQ(plainNavigator()->topRoute()->name(), "/unicommerce/returns");
}

// The filter by keyboard alone: Space on the app bar's filter opens the
// sheet on its first chip, Tab and Space choose, Space on "Apply" applies,
// and the cards have the keys again.
TEST_F(MarketplacePagesTest, ManifestFilterByKeyboardAlone) {
    UnicommerceManifestPage* page = openManifest(800);
    auto* filter = shownChild<QPushButton>(page, QStringLiteral("iconButton_filter"));
    filter->setFocus(Qt::TabFocusReason);
    QTest::keyClick(filter, Qt::Key_Space);
    ASSERT_TRUE(spinUntil([this] { return shownChild<QWidget>(scope, QStringLiteral("manifestFilterSheet")) != nullptr; }));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus starts on the chip of the status in force, which is Invoice on a new page.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "manifestStatusChip_invoice");
    // One chip lies between Invoice and All, hence two Tabs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "manifestStatusChip_all");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Tabs on until the wanted chip has the focus, whatever number of chips lies between. The
    // check inside stops the test when Tab no longer moves the focus, which would otherwise loop
    // without end.
    while (QApplication::focusWidget() && QApplication::focusWidget()->objectName() != u"manifestChannelChip_2") {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), before);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // CH_B
    while (QApplication::focusWidget() && QApplication::focusWidget()->objectName() != u"manifestFilterApply") {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), before);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(spinUntil([this] { return shownChild<QWidget>(scope, QStringLiteral("manifestFilterSheet")) == nullptr; }));
    EXPECT_EQ(shownPis(page), (QStringList{"UPI-103", "UPI-106", "UPI-110"}));
    // The focus has to return to the cards by itself once the sheet closes, or a keyboard user
    // would have to search for the list again.
    EXPECT_TRUE(page->listView()->hasFocus());
    // No arrow key is needed first: Space acts on the first card of the filtered list, UPI-103.
    QTest::keyClick(page->listView(), Qt::Key_Space);
    EXPECT_EQ(chosenPis(page), QStringList{"UPI-103"});
}

}  // namespace
