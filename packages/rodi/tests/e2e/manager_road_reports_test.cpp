// The manager's reports after a day's sale, end to end on the real pages
// against the simulator on loopback and a real database file: the day's
// summary from the home, yesterday's, the slip on the loopback printer, the
// e-mail to two addresses; then each sales and stock report of the hub
// exported as CSV and read back. Each step leaves a screenshot
// "retail_road_manager_4<step>.png".

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "../ui/recording_platform_files.h"
#include "retail_road_fixture.h"
#include "rodi/app/ui/report/employee_wise_sales_report_page.h"
#include "rodi/app/ui/report/entity_sales_report_page.h"
#include "rodi/app/ui/report/product_sales_report_page.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/report/stock_level/stock_level_page.h"
#include "rodi/app/ui/report/stock_movement_report_page.h"
#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_page.h"
#include "rodi/app/ui/report/send_dsr/send_dsr_sheet.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/textfields/form_elements.h"

using namespace rodi;

namespace {

QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The cells of one CSV line as a spreadsheet reads them: a quoted cell's
// inner quotes undoubled; every other cell as written.
QStringList csvCells(const QString& line) {
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

}  // namespace

class ManagerRoadReportsTest : public RetailRoadTest {
protected:
    void SetUp() override {
        RetailRoadTest::SetUp();
        // The machine's folders are a temporary tree: the export's file is
        // read back from its Downloads, and opening it is only recorded.
        ASSERT_TRUE(folders.isValid());
        for (const char* sub : {"Downloads", "Documents", "tmp"}) QDir(folders.path()).mkpath(QString::fromLatin1(sub));
        files = std::make_shared<RecordingPlatformFiles>(folders.path());
        zt_core::PlatformFiles::install(files);
    }
    void TearDown() override {
        zt_core::PlatformFiles::install(nullptr);
        RetailRoadTest::TearDown();
    }

    // A cash sale of the scanned product, from the home's billing tile to
    // its success; back at the home after it.
    void sellOneForCash(const QString& code) {
        BillingPage* billing = openBillingThroughCounter();
        ASSERT_NE(billing, nullptr) << roadTrace();
        BillingStateHolders& holders = billing->pageState().holders();
        roadWedge(billing->scaffold()->searchField()->lineEdit(), code);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return holders.cart().getCartItems().size() == 1 && holders.calculateCart().state().amountDetail.total() > 0;
        })) << roadTrace();
        PaymentPage* payment = roadProceedToPayment(billing);
        ASSERT_NO_FATAL_FAILURE(roadPayCash(payment));
        ASSERT_TRUE(roadWaitSaved(holders.createOrder())) << roadSaveFailure(holders.createOrder());
        ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
        BillingPage* next = nextSale(billing);
        ASSERT_NE(next, nullptr) << roadTrace();
        roadClick("billingDrawerButton");
        ASSERT_NE(roadWaitNamed("navigationDrawer"), nullptr) << roadTrace();
        roadClick("drawerHome");
        ASSERT_TRUE(roadWaitRoute(QStringLiteral("/dashboard"))) << roadTrace();
    }

    // From the home, "View Report": the hub once it shows the day's summary.
    ReportPage* openHubFromHome(SalesSummaryPage*& summary) {
        roadClick("homeViewReport");
        auto* hub = roadWaitFor<ReportPage>();
        if (!hub) return nullptr;
        if (!zt_testing::spinUntil([&] {
                summary = roadShown<SalesSummaryPage>();
                return summary && !summary->cellValue(QStringLiteral("Sales")).isEmpty();
            }, 20000)) {
            return nullptr;
        }
        return hub;
    }
    // The mail sheet of the summary, once it knows its recipients' mode.
    SendDsrSheet* openMailSheet(SalesSummaryPage* summary) {
        QTest::mouseClick(summary->option(QStringLiteral("mail")), Qt::LeftButton);
        SendDsrSheet* sheet = nullptr;
        const bool open = authorisedUntil([&] {
            sheet = roadShownNamed<SendDsrSheet>(QStringLiteral("sendDsrSheet"));
            return sheet && !sheet->resolving();
        });
        return open ? sheet : nullptr;
    }
    // The addresses typed as a person types them: a comma between, Enter after.
    static void typeRecipients(SendDsrSheet* sheet, const QStringList& addresses) {
        sheet->input()->setFocus();
        QTest::keyClicks(sheet->input(), addresses.join(u','));
        QTest::keyClick(sheet->input(), Qt::Key_Return);
    }
    static QStringList chipTexts(SendDsrSheet* sheet) {
        QStringList texts;
        for (QLabel* l : sheet->findChildren<QLabel*>(QStringLiteral("sendDsrChipText"))) {
            if (!l->parentWidget()->isHidden()) texts << l->text();
        }
        texts.sort();
        return texts;
    }

    // The app bar's button of that icon in the widget, or null.
    static QPushButton* barAction(QWidget* in, const QString& icon) {
        if (!in) return nullptr;
        for (auto* button : in->findChildren<zt_widgets::ZtIconButton*>()) {
            if (button->isVisible() && button->look().iconName == icon) return button;
        }
        return nullptr;
    }
    std::size_t sent(const char* endpoint) const {
        return office->requests("POST", QStringLiteral("v1/merchant/*/") + QLatin1String(endpoint)).size();
    }
    // The report page of that type in the panel, or null.
    template <typename T>
    static T* inPanel(QWidget* panel) {
        if (!panel) return nullptr;
        if (auto* page = qobject_cast<T*>(panel)) return page;
        return panel->findChild<T*>();
    }
    // Whether the report in the panel has its answer on the screen: its rows,
    // or its "no data" line.
    static bool reportShown(QWidget* panel) {
        if (auto* p = inPanel<ProductSalesReportPage>(panel)) return !p->filteredRows().empty();
        if (auto* p = inPanel<EmployeeWiseSalesReportPage>(panel)) return !p->searchedRows().empty();
        if (auto* p = inPanel<EntitySalesReportPage>(panel)) return !p->matchingRows().empty();
        if (auto* p = inPanel<StockLevelPage>(panel)) {
            const auto* answer = std::get_if<StockLevelResult>(&p->level()->state());
            return answer && answer->rows && !answer->rows->empty() && p->reportArea() && p->reportArea()->isVisible();
        }
        if (auto* p = inPanel<StockMovementReportPage>(panel)) {
            auto* message = p->findChild<QLabel*>(QStringLiteral("reportMessage"));
            return !p->lastRows().empty() || (message && message->isVisible());
        }
        return false;
    }
    // The report of that key chosen in the hub: its panel once its first
    // answer (`endpoint`) is on the screen.
    QWidget* openReport(ReportPage* hub, const QString& key, const char* endpoint) {
        const std::size_t before = sent(endpoint);
        QPushButton* entry = hub->entry(key);
        if (!entry) return nullptr;
        QTest::mouseClick(entry, Qt::LeftButton);
        if (!authorisedUntil([&] { return sent(endpoint) > before && reportShown(hub->panelContent()); })) return nullptr;
        return hub->panelContent();
    }
    // The documents printed whose text holds `what`.
    int printedWith(const QString& what) const {
        int n = 0;
        for (const QStringList& document : roadPrinted()) n += document.join(u'\n').contains(what) ? 1 : 0;
        return n;
    }
    // The panel's download pressed; the lines of the file it announced.
    QStringList exportAndRead(QWidget* panel, const QString& stem) {
        const qsizetype before = files->openedFiles.size();
        QPushButton* download = barAction(panel, QStringLiteral("download"));
        if (!download) {
            ADD_FAILURE() << "no download on " << stem.toStdString();
            return {};
        }
        QTest::mouseClick(download, Qt::LeftButton);
        if (!zt_testing::spinUntil([&] { return files->openedFiles.size() == before + 1; }, 15000)) {
            ADD_FAILURE() << stem.toStdString() << " not exported: " << roadTrace();
            return {};
        }
        const QString path = files->openedFiles.back();
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(stem + u'_')) << path.toStdString();
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folders.path()).filePath(QStringLiteral("Downloads")));
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        return lines;
    }
    // The rows after the header named by its first cell: each cell as the file
    // holds it.
    static std::vector<QStringList> rowsUnder(const QStringList& lines, const QString& firstHeader) {
        std::vector<QStringList> rows;
        bool inRows = false;
        for (const QString& line : lines) {
            if (inRows) rows.push_back(csvCells(line));
            if (!inRows && csvCells(line).value(0) == firstHeader) inRows = true;
        }
        return rows;
    }
    static int columnOf(const QStringList& lines, const QString& firstHeader, const QString& name) {
        for (const QString& line : lines) {
            const QStringList cells = csvCells(line);
            if (cells.value(0) == firstHeader) return static_cast<int>(cells.indexOf(name));
        }
        return -1;
    }
    // A number as a spreadsheet takes it: no quote, no grouping, no apostrophe.
    static bool isPlainNumber(const QString& cell) {
        bool ok = false;
        cell.toDouble(&ok);
        return ok && !cell.contains(u'"') && !cell.contains(u',');
    }

    static void clickDay(QCalendarWidget* calendar, int dayOfMonth) {
        auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(view, nullptr);
        QAbstractItemModel* model = view->model();
        // A late day is looked for from the bottom, an early one from the
        // top: the first and last rows hold days of the months beside.
        const bool late = dayOfMonth > 15;
        for (int i = 1; i < model->rowCount(); ++i) {
            const int row = late ? model->rowCount() - i : i;
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex at = model->index(row, col);
                if (model->data(at).toString() == QString::number(dayOfMonth)) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
                    return;
                }
            }
        }
        FAIL() << "no cell for day " << dayOfMonth;
    }

    QTemporaryDir folders;
    std::shared_ptr<RecordingPlatformFiles> files;
};

TEST_F(ManagerRoadReportsTest, TheDaysSummaryPrintedAndMailedAndEachReportExported) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift(QStringLiteral("manager_4_")));
    // The day's one sale: 8900000000005 is the demo catalogue's fifth row.
    ASSERT_NO_FATAL_FAILURE(sellOneForCash(QStringLiteral("8900000000005")));
    ASSERT_EQ(office->state().orders.size(), 1u);
    const zt_core::Json sold = office->state().orders.begin()->second.body;
    const double total = sold.value("grossBill", 0.0) > 0 ? sold.value("grossBill", 0.0) : 0.0;
    ASSERT_GT(total, 0) << sold.dump();
    const QString soldName = QString::fromStdString(sold["productsList"][0].value("productName", std::string()));

    // 1. From the home, "View Report": the hub opens on the day's summary.
    SalesSummaryPage* summary = nullptr;
    ReportPage* hub = openHubFromHome(summary);
    ASSERT_NE(hub, nullptr) << roadTrace();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sent("getDSR") >= 1; })) << roadTrace();
    const QString today = isoDay(QDate::currentDate());
    EXPECT_EQ(office->requests("POST", "v1/merchant/*/getDSR").back().body.contains(today.toUtf8()), true);
    settle(300);
    roadShot("manager_4a_summary_today");
    const QString cashToday = summary->cellValue(QStringLiteral("Cash"));
    EXPECT_FALSE(cashToday.isEmpty());

    // 2. Yesterday's, picked on the range's calendar (an authoriser when the
    // user may not read other days): asked with yesterday's bounds.
    const QDate yesterday = QDate::currentDate().addDays(-1);
    const std::size_t asked = sent("getDSR");
    const auto pickDay = [&](const QDate& day) {
        summary->dateBar()->rangeButton()->setFocus();
        QTest::keyClick(summary->dateBar()->rangeButton(), Qt::Key_Space);
        QCalendarWidget* calendar = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            return (calendar = roadShownNamed<QCalendarWidget>(QStringLiteral("rangeCalendar"))) != nullptr;
        })) << roadTrace();
        calendar->setCurrentPage(day.year(), day.month());
        settle(20);
        // The day twice: the range's start and its end.
        for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(clickDay(calendar, day.day()));
        auto* ok = roadShownNamed<QPushButton>(QStringLiteral("pickerOk"));
        ASSERT_TRUE(ok && ok->isEnabled()) << roadTrace();
        QTest::mouseClick(ok, Qt::LeftButton);
    };
    ASSERT_NO_FATAL_FAILURE(pickDay(yesterday));
    ASSERT_TRUE(authorisedUntil([&] { return sent("getDSR") > asked; })) << roadTrace();
    const zt_core::Json askedYesterday =
        zt_core::Json::parse(office->requests("POST", "v1/merchant/*/getDSR").back().body.toStdString());
    EXPECT_EQ(askedYesterday.value("fromDate", std::string()), (isoDay(yesterday) + " 00:00:00.000").toStdString());
    EXPECT_EQ(askedYesterday.value("toDate", std::string()), (isoDay(yesterday) + " 23:59:59.000").toStdString());
    settle(300);
    roadShot("manager_4b_summary_yesterday");

    // 3. Back to today, printed on the counter's loopback printer.
    ASSERT_NO_FATAL_FAILURE(pickDay(QDate::currentDate()));
    ASSERT_TRUE(authorisedUntil([&] { return summary->cellValue(QStringLiteral("Cash")) == cashToday; })) << roadTrace();
    ASSERT_EQ(printedWith(QStringLiteral("Sales Summary")), 0);
    QTest::mouseClick(summary->option(QStringLiteral("print")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return printedWith(QStringLiteral("Net Collection")) == 1 &&
               printer->closedCount() == static_cast<int>(printer->connections().size());
    }, 15000)) << roadTrace() << roadPrintedText().toStdString();
    const QString paper = roadPrintedText();
    const QString shownDay = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_TRUE(paper.contains(shownDay + QStringLiteral(" to ") + shownDay)) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QStringLiteral("Net Collection"))) << paper.toStdString();
    settle(200);
    EXPECT_EQ(printedWith(QStringLiteral("Sales Summary")), 1) << "printed once";

    // 4. E-mailed to two addresses: one mail to both.
    SendDsrSheet* sheet = openMailSheet(summary);
    ASSERT_NE(sheet, nullptr) << roadTrace();
    ASSERT_TRUE(sheet->editable()) << "the Admin types the addresses";
    typeRecipients(sheet, {QStringLiteral("owner@shop.in"), QStringLiteral("accounts@shop.in")});
    roadShot("manager_4c_mail");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->recipients().size() == 2; }))
        << sheet->recipients().join(u'|').toStdString() << " typed: " << sheet->input()->text().toStdString()
        << " error: " << sheet->inputError().value_or(QString()).toStdString() << "\n" << roadTrace();
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendDsrSend")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<SendDsrSheet>(QStringLiteral("sendDsrSheet")) == nullptr; }))
        << roadTrace();
    ASSERT_EQ(office->state().mailedReports.size(), 1u);
    const zt_core::Json& mailed = office->state().mailedReports.front();
    QStringList to = QString::fromStdString(mailed.value("email", std::string())).split(u';');
    to.sort();
    EXPECT_EQ(to, (QStringList{"accounts@shop.in", "owner@shop.in"})) << mailed.dump();
    EXPECT_EQ(mailed.value("fromDate", std::string()).substr(0, 10), today.toStdString());
    EXPECT_EQ(sent("mailRTP"), 1u);
    EXPECT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains("The report has been sent to your email."); }));

    // 5. Each report of the hub, opened and exported; its file read back.
    struct ReportCase {
        const char* key;
        const char* endpoint;
        const char* stem;
        const char* firstHeader;  // the header row's first cell
        const char* nameColumn;   // where the sold product's name is, or null
        const char* numberColumn; // a figure that must come as a number
        bool rows = true;         // false: the day moved no stock, nothing to export
    };
    const ReportCase reports[] = {
            {"Product Wise Sales", "productSalesApp", "product_sales_report", "Product Name", "Product Name", "Gross Sales"},
            {"Employee Wise Sales", "employeeSalesApp", "employee_wise_sales_report", "Employee", nullptr, "Gross Sales"},
            {"Entity Wise Sales", "entityWiseSalesAPP", "entity_sales_report", "Product Name", "Product Name", "Sales"},
            // The day's sale is no stock document: nothing moved.
            {"Stock Movement", "stockMovementApp", "stock_movement_report", nullptr, nullptr, nullptr, false},
            {"Stock Level", "inventoryLevel", "stock_level_report", "Product Name", nullptr, "Stock Level"},
    };
    char step = 'd';
    for (const ReportCase& c : reports) {
        SCOPED_TRACE(c.key);
        QWidget* panel = openReport(hub, QString::fromLatin1(c.key), c.endpoint);
        ASSERT_NE(panel, nullptr) << roadTrace();
        roadShot(QStringLiteral("manager_4%1_%2").arg(QChar::fromLatin1(step++)).arg(QString::fromLatin1(c.stem)));
        if (!c.rows) {
            const qsizetype opened = files->openedFiles.size();
            QTest::mouseClick(barAction(panel, QStringLiteral("download")), Qt::LeftButton);
            ASSERT_TRUE(zt_testing::spinUntil([&] { return snackBars().contains(QStringLiteral("No data to export")); }))
                << roadTrace();
            EXPECT_EQ(files->openedFiles.size(), opened);
            continue;
        }
        const QStringList lines = exportAndRead(panel, QString::fromLatin1(c.stem));
        ASSERT_FALSE(lines.isEmpty());
        {
            const auto rows = rowsUnder(lines, QString::fromLatin1(c.firstHeader));
            ASSERT_FALSE(rows.empty()) << lines.join(u'\n').toStdString();
            if (c.nameColumn) {
                EXPECT_EQ(rows.front().value(columnOf(lines, c.firstHeader, c.nameColumn)), soldName);
            }
            if (c.numberColumn) {
                const QString figure = rows.front().value(columnOf(lines, c.firstHeader, c.numberColumn));
                EXPECT_TRUE(isPlainNumber(figure)) << figure.toStdString();
            }
        }
    }
    EXPECT_EQ(files->openedFiles.size(), 4);
    EXPECT_EQ(QDir(QDir(folders.path()).filePath(QStringLiteral("Downloads"))).entryList(QDir::Files).size(), 4);
}

namespace {

// A folder on a file system of its own with no space left: every write
// there fails with ENOSPC, as on a full disk. Mounting needs the right to;
// the test wrappers run each test in a mount namespace where it has it.
class FullFolder {
public:
    explicit FullFolder(const QString& path) : path_(path) {
        const QByteArray at = QFile::encodeName(path);
        mounted_ = ::mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") == 0;
        if (!mounted_) return;
        // Unbuffered, down to the last byte the file system takes.
        const int fd = ::open(QFile::encodeName(QDir(path).filePath(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), block.size()) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        ::close(fd);
    }
    ~FullFolder() {
        if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    bool full() const { return mounted_; }

private:
    QString path_;
    bool mounted_ = false;
};

}  // namespace

// The road's own faults: the export into a Downloads folder whose disk is
// full, and the mail while the back office's mail service answers 503.
// Each is said, nothing is claimed, and the next try after the fault goes
// through once.
TEST_F(ManagerRoadReportsTest, AFullDiskAndADownMailServiceAreEachSaidAndNothingIsClaimed) {
    // The whole tree full: Downloads and the temporary folder the export
    // would fall back to.
    FullFolder disk(folders.path());
    if (!disk.full()) GTEST_SKIP() << "no right to mount a small file system here";
    for (const char* sub : {"Downloads", "Documents", "tmp"}) ASSERT_TRUE(QDir(folders.path()).mkpath(QString::fromLatin1(sub)));
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    ASSERT_NO_FATAL_FAILURE(sellOneForCash(QStringLiteral("8900000000005")));
    SalesSummaryPage* summary = nullptr;
    ReportPage* hub = openHubFromHome(summary);
    ASSERT_NE(hub, nullptr) << roadTrace();

    // The product report's export onto the full disk.
    QWidget* panel = openReport(hub, QStringLiteral("Product Wise Sales"), "productSalesApp");
    ASSERT_NE(panel, nullptr) << roadTrace();
    QTest::mouseClick(barAction(panel, QStringLiteral("download")), Qt::LeftButton);
    QString said;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        const QStringList failed = snackBars().filter(QStringLiteral("Export failed: "));
        said = failed.isEmpty() ? QString() : failed.front();
        return !said.isEmpty() || !files->openedFiles.isEmpty();
    }, 15000)) << roadTrace();
    ASSERT_TRUE(files->openedFiles.isEmpty()) << "exported to " << files->openedFiles.join(u'|').toStdString() << " of "
                                              << QFileInfo(files->openedFiles.value(0)).size() << " bytes";
    roadShot("manager_4f_export_disk_full");
    EXPECT_TRUE(said.startsWith(QStringLiteral("Export failed: Could not write product_sales_report_"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
    EXPECT_TRUE(files->openedFiles.isEmpty()) << "no file is opened as the export";
    EXPECT_TRUE(snackBars().filter(QStringLiteral("Exported to")).isEmpty()) << roadTrace();
    // Nothing cut short is left where the user would look for it.
    EXPECT_TRUE(QDir(QDir(folders.path()).filePath(QStringLiteral("Downloads"))).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(QDir(folders.path()).filePath(QStringLiteral("tmp")))
                        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                        .isEmpty());

    // The mail while the service is down: said under the field, the chips kept.
    QTest::mouseClick(hub->entry(QStringLiteral("Summary")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        summary = qobject_cast<SalesSummaryPage*>(hub->panelContent());
        return summary && !summary->cellValue(QStringLiteral("Sales")).isEmpty();
    }, 15000)) << roadTrace();
    // The mail service's own answer while it is down, as the back office
    // words it; the sheet says that, not a text of the test's.
    const QString downMessage = QStringLiteral("The mail service is unavailable, please try again later");
    office->addFault(backoffice_sim::Fault::answer(
        "POST", QStringLiteral("v1/merchant/*/mailRTP"), 503,
        QByteArray::fromStdString(zt_core::Json{{"status", 503}, {"message", downMessage.toStdString()}}.dump())));
    SendDsrSheet* sheet = openMailSheet(summary);
    ASSERT_NE(sheet, nullptr) << roadTrace();
    typeRecipients(sheet, {QStringLiteral("owner@shop.in"), QStringLiteral("accounts@shop.in")});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->recipients().size() == 2; })) << roadTrace();
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendDsrSend")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sheet->sendError().has_value(); }, 15000)) << roadTrace();
    roadShot("manager_4g_mail_service_down");
    EXPECT_FALSE(sheet->sendError()->isEmpty());
    auto* line = sheet->findChild<QLabel*>(QStringLiteral("sendDsrSendError"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->textFormat(), Qt::PlainText);
    EXPECT_TRUE(line->text().contains(downMessage)) << line->text().toStdString();
    EXPECT_EQ(chipTexts(sheet), (QStringList{"accounts@shop.in", "owner@shop.in"}));
    EXPECT_FALSE(snackBars().contains(QStringLiteral("The report has been sent to your email."))) << roadTrace();
    EXPECT_TRUE(office->state().mailedReports.empty()) << "the back office mailed nothing";
    EXPECT_EQ(sent("mailRTP"), 1u);

    // The service back: Send again mails both, once.
    office->clearFaults();
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("sendDsrSend")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadShownNamed<SendDsrSheet>(QStringLiteral("sendDsrSheet")) == nullptr; }))
        << roadTrace();
    ASSERT_EQ(office->state().mailedReports.size(), 1u);
    QStringList to = QString::fromStdString(office->state().mailedReports.front().value("email", std::string())).split(u';');
    to.sort();
    EXPECT_EQ(to, (QStringList{"accounts@shop.in", "owner@shop.in"}));
    EXPECT_EQ(sent("mailRTP"), 2u);
}

// The demo brand whose name opens with "@" sold once: the product-wise
// sales export keeps the name as text (an apostrophe in front, as a
// spreadsheet reads it), and its figures stay numbers.
TEST_F(ManagerRoadReportsTest, AFormulaLikeProductNameIsExportedAsText) {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    ASSERT_NO_FATAL_FAILURE(sellOneForCash(QStringLiteral("779105")));
    SalesSummaryPage* summary = nullptr;
    ReportPage* hub = openHubFromHome(summary);
    ASSERT_NE(hub, nullptr) << roadTrace();
    QWidget* panel = openReport(hub, QStringLiteral("Product Wise Sales"), "productSalesApp");
    ASSERT_NE(panel, nullptr) << roadTrace();
    roadShot(QStringLiteral("manager_4j_formula_name"));
    const QStringList lines = exportAndRead(panel, QStringLiteral("product_sales_report"));
    const auto rows = rowsUnder(lines, QStringLiteral("Product Name"));
    ASSERT_EQ(rows.size(), 1u) << lines.join(u'\n').toStdString();
    EXPECT_EQ(rows.front().value(columnOf(lines, "Product Name", "Product Name")), QStringLiteral("'@Home Diffuser"))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(isPlainNumber(rows.front().value(columnOf(lines, "Product Name", "Gross Sales"))))
        << lines.join(u'\n').toStdString();
}
