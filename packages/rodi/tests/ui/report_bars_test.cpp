#include <cstdlib>

#include <limits>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "rodi/app/ui/common/date_range_bar.h"
#include "rodi/app/ui/report/report_date_range_picker.h"
#include "rodi/app/ui/report/report_footer.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "sign_in_road_fixture.h"
#include "zt_core/models/catalogue/custom_date_range.h"
#include "zt_core/models/catalogue/today_date.h"
#include "zt_core/models/staff/permission_response.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_database/daos/order_dao.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/textfields/form_elements.h"
#include "zt_widgets/widgets/page_elements.h"

using namespace rodi;

namespace {

// A report page as the report issues will build one, over the orders of the
// database file: the date bar, the period card, the rows of the chosen
// period a page at a time, and the footer. Like those pages it filters and
// pages on the till and makes its footer again for every change, giving the
// focus back to the control that had it.
class OrdersReportHarness : public QWidget {
public:
    explicit OrdersReportHarness(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ordersReportHarness"));
        column_ = new QVBoxLayout(this);
        picker_ = new ReportDateRangePicker(&range_, [this](const ReportDateRange&) { reload(); }, this);
        column_->addWidget(picker_);
        rowsBox_ = new QWidget(this);
        rows_ = new QVBoxLayout(rowsBox_);
        rows_->setSpacing(2);
        rows_->setAlignment(Qt::AlignTop);
        column_->addWidget(rowsBox_, 1);
        range_.select(quickRangeAt(QuickRange::today, zt_core::DateTimeUtils::now()));
        reload();
    }
    ReportDateRangePicker* picker() const { return picker_; }
    ReportFooter* footer() const { return footer_; }
    QStringList shownRows() const {
        QStringList out;
        for (QLabel* row : rowsBox_->findChildren<QLabel*>(QStringLiteral("harnessRow"))) out << row->text();
        return out;
    }
    int fetches = 0;

    void reload() {
        ++fetches;
        const ReportDateRange range = *range_.state().selected;
        const auto orders = zt_core::CoreDependencyInjection::inject<zt_database::OrderDao>();
        matching_.clear();
        for (const auto& row : zt_testing::await(orders->getAll())) {
            const QDate day =
                QDateTime::fromString(row.creationDateLocal.value_or(QString()), QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
            if (day >= range.start.date() && day <= range.end.date()) matching_ << row.orderID;
        }
        matching_.sort();
        page_ = 1;
        render();
    }

private:
    void render() {
        const QString focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        for (QLabel* row : rowsBox_->findChildren<QLabel*>(QStringLiteral("harnessRow"))) row->deleteLater();
        if (bar_) bar_->deleteLater();
        bar_ = new DateRangeBar(zt_core::CustomDateRange(range_.state().selected->start, range_.state().selected->end),
                                [] {}, this);
        column_->insertWidget(1, bar_);
        for (qsizetype i = (page_ - 1) * perPage_; i < std::min<qsizetype>(page_ * perPage_, matching_.size()); ++i) {
            auto* row = new QLabel(matching_[i], rowsBox_);
            row->setObjectName(QStringLiteral("harnessRow"));
            rows_->addWidget(row);
        }
        if (footer_) footer_->deleteLater();
        ReportFooterOptions options;
        options.totalItems = static_cast<int>(matching_.size());
        options.currentPage = page_;
        options.itemsPerPage = perPage_;
        options.onPageChanged = [this](int page) {
            page_ = page;
            render();
        };
        options.onItemsPerPageChanged = [this](int size) {
            perPage_ = size;
            page_ = 1;
            render();
        };
        footer_ = new ReportFooter(options, this);
        column_->addWidget(footer_);
        if (!focused.isEmpty()) {
            if (auto* again = footer_->findChild<QWidget*>(focused); again && again->isEnabled()) again->setFocus();
        }
    }

    ReportRangeSelection range_;
    QVBoxLayout* column_ = nullptr;
    ReportDateRangePicker* picker_ = nullptr;
    QWidget* rowsBox_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QPointer<DateRangeBar> bar_;
    QPointer<ReportFooter> footer_;
    QStringList matching_;
    int page_ = 1;
    int perPage_ = 10;
};

// A Wednesday in the weeks before today, on the 10th or later of a month
// after January: its week, month and year then each hold days before it that
// belong to them alone, and the range dialog (bounded by the real clock)
// still reaches it.
QDate harnessToday() {
    QDate day = QDate::currentDate();
    while (day.dayOfWeek() != 3 || day.day() < 10 || day.month() == 1) day = day.addDays(-1);
    return day;
}

}  // namespace

class ReportBarsTest : public SignInRoadTest {
protected:
    void TearDown() override {
        zt_core::DateTimeUtils::setClock({});
        SignInRoadTest::TearDown();
    }
    // A host page of that width on a plain navigator, shown and active.
    QWidget* host(int width, int height = 800) {
        showScope({}, homeStandIn(), width, height);
        auto* nav = scope->findChild<zt_core::Navigator*>();
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("barsHost"));
        new QVBoxLayout(page);
        nav->pushPage(page, QStringLiteral("/bars"));
        QApplication::setActiveWindow(scope);
        QCoreApplication::processEvents();
        return page;
    }
    static void key(int k) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        QTest::keyClick(at, static_cast<Qt::Key>(k));
        QCoreApplication::processEvents();
    }
    // Tab until the focus is on the widget of that name.
    void tabTo(const QString& name) {
        for (int i = 0; i < 30; ++i) {
            QWidget* at = QApplication::focusWidget();
            if (at && at->objectName() == name) return;
            QTest::keyClick(at ? at : static_cast<QWidget*>(scope), Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        FAIL() << "no Tab stop named " << name.toStdString();
    }
    static void clickDay(QCalendarWidget* calendar, int day) {
        auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QAbstractItemModel* model = view->model();
        for (int row = 1; row < model->rowCount(); ++row) {
            for (int col = 0; col < model->columnCount(); ++col) {
                if (model->data(model->index(row, col)).toString() == QString::number(day)) {
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                      view->visualRect(model->index(row, col)).center());
                    return;
                }
            }
        }
        FAIL() << "no cell for day " << day;
    }
};

TEST_F(ReportBarsTest, ThePickerStartsFromItsSelectionAndReportsOnlyWhatTheUserDoes) {
    QWidget* page = host(1280);
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<ReportDateRange> reported;
    const auto record = [&](const ReportDateRange& r) { reported.push_back(r); };

    ReportRangeSelection empty;
    auto* picker = new ReportDateRangePicker(&empty, record, page);
    page->layout()->addWidget(picker);
    QCoreApplication::processEvents();
    EXPECT_EQ(picker->rangeButton()->text(), "Date: " + now.toString("dd-MM-yyyy"));
    EXPECT_EQ(picker->selectedQuickRange(), QuickRange::today);
    EXPECT_TRUE(picker->pill(QuickRange::today)->property("highlighted").toBool());
    EXPECT_TRUE(reported.empty());
    EXPECT_FALSE(empty.state().selected) << "nothing is written until the user acts";

    ReportRangeSelection yesterday(ReportDateRange{now.date().addDays(-1).startOfDay(), now.date().addDays(-1).startOfDay()});
    auto* second = new ReportDateRangePicker(&yesterday, record, page);
    page->layout()->addWidget(second);
    EXPECT_EQ(second->selectedQuickRange(), QuickRange::custom);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(second->pill(static_cast<QuickRange>(i))->property("highlighted").toBool());
    EXPECT_EQ(second->rangeButton()->text(), "Date: " + now.date().addDays(-1).toString("dd-MM-yyyy"));

    // "Today": midnight at both ends; the lit pill tapped again reports afresh.
    QTest::mouseClick(second->pill(QuickRange::today), Qt::LeftButton);
    QTest::mouseClick(second->pill(QuickRange::today), Qt::LeftButton);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].start, now.date().startOfDay());
    EXPECT_EQ(reported[0].end, now.date().startOfDay());
    EXPECT_EQ(*yesterday.state().selected, reported[1]);
    EXPECT_EQ(second->selectedQuickRange(), QuickRange::today);

    // The label follows the holder when the page changes it; the pill stays.
    yesterday.select(ReportDateRange{now.date().addDays(-3).startOfDay(), now.date().addDays(-2).startOfDay()});
    EXPECT_EQ(second->rangeButton()->text(), "Date Range: " + now.date().addDays(-3).toString("dd-MM-yyyy") + " to " +
                                                 now.date().addDays(-2).toString("dd-MM-yyyy"));
    EXPECT_EQ(second->selectedQuickRange(), QuickRange::today);

    // A dismissed dialog changes nothing.
    const ReportDateRange before = *yesterday.state().selected;
    QTest::mouseClick(second->rangeButton(), Qt::LeftButton);
    QPushButton* cancel = shown<QPushButton>("pickerCancel");
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    settle(50);
    EXPECT_EQ(*yesterday.state().selected, before);
    EXPECT_EQ(reported.size(), 2u);
    EXPECT_EQ(second->selectedQuickRange(), QuickRange::today);
    // Each pill shows its label as its tooltip.
    EXPECT_EQ(second->pill(QuickRange::thisMonth)->toolTip(), "This Month");
}

TEST_F(ReportBarsTest, ThePickersLayoutByWidth) {
    for (const int width : {1280, 1199, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = host(width);
        ReportRangeSelection selection;
        auto* picker = new ReportDateRangePicker(&selection, [](const ReportDateRange&) {}, page);
        page->layout()->addWidget(picker);
        page->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        settle(20);
        QPushButton* today = picker->pill(QuickRange::today);
        QPushButton* label = picker->rangeButton();
        if (width >= 1200) {
            EXPECT_GE(picker->height(), 56);
            EXPECT_GE(today->height(), 44);
            EXPECT_NEAR(today->mapTo(picker, today->rect().center()).y(), label->mapTo(picker, label->rect().center()).y(), 2)
                << "one row";
            EXPECT_GT(label->x(), picker->pill(QuickRange::thisYear)->x()) << "the label at the right";
        } else {
            EXPECT_GE(today->height(), 28);
            EXPECT_GT(label->y(), today->y() + today->height() - 1) << "the label under the pills";
            EXPECT_NEAR(label->x() + label->width() / 2, picker->width() / 2, 2) << "centred";
        }
        expectLabelsWhole(picker, "picker");
        EXPECT_GE(label->width(), label->sizeHint().width()) << "the range text whole";
    }
}

TEST_F(ReportBarsTest, TheFootersButtonsSizeAndFonts) {
    struct Case {
        int width, total, page, perPage;
        const char* text;
        bool previous, next;
        int points;
    };
    const Case cases[] = {
        {1280, 0, 1, 10, "Showing 0 - 0 of 0", false, false, 14},
        {1280, 25, 3, 10, "Showing 21 - 25 of 25", true, false, 14},
        {800, 10, 1, 10, "Showing 1 - 10 of 10", false, false, 14},
        {599, 25, 2, 10, "Showing 11 - 20 of 25", true, true, 12},
        {600, 25, 2, 10, "Showing 11 - 20 of 25", true, true, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + c.text);
        QWidget* page = host(c.width);
        std::vector<int> pages, sizes;
        ReportFooterOptions options;
        options.totalItems = c.total;
        options.currentPage = c.page;
        options.itemsPerPage = c.perPage;
        options.onPageChanged = [&](int p) { pages.push_back(p); };
        options.onItemsPerPageChanged = [&](int s) { sizes.push_back(s); };
        auto* footer = new ReportFooter(options, page);
        page->layout()->addWidget(footer);
        settle(20);
        EXPECT_EQ(footer->rangeLabel()->text(), c.text);
        EXPECT_EQ(footer->pageLabel()->text(), QString::number(c.page));
        EXPECT_EQ(footer->previousButton()->isEnabled(), c.previous);
        EXPECT_EQ(footer->nextButton()->isEnabled(), c.next);
        EXPECT_EQ(footer->rangeLabel()->font().pointSize(), c.points);
        EXPECT_EQ(footer->pageSizeBox()->currentText(), QString::number(c.perPage));
        // A disabled button does nothing; an enabled one moves by one page.
        QTest::mouseClick(footer->previousButton(), Qt::LeftButton);
        QTest::mouseClick(footer->nextButton(), Qt::LeftButton);
        std::vector<int> expected;
        if (c.previous) expected.push_back(c.page - 1);
        if (c.next) expected.push_back(c.page + 1);
        EXPECT_EQ(pages, expected);
        footer->pageSizeBox()->setFocus();
        QTest::keyClick(footer->pageSizeBox(), Qt::Key_Down);
        EXPECT_EQ(sizes, std::vector<int>{20}) << "choosing 20 calls back with 20";
        if (c.width < 600) {
            EXPECT_GT(footer->previousButton()->y(), footer->rangeLabel()->y()) << "the range text on its own line";
        }
        expectLabelsWhole(footer, "footer");
    }
}

TEST_F(ReportBarsTest, TheDateCardIsOneTapTarget) {
    QWidget* page = host(800);
    int taps = 0;
    const QDateTime now = QDateTime::currentDateTime();
    auto* today = new DateRangeBar(zt_core::TodayDate(), [&] { ++taps; }, page);
    const QString day = now.toString("dd MMM yyyy");
    EXPECT_EQ(today->text(), day + "-" + day);
    auto* custom = new DateRangeBar(
        zt_core::CustomDateRange(QDateTime(QDate(2026, 2, 27), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime())),
        [&] { taps += 10; }, page);
    EXPECT_EQ(custom->text(), "27 Feb 2026-02 Mar 2026");
    page->layout()->addWidget(today);
    page->layout()->addWidget(custom);
    settle(20);
    EXPECT_GE(today->width(), page->width() - 40) << "full width";
    // Its corner, its middle, and Space with the focus on it.
    QTest::mouseClick(today, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseClick(today, Qt::LeftButton, {}, today->rect().center());
    today->setFocus();
    QTest::keyClick(today, Qt::Key_Space);
    EXPECT_EQ(taps, 3);
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_EQ(taps, 13);
}

// The date bar and footer of a report over the orders in the database file,
// at both widths, walked by keyboard as a new user would: the quick ranges,
// a custom range, and paging through 25 rows.
TEST_F(ReportBarsTest, AReportsBarsOverTheDatabaseByKeyboardAtBothWidths) {
    const QDate today = harnessToday();
    const QDateTime now(today, QTime(15, 0));
    zt_core::DateTimeUtils::setClock([now] { return now; });
    // 10 today, 5 earlier this week (Monday and Tuesday), 5 earlier this month
    // (the 3rd to the 7th), 5 earlier this year.
    std::vector<QDateTime> when;
    for (int i = 0; i < 10; ++i) when.push_back(QDateTime(today, QTime(9, i)));
    for (int i = 0; i < 5; ++i) when.push_back(QDateTime(today.addDays(i < 3 ? -2 : -1), QTime(10, i)));
    for (int i = 0; i < 5; ++i) when.push_back(QDateTime(QDate(today.year(), today.month(), 3 + i), QTime(11, 0)));
    for (int i = 0; i < 5; ++i) when.push_back(QDateTime(QDate(today.year(), 1 + i % (today.month() - 1), 15), QTime(12, i)));
    const auto orders = zt_core::CoreDependencyInjection::inject<zt_database::OrderDao>();
    for (size_t i = 0; i < when.size(); ++i) {
        zt_database::Orders order;
        order.orderID = QStringLiteral("R-%1").arg(i + 1, 2, 10, QChar('0'));
        order.orderType = QStringLiteral("TAKE_AWAY");
        order.orderStatus = QStringLiteral("ORDER_COMPLETED");
        order.customerDetails = QStringLiteral("{}");
        order.creationDateLocal = when[i].toString("yyyy-MM-dd HH:mm:ss");
        zt_testing::await(orders->insert(order));
    }

    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = host(width);
        auto* harness = new OrdersReportHarness(page);
        page->layout()->addWidget(harness);
        settle(30);
        EXPECT_EQ(harness->shownRows().size(), 10);
        EXPECT_EQ(harness->footer()->rangeLabel()->text(), "Showing 1 - 10 of 10");

        // Tab to a pill, Space: each quick range fetches once and shows its rows.
        struct Pill {
            const char* name;
            int rows;
            QString label;
        };
        const QString d = today.toString("dd-MM-yyyy");
        const Pill pills[] = {
            {"reportQuickRange_ThisWeek", 15, "Date Range: " + today.addDays(-2).toString("dd-MM-yyyy") + " to " + d},
            {"reportQuickRange_ThisMonth", 20,
             "Date Range: " + QDate(today.year(), today.month(), 1).toString("dd-MM-yyyy") + " to " + d},
            {"reportQuickRange_ThisYear", 25, "Date Range: " + QDate(today.year(), 1, 1).toString("dd-MM-yyyy") + " to " + d},
            {"reportQuickRange_Today", 10, "Date: " + d},
        };
        for (const Pill& p : pills) {
            const int fetches = harness->fetches;
            tabTo(p.name);
            key(Qt::Key_Space);
            settle(20);
            EXPECT_EQ(harness->fetches, fetches + 1) << p.name;
            EXPECT_EQ(harness->footer()->rangeLabel()->text(),
                      QStringLiteral("Showing %1 - %2 of %3").arg(p.rows ? 1 : 0).arg(std::min(p.rows, 10)).arg(p.rows))
                << p.name;
            EXPECT_EQ(harness->picker()->rangeButton()->text(), p.label) << p.name;
            EXPECT_TRUE(harness->picker()->findChild<QPushButton*>(p.name)->property("highlighted").toBool());
        }

        // This Year's 25 rows, paged by keyboard: next, next, then the last
        // page's next is off; the page size by the arrows.
        tabTo("reportQuickRange_ThisYear");
        key(Qt::Key_Space);
        settle(20);
        tabTo("reportFooterNext");
        key(Qt::Key_Space);
        settle(20);
        EXPECT_EQ(harness->footer()->rangeLabel()->text(), "Showing 11 - 20 of 25");
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "reportFooterNext") << "the focus stays on the pager";
        key(Qt::Key_Space);
        settle(20);
        EXPECT_EQ(harness->footer()->rangeLabel()->text(), "Showing 21 - 25 of 25");
        EXPECT_EQ(harness->shownRows().size(), 5);
        EXPECT_FALSE(harness->footer()->nextButton()->isEnabled());
        EXPECT_TRUE(harness->footer()->previousButton()->isEnabled());
        expectLabelsWhole(harness->footer(), "footer on the last page");
        shoot(width == 1280 ? "report_bars_1280.png" : "report_bars_800.png");
        tabTo("reportFooterPageSize");
        key(Qt::Key_Down);
        settle(20);
        EXPECT_EQ(harness->footer()->rangeLabel()->text(), "Showing 1 - 20 of 25");
        EXPECT_EQ(harness->footer()->pageSizeBox()->currentText(), "20");

        // A custom range: the label opens the dialog; the 3rd to the 7th.
        tabTo("reportDateRangeLabel");
        key(Qt::Key_Space);
        auto* calendar = scope->findChild<QCalendarWidget*>("rangeCalendar");
        ASSERT_NE(calendar, nullptr);
        calendar->setCurrentPage(today.year(), today.month());
        settle(20);
        clickDay(calendar, 3);
        clickDay(calendar, 7);
        QPushButton* save = shown<QPushButton>("pickerOk");
        ASSERT_TRUE(save && save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        settle(50);
        EXPECT_EQ(harness->shownRows().size(), 5);
        EXPECT_EQ(harness->picker()->selectedQuickRange(), QuickRange::custom);
        EXPECT_EQ(QApplication::focusWidget(), harness->picker()->rangeButton()) << "the focus back on the label";
        EXPECT_EQ(harness->picker()->rangeButton()->text(),
                  "Date Range: " + QDate(today.year(), today.month(), 3).toString("dd-MM-yyyy") + " to " +
                      QDate(today.year(), today.month(), 7).toString("dd-MM-yyyy"));
        expectLabelsWhole(harness->picker(), "picker after a custom range");
        shoot(width == 1280 ? "report_bars_custom_1280.png" : "report_bars_custom_800.png");
    }
}

// The hub on the signed-in root with the store's downloaded staff: a waiter
// without "VIEW_STOCK_LEVEL" taps "Stock Level", a manager authorises it.
class ReportHubRoadTest : public ReportBarsTest {
protected:
    void SetUp() override {
        ReportBarsTest::SetUp();
        // The restaurant's staff: Admin (the permissions 1 to 4) and the waiter Ravi (1 alone).
        const auto users = zt_core::CoreDependencyInjection::inject<zt_data_source::UserRepository>();
        const zt_core::UserResponse staff = zt_testing::await(users->getEmployeeFromNetwork(12));
        zt_testing::await(users->insetUsers(staff.employeesList));
        // The report rights under permission ids the manager holds alone.
        storeGrantedPermission(2, QStringLiteral("VIEW_SALES_SUMMARY"));
        storeGrantedPermission(4, QStringLiteral("VIEW_STOCK_LEVEL"));
        signIn(true);
        zt_auth::SessionManager::instance().setUserId(QStringLiteral("3"));
        zt_auth::SessionManager::instance().setUserName(QStringLiteral("Ravi"));
    }
    ReportPage* openHub(std::optional<QString> key, int width) {
        showSignInRoot(width, 800);
        rodiRouter()->go(QStringLiteral("/dashboard"));
        QCoreApplication::processEvents();
        zt_logging::runGuarded(ReportPage::navigate(topPage(), std::move(key)), QStringLiteral("ReportHubRoadTest"));
        settle(50);
        // The page under "/reports"; a check's dialog may already stand over it.
        for (const auto& route : navigator().routes()) {
            if (route && route->name().startsWith(QLatin1String("/reports"))) return qobject_cast<ReportPage*>(route->content());
        }
        return nullptr;
    }
    PermissionAuthDialog* authorisation(int ms = 3000) {
        zt_testing::spinUntil([&] { return scope->findChild<PermissionAuthDialog*>() != nullptr; }, ms);
        return scope->findChild<PermissionAuthDialog*>();
    }
    void authoriseAsAdmin(PermissionAuthDialog* dialog) {
        dialog->employeeField()->lineEdit()->setText("Admin");
        dialog->passwordField()->lineEdit()->setText("1234");
        dialog->findChild<QPushButton*>("permissionAuthConfirm")->click();
        zt_testing::spinUntil([&] { return scope->findChild<PermissionAuthDialog*>() == nullptr; });
        settle(50);
    }
};

TEST_F(ReportHubRoadTest, AWaiterAsksAManagerForTheStockLevelAtBothWidths) {
    // Large: the summary the hub opens with is asked first, then Stock Level.
    ReportPage* hub = openHub(std::nullopt, 1280);
    ASSERT_NE(hub, nullptr);
    PermissionAuthDialog* dialog = authorisation();
    ASSERT_NE(dialog, nullptr) << "the waiter lacks VIEW_SALES_SUMMARY";
    EXPECT_EQ(hub->panelContent(), nullptr) << "nothing of the summary before the answer";
    EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(),
              "Please authenticate with an authorised employee to view the Sales Summary report.");
    dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
    settle(50);
    EXPECT_FALSE(hub->selectedKey()) << "a cancelled opening check clears the selection";
    EXPECT_EQ(hub->panelContent(), nullptr);

    QTest::mouseClick(hub->entry("Stock Level"), Qt::LeftButton);
    dialog = authorisation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(),
              "Please authenticate with an authorised employee to view the Stock Level report.");
    authoriseAsAdmin(dialog);
    EXPECT_EQ(hub->selectedKey().value_or(QString()), "Stock Level");
    ASSERT_NE(hub->panelContent(), nullptr);
    EXPECT_EQ(hub->panelContent()->objectName(), "stockLevelPage") << "the stock level report is built in the panel";
    EXPECT_EQ(zt_auth::SessionManager::instance().userId(), QString("3")) << "the waiter stays signed in";
    rodi_testing::waitForSettledWindows();
    EXPECT_EQ(hub->scaffold()->bodySlot()->width(), 384) << "30 % of 1280";
    expectLabelsWhole(hub->scaffold()->bodySlot(), "the report list");
    shoot("report_hub_1280.png");

    // Narrow: the list alone; the granted tap pushes the report's page.
    hub = openHub(QString("Entity Wise Sales"), 800);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(scope->findChild<PermissionAuthDialog*>(), nullptr) << "an unguarded key asks nothing";
    EXPECT_FALSE(hub->scaffold()->showsSecondary());
    expectLabelsWhole(hub->scaffold()->bodySlot(), "the report list at 800");
    shoot("report_hub_800.png");
    QTest::mouseClick(hub->entry("Stock Level"), Qt::LeftButton);
    authoriseAsAdmin(authorisation());
    EXPECT_EQ(navigator().topRoute()->name(), "/reports/stock-level");
    EXPECT_EQ(topPage()->objectName(), "stockLevelPage");
    shoot("report_hub_800_pushed.png");
}

// The keyboard can still reach the list under the authorisation dialog: Space
// on an entry or Escape there must leave the hub and the dialog as they are,
// never pop the hub from under the dialog nor stack a second one.
TEST_F(ReportHubRoadTest, KeysOnTheListUnderTheDialogLeaveTheHubAndTheDialog) {
    ReportPage* hub = openHub(std::nullopt, 1280);
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(authorisation(), nullptr) << "the waiter lacks VIEW_SALES_SUMMARY";
    const size_t routes = navigator().routes().size();
    tabTo("reportEntry_StockLevel");
    key(Qt::Key_Space);
    settle(100);
    EXPECT_EQ(scope->findChildren<PermissionAuthDialog*>().size(), 1) << "no second dialog";
    QPointer<ReportPage> alive(hub);
    key(Qt::Key_Escape);
    settle(50);
    ASSERT_FALSE(alive.isNull()) << "the hub stays under its dialog";
    EXPECT_EQ(navigator().routes().size(), routes);
    PermissionAuthDialog* dialog = scope->findChild<PermissionAuthDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>("permissionAuthCancel")->click();
    settle(50);
    EXPECT_FALSE(hub->selectedKey());
    // With nothing over it, Escape leaves the hub.
    hub->entry("Summary")->setFocus();
    key(Qt::Key_Escape);
    settle(50);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(navigator().routes().size(), routes - 2);
}

// A report shown in the hub's panel on a large window lays out for that
// window: no back arrow (there is nothing to go back to beside the list) and
// its date bar on one row, as on its own page at that width.
TEST_F(ReportHubRoadTest, AReportInThePanelTakesTheLargeWindowsLayout) {
    struct Case {
        const char* key;
        bool asksTheWaitersManager;
    };
    for (const Case& c : {Case{"Entity Wise Sales", false}, Case{"Employee Wise Sales", false},
                          Case{"Product Wise Sales", true}}) {
        SCOPED_TRACE(c.key);
        ReportPage* hub = openHub(QString::fromLatin1(c.key), 1280);
        ASSERT_NE(hub, nullptr);
        if (c.asksTheWaitersManager) {
            PermissionAuthDialog* dialog = authorisation();
            ASSERT_NE(dialog, nullptr);
            authoriseAsAdmin(dialog);
        }
        ASSERT_TRUE(zt_testing::spinUntil([&] { return hub->panelContent() != nullptr; }, 5000));
        QWidget* panel = hub->panelContent();
        rodi_testing::waitForSettledWindows();
        ASSERT_NE(panel->findChild<zt_widgets::ActionAppBar*>(), nullptr);
        EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("appBarBack")), nullptr) << "no back arrow in the panel";
        auto* picker = panel->findChild<ReportDateRangePicker*>();
        ASSERT_NE(picker, nullptr);
        const QPoint pill = picker->pill(QuickRange::today)->mapTo(picker, QPoint(0, 0));
        const QPoint label = picker->rangeButton()->mapTo(picker, QPoint(0, 0));
        EXPECT_LT(std::abs(pill.y() - label.y()), picker->pill(QuickRange::today)->height())
                << "the pills and the range's label share one row";
    }
    shoot("report_hub_panel_product_1280.png");
}

// The custom range by keyboard alone, at both widths: Space on the label, the
// arrows and Enter on the two days, Tab to Save and Space.
TEST_F(ReportBarsTest, ACustomRangeByKeyboardAlone) {
    const QDate today = QDate::currentDate();
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = host(width);
        ReportRangeSelection selection(quickRangeAt(QuickRange::today, zt_core::DateTimeUtils::now()));
        std::vector<ReportDateRange> reported;
        auto* picker = new ReportDateRangePicker(&selection, [&](const ReportDateRange& r) { reported.push_back(r); },
                                                 page);
        page->layout()->addWidget(picker);
        settle(20);
        tabTo("reportDateRangeLabel");
        key(Qt::Key_Space);
        settle(30);
        ASSERT_NE(scope->findChild<QCalendarWidget*>("rangeCalendar"), nullptr);
        tabTo("qt_calendar_calendarview");
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        key(Qt::Key_Return);
        key(Qt::Key_Right);
        key(Qt::Key_Return);
        tabTo("pickerOk");
        key(Qt::Key_Space);
        settle(50);
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].start.date(), today.addDays(-2));
        EXPECT_EQ(reported[0].end.date(), today.addDays(-1));
        EXPECT_EQ(picker->selectedQuickRange(), QuickRange::custom);
        EXPECT_EQ(QApplication::focusWidget(), picker->rangeButton());
        // Escape in the dialog cancels it and changes nothing.
        key(Qt::Key_Space);
        settle(30);
        tabTo("qt_calendar_calendarview");
        key(Qt::Key_Escape);
        settle(50);
        auto* calendar = scope->findChild<QCalendarWidget*>("rangeCalendar");
        EXPECT_TRUE(!calendar || !calendar->isVisible()) << "the dialog closed";
        EXPECT_EQ(reported.size(), 1u);
        EXPECT_EQ(selection.state().selected->start.date(), today.addDays(-2));
    }
}

namespace {

// How many pixels inside a button's own focus border change when the
// keyboard focus comes to it. The border is the whole mark: a box filled
// behind the text (the platform style's focus frame, which reads as selected
// text) changes the pixels inside it. A wider focus border moves the label
// by a pixel or two, so the focused picture is matched at its best offset.
int innerPixelsChangedByFocus(QWidget* button, QWidget* elsewhere) {
    elsewhere->setFocus(Qt::ShortcutFocusReason);
    QCoreApplication::processEvents();
    const QImage off = button->grab().toImage();
    button->setFocus(Qt::ShortcutFocusReason);
    QCoreApplication::processEvents();
    const QImage on = button->grab().toImage();
    if (on.size() != off.size()) return -1;
    int fewest = std::numeric_limits<int>::max();
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            int changed = 0;
            // Clear of the border and of its rounded ends (a pill's are
            // half its height).
            const int ends = std::max(9, on.height() / 2 + 2);
            for (int y = 5; y < on.height() - 5; ++y) {
                for (int x = ends; x < on.width() - ends; ++x) changed += on.pixel(x + dx, y + dy) != off.pixel(x, y);
            }
            fewest = std::min(fewest, changed);
        }
    }
    return fewest;
}

}  // namespace

// The keyboard's focus on the report list, the date card, the quick ranges
// and the pager is the controls' own border, at both widths: nothing inside
// it is filled as if the text were selected.
TEST_F(ReportHubRoadTest, TheKeyboardFocusIsABorderNotAFilledBox) {
    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        ReportPage* hub = openHub(QStringLiteral("Stock Movement"), width);
        ASSERT_NE(hub, nullptr);
        if (PermissionAuthDialog* dialog = authorisation(300)) authoriseAsAdmin(dialog);
        QApplication::setActiveWindow(scope);
        settle(50);
        const struct {
            const char* why;
            QWidget* button;
            QWidget* elsewhere;
        } rows[] = {
            {"a report of the list", hub->entry("Product Wise Sales"), hub->entry("Summary")},
            {"the list's chosen report", hub->entry("Stock Movement"), hub->entry("Summary")},
        };
        for (const auto& row : rows) {
            ASSERT_NE(row.button, nullptr) << row.why;
            EXPECT_EQ(innerPixelsChangedByFocus(row.button, row.elsewhere), 0) << row.why;
        }
        hub->entry("Product Wise Sales")->setFocus(Qt::ShortcutFocusReason);
        shoot(width == 1280 ? "report_hub_focus_1280.png" : "report_hub_focus_800.png");
    }

    for (const int width : {1280, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = host(width);
        ReportRangeSelection selection;
        auto* picker = new ReportDateRangePicker(&selection, [](const ReportDateRange&) {}, page);
        page->layout()->addWidget(picker);
        ReportFooterOptions options;
        options.totalItems = 25;
        options.currentPage = 2;
        options.itemsPerPage = 10;
        auto* footer = new ReportFooter(options, page);
        page->layout()->addWidget(footer);
        settle(20);
        const struct {
            const char* why;
            QWidget* button;
            QWidget* elsewhere;
        } rows[] = {
            {"the date card", picker->rangeButton(), picker->pill(QuickRange::today)},
            {"a quick range", picker->pill(QuickRange::thisWeek), picker->rangeButton()},
            {"the chosen quick range", picker->pill(QuickRange::today), picker->rangeButton()},
            {"the pager", footer->nextButton(), footer->previousButton()},
        };
        for (const auto& row : rows) {
            EXPECT_EQ(innerPixelsChangedByFocus(row.button, row.elsewhere), 0) << row.why;
        }
        picker->rangeButton()->setFocus(Qt::ShortcutFocusReason);
        shoot(width == 1280 ? "report_date_card_focus_1280.png" : "report_date_card_focus_800.png");
    }
}
