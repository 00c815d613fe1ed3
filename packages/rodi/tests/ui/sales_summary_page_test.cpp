/*
 * Drives the sales summary page through a signed-in root window, with sales saved through the
 * order flow and a simulator answering the report requests. The fixture pins the app's clock to
 * one Wednesday, so request dates and the split between today and earlier days come out the same
 * on any run. A test saves its sales, opens the page, waits for recorded requests or for state,
 * and then compares request bodies with the cells shown. A scripted gate takes the place of the
 * permission check in most tests and keeps the questions it was asked. Each load is counted by its
 * request body, so a refused range shows up as a count that has not grown.
 */
#include <map>

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <qcoro/qcorotimer.h>

#include "order_sale_support.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/report/report_page.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_filter.h"
#include "rodi/app/ui/report/sales_summary/sales_summary_page.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/network/error_response.h"
#include "zt_data_source/repository/sales_summary_repository.h"
#include "zt_database/daos/user_permission_mapping_dao.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "use_cases_fixture.h"
#include "zt_core/json/json_parse.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/textfields/form_elements.h"

using namespace rodi;

namespace {

// A Wednesday in the weeks before today, on the 10th or later of a month
// after January, at 10:00: its week, month and year each hold days before
// it, and the range dialog (bounded by the real clock) still reaches it.
QDateTime summaryToday() {
    // Qt counts Monday as 1, so 3 is Wednesday. From Monday 8 June the walk passes Wednesday the
    // 3rd, whose day is below 10, and stops on Wednesday 27 May. A run in January walks back into
    // December. With the day at 10 or later, yesterday and that week's Monday lie in the same
    // month, which the calendar clicks and the "This Month" checks depend on.
    QDate day = QDate::currentDate();
    while (day.dayOfWeek() != 3 || day.day() < 10 || day.month() == 1) day = day.addDays(-1);
    // A fixed time in the morning keeps the pinned moment well inside its day, so the sales saved
    // in a test and the range asked for share one date.
    return QDateTime(day, QTime(10, 0));
}

// The date part as the request bodies write it; the tests append the time of day themselves, as in
// " 00:00:00.000".
QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The gate with the test's answer in place of the employee's rights; it
// records what it was asked.
struct RecordingGate {
    // One entry for each question, in the order asked, so its size tells whether a load went
    // through the gate at all.
    std::vector<QString> asked;
    bool answer = true;
    ReportPermissionCheck check() {
        // The function keeps a pointer to this gate, so the gate must outlive the pages that hold
        // it. The answer is read at the time of the call, which lets a test change it between two
        // taps on the same page.
        return [this](QWidget*, QString message, QString key, PermissionGateOptions options) -> QCoro::Task<bool> {
            // An entry reads "key inverted: message", or "key: message" without the inverted
            // option, so one string comparison covers the key, the option and the text together.
            asked.push_back(key + (options.inverted ? QStringLiteral(" inverted") : QString()) + QStringLiteral(": ") +
                            message);
            co_return answer;
        };
    }
};

}  // namespace

// The sales summary on the signed-in root against the simulator, with sales
// saved through the order flow into the real SQLite file, on a fixed
// Wednesday of the local clock.
class SalesSummaryPageTest : public UseCaseTest {
protected:
    // The base set-up runs first because the preferences used below come from what it prepares.
    // The clock is pinned before a sale is saved or a page opened, so both take their dates from
    // the same moment.
    void SetUp() override {
        UseCaseTest::SetUp();
        now = summaryToday();
        // The clock reads the member at each call and holds a pointer to the fixture, so TearDown
        // has to take it away before the fixture is gone.
        zt_core::DateTimeUtils::setClock([this] { return now; });
        auto prefs = use<zt_core::AppPreference>();
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        prefs->putInt(QStringLiteral("lastOrderNumber"), 60);
        prefs->putInt(QStringLiteral("lastInvoiceNumber"), 60);
        // The same number as in the preferences. It is what a "This Device" filter sends as
        // deviceID and what the mail sheet receives as its device.
        zt_auth::SessionManager::instance().setDeviceId(QStringLiteral("7"));
        downloadStaff();
        // The order flow looks products up here, so the entry under 101 has to match the product
        // id of the tea that saveSale puts in the cart.
        catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
        zt_core::ProductCompleteDetail product;
        product.productId = QStringLiteral("101");
        product.categoryId = 3;
        product.soldIn = QStringLiteral("1");
        product.soldInValue = QStringLiteral("Piece");
        product.productType = QStringLiteral("PRODUCT");
        product.inventoryBehaviourOnSales = QStringLiteral("DEDUCT");
        catalogue->products[101] = product;
    }
    // The pages are closed first, while the gate, the printer and the pinned clock they may use
    // still exist. Resetting the printer does nothing in the tests that started none.
    void TearDown() override {
        closeRoot();
        printer.reset();
        zt_core::DateTimeUtils::setClock({});
        UseCaseTest::TearDown();
    }

    // Two teas at 50 a piece, paid with the tender, saved as the payment page saves them.
    void saveSale(const char* tender, double teas = 2) {
        // The cubit lives only in this function, which is why the function waits at its end for
        // the finished order instead of returning at once.
        CreateOrderCubit cubit(rodi_test::saleServices(use<zt_core::AppPreference>(), catalogue,
                                                       []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
                                                           co_return rodi_test::orderSessionMeta();
                                                       }));
        zt_core::CartItem tea;
        tea.productId = 101;
        tea.name = QStringLiteral("Masala Tea");
        tea.qty = teas;
        tea.price = 50;
        tea.soldInValue = QStringLiteral("Piece");
        CreateOrderInput in;
        in.cartItems = {tea};
        zt_core::AmountDetail::Fields f;
        // No tax or discount enters the sale, so the four amounts are equal: 3 teas give 50 * 3 =
        // 150 in each, and the tender below pays exactly that.
        f.subtotal = f.basePrice = f.total = f.grossBillDecimal = 50 * teas;
        in.amountDetail = zt_core::AmountDetail(f);
        // The amounts are looked up by a key made from the cart item, so the key is taken after
        // the item has been filled in completely.
        in.eachCartAmount = {{zt_core::lineItemKey(tea), zt_core::AmountDetail(f)}};
        in.paymentList = {rodi_test::tender(tender, 50 * teas)};
        in.billingUser = zt_core::UserInfo{2, QStringLiteral("Anna")};
        cubit.createOrder(in);
        // A failed wait ends only this helper, not the calling test, which then goes on without
        // the sale and fails at its figures.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<CreateOrderResult>(cubit.state()); }, 20000));
    }

    // The page on its own below the hub's width, opened as the home opens it.
    SalesSummaryPage* openPage(int width, SalesSummaryPageServices services = {}, SalesSummaryCubit* summary = nullptr) {
        // The host page comes first because navigator() needs the root it puts up. A null summary
        // leaves the page to provide its own, which page->summary() then returns.
        saleHostPage(width, 800);
        auto* user = new SelectedUserCubit;
        auto* scopeHolder = new ViewDataForCubit;
        auto* dates = new SelectDateCubit;
        auto* page = new SalesSummaryPage(user, scopeHolder, dates, summary, std::move(services));
        // The three holders are given to the page as children, so they live as long as it does and
        // are deleted with it.
        for (QObject* holder : {static_cast<QObject*>(user), static_cast<QObject*>(scopeHolder), static_cast<QObject*>(dates)}) {
            holder->setParent(page);
        }
        navigator().pushPage(page, QStringLiteral("/reports/sales-summary"));
        QApplication::setActiveWindow(scope);
        settle(30);
        return page;
    }
    // The bodies come in the order the requests were recorded, so index 0 is the load on opening
    // and index n the load after the n-th later one. A test waits for the count before it uses an
    // index.
    std::vector<zt_core::Json> summaryBodies() const {
        std::vector<zt_core::Json> bodies;
        for (const auto& r : office->requests("POST", "v1/merchant/3/getDSR")) {
            bodies.push_back(zt_core::parseJsonText(r.body.toStdString()));
        }
        return bodies;
    }
    // At least n requests satisfy the wait, so a surplus request passes here. Where the exact
    // number matters the tests let the page settle and compare the size themselves.
    bool waitRequests(std::size_t n) {
        return zt_testing::spinUntil([&] { return summaryBodies().size() >= n; });
    }
    // A filled "Sales" cell means that some summary is shown, and the local one is enough. A test
    // that needs the server's figures has to wait for more than this.
    static bool settledResult(SalesSummaryPage* page) {
        return !page->cellValue(QStringLiteral("Sales")).isEmpty();
    }
    // The bars and the cards, each whole (the cards below the fold scroll).
    static void expectCardsWhole(SalesSummaryPage* page, const std::string& what) {
        expectLabelsWhole(page->findChild<QWidget*>("salesSummaryBar"), what + ", top bar");
        expectLabelsWhole(page->dateBar(), what + ", date bar");
        // A card that is missing ends the helper with its name in the message; the cards after it
        // are then not looked at.
        for (const char* card : {"summarySalesCard", "summaryPaymentCard", "summaryCreditCard"}) {
            QWidget* shown = page->findChild<QWidget*>(card);
            ASSERT_NE(shown, nullptr) << card;
            expectLabelsWhole(shown, what + ", " + card);
        }
    }
    // Expected amounts go through a shared formatter with the currency code INR, so the tests
    // compare values without spelling out the currency's layout.
    static QString price(double v) { return zt_core::NumberFormatter::price(v, QStringLiteral("INR")); }
    // Clicks the middle of the widget and runs the event loop once, so direct effects are there on
    // return while anything that waits for an answer still needs a wait. A null widget fails the
    // check here before it can be used.
    static void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QCoreApplication::processEvents();
    }
    // The result can be null when the sheet does not appear in time, so callers check it before
    // they touch its cards.
    SalesSummaryFilter* openFilter(SalesSummaryPage* page) {
        tap(page->option(QStringLiteral("filter")));
        return shown<SalesSummaryFilter>("salesSummaryFilter");
    }
    static void clickDay(QCalendarWidget* calendar, int dayOfMonth) {
        // The grid inside QCalendarWidget has no public accessor, so it is found by the object
        // name Qt gives it.
        auto* view = calendar->findChild<QTableView*>("qt_calendar_calendarview");
        QAbstractItemModel* model = view->model();
        // A late day is looked for from the bottom, an early one from the
        // top: the first and last rows hold days of the months beside.
        const bool late = dayOfMonth > 15;
        // Row 0 is left out because QCalendarWidget keeps its weekday names there by default. With
        // 7 rows, day 28 is looked for in rows 6, 5, 4 and so on, which passes the next month's
        // low numbers first; day 3 is looked for in rows 1, 2, 3, past the previous month's high
        // ones.
        for (int i = 1; i < model->rowCount(); ++i) {
            const int row = late ? model->rowCount() - i : i;
            for (int col = 0; col < model->columnCount(); ++col) {
                const QModelIndex at = model->index(row, col);
                if (model->data(at).toString() == QString::number(dayOfMonth)) {
                    // An item view takes its mouse events on the viewport, and visualRect answers
                    // in the viewport's coordinates, so the two belong together. Returning at the
                    // first hit keeps a second cell with the same number from being clicked.
                    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
                    return;
                }
            }
        }
        // This ends only the helper; the calling test continues and fails later at what the
        // missing click should have caused.
        FAIL() << "no cell for day " << dayOfMonth;
    }

    // What the app's clock returns for the length of a test, and the base for the dates the tests
    // expect.
    QDateTime now;
    std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue;
    // Empty except in the printing test, which starts one on the loopback address.
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
    // A member of the fixture, not a local of each test, because the pages that call it are closed
    // only in TearDown.
    RecordingGate gate;
};

// Today's figures: the local summary of the saved sales first, then the
// simulator's; the first request is today, without a device id.
TEST_F(SalesSummaryPageTest, TodaysFiguresLocalFirstThenTheServersAt800) {
    saveSale("PAYMENT_CASH");
    saveSale("PAYMENT_UPI", 3);
    auto* summary = new SalesSummaryCubit;
    std::vector<std::string> seen;
    // Connected before the page is opened, so the very first "loading" is recorded too.
    QObject::connect(summary, &zt_core::StateNotifier::stateChanged, [&seen, summary] {
        seen.push_back(std::holds_alternative<SalesSummaryResult>(summary->state())    ? "result"
                       : std::holds_alternative<SalesSummaryLoading>(summary->state()) ? "loading"
                                                                                       : "other");
    });
    SalesSummaryPage* page = openPage(800, {gate.check()}, summary);
    ASSERT_TRUE(waitRequests(1));
    // Waiting for a filled cell alone could stop at the local summary. Three recorded states are
    // loading, the local result and the server's result, and the settling after it would bring a
    // surplus fourth state to light.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return seen.size() >= 3 && settledResult(page); }));
    settle(100);
    EXPECT_EQ(seen, (std::vector<std::string>{"loading", "result", "result"})) << "the local summary, then the server's";

    const zt_core::Json first = summaryBodies().front();
    EXPECT_EQ(first["fromDate"], (day(now.date()) + " 00:00:00.000").toStdString());
    EXPECT_EQ(first["toDate"], (day(now.date()) + " 23:59:59.000").toStdString());
    EXPECT_EQ(first["storeID"], 11);
    EXPECT_EQ(first["userID"], "Anna");
    // An absent key and a null value both count as no device, so presence is asked before the
    // value is read.
    EXPECT_TRUE(!first.contains("deviceID") || first["deviceID"].is_null()) << "no device id on the first load";
    EXPECT_TRUE(gate.asked.empty());

    // The simulator's figures of the two sales.
    EXPECT_EQ(page->cellValue("Gross Sales"), "(=) " + price(250));
    EXPECT_EQ(page->cellValue("Cash"), price(100));
    EXPECT_EQ(page->cellValue("UPI"), price(150));
    EXPECT_EQ(page->cellValue("Regular Orders"), "2");
    EXPECT_EQ(page->cellValue("Net Quantity"), "5.0");
    EXPECT_EQ(page->cellValue("Net Collection"), price(250));
    // A tender without a sale keeps its row and shows a zero amount, so the number of payment rows
    // does not depend on the sales.
    EXPECT_EQ(page->cellValue("Pay with Duro"), price(0));
    EXPECT_EQ(page->salesRows().size(), 14u);
    EXPECT_EQ(page->paymentRows().size(), 17u);
    expectCardsWhole(page, "the summary at 800");
    shoot("sales_summary_800.png");
}

// The back office down: the summary it sent for the same request is shown
// from the till's store, silently. "Today" asks what the first load asked.
TEST_F(SalesSummaryPageTest, AServerFailureLeavesTheKeptFiguresWithoutAMessage) {
    saveSale("PAYMENT_CASH");
    SalesSummaryPage* page = openPage(800, {gate.check()});
    ASSERT_TRUE(waitRequests(1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->cellValue("Cash") == price(100); }));
    // Put in place only after the first figures are shown, so the opening load is sent before
    // there is a fault to meet it.
    office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/getDSR", 500, R"({"message": "Report down"})"));
    tap(page->dateBar()->pill(QuickRange::today));
    ASSERT_TRUE(waitRequests(2));
    // Nothing should happen on the screen here, so there is no event to wait for; the pause gives
    // a message the time to appear if one were sent.
    settle(300);
    // The kept summary belongs to one request, so the two bodies have to be equal in full for the
    // check of the figures below to mean anything.
    EXPECT_EQ(summaryBodies()[1].dump(), summaryBodies()[0].dump());
    EXPECT_TRUE(std::holds_alternative<SalesSummaryResult>(page->summary()->state()));
    EXPECT_EQ(page->cellValue("Cash"), price(100)) << "the kept summary of this very request";
    EXPECT_TRUE(snackBars().isEmpty()) << snackBars().join('|').toStdString();
    EXPECT_EQ(page->content()->objectName(), "summaryResult");
}

namespace {

// What the use case answers when the test scripts it: both reads fail, or
// both come back without a line.
struct NothingToShow : zt_data_source::SalesSummaryRepository {
    bool fail = true;
    QCoro::Task<zt_core::SalesSummary> getSalesSummary(qint64, zt_core::SalesSummaryRequest) override {
        // Thrown inside a coroutine, the error is carried by the task and reaches the caller when
        // it awaits the result, as a failed network call would.
        if (fail) throw zt_core::ErrorResponse(QStringLiteral("Report down"), 500);
        co_return zt_core::SalesSummary{};
    }
    // Empty in both modes, so the page has no local lines to fall back on when the server read
    // fails.
    QCoro::Task<zt_core::SalesSummary> getSalesSummaryFromLocal(zt_core::SalesSummaryRequest) override {
        co_return zt_core::SalesSummary{};
    }
};

}  // namespace

// Runs the same opening twice, once with a server read that throws and once with one that answers
// without lines. The first must end in the error view with the server's own text, the second in
// the empty view.
TEST_F(SalesSummaryPageTest, WithNothingLocalAFailureShowsItsMessageAndNothingTheEmptyView) {
    for (const bool fail : {true, false}) {
        auto repository = std::make_shared<NothingToShow>();
        repository->fail = fail;
        auto* summary = new SalesSummaryCubit(std::make_shared<GetSalesSummaryUseCase>(repository));
        SalesSummaryPage* page = openPage(800, {gate.check()}, summary);
        ASSERT_TRUE(zt_testing::spinUntil([&] {
            // Either view ends the wait, so a page that picks the wrong one fails at the name
            // check below and not by running out of time.
            return page->content() && (page->content()->objectName() == "summaryError" ||
                                       page->content()->objectName() == "summaryEmpty");
        }));
        settle(50);
        QStringList texts;
        for (QLabel* l : page->content()->findChildren<QLabel*>()) {
            // Labels that exist but are hidden are left out, so the message has to be really
            // visible to count.
            if (l->isVisible()) texts << l->text();
        }
        if (fail) {
            EXPECT_EQ(page->content()->objectName(), "summaryError");
            EXPECT_TRUE(texts.contains("Error: Report down")) << texts.join('|').toStdString();
            shoot("sales_summary_error_800.png");
        } else {
            EXPECT_EQ(page->content()->objectName(), "summaryEmpty");
        }
        // The three options are offered in every state.
        for (const char* option : {"filter", "print", "mail"}) EXPECT_NE(page->option(option), nullptr) << option;
        // The root is taken down inside the loop so that the second round opens its page in a
        // fresh one.
        closeRoot();
    }
}

// The date bar, the filter and the gate, with the requests they send.
TEST_F(SalesSummaryPageTest, EachLoadPathSendsItsRequestAndTheGateGuardsOtherDays) {
    // One page goes through five loads in a row, and each step builds on the request count and the
    // gate count left by the step before.
    saveSale("PAYMENT_CASH");
    SalesSummaryPage* page = openPage(800, {gate.check()});
    ASSERT_TRUE(waitRequests(1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settledResult(page); }));

    // "Today" loads again without the gate, through 23:59:59.
    tap(page->dateBar()->pill(QuickRange::today));
    ASSERT_TRUE(waitRequests(2));
    EXPECT_TRUE(gate.asked.empty());
    EXPECT_EQ(summaryBodies()[1]["toDate"], (day(now.date()) + " 23:59:59.000").toStdString());

    // "This Week" on a Wednesday asks; refused, the bar goes back and nothing is asked.
    gate.answer = false;
    tap(page->dateBar()->pill(QuickRange::thisWeek));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gate.asked.size() == 1; }));
    settle(100);
    EXPECT_EQ(gate.asked[0], QString(kPreviousDayOnlyKey + " inverted: " + kPreviousDayGateMessage));
    EXPECT_EQ(summaryBodies().size(), 2u) << "a refused range is never requested";
    // Both the bar's own selection and its label must return to the committed range; one alone
    // would leave the bar naming a range whose figures are not shown.
    EXPECT_EQ(page->rangeSelection()->state().selected, page->committedRange());
    EXPECT_EQ(page->dateBar()->rangeButton()->text(), "Date: " + now.date().toString("dd-MM-yyyy"));

    // The filter with "All Devices" and "This Month": allowed, "All" is sent.
    gate.answer = true;
    SalesSummaryFilter* sheet = openFilter(page);
    ASSERT_NE(sheet, nullptr);
    tap(sheet->scopeCard()->choice(zt_core::ViewDataFor::allDevices));
    tap(sheet->dateCard()->typeButton(zt_core::DateFilter::thisMonth));
    tap(sheet->saveButton());
    ASSERT_TRUE(waitRequests(3));
    const zt_core::Json filtered = summaryBodies()[2];
    EXPECT_EQ(filtered["deviceID"], "All");
    // The pinned day is the 10th or later, so the first of the month is a previous day and this
    // load raises the gate count from 1 to 2.
    EXPECT_EQ(filtered["fromDate"], (day(QDate(now.date().year(), now.date().month(), 1)) + " 00:00:00.000").toStdString());
    EXPECT_EQ(gate.asked.size(), 2u);

    // The filter again with "This Device" and Today: the session's device, no gate.
    sheet = openFilter(page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->scopeCard()->choice(zt_core::ViewDataFor::allDevices)->isChecked()) << "the saved scope";
    EXPECT_TRUE(sheet->dateCard()->typeButton(zt_core::DateFilter::thisMonth)->isSelected());
    tap(sheet->scopeCard()->choice(zt_core::ViewDataFor::thisDevice));
    tap(sheet->dateCard()->typeButton(zt_core::DateFilter::today));
    tap(sheet->saveButton());
    ASSERT_TRUE(waitRequests(4));
    // The device number set on the session in SetUp. The range is today again, so the gate count
    // below stays at 2.
    EXPECT_EQ(summaryBodies()[3]["deviceID"], "7");
    EXPECT_EQ(gate.asked.size(), 2u);

    // A later date bar load sends no device id again.
    tap(page->dateBar()->pill(QuickRange::today));
    // The scope saved by the filter applies to the filter's own load; the date bar sends no device
    // even though "This Device" was the last choice.
    ASSERT_TRUE(waitRequests(5));
    EXPECT_TRUE(summaryBodies()[4]["deviceID"].is_null());
    for (const zt_core::Json& body : summaryBodies()) {
        EXPECT_EQ(body["userID"], "Anna") << "the chosen user never enters the request";
    }
}

// After a refused filter its choices stay in the holders; Cancel changes nothing.
TEST_F(SalesSummaryPageTest, TheSheetWritesOnlyOnSaveAndARefusedFilterKeepsItsChoices) {
    // The holders are made here and not through openPage because the test reads their states after
    // Cancel and after Save.
    auto* user = new SelectedUserCubit;
    auto* scopeHolder = new ViewDataForCubit;
    auto* dates = new SelectDateCubit;
    saleHostPage(800, 800);
    auto* page = new SalesSummaryPage(user, scopeHolder, dates, nullptr, {gate.check()});
    for (QObject* holder : {static_cast<QObject*>(user), static_cast<QObject*>(scopeHolder), static_cast<QObject*>(dates)}) {
        holder->setParent(page);
    }
    navigator().pushPage(page, QStringLiteral("/reports/sales-summary"));
    ASSERT_TRUE(waitRequests(1));

    // Cancel after "All Devices" leaves the owner's scope.
    SalesSummaryFilter* sheet = openFilter(page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->userCard()->nameLabel()->text(), "Anna");
    tap(sheet->userCard());  // offers no choice
    tap(sheet->scopeCard()->choice(zt_core::ViewDataFor::allDevices));
    tap(sheet->cancelButton());
    // Waits until the sheet is gone from the tree, so that the next openFilter cannot find this
    // closed one.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !scope->findChild<SalesSummaryFilter*>(); }));
    // The tap on "All Devices" changed the sheet's own copy, and Cancel drops that copy without
    // writing it to the holder.
    EXPECT_EQ(scopeHolder->state(), zt_core::ViewDataFor::thisDevice);

    // A custom range: 09:30 to 09:29 is refused in red and as a snack bar;
    // the dates and times survive a switch to "This Year" and back.
    sheet = openFilter(page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->scopeCard()->choice(zt_core::ViewDataFor::thisDevice)->isChecked());
    tap(sheet->dateCard()->typeButton(zt_core::DateFilter::customDate));
    EXPECT_TRUE(sheet->dateCard()->customRows()->isVisible());
    EXPECT_EQ(sheet->tempDates()->state().customEndTime, QTime(23, 59)) << "the end time starts at 23:59";
    // The times are set on the sheet's temporary dates directly. With both on one day, 09:29 lies
    // a minute before 09:30, which makes the range invalid.
    sheet->tempDates()->updateStartTime(QTime(9, 30));
    sheet->tempDates()->updateEndTime(QTime(9, 29));
    settle(20);
    EXPECT_TRUE(sheet->dateCard()->invalidLine()->isVisible());
    EXPECT_EQ(sheet->dateCard()->invalidLine()->text(), "The date or time range you entered isn't valid.");
    shoot("sales_summary_filter_invalid_800.png");
    tap(sheet->saveButton());
    settle(50);
    EXPECT_TRUE(snackBars().contains("The date or time range you entered isn't valid.")) << snackBars().join('|').toStdString();
    EXPECT_NE(scope->findChild<SalesSummaryFilter*>(), nullptr) << "the sheet stays open";
    tap(sheet->dateCard()->typeButton(zt_core::DateFilter::thisYear));
    EXPECT_FALSE(sheet->dateCard()->customRows()->isVisible());
    tap(sheet->dateCard()->typeButton(zt_core::DateFilter::customDate));
    EXPECT_EQ(sheet->tempDates()->state().customStartTime, QTime(9, 30));
    EXPECT_EQ(sheet->tempDates()->state().customEndTime, QTime(9, 29));
    // The boundary case: with both ends at 09:30 the range is one moment long and still valid, so
    // only an end before the start is refused.
    sheet->tempDates()->updateEndTime(QTime(9, 30));
    settle(20);
    EXPECT_FALSE(sheet->dateCard()->invalidLine()->isVisible()) << "a start equal to the end is accepted";
    expectLabelsWhole(sheet, "the filter sheet");

    // Saved with the custom day of today at 09:30 to 09:30 and "All Devices",
    // then refused by the gate? Today's range passes; make it yesterday.
    sheet->tempDates()->updateStartDate(now.addDays(-1));
    sheet->tempDates()->updateEndDate(now.addDays(-1));
    tap(sheet->scopeCard()->choice(zt_core::ViewDataFor::allDevices));
    gate.answer = false;
    tap(sheet->saveButton());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gate.asked.size() == 1; }));
    settle(100);
    EXPECT_EQ(summaryBodies().size(), 1u) << "nothing is asked for a refused range";
    // Save writes the sheet's choices to the holders before the gate has answered, and a refusal
    // does not take them back. The page's committed range is kept apart from them and changes only
    // with an allowed load.
    EXPECT_EQ(scopeHolder->state(), zt_core::ViewDataFor::allDevices) << "the sheet's choices stay in the holders";
    EXPECT_EQ(dates->state().selectedType, zt_core::DateFilter::customDate);
    EXPECT_EQ(page->committedRange().start.date(), now.date()) << "the figures keep the committed range";
    EXPECT_EQ(page->rangeSelection()->state().selected, page->committedRange());
}

// A restricted cashier picks yesterday on the date bar (the real range
// dialog, by keyboard) and cancels the authorisation (the gate answers no):
// the bar jumps back to the range shown and nothing is asked for.
TEST_F(SalesSummaryPageTest, ARestrictedCashierPicksYesterdayAndCancelsTheAuthorisation) {
    saveSale("PAYMENT_CASH");
    gate.answer = false;
    SalesSummaryPage* page = openPage(800, {gate.check()});
    ASSERT_TRUE(waitRequests(1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settledResult(page); }));
    // The label before the attempt is the reference: the bar must return to exactly this text
    // after the refusal.
    const QString shownBefore = page->dateBar()->rangeButton()->text();

    // The label opens the range dialog; yesterday to yesterday.
    page->dateBar()->rangeButton()->setFocus();
    QTest::keyClick(page->dateBar()->rangeButton(), Qt::Key_Space);  // the keyboard opens it
    QCalendarWidget* calendar = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (calendar = scope->findChild<QCalendarWidget*>("rangeCalendar")); }));
    const QDate yesterday = now.date().addDays(-1);
    // This turns the calendar to yesterday's month without selecting a day. clickDay searches only
    // the page on display, so the month has to be right first.
    calendar->setCurrentPage(yesterday.year(), yesterday.month());
    settle(20);
    // The first click sets the start of the range and the second, on the same day, its end, which
    // gives a range of one day.
    clickDay(calendar, yesterday.day());
    clickDay(calendar, yesterday.day());
    auto* ok = shown<QPushButton>("pickerOk");
    ASSERT_TRUE(ok && ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);

    ASSERT_TRUE(zt_testing::spinUntil([&] { return gate.asked.size() == 1; }));
    EXPECT_EQ(gate.asked[0], QString(kPreviousDayOnlyKey + " inverted: " + kPreviousDayGateMessage));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->dateBar()->rangeButton()->text() == shownBefore; }));
    // The label may be back before a stray request would go out, so the count is taken after a
    // pause.
    settle(100);
    EXPECT_EQ(summaryBodies().size(), 1u) << "yesterday is never requested";
    EXPECT_EQ(page->cellValue("Cash"), price(100)) << "today's figures stay";
}

// The same cashier with the real gate: the restriction is granted to Anna
// alone, so the authorisation dialog offers the Admin. Escape cancels it by
// keyboard; the bar goes back, nothing is asked for. Then the Admin
// authorises yesterday by keyboard and yesterday is loaded.
TEST_F(SalesSummaryPageTest, TheRealGateAsksForYesterdayAndEscapeCancelsIt) {
    saveSale("PAYMENT_CASH");
    storeGrantedPermission(9, kPreviousDayOnlyKey);
    // Grants permission 9 to user 2, the id under which saveSale bills Anna. Holding this
    // permission restricts its owner, which is why the gate is asked in its inverted form.
    zt_testing::await(use<zt_database::UserPermissionMappingDao>()->insertFromNetwork({{2, 9, true}}));
    // No services are handed over, so the page uses its real permission gate and not the recording
    // one.
    SalesSummaryPage* page = openPage(800);
    ASSERT_TRUE(waitRequests(1));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settledResult(page); }));
    const QString shownBefore = page->dateBar()->rangeButton()->text();
    const QDate yesterday = now.date().addDays(-1);
    // Used twice, for the cancelled and for the authorised attempt. A failed check inside ends
    // only the lambda, and the test then stops at the missing dialog.
    const auto pickYesterday = [&] {
        page->dateBar()->rangeButton()->setFocus();
        QTest::keyClick(page->dateBar()->rangeButton(), Qt::Key_Space);
        QCalendarWidget* calendar = nullptr;
        ASSERT_TRUE(zt_testing::spinUntil([&] { return (calendar = shown<QCalendarWidget>("rangeCalendar", 3000)); }));
        calendar->setCurrentPage(yesterday.year(), yesterday.month());
        settle(20);
        clickDay(calendar, yesterday.day());
        clickDay(calendar, yesterday.day());
        auto* ok = shown<QPushButton>("pickerOk");
        ASSERT_TRUE(ok && ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
    };

    pickYesterday();
    auto* dialog = shown<PermissionAuthDialog>("permissionAuthDialog", 5000);
    ASSERT_NE(dialog, nullptr) << "the restricted cashier is asked; snack bars: " << snackBars().join('|').toStdString();
    EXPECT_EQ(dialog->findChild<QLabel*>("permissionAuthMessage")->text(), kPreviousDayGateMessage);
    shoot("sales_summary_gate_800.png");
    // The keys below go to whichever widget has the focus, so sending Escape before the dialog has
    // taken it would hit something else.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->employeeField()->lineEdit()->hasFocus(); }))
        << "the dialog opens with the focus in its first field";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !shown<PermissionAuthDialog>("permissionAuthDialog", 50); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->dateBar()->rangeButton()->text() == shownBefore; }));
    settle(100);
    EXPECT_EQ(summaryBodies().size(), 1u) << "yesterday is never requested";
    EXPECT_EQ(page->cellValue("Cash"), price(100)) << "today's figures stay";

    // The Admin authorises by keyboard: yesterday is asked for.
    pickYesterday();
    // The first dialog was closed by Escape, so the pointer is fetched anew before it is used.
    dialog = shown<PermissionAuthDialog>("permissionAuthDialog", 5000);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->employeeField()->lineEdit()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), "Admin");
    settle(20);
    // Typing a name may open a list of suggestions. Escape goes to that popup alone, and the check
    // below proves that the dialog behind it stayed open.
    if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
    settle(20);
    ASSERT_NE(shown<PermissionAuthDialog>("permissionAuthDialog", 50), nullptr) << "Escape in the suggestions keeps the dialog";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The password is typed into the focused widget, so the focus must have reached that field
    // first.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return dialog->passwordField()->lineEdit()->hasFocus(); }, 3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    QTest::keyClicks(QApplication::focusWidget(), "1234");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The second request is the proof of the authorisation: the cancelled attempt sent none, so
    // the count goes from 1 to 2 only here.
    ASSERT_TRUE(waitRequests(2)) << snackBars().join('|').toStdString();
    EXPECT_EQ(summaryBodies()[1]["fromDate"], (day(yesterday) + " 00:00:00.000").toStdString());
    EXPECT_EQ(summaryBodies()[1]["toDate"], (day(yesterday) + " 23:59:59.000").toStdString());
}

// The summary in the hub's panel at 1280, and its print on the loopback printer.
TEST_F(SalesSummaryPageTest, InTheHubAt1280AndPrintedOnTheLoopbackPrinter) {
    saveSale("PAYMENT_CASH");
    // Enters the summary in the registry that the hub page reads by name; the entry is removed at
    // the end of the test so that it does not stay for later ones.
    registerSalesSummaryReport();
    // Port 0 lets the system choose a free port, so the printer's address is complete only after
    // start() and is read from endpoint() further down.
    printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QStringLiteral("127.0.100.3")), 0);
    QString error;
    ASSERT_TRUE(printer->start(&error)) << error.toStdString();
    zt_core::PrinterData p;
    p.printerID = 1;
    p.printerName = QStringLiteral("Counter");
    p.connectionType = QStringLiteral("Wifi");
    p.printSize = QStringLiteral("80");
    p.printerDeviceMeta = QStringLiteral(
        R"({"name":"127.0.100.3","address":"%1","productId":null,"vendorId":null,"size":null,"type":null,"printType":"Receipt"})")
                              .arg(printer->endpoint());
    p.isActive = true;
    p.printerConfigID = -1;
    ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    storeSessionRecords();

    saleHostPage(1280, 800);
    // The page is reached through the hub by the report's name, not pushed directly, so it has to
    // be looked up in the tree afterwards.
    zt_logging::runGuarded(ReportPage::navigate(topPage(), QStringLiteral("Summary")), QStringLiteral("test"));
    SalesSummaryPage* page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (page = scope->findChild<SalesSummaryPage*>()) != nullptr; }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return settledResult(page); }));
    settle(200);
    EXPECT_EQ(page->cellValue("Cash"), price(100));
    expectCardsWhole(page, "the summary in the hub");
    shoot("sales_summary_hub_1280.png");

    tap(page->option(QStringLiteral("print")));
    QStringList text;
    // The slip arrives over a socket in pieces, so each round decodes all bytes received so far
    // from the beginning. The list is emptied first, or lines of earlier rounds would be counted
    // again.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        text.clear();
        for (const auto& c : printer->connections()) {
            for (const auto& line : backoffice_sim::EscPosDecoder::decode(c.bytes).lines) {
                if (line.kind == backoffice_sim::PrintedLine::Kind::text) text << line.text;
            }
        }
        return text.join('\n').contains("Pay with Duro");
    }, 15000)) << text.join('\n').toStdString() << snackBars().join('|').toStdString();
    const QString paper = text.join('\n');
    EXPECT_TRUE(paper.contains("Sales Summary"));
    EXPECT_TRUE(paper.contains("Payment Summary"));
    // The slip prints both ends of the range even when they are the same day.
    EXPECT_TRUE(paper.contains(now.date().toString("dd-MM-yyyy") + " to " + now.date().toString("dd-MM-yyyy")));
    EXPECT_TRUE(paper.contains("Net Collection"));
    EXPECT_FALSE(paper.contains("Credit Note Generated")) << "the credit summary is not printed";
    // The summary slip writes each amount, counts too, in its shortest form
    // with a fractional part: "100.0", "1.0", never "100.00" or a bare "1".
    const struct {
        // The anchors make the whole line count: "Cash" followed by spaces and 100.0 matches,
        // while 100.00 leaves a digit over and fails, and so does a bare 100.
        const char* row;
        const char* pattern;
    } printed[] = {{"Cash", "^Cash +100\\.0$"},
                   {"Regular Orders", "^Regular Orders +1\\.0$"},
                   {"Void Orders", "^Void Orders +0\\.0$"},
                   {"Total Online Orders", "^Total Online Orders +0\\.0$"}};
    for (const auto& row : printed) {
        EXPECT_TRUE(text.indexOf(QRegularExpression(QString::fromLatin1(row.pattern))) >= 0) << row.row << "\n"
                                                                                            << paper.toStdString();
    }
    EXPECT_TRUE(snackBars().isEmpty()) << snackBars().join('|').toStdString();
    ReportRegistry::remove(QStringLiteral("Summary"));
}

// Without a printer the failure is reported; the e-mail passes the gate first.
TEST_F(SalesSummaryPageTest, APrintFailureIsReportedAndEveryMailPassesTheGate) {
    // Collects the calls that would open the mail sheet, one string per call with device, start,
    // store and end in that order.
    std::vector<QString> sent;
    SalesSummaryPageServices services{gate.check(),
                                      [&sent](QWidget*, QString device, QString from, QString store,
                                              QString to) -> QCoro::Task<void> {
                                          sent.push_back(device + "|" + from + "|" + store + "|" + to);
                                          co_return;
                                      },
                                      {}};
    SalesSummaryPage* page = openPage(800, services);
    ASSERT_TRUE(waitRequests(1));
    storeSessionRecords();
    tap(page->option(QStringLiteral("print")));
    // No printer was registered in this test, so any message at all is taken as the report of the
    // failed print.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !snackBars().isEmpty(); }, 15000));

    gate.answer = false;
    tap(page->option(QStringLiteral("mail")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return gate.asked.size() == 1; }));
    // The gate has been asked, but its refusal still has to work through the page; the pause gives
    // a sheet opened by mistake the time to be recorded.
    settle(50);
    EXPECT_TRUE(sent.empty()) << "a refused gate opens no sheet";
    gate.answer = true;
    tap(page->option(QStringLiteral("mail")));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return sent.size() == 1; }));
    // Unlike a load of today's figures, which leaves the gate alone, the mail asks on both taps
    // although the range is today.
    EXPECT_EQ(gate.asked.size(), 2u) << "the gate runs for today's range too";
    // Today's mail asks with the one text the gate has, whatever the range.
    for (const QString& asked : gate.asked) EXPECT_EQ(asked, QString(kPreviousDayOnlyKey + " inverted: " + kPreviousDayGateMessage));
    // Device 7 from the session, store 11, and today as both start and end, since the range was
    // not changed.
    EXPECT_EQ(sent[0], "7|" + day(now.date()) + "|11|" + day(now.date()));
}
