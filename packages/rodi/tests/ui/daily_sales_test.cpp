// The daily sales window: its refresh against the simulator on loopback,
// the window's screen offscreen, the tray host with the real window process
// of this program over the real channel, and the API tester's windows.

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <signal.h>

#include <gtest/gtest.h>

#include <qcoro/qcorosignal.h>

#include "rodi/app/secondary/daily_sales/dsr_app.h"
#include "rodi/app/secondary/qt_tray_icon.h"
#include "rodi/app/secondary/secondary_windows.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/home/home_drawer.h"
#include "rodi/app/ui/master_logout/master_logout.h"
#include "rodi/domain/daily_sales/dsr_desktop_host.h"
#include "rodi/domain/daily_sales/dsr_manager.h"
#include "zt_app_shell/src/api_tester/api_tester_seed.h"
#include "use_cases_fixture.h"
#include "zt_logging/console/developer_console.h"

using namespace rodi;

namespace {

// Follows the daily sales figures along their whole way: orders or canned answers in the simulated
// back office, a DsrManager that fetches them, a DsrDesktopHost that keeps the last state and
// pushes it, and a window that draws it. The manager is built on the host and the host's
// refreshOnOpen calls back into the manager, so the fixture builds the host first and drops the
// manager first. Tests count requests at the simulator, read figures from lastState(), and keep
// this process's console apart from the child window's lines. Faults with a forNext count are used
// up in the order they were added; after that the simulator answers from its orders. The last
// tests turn to the API tester's windows and the tray menu, which have no part in the figures.
const QString kDsrPath = QStringLiteral("v1/merchant/*/getDSR");

// An order as the till posts it, of today at 10:00, paid with the tenders.
zt_core::Json dsrOrder(const QString& day, double net, double gross, std::vector<std::pair<const char*, double>> paid,
                       int store = 11) {
    // Started as an explicit array, so an order without tenders carries [] and not null.
    zt_core::Json payments = zt_core::Json::array();
    // A list of pairs that begin with a string becomes a JSON object, so each tender is one object
    // in the array.
    for (const auto& [type, amount] : paid) payments.push_back({{"paymentType", type}, {"amount", amount}});
    // The tax is derived, 110 - 100 = 10 for example, while the discount is a fixed 5 per order,
    // so two counted orders show a discount of 10.
    return {{"storeID", store},
            {"deviceID", "7"},
            {"orderCreationTimeLocal", (day + QStringLiteral(" 10:00:00")).toStdString()},
            {"netBill", net},
            {"grossBill", gross},
            {"taxes", gross - net},
            {"discountValue", 5.0},
            {"paymentList", payments},
            {"productsList", zt_core::Json::array()}};
}

// Holds the refresh back until the window has reported ready, so the placeholder can be pushed
// before any figures come. Both pointers are kept in the coroutine's frame and must stay valid
// until the task ends.
QCoro::Task<void> refreshWhenReady(DsrDesktopHost* host, DsrManager* manager) {
    co_await qCoro(host, &DsrDesktopHost::windowReady);
    auto refreshing = manager->updateDsr();
    co_await std::move(refreshing);
}

}  // namespace

// `now` and `signedIn` are levers: the manager's clock and the host's session read them through
// lambdas at the moment of the call, so a test can pass midnight or sign out in the middle of a
// refresh.
class DailySalesTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        zt_logging::setDebugConsoleSink([this](const QString& line) { console.push_back(line); });
        // The real date with a fixed time of day. The 250 milliseconds are there so that a test
        // can see them cut from the stamp.
        now = QDateTime(QDate::currentDate(), QTime(10, 15, 30, 250));
        today = now.date().toString(QStringLiteral("yyyy-MM-dd"));
        auto& session = zt_auth::SessionManager::instance();
        session.setStoreName(QStringLiteral("Demo Retail"));
        // Differs from today on purpose, so a request or an order that went by the POS date would
        // stand out.
        session.setPosDate(QStringLiteral("2026-01-05"));
        host = std::make_unique<DsrDesktopHost>(nullptr, DsrHostSession{[this] { return signedIn; }, [] { return false; }},
                                                QStringLiteral(CFD_WINDOW_PROGRAM));
        host->setWindowConsole([this](const QString& line) { window.push_back(line); });
        // Takes the program's own ports and replaces just the clock; the requests still go over
        // HTTP to the simulator.
        auto ports = DsrManager::programPorts();
        ports.clock = [this] { return now; };
        manager = std::make_unique<DsrManager>(*host, ports);
        // Set last because it uses the manager, which in turn needed the host to be built.
        host->refreshOnOpen = [this] { return manager->updateDsr(); };
    }
    void TearDown() override {
        // Hiding the window comes first, so no child process outlives the test.
        if (host) zt_testing::await(host->hideWindow());
        // A refresh the test started and did not wait for ends first.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return !manager->isRefreshing(); }));
        // The manager was given a reference to the host, so it has to go before the host does.
        manager.reset();
        host.reset();
        // The sink holds `this` and is process wide; left in place it would write into a fixture
        // that is gone.
        zt_logging::setDebugConsoleSink({});
        UseCaseTest::TearDown();
    }
    void addOrder(const char* id, zt_core::Json body) {
        // Keyed by the order's id, so adding the same id again replaces the order and does not
        // count it twice.
        office->state().orders[QString::fromLatin1(id)] = {std::move(body), QByteArray()};
    }
    // Counts from the start of the test or from the last office->clearRequests(), whichever is
    // later.
    std::size_t asked() const { return office->requests("POST", kDsrPath).size(); }
    // Matches the start of a line, because several messages end in an error text that varies. It
    // looks at the lines as they are now and does not wait.
    bool printed(const QString& start) const {
        return std::any_of(console.begin(), console.end(), [&](const QString& l) { return l.startsWith(start); });
    }
    // Matches a whole line and waits for it, since the child prints from another process at a time
    // of its own.
    bool windowPrinted(const QString& line, int limitMs = zt_testing::kPatientGuardMs) {
        return zt_testing::spinUntil([&] { return std::find(window.begin(), window.end(), line) != window.end(); },
                                     limitMs);
    }
    int windowCount(const QString& line) const { return static_cast<int>(std::count(window.begin(), window.end(), line)); }
    // Waits until the pid has left /proc, which for a child also means that its exit was
    // collected.
    static bool processGone(qint64 pid) {
        return zt_testing::spinUntil([&] { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); });
    }

    QDateTime now;
    QString today;
    bool signedIn = true;
    std::vector<QString> console;
    std::vector<QString> window;
    std::unique_ptr<DsrDesktopHost> host;
    std::unique_ptr<DsrManager> manager;
};

// Today's orders of the store, summed by the simulator from their payments,
// asked with today's date (not the POS date) for the whole store.
TEST_F(DailySalesTest, TheRefreshAsksForTodayOfTheWholeStoreAndShowsItsFigures) {
    // Only this order and the next should count: net 100 + 50 = 150, gross 110 + 55 = 165, cash 60
    // + 55 = 115.
    addOrder("7-1", dsrOrder(today, 100, 110, {{"PAYMENT_CASH", 60}, {"PAYMENT_CARD", 30}, {"PAYMENT_UPI", 20}}));
    addOrder("7-2", dsrOrder(today, 50, 55, {{"PAYMENT_CASH", 55}}));
    // A decoy on the POS date; if the refresh asked for that date, the net sales would read 900.
    addOrder("7-3", dsrOrder(QStringLiteral("2026-01-05"), 900, 990, {{"PAYMENT_CASH", 990}}));
    // A decoy of today but of store 12, which would add 700 if the store were not part of the
    // request.
    addOrder("7-4", dsrOrder(today, 700, 770, {{"PAYMENT_CASH", 770}}, 12));
    // The refund shows up as a figure of its own and is not taken off the net sales, which stay at
    // 150.
    office->state().refunds[QStringLiteral("7-2")].push_back({QStringLiteral("R-1"), 15.0, zt_core::Json::object()});
    zt_testing::await(manager->updateDsr());

    ASSERT_EQ(asked(), 1u);
    const zt_core::Json body = zt_core::Json::parse(office->requests("POST", kDsrPath).front().body.toStdString());
    EXPECT_EQ(body["fromDate"], today.toStdString());
    EXPECT_EQ(body["toDate"], today.toStdString()) << "today, not the POS date";
    // The type matters as well as the value: "11" as text would fail here.
    EXPECT_TRUE(body["storeID"].is_number_integer());
    EXPECT_EQ(body["storeID"], 11);
    EXPECT_EQ(body["userID"], "Anna");
    // The orders above carry device "7", so a request bound to a device would ask for something
    // else than the store's total.
    EXPECT_TRUE(body["deviceID"].is_null()) << "the whole store";

    ASSERT_TRUE(host->lastState().has_value());
    const DsrWidgetState& s = *host->lastState();
    EXPECT_EQ(s.storeName, QStringLiteral("Demo Retail"));
    EXPECT_EQ(s.posDate, QStringLiteral("2026-01-05"));
    // The stamp comes from the manager's clock, not from the answer: 10:15:30.250 is shown as
    // 10:15:30.
    EXPECT_EQ(s.lastUpdated, today + QStringLiteral(" 10:15:30")) << "no fractions of a second";
    EXPECT_EQ(s.netSales, 150.0);
    EXPECT_EQ(s.grossSales, 165.0);
    EXPECT_EQ(s.totalTax, 15.0);
    EXPECT_EQ(s.totalDiscount, 10.0);
    EXPECT_EQ(s.totalRefund, 15.0);
    EXPECT_EQ(s.transactionCount, 2);
    EXPECT_EQ(s.cashSales, 115.0);
    EXPECT_EQ(s.cardSales, 30.0);
    EXPECT_EQ(s.upiSales, 20.0);
    // The tenders hold the tax and the net sales don't: 150 - (115 + 30 + 20) = -15, which would
    // be a senseless amount to show.
    EXPECT_EQ(s.otherSales, 0.0) << "150 - 165 is raised to 0";
    EXPECT_TRUE(printed(QStringLiteral("DSR: Widget state successfully refreshed (Net Sales: ₹150.0)")));
    EXPECT_EQ(zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()
                  ->getString(QStringLiteral("cached_sales_summary"))
                  .value_or(QString())
                  .isEmpty(),
              false)
        << "the repository kept the answer";
}

// What the back office answers, given whole for a number of requests.
TEST_F(DailySalesTest, OneFailureIsRetriedOnceAndAnEmptyAnswerKeepsTheFigures) {
    const auto answer = [](const char* body, int times) {
        return backoffice_sim::Fault::answer("POST", kDsrPath, 200, body).forNext(times);
    };
    // One failure, then the good answer queued below, so the second request has to be the retry.
    office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 503, {}).forNext(1));
    // Here the rest would be 100 - (60 + 30 + 20) = -10. The count of 12.9 tells cutting from
    // rounding: it must read 12, not 13.
    office->addFault(answer(R"({"status":true,"data":[{"netSales":100,"Sales":100,"cash":60,"card":30,"upi":20,)"
                            R"("totalSalesTransactions":12.9}]})",
                            1));
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(asked(), 2u) << "exactly one retry";
    EXPECT_TRUE(printed(QStringLiteral("DSR: First attempt to fetch the sales summary failed, retrying: ")));
    ASSERT_TRUE(host->lastState().has_value());
    EXPECT_EQ(host->lastState()->netSales, 100.0) << "the retry's answer";
    EXPECT_EQ(host->lastState()->otherSales, 0.0) << "not -10";
    EXPECT_EQ(host->lastState()->transactionCount, 12);

    office->clearRequests();
    // The name is emptied now but can't be seen yet: the next answer is empty and changes nothing.
    // The fallback name appears with the first answer after it that has figures.
    zt_auth::SessionManager::instance().setStoreName(QString());
    // The queued faults are used up and no orders exist, so the simulator sends an empty list.
    // That is a good answer, not a failure, and so it isn't asked for twice.
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(asked(), 1u);
    EXPECT_TRUE(printed(QStringLiteral("DSR: Received empty sales summary data.")));
    EXPECT_EQ(host->lastState()->netSales, 100.0) << "the figures stay";

    office->addFault(answer(R"({"status":true,"data":[{"netSales":80,"Sales":80}]})", 1));
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(host->lastState()->storeName, QStringLiteral("Sellory Store"));

    // Two failures are needed, because after a single one the retry would succeed.
    office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 500, {}).forNext(2));
    // printed() searches everything collected so far; clearing makes sure that the error line
    // comes from this refresh.
    console.clear();
    zt_testing::await(manager->updateDsr());
    EXPECT_TRUE(printed(QStringLiteral("DSR: Error performing DSR updates: ")));
    EXPECT_EQ(host->lastState()->netSales, 80.0) << "two failures keep the figures";

    // A refusal inside a 200 is a failure as well, never zero figures.
    office->clearRequests();
    // The zeros in the refused answer are bait: reading "data" without looking at "status" would
    // replace the 80.
    office->addFault(answer(R"({"status":false,"message":"Store is inactive","data":[{"netSales":0,"Sales":0}]})", 2));
    console.clear();
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(asked(), 2u) << "refused, asked once more";
    EXPECT_TRUE(printed(QStringLiteral("DSR: Error performing DSR updates: ")));
    EXPECT_EQ(host->lastState()->netSales, 80.0) << "the refusal's zeros are not shown";
}

// No sale yet today (the back office's list is empty) and nothing shown yet:
// the window gets the day's zeros under the store's name, the POS date and
// the time they were read, never the placeholder's "Sellory" and blanks;
// figures shown once stay through a later empty answer.
TEST_F(DailySalesTest, NoSaleYetShowsTheDaysZerosWithTheStoreTheDateAndTheTimeRead) {
    // The starting point matters: with no state there is nothing to keep, so the empty answer has
    // to be turned into a state of zeros.
    ASSERT_FALSE(host->lastState().has_value());
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(asked(), 1u);
    EXPECT_TRUE(printed(QStringLiteral("DSR: Received empty sales summary data.")));
    ASSERT_TRUE(host->lastState().has_value()) << "the placeholder is replaced";
    // A default state has 0 in its figures, so comparing the whole struct checks them together
    // with the name, the date and the stamp.
    DsrWidgetState zeros;
    zeros.storeName = QStringLiteral("Demo Retail");
    zeros.posDate = QStringLiteral("2026-01-05");
    zeros.lastUpdated = today + QStringLiteral(" 10:15:30");
    EXPECT_EQ(*host->lastState(), zeros) << "every figure 0";

    // The window is built from JSON, the form in which a child gets its state, so the conversion
    // both ways is covered too.
    DsrApp app(host->lastState()->toJson());
    app.resize(360, 500);
    app.show();
    // Lets the pending layout and paint events run before the labels are measured and the window
    // is grabbed.
    QCoreApplication::processEvents();
    const auto text = [&](const char* name) {
        auto* label = app.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    };
    const struct {
        const char* name;
        QString shown;
    } labels[] = {{"dsrTitle", QStringLiteral("Demo Retail")},
                  {"dsrPosDate", QStringLiteral("POS Date: 2026-01-05")},
                  {"dsrUpdated", QStringLiteral("Updated: ") + today + QStringLiteral(" 10:15:30")},
                  {"dsrNetSales", QStringLiteral("₹0.00")}};
    for (const auto& label : labels) EXPECT_EQ(text(label.name), label.shown) << label.name;
    expectLabelsWhole(&app, "the daily sales window before the first sale");
    // Paints the window onto a plain desktop at the place secondaryFrameOnScreen gives it: y stays
    // 200 on the 720 high screen and becomes 100 on the 600 high one, as 600 - 500 = 100.
    for (const QSize screen : {QSize(1280, 720), QSize(800, 600)}) {
        QImage desktop(screen, QImage::Format_ARGB32);
        desktop.fill(QColor("#E5E7EB"));
        QPainter painter(&desktop);
        painter.drawPixmap(secondaryFrameOnScreen(QRect(200, 200, 360, 500), QRect(QPoint(), screen)).topLeft(),
                           app.grab());
        painter.end();
        EXPECT_TRUE(desktop.save(screenshotPath(QStringLiteral("daily_sales_no_sale_yet_%1.png").arg(screen.width()))));
    }

    // The other half of the rule: after a real sale the orders are removed, so the answer is empty
    // once more, and now the 100 must stay.
    addOrder("7-1", dsrOrder(today, 100, 110, {{"PAYMENT_CASH", 110}}));
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(host->lastState()->netSales, 100.0);
    office->state().orders.clear();
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(host->lastState()->netSales, 100.0) << "figures shown once stay through an empty answer";
}

// Before any figures, an answer that refuses or breaks is never read as a
// day without sales: no zeros are shown, the placeholder stays.
TEST_F(DailySalesTest, ARefusalBeforeAnyFiguresIsNeverShownAsNoSales) {
    // The rows with an empty "data" list look like a day without sales except for the status flag
    // or the inner error, so the list by itself can't be trusted.
    const struct {
        const char* why;
        int status;
        const char* body;
    } rows[] = {
        {"a false status", 200, R"({"status":false,"message":"Store is inactive","data":[]})"},
        {"a server error", 500, R"({"message":"down"})"},
        {"not JSON", 200, "<html>gateway</html>"},
        {"an inner error", 200, R"({"status":true,"error":{"message":"Store not found"},"data":[]})"},
        {"an inner error and no list", 200, R"({"error":"Store not found"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        console.clear();
        // Covers the first attempt and its retry. Both are used up within the row, so nothing is
        // left over for the next one.
        office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, row.status, row.body).forNext(2));
        zt_testing::await(manager->updateDsr());
        // The rows share one host, so a state set by any earlier row would show here too.
        EXPECT_FALSE(host->lastState().has_value()) << "no zeros for " << row.why;
        EXPECT_TRUE(printed(QStringLiteral("DSR: Error performing DSR updates: "))) << row.why;
    }
}

// Past midnight the day's figures are a new day's: the first empty answer of
// the new day shows its zeros under the new stamp, never yesterday's sales
// kept as if they were today's; an empty answer later that day keeps them.
TEST_F(DailySalesTest, AnEmptyAnswerAfterMidnightShowsTheNewDaysZerosNotYesterdays) {
    addOrder("7-1", dsrOrder(today, 100, 110, {{"PAYMENT_CASH", 110}}));
    zt_testing::await(manager->updateDsr());
    ASSERT_TRUE(host->lastState().has_value());
    ASSERT_EQ(host->lastState()->netSales, 100.0);

    const struct {
        const char* why;
        QTime at;
        double netSales;
        // Empty stands for the time of the clock when the row runs, which is the stamp of figures
        // newly set to zero. The kept figures retain the time they were read.
        QString updated;
    } rows[] = {
        {"the same day, later: the shown figures stay", QTime(23, 59, 59), 100.0, today + QStringLiteral(" 10:15:30")},
        {"the next day, before its first sale", QTime(0, 0, 5), 0.0, QString()},
    };
    // From here on the simulator has no orders, so both rows get the same empty answer and only
    // the date tells them apart.
    office->state().orders.clear();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // A time earlier than the current one means the next day. The clock goes from 10:15:30 to
        // 23:59:59 on the same day; 00:00:05 is earlier than that, so a day is added.
        if (row.at < now.time()) now = QDateTime(now.date().addDays(1), row.at);
        else now.setTime(row.at);
        zt_testing::await(manager->updateDsr());
        ASSERT_TRUE(host->lastState().has_value());
        EXPECT_EQ(host->lastState()->netSales, row.netSales);
        // Cash is 110 because it includes the tax; it has to be kept or cleared together with the
        // net sales.
        EXPECT_EQ(host->lastState()->cashSales, row.netSales == 0 ? 0.0 : 110.0);
        EXPECT_EQ(host->lastState()->lastUpdated,
                  row.updated.isEmpty() ? now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : row.updated);
    }
}

// Tenders not split yet with sales above 0: one more request, of which only
// the three tenders are taken, and only when one of them is above 0.
TEST_F(DailySalesTest, UnsplitTendersAreAskedOnceMore) {
    struct Case {
        const char* why;
        const char* second;
        double cash, card, upi;
    };
    // The second answers carry 999 so that any figure wrongly taken from them is seen. In the
    // first case cash is 0, but card and UPI are above it, and one such tender is enough for the
    // three to be used.
    const Case cases[] = {
        {"split in the second answer",
         R"({"status":true,"data":[{"netSales":999,"Sales":999,"cash":0,"card":70,"upi":5}]})", 0, 70, 5},
        {"still unsplit", R"({"status":true,"data":[{"netSales":999,"Sales":999}]})", 0, 0, 0},
        {"an empty second answer", R"({"status":true,"data":[]})", 0, 0, 0},
    };
    for (const Case& c : cases) {
        office->clearRequests();
        // Sales of 100 without any tender: this is what sets off the second request.
        office->addFault(backoffice_sim::Fault::answer(
                             "POST", kDsrPath, 200, R"({"status":true,"data":[{"netSales":100,"Sales":100,"grossSales":118}]})")
                             .forNext(1));
        // Queued behind the first answer, so it serves the second request. Both are used up in the
        // pass, and the next case starts without leftovers.
        office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 200, c.second).forNext(1));
        zt_testing::await(manager->updateDsr());
        EXPECT_EQ(asked(), 2u) << c.why;
        // Refers into the host's stored state, so it is taken anew after each refresh and not kept
        // across one.
        const DsrWidgetState& s = *host->lastState();
        EXPECT_EQ(s.netSales, 100.0) << c.why << ": every other figure from the first answer";
        EXPECT_EQ(s.grossSales, 118.0) << c.why;
        EXPECT_EQ(s.cashSales, c.cash) << c.why;
        EXPECT_EQ(s.cardSales, c.card) << c.why;
        EXPECT_EQ(s.upiSales, c.upi) << c.why;
    }
    office->clearRequests();
    // With net sales of 0 there is nothing to split, so missing tenders are no reason to ask
    // again.
    office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 200, R"({"status":true,"data":[{"netSales":0}]})")
                         .forNext(1));
    zt_testing::await(manager->updateDsr());
    EXPECT_EQ(asked(), 1u) << "no sales, no second request";
}

// Refreshes asked for while one waits for the back office run once after it.
TEST_F(DailySalesTest, RefreshesAskedForMeanwhileRunOnceAfterIt) {
    // The delay keeps the first request open long enough for the test to add an order and ask
    // three more times.
    office->addFault([] {
        backoffice_sim::Fault slow;
        slow.method = "POST";
        slow.pattern = kDsrPath;
        slow.kind = backoffice_sim::FaultKind::delay;
        slow.value = 300;
        return slow;
    }().forNext(1));
    addOrder("7-1", dsrOrder(today, 40, 44, {{"PAYMENT_CASH", 44}}));
    auto first = manager->updateDsr();
    // Waits until the request has reached the simulator; asked earlier, the calls below might not
    // meet a running refresh.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() == 1u; }));
    addOrder("7-2", dsrOrder(today, 60, 66, {{"PAYMENT_CARD", 66}}));
    // These calls only leave word that newer figures are wanted. However many come, one request
    // follows: 1 + 1 = 2.
    for (int i = 0; i < 3; ++i) zt_testing::await(manager->updateDsr());
    // The follow-up belongs to the first call's task, so the count is final as soon as that task
    // ends.
    zt_testing::await(std::move(first));
    EXPECT_EQ(asked(), 2u) << "three asks folded into one";
    EXPECT_FALSE(manager->isRefreshing());
    // 40 + 60: the second order was added after the first request had gone out, and the follow-up
    // picks it up.
    EXPECT_EQ(host->lastState()->netSales, 100.0) << "the newer figures stand";
}

// Figures of a session or a day gone by are never shown: a master logout
// forgets them, and an answer that comes back after the store or the day
// changed is dropped for a new request.
TEST_F(DailySalesTest, FiguresOfAStoreOrADayGoneByAreNeverShown) {
    // Delays one request and then lets the simulator answer it from its orders, which leaves time
    // to change the session or the clock in between.
    const auto slowOnce = [] {
        backoffice_sim::Fault slow;
        slow.method = "POST";
        slow.pattern = kDsrPath;
        slow.kind = backoffice_sim::FaultKind::delay;
        slow.value = 300;
        return slow.forNext(1);
    };
    const auto body = [this](std::size_t i) {
        // Numbered from the last clearRequests(), with 0 for the request that was overtaken and 1
        // for the one sent in its place. at() throws when there is none, so the count is asserted
        // first.
        return zt_core::Json::parse(office->requests("POST", kDsrPath).at(i).body.toStdString());
    };
    addOrder("7-1", dsrOrder(today, 40, 44, {{"PAYMENT_CASH", 44}}));
    // Belongs to store 12, with a sum far from store 11's 40, so it is plain whose figures are
    // shown.
    addOrder("8-1", dsrOrder(today, 700, 770, {{"PAYMENT_CASH", 770}}, 12));

    // Another store signs in while the first store's answer is on its way.
    office->addFault(slowOnce());
    auto first = manager->updateDsr();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() == 1u; }));
    // Changed once the request for store 11 is out, so its answer comes back to a session that has
    // moved on.
    zt_auth::SessionManager::instance().setStoreID(12);
    zt_testing::await(std::move(first));
    ASSERT_EQ(asked(), 2u) << "asked again for the store now signed in";
    EXPECT_EQ(body(1)["storeID"], 12);
    ASSERT_TRUE(host->lastState().has_value());
    EXPECT_EQ(host->lastState()->netSales, 700.0) << "store 11's figures never applied";

    // Midnight passes while the back office answers.
    const QString tomorrow = now.date().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // The only sale of the next day. The dropped answer would show 700, the new request 25.
    addOrder("8-2", dsrOrder(tomorrow, 25, 27.5, {{"PAYMENT_UPI", 27.5}}, 12));
    // Makes the counting start again, so that body(1) is the second request of this part.
    office->clearRequests();
    office->addFault(slowOnce());
    auto second = manager->updateDsr();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return asked() == 1u; }));
    // The clock moves on while the answer is held back, just as midnight would pass.
    now = now.addDays(1);
    zt_testing::await(std::move(second));
    ASSERT_EQ(asked(), 2u);
    EXPECT_EQ(body(1)["fromDate"], tomorrow.toStdString());
    EXPECT_EQ(host->lastState()->netSales, 25.0) << "the day before's 700 is not shown as today's";
    EXPECT_TRUE(host->lastState()->lastUpdated.startsWith(tomorrow));

    // A master logout forgets the figures: the next sign-in's window opens on
    // the placeholder, not on the signed-out store's sales.
    zt_testing::await(host->init());
    // Signing out and in again goes through the host's visibility, which needs a host that was set
    // up first.
    ASSERT_TRUE(host->isSetUp());
    signedIn = false;
    zt_testing::await(host->updateVisibility());
    // The state is dropped on signing out itself, before anyone else signs in.
    EXPECT_FALSE(host->lastState().has_value());
    signedIn = true;
    zt_testing::await(host->updateVisibility());
    // Fails the refresh that the opening starts, so no new figures can cover up what the host
    // pushes first.
    office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 503, {}));
    // Created before the toggle, so a signal sent early is still counted.
    QSignalSpy ready(host.get(), &DsrDesktopHost::windowReady);
    zt_testing::await(host->toggleWindow());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 1; }));
    // The placeholder's 0.0 has to arrive before the count of 25.0 lines below means anything.
    ASSERT_TRUE(windowPrinted(QStringLiteral("DSR: desktop push received, netSales=0.0")));
    EXPECT_EQ(windowCount(QStringLiteral("DSR: desktop push received, netSales=25.0")), 0);
}

// The window's screen: each case of figures as it reads them.
TEST_F(DailySalesTest, TheWindowShowsTheFiguresAndTheirShares) {
    struct Case {
        const char* why;
        DsrWidgetState state;
        const char* net;
        const char* cash;
        // In thousandths, so a share of 25% puts the bar at 250.
        int cashBar;  // of 1000
        const char* average;
        const char* gross;
        const char* title;
    };
    // The plain case: 250 of 1000 is 25%, and 1000 over 4 sales gives an average of 250.
    DsrWidgetState quarter;
    quarter.storeName = QStringLiteral("Demo Retail");
    quarter.netSales = 1000;
    quarter.cashSales = 250;
    quarter.transactionCount = 4;
    // Cash without net sales: the share is 0 and not a division by 0. With no sales counted, the
    // average is 0 as well.
    DsrWidgetState nothing;
    nothing.cashSales = 50;
    // 150 of 100 would be 150%; the share stops at 100% and the bar at 1000, while the amount
    // still reads 150.
    DsrWidgetState above;
    above.netSales = 100;
    above.cashSales = 150;
    // The amount keeps its minus sign, but its share is held at 0, since a bar can't run
    // backwards.
    DsrWidgetState negative;
    negative.netSales = 100;
    negative.cashSales = -20;
    // Net sales show two decimals and gross sales none, so the same 1234.6 reads 1234.60 in one
    // place and 1235 in the other.
    DsrWidgetState rounded;
    rounded.netSales = 1234.6;
    rounded.grossSales = 1234.6;
    const Case cases[] = {
        {"a quarter", quarter, "₹1000.00", "₹250.00 (25%)", 250, "₹250.00", "₹0", "Demo Retail"},
        {"no net sales", nothing, "₹0.00", "₹50.00 (0%)", 0, "₹0.00", "₹0", "DSR Dashboard"},
        {"above the net sales", above, "₹100.00", "₹150.00 (100%)", 1000, "₹0.00", "₹0", "DSR Dashboard"},
        {"negative", negative, "₹100.00", "₹-20.00 (0%)", 0, "₹0.00", "₹0", "DSR Dashboard"},
        {"rounded", rounded, "₹1234.60", "₹0.00 (0%)", 0, "₹0.00", "₹1235", "DSR Dashboard"},
    };
    for (const Case& c : cases) {
        DsrApp app(c.state.toJson());
        app.resize(360, 500);
        app.show();
        const auto text = [&](const char* name) {
            auto* label = app.findChild<QLabel*>(QString::fromLatin1(name));
            return label ? label->text() : QStringLiteral("<none>");
        };
        EXPECT_EQ(text("dsrTitle"), QString::fromUtf8(c.title)) << c.why;
        EXPECT_EQ(text("dsrNetSales"), QString::fromUtf8(c.net)) << c.why;
        EXPECT_EQ(text("dsrCashAmount"), QString::fromUtf8(c.cash)) << c.why;
        EXPECT_EQ(text("dsrAverageOrder"), QString::fromUtf8(c.average)) << c.why;
        EXPECT_EQ(text("dsrGross"), QString::fromUtf8(c.gross)) << c.why;
        EXPECT_EQ(app.findChild<QProgressBar*>(QStringLiteral("dsrCashBar"))->value(), c.cashBar) << c.why;
        // None of the cases has card or UPI sales, so these bars catch a share written to the
        // wrong tender.
        for (const char* other : {"dsrCardBar", "dsrUpiBar"}) {
            EXPECT_EQ(app.findChild<QProgressBar*>(QString::fromLatin1(other))->value(), 0) << c.why;
        }
        EXPECT_EQ(text("dsrPosDate"), QStringLiteral("POS Date: ")) << c.why;
        EXPECT_EQ(text("dsrUpdated"), QStringLiteral("Updated: ")) << c.why;
    }
    DsrApp none;
    EXPECT_EQ(none.state(), DsrWidgetState{}) << "no initial state: the empty one";
    // A figure of the wrong type discards the state as a whole and not just that one field.
    DsrApp unreadable(zt_core::Json{{"netSales", "lots"}});
    EXPECT_EQ(unreadable.state(), DsrWidgetState{}) << "an unreadable one: the empty one, without a message";
}

TEST_F(DailySalesTest, APushReplacesTheFiguresAndAnUnreadableOneKeepsThem) {
    DsrApp app;
    DsrWidgetState figures;
    figures.netSales = 420;
    // The outer Json holds the dumped text as a string, so the window has to parse it before
    // reading the figures.
    app.handleMethodCall(QStringLiteral("dsr.push"), zt_core::Json(figures.toJson().dump()));
    EXPECT_EQ(app.state().netSales, 420.0) << "the JSON text";
    // A new value, so the second push can be told from the first.
    figures.netSales = 430;
    app.handleMethodCall(QStringLiteral("dsr.push"), figures.toJson());
    EXPECT_EQ(app.state().netSales, 430.0) << "an object works as well";
    EXPECT_TRUE(printed(QStringLiteral("DSR: desktop push received, netSales=430.0")));
    // Text that isn't JSON, JSON that isn't an object, and an object with a figure of the wrong
    // type. A failure in any of the three must leave the 430 as it was.
    for (const zt_core::Json& bad : {zt_core::Json("not json"), zt_core::Json("[1,2]"), zt_core::Json("{\"netSales\":\"x\"}")}) {
        console.clear();
        app.handleMethodCall(QStringLiteral("dsr.push"), bad);
        EXPECT_TRUE(printed(QStringLiteral("DSR: desktop push parse failed "))) << bad.dump();
        EXPECT_EQ(app.state().netSales, 430.0) << bad.dump();
    }
    app.handleMethodCall(QStringLiteral("other.method"), figures.toJson());
    EXPECT_EQ(app.state().netSales, 430.0);
}

// The window as the till's screens hold it: at (200, 200), 360 x 500 where
// the screen has room, moved up onto one 600 pixels high (never partly off
// it), on a 1280 and an 800 pixel wide screen, its texts whole.
TEST_F(DailySalesTest, TheWindowOnTheTillsScreens) {
    DsrWidgetState figures;
    figures.storeName = QStringLiteral("Demo Retail Koramangala");
    figures.posDate = QStringLiteral("2026-01-05");
    figures.lastUpdated = QStringLiteral("2026-01-05 10:15:30");
    // The figures agree with each other, as a real day's would: 56935.90 - 8685.15 = 48250.75, and
    // the four tenders, 18400 + 15800.50 + 11050.25 + 3000, come to the same sum.
    figures.netSales = 48250.75;
    figures.grossSales = 56935.9;
    figures.totalTax = 8685.15;
    figures.totalDiscount = 1210;
    figures.transactionCount = 137;
    figures.cashSales = 18400;
    figures.cardSales = 15800.5;
    figures.upiSales = 11050.25;
    figures.otherSales = 3000;
    // Without a channel the window runs alone on the state given here; the unique_ptr takes over
    // the returned widget.
    std::unique_ptr<QWidget> window(dsrMain(std::nullopt, figures.toJson()));
    // With this attribute on, closing the window would delete it and the unique_ptr would delete
    // it a second time.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Daily Sales Report"));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(free.contains(window->frameGeometry())) << "the offscreen screen is 800 x 600: wholly on it";
    EXPECT_EQ(window->size(), QSize(360, 500));
    QCoreApplication::processEvents();
    expectLabelsWhole(window.get(), "the daily sales window");
    const QRect frame(200, 200, 360, 500);
    struct Case {
        QRect free;
        QRect kept;
    };
    // The frame is moved first and shrunk only if it can't fit. On 800 x 600 the bottom edge, 200
    // + 500, is 100 too low, so y becomes 100. At 480 high it starts at 0 and is cut to 480. With
    // the free area ending at 680, y is 180, and an area that begins at x 1280 pulls the frame
    // there.
    const Case fits[] = {
        {QRect(0, 0, 1920, 1080), frame},
        {QRect(0, 0, 1280, 720), QRect(200, 200, 360, 500)},
        {QRect(0, 0, 800, 600), QRect(200, 100, 360, 500)},
        {QRect(0, 0, 800, 480), QRect(200, 0, 360, 480)},
        {QRect(0, 40, 1280, 640), QRect(200, 180, 360, 500)},
        {QRect(1280, 0, 400, 600), QRect(1280, 100, 360, 500)},
    };
    for (const Case& c : fits) {
        EXPECT_EQ(secondaryFrameOnScreen(frame, c.free), c.kept) << c.free.width() << "x" << c.free.height();
    }
    for (const QSize screen : {QSize(1280, 720), QSize(800, 600)}) {
        QImage desktop(screen, QImage::Format_ARGB32);
        desktop.fill(QColor("#E5E7EB"));
        QPainter painter(&desktop);
        // grab() paints the widget without the system's title bar, so the picture shows the
        // content at the frame's top left corner.
        painter.drawPixmap(secondaryFrameOnScreen(frame, QRect(QPoint(), screen)).topLeft(), window->grab());
        painter.end();
        EXPECT_TRUE(desktop.save(screenshotPath(QStringLiteral("daily_sales_window_%1.png").arg(screen.width()))));
    }
}

// The tray's "DSR Dashboard" starts this program's window over the real
// channel: the placeholder first, the figures after; figures that come while
// it is closed reach the next one first.
TEST_F(DailySalesTest, TheDashboardWindowGetsThePlaceholderThenTheFigures) {
    // The manager's init() sets up the host as well, as the next line checks.
    zt_testing::await(manager->init());
    ASSERT_TRUE(host->isSetUp());
    office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 200,
                                                   R"({"status":true,"data":[{"netSales":250,"Sales":250,"cash":250}]})"));
    // Has to be in place before the toggle, or the ready signal might be missed.
    QSignalSpy ready(host.get(), &DsrDesktopHost::windowReady);
    // The refresh the opening starts answers after the window is up, as a
    // back office slower than the window's start does.
    host->refreshOnOpen = [this] { return refreshWhenReady(host.get(), manager.get()); };
    zt_testing::await(host->toggleWindow());
    // The toggle returns while the child is still starting, so there is a time in which the window
    // is wanted but not open.
    EXPECT_TRUE(host->isCreatingWindow());
    zt_testing::await(host->toggleWindow());  // pending: nothing
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 1; }));
    EXPECT_TRUE(host->isWindowOpen());
    ASSERT_TRUE(windowPrinted(QStringLiteral("DSR: desktop push received, netSales=250.0")))
        << "the refresh the opening started";
    // Without a placeholder line find() would return end(), which is not before the figures, so
    // the comparison proves both that the line exists and that it came first. The iterators are
    // used at once, because a new line could move the vector.
    const auto placeholder = std::find(window.begin(), window.end(), QStringLiteral("DSR: desktop push received, netSales=0.0"));
    const auto figures = std::find(window.begin(), window.end(), QStringLiteral("DSR: desktop push received, netSales=250.0"));
    EXPECT_TRUE(placeholder < figures) << "the placeholder came first";
    const qint64 first = host->windowProcessId();
    // Back to a plain refresh, because the windows opened from here on need no staged order.
    host->refreshOnOpen = [this] { return manager->updateDsr(); };

    // Closed, then new figures: kept only, and the next window's first push.
    zt_testing::await(host->hideWindow());
    EXPECT_FALSE(host->isWindowOpen());
    // Closing the host's side is enough; the child is expected to leave by itself when its channel
    // goes.
    ASSERT_TRUE(processGone(first)) << "the window quits with its channel";
    DsrWidgetState later;
    later.netSales = 512;
    // With no window open the state is just stored. The 512 occurs nowhere else, so a line with it
    // can only come from this state.
    zt_testing::await(host->updateState(later));
    // Drops the first window's lines, among them its netSales=0.0, which the count below would
    // otherwise find.
    window.clear();
    office->clearFaults();
    // The opening's own refresh must fail, or its figures might overwrite the stored ones before
    // they are checked.
    office->addFault(backoffice_sim::Fault::answer("POST", kDsrPath, 503, {}));
    zt_testing::await(host->toggleWindow());
    ASSERT_TRUE(windowPrinted(QStringLiteral("DSR: desktop push received, netSales=512.0")));
    // A stored state takes the placeholder's place; the window must not flash zeros first.
    EXPECT_EQ(windowCount(QStringLiteral("DSR: desktop push received, netSales=0.0")), 0);
}

// A window closed by its own control is forgotten at once, and a master
// logout closes the window and removes the icon for good.
TEST_F(DailySalesTest, ItsOwnCloseControlAndTheMasterLogout) {
    zt_testing::await(host->init());
    QSignalSpy ready(host.get(), &DsrDesktopHost::windowReady);
    QSignalSpy closed(host.get(), &DsrDesktopHost::windowClosed);
    zt_testing::await(host->toggleWindow());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 1; }));
    const qint64 first = host->windowProcessId();
    ::kill(static_cast<pid_t>(first), SIGTERM);  // as its close control ends it
    // The host has only the child's end to go by, and that arrives with a delay, so the test waits
    // for the signal.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return closed.count() == 1; }));
    EXPECT_FALSE(host->isWindowOpen());
    zt_testing::await(host->toggleWindow());
    // The spy counts both windows, so 2 means that a second one came up and the first didn't block
    // it.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 2; })) << "the next choice opens one at once";
    const qint64 second = host->windowProcessId();
    // A new pid shows that a new process was started.
    EXPECT_NE(second, first);

    signedIn = false;  // the token gone with the master logout
    // The host isn't told of the logout; it asks its session again here and finds nobody signed
    // in.
    zt_testing::await(host->updateVisibility());
    EXPECT_FALSE(host->isSetUp());
    EXPECT_FALSE(host->isWindowOpen());
    ASSERT_TRUE(processGone(second));
    office->clearRequests();
    zt_testing::await(manager->updateDsr());
    EXPECT_FALSE(host->isSetUp()) << "a refresh while signed out brings nothing back";
}

// Without a tray the home's account pop-up carries the window's entries,
// reached by keyboard.
TEST_F(DailySalesTest, WithoutATrayTheAccountPopUpOpensAndClosesTheWindow) {
    // The pop-up works with the shared host and not with the fixture's own, so the program and the
    // console are set on this one.
    DsrDesktopHost& shared = DsrDesktopHost::instance();
    shared.setWindowProgram(QStringLiteral(CFD_WINDOW_PROGRAM));
    shared.setWindowConsole([this](const QString& line) { window.push_back(line); });
    // Makes the shared host look at the session, which it needs before it can offer the menu
    // entries.
    zt_testing::await(shared.updateVisibility());
    ASSERT_TRUE(shared.offersInAppMenu()) << "signed in, and no tray under the offscreen platform";
    QWidget page;
    page.resize(800, 600);
    page.show();
    // Finds a button by its "entry" property, not by its caption, and returns null when the pop-up
    // doesn't have it.
    const auto entry = [](QWidget* popup, const QString& text) -> QPushButton* {
        for (auto* button : popup->findChildren<QPushButton*>()) {
            if (button->property("entry").toString() == text) return button;
        }
        return nullptr;
    };
    QSignalSpy ready(&shared, &DsrDesktopHost::windowReady);
    QWidget* popup = OptionDropdownHome::open(&page, QPoint(700, 20), [] {});
    ASSERT_NE(popup, nullptr);
    QPushButton* open = entry(popup, QStringLiteral("Daily Sales Report"));
    ASSERT_NE(open, nullptr);
    ASSERT_NE(entry(popup, QStringLiteral("Close Widget")), nullptr);
    expectLabelsWhole(popup, "the account pop-up");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_TRUE(popup->grab().save(screenshotPath(QStringLiteral("daily_sales_account_popup.png"))));
    // A focused button is pressed with the space bar, so this goes the way of a user without a
    // mouse.
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 1; }));
    EXPECT_TRUE(shared.isWindowOpen());
    const qint64 pid = shared.windowProcessId();

    // The pop-up is opened afresh for the next choice, and its buttons are looked up again,
    // because the earlier pointers belong to the earlier pop-up.
    popup = OptionDropdownHome::open(&page, QPoint(700, 20), [] {});
    QPushButton* close = entry(popup, QStringLiteral("Close Widget"));
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shared.isWindowOpen(); }));
    EXPECT_TRUE(processGone(pid));

    // Open again, then the master logout: its release hook closes the window
    // and takes the entries away.
    popup = OptionDropdownHome::open(&page, QPoint(700, 20), [] {});
    open = entry(popup, QStringLiteral("Daily Sales Report"));
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return ready.count() == 2; }));
    const qint64 again = shared.windowProcessId();
    // Installs the program's hooks, among them the release step that masterLogoutStoreRelease()
    // returns below.
    setRodiHooks();
    // The shared host goes by the real session and doesn't know the fixture's `signedIn`, so the
    // token itself is emptied, before the release step runs.
    zt_auth::SessionManager::instance().setToken(QString());
    zt_testing::await(masterLogoutStoreRelease()(&page));
    // The hooks are process wide; they are taken out again so that later tests don't run with
    // them.
    clearStartUpHooks();
    EXPECT_FALSE(shared.isWindowOpen());
    EXPECT_TRUE(processGone(again));
    EXPECT_FALSE(shared.offersInAppMenu());
    popup = OptionDropdownHome::open(&page, QPoint(700, 20), [] {});
    EXPECT_EQ(entry(popup, QStringLiteral("Daily Sales Report")), nullptr) << "signed out: no entries";
    // The shared host outlives this fixture, and its callback holds `this`, so it must be dropped
    // here.
    shared.setWindowConsole({});
}

// The API tester: each opening is a window of its own with the session's
// seed, handed over the channel, never on a command line or a console line.
TEST_F(DailySalesTest, TheApiTesterOpensAWindowPerCallWithTheSeedOnItsChannelOnly) {
    const QString token = zt_auth::SessionManager::instance().token().value_or(QString());
    // An empty token would make the searches below worthless, since any text contains the empty
    // string.
    ASSERT_FALSE(token.isEmpty());
    // The accessor returns a reference to a setting shared by the whole process, so the end of the
    // test has to reset it.
    apiTesterWindowProgram() = QStringLiteral(CFD_WINDOW_PROGRAM);
    std::vector<QString> testerConsole;
    // Writes into a local vector by reference, which is why the callback is cleared before the
    // test returns.
    apiTesterWindowConsole() = [&](const QString& line) { testerConsole.push_back(line); };
    // Counted relative to this value, as windows from elsewhere in the process may still be open.
    const int before = openApiTesterWindowCount();
    zt_testing::await(openApiTesterWindow());
    zt_testing::await(openApiTesterWindow());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return openApiTesterWindowCount() == before + 2; }));
    // Each child's command line, as another local user could read it.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/") + entry + QStringLiteral("/cmdline"));
        // /proc also lists folders that aren't processes, and a process may end between the
        // listing and the opening, so a missing file is passed over.
        if (!cmdline.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = cmdline.readAll();
        // Picks out the tester windows by their role, which does stand on the command line.
        if (!line.contains("api_tester")) continue;
        EXPECT_FALSE(line.contains(token.toUtf8())) << "the token on a command line";
        // Not even the word may appear, which also catches a seed passed without the token.
        EXPECT_FALSE(line.contains("seed"));
    }
    // Both windows are up and have their seeds: no line may carry the token.
    for (const QString& line : testerConsole) EXPECT_FALSE(line.contains(token)) << line.toStdString();
    for (const QString& line : console) EXPECT_FALSE(line.contains(token)) << line.toStdString();

    apiTesterWindowProgram() = QStringLiteral("/nonexistent/pos_app");
    console.clear();
    zt_testing::await(openApiTesterWindow());
    // That the program can't be started may be known only after the call has returned, so the
    // message is waited for.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printed(QStringLiteral("ApiTester: failed to open window: ")); }));
    apiTesterWindowProgram() = QString();
    apiTesterWindowConsole() = nullptr;
}

TEST_F(DailySalesTest, TheApiTesterWindowIsCentredAndReadsItsSeed) {
    struct Case {
        const char* why;
        zt_core::Json arguments;
        bool seeded;
        // Empty means that nothing at all may be printed.
        const char* line;
    };
    zt_app_shell::ApiTesterSeed seed;
    seed.storeId = QStringLiteral("11");
    // No seed and a null seed are normal and stay silent. A seed that is there but can't be read
    // is reported, and the window still opens, just without it.
    const Case cases[] = {
        {"no seed", {{"role", "api_tester"}}, false, ""},
        {"a null seed", {{"role", "api_tester"}, {"seed", nullptr}}, false, ""},
        {"a seed", {{"role", "api_tester"}, {"seed", seed.toJson()}}, true, ""},
        {"an array", {{"role", "api_tester"}, {"seed", zt_core::Json::array()}}, false,
         "ApiTester: failed to parse window seed: the seed is not an object"},
        {"a wrong type inside", {{"role", "api_tester"}, {"seed", {{"regionId", "one"}}}}, false,
         "ApiTester: failed to parse window seed: \"regionId\" is not a number"},
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const Case& c : cases) {
        // The whole list is compared below, so lines from the case before must be gone.
        console.clear();
        std::unique_ptr<QWidget> window(runApiTesterWindow(c.arguments));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The offscreen screen is 800 x 600: the window keeps its width,
        // centred, and with its frame is as high as the screen, its title
        // bar on it.
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << c.why << ": wholly on the screen";
        EXPECT_EQ(window->width(), 760) << c.why;
        // The wanted height is 900 plus what the title bar and borders add, the difference between
        // frame and window, and the screen caps it. On 600 pixels the smaller value is 600, so the
        // content gives way and the frame fits.
        EXPECT_EQ(frame.height(), std::min(area.height(), 900 + frame.height() - window->height())) << c.why;
        // An odd number of spare pixels can't be split evenly in whole numbers, hence the
        // tolerance of 1.
        EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1) << c.why << ": centred";
        EXPECT_EQ(window->windowTitle(), QStringLiteral("API Tester")) << c.why;
        EXPECT_EQ(window->property("seeded").toBool(), c.seeded) << c.why;
        if (*c.line) {
            EXPECT_EQ(console, std::vector<QString>{QString::fromLatin1(c.line)}) << c.why;
        } else {
            EXPECT_TRUE(console.empty()) << c.why;
        }
    }
}

// The desktop's tray menu as the host sets it: its items in order, the
// separator, each one running its action.
TEST(DsrTrayMenu, TheQtMenuHoldsTheItemsInOrderAndRunsThem) {
    QtTrayIcon tray;
    QStringList chosen;
    // An item without a text stands for the separator and needs no action.
    tray.setMenu({{QStringLiteral("Settings"), [&] { chosen << QStringLiteral("Settings"); }},
                  {QStringLiteral("DSR Dashboard"), [&] { chosen << QStringLiteral("DSR Dashboard"); }},
                  {QString(), {}},
                  {QStringLiteral("Close Widget"), [&] { chosen << QStringLiteral("Close Widget"); }}});
    QStringList shown;
    for (QAction* action : tray.menu()->actions()) {
        shown << (action->isSeparator() ? QStringLiteral("---") : action->text());
        EXPECT_TRUE(action->isEnabled());
    }
    EXPECT_EQ(shown, (QStringList{"Settings", "DSR Dashboard", "---", "Close Widget"}));
    // Positions count the separator, which sits at 2, so "Close Widget" is at 3.
    tray.menu()->actions().at(1)->trigger();
    tray.menu()->actions().at(3)->trigger();
    EXPECT_EQ(chosen, (QStringList{"DSR Dashboard", "Close Widget"}));
    // Three items after four: a menu that was added to would hold 7. Actions may be empty here, as
    // none of them is triggered.
    tray.setMenu({{QStringLiteral("DSR Dashboard"), {}}, {QString(), {}}, {QStringLiteral("Close Widget"), {}}});
    EXPECT_EQ(tray.menu()->actions().size(), 3) << "the menu is rebuilt, not added to";
    EXPECT_FALSE(tray.isShownBySystem()) << "no tray under the offscreen platform";
}
