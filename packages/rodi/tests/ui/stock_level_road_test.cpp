/*
 * Follows the stock figures from the request to the screen, the CSV file and the printed slip. A
 * test pushes a page, sends it keys and clicks, and reads the widgets, the request bodies the
 * simulated office recorded, the files handed to the platform and the bytes the loopback printer
 * received. Answers and delayed searches arrive through the event loop, so such a step is followed
 * by spinUntil before its result is read. Requests add up over a test, so a step that must send
 * nothing is checked by an unchanged count. The user id set in the session decides which rights
 * apply, and with them the cost column and the choice of store.
 */
#include <cmath>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "recording_platform_files.h"
#include "rodi/app/ui/inventory/stock_sheets/stock_sheets_ui.h"
#include "rodi/app/ui/report/report_filter_sheet.h"
#include "rodi/app/ui/report/report_footer.h"
#include "rodi/app/ui/report/stock_level/stock_level_page.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "use_cases_fixture.h"
#include "zt_data_source/repository/store_repositories.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/excel_table_view.h"

using namespace rodi;

namespace {

// A file that cannot be opened gives an empty list, so the caller's size check fails instead of an
// index. The final line break adds no entry. The split knows nothing of quotes, so a line break
// inside a field would count as a new line.
QStringList csvLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Reads the tooltips, which carry the heading's text even where a narrow column might not show all
// of it.
QStringList headerTexts(zt_widgets::ExcelTableView* table) {
    QStringList out;
    for (auto* cell : table->findChildren<QWidget*>(QStringLiteral("excelHeaderCell"))) out << cell->toolTip();
    return out;
}

}  // namespace

// The stock level report and the stock sheets as a cashier and a manager
// meet them: real pages offscreen over the simulator on loopback and a real
// SQLite file, driven by keys and clicks.
class StockLevelRoadTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        // The platform files below are rooted in this folder, so the test stops here when it could
        // not be created.
        ASSERT_TRUE(folder.isValid());
        platform = std::make_shared<RecordingPlatformFiles>(folder.path());
        QDir(folder.path()).mkpath(QStringLiteral("Downloads"));
        QDir(folder.path()).mkpath(QStringLiteral("tmp"));
        zt_core::PlatformFiles::install(platform);
        // Only the title of each message is kept. A test that expects the same title twice has to
        // clear the list in between.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int) { snacks << title; };
        storeSessionRecords();
        // Fills the local category and brand tables from the simulator.
        download<zt_sync::SyncCategory>();
        download<zt_sync::SyncBrand>();
        // The restaurant's row beside the retail store's, as the store list shows them.
        const auto stores = zt_core::CoreDependencyInjection::inject<zt_data_source::StoreRepository>();
        // With this row the local table holds stores 11 and 12, which the tests of the store
        // filter need.
        for (const auto& row : zt_testing::await(stores->getStoreFromNetwork(12)).data) {
            zt_testing::await(stores->insertStore(row));
        }
        // Both rights in the table, granted to the Admin (1) alone.
        storeGrantedPermission(2, QStringLiteral("SHOW_COST_PRICE"));
        storeGrantedPermission(3, QStringLiteral("ACCESS_ALL_LOCATION_STOCK_LEVEL"));
    }
    void TearDown() override {
        // The platform object points into this test's folder, so it is taken out before the
        // fixture goes.
        zt_core::PlatformFiles::install(nullptr);
        UseCaseTest::TearDown();
    }
    // Pushes an empty page without margins, so the widget put into it gets the full width. The
    // width matters: the tests find the table at 1280 and cards at 800.
    QWidget* host(int width, int height = 800) {
        showScope({}, homeStandIn(), width, height);
        auto* nav = scope->findChild<zt_core::Navigator*>();
        auto* page = new QWidget;
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        nav->pushPage(page, QStringLiteral("/reports/host"));
        // A widget gets the keyboard focus only in the active window, and the tests drive the
        // lists and fields by keys.
        QApplication::setActiveWindow(scope);
        QCoreApplication::processEvents();
        return page;
    }
    // Returns before the first answer has arrived. The caller must wait for the table, the cards
    // or a message before it reads rows.
    StockLevelPage* openReport(int width) {
        QWidget* page = host(width);
        auto* report = StockLevelPage::withOwnHolders(page);
        page->layout()->addWidget(report);
        return report;
    }
    // The bodies of all requests so far to one endpoint of merchant 3, so index 1 is the second
    // request of the test. Nothing is ever taken off this list.
    std::vector<zt_core::Json> bodies(const char* endpoint) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + endpoint)) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // A page can hold more than one label of this name, so the first visible one counts. No
    // visible message gives an empty string.
    QString message(QWidget* page) const {
        for (auto* label : page->findChildren<QLabel*>(QStringLiteral("reportMessage"))) {
            if (label->isVisible()) return label->text();
        }
        return {};
    }
    // Replaces the text by real key events, so the field reacts as it does to a user. An empty
    // text just clears it. The list follows after a pause, so the caller waits, and it sets
    // lastQuery itself.
    void type(QWidget* page, const QString& text) {
        auto* edit = page->findChild<zt_widgets::SearchField*>()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QCoreApplication::processEvents();
    }
    // A table that exists but is hidden counts as none, so waiting for a non-null result means
    // waiting until rows are on screen.
    zt_widgets::ExcelTableView* table(QWidget* page) const {
        auto* t = page->findChild<zt_widgets::ExcelTableView*>("stockLevelTable");
        return t && t->isVisible() ? t : nullptr;
    }
    // The names come from the filter function and not from the widgets. Call it only while a
    // result is loaded, since it dereferences rowsOf without a check.
    QStringList firstColumn(StockLevelPage* report) const {
        QStringList out;
        for (const auto* row : *rowsOf(report)) out << row->productName;
        return out;
    }
    // Runs the page's own filter over the loaded rows with the current filter state and lastQuery.
    // It gives null while the state is not a result. The returned list is overwritten by the next
    // call, and its pointers lead into the loaded rows, which the next fetch replaces.
    const std::vector<const zt_core::StockLevelItem*>* rowsOf(StockLevelPage* report) const {
        const auto* result = std::get_if<StockLevelResult>(&report->level()->state());
        if (!result) return nullptr;
        memoRows = getFilteredData(*result->rows, StockLevelQuery::of(report->filters()->state(), lastQuery));
        return &memoRows;
    }
    // Picks a filter value by keys, both positions counted from 0. For group 4 and value 0 it goes
    // to the first group, presses Down four times, then presses Return on the first value. The
    // value list is touched only after the group is reached, because it belongs to the group
    // chosen.
    void choose(ReportFilterSheet* sheet, int group, int value) {
        sheet->groupList()->setFocus();
        sheet->groupList()->setCurrentRow(0);
        for (int i = 0; i < group; ++i) QTest::keyClick(sheet->groupList(), Qt::Key_Down);
        sheet->valueList()->setFocus();
        sheet->valueList()->setCurrentRow(0);
        for (int i = 0; i < value; ++i) QTest::keyClick(sheet->valueList(), Qt::Key_Down);
        QTest::keyClick(sheet->valueList(), Qt::Key_Return);
    }
    // Counts visible sheets only, so one that still exists but is hidden is not taken for an open
    // one.
    template <typename Sheet>
    std::vector<Sheet*> sheetsShown() const {
        std::vector<Sheet*> out;
        for (auto* s : scope->findChildren<Sheet*>()) {
            if (s->isVisible()) out.push_back(s);
        }
        return out;
    }
    // Declared before the platform object, so it is destroyed after it and the directory lasts as
    // long as its user.
    QTemporaryDir folder;
    std::shared_ptr<RecordingPlatformFiles> platform;
    QStringList snacks;
    // The search text as rowsOf must see it. It is kept by hand and has to match what was typed
    // into the field, otherwise rowsOf filters differently from the page.
    QString lastQuery;
    // Mutable because the const rowsOf stores its result here and returns a pointer to it.
    mutable std::vector<const zt_core::StockLevelItem*> memoRows;
};

// Runs as the fixture's own user, Anna, who holds neither right: no cost column and no change of
// store. The stock requests go from one on opening to two after Apply, and stay at two when the
// other store is refused.
TEST_F(StockLevelRoadTest, ACashierReadsFiltersExportsAndOpensTheSheetsAt1280) {
    StockLevelPage* report = openReport(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));
    // Leaves time for a second request to appear, so the count of one below means that opening the
    // page fetches once.
    zt_testing::spinFor(50);
    const auto sent = bodies("inventoryLevel");
    ASSERT_EQ(sent.size(), 1u);
    // The whole text is compared, so an additional field or a store id sent as a number would
    // fail.
    EXPECT_EQ(sent[0].dump(), R"({"sourceID":"11","sourceType":"STORE"})");
    EXPECT_FALSE(report->showsCostPrice()) << "Anna does not hold SHOW_COST_PRICE";
    const QStringList headers = headerTexts(table(report));
    for (const char* h : {"Product Name", "SKU", "Barcode", "Stock Level", "Category", "Brand", "Actions"}) {
        EXPECT_TRUE(headers.contains(h)) << h << " in " << headers.join('|').toStdString();
    }
    EXPECT_FALSE(headers.contains("Stock Cost"));
    EXPECT_EQ(report->action("mail"), nullptr) << "the mail option has no action and is not offered";
    // The first demo row's stock carries three quarters: the table shows it cut.
    const zt_core::StockLevelItem firstRow = *rowsOf(report)->front();  // a copy: a fetch replaces the rows
    const auto* first = &firstRow;
    // Stock Level is the fourth heading but column 2 here: the body's model starts after the
    // product name. The cast cuts toward zero, so 12.75 reads 12 and -0.75 reads 0.
    EXPECT_EQ(table(report)->bodyTable()->model()->index(0, 2).data().toString(),
              QString::number(static_cast<qint64>(first->inventory)));
    expectLabelsWhole(report, "the stock table");
    shoot("stock_level_table_1280.png");

    // A search in capitals finds lower-case names after the pause; never a SKU.
    const QString word = first->productName.section(' ', 0, 0);
    // Lower case although capitals are typed, since the filter function is given the query in
    // lower case.
    lastQuery = word.toLower();
    type(report, word.toUpper());
    // Loading the rows is the first computation of the filtered list and the search after its
    // pause the second; before that the old rows are still shown.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->memo().computations() >= 2; }));
    for (const QString& name : firstColumn(report)) EXPECT_TRUE(name.contains(word, Qt::CaseInsensitive)) << name.toStdString();
    lastQuery = "sku-1";
    type(report, "SKU-1");
    // This message belongs to a search without hits. A report that has no rows at all says "No
    // Data Available" instead.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report) == "No matching products"; }));
    auto* footer = report->findChild<ReportFooter*>("reportFooter");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->rangeLabel()->text().endsWith("of 0")) << footer->rangeLabel()->text().toStdString();
    lastQuery.clear();
    type(report, "");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));

    // Another store without the location right: refused in the sheet, and a
    // fetch asked for it is refused too; Apply fetches the own store again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !report->filters()->state().isLoading; }));
    // The task is started and not awaited, because the test has to work on the sheet while it is
    // open.
    zt_logging::runGuarded(report->openFilter(), "test");
    auto* sheet = shown<ReportFilterSheet>("reportFilterSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_GE(report->filters()->state().stores.size(), 2u) << "both demo stores are in the local table";
    // The position of the store that is not 11, whatever order the table returns: 1 for the order
    // 11, 12 and 0 for 12, 11.
    const int other = report->filters()->state().stores[0].id == 11 ? 1 : 0;
    choose(sheet, 0, other);
    EXPECT_TRUE(snacks.contains("You are not authorized to change location"));
    EXPECT_EQ(report->filters()->state().selectedStore->id, 11);
    shoot("stock_level_filter_1280.png");
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("inventoryLevel").size() == 2; }));
    EXPECT_EQ(bodies("inventoryLevel")[1]["sourceID"], "11");
    // The refusal in the sheet left the same title, which would satisfy the next check on its own.
    snacks.clear();
    // Calls the fetch directly, past the sheet, to show that the right is checked there as well.
    report->loadStockData("12");
    EXPECT_TRUE(snacks.contains("You are not authorized to change location"));
    zt_testing::spinFor(50);
    EXPECT_EQ(bodies("inventoryLevel").size(), 2u) << "no request for the other store";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));

    // The export: every filtered row, six columns without cost, numbers as numbers.
    report->exportCsv();
    // The export counts as finished once the file has been handed to the platform for opening.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !platform->openedFiles.isEmpty(); }));
    const QString file = platform->openedFiles.front();
    EXPECT_TRUE(QRegularExpression("^stock_level_report_\\d{8}_\\d{6}\\.csv$").match(QFileInfo(file).fileName()).hasMatch())
            << file.toStdString();
    const QStringList lines = csvLines(file);
    // One heading and one line for each product of the simulator, so the export is not limited to
    // the rows of the page on screen.
    ASSERT_EQ(lines.size(), 1 + office->state().data.productCount());
    EXPECT_EQ(lines[0], "Product Name,SKU,Barcode,Stock Level,Category,Brand");
    // Splitting at commas works here only as long as the three fields before the stock contain
    // none.
    EXPECT_EQ(lines[1].split(',')[3], QString::number(static_cast<qint64>(first->inventory))) << lines[1].toStdString();

    // "View Other Stores" of the first row: the whole product, no variant.
    const qint64 product = first->productId;
    QPushButton* stores = nullptr;
    // The first visible button is taken as that of the first row; the register key checked below,
    // which carries the product's id, confirms it.
    for (auto* b : report->findChildren<QPushButton*>("viewOtherStores")) {
        if (b->isVisible()) {
            stores = b;
            break;
        }
    }
    ASSERT_NE(stores, nullptr);
    QTest::mouseClick(stores, Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetsShown<StoreInventorySheet>().size() == 1; }));
    auto* storeSheet = sheetsShown<StoreInventorySheet>().front();
    // The sheet appears before its answer does, so its two rows need a wait of their own.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return storeSheet->findChildren<QWidget*>("storeRow").size() == 2; }));
    const auto asked = bodies("getStoreBatchVariantInventory");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(asked[0].contains("batchVariantID"));
    EXPECT_EQ(asked[0]["userName"], "Anna");
    // The register key is made of the product and the variant, with an underscore for the whole
    // product: product 42 gives "store:42:_", and its variant 9001 gives "store:42:9001".
    EXPECT_TRUE(OpenSheetRegister::contains(QStringLiteral("store:%1:_").arg(product)));
    EXPECT_EQ(storeSheet->findChild<QLabel*>("contextPill"), nullptr);
    QStringList chips;
    for (auto* chip : storeSheet->findChildren<QLabel*>("stockChip")) chips << chip->text();
    EXPECT_EQ(chips.last(), "7") << "the restaurant's stock sent as the text 7";
    expectLabelsWhole(storeSheet, "the store sheet");
    shoot("stock_level_store_sheet_1280.png");
    // A second tap while it is open opens nothing.
    QTest::mouseClick(stores, Qt::LeftButton);
    zt_testing::spinFor(50);
    EXPECT_EQ(sheetsShown<StoreInventorySheet>().size(), 1u);
    zt_core::AppNavigator::pop(storeSheet);
    // The key is released through the event loop after the pop, so it is waited for and not
    // checked at once.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !OpenSheetRegister::contains(QStringLiteral("store:%1:_").arg(product)); }));
}

TEST_F(StockLevelRoadTest, TheProductGroupSheetByKeysItsSearchAndItsVariants) {
    QWidget* page = host(1280);
    // Product 1: the first sized family of the demo catalogue.
    auto* opener = new QPushButton("open", page);
    page->layout()->addWidget(opener);
    bool firstDone = false;
    // The task ends only when the sheet is closed. The name holds an HTML entity, which the title
    // must show as a plain "&".
    auto first = showProductGroupSideSheet(opener, 1, "Tea &amp; Coffee");
    // The lambda takes its values as parameters and not as captures. Parameters live in the
    // coroutine's frame, while captures belong to the lambda object, which is gone at the end of
    // this statement, long before the sheet closes.
    [](QCoro::Task<void> t, bool* done) -> QCoro::Task<void> {
        co_await std::move(t);
        *done = true;
    }(std::move(first), &firstDone);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetsShown<ProductGroupSheet>().size() == 1; }));
    auto* sheet = sheetsShown<ProductGroupSheet>().front();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChildren<QWidget*>("variantRow").size() == 6; }));
    EXPECT_EQ(sheet->findChild<QLabel*>("sheetTitle")->text(), "Tea & Coffee");
    // The first word of the badge is cut off before comparing, so whatever stands in front of the
    // count does not matter.
    EXPECT_EQ(sheet->findChild<QLabel*>("countBadge")->text().section(' ', 1), "6 variants");
    // A second open for product 42's key while shown completes at once.
    bool secondDone = false;
    [](QWidget* at, bool* done) -> QCoro::Task<void> {
        co_await showProductGroupSideSheet(at, 1, "again");
        *done = true;
    }(opener, &secondDone);
    // Checked without turning the event loop: the key "group:1" is taken, so the second call has
    // nothing to wait for and ends within the call.
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(sheetsShown<ProductGroupSheet>().size(), 1u);
    QStringList names, chips;
    for (auto* n : sheet->findChildren<QLabel*>("variantName")) names << n->text();
    for (auto* c : sheet->findChildren<QLabel*>("stockChip")) chips << c->text();
    // The last three of the six chips. The amounts arrive as text and only a whole number is read,
    // so "7" gives 7 while "7.5" falls back to 0; -3 keeps its sign.
    EXPECT_EQ(chips.mid(3), (QStringList{"7", "0", "-3"})) << "\"7\" reads 7, \"7.5\" reads 0";
    EXPECT_EQ(names.last(), "Variant #19") << "a variant without names is named by its id";
    // Index 4 is the second of the three chips above, the one that reads 0.
    const auto chipStyle = sheet->findChildren<QLabel*>("stockChip")[4]->styleSheet();
    EXPECT_TRUE(chipStyle.contains("#CC5555")) << "0 is red";
    expectLabelsWhole(sheet, "the product group sheet");
    shoot("stock_level_group_sheet_1280.png");

    // The search field: the first character shows the clear button, the
    // button brings the whole list back and hides itself.
    auto* field = sheet->findChild<SheetSearchField*>();
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->clearButton()->isVisible());
    field->edit()->setFocus();
    QTest::keyClicks(field->edit(), "L");
    // Checked right after the first key: the button does not wait for the pause of the search,
    // unlike the rows below.
    EXPECT_TRUE(field->clearButton()->isVisible());
    QTest::keyClicks(field->edit(), "OOSE");
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        int visible = 0;
        // Only visible rows are counted, so it makes no difference whether a row that does not
        // match is hidden or removed.
        for (auto* r : sheet->findChildren<QWidget*>("variantRow")) visible += r->isVisible() ? 1 : 0;
        return visible == 1;
    }));
    EXPECT_EQ(sheet->findChild<QLabel*>("countBadge")->text().section(' ', 1), "6 variants") << "the badge counts all rows";
    // Five strokes for the five letters of LOOSE; the clear button has to vanish with the last
    // one.
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    QTest::keyClick(field->edit(), Qt::Key_Backspace);
    EXPECT_FALSE(field->clearButton()->isVisible()) << "deleting the last character hides it";
    QTest::keyClicks(field->edit(), "zzz");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChild<QWidget*>("sheetEmpty") != nullptr; }));
    QTest::mouseClick(field->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(field->edit()->text().isEmpty());
    EXPECT_FALSE(field->clearButton()->isVisible());
    // The field is empty at once, but the full list of six comes back only with the delayed
    // search.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        int visible = 0;
        for (auto* r : sheet->findChildren<QWidget*>("variantRow")) visible += r->isVisible() ? 1 : 0;
        return visible == 6;
    }));

    // A variant row by keyboard opens its stores with the variant's pill; a
    // second Enter on it opens nothing.
    QWidget* row = nullptr;
    // The first visible row is variant 1 of product 1, as the key "store:1:1" shows below.
    for (auto* r : sheet->findChildren<QWidget*>("variantRow")) {
        if (r->isVisible()) {
            row = r;
            break;
        }
    }
    ASSERT_NE(row, nullptr);
    row->setFocus();
    QTest::keyClick(row, Qt::Key_Return);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetsShown<StoreInventorySheet>().size() == 1; }));
    EXPECT_TRUE(OpenSheetRegister::contains("store:1:1"));
    // The key press goes straight to the row, although the sheet now lies over it. The register
    // already holds the key, so no second sheet may open.
    QTest::keyClick(row, Qt::Key_Return);
    zt_testing::spinFor(50);
    EXPECT_EQ(sheetsShown<StoreInventorySheet>().size(), 1u);
    auto* stores = sheetsShown<StoreInventorySheet>().front();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return stores->findChildren<QWidget*>("storeRow").size() == 2; }));
    ASSERT_NE(stores->findChild<QLabel*>("contextPill"), nullptr);
    const auto asked = bodies("getStoreBatchVariantInventory");
    ASSERT_EQ(asked.size(), 1u);
    // Sent as a number here; for a whole product the field is missing altogether.
    EXPECT_EQ(asked[0]["batchVariantID"], 1);
    QStringList storeChips;
    for (auto* c : stores->findChildren<QLabel*>("stockChip")) storeChips << c->text();
    EXPECT_EQ(storeChips.last(), "0") << "\"7.5\" reads 0";
    shoot("stock_level_variant_stores_1280.png");
    // The store sheet was opened from the group sheet and lies on top, so it is closed first.
    zt_core::AppNavigator::pop(stores);
    zt_core::AppNavigator::pop(sheet);
    // Only now does the first call complete, which shows that its task covers the whole life of
    // the sheet.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return firstDone; }));
    EXPECT_FALSE(OpenSheetRegister::contains("group:1"));
    // Closed, the same call opens it again.
    [](QWidget* at) -> QCoro::Task<void> { co_await showProductGroupSideSheet(at, 1, "Tea"); }(opener);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetsShown<ProductGroupSheet>().size() == 1; }));
    zt_core::AppNavigator::pop(sheetsShown<ProductGroupSheet>().front());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !OpenSheetRegister::contains("group:1"); }));

    // The field drops its listener when it goes.
    SheetSearchText text;
    // It has no parent, so the test deletes it by hand. The text object is on the stack and
    // outlives it, which lets the second check read the listeners afterwards.
    auto* alone = new SheetSearchField(&text, "hint", {});
    EXPECT_TRUE(text.hasListeners());
    delete alone;
    EXPECT_FALSE(text.hasListeners());
}

// The user id is changed before the page is opened, so the report finds the manager's rights when
// it looks them up.
TEST_F(StockLevelRoadTest, AManagerSeesCostSwitchesStoreAndHidesZeroStockOnCardsAt800) {
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("1"));  // the Admin holds 1-4
    StockLevelPage* report = openReport(800);
    // The ten cards are one page of the report, not the whole catalogue.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChildren<StockLevelItemView*>().size() == 10; }));
    // The rights arrive after the rows, and the cost and the location right are separate flags.
    // Each is waited for, since a store chosen too early would be refused as it is for the
    // cashier.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->showsCostPrice(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<QWidget*>("stockItemCost") != nullptr; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->filters()->state().canAccessAllLocations; }));
    auto* card = report->findChildren<StockLevelItemView*>().front();
    card->expandButton()->setFocus();
    QTest::keyClick(card->expandButton(), Qt::Key_Space);
    EXPECT_TRUE(card->isExpanded());
    // The card reaches its full height only some time after the key, and a label measured before
    // that would look cut off.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return card->height() >= card->sizeHint().height(); }));
    expectLabelsWhole(card, "the stock card");
    shoot("stock_level_cards_800.png");

    // Another store, hide zero stock, a sort; Apply fetches the restaurant.
    zt_logging::runGuarded(report->openFilter(), "test");
    auto* sheet = shown<ReportFilterSheet>("reportFilterSheet");
    ASSERT_NE(sheet, nullptr);
    const int other = report->filters()->state().stores[0].id == 12 ? 0 : 1;
    // Group 0 is the store, group 4 the hiding of zero stock and group 3 the sort, where value 1
    // is high to low. None of them sends a request; that waits for Apply.
    choose(sheet, 0, other);
    choose(sheet, 4, 0);
    choose(sheet, 3, 1);
    EXPECT_EQ(report->filters()->state().selectedStore->id, 12);
    EXPECT_TRUE(report->filters()->state().hideZeroStock);
    shoot("stock_level_filter_800.png");
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("inventoryLevel").size() == 2; }));
    EXPECT_EQ(bodies("inventoryLevel")[1]["sourceID"], "12");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !report->findChildren<StockLevelItemView*>().empty(); }));
    zt_testing::spinFor(50);
    // Starts at the largest value, so the first card passes the order check whatever its stock is.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (auto* c : report->findChildren<StockLevelItemView*>()) {
        if (!c->isVisible()) continue;
        // A text that is no whole number converts to 0 and so fails the next check instead of
        // passing unnoticed.
        const qint64 stock = c->findChild<QLabel*>("stockItemQuantity")->text().toLongLong();
        EXPECT_GT(stock, 0) << "zero and negative stock hidden";
        EXPECT_LE(stock, previous) << "high to low";
        previous = stock;
    }

    // Clear All: the store stays, everything else back, fetched again.
    zt_logging::runGuarded(report->openFilter(), "test");
    sheet = shown<ReportFilterSheet>("reportFilterSheet");
    ASSERT_NE(sheet, nullptr);
    // Fetches by itself, without Apply: the third request goes out for store 12, which stays
    // chosen.
    QTest::mouseClick(sheet->clearAllButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("inventoryLevel").size() == 3; }));
    EXPECT_EQ(bodies("inventoryLevel")[2]["sourceID"], "12");
    EXPECT_FALSE(report->filters()->state().hideZeroStock);
    EXPECT_EQ(report->filters()->state().sortBy, zt_core::SortDataBy::none);

    // The manager's export carries the cost as a number.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !report->findChildren<StockLevelItemView*>().empty(); }));
    report->exportCsv();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !platform->openedFiles.isEmpty(); }));
    const QStringList lines = csvLines(platform->openedFiles.front());
    ASSERT_GE(lines.size(), 2);
    // The cost stands between the stock and the category, so it is field 4 of a line when counted
    // from 0.
    EXPECT_EQ(lines[0], "Product Name,SKU,Barcode,Stock Level,Stock Cost,Category,Brand");
    bool ok = false;
    // The conversion fails on a currency sign or any other addition, so it tells a bare number
    // from formatted text.
    lines[1].split(',')[4].toDouble(&ok);
    EXPECT_TRUE(ok) << "the cost is a plain number: " << lines[1].toStdString();
}

TEST_F(StockLevelRoadTest, NoRowsAnErrorAndTheSessionsExpiryInTheStoreSheet) {
    // Set before the page is opened, because opening it already sends the request that must get
    // the empty list.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/inventoryLevel"), 200,
                                                   R"({"status":true,"count":0,"variantList":[]})"));
    StockLevelPage* report = openReport(1280);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report) == "No Data Available"; }));
    snacks.clear();
    report->exportCsv();
    EXPECT_TRUE(snacks.contains("No Data Available"));
    // With no rows the message comes before the task first suspends, so it can be checked without
    // waiting.
    zt_logging::runGuarded(report->print(), "test");
    EXPECT_TRUE(snacks.contains("No data available to print"));
    // The empty answer matches the same request, so it is removed before the failure takes its
    // place.
    office->clearFaults();
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/inventoryLevel"), 500, {}));
    report->loadStockData("11");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report).startsWith("Error: "); }));
    office->clearFaults();

    // Signed out of the user name: the session message, no request, Retry sends nothing.
    zt_auth::SessionManager::instance().setUserName(QString());
    QWidget* page = host(800);
    // The last argument is the variant's label. It is empty here, so the sheet has a variant but
    // no pill to show for it.
    [](QWidget* at) -> QCoro::Task<void> { co_await showStoreInventorySideSheet(at, 42, "Tea", 9001, QString()); }(page);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheetsShown<StoreInventorySheet>().size() == 1; }));
    auto* sheet = sheetsShown<StoreInventorySheet>().front();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->findChild<QLabel*>("sheetErrorMessage") != nullptr; }));
    EXPECT_TRUE(sheet->findChild<QLabel*>("sheetErrorMessage")->text().endsWith("Your session has expired. Please log in again."));
    EXPECT_EQ(sheet->findChild<QLabel*>("contextPill"), nullptr) << "an empty label shows no pill";
    // The user name is still missing, so pressing Retry ends at the same check and the list of
    // requests stays empty.
    QTest::mouseClick(sheet->findChild<QPushButton*>("sheetRetry"), Qt::LeftButton);
    zt_testing::spinFor(50);
    EXPECT_TRUE(bodies("getStoreBatchVariantInventory").empty());
    expectLabelsWhole(sheet, "the error sheet");
    shoot("stock_level_sheet_error_800.png");
    zt_core::AppNavigator::pop(sheet);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !OpenSheetRegister::contains("store:42:9001"); }));
}

// The slip on the loopback receipt printer: a cashier's rows without the
// cost and without "Total Amount", a manager's with it.
TEST_F(StockLevelRoadTest, TheSlipTotalsTheCostOnlyForTheCostRight) {
    // Port 0 lets the system pick a free one, so the printer's record below takes its address from
    // endpoint() once the printer has started.
    backoffice_sim::LoopbackPrinter printer(QHostAddress(QStringLiteral("127.0.100.21")), 0);
    QString error;
    ASSERT_TRUE(printer.start(&error)) << error.toStdString();
    zt_core::PrinterData p;
    p.printerID = 1;
    p.printerName = QStringLiteral("Counter");
    p.connectionType = QStringLiteral("Wifi");
    p.printSize = QStringLiteral("80");
    p.printerDeviceMeta = QStringLiteral(
        R"({"name":"127.0.100.21","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Receipt"})")
                              .arg(printer.endpoint());
    p.isActive = true;
    p.printerConfigID = -1;
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    ASSERT_TRUE(zt_auth::SessionManager::instance().cachedMeta().has_value());

    // What the connections from `first` on printed (a reachability probe sends nothing).
    const auto printedText = [&](size_t first) {
        QStringList text;
        // A copy, since the printer may take a new connection meanwhile. When `first` equals the
        // count, the loop does not run and the text is empty.
        const auto connections = printer.connections();
        for (size_t i = first; i < connections.size(); ++i) {
            for (const auto& line : backoffice_sim::EscPosDecoder::decode(connections[i].bytes).lines) {
                if (line.kind == backoffice_sim::PrintedLine::Kind::text) text << line.text;
            }
        }
        return text;
    };
    struct Case {
        const char* who;
        const char* userId;
        bool total;
        bool otherStore;
    };
    // Where the connections of the current case begin. It moves to the end after each slip;
    // otherwise the wait of the second case would be satisfied by the first one's slip.
    size_t connection = 0;
    for (const Case& c : {Case{"the cashier", "2", false, false}, Case{"the manager", "1", true, false},
                          Case{"the manager after switching to the restaurant", "1", true, true}}) {
        SCOPED_TRACE(c.who);
        // Set before the report is opened, as each case opens its own page and must meet the
        // rights of its own user.
        zt_auth::SessionManager::instance().setUserId(QString::fromLatin1(c.userId));
        StockLevelPage* report = openReport(1280);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));
        // The cost right is known later than the rows. Printing before it has arrived would give
        // the manager a slip without the total.
        if (c.total) ASSERT_TRUE(zt_testing::spinUntil([&] { return report->showsCostPrice(); }));
        QString otherName;
        if (c.otherStore) {
            ASSERT_TRUE(zt_testing::spinUntil([&] { return report->filters()->state().canAccessAllLocations; }));
            // The cases before this one have sent requests as well, so the wait is for one more
            // than now and not for a fixed number.
            const auto before = bodies("inventoryLevel").size();
            zt_logging::runGuarded(report->openFilter(), "test");
            auto* sheet = shown<ReportFilterSheet>("reportFilterSheet");
            ASSERT_NE(sheet, nullptr);
            const auto& stores = report->filters()->state().stores;
            const int other = stores[0].id == 12 ? 0 : 1;
            // Copied out, because `stores` refers to the filter state, which the choice below
            // changes.
            otherName = stores[static_cast<std::size_t>(other)].storeName;
            choose(sheet, 0, other);
            QTest::keyClick(sheet->applyButton(), Qt::Key_Space);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("inventoryLevel").size() == before + 1; }));
            ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));
        }
        report->action("print")->setFocus();
        QTest::keyClick(report->action("print"), Qt::Key_Space);
        // The slip comes in over a socket, so the wait decodes the received bytes again until the
        // line with the item count is there.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return printedText(connection).join('\n').contains("Total Items:"); }, 15000))
                << printer.connections().size() << " connections; printed: " << printedText(connection).join('|').toStdString()
                << "; snacks: " << snacks.join('|').toStdString();
        const QString slip = printedText(connection).join('\n');
        EXPECT_TRUE(slip.contains("Stock Level")) << slip.toStdString();
        // Compares both ways: the total must be present with the right and absent without it.
        EXPECT_EQ(slip.contains("Total Amount"), c.total) << slip.toStdString();
        // Another store's stock is printed under that store's name, not only
        // under the heading of the till's own store.
        if (c.otherStore) EXPECT_TRUE(slip.contains(otherName)) << otherName.toStdString() << "\n" << slip.toStdString();
        if (c.total) {
            // A row's stock cost is the value of its whole stock, as the table's
            // column shows it: the slip's total is their sum, not cost × stock.
            double costs = 0;
            // Each row is rounded to two decimals before it is added, as on the slip. Three rows
            // of 0.333 give 0.33 each and 0.99 together; adding first would give 0.999, printed as
            // 1.00, which the tolerance of 0.005 rejects.
            for (const auto* row : *rowsOf(report)) costs += std::round(row->inventoryCost * 100) / 100;
            // Takes the number with its sign and thousands commas. The commas are removed before
            // converting, so "1,234.50" becomes 1234.5.
            const QRegularExpression amount(QStringLiteral("Total Amount:\\s*([-0-9.,]+)"));
            const auto found = amount.match(slip);
            ASSERT_TRUE(found.hasMatch()) << slip.toStdString();
            EXPECT_NEAR(found.captured(1).remove(u',').toDouble(), costs, 0.005) << slip.toStdString();
        }
        connection = printer.connections().size();
    }
}

// A sheet whose answer arrives with HTTP 200 but refuses in its body shows
// the refusal with Retry, never "nothing here": the back office's words are
// shown as plain text.
TEST_F(StockLevelRoadTest, ARefusalInsideA200IsShownAsAFailureOnBothSheets) {
    struct Case {
        const char* what;
        const char* endpoint;
        const char* body;
        const char* shown;
        bool storeSheet;
    };
    // The ways a refusal can look: a status of false, the same as text, no words at all, and an
    // error object beside a status of true. The words may stand in the message, in the error
    // itself or in the message inside it; without words a general sentence is shown.
    const Case cases[] = {
        {"groups, status false", "fetchProductGroupForSingleItem", R"({"status":false,"message":"<b>Product</b> not found"})",
         "<b>Product</b> not found", false},
        {"groups, status \"false\" and an inner error", "fetchProductGroupForSingleItem",
         R"({"status":"false","error":"Chain is locked","data":[]})", "Chain is locked", false},
        {"stores, status false without words", "getStoreBatchVariantInventory", R"({"status":false})",
         "Something went wrong. Please try again.", true},
        {"stores, inner error with status true", "getStoreBatchVariantInventory",
         R"({"status":true,"error":{"message":"User not allowed"}})", "User not allowed", true},
    };
    QWidget* page = host(1280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without the answer of the one before, even when both concern the same
        // endpoint.
        office->clearFaults();
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/") + c.endpoint, 200, c.body));
        if (c.storeSheet) {
            [](QWidget* at) -> QCoro::Task<void> { co_await showStoreInventorySideSheet(at, 1, "Tea"); }(page);
        } else {
            [](QWidget* at) -> QCoro::Task<void> { co_await showProductGroupSideSheet(at, 1, "Tea"); }(page);
        }
        QWidget* sheet = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            if (c.storeSheet) {
                const auto shown = sheetsShown<StoreInventorySheet>();
                sheet = shown.empty() ? nullptr : shown.front();
            } else {
                const auto shown = sheetsShown<ProductGroupSheet>();
                sheet = shown.empty() ? nullptr : shown.front();
            }
            // Waits for either outcome, so a refusal taken for an empty list fails at the check
            // below with its reason and not as a mere timeout.
            return sheet && (sheet->findChild<QWidget*>("sheetError") || sheet->findChild<QWidget*>("sheetEmpty"));
        }));
        EXPECT_EQ(sheet->findChild<QWidget*>("sheetEmpty"), nullptr) << "a refusal is not an empty list";
        auto* said = sheet->findChild<QLabel*>("sheetErrorMessage");
        ASSERT_NE(said, nullptr);
        // Only the end is compared, so the sheet may put words of its own in front of the back
        // office's.
        EXPECT_TRUE(said->text().endsWith(QString::fromUtf8(c.shown))) << said->text().toStdString();
        // With plain text the tags in the first case's message appear as typed and do not turn
        // into bold print.
        EXPECT_EQ(said->textFormat(), Qt::PlainText);
        // Retry after the back office relents shows the rows.
        office->clearFaults();
        QTest::mouseClick(sheet->findChild<QPushButton*>("sheetRetry"), Qt::LeftButton);
        const char* rowName = c.storeSheet ? "storeRow" : "variantRow";
        ASSERT_TRUE(zt_testing::spinUntil([&] { return !sheet->findChildren<QWidget*>(rowName).isEmpty(); }));
        zt_core::AppNavigator::pop(sheet);
        // The next case opens a sheet for the same product. While its key is still registered,
        // that call would open nothing and the case would wait in vain.
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return !OpenSheetRegister::contains("group:1") && !OpenSheetRegister::contains("store:1:_");
        }));
    }
}
