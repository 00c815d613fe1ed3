// The online-order status actions on the online orders page: the buttons a
// shown order offers, the changes they send to the simulator on loopback,
// the kitchen ticket of an aggregator order on a loopback printer, and the
// page's answer to a change.

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "rodi/app/ui/orders/online_orders/online_order_detail_widget.h"
#include "rodi/app/ui/orders/online_orders/online_order_status_routine.h"
#include "rodi/app/ui/orders/online_orders/online_orders_list_panel.h"
#include "rodi/app/ui/orders/online_orders/online_orders_page.h"
#include "rodi/app/ui/remarks/remark_selection_bottom_sheet.h"
#include "rodi/domain/orders/online_order_detail_cubit.h"
#include "rodi/domain/orders/online_order_status_cubit.h"
#include "rodi/domain/orders/online_orders_cubit.h"
#include "rodi/domain/usecases/devices/printer_use_cases.h"
#include "rodi/domain/usecases/online_orders/online_order_use_cases.h"
#include "tools/backoffice_sim/printer/loopback_printer.h"
#include "use_cases_fixture.h"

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
    int tickets() const { return static_cast<int>(kitchen->connections().size()); }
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
    EXPECT_EQ(tickets(), 0) << "no ticket for a refused acknowledgement";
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
    // The bill itself is not built yet: the cashier is told, nothing is sent.
    const size_t sent = bodiesTo(route).size();
    QTest::mouseClick(action(view, "create_invoice"), Qt::LeftButton);
    settle(100);
    EXPECT_EQ(bodiesTo(route).size(), sent);
    EXPECT_TRUE(office->requests("POST", "v1/merchant/*/order").empty());
    shoot("online_order_actions_web_store_accepted_1280.png");
}

TEST_F(OnlineOrderStatusActionsTest, CancellingWithARemarkSendsCancelledWithTheRemarkAsItsMessage) {
    sql("INSERT INTO global_remark_entity (id, remarkType, remarkTypeVal, remark, refundSecurity, isActive) "
        "VALUES (7, 'URBANPIPER_CANCEL', 'URBANPIPER_CANCEL', 'Kitchen closed', 0, 1)");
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
    ASSERT_TRUE(spinUntil([&] { return page->detailView() && page->detailView()->order().status == "Food Ready"; }));
}
