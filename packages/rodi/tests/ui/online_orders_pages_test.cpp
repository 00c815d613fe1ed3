// The online orders page, its list and detail holders and the single order
// page, against the back-office simulator on loopback with the database in a
// real SQLite file, driven offscreen by clicks and keys.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "order_sale_support.h"
#include "rodi/app/ui/home/home_actions.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/orders/online_orders/online_order_sale_reactions.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "tools/backoffice_sim/printer/escpos_decoder.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_core/models/customer/customer_info_response.h"
#include "zt_core/order_creation/order_catalogue_source.h"
#include "zt_data_source/repository/customer_repository.h"
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/app/ui/zeza_rovu/tables_page.h"
#include "rodi/domain/orders/online_order_detail_cubit.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "use_cases_fixture.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_widgets/textfields/search_field.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::spinUntil;

namespace {

// Gives a date as yyyy-MM-dd, counted back from the machine's own date: 0 is today, 7 the same
// weekday last week. It reads QDate directly, so a clock set through DateTimeUtils::setClock does
// not move it; the midnight test relies on that when it compares the page's window with
// onlineTestDay(1) and onlineTestDay(0).
QString onlineTestDay(int daysAgo) {
    return QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd"));
}

// Keeps the rows' order, so a comparison with a list of ids checks the sorting as well as which
// orders came.
QStringList onlineRowIds(const OnlineOrderRows& rows) {
    QStringList ids;
    for (const auto& row : rows) ids << row.id;
    return ids;
}

// Tests built on this fixture check two sides of one action: what the office received, through
// listBodies() and detailRequests(), and what the page holds or shows, through shownIds(), named()
// and labelText(). The requests are counted from the office's own record, so a test that expects
// "one more" takes the count before it acts.
class OnlineOrdersPagesTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        // The aggregator is on by default, which makes it the source the page opens with. A test
        // that wants the web store alone switches it off before openPage().
        setAggregator(true);
    }
    // The preference is stored as the integer 1 or 0, not as a boolean.
    static void setAggregator(bool on) {
        use<zt_core::AppPreference>()->putInt(QStringLiteral("isUrbanpiperIntegrationEnabled"), on ? 1 : 0);
    }
    // Parses the recorded bodies afresh on each call, so a result is a snapshot: call it again
    // after a new request. Tests take back() as the latest request and size() as the number sent
    // so far.
    std::vector<Json> listBodies() const {
        std::vector<Json> bodies;
        for (const auto& r : office->requests("POST", "v1/merchant/3/fetchOnlineOrdersApp")) {
            bodies.push_back(Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    // Without an id it counts the detail requests for whatever order; with one, those whose
    // proformaInvoiceID is that text. Tests use it to tell a repeated load of one order from a
    // load of another.
    size_t detailRequests(const char* id = nullptr) const {
        size_t n = 0;
        for (const auto& r : office->requests("POST", "v1/merchant/3/onlineSinglePIDetail")) {
            if (!id || Json::parse(r.body.toStdString())["proformaInvoiceID"] == id) ++n;
        }
        return n;
    }
    // The online orders page on a plain navigator of `width`, its first list in.
    OnlineOrdersPage* openPage(int width) {
        showScope({}, homeStandIn(), width, 800);
        auto* page = OnlineOrdersPage::withBlocProvider();
        scope->findChild<zt_core::Navigator*>()->pushPage(page, QStringLiteral("/online-orders"));
        // The helper returns a value, and gtest's ASSERT macros work only in functions returning
        // void, so a list that does not arrive is recorded with EXPECT and the page is still
        // returned. The short settle afterwards leaves time for what follows from the list, such
        // as the first row being selected.
        EXPECT_TRUE(spinUntil([page] { return std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()); }));
        settle(50);
        return page;
    }
    // Reads the panel's row model, so the ids are those left after the platform choice and the
    // search. onlineRowIds() reads the cubit's state instead, which is the list as it was fetched.
    static QStringList shownIds(OnlineOrdersPage* page) {
        QStringList ids;
        auto* model = page->panel()->rowsModel();
        for (int i = 0; i < model->rowCount(); ++i) ids << model->rowAt(i)->id;
        return ids;
    }
    // Finds the first visible child of the given type and object name. A hidden widget counts as
    // absent, so a comparison with nullptr passes both when the widget was not built and when it
    // is not shown. Before the window is shown nothing is visible, and findChild has to be used
    // instead.
    template <typename W = QPushButton>
    static W* named(QWidget* in, const QString& name) {
        for (W* w : in->findChildren<W*>(name)) {
            if (w->isVisible()) return w;
        }
        return nullptr;
    }
    static QString labelText(QWidget* in, const char* name) {
        auto* label = named<QLabel>(in, QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Types as a user does, through key events, so the field's own signals drive the filter. The
    // old text is selected and removed with Backspace first; without that step an empty new text
    // would send no keys and leave the old search in place.
    void typeSearch(OnlineOrdersPage* page, const QString& text) {
        QLineEdit* edit = page->panel()->searchField()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle(30);
    }
    void choosePlatform(OnlineOrdersPage* page, const QString& label) {
        auto* button = named<QToolButton>(page, QStringLiteral("onlineOrdersPlatform"));
        ASSERT_NE(button, nullptr);
        // showMenu() does not return until the menu closes, so the choice has to be queued before
        // it is called. The zero timer fires inside the menu's own event loop, when the menu is
        // already open.
        QTimer::singleShot(0, [button, label] {
            QMenu* menu = button->menu();
            for (QAction* action : menu->actions()) {
                if (action->text() == label) action->trigger();
            }
            // Triggering an action from code does not close the menu. Without this close,
            // showMenu() would keep waiting and the test would hang. If no action has the label,
            // the menu still closes and the caller's next check fails.
            menu->close();
        });
        button->showMenu();
        settle(30);
    }
    // Lets pending layout and painting finish before the grab. A picture that cannot be saved
    // fails the test, but ASSERT leaves just this helper, so the calling test goes on.
    void shoot(const char* name) {
        settle(50);
        ASSERT_TRUE(scope->grab().save(screenshotPath(QString::fromLatin1(name))));
    }
};

}  // namespace

// ---- the list state ----

TEST_F(OnlineOrdersPagesTest, TheListRequestCarriesItsKeysAndItsStatesFollowTheAnswers) {
    // The cubit is driven directly here, with no page, so each state can be looked at between the
    // call and its answer.
    FetchOnlineOrdersCubit list(use<FetchOnlineOrderUseCase>());
    const QString week = onlineTestDay(7), today = onlineTestDay(0);
    zt_testing::await(list.fetchOnlineOrders(week, "ONLINE_ORDER", "", today));
    Json body = listBodies().back();
    QStringList keys;
    for (const auto& [key, value] : body.items()) keys << QString::fromStdString(key);
    keys.sort();
    // An empty status is left out of the body altogether rather than sent blank, which is why four
    // keys are expected and "status" is not among them. The sort is case-sensitive and puts
    // capitals first, so PIType leads.
    EXPECT_EQ(keys, QStringList({"PIType", "deviceID", "fromDate", "toDate"}));
    EXPECT_EQ(body["deviceID"], "ALL");
    ASSERT_TRUE(std::holds_alternative<FetchOnlineOrdersSuccess>(list.state()));
    EXPECT_EQ(onlineRowIds(std::get<FetchOnlineOrdersSuccess>(list.state()).orders), QStringList({"OPI-3", "OPI-1"}))
        << "the server's last row first";

    // A refresh keeps the list shown while it runs.
    auto refreshing = list.fetchOnlineOrders(week, "ONLINE_ORDER", "Placed", today);
    ASSERT_TRUE(std::holds_alternative<FetchOnlineOrdersRefreshing>(list.state()));
    EXPECT_EQ(std::get<FetchOnlineOrdersRefreshing>(list.state()).orders.size(), 2u);
    zt_testing::await(std::move(refreshing));
    EXPECT_EQ(listBodies().back()["status"], "placed") << "sent in lower case";
    EXPECT_EQ(onlineRowIds(std::get<FetchOnlineOrdersSuccess>(list.state()).orders), QStringList({"OPI-1"}));

    // A failure shows its message; the next request starts from Loading.
    office->addFault(*backoffice_sim::Fault::parse("POST v1/merchant/*/fetchOnlineOrdersApp=status:500"));
    zt_testing::await(list.fetchOnlineOrders(week, "ONLINE_ORDER", "", today));
    ASSERT_TRUE(std::holds_alternative<FetchOnlineOrdersError>(list.state()));
    EXPECT_FALSE(std::get<FetchOnlineOrdersError>(list.state()).message.isEmpty());
    office->clearFaults();
    // After an error there is no list to keep on screen, so this fetch goes to Loading where the
    // earlier one went to Refreshing. The window, 400 to 300 days back, holds none of the
    // simulator's orders.
    auto again = list.fetchOnlineOrders(onlineTestDay(400), "ZT_ONLINE_ORDER", "", onlineTestDay(300));
    EXPECT_TRUE(std::holds_alternative<FetchOnlineOrdersLoading>(list.state()));
    zt_testing::await(std::move(again));
    ASSERT_TRUE(std::holds_alternative<FetchOnlineOrdersSuccess>(list.state()));
    EXPECT_TRUE(std::get<FetchOnlineOrdersSuccess>(list.state()).orders.empty()) << "an empty answer is a success";

    // An older answer that comes after a newer request is dropped.
    office->addFault(*backoffice_sim::Fault::parse("POST v1/merchant/*/fetchOnlineOrdersApp=delay:700"));
    const size_t before = listBodies().size();
    // The older request asks for the web store and the newer one for the aggregator. Their rows
    // differ, so if the late answer were taken, the final check would find web store ids in place
    // of OPI-3 and OPI-1.
    auto older = list.fetchOnlineOrders(week, "ZT_ONLINE_ORDER", "", today);
    // The older request has to reach the office while the delay is still set. Lifting the fault
    // earlier could let it be answered at once, and the answers would then come in the order of
    // the requests, which tests nothing.
    ASSERT_TRUE(spinUntil([&] { return listBodies().size() == before + 1; }));
    office->clearFaults();
    zt_testing::await(list.fetchOnlineOrders(week, "ONLINE_ORDER", "", today));
    // Waiting for the older task as well makes sure its late answer has been dealt with before the
    // state is checked.
    zt_testing::await(std::move(older));
    EXPECT_EQ(onlineRowIds(std::get<FetchOnlineOrdersSuccess>(list.state()).orders), QStringList({"OPI-3", "OPI-1"}));
}

// ---- the detail loader ----

TEST_F(OnlineOrdersPagesTest, TheDetailLoaderShowsOnlyTheLatestRequestAndClearsAtOnce) {
    FetchOnlineOrdersDetailsCubit details(use<FetchOnlineOrderDetailUseCase>());
    // An id the office does not know ends in the error state with a message to show, not in an
    // empty success.
    zt_testing::await(details.fetchOnlineOrderDetails("nobody"));
    ASSERT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsError>(details.state()));
    EXPECT_FALSE(std::get<FetchOnlineOrdersDetailsError>(details.state()).message.isEmpty());
    auto loading = details.fetchOnlineOrderDetails("OPI-1");
    EXPECT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsLoading>(details.state()));
    zt_testing::await(std::move(loading));
    ASSERT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsSuccess>(details.state()));
    EXPECT_EQ(std::get<FetchOnlineOrdersDetailsSuccess>(details.state()).order.proformaInvoiceId, "OPI-1");

    details.clearOrderDetails();
    EXPECT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsInitial>(details.state()));
    // The clear comes while OPI-2 is still being fetched. It has to do more than reset the state:
    // it must also make the running request out of date, or the answer would bring an order back
    // into a pane that was just emptied.
    auto inFlight = details.fetchOnlineOrderDetails("OPI-2");
    details.clearOrderDetails();
    zt_testing::await(std::move(inFlight));
    EXPECT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsInitial>(details.state())) << "the answer after a clear";

    // The same race as for the list: OPI-3 is held back by the delay, its arrival is awaited, the
    // delay is lifted, and OPI-4 is asked for and answered first. Awaiting the older task last
    // gives its answer the chance to overwrite OPI-4, which it must not take.
    office->addFault(*backoffice_sim::Fault::parse("POST v1/merchant/*/onlineSinglePIDetail=delay:700"));
    auto older = details.fetchOnlineOrderDetails("OPI-3");
    ASSERT_TRUE(spinUntil([&] { return detailRequests("OPI-3") == 1; }));
    office->clearFaults();
    zt_testing::await(details.fetchOnlineOrderDetails("OPI-4"));
    zt_testing::await(std::move(older));
    EXPECT_EQ(std::get<FetchOnlineOrdersDetailsSuccess>(details.state()).order.proformaInvoiceId, "OPI-4");
}

// ---- the list panel ----

TEST_F(OnlineOrdersPagesTest, WithTheAggregatorOffOnlyTheWebStoreIsOffered) {
    // Set before the page is opened, so that the page is built with the aggregator already off.
    setAggregator(false);
    OnlineOrdersPage* page = openPage(1280);
    EXPECT_EQ(named(page, "onlineOrdersAggregatorTab"), nullptr);
    QPushButton* webStore = named(page, "onlineOrdersWebStoreTab");
    ASSERT_NE(webStore, nullptr);
    EXPECT_EQ(webStore->text(), "E-store");
    EXPECT_TRUE(webStore->property("selected").toBool());
    EXPECT_EQ(named<QToolButton>(page, "onlineOrdersPlatform"), nullptr);
    EXPECT_NE(named(page, "onlineOrdersStatus_invoiced"), nullptr) << "the web store's pills";
    EXPECT_EQ(named(page, "onlineOrdersStatus_food_ready"), nullptr);
    // Opening the page sends one list request, not one for a default source followed by another
    // for the source in use.
    ASSERT_EQ(listBodies().size(), 1u);
    EXPECT_EQ(listBodies()[0]["PIType"], "ZT_ONLINE_ORDER");
    EXPECT_EQ(listBodies()[0]["fromDate"], onlineTestDay(7).toStdString()) << "the default window";
    EXPECT_EQ(listBodies()[0]["toDate"], onlineTestDay(0).toStdString());
    EXPECT_EQ(shownIds(page), QStringList({"OPI-5", "OPI-4", "OPI-2"}));
    shoot("online_orders_web_store_1280.png");
}

TEST_F(OnlineOrdersPagesTest, TheAggregatorsListNarrowsByPlatformSearchAndStatusAndKeepsASelection) {
    // The aggregator is on from SetUp, so the first request already asks for its orders and its
    // tab starts selected.
    OnlineOrdersPage* page = openPage(1280);
    EXPECT_EQ(listBodies()[0]["PIType"], "ONLINE_ORDER");
    QPushButton* aggregator = named(page, "onlineOrdersAggregatorTab");
    ASSERT_NE(aggregator, nullptr);
    EXPECT_EQ(aggregator->text(), "Urban Piper");
    EXPECT_TRUE(aggregator->property("selected").toBool());
    EXPECT_EQ(shownIds(page), QStringList({"OPI-3", "OPI-1"}));
    // The first order is selected without a tap and its detail loads.
    ASSERT_TRUE(spinUntil([&] { return page->selection()->state().selected == QString("OPI-3"); }));
    ASSERT_TRUE(spinUntil([&] { return page->detailView() != nullptr; }));
    EXPECT_EQ(page->detailView()->order().proformaInvoiceId, "OPI-3");
    shoot("online_orders_aggregator_1280.png");

    // Zomato alone, then away to the web store and back: "All" again.
    choosePlatform(page, "Zomato");
    EXPECT_EQ(shownIds(page), QStringList({"OPI-3"}));
    EXPECT_TRUE(named<QToolButton>(page, "onlineOrdersPlatform")->text().startsWith("Zomato"));
    QTest::mouseClick(named(page, "onlineOrdersWebStoreTab"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return listBodies().back()["PIType"] == "ZT_ONLINE_ORDER"; }));
    // Two outcomes are right here, depending on timing. Either the pane is still empty, or the web
    // store's list has already arrived and its first order has been selected in place of OPI-3.
    // What must not be seen is a loaded pane with OPI-3 still selected.
    EXPECT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsInitial>(page->details()->state()) ||
                page->selection()->state().selected != QString("OPI-3"))
        << "the source change cleared the pane";
    QTest::mouseClick(named(page, "onlineOrdersAggregatorTab"), Qt::LeftButton);
    // The request being recorded says nothing yet about its answer, so the wait also needs the
    // Success state. The rows read after it then belong to the aggregator again.
    ASSERT_TRUE(spinUntil([&] { return listBodies().back()["PIType"] == "ONLINE_ORDER" &&
                                       std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()); }));
    EXPECT_TRUE(named<QToolButton>(page, "onlineOrdersPlatform")->text().startsWith("All"));
    settle(50);

    // The search filters without a request; a filtered-out selection moves on.
    ASSERT_TRUE(spinUntil([&] { return page->selection()->state().selected == QString("OPI-3"); }));
    // Taken before the first search and compared after the last one, so a single request sent by
    // one of the three searches would show.
    const size_t listed = listBodies().size();
    typeSearch(page, "swg-55");
    EXPECT_EQ(shownIds(page), QStringList({"OPI-1"}));
    ASSERT_TRUE(spinUntil([&] { return page->selection()->state().selected == QString("OPI-1"); }));
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().proformaInvoiceId == "OPI-1"; }));
    typeSearch(page, "nothing-like-it");
    EXPECT_TRUE(shownIds(page).isEmpty());
    EXPECT_EQ(labelText(page, "onlineOrdersMessage"), "No Data Available");
    EXPECT_EQ(page->selection()->state().selected, QString("OPI-1")) << "nothing left: the selection stays";
    ASSERT_NE(page->detailView(), nullptr) << "the pane keeps the last order";
    EXPECT_EQ(page->panel()->summaryHero()->summary().orders, 0);
    // A search of spaces counts as no search: both rows return, rather than the rows whose text
    // happens to contain three spaces.
    typeSearch(page, "   ");
    EXPECT_EQ(shownIds(page).size(), 2u);
    EXPECT_EQ(listBodies().size(), listed) << "searching asks nothing";

    // A status pill asks again: the aggregator's "accepted" is its "acknowledged".
    QTest::mouseClick(named(page, "onlineOrdersStatus_accepted"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return listBodies().size() == listed + 1; }));
    EXPECT_EQ(listBodies().back()["status"], "acknowledged");
    // The office answers after the request is recorded, so the rows are waited for and not read at
    // once. OPI-3 is the acknowledged order of the two.
    ASSERT_TRUE(spinUntil([&] { return shownIds(page) == QStringList({"OPI-3"}); }));
}

TEST_F(OnlineOrdersPagesTest, TheSummaryCardCountsTheShownRows) {
    OnlineOrdersPage* page = openPage(1280);
    OnlineOrdersSummaryHero* hero = page->panel()->summaryHero();
    // The two rows shown are OPI-3 and OPI-1, one acknowledged and one placed, so the count reads
    // 2 and each status gets a chip with 1.
    EXPECT_EQ(labelText(hero, "onlineOrdersSummaryCount"), "2");
    EXPECT_EQ(labelText(hero, "onlineOrdersSummaryCountLabel"), "ONLINE ORDERS");
    EXPECT_EQ(labelText(hero, "onlineOrdersSummaryAmountLabel"), "TOTAL ONLINE GROSS AMOUNT");
    QStringList chips;
    for (QLabel* text : hero->findChildren<QLabel*>("onlineOrdersSummaryChipText")) chips << text->text();
    EXPECT_EQ(chips, QStringList({"Acknowledged  1", "Placed  1"}));
    for (QLabel* dot : hero->findChildren<QLabel*>("onlineOrdersSummaryChipDot")) {
        // The dot finds its status on the chip around it, so the colour is checked against the
        // status and not against the chip's position. The colour texts carry the alpha first: ff
        // is opaque.
        const QString status = dot->parentWidget()->property("status").toString();
        EXPECT_EQ(dot->property("colour").toString(), status == "PLACED" ? "#ffffc107" : "#ffd1d5db") << status.toStdString();
    }
    // An empty window: no rows, a zero amount, no chips.
    page->range()->select({QDateTime::currentDateTime().addDays(-400), QDateTime::currentDateTime().addDays(-300)});
    page->panel()->requestList();
    // The message appears once the empty answer has been shown, so the count and the chips are
    // read after it. The chip row is expected to be hidden, not removed, and can therefore still
    // be found by name.
    ASSERT_TRUE(spinUntil([&] { return labelText(page, "onlineOrdersMessage") == "No Data Available"; }));
    EXPECT_EQ(labelText(hero, "onlineOrdersSummaryCount"), "0");
    EXPECT_FALSE(hero->findChild<QWidget*>("onlineOrdersSummaryChips")->isVisible());
}

TEST_F(OnlineOrdersPagesTest, KeysRefreshOpenAndCloseAndTheSameRowTwiceAsksTwice) {
    OnlineOrdersPage* page = openPage(1280);
    // The first order's automatic load is let through before the requests for OPI-1 are counted.
    ASSERT_TRUE(spinUntil([&] { return page->detailView() != nullptr; }));
    QListView* list = page->panel()->listView();
    list->setFocus();
    const size_t before = detailRequests("OPI-1");
    // The list has two rows, so two steps down end on the second, OPI-1, whether or not the list
    // had a current row when it took the focus. Return then opens that row.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return detailRequests("OPI-1") == before + 1; }));
    // Item views take mouse events on their viewport, and visualRect() gives coordinates in that
    // viewport, so the click is sent there and not to the list itself. Row 1 is OPI-1, already
    // selected: choosing it again must still load it, so that its detail can be brought up to
    // date.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(page->panel()->rowsModel()->index(1)).center());
    ASSERT_TRUE(spinUntil([&] { return detailRequests("OPI-1") == before + 2; })) << "every selection loads again";

    const size_t listed = listBodies().size();
    QTest::keyClick(list, Qt::Key_F5);
    ASSERT_TRUE(spinUntil([&] { return listBodies().size() == listed + 1; }));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()); }));
    EXPECT_EQ(page->selection()->state().selected, QString("OPI-1")) << "a refresh keeps the selected order";

    auto* navigator = scope->findChild<zt_core::Navigator*>();
    // Escape has to close exactly one route, the page's own, so the depth is taken before the key
    // and compared with one less.
    const size_t routes = navigator->routes().size();
    QTest::keyClick(list, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return navigator->routes().size() == routes - 1; }));
}

// Opened at 23:55 and refreshed after midnight: the window that ended
// "today" ends on the new day, whose orders are listed.
TEST_F(OnlineOrdersPagesTest, APageOpenedBeforeMidnightListsTheNewDaysOrdersAfterIt) {
    QDateTime clock(QDate::currentDate().addDays(-1), QTime(23, 55));
    // The function captures the variable by reference, so assigning to clock later in the test
    // moves the time the app sees without setting the function again.
    zt_core::DateTimeUtils::setClock([&clock] { return clock; });
    // Puts the real clock back however the test ends, including a failed ASSERT, which returns
    // early. It is declared after clock and so destroyed before it: the function that refers to
    // clock is replaced while the variable still exists.
    struct RealClock {
        ~RealClock() { zt_core::DateTimeUtils::setClock({}); }
    } realClock;
    OnlineOrdersPage* page = openPage(1280);
    // Opened at 23:55 yesterday, the window runs from onlineTestDay(8) to onlineTestDay(1): seven
    // days back from the day the page believes it is.
    EXPECT_EQ(listBodies().back()["toDate"], onlineTestDay(1).toStdString());
    EXPECT_FALSE(shownIds(page).contains("OPI-1")) << "placed on the day after";
    // Ten minutes later by the app's clock, and on the next day. Nothing tells the page about it;
    // the refresh has to notice.
    clock = QDateTime(QDate::currentDate(), QTime(0, 5));
    QListView* list = page->panel()->listView();
    list->setFocus();
    const size_t listed = listBodies().size();
    QTest::keyClick(list, Qt::Key_F5);
    ASSERT_TRUE(spinUntil([&] { return listBodies().size() == listed + 1 &&
                                       std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()); }));
    EXPECT_EQ(listBodies().back()["toDate"], onlineTestDay(0).toStdString());
    // The end moves with the day but the start does not, so the window grows from seven days to
    // eight. Shifting both ends would drop the oldest day's orders from a list the user has only
    // refreshed.
    EXPECT_EQ(listBodies().back()["fromDate"], onlineTestDay(8).toStdString()) << "the start kept";
    settle(50);
    EXPECT_TRUE(shownIds(page).contains("OPI-1")) << shownIds(page).join(',').toStdString();
}

TEST_F(OnlineOrdersPagesTest, OnASmallWindowARowOpensTheOrderPageAndLeavesTheSelection) {
    OnlineOrdersPage* page = openPage(800);
    EXPECT_FALSE(page->isLarge());
    // Both checks below are that something did not happen, so the page first gets time in which an
    // automatic selection or a detail request would have shown up.
    settle(100);
    EXPECT_FALSE(page->selection()->state().selected.has_value()) << "nothing is selected without the pane";
    EXPECT_EQ(detailRequests(), 0u);
    shoot("online_orders_list_800.png");
    QListView* list = page->panel()->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(page->panel()->rowsModel()->index(1)).center());
    OnlineOrderDetailPage* detail = nullptr;
    // The order page opens some time after the click. The lambda stores what it finds in detail,
    // so the pointer is ready for use once the wait succeeds.
    ASSERT_TRUE(spinUntil([&] { return (detail = scope->findChild<OnlineOrderDetailPage*>()) != nullptr; }));
    EXPECT_EQ(detail->proformaInvoiceId(), "OPI-1");
    // The order page is told which source the order is from. The list stood on the aggregator's
    // tab, so the source passed along is urbanPiper.
    EXPECT_EQ(detail->source(), OnlineOrderType::urbanPiper);
    EXPECT_FALSE(page->selection()->state().selected.has_value());
    ASSERT_TRUE(spinUntil([&] { return detail->detailView() != nullptr; }));
    shoot("online_order_page_800.png");
}

// ---- the single order page ----

TEST_F(OnlineOrdersPagesTest, TheOrderPageLoadsOnOpeningShowsAFailureAndAsksOnlyForAnotherId) {
    showScope({}, homeStandIn(), 800, 800);
    auto* page = OnlineOrderDetailPage::withBlocProvider(OnlineOrderType::zt, "nobody");
    EXPECT_TRUE(std::holds_alternative<FetchOnlineOrdersDetailsLoading>(page->details()->state()))
        << "loading starts before the first frame";
    // The page has not been pushed yet, so none of its widgets is visible and named() would return
    // nullptr. findChild looks at what was built, whether shown or not.
    EXPECT_NE(page->findChild<QWidget*>("onlineOrderDetailLoading"), nullptr);
    scope->findChild<zt_core::Navigator*>()->pushPage(page, QStringLiteral("/online-orders/detail"));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<FetchOnlineOrdersDetailsError>(page->details()->state()); }));
    settle(30);
    QStringList texts;
    for (QLabel* label : page->findChildren<QLabel*>()) texts << label->text();
    // Exactly one label may carry the failure, and it must have some text after "Error: "; a bare
    // prefix does not match the pattern.
    EXPECT_TRUE(texts.filter(QRegularExpression("^Error: .+")).size() == 1) << texts.join('|').toStdString();

    const size_t asked = detailRequests();
    // The same arguments are ignored even though the load had failed, so passing them again is not
    // a way to retry. The settle gives an unwanted request the time to reach the office before the
    // count is compared.
    page->setArguments(OnlineOrderType::zt, "nobody");
    settle(50);
    EXPECT_EQ(detailRequests(), asked) << "the same id asks nothing";
    page->setArguments(OnlineOrderType::zt, "OPI-4");
    ASSERT_TRUE(spinUntil([&] { return page->detailView() != nullptr; }));
    EXPECT_EQ(detailRequests("OPI-4"), 1u);
}

// ---- the detail view ----

TEST_F(OnlineOrdersPagesTest, TheDetailViewShowsOnlyWhatTheOrderHas) {
    OnlineOrdersPage* page = openPage(1280);
    // Selects an order through the selection holder, as a tap on its row would, and waits until
    // the pane shows that order. The view is looked up again on each call, so the tests below use
    // the pointer returned last and not one from an earlier order.
    const auto show = [&](const char* id) {
        page->selection()->select(QString::fromLatin1(id));
        EXPECT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().proformaInvoiceId == id; }));
        settle(30);
        return page->detailView();
    };
    // The aggregator's order: remarks and aggregator id, customer and rider with the OTP pill.
    OnlineOrderDetailWidget* view = show("OPI-1");
    EXPECT_NE(named<QWidget>(view, "onlineOrderMeta"), nullptr);
    EXPECT_NE(named<QWidget>(view, "onlineOrderRiderCard"), nullptr);
    EXPECT_EQ(labelText(view, "onlineOrderRiderOtp"), "4821");
    // The rupee sign takes several bytes in UTF-8, so these texts are decoded with fromUtf8;
    // fromLatin1 would turn it into several wrong characters.
    EXPECT_EQ(labelText(view, "onlineOrderGrossBill"), QString::fromUtf8("₹420"));
    QStringList quantities;
    for (QLabel* q : view->findChildren<QLabel*>("onlineOrderItemQuantity")) quantities << q->text();
    EXPECT_EQ(quantities.size(), 2) << "the two identical lines are one";
    EXPECT_TRUE(labelText(view, "onlineOrderItemMrp").startsWith("MRP "));
    shoot("online_order_detail_aggregator_1280.png");

    // A blank OTP: no pill.
    view = show("OPI-3");
    EXPECT_NE(named<QWidget>(view, "onlineOrderRiderCard"), nullptr);
    EXPECT_EQ(named<QLabel>(view, "onlineOrderRiderOtp"), nullptr);

    // The orders that follow, OPI-2, OPI-4 and OPI-5, are in the web store's list, so the source
    // is changed and its answer awaited before they are selected.
    QTest::mouseClick(named(page, "onlineOrdersWebStoreTab"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()) &&
                                       listBodies().back()["PIType"] == "ZT_ONLINE_ORDER"; }));
    // A rider named without a phone: no rider card.
    view = show("OPI-2");
    EXPECT_EQ(named<QWidget>(view, "onlineOrderRiderCard"), nullptr);
    EXPECT_EQ(named<QWidget>(view, "onlineOrderMeta"), nullptr) << "no remarks, no aggregator id";
    // An empty customer name, blank remarks.
    view = show("OPI-4");
    EXPECT_EQ(labelText(view, "onlineOrderCustomer"), "N/A");
    EXPECT_EQ(named<QWidget>(view, "onlineOrderMeta"), nullptr);
    // The marketplace order accepted in part: accepted quantities, the gross
    // bill kept in the amount row, the charges by name in the breakdown.
    view = show("OPI-5");
    quantities.clear();
    for (QLabel* q : view->findChildren<QLabel*>("onlineOrderItemQuantity")) quantities << q->text();
    // Each text is the accepted quantity and the unit price. The two lines come to 2 × 50 + 1 ×
    // 140 = 240, while the gross bill below is 265: it is the bill kept with the order and not a
    // sum of the lines shown.
    EXPECT_EQ(quantities, QStringList({QString::fromUtf8("2 × ₹50"), QString::fromUtf8("1 × ₹140")}));
    EXPECT_EQ(labelText(view, "onlineOrderGrossBill"), QString::fromUtf8("₹265"));
    // "Gift wrap" has no value (the lists are walked to the shorter length).
    ASSERT_EQ(view->amountDetail().charges().size(), 2u);
    EXPECT_EQ(view->amountDetail().charges()[0].name, "Shipping");
    EXPECT_DOUBLE_EQ(view->amountDetail().charges()[0].value, 5 + 5);
    EXPECT_EQ(view->amountDetail().charges()[1].name, "Handling");
    EXPECT_DOUBLE_EQ(view->amountDetail().charges()[1].value, 3);
    shoot("online_order_detail_marketplace_1280.png");
}

// More status pills than the list panel is wide: they scroll sideways, and
// the scroll bar that shows for it leaves every pill whole above it. The
// offscreen font is smaller than a terminal screen's, where the pills were
// cut off: the page is opened with a font of that screen's size.
TEST_F(OnlineOrdersPagesTest, TheStatusPillsShowWholeAboveTheScrollBarTheyNeed) {
    // Changes the application's font for this test alone. The member kept is initialised before
    // the constructor body runs, so it holds the old font, and the destructor restores it even
    // when a failed ASSERT ends the test early. Other tests in the same process would otherwise
    // inherit the large font.
    struct AppFont {
        QFont kept = QApplication::font();
        AppFont() {
            QFont large = kept;
            large.setPixelSize(20);
            QApplication::setFont(large);
        }
        ~AppFont() { QApplication::setFont(kept); }
    } screenFont;
    OnlineOrdersPage* page = openPage(1280);
    auto* bar = page->findChild<QScrollArea*>(QStringLiteral("onlineOrdersStatusBar"));
    ASSERT_NE(bar, nullptr);
    // The page opens on the aggregator, so the web store goes first: each click then changes the
    // source and sends a list request that can be waited for. Both sources are checked because
    // each has its own set of pills.
    for (const char* tab : {"onlineOrdersWebStoreTab", "onlineOrdersAggregatorTab"}) {
        const size_t asked = listBodies().size();
        QTest::mouseClick(named(page, QString::fromLatin1(tab)), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return listBodies().size() > asked &&
                                           std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()); }));
        settle(50);
        // The order rows grow with the font: each row's status chip sits
        // under its time, inside its card.
        QListView* rows = page->panel()->listView();
        ASSERT_GT(rows->model()->rowCount(), 0) << tab;
        for (int r = 0; r < rows->model()->rowCount(); ++r) {
            const QRect shown = rows->visualRect(rows->model()->index(r, 0));
            // Asks the delegate for the geometry it uses at this font and width. The row's real
            // height must agree with it; if the view kept rows of another height, the chip would
            // be painted outside its row or leave a gap.
            const auto layout = OnlineOrderRowDelegate::rowLayout(rows->font(), shown.width());
            EXPECT_EQ(shown.height(), layout.height) << tab << " row " << r;
            EXPECT_GE(layout.chip.top(), layout.time.bottom()) << tab << " row " << r;
        }
        // The order's status steps show whole beside its details.
        for (QLabel* step : page->findChildren<QLabel*>(QStringLiteral("orderStatusEntryStatus"))) {
            // Steps that are built but hidden may not have been laid out, so their widths say
            // nothing and they are passed over.
            if (!step->isVisible()) continue;
            // A label narrower than its size hint has less room than its text needs.
            EXPECT_GE(step->width(), step->sizeHint().width()) << tab << " " << step->text().toStdString() << " is cut";
        }
        const QList<QPushButton*> pills = bar->widget()->findChildren<QPushButton*>();
        ASSERT_GE(pills.size(), 4) << tab;
        // Checks that the case under test really occurs. If the pills fitted the panel there would
        // be no scroll bar, and the height checks below would pass without proving anything.
        EXPECT_TRUE(bar->horizontalScrollBar()->isVisible()) << tab << ": the pills are wider than the panel";
        for (QPushButton* pill : pills) {
            // Places the pill in the viewport's coordinates. Just its top and bottom are checked:
            // a pill beyond the left or right edge is expected, since that is what the scrolling
            // is for.
            const QRect shown(pill->mapTo(bar->viewport(), QPoint(0, 0)), pill->size());
            EXPECT_GE(shown.top(), 0) << tab << " " << pill->text().toStdString();
            // QRect's bottom() is top + height - 1, hence the - 1 on the viewport's side. In a
            // viewport 40 high, a pill 40 high at the top ends at 39 and fits; one 41 high ends at
            // 40 and is cut.
            EXPECT_LE(shown.bottom(), bar->viewport()->height() - 1)
                << tab << " " << pill->text().toStdString() << ": cut off at its bottom";
            // The pill could also fit because the layout squeezed it, with its text cut inside.
            // This check rules that out.
            EXPECT_GE(pill->height(), pill->sizeHint().height()) << tab << " " << pill->text().toStdString();
        }
    }
    shoot("online_orders_status_pills_1280.png");
}

// A row's lines stay apart at every font a terminal may have, in points or in
// pixels: the title, then the time, then the status chip, all inside the card;
// the default font keeps the row's 78 px.
TEST(OnlineOrderRowLayout, TheLinesOfARowDoNotRunIntoEachOtherAtAnyFontSize) {
    // A font set in pixels reports -1 as its point size, and one set in points reports -1 as its
    // pixel size. Both kinds are tried, so a layout that reads the wrong one of the two shows up
    // here.
    const auto pixels = [](int size) {
        QFont font;
        font.setPixelSize(size);
        return font;
    };
    const auto points = [](double size) {
        QFont font;
        font.setPointSizeF(size);
        return font;
    };
    const struct {
        const char* name;
        QFont font;
    } fonts[] = {{"12 px", pixels(12)}, {"20 px", pixels(20)}, {"28 px", pixels(28)},
                 {"9 pt", points(9)},   {"16 pt", points(16)}, {"22 pt", points(22)}};
    for (const auto& c : fonts) {
        // The layout is worked out from a font and a width alone, so no list or page is needed.
        // The 396 is the row's width, the same for each font.
        const auto layout = OnlineOrderRowDelegate::rowLayout(c.font, 396);
        // 78 is the least height a row may have: larger fonts make it taller, smaller ones do not
        // make it shorter.
        EXPECT_GE(layout.height, 78) << c.name;
        EXPECT_GE(layout.card.top(), 0) << c.name;
        EXPECT_LE(layout.card.bottom(), layout.height) << c.name;
        EXPECT_GE(layout.title.top(), layout.card.top()) << c.name;
        EXPECT_GE(layout.time.top(), layout.title.bottom()) << c.name;
        EXPECT_GE(layout.chip.top(), layout.time.bottom()) << c.name;
        EXPECT_LE(layout.chip.bottom(), layout.card.bottom()) << c.name;
        // QFontInfo gives the pixel size in use for fonts set either way, so the two can be
        // compared even when the row's font was set in points.
        EXPECT_LT(QFontInfo(layout.small).pixelSize(), QFontInfo(layout.bold).pixelSize())
            << c.name << ": the time is smaller";
    }
    EXPECT_EQ(OnlineOrderRowDelegate::rowLayout(pixels(12), 396).height, 78) << "the default row";
}

TEST_F(OnlineOrdersPagesTest, AStatusTimeThatDoesNotParseIsShownAsReceivedAndTheActionRowShowsTwiceOnSmallScreens) {
    EXPECT_EQ(OrderStatusTimeline::timeText("yesterday noon"), "yesterday noon");
    // A time that can be read is put in another form. The test checks just that the text changes,
    // so the exact wording of the form is left open.
    EXPECT_NE(OrderStatusTimeline::timeText("2026-12-14 10:30:00"), "2026-12-14 10:30:00");
    EXPECT_EQ(OnlineOrderRowDelegate::rowTimeText("not a time"), "not a time");

    // The builder is shared by the whole process and not tied to one view, so it is set before the
    // page is built and emptied again at the end; otherwise the views of later tests would get
    // these buttons too. The flag tells the builder which of the two rows it is making.
    OnlineOrderDetailWidget::actionRowBuilder() = [](OnlineOrderDetailWidget&, bool fullWidth) -> QWidget* {
        return new QPushButton(fullWidth ? QStringLiteral("Accept wide") : QStringLiteral("Accept"));
    };
    showScope({}, homeStandIn(), 800, 800);
    auto* page = OnlineOrderDetailPage::withBlocProvider(OnlineOrderType::zt, "OPI-2");
    scope->findChild<zt_core::Navigator*>()->pushPage(page, QStringLiteral("/online-orders/detail"));
    ASSERT_TRUE(spinUntil([&] { return page->detailView() != nullptr; }));
    settle(50);
    EXPECT_NE(page->findChild<QWidget*>("onlineOrderActionsCompact"), nullptr);
    EXPECT_NE(page->findChild<QWidget*>("onlineOrderActionsFullWidth"), nullptr);
    OnlineOrderDetailWidget::actionRowBuilder() = {};
}

// ---- how the page is reached ----

TEST_F(OnlineOrdersPagesTest, TheHomeMenuAndTheTablesScreenOpenThePage) {
    showScope({}, homeStandIn(), 1280, 800);
    QWidget* home = scope->findChild<QWidget*>("homeStandIn");
    // Opening the route is a task, which runGuarded starts without waiting for it. The page
    // therefore appears some time later and is waited for.
    zt_logging::runGuarded(openHomeRoute(home, QStringLiteral("/online-orders")), QStringLiteral("test"));
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<OnlineOrdersPage*>() != nullptr; }));
    auto* navigator = scope->findChild<zt_core::Navigator*>();
    navigator->pop();
    // The first page has to be gone before the second way in is tried. Otherwise findChild would
    // return the old page and the last check would pass without the tables screen opening
    // anything.
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<OnlineOrdersPage*>() == nullptr; }));
    TablesPage::onlineOrdersOpener()(home);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<OnlineOrdersPage*>() != nullptr; }));
}

// ---- the saving of a bill ----

namespace {

// Two of product 101 at 50 each make the 100 that onlineSaleOf() bills. The product id is also the
// key under which the sale fixture puts the product in the catalogue, so the two must change
// together.
zt_core::CartItem onlineSaleLine() {
    zt_core::CartItem c;
    c.productId = 101;
    c.name = QStringLiteral("Paneer Tikka");
    c.qty = 2;
    c.price = 50;
    return c;
}

// Builds a sale whose figures agree: one line of 2 × 50, a bill of 100 and a cash payment of 100,
// so nothing is left due. With a single line, its own amount equals the whole bill, and the same
// bill is used for both. An empty customerId means a sale without a customer.
rodi::CreateOrderInput onlineSaleOf(std::optional<qint64> customerId) {
    zt_core::AmountDetail::Fields f;
    f.subtotal = f.basePrice = f.total = f.grossBillDecimal = 100;
    const zt_core::AmountDetail bill(std::move(f));
    rodi::CreateOrderInput in;
    in.cartItems = {onlineSaleLine()};
    in.amountDetail = bill;
    // The line's amount is stored under the key worked out from that same line, so the line must
    // be in cartItems before this is built.
    in.eachCartAmount = {{zt_core::lineItemKey(in.cartItems.front()), bill}};
    in.paymentList = {rodi_test::tender("PAYMENT_CASH", 100)};
    in.customerId = customerId;
    return in;
}

}  // namespace

// Runs the saving of a bill without the orders page: an empty host widget stands on the navigator,
// and the sale cubits and their reactions are attached to it. A sale goes in through createOrder,
// and its results are read from the success page, the office's requests and the bytes that reached
// a printer on loopback.
class OnlineOrderSaleTest : public OnlineOrdersPagesTest {
protected:
    void SetUp() override {
        OnlineOrdersPagesTest::SetUp();
        storeSessionRecords();
        prefs = use<zt_core::AppPreference>();
        prefs->putString(QStringLiteral("device_no"), QStringLiteral("7"));
        catalogue = std::make_shared<zt_core::InMemoryOrderCatalogue>();
        zt_core::ProductCompleteDetail paneer;
        paneer.productId = QStringLiteral("101");
        paneer.soldIn = QStringLiteral("1");
        paneer.productType = QStringLiteral("PRODUCT");
        catalogue->products[101] = paneer;
        // The counter printer on a port of the system's choosing.
        printer = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QHostAddress::LocalHost), 0);
        QString error;
        // A failed ASSERT in SetUp keeps the test body from running, so no sale is tried without a
        // printer to receive it.
        ASSERT_TRUE(printer->start(&error)) << error.toStdString();
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Counter");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        p.printerDeviceMeta = QStringLiteral(R"({"name":"Counter","address":"127.0.0.1:%1","printType":"Both"})")
                                  .arg(printer->port());
        p.isActive = true;
        p.printerConfigID = -1;
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<rodi::PrinterUseCase>()->insertPrinter(p))));

        showScope({}, homeStandIn(), 1280, 800);
        host = new QWidget;
        host->setObjectName(QStringLiteral("onlineSaleHost"));
        scope->findChild<zt_core::Navigator*>()->pushPage(host, QStringLiteral("/online-orders"));
        // The session is held by a shared pointer that the function below captures, so it is still
        // there when a sale asks for it after SetUp has returned.
        auto meta = std::make_shared<std::optional<zt_core::SessionMeta>>(rodi_test::orderSessionMeta());
        // The cubits are given host as their second argument and the reactions work on it, so they
        // belong to its lifetime. Once a test has closed the host's route, it should not use
        // createOrder, customer or reactions again.
        createOrder = new rodi::CreateOrderCubit(
            rodi_test::saleServices(prefs, catalogue,
                                    [meta]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> { co_return *meta; }),
            host);
        customer = new rodi::GetCustomerCubit(rodi::GetCustomerCubit::Source{}, host);
        reactions = new OnlineOrderSaleReactions(host, createOrder, customer, true);
    }
    void TearDown() override {
        // The widgets go first, while the printer still exists, and the base fixture is torn down
        // last.
        closeRoot();
        printer.reset();
        OnlineOrdersPagesTest::TearDown();
    }
    // Decodes what each connection sent and joins the text lines in connection order, trimmed and
    // without the blank ones, so tests can look for a name without knowing the receipt's spacing.
    QStringList printed() const {
        QStringList out;
        for (const auto& connection : printer->connections()) {
            for (const QString& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).textLines())
                if (!line.trimmed().isEmpty()) out << line.trimmed();
        }
        return out;
    }
    // Counts connections that carried text. A sale that opens one connection for its receipt and
    // another for the drawer kick counts as 1, not 2.
    int receipts() const {
        int n = 0;
        // A receipt has text; the cash drawer kick that follows it has none.
        for (const auto& connection : printer->connections()) {
            bool text = false;
            for (const QString& line : backoffice_sim::EscPosDecoder::decode(connection.bytes).textLines())
                text = text || !line.trimmed().isEmpty();
            n += text ? 1 : 0;
        }
        return n;
    }
    // Looks for the page in the widget tree, visible or not, so a success page from an earlier
    // sale has to be closed before this can speak for the next one.
    bool successShown() { return scope->findChild<OrderSuccessPage*>() != nullptr; }

    std::shared_ptr<zt_core::AppPreference> prefs;
    std::shared_ptr<zt_core::InMemoryOrderCatalogue> catalogue;
    std::unique_ptr<backoffice_sim::LoopbackPrinter> printer;
    // Becomes null when the navigator deletes the widget, which is how a test sees that the host
    // has really gone.
    QPointer<QWidget> host;
    rodi::CreateOrderCubit* createOrder = nullptr;
    rodi::GetCustomerCubit* customer = nullptr;
    OnlineOrderSaleReactions* reactions = nullptr;
};

TEST_F(OnlineOrderSaleTest, ASaleWithoutCustomersOpensTheSuccessPageAndPrintsOnce) {
    createOrder->createOrder(onlineSaleOf(std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return successShown(); }, 20000));
    ASSERT_TRUE(spinUntil([&] { return receipts() >= 1; }, 10000));
    // One receipt has arrived; the pause gives a second copy the time to come, so that the count
    // of exactly 1 means something.
    settle(300);
    EXPECT_EQ(receipts(), 1);
    EXPECT_TRUE(printed().join('\n').contains("Paneer Tikka")) << printed().join('|').toStdString();
    shoot("online_order_sale_success.png");
}

TEST_F(OnlineOrderSaleTest, ASaleWithACustomerPrintsOnceTheCustomerIsLoadedWithThem) {
    zt_core::CustomerDTO c;
    c.custID = 501;
    c.firstName = QStringLiteral("Asha Rao");
    c.phone = QStringLiteral("9876543210");
    c.phoneCode = QStringLiteral("91");
    // The customer is stored before the sale, because the sale carries just the id 501 and the
    // name and phone have to be looked up from it.
    zt_testing::await(use<zt_data_source::CustomerRepository>()->insertCustomers({c}));
    createOrder->createOrder(onlineSaleOf(501));
    ASSERT_TRUE(spinUntil([&] { return successShown(); }, 20000));
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<rodi::CreateOrderReadyToPrintWithCustomer>(createOrder->state()); }, 10000));
    ASSERT_TRUE(spinUntil([&] { return receipts() >= 1; }, 10000));
    settle(300);
    EXPECT_EQ(receipts(), 1);
    // The name on the paper shows that printing waited for the customer. Together with the count
    // of 1 it rules out a first receipt without the name followed by a second one with it.
    EXPECT_TRUE(printed().join('\n').contains("Asha Rao")) << printed().join('|').toStdString();
}

TEST_F(OnlineOrderSaleTest, AFailureWithItsOrderOffersRetryWhichSendsThatOrderAndAClosedPageShowsNothing) {
    // With the connection off the sale fails, but the failure still carries the order it was for,
    // which is what Retry needs.
    setOnline(false);
    createOrder->createOrder(onlineSaleOf(std::nullopt));
    QLabel* title = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        // Cleared on each pass, so a dialog seen in one pass and closed by the next does not leave
        // its old label behind.
        title = nullptr;
        for (QLabel* l : scope->findChildren<QLabel*>("dialogTitle")) if (l->isVisible()) title = l;
        return title != nullptr;
    }, 20000));
    EXPECT_EQ(title->text(), "We couldn't create this order.");
    const auto* failed = std::get_if<rodi::CreateOrderError>(&createOrder->state());
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(failed->order.has_value());
    // The id is copied out now because failed points into the cubit's state, and Retry replaces
    // that state.
    const QString orderId = failed->order->orderID;
    setOnline(true);
    QPushButton* retry = nullptr;
    // The buttons are found by object name, and hidden ones are passed over so that the click goes
    // to the dialog on screen.
    for (QPushButton* b : scope->findChildren<QPushButton*>("Retry")) if (b->isVisible()) retry = b;
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return successShown(); }, 20000));
    const auto posted = office->requests("POST", "v1/merchant/*/order");
    ASSERT_FALSE(posted.empty());
    // The id is the one from the failed attempt. A retry that built a new order would send another
    // id, and the same sale could then be recorded twice.
    EXPECT_EQ(Json::parse(posted.back().body.toStdString())["orderID"], orderId.toStdString()) << "the same order";

    // Closed while the next one saves: nothing more is shown or printed.
    scope->findChild<zt_core::Navigator*>()->pop();  // the success page
    settle(100);
    // The retried sale's receipt may print after its success page shows: it
    // is counted once it has printed, not before.
    ASSERT_TRUE(spinUntil([&] { return receipts() >= 1; }, 10000)) << "the retried sale's receipt";
    const int printedBefore = receipts();
    // Counted before the sale starts, so the wait below sees this sale's request and not the
    // retried one.
    const size_t before = office->requests("POST", "v1/merchant/*/order").size();
    createOrder->createOrder(onlineSaleOf(std::nullopt));
    // The saving progress sits on top as an overlay: the host's own route is closed.
    auto* navigator = scope->findChild<zt_core::Navigator*>();
    navigator->popRoute(navigator->routeOf(host));
    // The host must really be deleted, not just hidden, before the answer comes; that is the case
    // being tested.
    ASSERT_TRUE(spinUntil([&] { return host.isNull(); }));
    // Closing the page does not stop the saving: the order still reaches the office.
    ASSERT_TRUE(spinUntil([&] { return office->requests("POST", "v1/merchant/*/order").size() > before; }, 20000));
    // Leaves time for a success page or a receipt that should not come. Without it the two checks
    // below could pass just because they ran too early.
    settle(500);
    EXPECT_FALSE(successShown());
    EXPECT_EQ(receipts(), printedBefore);
}
