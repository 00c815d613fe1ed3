/*
 * Checks three settings pages, for HSN tax slabs, sales-order rules and receipt layouts, by
 * filling their SQLite tables, opening the page and comparing its widgets and its cubit's state
 * with the stored rows. Rows come either from a sync step that downloads them or, for generated
 * HSN codes, straight through the DAO. Loads finish on the event loop, so tests act, spin until
 * the cubit reaches the expected state, and read cards or rows after that. Read errors are
 * produced by renaming a table under an open page and renaming it back. Each test starts signed in
 * through the shared fixture, whose helpers the receipt fixture inherits.
 */
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/settings/hsn_mapping/hsn_mapping_page.h"
#include "rodi/app/ui/settings/receipt/receipt_configuration_page.h"
#include "rodi/app/ui/settings/sales_order_config/sales_order_config_view_page.h"
#include "use_cases_fixture.h"
#include "zt_database/daos/hsn_code_daos.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_sync/download/store_sync_steps.h"
#include "zt_sync/download/sync_steps.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"

using namespace rodi;

// The read-only settings viewers on a till synced from the simulator on
// loopback into a real SQLite file, driven by clicks and keys offscreen.
class SettingsViewersTest : public UseCaseTest {
protected:
    // The receipt fixture below adds no SetUp of its own, so its tests depend on this one for the
    // hooks and the signed-in user.
    void SetUp() override {
        UseCaseTest::SetUp();
        setRodiHooks();
        signIn(true);
    }

    // Starts the page's own navigation on a host of the given width and looks the page up by
    // object name. The navigation task is not awaited here, so the caller must check for null and
    // wait for the page's data itself.
    template <typename Page>
    Page* open(const char* name, int width, const std::function<QCoro::Task<QVariant>(QWidget*)>& navigate) {
        QWidget* host = saleHostPage(width, 800);
        zt_logging::runGuarded(navigate(host), QStringLiteral("SettingsViewersTest"));
        return shown<Page>(name);
    }
    // Waits until the cubit has left both initial and loading, because just after opening the load
    // may not have begun. Failure ends the wait as well as success, which the failing first page
    // test relies on.
    HsnMappingPage* openHsn(int width = 1280) {
        auto* page = open<HsnMappingPage>("hsnMappingPage", width, &HsnMappingPage::navigate);
        if (page) {
            zt_testing::spinUntil([&] { return page->cubit().state().status != HsnMappingStatus::loading &&
                                               page->cubit().state().status != HsnMappingStatus::initial; });
        }
        return page;
    }
    // Keys are added to what the field already holds: 85 followed by 1 gives 851. A caller that
    // wants a fresh text must empty the field first.
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // Types a search, waits for its pause and the load it starts.
    static void searchHsn(HsnMappingPage* page, const QString& text) {
        // Replaces the old text by select-all and Backspace, so the field changes through key
        // events as it would for a user. The ASSERT below leaves only this helper when it fails;
        // the calling test goes on.
        QLineEdit* field = page->searchField()->lineEdit();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        typeInto(field, text);
        // All three conditions are needed. The pause can be over while the load still runs, and a
        // status other than loading may still belong to the previous query. The cubit keeps the
        // query trimmed, hence the comparison with trimmed text.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            const auto& s = page->cubit().state();
            return !page->searchPending() && s.searchQuery == text.trimmed() && s.status != HsnMappingStatus::loading;
        }));
        QCoreApplication::processEvents();
    }
    // As a user drags to the end once the new cards are laid out.
    static void scrollToEnd(HsnMappingPage* page) {
        // The bar's maximum grows only once new cards are laid out, so it is read after the
        // settling time. Read earlier, it would be the old end of the list, and setting a value
        // the bar already has emits no change.
        QScrollBar* bar = page->list()->verticalScrollBar();
        settle(50);
        bar->setValue(bar->maximum());
    }
    // Keeps the order of the cards on the page, so the front is the first card; sort a copy before
    // looking for duplicates.
    static std::vector<qint64> cardCodes(HsnMappingPage* page) {
        std::vector<qint64> codes;
        for (auto* card : page->cards()) codes.push_back(card->code());
        return codes;
    }
    // Writes one slab for each code, numbered upwards from 1000, so the number of codes equals
    // count: 200 gives 1000 to 1199. The write is awaited, so a page opened afterwards finds the
    // rows.
    static void storeSlabCodes(int count) {
        std::vector<zt_core::HsnCodeTaxSlabMappingDTO> slabs;
        for (int i = 0; i < count; ++i) {
            zt_core::HsnCodeTaxSlabMappingDTO slab;
            slab.id = i + 1;
            slab.hsnCode = 1000 + i;
            slab.fromAmount = 0;
            slab.toAmount = 500;
            slab.taxRate = 5;
            slabs.push_back(slab);
        }
        zt_testing::await(use<zt_database::HsnCodeTaxSlabMappingDao>()->replaceAllFromNetwork(slabs));
    }
};

TEST_F(SettingsViewersTest, TheHsnSlabsOfTheDownloadReadCardByCardFiftyCodesAPage) {
    download<zt_sync::SyncHSNTaxSlab>();
    // Counts distinct codes, not rows, because a code may have several slabs and the page size is
    // in codes. 120 codes make pages of 50, 50 and 20.
    ASSERT_EQ(count("SELECT count(DISTINCT hsn_code) FROM hsn_code_tax_slab_mapping"), 120);
    // The slabs are in rupees whatever the store's currency.
    zt_widgets::sessionCurrencyHook() = [] { return QStringLiteral("AED"); };
    HsnMappingPage* page = openHsn(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 50u);
    EXPECT_EQ(cardCodes(page).front(), 6109) << "the download's order";
    HsnMappingCard* first = page->cards().front();
    EXPECT_EQ(visibleLabelTexts(first, "hsnCardTitle"), QStringList{"HSN Code: 6109"});
    // The first four cells are the first slab's from amount, to amount, tax rate and cess. The
    // rupee sign must appear although the session currency was just set to AED.
    EXPECT_EQ(visibleLabelTexts(first, "hsnSlabCell").mid(0, 4), QStringList({"₹0", "₹1000", "5%", "1%"}));
    EXPECT_EQ(visibleLabelTexts(page->cards()[4], "hsnSlabCell").at(3), "N/A") << "a code without cess";
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("hsnProgressRow"))->isVisibleTo(page));
    shoot("settings_hsn_mapping_1280.png");

    scrollToEnd(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cards().size() == 100; }));
    scrollToEnd(page);
    // The third page brings 20 codes, fewer than the 50 of a full page, and that ends the list. No
    // empty fourth page is asked for, so the page number stays at 3.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cubit().state().hasReachedMax; }));
    EXPECT_EQ(page->cards().size(), 120u);
    EXPECT_EQ(page->cubit().state().page, 3);
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("hsnProgressRow"))->isVisibleTo(page));
    std::vector<qint64> codes = cardCodes(page);
    // std::unique finds only neighbouring duplicates, so the codes are sorted first. Getting back
    // the end iterator means that nothing was dropped.
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(std::unique(codes.begin(), codes.end()), codes.end()) << "no code twice";

    // Part of a code, by keyboard; the typed wildcards match only themselves.
    searchHsn(page, QStringLiteral("12"));
    const std::vector<qint64> found = cardCodes(page);
    // 1201 has the 12 at its start and 8512 at its end, so the match is on any part of the code
    // and not only on a prefix.
    EXPECT_NE(std::find(found.begin(), found.end(), 1201), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), 8512), found.end());
    for (qint64 code : found) EXPECT_TRUE(QString::number(code).contains(QStringLiteral("12"))) << code;
    // Used as raw LIKE patterns, 1_0 would match any character in the middle, 44% would match
    // codes starting with 44, and % would match everything. Codes are digits only, so taken
    // literally none of the three can match.
    for (const char* text : {"1_0", "44%", "%"}) {
        SCOPED_TRACE(text);
        searchHsn(page, QString::fromLatin1(text));
        EXPECT_TRUE(page->cards().empty());
        EXPECT_TRUE(child<QLabel>(page, "hsnEmpty") != nullptr);
        EXPECT_EQ(child<QLabel>(page, "hsnEmpty")->text(), "No mappings found.");
    }
    shoot("settings_hsn_mapping_nothing_found.png");
    // The clear button empties the field and, after the pause, lists all again.
    page->searchField()->clearAction()->trigger();
    // The last search left a success state with no cards, so the status alone would not show that
    // the full list is back; the 50 cards of the first page do.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return !page->searchPending() && page->cubit().state().status == HsnMappingStatus::success &&
               page->cards().size() == 50;
    }));
    // The currency hook is reached through a free function and not through the fixture, so it is
    // put back by hand for the tests that follow.
    zt_widgets::sessionCurrencyHook() = nullptr;
}

TEST_F(SettingsViewersTest, ExactlyFiftyCodesAskForAnEmptySecondPageAndTheSearchWaitsForThePause) {
    storeSlabCodes(50);
    HsnMappingPage* page = openHsn(800);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cards().size(), 50u);
    // A full page does not tell whether more codes follow. With exactly 50 stored, the list stays
    // open until the next scroll asks for page 2, which comes back empty, closes the list and
    // still counts as a page.
    EXPECT_FALSE(page->cubit().state().hasReachedMax);
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("hsnProgressRow"))->isVisibleTo(page));
    shoot("settings_hsn_mapping_800.png");
    scrollToEnd(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cubit().state().hasReachedMax; }));
    EXPECT_EQ(page->cubit().state().page, 2);
    EXPECT_EQ(page->cards().size(), 50u);
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("hsnProgressRow"))->isVisibleTo(page));

    int loads = 0;
    // Counts state changes seen while the status is loading. It is connected after the scrolling
    // above, so only loads started by the typing below are counted.
    QObject::connect(&page->cubit(), &zt_core::StateNotifier::stateChanged, page, [&] {
        if (page->cubit().state().status == HsnMappingStatus::loading) ++loads;
    });
    // 85, then 851 before the pause ends: one search, for 851.
    QLineEdit* field = page->searchField()->lineEdit();
    typeInto(field, QStringLiteral("85"));
    typeInto(field, QStringLiteral("1"));
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return !page->searchPending() && page->cubit().state().status == HsnMappingStatus::success;
    }));
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(page->cubit().state().searchQuery, "851");
    // Typed and erased before the pause: the search in force stays, nothing reloads.
    typeInto(field, QStringLiteral("9"));
    QTest::keyClick(field, Qt::Key_Backspace);
    // When this pause ends the field reads 851 again, the same as the query in force. A reload
    // would raise loads to 2.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !page->searchPending(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(page->cubit().state().searchQuery, "851");
}

TEST_F(SettingsViewersTest, AFailingFirstPageOffersRetryAndAFailingLaterPageKeepsTheList) {
    storeSlabCodes(120);
    // Renaming the table makes the next read fail while its rows are kept, so renaming it back
    // restores all 120 codes. SQLite's error names the missing table, which is what the failure
    // text is searched for.
    sql("ALTER TABLE hsn_code_tax_slab_mapping RENAME TO hsn_slabs_away");
    HsnMappingPage* page = openHsn(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->cubit().state().status, HsnMappingStatus::failure);
    auto* text = child<QLabel>(page, "hsnFailureText");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->text().contains(QStringLiteral("hsn_code_tax_slab_mapping"))) << text->text().toStdString();
    shoot("settings_hsn_mapping_failure.png");
    sql("ALTER TABLE hsn_slabs_away RENAME TO hsn_code_tax_slab_mapping");
    click(page, "hsnRetry");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cards().size() == 50; }));

    sql("ALTER TABLE hsn_code_tax_slab_mapping RENAME TO hsn_slabs_away");
    // Called directly rather than by scrolling, so that its end can be awaited: a failed later
    // page leaves the status, cards and page number as they were, and there would be no change to
    // spin on.
    zt_testing::await(page->cubit().loadMore());
    QCoreApplication::processEvents();
    EXPECT_EQ(page->cubit().state().status, HsnMappingStatus::success);
    EXPECT_EQ(page->cards().size(), 50u);
    EXPECT_EQ(page->cubit().state().page, 1);
    // Back again, the next scroll asks the same page again.
    sql("ALTER TABLE hsn_slabs_away RENAME TO hsn_code_tax_slab_mapping");
    // Moves the bar off the end first, so that going to the maximum is a real change of value and
    // can trigger the load.
    page->list()->verticalScrollBar()->setValue(0);
    scrollToEnd(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cards().size() == 100; }));
}

// A page already out is not asked again, and a next page still out when a
// new search starts belongs to the old text: no state of the new search holds
// its codes.
TEST_F(SettingsViewersTest, APageOfAnEarlierSearchIsNotMergedIntoTheNewResults) {
    storeSlabCodes(200);
    // Uses the cubit without a page, so the test alone decides which calls overlap and no
    // scrolling or typing pause gets in between.
    HsnMappingCubit cubit(use<GetHsnMappingsUseCase>());
    zt_testing::await(cubit.loadInitial());
    ASSERT_EQ(cubit.state().mappings.size(), 50u);
    int pagesMerged = 0;
    bool newSearchLoading = false;
    QStringList strayCodes;
    // Connected after the first load, so pagesMerged counts only later successes under the empty
    // query.
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
        const auto& s = cubit.state();
        if (s.status == HsnMappingStatus::success && s.searchQuery.isEmpty()) ++pagesMerged;
        // From the new search's load on, every list holds its codes only.
        if (s.status == HsnMappingStatus::loading && !s.searchQuery.isEmpty()) newSearchLoading = true;
        // Lists seen before the new search reports loading are not judged, since they may rightly
        // still hold the codes of the old one.
        if (!newSearchLoading) return;
        for (const auto& [code, slabs] : s.mappings) {
            if (!QString::number(code).contains(s.searchQuery)) strayCodes << QString::number(code);
        }
    });
    // Both calls are made before either is awaited, so the second comes while the first page is
    // still out. One merge gives 50 + 50 = 100 codes at page 2; a second would have given 150 at
    // page 3.
    auto more = cubit.loadMore();
    auto again = cubit.loadMore();
    zt_testing::await(std::move(more));
    zt_testing::await(std::move(again));
    EXPECT_EQ(pagesMerged, 1);
    EXPECT_EQ(cubit.state().page, 2);
    EXPECT_EQ(cubit.state().mappings.size(), 100u);

    // Page 3 of the empty query is started before the search and awaited after it. By the time of
    // the checks its result has come in, so codes merged late would show up in strayCodes or in
    // the final list.
    auto third = cubit.loadMore();
    zt_testing::await(cubit.search(QStringLiteral("111")));
    zt_testing::await(std::move(third));
    EXPECT_TRUE(strayCodes.isEmpty()) << strayCodes.join(' ').toStdString();
    EXPECT_EQ(cubit.state().searchQuery, "111");
    EXPECT_EQ(cubit.state().page, 1);
    // Of 1000 to 1199 only 1110 to 1119 contain 111. Ten codes are fewer than a full page, so the
    // new search has also reached its end.
    ASSERT_EQ(cubit.state().mappings.size(), 10u) << "1110 to 1119 only";
    EXPECT_EQ(cubit.state().mappings[0].first, 1110);
    EXPECT_TRUE(cubit.state().hasReachedMax);
}

TEST_F(SettingsViewersTest, TheHsnRouteOpensTheViewer) {
    // Goes by path through the router, where the other tests call the page's navigate function, so
    // this one covers the route itself.
    showSignInRoot(1280, 800);
    rodiRouter()->go(QStringLiteral("/settings/hsn-mapping"));
    EXPECT_NE(shown<HsnMappingPage>("hsnMappingPage"), nullptr);
}

// ---- the sales-order configuration ----

namespace {

QStringList soCardLabels(SalesOrderConfigViewPage* page) {
    QStringList out;
    for (auto* card : page->eventCards()) out << card->property("eventLabel").toString();
    return out;
}

// The values come in the order of the card's child rows, so the expected lists depend on the field
// order within the card.
QStringList soValues(SoConfigEventCard* card) {
    QStringList out;
    for (auto* row : card->findChildren<SoConfigFieldRow*>()) out << row->valueText();
    return out;
}

}  // namespace

TEST_F(SettingsViewersTest, TheSalesRulesReadByServiceScopeAndEventAsTheEngineResolvesThem) {
    download<zt_sync::SyncSOSetting>();
    ASSERT_EQ(count("SELECT count(*) FROM sales_order_config_entity"), 4);
    auto* page = open<SalesOrderConfigViewPage>("salesOrderConfigViewPage", 1280, &SalesOrderConfigViewPage::navigate);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cubit().state().status == SoConfigViewStatus::loaded; }));
    QCoreApplication::processEvents();
    ASSERT_EQ(page->serviceChips().size(), 2u);
    EXPECT_TRUE(page->serviceChips()[0]->isSelectedLook());
    ASSERT_TRUE(page->scopeBox()->isVisibleTo(page)) << "a chain-wide and a store row";
    EXPECT_EQ(page->scopeBox()->itemText(0), "Chain (default)");
    EXPECT_EQ(page->scopeBox()->itemText(1), "Store #11");
    const QStringList orderEvents = soCardLabels(page);
    ASSERT_EQ(orderEvents.size(), 4) << orderEvents.join(", ").toStdString();

    // Enter on a focused card opens it; its fields show the resolved values.
    SoConfigEventCard* invoicing = page->eventCards()[2];
    // The key events are sent to the header, which is the part of the card that handles them.
    // Return is checked for opening and Space for closing.
    invoicing->header()->setFocus();
    QTest::keyClick(invoicing->header(), Qt::Key_Return);
    EXPECT_TRUE(invoicing->isExpanded());
    EXPECT_EQ(soValues(invoicing), QStringList({"Yes", "No", "Yes"}));
    shoot("settings_sales_config_1280.png");
    QTest::keyClick(invoicing->header(), Qt::Key_Space);
    EXPECT_FALSE(invoicing->isExpanded());

    // The quotation rules; the store's scope by the keyboard.
    QTest::mouseClick(page->serviceChips()[1], Qt::LeftButton);
    // The cubit's index can change before the page has redrawn, so the events are processed before
    // the chips and cards are read again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cubit().state().selectedServiceIndex == 1; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->serviceChips()[1]->isSelectedLook());
    EXPECT_FALSE(page->serviceChips()[0]->isSelectedLook());
    SoConfigEventCard* validity = page->eventCards().back();
    validity->setExpanded(true);
    EXPECT_EQ(soValues(validity), QStringList{"Not set"});
    page->scopeBox()->setFocus();
    // Down on the closed box moves from item 0, the chain, to item 1, Store #11, without opening
    // its list.
    QTest::keyClick(page->scopeBox(), Qt::Key_Down);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cubit().state().selectedScopeIndex == 1; }));
    QCoreApplication::processEvents();
    // The cards are fetched again after the scope change, since a rebuild replaces them and would
    // leave the old pointer dangling; a new card also has to be expanded anew. The same rule now
    // reads 15 for the store where the chain had it unset.
    validity = page->eventCards().back();
    validity->setExpanded(true);
    EXPECT_EQ(soValues(validity), QStringList{"15"});
    // The chip already shown changes nothing.
    const int builds = page->eventBuilds();
    // Besides the unchanged build count, the store scope must survive: choosing the service
    // already shown may not send the user back to the chain.
    QTest::mouseClick(page->serviceChips()[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->eventBuilds(), builds);
    EXPECT_EQ(page->cubit().state().selectedScopeIndex, 1);
    shoot("settings_sales_config_quotation.png");

    auto* narrow = open<SalesOrderConfigViewPage>("salesOrderConfigViewPage", 800, &SalesOrderConfigViewPage::navigate);
    ASSERT_NE(narrow, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return narrow->cubit().state().status == SoConfigViewStatus::loaded; }));
    narrow->eventCards().front()->setExpanded(true);
    shoot("settings_sales_config_800.png");
}

// ---- the receipt configuration ----

namespace {

// Builds a layout in the form the simulator serves, with flags as 1 or 0. The footer of three
// spaces is there for the blank case, and exactly four flags are on, which the search for enabled
// counts on.
zt_core::Json receiptLayout(int id, const char* header) {
    zt_core::Json layout{{"ID", id}, {"header", header}, {"footer", "   "}, {"taxNumberLabel", "GSTIN"},
                         {"qrcode", "orderID"}, {"imageLocationOriginal", ""}};
    for (const char* on : {"showQrCode", "showStoreName", "printInvoiceQRCode", "showTaxSummary"}) layout[on] = 1;
    for (const char* off : {"showBarcode", "printZatcaQrCode"}) layout[off] = 0;
    return layout;
}

}  // namespace

class ReceiptViewerTest : public SettingsViewersTest {
protected:
    // The state is a variant, so the wait ends on any alternative but loading, be it data, no data
    // or an error. The body may therefore be null, and the events are processed to let the page
    // catch up with the state.
    ReceiptConfigurationPage* openReceipt(int width) {
        auto* page = open<ReceiptConfigurationPage>("receiptConfigurationPage", width, &ReceiptConfigurationPage::navigate);
        if (page) zt_testing::spinUntil([&] { return !std::holds_alternative<ReceiptSettingsLoading>(page->cubit().state()); });
        QCoreApplication::processEvents();
        return page;
    }
    // Needs a page with a body. findChildren also returns hidden widgets, so the search has to
    // take rows that do not match out of the tree; merely hiding them would leave their labels in
    // this list.
    static QStringList rowLabels(ReceiptConfigurationPage* page) {
        QStringList out;
        for (auto* row : page->body()->rows()->findChildren<QWidget*>(QStringLiteral("receiptSettingRow"))) {
            out << row->property("label").toString();
        }
        return out;
    }
    // Only stores the path. A page that is already open shows the new logo after a refresh.
    static void setLogo(const QString& path) {
        use<zt_core::AppPreference>()->putString(QStringLiteral("ChainReceiptImagePath"), path);
    }
    // Each test gets its own fixture object and so its own directory, which is deleted together
    // with its files when the test ends.
    QTemporaryDir files;
};

TEST_F(ReceiptViewerTest, TheFirstStoredLayoutReadsInFiveGroupsWithItsLogoAndTheSearch) {
    // Layout 2 is sent before layout 1, so a page that took the first one received would show
    // Second instead of the header checked below.
    office->state().receiptSettings = zt_core::Json::array({receiptLayout(2, "Second"), receiptLayout(1, "<b>Welcome</b>")});
    download<zt_sync::SyncReceiptSetting>();
    ASSERT_EQ(count("SELECT count(*) FROM receipt_entity"), 2);
    QImage logo(240, 80, QImage::Format_RGB32);
    logo.fill(QColor(0x1565C0));
    const QString logoFile = files.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(logoFile));
    // The stored path carries a version suffix that is not part of the file name; the banner must
    // drop it to find the file, as the check on shownFile shows.
    setLogo(logoFile + QStringLiteral("?v=2"));

    ReceiptConfigurationPage* page = openReceipt(1280);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->body(), nullptr);
    // Each entry is a group's title and its number of rows, 66 in all, far more than the 12 keys
    // that receiptLayout fills.
    EXPECT_EQ(page->body()->rows()->shownGroups(),
              QStringList({"Labels:10", "Display Flags:14", "Header / Footer / Codes:5", "Print Options:34",
                           "Bottom Print Options:3"}));
    EXPECT_TRUE(page->body()->banner()->showsLogo());
    EXPECT_EQ(page->body()->banner()->shownFile(), logoFile);
    // The first row by id, its texts as plain text; blanks show "—".
    QWidget* header = nullptr;
    for (auto* row : page->body()->findChildren<QWidget*>(QStringLiteral("receiptSettingRow"))) {
        if (row->property("label").toString() == QLatin1String("Header")) header = row;
        if (row->property("label").toString() == QLatin1String("Footer")) {
            EXPECT_EQ(row->property("value").toString(), "—");
        }
    }
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("value").toString(), "<b>Welcome</b>");
    // Left to detect the format itself, a QLabel would take the stored tags for rich text and show
    // a bold Welcome without them.
    EXPECT_EQ(child<QLabel>(header, QStringLiteral("receiptSettingValue"))->textFormat(), Qt::PlainText);
    shoot("settings_receipt_1280.png");

    QLineEdit* search = page->body()->searchField()->lineEdit();
    // None of the four expected labels contains this word, so the search also looks at the shown
    // values. The rows are read right after the typing, as this field filters at once and has no
    // pause like the HSN search.
    typeInto(search, QStringLiteral("enabled"));
    EXPECT_EQ(rowLabels(page), QStringList({"Show QR Code", "Show Store Name", "Show Tax Summary", "Print Invoice QR Code"}));
    search->clear();
    typeInto(search, QStringLiteral("qr"));
    const QStringList qr = rowLabels(page);
    search->clear();
    // Spaces around the text and capital letters make no difference: the rows must equal those
    // found for the plain lower-case text.
    typeInto(search, QStringLiteral("  QR  "));
    EXPECT_EQ(rowLabels(page), qr);
    EXPECT_EQ(qr.size(), 7);
    search->clear();
    typeInto(search, QStringLiteral("nothing like it"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rowLabels(page).isEmpty());
    EXPECT_NE(child<QLabel>(page, QStringLiteral("receiptNoMatch")), nullptr);
    EXPECT_TRUE(page->body()->banner()->isVisible()) << "the logo stays";
    shoot("settings_receipt_no_match.png");

    // Refresh reads again and starts with an empty search.
    click(page, "receiptRefresh");
    // The body is asked for anew on each turn and may be null during the reload. The search
    // pointer taken above belongs to the body before the refresh and is not used from here on.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->body() && page->body()->query().isEmpty() &&
                                                   page->body()->searchField()->lineEdit()->text().isEmpty(); }));
    EXPECT_EQ(page->body()->rows()->shownGroups().size(), 5);
}

TEST_F(ReceiptViewerTest, NoLayoutAReadErrorAndUnusableLogosSayWhatTheyAre) {
    ReceiptConfigurationPage* page = openReceipt(800);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->messageText(), "No Data Available");
    shoot("settings_receipt_800_empty.png");

    office->state().receiptSettings = zt_core::Json::array({receiptLayout(1, "Hello")});
    download<zt_sync::SyncReceiptSetting>();
    const QString empty = files.filePath(QStringLiteral("empty.webp"));
    // Opening for writing creates a file of zero bytes, and the temporary QFile closes it at the
    // end of the statement.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString notImage = files.filePath(QStringLiteral("script.png"));
    {
        // The inner block closes the file, so its text is on disk before the page reads it. The
        // name ends in .png but the content is no picture, so the extension cannot decide.
        QFile f(notImage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho not a picture\n");
    }
    // The cases include a file without content, text under a picture's name and a path with no
    // file behind it. In each the layout itself must still be shown, with the placeholder in place
    // of the logo.
    for (const QString& stored : {empty, notImage, files.filePath(QStringLiteral("missing.png")), QString()}) {
        SCOPED_TRACE(stored.toStdString());
        setLogo(stored);
        click(page, "receiptRefresh");
        ASSERT_TRUE(zt_testing::spinUntil([&] { return page->body() != nullptr; }));
        EXPECT_FALSE(page->body()->banner()->showsLogo());
        EXPECT_NE(child<QWidget>(page->body(), QStringLiteral("receiptLogoPlaceholder")), nullptr);
    }
    shoot("settings_receipt_800.png");

    sql("ALTER TABLE receipt_entity RENAME TO receipt_away");
    click(page, "receiptRefresh");
    // The page had a body until now, so this also checks that a failed refresh replaces the layout
    // with the error message, which names the missing table.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<ReceiptSettingsError>(page->cubit().state()); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->messageText().startsWith(QStringLiteral("Error: "))) << page->messageText().toStdString();
    EXPECT_TRUE(page->messageText().contains(QStringLiteral("receipt_entity")));
    sql("ALTER TABLE receipt_away RENAME TO receipt_entity");
}
