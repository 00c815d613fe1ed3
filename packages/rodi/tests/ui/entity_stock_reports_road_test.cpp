/*
 * Drives the entity-wise sales and stock movement report pages against a simulated back office and
 * checks requests, rows, paging, search, filters, CSV export and error texts. Row counts are set
 * on the simulator before the request that should see them, and a page sends its first request
 * without being asked. A test calls host for a window, adds the page to it and acts by clicks and
 * keys, while spinUntil turns the event loop until an answer or a file has come. Results are read
 * from the page's widgets, the requests the simulator recorded, and the fixture's snacks and
 * platform. Those records pile up within a test, so later counts build on earlier steps.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "recording_platform_files.h"
#include "rodi/app/ui/report/entity_sales_report_page.h"
#include "rodi/app/ui/report/report_filter_sheet.h"
#include "rodi/app/ui/report/report_footer.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/report/stock_movement_report_page.h"
#include "use_cases_fixture.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_testing/manual_timers.h"
#include "zt_widgets/widgets/excel_table_view.h"

using namespace rodi;

namespace {

// A file that cannot be opened gives an empty list. Empty parts are kept by split, so a text that
// ends in a newline gives one more, empty, entry at the end.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

// The texts of column `column` (0: the first data column) of every row shown.
QStringList tableColumn(zt_widgets::ExcelTableView* table, int column) {
    QStringList out;
    // The view is two tables side by side: the frozen one holds the numbered column at 0 and the
    // first data column at 1, the body holds the rest. So data column 0 is frozen column 1, and
    // data column 5 is body column 4. Only the rows of the current page are in the models.
    QTableView* body = column == 0 ? table->frozenTable() : table->bodyTable();
    const int at = column == 0 ? 1 : column - 1;
    for (int row = 0; row < body->model()->rowCount(); ++row) out << body->model()->index(row, at).data().toString();
    return out;
}

QStringList labelTexts(QWidget* in) {
    QStringList out;
    for (auto* label : in->findChildren<QLabel*>()) {
        // Asking relative to `in` leaves out labels hidden inside it, such as those of a folded
        // card, yet works when `in` itself is not on the screen.
        if (label->isVisibleTo(in)) out << label->text();
    }
    return out;
}

// The header texts of a table, the numbered column's first.
QStringList headerTexts(zt_widgets::ExcelTableView* table) {
    QStringList out;
    // The cells are found by object name and read through their tool tips, so a caption counts in
    // full however narrow its column is. The search covers the frozen and the scrolling part
    // alike.
    for (auto* cell : table->findChildren<QWidget*>(QStringLiteral("excelHeaderCell"))) out << cell->toolTip();
    return out;
}

}  // namespace

// The entity-wise and stock movement reports as a manager and a cashier meet
// them: real pages offscreen over the simulator on loopback and a real SQLite
// file, driven by keys and clicks.
class EntityStockReportsRoadTest : public UseCaseTest {
protected:
    // The base comes first because it sets up the simulator and session the rest relies on. The
    // fixture keeps its own reference to the installed platform so that tests can read which files
    // were opened, and both folders must exist before an export is tried.
    void SetUp() override {
        UseCaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        platform = std::make_shared<RecordingPlatformFiles>(folder.path());
        QDir(folder.path()).mkpath(QStringLiteral("Downloads"));
        QDir(folder.path()).mkpath(QStringLiteral("tmp"));
        zt_core::PlatformFiles::install(platform);
        // Each message is kept as "title|duration", for example "No Data Available|4000". A check
        // with contains therefore needs the duration too, while filter matches on a part of the
        // text.
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int duration) { snacks << title + "|" + QString::number(duration); };
    }
    // The recording platform is taken out before the base tears down, so it does not stay
    // installed for the next test.
    void TearDown() override {
        zt_core::PlatformFiles::install(nullptr);
        UseCaseTest::TearDown();
    }
    // Builds a new scope of the given size and pushes an empty page onto its navigator; the caller
    // adds the report to that page's layout. Without margins the report gets the page's whole
    // width, which matters because the width decides between table and cards. The navigator has to
    // be looked up after showScope, as it belongs to the new scope.
    QWidget* host(int width, int height = 800) {
        showScope({}, homeStandIn(), width, height);
        auto* nav = scope->findChild<zt_core::Navigator*>();
        auto* page = new QWidget;
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        nav->pushPage(page, QStringLiteral("/reports/host"));
        // Key focus needs an active window; without this the focus checks and the keys sent to the
        // focused widget would have nothing to work on.
        QApplication::setActiveWindow(scope);
        QCoreApplication::processEvents();
        return page;
    }
    // Gives the parsed body of every POST to this endpoint so far, oldest first. The list is never
    // reset within a test, so its size is the number of requests made and index 2 is the third
    // one.
    std::vector<zt_core::Json> bodies(const char* endpoint) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + endpoint)) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    // A missing label and a hidden one both give an empty string, so a caller can wait for a text
    // without checking for null.
    QString message(QWidget* page) const {
        auto* label = page->findChild<QLabel*>(QStringLiteral("reportMessage"));
        return label && label->isVisible() ? label->text() : QString();
    }
    QString footerRange(QWidget* page) const {
        auto* footer = page->findChild<ReportFooter*>(QStringLiteral("reportFooter"));
        // Visibility is asked relative to the page because a layout shows a newly added child only
        // in a later turn of the event loop, and the footer is read before that turn.
        return footer && footer->isVisibleTo(page) ? footer->rangeLabel()->text() : QString();
    }
    // Replaces the field's text through real key events: the old text is selected and deleted,
    // then the new one is typed. An empty text just clears the field. The stock report filters
    // only after a pause, so its callers must wait for the rows to change.
    void type(QWidget* page, const QString& text) {
        auto* edit = page->findChild<zt_widgets::SearchField*>()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QCoreApplication::processEvents();
    }
    // Returns null while the table is absent or hidden, which lets tests use a non-null result as
    // the sign that data are on show.
    zt_widgets::ExcelTableView* table(QWidget* page) const {
        auto* t = page->findChild<zt_widgets::ExcelTableView*>();
        return t && t->isVisible() ? t : nullptr;
    }
    // The sheet's group by arrows, its value by arrows and Enter.
    void choose(ReportFilterSheet* sheet, int group, int value) {
        // Both lists are put on row 0 first, so `group` and `value` count from the top whatever
        // was chosen before: choose(sheet, 1, 2) ends on "Entity Type" and "BRAND". The group goes
        // first because the value list shows that group's values. Nothing is requested here; that
        // is left to the sheet's buttons.
        sheet->groupList()->setFocus();
        sheet->groupList()->setCurrentRow(0);
        for (int i = 0; i < group; ++i) QTest::keyClick(sheet->groupList(), Qt::Key_Down);
        sheet->valueList()->setFocus();
        sheet->valueList()->setCurrentRow(0);
        for (int i = 0; i < value; ++i) QTest::keyClick(sheet->valueList(), Qt::Key_Down);
        QTest::keyClick(sheet->valueList(), Qt::Key_Return);
    }
    // The filter is started without waiting for its result, since it stays open until the user
    // closes it. The sheet returned may be null, so callers assert on it before use.
    ReportFilterSheet* openSheet(EntitySalesReportPage* report) {
        zt_logging::runGuarded(report->openFilter(), "test");
        return shown<ReportFilterSheet>("reportFilterSheet");
    }
    // The directory and what the exports wrote in it are removed when the fixture is destroyed.
    QTemporaryDir folder;
    std::shared_ptr<RecordingPlatformFiles> platform;
    // Grows over the whole test unless a step clears it, so a count such as one "Exported to"
    // includes earlier exports.
    QStringList snacks;
};

// One long visit to the entity report at table width. The steps depend on each other: each request
// count, the page size of 20 and the chosen filter carry over from the step before.
TEST_F(EntityStockReportsRoadTest, EntityRequestsRowsTotalsLayoutsAndExport) {
    office->state().generatedSalesReportRows = 25;
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QWidget* page = host(1280);
    auto* report = EntitySalesReportPage::withOwnHolders(page);
    page->layout()->addWidget(report);
    EXPECT_TRUE(footerRange(report).endsWith("of 0")) << "the footer reads 0 while loading";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));

    auto sent = bodies("entityWiseSalesAPP");
    ASSERT_EQ(sent.size(), 1u);
    // The body is compared as text, so the order of the keys counts as well as their values. These
    // are the defaults an untouched filter sheet sends.
    EXPECT_EQ(sent[0].dump(), (R"({"fromDate":")" + today + R"(","toDate":")" + today +
                               R"(","entityType":"PRODUCT","storeID":"11","regionID":"ALL","salesType":"REGULAR",)"
                               R"("departmentID":"ALL","counterID":"ALL","channelID":"","userID":"2"})")
                                      .toStdString());
    // The first row is batch 7 without a name: the batch column leads.
    EXPECT_EQ(tableColumn(table(report), 0).size(), 10);
    EXPECT_EQ(tableColumn(table(report), 0).front(), "Batch 7");
    EXPECT_TRUE(headerTexts(table(report)).contains("Batch Variant"));
    // Reads the card afresh on each call, and gives an empty string while there is none. The 25
    // generated rows add up to 75 orders.
    const auto totalOrders = [&] {
        auto* card = report->findChild<QWidget*>("totalOrders");
        return card ? card->findChild<QLabel*>("totalValue")->text() : QString();
    };
    EXPECT_EQ(totalOrders(), "75");
    for (const char* caption : {"Net Sales", "Gross Sales", "Net Quantity", "Orders"}) {
        EXPECT_TRUE(labelTexts(report->findChild<QWidget*>("entityTotals")).contains(caption)) << caption;
    }
    shoot("entity_sales_table_1280.png");

    // Pages of 10, 10 and 5 by the footer; the totals stay those of all 25.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(report->findChild<ReportFooter*>("reportFooter")->nextButton(), Qt::LeftButton);
        // The first pass waits for page 2, the second for page 3, so the second click is not sent
        // before the first has taken effect.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return report->paging().page == i + 2; }));
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) && tableColumn(table(report), 0).size() == 5; }));
    EXPECT_EQ(totalOrders(), "75");
    // A reload on page 3 is back on page 1 before the data come.
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisWeek), Qt::LeftButton);
    // Checked without turning the event loop first: the page number has to be reset by the click
    // itself, not by the answer.
    EXPECT_EQ(report->paging().page, 1);
    // The table alone would not do as a sign, since it may still be the old one; the second
    // request must have been recorded too.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("entityWiseSalesAPP").size() == 2 && table(report); }));

    // A letter typed or a new page size returns to page 1.
    QTest::mouseClick(report->findChild<ReportFooter*>("reportFooter")->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->paging().page == 2; }));
    // The letter has to match more than one page of rows, or the next button could not reach page
    // 2 below. Every generated product name has a "g" in it.
    type(report, "g");
    EXPECT_EQ(report->paging().page, 1);
    QTest::mouseClick(report->findChild<ReportFooter*>("reportFooter")->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->paging().page == 2; }));
    // One step down in the size box goes from 10 to 20 rows a page, and the report keeps that size
    // from here on.
    QTest::keyClick(report->findChild<ReportFooter*>("reportFooter")->pageSizeBox(), Qt::Key_Down);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->paging().size == 20; }));
    EXPECT_EQ(report->paging().page, 1);

    // "abc" finds the brand "ABC Foods" rows (2, 7, 12, 17, 22) and none by sub-category.
    type(report, "abc");
    // The count covers all matches rather than one page, and the totals follow the search: these
    // five rows hold 10 of the 75 orders.
    EXPECT_EQ(report->matchingRows().size(), 5u);
    EXPECT_EQ(totalOrders(), "10");
    type(report, "chips");
    EXPECT_EQ(message(report), "No Data Available");
    // The export works on the matching rows, so with a search that finds none it only shows a
    // message, although 25 rows are loaded.
    report->exportCsv();
    EXPECT_TRUE(snacks.contains("No Data Available|4000"));
    // The search must be empty again, because the export further down expects all 25 rows.
    type(report, "");

    // The filter sheet by keys: "Entity Type", "CATEGORY", Apply.
    ReportFilterSheet* sheet = openSheet(report);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedGroup(), "Sales Type");
    choose(sheet, 1, 1);
    EXPECT_EQ(sheet->selectedGroup(), "Entity Type");
    EXPECT_TRUE(sheet->valueList()->item(1)->text().contains(QChar(0x2713)));
    shoot("entity_sales_filter_1280.png");
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("entityWiseSalesAPP").size() == 3; }));
    // Only "Apply" sends the choice, as the third request. The fourth, made by a date pill, shows
    // that the chosen type is kept for later requests.
    EXPECT_EQ(bodies("entityWiseSalesAPP")[2]["entityType"], "CATEGORY");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));
    EXPECT_EQ(table(report)->property("layout").toInt(), static_cast<int>(EntityLayout::category));
    EXPECT_EQ(tableColumn(table(report), 0).front(), "Category 1");
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisWeek), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("entityWiseSalesAPP").size() == 4; }));
    EXPECT_EQ(bodies("entityWiseSalesAPP")[3]["entityType"], "CATEGORY");

    // "BRAND" chosen, the sheet closed by its back control: asked at the next date change.
    sheet = openSheet(report);
    ASSERT_NE(sheet, nullptr);
    choose(sheet, 1, 2);
    QTest::mouseClick(sheet->window()->findChild<QWidget*>("entitySalesFilter")->findChild<QWidget*>("appBarBack"),
                      Qt::LeftButton);
    // Gives a request that should not happen time to show up; checking at once would pass even if
    // closing the sheet had sent one.
    zt_testing::spinFor(50);
    EXPECT_EQ(bodies("entityWiseSalesAPP").size(), 4u);
    QTest::mouseClick(report->dateBar()->pill(QuickRange::today), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("entityWiseSalesAPP").size() == 5; }));
    EXPECT_EQ(bodies("entityWiseSalesAPP")[4]["entityType"], "BRAND");

    // "NO_CHARGE" then "Clear All": asked as an untouched sheet asks.
    sheet = openSheet(report);
    ASSERT_NE(sheet, nullptr);
    choose(sheet, 0, 1);
    QTest::mouseClick(sheet->clearAllButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("entityWiseSalesAPP").size() == 6; }));
    // "Clear All" sends a request by itself, without "Apply". It drops the sales type just picked
    // and also "BRAND", which was still held from the step before.
    EXPECT_EQ(bodies("entityWiseSalesAPP")[5]["salesType"], "REGULAR");
    EXPECT_EQ(bodies("entityWiseSalesAPP")[5]["entityType"], "PRODUCT");

    // The export: every matching row, the 11 columns, the file's stem and time.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));
    report->exportCsv();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    EXPECT_TRUE(snacks.contains("Preparing export...|1000"));
    ASSERT_EQ(platform->openedFiles.size(), 1);
    const QString file = platform->openedFiles.front();
    EXPECT_TRUE(QRegularExpression("^entity_sales_report_\\d{8}_\\d{6}\\.csv$").match(QFileInfo(file).fileName()).hasMatch())
            << file.toStdString();
    const QStringList lines = fileLines(file);
    EXPECT_TRUE(lines[0].startsWith("Date: ")) << lines[0].toStdString();
    EXPECT_EQ(lines[2], "Product Name,Category,Brand,SKU,Barcode,Order Count,Sales,Discounts,Taxes,Charges,Total");
    // Two lines and the column captions come before the data, so the first product is lines[3].
    // All 25 rows are written although the table shows 20 a page.
    EXPECT_EQ(lines.size(), 3 + 25 + 1);
    EXPECT_TRUE(lines[3].startsWith("Generated product 1,Snacks,Sellory Basics,SKU-1,8900000000001,1.0,100.0,5.0,"))
            << lines[3].toStdString();

    // An error: its message, the footer at 0, and the export does nothing.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/entityWiseSalesAPP"), 200,
                                                   R"({"status":false,"message":"Report service down"})"));
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisMonth), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report).startsWith("Error: "); }));
    EXPECT_TRUE(footerRange(report).endsWith("of 0")) << footerRange(report).toStdString();
    // After an error the export adds no message at all, not even the one for an empty report, so
    // the count of messages must stay the same.
    const qsizetype before = snacks.size();
    report->exportCsv();
    EXPECT_EQ(snacks.size(), before);
}

// At 800 wide the report shows cards instead of a table. The second half uses the same page for
// the ways an export can end, and the last part tests one card alone.
TEST_F(EntityStockReportsRoadTest, EntityCardsAt800) {
    office->state().generatedSalesReportRows = 25;
    QWidget* page = host(800);
    auto* report = EntitySalesReportPage::withOwnHolders(page);
    page->layout()->addWidget(report);
    ASSERT_NE(shown<EntitySalesItemView>("entitySalesItemView"), nullptr);
    auto cards = report->findChildren<EntitySalesItemView*>();
    // One card for each row of the first page, 10 of the 25.
    ASSERT_EQ(cards.size(), 10);
    EXPECT_EQ(cards.front()->findChild<QLabel*>("entityTitle")->text(), "Generated product 1")
            << "a blank batch name gives the product's name";
    auto* second = cards[1];
    EXPECT_EQ(second->findChild<QLabel*>("entityTitle")->text(), "Generated product 2");
    second->toggleButton()->setFocus();
    QTest::keyClick(second->toggleButton(), Qt::Key_Space);
    EXPECT_TRUE(second->isExpanded());
    EXPECT_TRUE(labelTexts(second).contains("HSN/SAC"));
    auto* totals = report->findChild<QWidget*>("entityTotals");
    ASSERT_NE(totals, nullptr);
    shoot("entity_sales_cards_800.png");
    // The totals and the cards fit the window: nothing is cut at the right.
    auto* list = report->findChild<QScrollArea*>("entitySalesCards");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    // The visible region is what the ancestors leave uncut. If it is as wide as the card, give or
    // take a pixel, nothing is cut off at the side.
    EXPECT_TRUE(report->findChild<QWidget*>("totalOrders")->visibleRegion().boundingRect().width() >=
                report->findChild<QWidget*>("totalOrders")->width() - 1);

    // The export's outcomes: "Export timed out" after 30 s on a fake clock
    // with the file still announced; "Export failed: " where nothing can be
    // written; nothing at all on a page closed while it writes.
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    report->setExportTimers(timers);
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    // The clock is moved before the event loop turns, so the limit passes while the export is
    // still under way. 31 s is just over the limit and costs no real waiting.
    timers->advance(std::chrono::seconds(31));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    EXPECT_EQ(snacks.filter("Export timed out").size(), 1);
    EXPECT_TRUE(QFileInfo(platform->openedFiles.front()).fileName().startsWith("entity_sales_report_"));
    // The exports below must not depend on the fake clock, which nobody moves on any more.
    report->setExportTimers({});

    ASSERT_TRUE(QDir(folder.path() + "/Downloads").removeRecursively());
    ASSERT_TRUE(QDir(folder.path() + "/tmp").removeRecursively());
    // Opening for writing creates an empty file at the folder's path, and a folder cannot be
    // created where a file of that name stands.
    QFile blocker(folder.path() + "/tmp");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would be
    blocker.close();
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snacks.filter("Export failed: ").isEmpty(); }));
    EXPECT_TRUE(snacks.filter("Export failed: ").front().startsWith("Export failed: Could not write entity_sales_report_"))
            << snacks.join('\n').toStdString();
    // Still the one from the first export: the failed one was not announced as done.
    EXPECT_EQ(snacks.filter("Exported to").size(), 1);

    // The file has to go before mkpath can make the folder again. With both folders back, silence
    // in the next step can only come from the closed page, not from a failed write.
    ASSERT_TRUE(QFile::remove(folder.path() + "/tmp"));
    QDir(folder.path()).mkpath(QStringLiteral("Downloads"));
    QDir(folder.path()).mkpath(QStringLiteral("tmp"));
    snacks.clear();
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    // Deleted in the same turn as the click, so the export is still running when its page goes.
    // The wait after it gives the write time to finish and report to a page that is no longer
    // there.
    delete report;
    zt_testing::spinFor(300);
    // The match is case-sensitive, so "Preparing export..." with its small "e", shown at the
    // start, is allowed, while "Exported to", "Export failed" and "Export timed out" are not.
    EXPECT_TRUE(snacks.filter("Exported to").isEmpty() && snacks.filter("Export").size() == 0)
            << snacks.join('\n').toStdString();

    // A card of big figures keeps its net quantity and total whole at 800 px.
    zt_core::EntityWiseSalesItem big;
    big.productName = "Basmati Rice 25 kg";
    big.netQuantity = 12345.75;
    big.total = 1234567.5;
    QWidget* bigHost = host(800);
    auto* bigCard = new EntitySalesItemView(big, bigHost);
    bigHost->layout()->addWidget(bigCard);
    // The stretching spacer takes the spare height, so the card keeps its natural height as it
    // would in a list.
    bigHost->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // The widths mean nothing until the layout has run; more than 700 shows that the card has
    // taken the window's width.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bigCard->isVisible() && bigCard->width() > 700; }));
    zt_testing::spinFor(50);
    for (auto* label : bigCard->findChildren<QLabel*>()) {
        // Hidden and empty labels have nothing to cut, and a wrapping label may be narrower than
        // its hint without losing text.
        if (!label->isVisibleTo(bigCard) || label->text().isEmpty() || label->wordWrap()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << "cut: " << label->text().toStdString();
    }
    expectLabelsWhole(bigCard, "the card of big figures");
}

TEST_F(EntityStockReportsRoadTest, StockMovementForACashierWithoutCostFigures) {
    storeSessionRecords();
    storeGrantedPermission(2, QStringLiteral("SHOW_COST_PRICE"));  // held by the Admin, not by Anna
    office->state().generatedStockMovementRows = 25;
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QWidget* page = host(1280);
    auto* report = StockMovementReportPage::withOwnHolder(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) != nullptr; }));
    // The permission check may end after the table appears. Without this wait, the false below
    // could simply be the state before its answer.
    zt_testing::spinFor(50);
    EXPECT_FALSE(report->showsCostPrice());
    auto sent = bodies("stockMovementApp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(),
              (R"({"fromDate":")" + today + R"(","toDate":")" + today + R"(","source":"STORE_11","sourceID":"11"})").toStdString());
    const QStringList headers = headerTexts(table(report));
    // The numbered column plus the 15 captions listed below.
    EXPECT_EQ(headers.size(), 16) << headers.join('|').toStdString();
    for (const char* h : {"Product Name", "Barcode", "Brand", "SKU", "Unit", "Opening", "Stock In", "Stock Out", "Transfer",
                          "Validation", "Net", "Closing", "ITR", "DSI", "Avg Stock"}) {
        EXPECT_TRUE(headers.contains(h)) << h;
    }
    EXPECT_FALSE(headers.contains("Closing Cost"));
    EXPECT_FALSE(headers.contains("Avg Cost"));
    // The body has 14 because the first data column, the product name, stands in the frozen table.
    EXPECT_EQ(table(report)->bodyTable()->model()->columnCount(), 14) << "15 columns after the numbered one";
    // Data column 5 is "Opening", right after the name, barcode, brand, SKU and unit; row index 5
    // is the sixth row.
    EXPECT_EQ(tableColumn(table(report), 5)[5], "5.0") << "opening 5 of the sixth row";
    shoot("stock_movement_table_1280.png");

    // Page 3 shows rows 21-25; 20 a page shows page 1.
    const auto footer = [&] { return report->findChild<ReportFooter*>("reportFooter"); };
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(footer()->nextButton(), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return report->paging().page == i + 2; }));
    }
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) && tableColumn(table(report), 0).size() == 5; }));
    // Two full pages of 10 come before it, so page 3 begins with row 21.
    EXPECT_EQ(tableColumn(table(report), 0).front(), "Generated product 21");
    // A new range with fewer rows while on page 3 shows the last page.
    office->state().generatedStockMovementRows = 12;
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisWeek), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) && tableColumn(table(report), 0).size() == 2; }));
    // 12 rows at 10 a page make two pages, so page 3 falls back to page 2 with its two rows. The
    // entity report differs here: a new range takes it to page 1.
    EXPECT_EQ(report->paging().page, 2);
    office->state().generatedStockMovementRows = 25;
    QTest::mouseClick(report->dateBar()->pill(QuickRange::today), Qt::LeftButton);
    // The row list holds every row that passes the filters, not just the page on show, so 25 is
    // reached at 10 a page.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(report) && report->lastRows().size() == 25; }));
    footer()->pageSizeBox()->setFocus();
    QTest::keyClick(footer()->pageSizeBox(), Qt::Key_Down);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->paging().size == 20; }));
    EXPECT_EQ(report->paging().page, 1);

    // Lower-case text finds the upper-case barcode after the pause.
    type(report, "gp00000007");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->lastRows().size() == 1; }));
    EXPECT_EQ(report->lastRows().front()->productName, "Generated product 7");
    type(report, "");
    // All rows must be back before the stock filter is tried, or its smaller count could come from
    // the search.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->lastRows().size() == 25; }));

    // The filter dialog by keys: Space ticks, Apply keeps the variants with stock.
    zt_logging::runGuarded(report->openFilterDialog(), "test");
    auto* only = shown<QCheckBox>("onlyWithStock");
    ASSERT_NE(only, nullptr);
    QTest::keyClick(only, Qt::Key_Space);
    EXPECT_TRUE(only->isChecked());
    shoot("stock_movement_filter_1280.png");
    QTest::mouseClick(only->window()->findChild<QPushButton*>("filterApply"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->onlyWithStock(); }));
    EXPECT_TRUE(snacks.contains("Showing items with stock only|2000"));
    EXPECT_EQ(report->paging().page, 1);
    for (const StockVariant* v : report->lastRows()) EXPECT_GT(v->stockClosing, 0);
    // Shows that the filter removed something; with no such rows in the data the loop above would
    // prove nothing.
    EXPECT_LT(report->lastRows().size(), 25u);
    zt_logging::runGuarded(report->openFilterDialog(), "test");
    only = shown<QCheckBox>("onlyWithStock");
    ASSERT_NE(only, nullptr);
    // The dialog opens with the filter now in force, so a press of Space unticks it. Applying that
    // brings back all rows for the export below.
    EXPECT_TRUE(only->isChecked());
    QTest::keyClick(only, Qt::Key_Space);
    QTest::mouseClick(only->window()->findChild<QPushButton*>("filterApply"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !report->onlyWithStock(); }));
    EXPECT_TRUE(snacks.contains("Showing all items|2000"));

    // The cashier's export: 15 columns, numbers as numbers.
    report->exportCsv();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    const QString file = platform->openedFiles.front();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("stock_movement_report_"));
    const QStringList lines = fileLines(file);
    EXPECT_EQ(lines[2], "Product Name,Barcode,Brand,SKU,Unit,Opening,In,Out,Transfer,Validation,Net,Closing,ITR,DSI,Avg Stock");
    EXPECT_EQ(lines.size(), 3 + 25 + 1);
    // Row 2 is lines[4], since the data start at lines[3]. Opening 1.0 plus 1.0 in minus 1.0 out
    // leaves a net of 0.0 and a closing of 1.0; the validation column holds a dash.
    EXPECT_TRUE(lines[4].startsWith("Generated product 2,GP00000002,Sellory Basics,SKU-2,Piece,1.0,1.0,1.0,0.0,-,0.0,1.0,"))
            << lines[4].toStdString();

    // The dialog by keys alone: Escape gives up what was ticked; Tab walks
    // to "Cancel", then to "Apply", and Enter presses the one it is on.
    const auto dialogGone = [&] {
        // Looks through every check box of that name, as one from a dialog already closed may
        // still be in the tree; only a visible one counts as open.
        for (auto* box : scope->findChildren<QCheckBox*>("onlyWithStock")) {
            if (box->isVisible()) return false;
        }
        return true;
    };
    // `tabs` is the number of Tab presses from the check box: 0 stays on it, 1 reaches "Cancel", 2
    // reaches "Apply". `applied` is the filter's state once the dialog has closed.
    struct KeyCase {
        const char* what;
        int tabs;
        Qt::Key key;
        bool applied;
    };
    // The order matters: each case needs the filter off at the start, so that Space ticks the box.
    // The first two leave it off; "Apply" turns it on and so comes last.
    for (const KeyCase& c : {KeyCase{"Escape", 0, Qt::Key_Escape, false},
                             KeyCase{"Enter on Cancel", 1, Qt::Key_Return, false},
                             KeyCase{"Enter on Apply", 2, Qt::Key_Return, true}}) {
        SCOPED_TRACE(c.what);
        zt_logging::runGuarded(report->openFilterDialog(), "test");
        only = shown<QCheckBox>("onlyWithStock");
        ASSERT_NE(only, nullptr);
        // The Tab presses are counted from the check box, so the focus must be there before any
        // key is sent.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return only->hasFocus(); })) << "the dialog opens on its check box";
        QTest::keyClick(only, Qt::Key_Space);
        // Each Tab goes to whichever widget has the focus by then, as it would from a real
        // keyboard.
        for (int i = 0; i < c.tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        if (c.tabs > 0) {
            EXPECT_EQ(target->objectName(), c.tabs == 1 ? "filterCancel" : "filterApply");
        }
        QTest::keyClick(target, c.key);
        ASSERT_TRUE(zt_testing::spinUntil(dialogGone));
        zt_testing::spinFor(50);
        EXPECT_EQ(report->onlyWithStock(), c.applied);
    }
}

// The same report for a user who holds the cost permission, then for the same user when the
// permission cannot be read.
TEST_F(EntityStockReportsRoadTest, StockMovementCostColumnsForTheAdminAndNoneOnAFailedCheck) {
    storeSessionRecords();
    storeGrantedPermission(2, QStringLiteral("SHOW_COST_PRICE"));
    office->state().generatedStockMovementRows = 25;
    // Set before the page is built, so that the page's permission check is made for this user.
    zt_auth::SessionManager::instance().setUserId(QStringLiteral("1"));
    QWidget* page = host(1280);
    auto* report = StockMovementReportPage::withOwnHolder(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->showsCostPrice() && table(report) != nullptr; }));
    EXPECT_TRUE(headerTexts(table(report)).contains("Closing Cost"));
    // 15 columns plus the two cost columns make 17, less the product name in the frozen table.
    EXPECT_EQ(table(report)->bodyTable()->model()->columnCount(), 16) << "17 columns after the numbered one";
    report->exportCsv();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    const QStringList lines = fileLines(platform->openedFiles.front());
    EXPECT_EQ(lines[2].split(',').size(), 17);
    EXPECT_TRUE(lines[2].contains("Closing Cost,Avg Cost"));

    // A check that fails keeps them hidden.
    sql("DROP TABLE permission_entity");
    QWidget* again = host(1280);
    auto* failed = StockMovementReportPage::withOwnHolder(again);
    again->layout()->addWidget(failed);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return table(failed) != nullptr; }));
    // Leaves the failing check time to end, so that the false below is its outcome and not just
    // the starting state.
    zt_testing::spinFor(100);
    EXPECT_FALSE(failed->showsCostPrice());
    EXPECT_FALSE(headerTexts(table(failed)).contains("Closing Cost"));
}

// No row count is set at first, so the report starts out empty; rows and then an error follow on
// the same page, each brought in by a date pill.
TEST_F(EntityStockReportsRoadTest, StockMovementWithoutItemsAnErrorAndCardsAt800) {
    QWidget* page = host(800);
    auto* report = StockMovementReportPage::withOwnHolder(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report) == "No Data Available"; }));
    report->exportCsv();
    EXPECT_TRUE(snacks.contains("No data to export|4000"));

    office->state().generatedStockMovementRows = 25;
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisWeek), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChildren<StockMovementItemView*>().size() == 10; }));
    auto* card = report->findChildren<StockMovementItemView*>()[5];
    QStringList values;
    for (auto* v : card->findChildren<QLabel*>("movementValue")) values << v->text();
    // The first five values are skipped. The sixth product opens with 5 and takes in 5, with
    // nothing out or transferred, so it closes at 10 with a net of 5; the cards show no decimals
    // where the CSV writes 5.0.
    EXPECT_EQ(values.mid(5).join(','), "5,5,0,0,10,5") << "opening, in, out, transfer, closing, net as whole numbers";
    shoot("stock_movement_cards_800.png");

    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/stockMovementApp"), 500,
                                                   R"({"status":false,"message":"Stock service down"})"));
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisMonth), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report).startsWith("Error: "); }));
    report->exportCsv();
    // One message from the empty report and one from the failed one. This report's export speaks
    // up after an error, where the entity report's stays silent.
    EXPECT_EQ(snacks.filter("No data to export").size(), 2);
}

// The hub's right panel builds both pages from their registrations; at the
// till's smallest large window every shown text is whole, and a refusal the
// back office sends inside a 200 shows as the error, not as an empty report.
TEST_F(EntityStockReportsRoadTest, TheHubsPanelsWholeAt1280x720AndARefusalInside200IsAnError) {
    storeSessionRecords();
    office->state().generatedSalesReportRows = 25;
    office->state().generatedStockMovementRows = 25;
    // `key` is the name the report is registered under, `endpoint` the last part of the path it
    // posts to, and `shot` the screenshot's file name.
    struct Case {
        const char* key;
        const char* endpoint;
        const char* shot;
    };
    for (const Case& c : {Case{"Entity Wise Sales", "entityWiseSalesAPP", "entity_sales_panel_1280x720.png"},
                          Case{"Stock Movement", "stockMovementApp", "stock_movement_panel_1280x720.png"}}) {
        SCOPED_TRACE(c.key);
        const ReportRegistration* registration = ReportRegistry::find(QString::fromLatin1(c.key));
        ASSERT_NE(registration, nullptr);
        // Both ways into a report must be registered; only the panel is built here.
        ASSERT_TRUE(registration->buildPanel && registration->navigate);
        QWidget* page = host(1280, 720);
        QWidget* panel = registration->buildPanel(nullptr, page);
        ASSERT_NE(panel, nullptr);
        page->layout()->addWidget(panel);
        EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("appBarBack")), nullptr) << "no back arrow in a panel";
        EXPECT_TRUE(qobject_cast<EntitySalesReportPage*>(panel) || qobject_cast<StockMovementReportPage*>(panel));
        // Waits until the labels have their full height too, since the screenshot and the check
        // for whole texts would otherwise catch a layout still settling.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return table(panel) != nullptr && labelsTallEnough(panel); }));
        shoot(c.shot);
        expectLabelsWhole(panel, c.key);

        // Added only after the first load has succeeded, so the refusal meets the request made by
        // the date pill and has to replace a table already on show.
        office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/") + c.endpoint, 200,
                                                       R"({"status":false,"message":"Store is closed for reports"})"));
        auto* picker = panel->findChild<ReportDateRangePicker*>();
        ASSERT_NE(picker, nullptr);
        QTest::mouseClick(picker->pill(QuickRange::thisMonth), Qt::LeftButton);
        ASSERT_TRUE(zt_testing::spinUntil([&] { return message(panel).startsWith("Error: "); }))
                << message(panel).toStdString();
        // The back office's own words must reach the user, not just a general error text.
        EXPECT_TRUE(message(panel).contains("Store is closed for reports")) << message(panel).toStdString();
    }
}
