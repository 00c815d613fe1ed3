#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "recording_platform_files.h"
#include "rodi/app/ui/report/employee_wise_sales_report_page.h"
#include "rodi/app/ui/report/product_sales_report_page.h"
#include "rodi/app/ui/report/report_filter_sheet.h"
#include "rodi/app/ui/report/report_footer.h"
#include "use_cases_fixture.h"
#include "zt_testing/manual_timers.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/excel_table_view.h"

using namespace rodi;

namespace {

QByteArray exportedBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the table shows in column `column` of each row, top to bottom.
QStringList shownColumn(zt_widgets::ExcelTableView* table, int column) {
    QStringList out;
    QTableView* body = column == 0 ? table->frozenTable() : table->bodyTable();
    const int at = column == 0 ? 1 : column - 1;  // the frozen part holds the serial column first
    for (int row = 0; row < body->model()->rowCount(); ++row) out << body->model()->index(row, at).data().toString();
    return out;
}

}  // namespace

// The two sales reports as a manager meets them: real pages offscreen over
// the simulator on loopback and a real SQLite file, driven by keys and clicks.
class SalesReportsRoadTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        platform = std::make_shared<RecordingPlatformFiles>(folder.path());
        QDir(folder.path()).mkpath(QStringLiteral("Downloads"));
        QDir(folder.path()).mkpath(QStringLiteral("tmp"));
        zt_core::PlatformFiles::install(platform);
        zt_core::snackBarAlertHook() = [this](QWidget*, const QString& title, const QString&, zt_core::AlertType, bool,
                                              bool, int duration) { snacks << title + "|" + QString::number(duration); };
    }
    void TearDown() override {
        zt_core::PlatformFiles::install(nullptr);
        UseCaseTest::TearDown();
    }
    QWidget* host(int width, int height = 800) {
        showScope({}, homeStandIn(), width, height);
        auto* nav = scope->findChild<zt_core::Navigator*>();
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("reportsHost"));
        new QVBoxLayout(page);
        page->layout()->setContentsMargins(0, 0, 0, 0);
        nav->pushPage(page, QStringLiteral("/reports/host"));
        QApplication::setActiveWindow(scope);
        QCoreApplication::processEvents();
        return page;
    }
    std::vector<zt_core::Json> bodies(const char* endpoint) const {
        std::vector<zt_core::Json> out;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + endpoint)) {
            out.push_back(zt_core::Json::parse(r.body.toStdString()));
        }
        return out;
    }
    QString message(QWidget* page) const {
        auto* label = page->findChild<QLabel*>(QStringLiteral("reportMessage"));
        return label && label->isVisible() ? label->text() : QString();
    }
    void type(QWidget* page, const QString& text) {
        auto* edit = page->findChild<zt_widgets::SearchField*>()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QCoreApplication::processEvents();
    }
    QTemporaryDir folder;
    std::shared_ptr<RecordingPlatformFiles> platform;
    QStringList snacks;
};

TEST_F(SalesReportsRoadTest, AProductReportIsAskedFilteredPagedAndExportedAtBothWidths) {
    office->state().generatedSalesReportRows = 25;
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    QWidget* page = host(1280);
    auto* report = ProductSalesReportPage::withOwnHolders(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<zt_widgets::ExcelTableView*>() != nullptr; }));

    // The first request: today twice, every filter "none", the signed-in user.
    auto sent = bodies("productSalesApp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].dump(), (R"({"fromDate":")" + today + R"(","toDate":")" + today +
                               R"(","storeID":"11","category":-1,"manufacturerID":-1,"brand":-1,"regionID":"ALL",)"
                               R"("userID":"2","showRawProductsOnly":false,"billingUsername":"All"})")
                                      .toStdString());
    auto* table = report->findChild<zt_widgets::ExcelTableView*>();
    EXPECT_EQ(shownColumn(table, 0).size(), 10);
    EXPECT_EQ(shownColumn(table, 4).front(), "-");  // the first generated row has no barcode
    shoot("product_sales_table_1280.png");

    // A date change after the options loaded still asks for every manufacturer.
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisWeek), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("productSalesApp").size() == 2; }));
    EXPECT_EQ(bodies("productSalesApp")[1]["manufacturerID"], -1);

    // Paging: to page 3 by the footer, then a search returns to page 1.
    ASSERT_NE(shown<ReportFooter>("reportFooter"), nullptr);
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(shown<ReportFooter>("reportFooter")->nextButton(), Qt::LeftButton);
        zt_testing::spinUntil([&] { return report->paging().page == i + 2; });
    }
    ASSERT_EQ(report->paging().page, 3);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        auto* t = report->findChild<zt_widgets::ExcelTableView*>();
        return t && shownColumn(t, 0).size() == 5;
    }));
    QStringList names;
    for (auto* label : report->findChild<zt_widgets::ExcelTableView*>()->findChildren<QLabel*>()) names << label->text();
    EXPECT_TRUE(names.contains("Generated product 21")) << names.join('|').toStdString();
    EXPECT_FALSE(names.contains("Generated product 20"));
    type(report, "generated product 2");
    EXPECT_EQ(report->paging().page, 1);
    type(report, "no such thing");
    EXPECT_EQ(message(report), "No matching products");
    EXPECT_EQ(shown<ReportFooter>("reportFooter", 300), nullptr);
    type(report, "");

    // The export of a result: "Preparing export..." for a second, then the file.
    report->exportCsv();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    EXPECT_TRUE(snacks.contains("Preparing export...|1000"));
    ASSERT_EQ(platform->openedFiles.size(), 1);
    const QString file = platform->openedFiles.front();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("product_sales_report_"));
    EXPECT_TRUE(QFileInfo(file).fileName().endsWith(".csv"));
    const QStringList lines = QString::fromUtf8(exportedBytes(file)).split('\n');
    EXPECT_TRUE(lines[0].startsWith("Date Range: ")) << lines[0].toStdString();  // this week
    EXPECT_EQ(lines[2].split(',').size(), 17);
    EXPECT_EQ(lines.size(), 3 + 25 + 1);
    EXPECT_TRUE(lines[3].startsWith("Generated product 1,1.0,Piece,Snacks,Sellory Basics,,")) << lines[3].toStdString();

    // The filter sheet by keyboard: Down to "Show No Charge Products", its value, Apply.
    zt_logging::runGuarded(report->openFilter(), "test");
    auto* sheet = shown<ReportFilterSheet>("reportFilterSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->groupList()->count() == 7; }));
    EXPECT_EQ(sheet->selectedGroup(), "User");
    sheet->groupList()->setFocus();
    for (int i = 0; i < 5; ++i) QTest::keyClick(sheet->groupList(), Qt::Key_Down);
    EXPECT_EQ(sheet->selectedGroup(), "Show No Charge Products");
    sheet->valueList()->setFocus();
    sheet->valueList()->setCurrentRow(0);
    QTest::keyClick(sheet->valueList(), Qt::Key_Return);
    EXPECT_TRUE(sheet->valueList()->item(0)->text().contains(QChar(0x2713)));
    shoot("product_sales_filter_1280.png");
    QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("productSalesApp").size() == 3; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<zt_widgets::ExcelTableView*>() != nullptr; }));
    // Rows 1, 8, 15, 22 carry no-charge sales.
    EXPECT_EQ(report->filteredRows().size(), 4u);

    // Cards at 800 px, expanded by keyboard.
    QWidget* narrow = host(800);
    auto* cards = ProductSalesReportPage::withOwnHolders(narrow);
    narrow->layout()->addWidget(cards);
    ASSERT_NE(shown<ProductSalesItemView>("productSalesItemView"), nullptr);
    auto* card = cards->findChildren<ProductSalesItemView*>().front();
    ASSERT_EQ(card->findChild<QLabel*>("productName")->text(), "Generated product 1");
    card->toggleButton()->setFocus();
    QTest::keyClick(card->toggleButton(), Qt::Key_Space);
    EXPECT_TRUE(card->isExpanded());
    QStringList values;
    for (auto* v : card->findChildren<QLabel*>("smallInfoValue")) values << v->text();
    EXPECT_TRUE(values.contains("-"));  // the empty barcode
    shoot("product_sales_cards_800.png");
    EXPECT_TRUE(cards->reportArea()->isVisible());
    EXPECT_TRUE(card->isExpanded());  // the options loading later rebuild nothing
    EXPECT_GT(cards->reportArea()->height(), 300) << cards->reportArea()->geometry().y() << " " << cards->height();
}

TEST_F(SalesReportsRoadTest, AProductExportWithoutRowsWritesNothing) {
    QWidget* page = host(1280);
    auto* report = ProductSalesReportPage::withOwnHolders(page);
    page->layout()->addWidget(report);
    report->exportCsv();  // still loading
    ASSERT_TRUE(zt_testing::spinUntil([&] { return message(report) == "No Data Available"; }));  // no orders today
    report->exportCsv();
    EXPECT_EQ(snacks.filter("No Data Available").size(), 2);
    EXPECT_TRUE(platform->openedFiles.isEmpty());
    EXPECT_TRUE(QDir(folder.path() + "/Downloads").isEmpty());
}

// The filter sheet by keys alone, and by one click on a desktop whose items
// are activated by a single click.
TEST_F(SalesReportsRoadTest, TheProductFilterSheetAnswersKeysAndOneClickIsOneChoice) {
    office->state().generatedSalesReportRows = 25;
    QWidget* page = host(1280);
    auto* report = ProductSalesReportPage::withOwnHolders(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<zt_widgets::ExcelTableView*>() != nullptr; }));
    auto* filters = report->findChild<ProductSalesFilterCubit*>();
    ASSERT_NE(filters, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !filters->state().isLoading && !filters->state().brands.empty(); }));
    const auto openSheet = [&]() -> ReportFilterSheet* {
        QTest::mouseClick(report->action("filter"), Qt::LeftButton);
        ReportFilterSheet* sheet = nullptr;
        zt_testing::spinUntil([&] {
            sheet = scope->findChild<ReportFilterSheet*>();
            return sheet && sheet->isVisible() && sheet->groupList()->hasFocus();
        });
        return sheet;
    };

    // Keys only: down the groups to "Show Raw Products", Tab to its value,
    // Enter chooses it; Escape closes the sheet and reloads nothing.
    ReportFilterSheet* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    for (int i = 0; i < 4; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(sheet->selectedGroup(), "Show Raw Products");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sheet->valueList());
    QTest::keyClick(sheet->valueList(), Qt::Key_Down);
    QTest::keyClick(sheet->valueList(), Qt::Key_Return);
    EXPECT_TRUE(filters->state().showRawProducts);
    const size_t asked = bodies("productSalesApp").size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return scope->findChild<ReportFilterSheet*>() == nullptr; }));
    EXPECT_EQ(bodies("productSalesApp").size(), asked);

    // One click where a click also activates the item: one choice.
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    struct SingleClick : QProxyStyle {
        int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                      QStyleHintReturn* returned) const override {
            if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick) return 1;
            return QProxyStyle::styleHint(hint, option, widget, returned);
        }
    } singleClick;
    sheet->valueList()->setStyle(&singleClick);
    QTest::mouseClick(sheet->groupList()->viewport(), Qt::LeftButton, {},
                      sheet->groupList()->visualItemRect(sheet->groupList()->item(5)).center());
    ASSERT_EQ(sheet->selectedGroup(), "Show No Charge Products");
    QTest::mouseClick(sheet->valueList()->viewport(), Qt::LeftButton, {},
                      sheet->valueList()->visualItemRect(sheet->valueList()->item(0)).center());
    EXPECT_TRUE(filters->state().showNoChargeProducts);
    sheet->valueList()->setStyle(nullptr);

    // Apply by the keyboard on the focused button: the load carries the raw choice.
    sheet->applyButton()->setFocus();
    QTest::keyClick(sheet->applyButton(), Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return bodies("productSalesApp").size() == asked + 1; }));
    EXPECT_EQ(bodies("productSalesApp").back()["showRawProductsOnly"], true);
}

// The export's edges, by the app bar's download action: a second tap while the
// first file is still being written, a page closed before its file is done,
// and a downloads folder and temporary folder that cannot be written.
TEST_F(SalesReportsRoadTest, AProductExportIsOneFileWhateverTheTapsAndSaysWhenItFails) {
    office->state().generatedSalesReportRows = 25;
    QWidget* page = host(1280);
    auto* report = ProductSalesReportPage::withOwnHolders(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<zt_widgets::ExcelTableView*>() != nullptr; }));
    const auto settle = [] {
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };

    // Two taps in one turn of the event loop: one export, one message.
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snacks.filter("Exported to").isEmpty(); }));
    settle();
    EXPECT_EQ(snacks.filter("Preparing export...").size(), 1) << snacks.join('\n').toStdString();
    EXPECT_EQ(snacks.filter("Exported to").size(), 1) << snacks.join('\n').toStdString();
    EXPECT_EQ(platform->openedFiles.size(), 1);
    // Once it is done, the next tap exports again.
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 2; }));

    // Neither the downloads folder nor a temporary one can be written.
    snacks.clear();
    ASSERT_TRUE(QDir(folder.path() + "/Downloads").removeRecursively());
    ASSERT_TRUE(QDir(folder.path() + "/tmp").removeRecursively());
    QFile blocker(folder.path() + "/tmp");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder would be
    blocker.close();
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snacks.filter("Export failed: ").isEmpty(); }));
    settle();
    EXPECT_TRUE(snacks.filter("Exported to").isEmpty()) << snacks.join('\n').toStdString();
    EXPECT_TRUE(snacks.filter("Export failed: ").front().startsWith("Export failed: Could not write product_sales_report_"));
    EXPECT_EQ(platform->openedFiles.size(), 2);

    // The page closed while its file is written: the file is still written,
    // and nothing is said to the page that has gone.
    QFile::remove(folder.path() + "/tmp");
    QDir(folder.path()).mkpath(QStringLiteral("Downloads"));
    snacks.clear();
    QTest::mouseClick(report->action("download"), Qt::LeftButton);
    delete report;
    settle();
    EXPECT_EQ(snacks.filter("Exported to").size(), 0);
    EXPECT_EQ(platform->openedFiles.size(), 2);
    EXPECT_EQ(QDir(folder.path() + "/Downloads").entryList({"product_sales_report_*.csv"}, QDir::Files).size(), 1);
}

TEST_F(SalesReportsRoadTest, AnEmployeeReportTotalsEveryRowAndNamesItsStores) {
    office->state().generatedSalesReportRows = 25;
    QWidget* page = host(1280);
    auto* report = EmployeeWiseSalesReportPage::withOwnHolder(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<zt_widgets::ExcelTableView*>() != nullptr; }));
    const auto sent = bodies("employeeSalesApp");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 3u);  // fromDate, toDate, storeID only
    EXPECT_EQ(sent[0]["storeID"], "11");
    auto* totals = report->findChild<QLabel*>("totalOrdersValue");
    ASSERT_NE(totals, nullptr);
    int orders = 0;
    for (int i = 0; i < 25; ++i) orders += 1 + i % 20;
    EXPECT_EQ(totals->text(), QString::number(orders));  // all 25 rows while the page shows 10
    auto* table = report->findChild<zt_widgets::ExcelTableView*>();
    EXPECT_EQ(shownColumn(table, 0).size(), 10);
    EXPECT_EQ(shownColumn(table, 1).front(), "Store 1");  // a multi-store answer shows its stores
    EXPECT_EQ(shown<ReportFooter>("reportFooter")->rangeLabel()->text(), "Showing 1 - 10 of 25");
    shoot("employee_sales_table_1280.png");

    // A store name matches; page 3, then a new range returns to page 1 at once.
    type(report, "store 2");
    EXPECT_EQ(report->searchedRows().size(), 8u);
    type(report, "");
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(shown<ReportFooter>("reportFooter")->nextButton(), Qt::LeftButton);
        zt_testing::spinUntil([&] { return report->paging().page == i + 2; });
    }
    ASSERT_EQ(report->paging().page, 3);
    QTest::mouseClick(report->dateBar()->pill(QuickRange::thisMonth), Qt::LeftButton);
    EXPECT_EQ(report->paging().page, 1);
    // The footer reads 0 while loading.
    auto* footer = shown<ReportFooter>("reportFooter");
    ASSERT_NE(footer, nullptr);
    if (report->findChild<QWidget*>("reportLoading")) EXPECT_EQ(footer->rangeLabel()->text(), "Showing 0 - 0 of 0");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChild<zt_widgets::ExcelTableView*>() != nullptr; }));

    // The export: 17 columns with the store, numbers as numbers.
    report->exportCsv();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    const QStringList lines = QString::fromUtf8(exportedBytes(platform->openedFiles.front())).split('\n');
    EXPECT_TRUE(QFileInfo(platform->openedFiles.front()).fileName().startsWith("employee_wise_sales_report_"));
    EXPECT_EQ(lines[2].split(',').size(), 17);
    EXPECT_TRUE(lines[3].startsWith("employee1,Store 1,1,3.0,1000.0,")) << lines[3].toStdString();
}

TEST_F(SalesReportsRoadTest, AnEmployeeReportOfOneStoreWithAMissingUserAndCountAt800) {
    office->state().employeeSalesMultiStore = true;
    // An order the back office holds of today, billed by Admin.
    const zt_core::Json order = {{"orderID", "9-1"}, {"userName", "Admin"}, {"grossBill", 100.0}, {"netBill", 90.0},
                                 {"orderCreationTimeLocal",
                                  QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString()}};
    office->state().orders["9-1"] = {order, QByteArray()};
    QWidget* page = host(800);
    auto* report = EmployeeWiseSalesReportPage::withOwnHolder(page);
    page->layout()->addWidget(report);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return report->findChildren<EmployeeSalesItemView*>().size() == 3; }));
    QStringList names, initials, stores;
    for (auto* card : report->findChildren<EmployeeSalesItemView*>()) {
        names << card->findChild<QLabel*>("employeeName")->text();
        initials << card->findChild<QLabel*>("employeeInitial")->text();
    }
    EXPECT_EQ(names, (QStringList{"Admin", "Unknown", "meera"}));
    EXPECT_EQ(initials, (QStringList{"A", "U", "M"}));
    EXPECT_EQ(report->findChild<QLabel*>("totalOrdersValue")->text(), "3");  // 1 + 2; the missing count adds nothing
    shoot("employee_sales_cards_800.png");

    // Export with a fake clock: "Export timed out" only after 30 s, and the file still announced.
    auto timers = std::make_shared<zt_testing::ManualTimers>();
    report->setExportTimers(timers);
    report->exportCsv();
    timers->advance(std::chrono::seconds(31));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return snacks.filter("Exported to").size() == 1; }));
    EXPECT_EQ(snacks.filter("Export timed out").size(), 1);
    const QStringList lines = QString::fromUtf8(exportedBytes(platform->openedFiles.front())).split('\n');
    EXPECT_EQ(lines[4].split(',').mid(0, 3), (QStringList{"Unknown", "Demo Retail", "2"}));
    EXPECT_EQ(lines[5].split(',').mid(0, 3), (QStringList{"meera", "Demo Retail", ""}));
}
