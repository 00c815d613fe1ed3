// The online-order status actions on the online orders page: the buttons a
// shown order offers, the changes they send to the simulator on loopback,
// the kitchen ticket of an aggregator order on a loopback printer, and the
// page's answer to a change.

#include <gtest/gtest.h>

#include <tuple>

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "rodi/app/ui/billing/pages/batch_variant_page.h"
#include "rodi/app/ui/billing/widgets/order_creation_error_dialog.h"
#include "rodi/app/ui/orders/online_orders/online_order_bill_run.h"
#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/online_order_line_dialogs.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/tracker_info_dialog.h"
#include "rodi/app/ui/orders/online_orders/online_order_status_routine.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/orders/create_order_cubit.h"
#include "rodi/domain/orders/online_order_bill_rules.h"
#include "rodi/domain/orders/online_order_detail_cubit.h"
#include "rodi/domain/orders/online_order_status_cubit.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_data_source/repository/customer_repository.h"
#include "zt_data_source/repository/outbox_queue.h"
#include "zt_database/daos/order_dao.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_data_source/repository/product_repository.h"
#include "tools/backoffice_sim/core/route_table.h"
#include "tools/backoffice_sim/routes/routes.h"
#include "use_cases_fixture.h"
#include "zt_widgets/common/price_text.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::spinUntil;

namespace {

class OnlineOrderStatusActionsTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        use<zt_core::AppPreference>()->putInt(QStringLiteral("isUrbanpiperIntegrationEnabled"), 1);
        // The aggregator's status calls go with the deployment's value.
        zt_network::NetworkModuleSettings network;
        network.baseUrl = office->baseUrl().toString();
        network.deviceInfo = manager().deviceInfo();
        network.preferences = use<zt_core::AppPreference>();
        network.secrets = zt_auth::SessionSecretStore::shared();
        network.aggregatorAuthorization = QStringLiteral("aggregator-key");
        zt_testing::await(zt_network::NetworkModule(network).provide());
        office->state().aggregatorAuthorization = "aggregator-key";
        kitchen = std::make_unique<backoffice_sim::LoopbackPrinter>(QHostAddress(QHostAddress::LocalHost), 0);
        QString error;
        ASSERT_TRUE(kitchen->start(&error)) << error.toStdString();
        zt_core::PrinterData p;
        p.printerID = 1;
        p.printerName = QStringLiteral("Kitchen");
        p.connectionType = QStringLiteral("Wifi");
        p.printSize = QStringLiteral("80");
        p.printerDeviceMeta = QStringLiteral(R"({"name":"Kitchen","address":"127.0.0.1:%1","printType":"Both"})")
                                  .arg(kitchen->port());
        p.isActive = true;
        p.printerConfigID = -1;
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<PrinterUseCase>()->insertPrinter(p))));
    }
    void TearDown() override {
        closeRoot();
        kitchen.reset();
        UseCaseTest::TearDown();
    }
    std::vector<Json> bodiesTo(const char* path) const {
        std::vector<Json> bodies;
        for (const auto& r : office->requests("POST", QString::fromLatin1(path))) {
            bodies.push_back(Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    // Tickets printed whole: the printer closed a connection that carried a
    // document. The reachability probe before each job connects and sends
    // nothing, so counting connections counted it as a ticket, and a probe and
    // a print landing between two looks skipped the count asked for.
    int tickets() const {
        int whole = 0;
        for (const auto& c : kitchen->connections()) whole += !c.open && !c.bytes.isEmpty() ? 1 : 0;
        return whole;
    }
    OnlineOrdersPage* openPage(int width = 1280) {
        showScope({}, homeStandIn(), width, 800);
        auto* page = OnlineOrdersPage::withBlocProvider();
        scope->findChild<zt_core::Navigator*>()->pushPage(page, QStringLiteral("/online-orders"));
        EXPECT_TRUE(spinUntil([page] { return std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()); }));
        return page;
    }
    // The order shown in the pane, its buttons drawn.
    OnlineOrderDetailWidget* show(OnlineOrdersPage* page, const char* id, const char* status = nullptr) {
        page->selection()->select(QString::fromLatin1(id));
        EXPECT_TRUE(spinUntil([&] {
            return page->detailView() && page->detailView()->order().proformaInvoiceId == id &&
                   (!status || page->detailView()->order().status.compare(status, Qt::CaseInsensitive) == 0);
        }));
        settle(30);
        return page->detailView();
    }
    static QStringList actionLabels(QWidget* in) {
        QStringList labels;
        for (auto* b : in->findChildren<QPushButton*>()) {
            if (b->objectName().startsWith("onlineOrderAction_") && b->isVisible()) labels << b->text();
        }
        return labels;
    }
    static QPushButton* action(QWidget* in, const char* key) {
        for (auto* b : in->findChildren<QPushButton*>(QStringLiteral("onlineOrderAction_") + key)) {
            if (b->isVisible()) return b;
        }
        return nullptr;
    }
    void shoot(const char* name) {
        settle(50);
        ASSERT_TRUE(scope->grab().save(screenshotPath(QString::fromLatin1(name))));
    }

    std::unique_ptr<backoffice_sim::LoopbackPrinter> kitchen;
};

}  // namespace

TEST_F(OnlineOrderStatusActionsTest, TheAggregatorsAcceptSendsAcknowledgedAndPrintsItsTicketOnlyOnceItWentThrough) {
    OnlineOrdersPage* page = openPage();
    OnlineOrderDetailWidget* view = show(page, "OPI-1");
    EXPECT_EQ(actionLabels(view), QStringList({"Accept", "Cancel"}));
    shoot("online_order_actions_aggregator_placed_1280.png");

    // Refused by the back office: nothing prints.
    const char* route = "v1/urbanpiper/3/onlineOrderStatusUpdate";
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST %1=status:500").arg(route)));
    QTest::mouseClick(action(view, "accept"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<online_order_page::UpdateOnlineOrderStatusFailure>(
                                    page->statusRoutine()->cubit()->state()); }));
    settle(300);
    EXPECT_TRUE(kitchen->connections().empty()) << "no ticket, not even a probe, for a refused acknowledgement";
    office->clearFaults();

    const size_t listed = bodiesTo("v1/merchant/3/fetchOnlineOrdersApp").size();
    QTest::mouseClick(action(page->detailView(), "accept"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return tickets() == 1; }, 10000));
    const std::vector<Json> sent = bodiesTo(route);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back()["orderStatus"], "Acknowledged");
    EXPECT_TRUE(bodiesTo("v1/merchant/3/updateOnlineOrderStatusZT").empty());
    // The list and the order again: its buttons follow its new status.
    ASSERT_TRUE(spinUntil([&] { return bodiesTo("v1/merchant/3/fetchOnlineOrdersApp").size() == listed + 1; }));
    view = show(page, "OPI-1", "Acknowledged");
    EXPECT_EQ(actionLabels(view), QStringList({"Food Ready", "Print KOT"}));

    // "Print KOT" prints again and sends nothing.
    QTest::mouseClick(action(view, "print_kot"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return tickets() == 2; }, 10000));
    EXPECT_EQ(bodiesTo(route).size(), 2u);
    QTest::mouseClick(action(page->detailView(), "food_ready"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(route).size() == 3u; }));
    EXPECT_EQ(bodiesTo(route).back()["orderStatus"], "Food Ready");
    view = show(page, "OPI-1", "Food Ready");
    EXPECT_EQ(actionLabels(view), QStringList({"Refresh"}));
}

TEST_F(OnlineOrderStatusActionsTest, AWebStoreAcceptSendsExactlyItsKeysAndAnErrorInAnyCaseIsAFailure) {
    OnlineOrdersPage* page = openPage();
    QTest::mouseClick(page->findChild<QPushButton*>("onlineOrdersWebStoreTab"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()) &&
                                       bodiesTo("v1/merchant/3/fetchOnlineOrdersApp").back()["PIType"] == "ZT_ONLINE_ORDER"; }));
    OnlineOrderDetailWidget* view = show(page, "OPI-2");
    EXPECT_EQ(actionLabels(view), QStringList({"Accept", "Cancel"}));

    const char* route = "v1/merchant/3/updateOnlineOrderStatusZT";
    for (const char* inner : {"ERROR", "error"}) {
        office->addFault(backoffice_sim::Fault::answer(
            "POST", QString::fromLatin1(route), 200,
            QStringLiteral(R"({"status":true,"response":{"status":"%1","message":"Status change not allowed"}})")
                .arg(QLatin1String(inner))
                .toUtf8()));
        const size_t details = office->requests("POST", "v1/merchant/3/onlineSinglePIDetail").size();
        QTest::mouseClick(action(page->detailView(), "accept"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] {
            const auto* failed = std::get_if<online_order_page::UpdateOnlineOrderStatusFailure>(
                &page->statusRoutine()->cubit()->state());
            return failed && failed->message == "Status change not allowed";
        })) << inner;
        settle(200);
        EXPECT_EQ(office->requests("POST", "v1/merchant/3/onlineSinglePIDetail").size(), details) << "nothing reloaded";
        office->clearFaults();
    }

    QTest::mouseClick(action(page->detailView(), "accept"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<online_order_page::UpdateOnlineOrderStatusSuccess>(
                                    page->statusRoutine()->cubit()->state()); }));
    const Json body = bodiesTo(route).back();
    QStringList keys;
    for (const auto& [key, value] : body.items()) keys << QString::fromStdString(key);
    keys.sort();
    EXPECT_EQ(keys, QStringList({"amount", "orderStatus", "productCount", "proformaInvoiceID", "storeID"}));
    EXPECT_EQ(body["orderStatus"], "Accepted");
    EXPECT_EQ(body["storeID"], "11");
    EXPECT_EQ(body["amount"], 150.0);
    EXPECT_TRUE(bodiesTo("v1/urbanpiper/3/onlineOrderStatusUpdate").empty());
    view = show(page, "OPI-2", "Accepted");
    EXPECT_EQ(actionLabels(view), QStringList({"Create Invoice", "Reject"}));
    shoot("online_order_actions_web_store_accepted_1280.png");
    // A second accept of the accepted order: the back office refuses it.
    page->statusRoutine()->updateOrderStatus(view->order(), true);
    ASSERT_TRUE(spinUntil([&] {
        const auto* failed = std::get_if<online_order_page::UpdateOnlineOrderStatusFailure>(
            &page->statusRoutine()->cubit()->state());
        return failed && failed->message == "Status change not allowed";
    }));
}

TEST_F(OnlineOrderStatusActionsTest, CancellingWithARemarkSendsCancelledWithTheRemarkAsItsMessage) {
    download<zt_sync::SyncGlobalRemarks>();
    OnlineOrdersPage* page = openPage();
    OnlineOrderDetailWidget* view = show(page, "OPI-1");
    QTest::mouseClick(action(view, "cancel"), Qt::LeftButton);
    RemarkSelectionBottomSheet* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = scope->findChild<RemarkSelectionBottomSheet*>()) != nullptr; }));
    QWidget* row = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (row = sheet->findChild<QWidget*>("remarkRow_0")) != nullptr; }));
    settle(50);
    QTest::mouseClick(row, Qt::LeftButton);
    QTest::mouseClick(sheet->findChild<QPushButton*>("remarkConfirm"), Qt::LeftButton);
    const char* route = "v1/urbanpiper/3/onlineOrderStatusUpdate";
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(route).size() == 1u; }));
    EXPECT_EQ(bodiesTo(route)[0]["orderStatus"], "Cancelled");
    EXPECT_EQ(bodiesTo(route)[0]["message"], "Kitchen closed");
    view = show(page, "OPI-1", "Cancelled");
    EXPECT_TRUE(actionLabels(view).isEmpty());
}

// The pane shows the order on white, its time on a twelve-hour clock.
TEST_F(OnlineOrderStatusActionsTest, TheDetailPaneIsWhiteAndTellsTheTimeOnATwelveHourClock) {
    OnlineOrdersPage* page = openPage();
    OnlineOrderDetailWidget* view = show(page, "OPI-3");
    auto* when = view->findChild<QLabel*>("onlineOrderDateTime");
    ASSERT_TRUE(when);
    EXPECT_TRUE(when->text().endsWith(QStringLiteral(" | 7:15 PM"))) << when->text().toStdString();
    settle(50);
    const QImage pane = view->grab().toImage();
    for (const QPoint at : {QPoint(pane.width() - 4, 4), QPoint(4, pane.height() - 4), QPoint(pane.width() - 4, pane.height() - 4)}) {
        EXPECT_EQ(pane.pixelColor(at).name(), QStringLiteral("#ffffff")) << at.x() << "," << at.y();
    }
}

TEST_F(OnlineOrderStatusActionsTest, OnASmallScreenTheButtonsShowTwiceOnTheOrderPage) {
    showScope({}, homeStandIn(), 800, 800);
    auto* page = OnlineOrderDetailPage::withBlocProvider(OnlineOrderType::urbanPiper, "OPI-3");
    scope->findChild<zt_core::Navigator*>()->pushPage(page, QStringLiteral("/online-orders/detail"));
    ASSERT_TRUE(spinUntil([&] { return page->detailView() != nullptr; }));
    settle(50);
    EXPECT_EQ(actionLabels(page), QStringList({"Food Ready", "Print KOT", "Food Ready", "Print KOT"}));
    shoot("online_order_actions_page_800.png");
    QTest::mouseClick(action(page->findChild<QWidget*>("onlineOrderActionsFullWidth"), "food_ready"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return bodiesTo("v1/urbanpiper/3/onlineOrderStatusUpdate").size() == 1u; }));
    // The back office answers the status in its own upper-case form.
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().status == "FOOD READY"; }));
}

namespace {

// The online orders page on the web store's tab, the order billed through
// the page's own holders against the simulator.
class OnlineOrderBillTest : public OnlineOrderStatusActionsTest {
protected:
    void SetUp() override {
        OnlineOrderStatusActionsTest::SetUp();
        // The web store's buyers are the chain's customers, on the till since its download.
        std::vector<zt_core::CustomerDTO> buyers;
        for (const auto& [id, name, phone] : {std::tuple{502, "Vikram Shah", "9811111111"},
                                              std::tuple{504, "Guest", "9833333333"},
                                              std::tuple{505, "Ravi Kumar", "9844444444"}}) {
            zt_core::CustomerDTO record;
            record.custID = id;
            record.firstName = QString::fromLatin1(name);
            record.phone = QString::fromLatin1(phone);
            buyers.push_back(record);
        }
        zt_testing::await(use<zt_data_source::CustomerRepository>()->insertCustomers(buyers));
        // And the products its orders sell are in the till's catalogue: demo
        // rows under the orders' product ids.
        std::vector<zt_core::ProductDTO> products;
        for (int id : {103, 106, 107, 108}) {
            Json row = office->state().data.product(1);
            row["productID"] = id;
            row["variantID"] = id;
            products.push_back(zt_core::ProductDTO::fromJson(row));
        }
        zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(products));
    }
    OnlineOrdersPage* openWebStore(int width = 1280) {
        OnlineOrdersPage* page = openPage(width);
        QTest::mouseClick(page->findChild<QPushButton*>("onlineOrdersWebStoreTab"), Qt::LeftButton);
        EXPECT_TRUE(spinUntil([&] { return std::holds_alternative<FetchOnlineOrdersSuccess>(page->list()->state()) &&
                                           bodiesTo("v1/merchant/3/fetchOnlineOrdersApp").back()["PIType"] ==
                                               "ZT_ONLINE_ORDER"; }));
        return page;
    }
    std::vector<Json> sales() const { return bodiesTo("v1/merchant/*/order"); }
    // A line dialog with room on the screen shows every row whole, the reason
    // chip of the last one too: no scroll bar, nothing under the divider.
    static void expectRowsShownWhole(QWidget* dialog) {
        auto* rows = dialog->findChild<QScrollArea*>(QStringLiteral("lineDialogRows"));
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->verticalScrollBar()->maximum(), 0) << "list " << rows->widget()->height() << " in "
                                                          << rows->viewport()->height();
        for (ReasonChip* chip : dialog->findChildren<ReasonChip*>()) {
            if (!chip->isVisible()) continue;
            const int bottom = chip->mapTo(rows->viewport(), QPoint(0, chip->height())).y();
            EXPECT_LE(bottom, rows->viewport()->height()) << chip->text().toStdString();
        }
    }
    // The failure dialog of a sale kept in the outbox, once it shows.
    OrderCreationErrorDialog* failureDialog() {
        OrderCreationErrorDialog* dialog = nullptr;
        EXPECT_TRUE(spinUntil([&] {
            dialog = scope->findChild<OrderCreationErrorDialog*>();
            return dialog && dialog->isVisible();
        }, 20000));
        return dialog;
    }
    // OPI-4's "Create Invoice" while the back office answers 503: the sale
    // kept in the outbox, held, and its failure dialog shown.
    struct FailedSave {
        OnlineOrdersPage* page = nullptr;
        OrderCreationErrorDialog* dialog = nullptr;
        QString orderId;
    };
    FailedSave invoiceWhileTheBackOfficeFails() {
        FailedSave failed;
        failed.page = openWebStore();
        OnlineOrderDetailWidget* view = show(failed.page, "OPI-4");
        office->addFault(*backoffice_sim::Fault::parse("POST v1/merchant/*/order=status:503"));
        QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
        failed.dialog = failureDialog();
        const auto* error = std::get_if<CreateOrderError>(&failed.page->createOrder()->state());
        if (error && error->order) failed.orderId = error->order->orderID;
        return failed;
    }
    std::optional<zt_database::SyncOutboxRecord> outboxTask(const QString& orderId) {
        return zt_testing::await(use<zt_database::SyncOutboxDao>()->getByIdempotencyKey(orderId));
    }
    // The next start of the till: a new outbox engine over the same file, an
    // hour later, sending what is due.
    void nextStartSends() {
        const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
        zt_sync::SyncEngine nextStart(std::make_shared<zt_database::SyncOutboxDao>(database(), [later] { return later; }),
                                      [later] { return later; });
        zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
        zt_testing::await(nextStart.flush());
        zt_testing::await(nextStart.flush());
    }
    // The back office's status of an order, as another terminal would have set it.
    void statusElsewhere(const char* id, const char* status) {
        office->state().documents["onlineOrderStatus"].push_back({{"proformaInvoiceID", id}, {"orderStatus", status}});
    }
    // Another terminal's sale lands while this one's post is on its way, and
    // the back office refuses this one with `status` in words of its own.
    void secondSaleRefusedWhileBilledElsewhere(int status) {
        OnlineOrdersPage* page = openWebStore();
        OnlineOrderDetailWidget* view = show(page, "OPI-4");
        office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/order", status,
                                                       R"({"status":false,"message":"Invoice exists for PI OPI-4"})", 400));
        QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return sales().size() == 1u; }, 20000));
        statusElsewhere("OPI-4", "INVOICED");
        ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderError>(page->createOrder()->state()); }, 20000));
        const auto& refused = std::get<CreateOrderError>(page->createOrder()->state());
        EXPECT_EQ(refused.message, QStringLiteral("Online order already billed: Invoice exists for PI OPI-4"));
        EXPECT_FALSE(refused.order) << "final: no Retry";
        const QString orderId = sales()[0]["orderID"].get<std::string>().c_str();
        ASSERT_TRUE(spinUntil([&] { return snackBars().contains(refused.message); })) << snackBars().join(" | ").toStdString();
        EXPECT_FALSE(scope->findChild<OrderCreationErrorDialog*>()) << "no failure dialog to keep it from";
        EXPECT_FALSE(outboxTask(orderId).has_value()) << "nothing kept for the outbox";
        ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().status == "INVOICED"; }));
        settle(100);
        EXPECT_EQ(actionLabels(page->detailView()), QStringList({"Dispatch"}));
        EXPECT_FALSE(page->statusRoutine()->billRun()->busy());
        office->clearFaults();
        nextStartSends();
        EXPECT_EQ(sales().size(), 1u) << "posted once, never again";
        EXPECT_TRUE(office->state().orders.empty());
    }
};

}  // namespace

TEST_F(OnlineOrderBillTest, CreateInvoiceTappedTwiceSavesOneSaleAndTheOrderComesBackInvoiced) {
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderDetailWidget* view = show(page, "OPI-4");
    ASSERT_EQ(actionLabels(view), QStringList({"Create Invoice", "Reject"}));
    QPushButton* invoice = action(view, "create_invoice");
    QTest::mouseClick(invoice, Qt::LeftButton);
    EXPECT_FALSE(invoice->isEnabled()) << "the buttons wait for the save";
    QTest::mouseClick(invoice, Qt::LeftButton);
    page->statusRoutine()->processOrder(view->order());
    EXPECT_FALSE(page->statusRoutine()->billRun()->start(view->order())) << "one run per page";
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderResult>(page->createOrder()->state()); }, 20000))
        << snackBars().join(" | ").toStdString();
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    settle(300);
    ASSERT_EQ(sales().size(), 1u);
    const Json sale = sales()[0];
    EXPECT_EQ(sale["PINumber"], "OPI-4");
    EXPECT_EQ(sale["grossBill"], 300.0);
    ASSERT_EQ(sale["productsList"].size(), 1u);
    // The simulator lists the order invoiced; the pane reloads it.
    ASSERT_TRUE(spinUntil([&] {
        const auto* shown = std::get_if<FetchOnlineOrdersDetailsSuccess>(&page->details()->state());
        return shown && shown->order.status == "INVOICED";
    }));
    EXPECT_EQ(backoffice_sim::onlineOrderStatusNow(office->state(), "OPI-4"), "INVOICED");
}

// A sale whose post failed waits in the outbox: Cancel withdraws it with its
// local rows, so the order is billable again and the next tap books the only
// sale, at once and after a restart.
TEST_F(OnlineOrderBillTest, ASaleCancelledAfterAFailedSaveIsWithdrawnAndTheOrderBillsOnceAfterwards) {
    const FailedSave failed = invoiceWhileTheBackOfficeFails();
    ASSERT_NE(failed.dialog, nullptr);
    ASSERT_FALSE(failed.orderId.isEmpty());
    OnlineOrdersPage* page = failed.page;
    OrderCreationErrorDialog* dialog = failed.dialog;
    const QString firstId = failed.orderId;
    ASSERT_TRUE(outboxTask(firstId).has_value()) << "kept, held, while the cashier decides";
    EXPECT_TRUE(page->statusRoutine()->billRun()->busy());
    shoot("online_order_sale_failed_1280.png");

    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !scope->findChild<OrderCreationErrorDialog*>(); }, 20000));
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    EXPECT_FALSE(outboxTask(firstId).has_value()) << "the withdrawn sale goes with its task";
    office->clearFaults();
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && action(page->detailView(), "create_invoice") &&
                                       action(page->detailView(), "create_invoice")->isEnabled(); }));
    QTest::mouseClick(action(page->detailView(), "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderResult>(page->createOrder()->state()); }, 20000))
        << snackBars().join(" | ").toStdString();
    ASSERT_TRUE(spinUntil([&] { return office->state().orders.size() == 1u; }));
    nextStartSends();
    settle(200);
    EXPECT_EQ(office->state().orders.size(), 1u) << "one sale booked for the order, after a restart too";
    EXPECT_EQ(office->state().orders.count(firstId), 0u);
}

// Escape keeps the failed sale for the outbox: the order is billed by it and
// cannot be billed again here; the outbox books it once.
TEST_F(OnlineOrderBillTest, ASaleKeptAfterAFailedSaveBooksOnceAndTheOrderIsNotBillableAgain) {
    const FailedSave failed = invoiceWhileTheBackOfficeFails();
    ASSERT_NE(failed.dialog, nullptr);
    ASSERT_FALSE(failed.orderId.isEmpty());
    OnlineOrdersPage* page = failed.page;
    const QString orderId = failed.orderId;
    QTest::keyClick(failed.dialog, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !scope->findChild<OrderCreationErrorDialog*>(); }, 20000));
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    ASSERT_TRUE(outboxTask(orderId).has_value()) << "kept for the outbox";
    // Reloaded while the back office still lists the order accepted.
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && action(page->detailView(), "create_invoice"); }));
    settle(100);
    EXPECT_FALSE(action(page->detailView(), "create_invoice")->isEnabled());
    EXPECT_FALSE(page->statusRoutine()->billRun()->start(page->detailView()->order()));
    const size_t posts = sales().size();
    QTest::mouseClick(action(page->detailView(), "create_invoice"), Qt::LeftButton);
    settle(200);
    EXPECT_EQ(sales().size(), posts) << "nothing billed again";

    office->clearFaults();
    nextStartSends();
    ASSERT_TRUE(spinUntil([&] { return office->state().orders.size() == 1u; }));
    EXPECT_EQ(office->state().orders.count(orderId), 1u);
    nextStartSends();
    EXPECT_EQ(office->state().orders.size(), 1u);
}

// The kept sale is the till's own record that the order is billed: a page
// opened afresh (as after a restart) while the outbox still cannot post
// finds it there, so neither "Create Invoice" nor a run started by hand
// books a second sale of the order.
TEST_F(OnlineOrderBillTest, ASaleKeptInTheOutboxKeepsTheOrderBilledOnAPageOpenedAfresh) {
    const FailedSave failed = invoiceWhileTheBackOfficeFails();
    ASSERT_NE(failed.dialog, nullptr);
    ASSERT_FALSE(failed.orderId.isEmpty());
    const QString orderId = failed.orderId;
    QTest::keyClick(failed.dialog, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !scope->findChild<OrderCreationErrorDialog*>(); }, 20000));
    ASSERT_TRUE(spinUntil([&] { return !failed.page->statusRoutine()->billRun()->busy(); }));
    ASSERT_TRUE(outboxTask(orderId).has_value());
    ASSERT_FALSE(outboxTask(orderId)->isSynced);

    // The back office still fails and still lists the order accepted.
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderDetailWidget* view = show(page, "OPI-4");
    ASSERT_TRUE(action(view, "create_invoice"));
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && action(page->detailView(), "create_invoice") &&
                                       !action(page->detailView(), "create_invoice")->isEnabled(); }))
        << "the kept sale turns \"Create Invoice\" off";
    const size_t posts = sales().size();
    QTest::mouseClick(action(page->detailView(), "create_invoice"), Qt::LeftButton);
    // A run started past the button finds the kept sale before it saves.
    page->statusRoutine()->billRun()->start(page->detailView()->order());
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }, 20000));
    settle(200);
    EXPECT_EQ(sales().size(), posts) << "nothing billed again";
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->createOrder()->state()))
        << "no second sale handed to the saving";
    EXPECT_TRUE(snackBars().contains(QString::fromLatin1(kOnlineOrderSaleWaiting))) << snackBars().join(" | ").toStdString();

    office->clearFaults();
    nextStartSends();
    ASSERT_TRUE(spinUntil([&] { return office->state().orders.size() == 1u; }));
    EXPECT_EQ(office->state().orders.count(orderId), 1u);
}

TEST_F(OnlineOrderBillTest, AStatusMovedOnStopsTheBillAndAnotherTerminalsSaleIsRefusedNotQueued) {
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderDetailWidget* view = show(page, "OPI-4");
    // Another terminal invoiced it after this pane was drawn.
    statusElsewhere("OPI-4", "INVOICED");
    QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QString::fromLatin1(kOnlineOrderChangedElsewhere)); }));
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().status == "INVOICED"; }));
    settle(100);
    EXPECT_EQ(actionLabels(page->detailView()), QStringList({"Dispatch"}));
    EXPECT_TRUE(sales().empty());
    EXPECT_FALSE(page->statusRoutine()->billRun()->busy());

    // The other terminal's sale landed between this one's check and its save.
    view = show(page, "OPI-2");
    page->statusRoutine()->updateOrderStatus(view->order(), true);
    view = show(page, "OPI-2", "Accepted");
    office->state().orders["OTHER-TERMINAL-1"] = {Json{{"orderID", "OTHER-TERMINAL-1"}, {"PINumber", "OPI-2"}}, {}};
    QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderError>(page->createOrder()->state()); }, 20000));
    const auto& refused = std::get<CreateOrderError>(page->createOrder()->state());
    EXPECT_EQ(refused.message, kOnlineOrderAlreadyBilled);
    EXPECT_FALSE(refused.order) << "final: no Retry";
    settle(300);
    EXPECT_EQ(sales().size(), 1u) << "posted once, not again from a queue";
    EXPECT_EQ(office->state().orders.size(), 1u) << "nothing booked";
    EXPECT_FALSE(page->statusRoutine()->billRun()->busy());
    EXPECT_TRUE(action(page->detailView(), "create_invoice")->isEnabled());
}

// Another terminal's sale lands while this one's post is on its way, and the
// back office words its refusal its own way: the order it lists as billed
// makes the refusal final all the same, shown as such, nothing kept to post
// again, the pane on the order as it now is.
TEST_F(OnlineOrderBillTest, ARefusalOfASecondSaleIsFinalWhateverItsWording) {
    secondSaleRefusedWhileBilledElsewhere(409);
}

// The same refusal inside a 200 ("status" false) is a refusal like any other.
TEST_F(OnlineOrderBillTest, ARefusalOfASecondSaleInsideA200IsFinalToo) { secondSaleRefusedWhileBilledElsewhere(200); }

// The kept sale's Retry is refused because another terminal billed the
// order meanwhile: final, and the sale this till kept goes with its local
// rows and its task, so the history holds no sale the back office never
// booked and no start posts it again.
TEST_F(OnlineOrderBillTest, ARetryRefusedAsBilledElsewhereWithdrawsTheKeptSale) {
    const FailedSave failed = invoiceWhileTheBackOfficeFails();
    ASSERT_NE(failed.dialog, nullptr);
    ASSERT_FALSE(failed.orderId.isEmpty());
    OnlineOrdersPage* page = failed.page;
    ASSERT_TRUE(outboxTask(failed.orderId).has_value());
    ASSERT_TRUE(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(failed.orderId)).has_value());
    office->clearFaults();
    office->state().orders["OTHER-TERMINAL-1"] = {Json{{"orderID", "OTHER-TERMINAL-1"}, {"PINumber", "OPI-4"}}, {}};
    statusElsewhere("OPI-4", "INVOICED");
    QPushButton* retry = failed.dialog->findChild<QPushButton*>(QStringLiteral("Retry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] {
        const auto* refused = std::get_if<CreateOrderError>(&page->createOrder()->state());
        return refused && !refused->order;
    }, 20000)) << snackBars().join(" | ").toStdString();
    EXPECT_TRUE(std::get<CreateOrderError>(page->createOrder()->state()).message.startsWith(kOnlineOrderAlreadyBilled));
    ASSERT_TRUE(spinUntil([&] { return !outboxTask(failed.orderId).has_value(); }, 20000)) << "nothing kept to post again";
    EXPECT_FALSE(zt_testing::await(use<zt_database::OrderDao>()->getActiveOrderByOrderId(failed.orderId)).has_value())
        << "no local sale the back office never booked";
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    const size_t posts = sales().size();
    nextStartSends();
    EXPECT_EQ(sales().size(), posts) << "not posted again at the next start";
    EXPECT_EQ(office->state().orders.size(), 1u) << "the other terminal's sale alone";
}

// The sale is queued in the outbox before its post leaves, so a till
// stopped under it still books it. The pane read while the post is out
// finds that unsent sale, which is the run's own, not one kept after a
// failure: refused for good (its id known, under a new id too), the sale is
// withdrawn and the order bills again on the same page, once.
TEST_F(OnlineOrderBillTest, ASaleQueuedBeforeItsPostAndWithdrawnLeavesTheOrderBillable) {
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderDetailWidget* view = show(page, "OPI-4");
    office->addFault(backoffice_sim::Fault::answer(
        "POST", "v1/merchant/*/order", 200, R"({"status":false,"message":"Order ID already exists in store-level table"})",
        600));
    QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sales().size() == 1u; }, 20000));
    const QString firstId = QString::fromStdString(sales()[0]["orderID"].get<std::string>());
    ASSERT_TRUE(outboxTask(firstId).has_value()) << "queued before its post";
    EXPECT_FALSE(outboxTask(firstId)->isSynced);
    // What a redrawing of the pane reads while the post is out.
    page->statusRoutine()->billRun()->checkSaleKept(QStringLiteral("OPI-4"));
    settle(50);
    EXPECT_FALSE(page->statusRoutine()->billRun()->saleKept(QStringLiteral("OPI-4"))) << "the run's own sale, its post out";

    ASSERT_TRUE(spinUntil([&] {
        const auto* refused = std::get_if<CreateOrderError>(&page->createOrder()->state());
        return refused && !refused->order;
    }, 20000)) << snackBars().join(" | ").toStdString();
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    ASSERT_EQ(sales().size(), 2u) << "the refused id, then one new id";
    const QString secondId = QString::fromStdString(sales()[1]["orderID"].get<std::string>());
    EXPECT_FALSE(outboxTask(secondId).has_value()) << "withdrawn";
    EXPECT_TRUE(!outboxTask(firstId) || outboxTask(firstId)->isSynced) << "the refused id is never posted again";
    office->clearFaults();
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && action(page->detailView(), "create_invoice") &&
                                       action(page->detailView(), "create_invoice")->isEnabled(); }))
        << "the order bills again";
    QTest::mouseClick(action(page->detailView(), "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderResult>(page->createOrder()->state()); }, 20000))
        << snackBars().join(" | ").toStdString();
    nextStartSends();
    EXPECT_EQ(office->state().orders.size(), 1u) << "one sale of the order, after a restart too";
}

// The sale's post is out, its answer late, and the online orders are opened
// afresh on the same till: the order reads billed here (its sale queued
// before the post), so "Create Invoice" and a run started past it bill
// nothing; a stop then and the next start book the order once.
TEST_F(OnlineOrderBillTest, AnOrderOpenedAfreshWhileItsSalesPostIsOutIsNotBilledAgain) {
    OnlineOrdersPage* first = openWebStore();
    OnlineOrderDetailWidget* view = show(first, "OPI-4");
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/order=delay:12000")));
    QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return sales().size() == 1u; }, 20000));
    const QString orderId = QString::fromStdString(sales()[0]["orderID"].get<std::string>());
    ASSERT_TRUE(outboxTask(orderId).has_value()) << "queued before its post";

    OnlineOrdersPage* page = openWebStore();
    show(page, "OPI-4");
    ASSERT_TRUE(spinUntil([&] { return page->statusRoutine()->billRun()->saleKept(QStringLiteral("OPI-4")); }, 10000))
        << "the sale out on its post reads billed here";
    ASSERT_TRUE(page->detailView());
    // Whatever the pane offers of billing is tapped, then a run is started past it.
    if (QPushButton* bill = action(page->detailView(), "create_invoice")) {
        QTest::mouseClick(bill, Qt::LeftButton);
    }
    page->statusRoutine()->billRun()->start(page->detailView()->order());
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }, 20000));
    EXPECT_EQ(sales().size(), 1u) << "nothing billed again while the first post is out";
    EXPECT_TRUE(std::holds_alternative<CreateOrderInitial>(page->createOrder()->state()));

    // A stop now, and the next start sends what the outbox keeps: one sale.
    office->clearFaults();
    nextStartSends();
    EXPECT_EQ(office->state().orders.size(), 1u) << "one sale of the order";
    EXPECT_EQ(office->state().orders.count(orderId), 1u);
}

// A refusal that is not of a second sale keeps this till's paid sale, with
// its failure dialog and Retry: a refusal of its own first bill while the
// back office lists the order unbilled, and one whose reading of the order
// afterwards fails (the order listed billed, but the till cannot learn it).
TEST_F(OnlineOrderBillTest, ARefusalNotKnownAsASecondSaleKeepsThePaidSale) {
    const struct {
        const char* what;
        bool billedElsewhere;
    } rows[] = {{"a refusal of the till's own first bill", false}, {"the order could not be read again", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        OnlineOrdersPage* page = openWebStore();
        OnlineOrderDetailWidget* view = show(page, "OPI-4", "Accepted");
        const size_t before = sales().size();
        office->addFault(backoffice_sim::Fault::answer("POST", "v1/merchant/*/order", 422,
                                                       R"({"status":false,"message":"Price mismatch"})", 400));
        QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return sales().size() == before + 1; }, 20000));
        if (r.billedElsewhere) {
            statusElsewhere("OPI-4", "INVOICED");
            office->addFault(*backoffice_sim::Fault::parse("POST v1/merchant/*/onlineSinglePIDetail=status:503"));
        }
        OrderCreationErrorDialog* dialog = failureDialog();
        ASSERT_TRUE(dialog);
        const auto* error = std::get_if<CreateOrderError>(&page->createOrder()->state());
        ASSERT_TRUE(error && error->order) << "kept, with Retry";
        EXPECT_EQ(error->message, QStringLiteral("Price mismatch"));
        ASSERT_TRUE(outboxTask(error->order->orderID).has_value()) << "the paid sale waits in the outbox";
        // Cancel gives it up, so the next row starts from an unbilled order.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return !scope->findChild<OrderCreationErrorDialog*>(); }, 20000));
        office->clearFaults();
        closeRoot();
    }
}

// Retry after the back office is back books the kept sale once; the pane
// then shows the order invoiced, with no "Create Invoice" to tap again.
TEST_F(OnlineOrderBillTest, ARetryThatBooksTheSaleLeavesNoCreateInvoice) {
    const FailedSave failed = invoiceWhileTheBackOfficeFails();
    ASSERT_NE(failed.dialog, nullptr);
    ASSERT_FALSE(failed.orderId.isEmpty());
    OnlineOrdersPage* page = failed.page;
    office->clearFaults();
    QPushButton* retry = failed.dialog->findChild<QPushButton*>(QStringLiteral("Retry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return office->state().orders.size() == 1u; }, 20000))
        << page->createOrder()->state().index() << " " << snackBars().join(" | ").toStdString();
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }))
        << page->createOrder()->state().index();
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().status == "INVOICED"; }));
    settle(100);
    // Under the success page: the pane's buttons as drawn, shown or not.
    QStringList drawn;
    for (auto* b : page->detailView()->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith("onlineOrderAction_")) drawn << b->text();
    }
    EXPECT_FALSE(drawn.contains("Create Invoice")) << drawn.join(", ").toStdString();
    EXPECT_TRUE(drawn.contains("Dispatch")) << drawn.join(", ").toStdString();
    EXPECT_EQ(office->state().orders.size(), 1u);
    EXPECT_EQ(office->state().orders.count(failed.orderId), 1u);
    nextStartSends();
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once, after a restart too";
}

TEST_F(OnlineOrderBillTest, AMarketplaceOrderAcceptedInPartIsTrackedAndBilledWithoutItsRefusedLine) {
    auto prefs = use<zt_core::AppPreference>();
    prefs->putInt(QStringLiteral("enableStoreUnicommerceIntegration"), 1);
    prefs->putInt(QStringLiteral("enablePartialAcceptanceOfEcomOrders"), 1);
    download<zt_sync::SyncGlobalRemarks>();
    // A marketplace order waiting for the store: the demo's OPI-5 put back to placed.
    statusElsewhere("OPI-5", "PLACED");
    auto tracked = std::make_shared<int>(0);
    const auto keptTracker = OnlineOrderStatusRoutine::trackerHook();
    OnlineOrderStatusRoutine::trackerHook() = [tracked](QWidget*, OnlineOrderUiModel) -> QCoro::Task<bool> {
        ++*tracked;
        co_return true;
    };
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderDetailWidget* view = show(page, "OPI-5", "PLACED");
    ASSERT_EQ(actionLabels(view), QStringList({"Accept", "Reject"}));
    QTest::mouseClick(action(view, "accept"), Qt::LeftButton);
    PartialAcceptDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<PartialAcceptDialog*>()) != nullptr; }));
    settle(50);
    ASSERT_EQ(dialog->rows().size(), 2u);
    EXPECT_EQ(dialog->rows()[0].accepted, 4.0);
    // By keyboard on the mugs' row: plus at the ordered quantity does nothing, minus twice.
    QWidget* mugs = dialog->findChild<QWidget*>("partialAcceptRow_0");
    mugs->findChild<QPushButton*>("partialAcceptMinus")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
    EXPECT_EQ(dialog->rows()[0].accepted, 4.0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
    EXPECT_EQ(dialog->rows()[0].accepted, 2.0);
    QWidget* coaster = dialog->findChild<QWidget*>("partialAcceptRow_1");
    QTest::mouseClick(coaster->findChild<QPushButton*>("partialAcceptDelete"), Qt::LeftButton);
    EXPECT_EQ(dialog->rows()[1].accepted, 0.0);
    settle(50);
    EXPECT_TRUE(coaster->findChild<ReasonChip*>()->isVisible());
    EXPECT_EQ(coaster->findChild<ReasonChip*>()->text(), "Item out of stock");
    // The coaster's reason picked from the sheet.
    QTest::mouseClick(coaster->findChild<ReasonChip*>(), Qt::LeftButton);
    QWidget* sheet = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (sheet = scope->findChild<QWidget*>("reasonPickerSheet")) != nullptr; }));
    settle(50);
    QTest::mouseClick(sheet->findChild<QPushButton*>("reasonOption_1"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return dialog->rows()[1].reason == QStringLiteral("Customer asked to cancel"); }));
    shoot("online_order_partial_accept_1280.png");
    expectRowsShownWhole(dialog);
    dialog->setFocus();
    QTest::keyClick(dialog, Qt::Key_Return);

    const char* route = "v1/merchant/3/updateOnlineOrderStatusZT";
    ASSERT_TRUE(spinUntil([&] { return bodiesTo(route).size() == 1u; }));
    const Json accepted = bodiesTo(route)[0];
    EXPECT_EQ(accepted["orderStatus"], "Accepted");
    ASSERT_EQ(accepted["itemTrackerList"].size(), 2u);
    EXPECT_EQ(accepted["itemTrackerList"][0].dump(),
              R"({"PISubID":1,"productID":107,"sku":"-1","quantityOrdered":4.0,"quantityAccepted":2.0,"quantityRejected":2.0,"rejectReason":"Item out of stock"})");
    EXPECT_EQ(accepted["itemTrackerList"][1]["quantityAccepted"], 0.0);
    EXPECT_EQ(accepted["itemTrackerList"][1]["rejectReason"], "Customer asked to cancel");

    // Accepted: "Create Invoice" waits for the tracker.
    view = show(page, "OPI-5", "Accepted");
    ASSERT_EQ(actionLabels(view), QStringList({"Create Invoice", "Track Order"}));
    EXPECT_FALSE(action(view, "create_invoice")->isEnabled());
    EXPECT_EQ(view->order().items[1].quantityRejected, 1) << "the simulator keeps the lines' quantities";
    // The breakdown shown beside the order is the accepted lines', not the
    // order as placed: what "Create Invoice" will bill.
    const auto payableShown = [](QWidget* in) {
        auto* row = in->findChild<QWidget*>("payableRow");
        auto* amount = row ? row->findChild<zt_widgets::PriceText*>() : nullptr;
        return amount ? amount->text() : QStringLiteral("<none>");
    };
    const QString payableAccepted = payableShown(view);
    EXPECT_NEAR(view->amountDetail().total(), 57.5, 0.01) << "half the mugs' 115, the coaster refused";
    QTest::mouseClick(action(view, "track_order"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && action(page->detailView(), "create_invoice") &&
                                       action(page->detailView(), "create_invoice")->isEnabled(); }));
    EXPECT_EQ(*tracked, 1);
    QTest::mouseClick(action(page->detailView(), "create_invoice"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderResult>(page->createOrder()->state()); }, 20000))
        << snackBars().join(" | ").toStdString();
    ASSERT_EQ(sales().size(), 1u);
    const Json sale = sales()[0];
    ASSERT_EQ(sale["productsList"].size(), 1u) << "the coaster was refused whole";
    EXPECT_EQ(sale["productsList"][0]["productID"], 107);
    EXPECT_EQ(sale["productsList"][0]["quantity"], 2.0);
    EXPECT_NEAR(sale["grossBill"].get<double>(), 57.5, 0.01) << "half the mugs' 115";
    EXPECT_TRUE(payableAccepted.contains(QStringLiteral("57.50"))) << payableAccepted.toStdString()
                                                                   << ": the payable amount shown is the one billed";
    OnlineOrderStatusRoutine::trackerHook() = keptTracker;
}

// The aggregator's order with two identical paneer lines (one cheese each),
// naan accepted 2 of 3, a delivery charge on the order and its rounding: what
// the detail shows as payable is what the sale, its charges, its rounding and
// its payment book, and the paneer is billed with one cheese a unit.
namespace {

// OPI-1 assigned to a rider, its products and its buyer on the till: its
// "Dispatch" bills it.
class OnlineOrderDispatchTest : public OnlineOrderBillTest {
protected:
    // With `naanInBatches` the naan is a product kept in two batches.
    OnlineOrdersPage* openAssignedOrder(bool naanInBatches = false) {
        std::vector<zt_core::ProductDTO> products;
        for (int id : {101, 102}) {
            Json row = office->state().data.product(1);
            row["productID"] = id;
            row["variantID"] = id;
            if (id == 102 && naanInBatches) row["enableProductGroup"] = 1;
            products.push_back(zt_core::ProductDTO::fromJson(row));
        }
        zt_testing::await(use<zt_data_source::ProductRepository>()->insertProducts(products));
        if (naanInBatches) {
            std::vector<zt_core::BatchVariantDTO> batches;
            for (const auto& [id, name] : {std::pair{71, "Naan / Morning"}, std::pair{72, "Naan / Evening"}}) {
                batches.push_back(zt_core::BatchVariantDTO::fromJson(
                    {{"batchVariantID", id}, {"batchVariantName", name}, {"productID", 102}, {"variantID", 102},
                     {"productName", "Butter Naan"}, {"inventory", "5"}, {"MRP", "25"}, {"sellingPrice", "25"},
                     {"isActive", 1}}));
            }
            zt_testing::await(use<zt_data_source::ProductRepository>()->insertBatchVariants(batches));
            use<zt_core::AppPreference>()->putInt(QStringLiteral("enableAllocationOfItemGroupsForEcomOrders"), 1);
        }
        zt_core::CustomerDTO asha;
        asha.custID = 501;
        asha.firstName = QStringLiteral("Asha Rao");
        asha.phone = QStringLiteral("9876543210");
        zt_testing::await(use<zt_data_source::CustomerRepository>()->insertCustomers({asha}));
        statusElsewhere("OPI-1", "ASSIGNED");
        return openPage();
    }
    void dispatchConfirmed(OnlineOrderDetailWidget* view) {
        QTest::mouseClick(action(view, "dispatch"), Qt::LeftButton);
        QPushButton* confirm = nullptr;
        ASSERT_TRUE(spinUntil([&] {
            for (auto* b : scope->findChildren<QPushButton*>("alertPositiveButton")) confirm = b->isVisible() ? b : confirm;
            return confirm != nullptr;
        }));
        QTest::mouseClick(confirm, Qt::LeftButton);
    }
    // 420 less the naan refused (a third of its 78.75): the lines' 352.50 and
    // the delivery charge's 40, rounded to whole units again; the sale, its
    // charge, its rounding and its payments come to it.
    static void expectBookedAsShown(const Json& sale, const zt_core::AmountDetail& shown) {
        EXPECT_DOUBLE_EQ(shown.total(), 393.0);
        EXPECT_DOUBLE_EQ(shown.rounding(), 0.5);
        EXPECT_DOUBLE_EQ(sale["grossBill"].get<double>(), shown.total()) << sale.dump();
        EXPECT_DOUBLE_EQ(sale["rounding"].get<double>(), 0.5);
        ASSERT_EQ(sale["additionalCharges"].size(), 1u) << sale["additionalCharges"].dump();
        EXPECT_EQ(sale["additionalCharges"][0]["additionalChargeName"], "Delivery Charge");
        EXPECT_DOUBLE_EQ(sale["additionalCharges"][0]["additionalChargePrice"].get<double>(), 40.0);
        double paid = 0;
        for (const Json& payment : sale["paymentList"]) paid += payment["amount"].get<double>();
        EXPECT_DOUBLE_EQ(paid, shown.total()) << "the payments add up to the sale";
    }
};

}  // namespace

TEST_F(OnlineOrderDispatchTest, AnAggregatorOrderDispatchedBooksItsChargeAndRoundingAndEachUnitsModifiersOnce) {
    OnlineOrdersPage* page = openAssignedOrder();
    OnlineOrderDetailWidget* view = show(page, "OPI-1", "ASSIGNED");
    QStringList quantities, totals;
    for (QLabel* q : view->findChildren<QLabel*>("onlineOrderItemQuantity")) quantities << q->text();
    for (QLabel* t : view->findChildren<QLabel*>("onlineOrderItemTotal")) totals << t->text();
    EXPECT_EQ(quantities, QStringList({QString::fromUtf8("2 × ₹170"), QString::fromUtf8("2 × ₹25")}));
    EXPECT_EQ(totals, QStringList({QString::fromUtf8("₹340"), QString::fromUtf8("₹50")}));
    EXPECT_EQ(view->findChildren<QLabel*>("onlineOrderItemModifier").size(), 1) << "one cheese a unit";
    const zt_core::AmountDetail shown = view->amountDetail();

    dispatchConfirmed(view);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderResult>(page->createOrder()->state()); }, 20000))
        << snackBars().join(" | ").toStdString();
    ASSERT_EQ(sales().size(), 1u);
    const Json sale = sales()[0];
    expectBookedAsShown(sale, shown);
    ASSERT_EQ(sale["productsList"].size(), 2u);
    const Json& paneer = sale["productsList"][0];
    EXPECT_EQ(paneer["productID"], 101);
    EXPECT_EQ(paneer["quantity"], 2.0);
    ASSERT_EQ(paneer["modifiersList"].size(), 1u) << paneer["modifiersList"].dump();
    EXPECT_EQ(paneer["modifiersList"][0]["modifierQuantity"], 2.0) << "two cheeses for two";
    EXPECT_EQ(sale["productsList"][1]["quantity"], 2.0) << "the naan accepted";
    // The success page names the payment mode.
    QWidget* tile = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (tile = scope->findChild<QWidget*>("tilePayment")) != nullptr; }, 20000));
    QStringList texts;
    for (QLabel* label : tile->findChildren<QLabel*>()) texts << label->text();
    texts.removeAll(QStringLiteral("Payment Method"));
    EXPECT_TRUE(texts.join(' ').contains(QStringLiteral("UPI"))) << texts.join('|').toStdString();
}

// With item groups allocated, the naan's two accepted units are picked from
// two batches: three cart lines for the order's two, and the sale still books
// the payable amount shown, the delivery charge and the rounding with it,
// each batch line with its share of the naan.
TEST_F(OnlineOrderDispatchTest, ALineSpreadOverBatchesStillBooksTheOrdersChargeAndRounding) {
    OnlineOrdersPage* page = openAssignedOrder(true);
    OnlineOrderDetailWidget* view = show(page, "OPI-1", "ASSIGNED");
    const zt_core::AmountDetail shown = view->amountDetail();
    dispatchConfirmed(view);
    BatchVariantPage* picker = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        for (BatchVariantPage* p : scope->findChildren<BatchVariantPage*>()) picker = p->isVisible() ? p : picker;
        return picker && picker->findChild<QAbstractButton*>("batchAdd_72");
    }));
    QTest::mouseClick(picker->findChild<QAbstractButton*>("batchAdd_71"), Qt::LeftButton);
    QTest::mouseClick(picker->findChild<QAbstractButton*>("batchAdd_72"), Qt::LeftButton);
    ASSERT_EQ(picker->chosen().size(), 2u);
    QTest::mouseClick(picker->doneButton(), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return std::holds_alternative<CreateOrderResult>(page->createOrder()->state()); }, 20000))
        << snackBars().join(" | ").toStdString();
    ASSERT_EQ(sales().size(), 1u);
    const Json sale = sales()[0];
    expectBookedAsShown(sale, shown);
    ASSERT_EQ(sale["productsList"].size(), 3u) << sale["productsList"].dump();
    double lines = 0;
    for (const Json& line : sale["productsList"]) lines += line["productValue"].get<double>();
    EXPECT_NEAR(lines, 352.5, 0.01) << "the lines' share of the sale, the naan's 52.50 over its two batches";
    EXPECT_EQ(sale["productsList"][1]["batchVariantID"], 71);
    EXPECT_EQ(sale["productsList"][2]["batchVariantID"], 72);
}

TEST_F(OnlineOrderBillTest, TrackOrderOpensTheMarketplaceTrackerWhosePackageCodeAllowsTheInvoice) {
    use<zt_core::AppPreference>()->putInt(QStringLiteral("enableStoreUnicommerceIntegration"), 1);
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderDetailWidget* view = show(page, "OPI-5", "Accepted");
    ASSERT_EQ(actionLabels(view), QStringList({"Create Invoice", "Track Order"}));
    EXPECT_FALSE(action(view, "create_invoice")->isEnabled());
    QTest::mouseClick(action(view, "track_order"), Qt::LeftButton);
    QWidget* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<TrackerInfoDialog*>()) != nullptr; }));
    ASSERT_TRUE(spinUntil([&] { return dialog->findChild<QWidget*>("trackerRow_shippingPackageCode") != nullptr; }));
    EXPECT_EQ(bodiesTo("v1/merchant/3/getOrderTrackerDetails").back()["PINumber"], "OPI-5");
    shoot("online_order_tracker_1280.png");
    QTest::mouseClick(dialog->findChild<QPushButton*>("trackerClose"), Qt::LeftButton);
    // Closed on a record with a package code: the invoice may be made.
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && action(page->detailView(), "create_invoice") &&
                                       action(page->detailView(), "create_invoice")->isEnabled(); }));
}

// An order of which no unit was accepted bills nothing, and says why.
TEST_F(OnlineOrderBillTest, AnOrderWithNothingAcceptedSaysThereIsNothingToBill) {
    OnlineOrdersPage* page = openWebStore();
    OnlineOrderUiModel refused = show(page, "OPI-4")->order();
    for (OnlineOrderItemUi& line : refused.items) {
        line.quantityAccepted = 0;
        line.quantityRejected = line.quantityOrdered;
    }
    EXPECT_TRUE(page->statusRoutine()->billRun()->start(refused));
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QString::fromLatin1(kOnlineOrderNothingToBill)); }));
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    settle(100);
    EXPECT_TRUE(sales().empty());
}

TEST_F(OnlineOrderBillTest, TheLineDialogsStepperStockAndReasonRules) {
    showScope({}, homeStandIn(), 800, 800);
    QWidget* host = scope->findChild<QWidget*>("homeStandIn");
    ASSERT_TRUE(host);
    OnlineOrderItemUi naan;
    naan.productId = 103;
    naan.piSubId = 3;
    naan.sku = 5003;
    naan.productName = QStringLiteral("Butter Naan");
    naan.barcode = QStringLiteral("890100");
    naan.mrp = 40;
    naan.quantityOrdered = 3;
    std::optional<std::vector<OnlineOrderItemUi>> saved;
    std::vector<zt_core::GlobalRemark> reasons = {{1, QStringLiteral("Item out of stock"), QStringLiteral("ORDER_CANCEL")}};
    PartialAcceptDialog::show(host, {{103, -1.0}}, {naan}, [&](std::vector<OnlineOrderItemUi> lines) { saved = lines; },
                              reasons);
    PartialAcceptDialog* dialog = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<PartialAcceptDialog*>()) != nullptr; }));
    settle(50);
    EXPECT_TRUE(dialog->findChild<QLabel*>("lineDialogInventory")->text().endsWith("-1"));
    QPushButton* plus = dialog->findChild<QPushButton*>("partialAcceptPlus");
    QPushButton* minus = dialog->findChild<QPushButton*>("partialAcceptMinus");
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_EQ(dialog->rows()[0].accepted, 3.0);
    for (int i = 0; i < 4; ++i) QTest::mouseClick(minus, Qt::LeftButton);
    EXPECT_EQ(dialog->rows()[0].accepted, 0.0) << "a fourth minus does nothing";
    QTest::mouseClick(plus, Qt::LeftButton);
    // Stock -1 refuses an accepted line and keeps the dialog open.
    QTest::mouseClick(dialog->findChild<QPushButton*>("lineDialogAction"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(
        "There isn't enough stock available for this item. Reject this item to continue."); }));
    EXPECT_FALSE(saved);
    shoot("online_order_partial_accept_stock_800.png");
    expectRowsShownWhole(dialog);
    // Every line removed accepts nothing: that is a rejection, refused here.
    QTest::mouseClick(dialog->findChild<QPushButton*>("partialAcceptDelete"), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>("lineDialogAction"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains(QString::fromLatin1(kOnlineOrderAcceptNothing)); }));
    settle(50);
    EXPECT_FALSE(saved);
    ASSERT_EQ(scope->findChild<PartialAcceptDialog*>(), dialog) << "the dialog stays open";
    QTest::mouseClick(dialog->findChild<QPushButton*>("lineDialogClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<PartialAcceptDialog*>() == nullptr; }));

    // A line refused whole beside one accepted: saved with its reason.
    OnlineOrderItemUi tea = naan;
    tea.productId = 104;
    tea.piSubId = 4;
    tea.productName = QStringLiteral("Masala Tea");
    PartialAcceptDialog::show(host, {{103, -1.0}}, {naan, tea},
                              [&](std::vector<OnlineOrderItemUi> lines) { saved = lines; }, reasons);
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<PartialAcceptDialog*>()) != nullptr; }));
    settle(50);
    QTest::mouseClick(dialog->findChild<QWidget*>("partialAcceptRow_0")->findChild<QPushButton*>("partialAcceptDelete"),
                      Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QPushButton*>("lineDialogAction"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return saved.has_value(); }));
    EXPECT_EQ((*saved)[0].quantityAccepted, 0);
    EXPECT_EQ((*saved)[0].quantityRejected, 3);
    EXPECT_EQ((*saved)[0].rejectionReason, QStringLiteral("Item out of stock"));
    EXPECT_EQ((*saved)[1].quantityAccepted, 3);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<PartialAcceptDialog*>() == nullptr; }));

    // Six lines on a short window: the rows scroll and the Save button stays on the screen.
    scope->resize(800, 420);
    settle(50);
    PartialAcceptDialog::show(host, {}, std::vector<OnlineOrderItemUi>(6, naan), [](std::vector<OnlineOrderItemUi>) {},
                              reasons);
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<PartialAcceptDialog*>()) != nullptr; }));
    settle(50);
    {
        QPushButton* save = dialog->findChild<QPushButton*>("lineDialogAction");
        const QRect onWindow(save->mapTo(scope, QPoint(0, 0)), save->size());
        EXPECT_TRUE(scope->rect().contains(onWindow)) << onWindow.y() << "+" << onWindow.height() << " in "
                                                      << scope->height();
        auto* rows = dialog->findChild<QScrollArea*>(QStringLiteral("lineDialogRows"));
        EXPECT_GT(rows->verticalScrollBar()->maximum(), 0);
        EXPECT_LE(rows->mapTo(scope, QPoint(0, rows->height())).y(), onWindow.y()) << "the rows end above Save";
    }
    shoot("online_order_partial_accept_short_window.png");
    QTest::mouseClick(dialog->findChild<QPushButton*>("lineDialogClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<PartialAcceptDialog*>() == nullptr; }));
    scope->resize(800, 800);
    settle(50);

    // The close icon: no result.
    bool called = false;
    PartialAcceptDialog::show(host, {}, {naan}, [&](std::vector<OnlineOrderItemUi>) { called = true; }, reasons);
    ASSERT_TRUE(spinUntil([&] { return (dialog = scope->findChild<PartialAcceptDialog*>()) != nullptr; }));
    QTest::mouseClick(dialog->findChild<QPushButton*>("lineDialogClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<PartialAcceptDialog*>() == nullptr; }));
    EXPECT_FALSE(called);

    // Rejection: without reasons it refuses; with them every line goes whole with the default.
    std::optional<Json> entries;
    RejectReasonDialog::show(host, {naan}, [&](Json list) { entries = list; }, {});
    RejectReasonDialog* reject = nullptr;
    ASSERT_TRUE(spinUntil([&] { return (reject = scope->findChild<RejectReasonDialog*>()) != nullptr; }));
    settle(50);
    EXPECT_EQ(reject->findChild<ReasonChip*>()->text(), "Select reason");
    EXPECT_EQ(reject->findChild<QLabel*>("lineDialogQuantity")->text(), "Qty: 3");
    shoot("online_order_reject_reasons_800.png");
    QTest::mouseClick(reject->findChild<QPushButton*>("lineDialogAction"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return snackBars().contains("No rejection reasons available"); }));
    EXPECT_FALSE(entries);
    QTest::mouseClick(reject->findChild<QPushButton*>("lineDialogClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return scope->findChild<RejectReasonDialog*>() == nullptr; }));
    RejectReasonDialog::show(host, {naan}, [&](Json list) { entries = list; }, reasons);
    ASSERT_TRUE(spinUntil([&] { return (reject = scope->findChild<RejectReasonDialog*>()) != nullptr; }));
    QTest::mouseClick(reject->findChild<QPushButton*>("lineDialogAction"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return entries.has_value(); }));
    EXPECT_EQ(entries->dump(),
              R"([{"PISubID":3,"productID":103,"sku":"5003","quantityOrdered":3.0,"quantityAccepted":0.0,"quantityRejected":3.0,"rejectReason":"Item out of stock"}])");
}

// OPI-4 paid at the web store by a gift voucher the web store checked, so
// the back office holds it for the order's bill. The sale this till kept
// after a failed save is sent again by Retry and refused because another
// till billed the order: withdrawn, it releases the voucher it redeemed, as
// a sale given up on the billing page does; a release the back office
// refuses is told to the cashier, since the voucher stays blocked.
namespace {

struct WithdrawnVoucherCase {
    const char* what;
    bool releaseRefused;  // the release answered 503
};

class OnlineOrderWithdrawnVoucherTest : public OnlineOrderBillTest,
                                        public ::testing::WithParamInterface<WithdrawnVoucherCase> {
protected:
    static constexpr const char* kVoucher = "GV-ONL-4";
    // OPI-4's detail as the simulator gives it, its payment a voucher.
    void paidByVoucher() {
        const backoffice_sim::Route* route = office->routes().find("POST", QStringLiteral("v1/merchant/3/onlineSinglePIDetail"));
        ASSERT_NE(route, nullptr);
        backoffice_sim::SimRequest request;
        request.method = "POST";
        request.path = QStringLiteral("v1/merchant/3/onlineSinglePIDetail");
        request.body = R"({"proformaInvoiceID":"OPI-4"})";
        const backoffice_sim::SimReply reply = route->handler(request, {QStringLiteral("3")}, office->state());
        Json detail = Json::parse(reply.body.toStdString());
        ASSERT_FALSE(detail["invoice"].empty()) << reply.body.toStdString();
        Json& payment = detail["invoice"][0]["PIPayment"][0];
        payment["paymentType"] = "PAYMENT_VOUCHER";
        payment["transactionID"] = kVoucher;
        payment["partyName"] = "Web store";
        backoffice_sim::Fault answer = backoffice_sim::Fault::answer(
            "POST", QStringLiteral("v1/merchant/*/onlineSinglePIDetail"), 200, QByteArray::fromStdString(detail.dump()));
        answer.bodyHas = "OPI-4";
        office->addFault(answer);
        office->state().blockedVouchers.insert(QString::fromLatin1(kVoucher));
    }
    bool held() const { return office->state().blockedVouchers.count(QString::fromLatin1(kVoucher)) > 0; }
    std::vector<Json> releases() const { return bodiesTo("v1/merchant/*/unblockVoucher"); }
};

}  // namespace

TEST_P(OnlineOrderWithdrawnVoucherTest, ARetryRefusedAsBilledElsewhereReleasesTheWithdrawnSalesVoucher) {
    const WithdrawnVoucherCase& row = GetParam();
    paidByVoucher();
    if (HasFatalFailure()) return;
    const FailedSave failed = invoiceWhileTheBackOfficeFails();
    ASSERT_NE(failed.dialog, nullptr);
    ASSERT_FALSE(failed.orderId.isEmpty());
    OnlineOrdersPage* page = failed.page;
    const auto* kept = std::get_if<CreateOrderError>(&page->createOrder()->state());
    ASSERT_TRUE(kept && kept->order);
    ASSERT_EQ(kept->order->paymentList.size(), 1u);
    EXPECT_EQ(kept->order->paymentList.front().paymentType, QStringLiteral("PAYMENT_VOUCHER"));
    EXPECT_EQ(kept->order->paymentList.front().transactionID, QString::fromLatin1(kVoucher));
    ASSERT_TRUE(held()) << "held for the order's bill";
    // The back office is back; another till billed the order meanwhile.
    office->clearFaults();
    paidByVoucher();
    if (row.releaseRefused) office->addFault(QStringLiteral("POST v1/merchant/*/unblockVoucher=status:503"));
    office->state().orders["OTHER-TERMINAL-1"] = {Json{{"orderID", "OTHER-TERMINAL-1"}, {"PINumber", "OPI-4"}}, {}};
    statusElsewhere("OPI-4", "INVOICED");
    QPushButton* retry = failed.dialog->findChild<QPushButton*>(QStringLiteral("Retry"));
    ASSERT_TRUE(retry);
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return !outboxTask(failed.orderId).has_value(); }, 20000)) << "withdrawn";
    ASSERT_TRUE(spinUntil([&] { return !releases().empty(); }, 20000)) << "no release of the withdrawn sale's voucher";
    for (const Json& release : releases()) EXPECT_EQ(release.value("voucherCode", ""), kVoucher);
    const QString blocked = QStringLiteral("The voucher %1 of the cancelled sale could not be released").arg(kVoucher);
    if (row.releaseRefused) {
        ASSERT_TRUE(spinUntil([&] {
            for (const QString& text : snackBars()) {
                if (text.contains(blocked)) return true;
            }
            return false;
        }, 20000)) << snackBars().join(" | ").toStdString();
        EXPECT_TRUE(held()) << "the back office did not release it";
    } else {
        ASSERT_TRUE(spinUntil([&] { return !held(); }, 20000)) << "free to spend again";
        settle(100);
        for (const QString& text : snackBars()) EXPECT_FALSE(text.contains(blocked)) << text.toStdString();
    }
    EXPECT_EQ(releases().size(), 1u) << "released once";
    ASSERT_TRUE(spinUntil([&] { return !page->statusRoutine()->billRun()->busy(); }));
    office->clearFaults();
    nextStartSends();
    EXPECT_EQ(office->state().orders.size(), 1u) << "the other terminal's sale alone";
}

INSTANTIATE_TEST_SUITE_P(Releases, OnlineOrderWithdrawnVoucherTest,
                         ::testing::Values(WithdrawnVoucherCase{"released", false},
                                           WithdrawnVoucherCase{"releaseRefused", true}),
                         [](const auto& info) { return std::string(info.param.what); });
