#include <QLabel>
#include <QPushButton>

#include "restaurant_billing_fixture.h"
#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/cart/dedo_dodi_cart_page.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "zt_app_shell/src/module_runner.h"
#include "rodi/domain/socket_engine_executor/services/dedo_dodi_socket_sync_service_impl.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "socket_engine_fixture.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/navigation/route.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_data_source/repository/dedo_dodi_order_repository.h"
#include "zt_data_source/repository/socket_repositories.h"
#include "zt_testing/socket/recording_client.h"

using namespace rodi;
using rodi_testing::RestaurantBillingTest;

namespace {

// The restaurant billing page for real: store 12's table T4 on the
// offscreen root, its changes sent on the store's "/fine-dining" socket by
// the real sync service, a second terminal of the store recording what it
// hears, the tickets on a loopback kitchen printer.
class RestaurantBillingRoadTest : public RestaurantBillingTest {
protected:
    void SetUp() override {
        RestaurantBillingTest::SetUp();
        sender = rodi_testing::instantDiningAdapter(*office);
        // Connects under the same device id the session holds, "1201", and before the holder is
        // built over it, so the first change of a table can already be sent.
        ASSERT_TRUE(zt_testing::await(sender->safeConnect(rodi_testing::diningTerminal("1201"))).succeeded);
        DedoDodiSocketSyncServiceImpl::Parts parts;
        parts.adapter = sender;
        parts.queue = use<zt_data_source::DedoDodiSocketSyncRepository>();
        parts.orders = use<zt_data_source::DedoDodiOrderRepository>();
        // Takes the place of the holder the base SetUp made over the recording service. Pages
        // receive this pointer, so the swap has to be done before the first openTable.
        socket = std::make_unique<DedoDodiSocketOperationsBloc>(
            listener, std::make_shared<DedoDodiSocketSyncServiceImpl>(std::move(parts)));
        // A separate connection to the same store: a frame found here really went over the socket
        // and was passed on to another terminal.
        other = std::make_unique<zt_testing::RecordingClient>(*office);
        ASSERT_TRUE(other->connectNow());
    }
    void TearDown() override {
        // The listening terminal goes first, then the pages, then the connection. closeRoot has to
        // come before the base TearDown, because an open billing page still points to the socket
        // holder released there. The null checks cover a SetUp that stopped halfway.
        if (other) other->disconnectNow();
        other.reset();
        closeRoot();
        if (sender) zt_testing::await(sender->disconnect());
        RestaurantBillingTest::TearDown();
    }

    // The billing page of T4 pushed over the floor screen's route.
    BillingPage* openTable(std::optional<QString> orderId = std::nullopt) {
        bool hasTables = false;
        for (const auto& r : navigator().routes()) hasTables = hasTables || (r && r->name() == "/tables");
        if (!hasTables) {
            auto* tables = new QWidget;
            tables->setObjectName(QStringLiteral("tablesStandIn"));
            navigator().pushPage(tables, QStringLiteral("/tables"));
        }
        QWidget* from = topPage();
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies its parameters into its frame, while captures would be gone with the temporary
        // lambda at the end of this statement.
        zt_logging::runGuarded(
            [](QWidget* c, std::shared_ptr<const BillingParam> p, DedoDodiSocketOperationsBloc* s) -> QCoro::Task<void> {
                co_await BillingPage::navigate(c, std::move(p), false, s);
            }(from, table(4, orderId ? zt_core::TableStatus::orderRunning : zt_core::TableStatus::empty, orderId),
              socket.get()),
            "road");
        BillingPage* page = nullptr;
        // The page is looked for on top of the navigator, since navigate hands none back here. If
        // it never appears, null is returned and the caller's assert reports it.
        zt_testing::spinUntil([&] {
            page = qobject_cast<BillingPage*>(topPage());
            return page != nullptr;
        });
        // Put in before the test touches the page, so its prints use the fixed session and its
        // pauses are written down instead of waited for.
        if (page) page->pageState().restaurant().setServices(restaurantServices());
        settle(50);
        return page;
    }
    // Text for failure messages, such as "/tables=tablesStandIn": the route's name and the object
    // name of its content.
    QString routeNames() {
        QStringList out;
        for (const auto& r : navigator().routes()) {
            if (r) out << r->name() + "=" + (r->content() ? r->content()->objectName() : QString());
        }
        return out.join(' ');
    }
    // The cart bar's button of that text, visible now.
    static QPushButton* barButton(BillingPage* page, const QString& text) {
        QPushButton* found = nullptr;
        zt_testing::spinUntil([&] {
            // Forgotten on each try, because the button found last time may belong to a bar that
            // has been replaced since.
            found = nullptr;
            // A replaced bar stays a hidden child until its deletion runs.
            for (QWidget* bar : page->findChildren<QWidget*>(QStringLiteral("billingCartActions"))) {
                if (!bar->isVisible()) continue;
                for (QPushButton* b : bar->findChildren<QPushButton*>()) {
                    // Qt shows a single ampersand for a doubled one in a button's text, so "Save
                    // && Print Bill" is matched as "Save & Print Bill". The replacement works on a
                    // copy and leaves the button as it is. A disabled button does not count, so
                    // the wait also covers the time until the action is allowed.
                    if (b->isVisible() && b->isEnabled() && b->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == text) {
                        found = b;
                    }
                }
            }
            return found != nullptr;
        });
        return found;
    }
    bool backOnTables() {
        return zt_testing::spinUntil([&] { return topPage() && topPage()->objectName() == "tablesStandIn"; });
    }

    std::shared_ptr<zt_core::DedoDodiSocketAdapter> sender;
    std::unique_ptr<zt_testing::RecordingClient> other;
};

}  // namespace

// One order is carried through all stages, and each needs the one before: the empty table becomes
// ORDER_RUNNING with its ticket, BILL_PRINTED with its bill, ORDER_RUNNING again after the
// re-open, and only a running order can then lose a line. The page is left after the first three
// stages and opened anew for the next.
TEST_F(RestaurantBillingRoadTest, AWaiterSendsTheTableToTheKitchenBillsItReOpensItAndVoidsALine) {
    kitchenPrinter(20, 1);
    // The void sheet at the end offers this remark as its first row. The text is looked for on the
    // printed void ticket, which ties the choice in the sheet to the paper.
    sql("INSERT INTO global_remark_entity (id, remarkType, remarkTypeVal, remark, refundSecurity, isActive) "
        "VALUES (3, 'ORDER_CANCEL', 'ORDER_CANCEL', 'Guest changed their mind', 0, 1)");
    saleHostPage();

    // New lines on the open table: it is occupied, and the ticket goes out.
    BillingPage* page = openTable();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pageState().restaurant().socketOperations(), socket.get()) << "the holder the opener handed";
    addLines({dish(1, 2), dish(2, 1)}, &page->pageState());
    ASSERT_TRUE(other->waitForEvent("RESERVE_TABLE"));
    // The last such frame is read, so the check holds for the table's latest state even if more
    // than one was sent.
    EXPECT_EQ(QString::fromStdString(other->framesNamed("RESERVE_TABLE").back()["payload"]["currentTableStatus"].get<std::string>()),
              "OCCUPIED");
    // The table's cart is the fine-dine cart, embedded beside the catalogue.
    cart::DedoDodiCartPage* panel = page->fineDineCartPanel();
    ASSERT_NE(panel, nullptr);
    // A table uses the fine-dine cart in place of the plain one, so exactly one of the two panels
    // exists.
    EXPECT_EQ(page->cartPanel(), nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isTableSale());
    // The panel learns of the lines through the holders, a little after addLines returns. Until a
    // ticket is sent they form the current section and there are no ticket sections.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return panel->hasNewLines() && panel->currentCartSection(); }));
    EXPECT_TRUE(panel->kotSections().empty());
    shoot("table_billing.png");
    QPushButton* sendKot = barButton(page, QStringLiteral("Print KOT"));
    ASSERT_NE(sendKot, nullptr);
    QTest::mouseClick(sendKot, Qt::LeftButton);
    ASSERT_TRUE(backOnTables()) << "the table is left once the ticket is saved: " << snackBars().join(", ").toStdString()
                                << " routes " << routeNames().toStdString();
    ASSERT_TRUE(other->waitForEvent("KOT_PRINT"));
    ASSERT_TRUE(documentArrived(20, 0));
    EXPECT_TRUE(received(20).back().contains("Dish 2"));
    // The order was made by the page, so its id has to be read back by table. Exactly one active
    // order also shows that the ticket did not open a second one.
    const auto running = zt_testing::await(use<DedoDodiOrderUseCase>()->getActiveOrdersByTableId(4));
    ASSERT_EQ(running.size(), 1u);
    const QString orderId = running.front().orderID;
    // The table is left once the ticket is saved, while the print is still running; the ticket is
    // marked afterwards, hence the wait.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return kotsOf(orderId).front().printStatus.value_or("") == "PRINTED"; }));

    // The bill: asked first; the main button closes the question, then saves.
    page = openTable(orderId);
    ASSERT_NE(page, nullptr);
    // Counts lines, not pieces: two of dish 1 and one of dish 2 make 2 items.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().holders().tableOrder().current().items.size() == 2; }));
    // The sent lines are the embedded cart's first ticket.
    ASSERT_NE(page->fineDineCartPanel(), nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->fineDineCartPanel()->kotSections().size() == 1; }));
    EXPECT_FALSE(page->fineDineCartPanel()->hasNewLines());
    // Save only: its own texts; "No, Cancel" only closes.
    page->pageState().restaurant().openPrintBillDialog(false);
    auto* saveOnly = shown<QWidget>("printBillConfirmation");
    ASSERT_NE(saveOnly, nullptr);
    EXPECT_EQ(child<QLabel>(saveOnly, "printBillTitle")->text(), "Save Order?");
    EXPECT_EQ(child<QLabel>(saveOnly, "printBillMessage")->text(),
              "Save this order now? Once saved, you won't be able to change the items on this table.");
    for (QPushButton* b : saveOnly->findChildren<QPushButton*>()) {
        if (auto* m = qobject_cast<zt_core::PrimaryButton*>(b)) {
            EXPECT_EQ(m->caption(), "Yes, Save");
        }
    }
    // Cancelling must change nothing, so the table's status is checked right after the dialog has
    // gone. A table already billed here would offer no bill button for the next step.
    click(saveOnly, QStringLiteral("printBillCancel"));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return visibleOverlay("printBillConfirmation") == nullptr; }));
    EXPECT_EQ(tableStatus(4), "ORDER_RUNNING");
    QPushButton* printBill = barButton(page, QStringLiteral("Save & Print Bill"));
    ASSERT_NE(printBill, nullptr);
    QTest::mouseClick(printBill, Qt::LeftButton);
    auto* question = shown<QWidget>("printBillConfirmation");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(child<QLabel>(question, "printBillTitle")->text(), "Print Bill?");
    EXPECT_EQ(child<QLabel>(question, "printBillMessage")->text(),
              "Save and print this bill now? Once printed, you won't be able to change the items on this table.");
    EXPECT_EQ(child<QPushButton>(question, "printBillCancel")->findChild<QLabel*>("buttonLabel")->text(), "No, Cancel");
    QPushButton* yes = nullptr;
    for (QPushButton* b : question->findChildren<QPushButton*>()) {
        // The confirm button is told from the cancel button by its role property; its wording is
        // checked separately through caption().
        if (b->property("ztRole").toString() == "printBillConfirm") yes = b;
    }
    ASSERT_NE(yes, nullptr);
    auto* main = qobject_cast<zt_core::PrimaryButton*>(yes);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->caption(), "Yes, Save & Print Bill");
    shoot("print_bill_question.png");
    QTest::mouseClick(yes, Qt::LeftButton);
    ASSERT_TRUE(backOnTables());
    // Read without waiting, because the page leaves the table after the status is stored.
    EXPECT_EQ(tableStatus(4), "BILL_PRINTED");
    ASSERT_TRUE(other->waitForEvent("BILL_PRINT"));

    // Re-opened: the other terminals hear it.
    page = openTable(orderId);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return page->pageState().holders().tableOrder().current().items.size() == 2; }));
    // The bar follows the table's status: a billed table offers the re-open in place of the bill.
    QPushButton* reOpen = barButton(page, QStringLiteral("Re-Open"));
    ASSERT_NE(reOpen, nullptr);
    QTest::mouseClick(reOpen, Qt::LeftButton);
    ASSERT_TRUE(backOnTables());
    EXPECT_EQ(tableStatus(4), "ORDER_RUNNING");
    ASSERT_TRUE(other->waitForEvent("RE_OPEN_TABLE"));

    // One of the two of dish 1 voided with a reason from the cancel remarks.
    page = openTable(orderId);
    ASSERT_NE(page, nullptr);
    TableOrderCubit& order = page->pageState().holders().tableOrder();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 2; }));
    // A copy, because switching to void mode and voiding both change the holder's state, and a
    // reference into its item list might not survive that.
    const zt_core::CartItem first = order.current().items.front();
    order.toggleVoidMode();
    // One of two is taken away, so the line stays with a quantity of 1. That is why the check
    // after the print still expects 2 items.
    order.setVoidQty(first, 1);
    // Counted before the click, so that the wait below is for the void ticket and does not accept
    // the kitchen ticket printed earlier.
    const auto ticketsBefore = received(20).size();
    QPushButton* removeAndPrint = barButton(page, QStringLiteral("Remove & Re-Print"));
    ASSERT_NE(removeAndPrint, nullptr);
    QTest::mouseClick(removeAndPrint, Qt::LeftButton);
    auto* reasons = shown<RemarkSelectionBottomSheet>("remarkSelectionSheet");
    ASSERT_NE(reasons, nullptr);
    // The sheet appears before its remarks are loaded, so the first row has to be waited for.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return child(reasons, QStringLiteral("remarkRow_0")) != nullptr; }));
    click(reasons, QStringLiteral("remarkRow_0"));
    shoot("void_reason.png");
    click(reasons, QStringLiteral("remarkConfirm"));
    ASSERT_TRUE(other->waitForEvent("KOT_VOID"));
    ASSERT_TRUE(documentArrived(20, ticketsBefore));
    const QString voidTicket = received(20).back();
    EXPECT_TRUE(voidTicket.contains("VOID KOT 1")) << voidTicket.toStdString();
    EXPECT_TRUE(voidTicket.contains("Guest changed their mind")) << voidTicket.toStdString();
    // The order is stored and read back before the holder shows the new quantity. The line keeps
    // its place at the front, so front() is still dish 1.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return order.current().items.size() == 2 && order.current().items.front().qty == 1; }));
    EXPECT_EQ(page->pageState().restaurant().pendingVoidKotItems(), std::nullopt);
    // The ticket's job ends before the page and the printer go.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return printers.at(20)->closedCount() == static_cast<int>(printers.at(20)->connections().size());
    }));
    settle(200);
}

// The app-wide holders the program registers: the socket holder made from
// the registered parts, and a billing page opened without one taking it.
TEST_F(RestaurantBillingRoadTest, ABillingPageOpenedWithoutAHolderTakesTheAppScopes) {
    const zt_app_shell::ZtModuleOptions module = rodiModuleOptions({});
    std::vector<std::shared_ptr<zt_app_shell::AppBlocFactory>> appWide;
    // Two holders are picked from the module's list, so the scope starts with just what this test
    // looks at. The count below makes a missing registration fail here and not later as a null
    // holder.
    for (const auto& factory : module.blocFactories) {
        if (factory->type() == typeid(DedoDodiSocketOperationsBloc) || factory->type() == typeid(GetPrinterCubit)) {
            appWide.push_back(factory);
        }
    }
    ASSERT_EQ(appWide.size(), 2u);
    rodi::RodiRouter* router = rodi::rodiRouter();
    showScope(appWide, [router](zt_app_shell::AppScope& s) { return router->buildRootNavigator(s); });
    DedoDodiSocketOperationsBloc* appSocket = scope->holder<DedoDodiSocketOperationsBloc>();
    ASSERT_NE(appSocket, nullptr) << "its parts are registered";
    ASSERT_NE(scope->holder<GetPrinterCubit>(), nullptr);

    auto* host = new QWidget;
    navigator().pushPage(host, QStringLiteral("/tables"));
    QCoreApplication::processEvents();
    // No holder is passed, unlike in openTable, so the page has to find one through the widget it
    // is opened from.
    zt_logging::runGuarded(
        [](QWidget* c, std::shared_ptr<const BillingParam> p) -> QCoro::Task<void> {
            co_await BillingPage::navigate(c, std::move(p));
        }(host, table(5)),
        "road");
    BillingPage* page = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        page = qobject_cast<BillingPage*>(topPage());
        return page != nullptr && page->isVisible();
    }));
    settle(30);
    // Compared by address: the fixture has a socket holder of its own, and a page that took that
    // one, or made a new one, would fail here.
    EXPECT_EQ(page->pageState().restaurant().socketOperations(), appSocket);
    // This holder belongs to the scope and not to the fixture, whose TearDown closes only its own.
    appSocket->close();
}

// Below the large layout the cart pane is hidden: the cart bar's view-cart
// opens the fine-dine cart over the page, on the same holders, and a ticket
// sent from there is answered by the billing page beneath.
TEST_F(RestaurantBillingRoadTest, OnASmallWindowTheViewCartActionPushesTheFineDineCart) {
    // 800 wide is below the large layout, so the cart is not shown beside the catalogue and the
    // bar offers the view-cart button.
    saleHostPage(800, 900);
    BillingPage* page = openTable();
    ASSERT_NE(page, nullptr);
    addLines({dish(3, 1)}, &page->pageState());
    EXPECT_EQ(page->cartPanel(), nullptr);
    QWidget* viewCart = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        viewCart = nullptr;
        for (QWidget* bar : page->findChildren<QWidget*>(QStringLiteral("billingCartActions"))) {
            if (!bar->isVisible()) continue;
            if (QWidget* w = child<QWidget>(bar, QStringLiteral("viewCartButton"))) viewCart = w;
        }
        return viewCart != nullptr;
    }));
    QTest::mouseClick(viewCart, Qt::LeftButton);
    cart::DedoDodiCartPage* pushed = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        QWidget* top = topPage();
        pushed = qobject_cast<cart::DedoDodiCartPage*>(top);
        // The cart may be the top page itself or sit inside it. The billing page is left out of
        // the search, because its own hidden cart panel would be found there and taken for the
        // pushed one.
        if (!pushed && top && top != page) pushed = top->findChild<cart::DedoDodiCartPage*>();
        return pushed != nullptr && pushed->isVisible();
    })) << routeNames().toStdString();
    // A second widget, not the embedded panel moved over. That it has new lines all the same shows
    // that both read the same holders.
    EXPECT_NE(pushed, page->fineDineCartPanel());
    EXPECT_TRUE(pushed->hasNewLines());
    pushed->printKotAction(false);
    ASSERT_TRUE(backOnTables()) << routeNames().toStdString();
    ASSERT_TRUE(other->waitForEvent("KOT_PRINT"));
}
