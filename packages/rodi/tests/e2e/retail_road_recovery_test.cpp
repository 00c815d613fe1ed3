// The two faults of the road that sit between the money and the booking:
// a card the terminal took while the till died before it saved the sale,
// and a booking whose answer never reached the till. Each runs on the real
// pages against the simulator on loopback and one database file, and ends
// with the back office holding the sale once.

#include <gtest/gtest.h>

#include "../ui/terminal_card_support.h"
#include "rodi/app/ui/billing/billing_checkout_screen.h"
#include "retail_road_fixture.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/download/sync_steps.h"

using namespace rodi;

class RetailRoadRecoveryTest : public RetailRoadFaultTest {
protected:
    void SetUp() override {
        RetailRoadFaultTest::SetUp();
        // The store's card terminal as the download stores it.
        zt_testing::await(locate<zt_sync::SyncPaymentConfig>()->call());
        zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(
            QStringLiteral("enable_payment_recovery"), true);
    }
    QString shownText(const char* name) const {
        for (QLabel* label : scope->findChildren<QLabel*>(QString::fromLatin1(name))) {
            if (label->isVisible()) return label->text();
        }
        return QStringLiteral("<none>");
    }
    // Lets the loopback calls answer, stepping each due wait of the screens,
    // until the recovery dialog shows the title.
    bool recoveryReaches(const QString& title, int limitMs = 20000) {
        return zt_testing::spinUntil([&] {
            if (timers->pendingCount() > 0) timers->advance(3000);
            return shownText("recoveryTitle") == title;
        }, limitMs);
    }

    std::shared_ptr<zt_widgets::testing::ManualUiTimers> timers = std::make_shared<zt_widgets::testing::ManualUiTimers>();
};

// The customer's card is approved on the terminal, and the till dies before
// its next status poll: no page, no state holder is left, only the file. At
// the next start billing finds the payment, the terminal confirms it, and
// the cashier's confirmation books the sale once under the id it was parked
// with.
TEST_F(RetailRoadRecoveryTest, ACardApprovedWhileTheTillDiedIsRecoveredAtTheNextStartAndBookedOnce) {
    zt_widgets::setUiTimersForTesting(timers);
    office->state().terminalScripts.push_back({QStringLiteral("approved"), 0});
    BillingPage* page = openTill();
    const qint64 id = page->pageState().holders().products().products()->front().id;
    QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil(
        [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    const double total = page->pageState().holders().calculateCart().state().amountDetail.total();
    page->proceed();
    ASSERT_NE(rodi_test::startTerminalCard(scope), nullptr) << roadTrace();
    const QString orderId = page->pageState().holders().cart().orderId.value_or(QString());
    ASSERT_FALSE(orderId.isEmpty()) << "the sale is parked before the card is taken";
    roadShot("fault_kill_card_waiting");

    // Killed: every page and holder goes, nothing more is said to the file.
    closeRoot();
    QCoreApplication::processEvents();
    EXPECT_TRUE(office->state().orders.empty());
    EXPECT_EQ(roadCount(QStringLiteral("SELECT COUNT(*) FROM order_entity WHERE order_i_d = '%1' AND payment_status = 'Pending'")
                            .arg(orderId).toStdString()), 1);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 1);

    // The next start, on the same file: billing offers the payment and asks
    // the terminal how it ended.
    const auto statusChecks = [&] {
        return office->requests("POST", QStringLiteral("terminal/API/CloudBasedIntegration/V1/GetCloudBasedTxnStatus")).size();
    };
    EXPECT_EQ(statusChecks(), 0u) << "the till died before it heard of the approval";
    BillingPage* next = openTill();
    ASSERT_TRUE(recoveryReaches(QStringLiteral("Payment Verified")))
        << shownText("recoveryTitle").toStdString() << " / " << shownText("recoveryMessage").toStdString();
    EXPECT_GE(statusChecks(), 1u);
    EXPECT_TRUE(shownText("recoveryIds").contains(orderId)) << shownText("recoveryIds").toStdString();
    roadShot("fault_kill_recovered");
    roadClick("recoveryConfirm");
    ASSERT_TRUE(recoveryReaches(QStringLiteral("Order Finalized"))) << shownText("recoveryMessage").toStdString();
    roadShot("fault_kill_booked");
    roadClick("recoveryOk");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !next->checkout().isRecoveryDialogOpen(); })) << roadTrace();

    // Booked once, paid, under the parked id and for the parked total.
    ASSERT_EQ(office->state().orders.size(), 1u);
    ASSERT_EQ(office->state().orders.count(orderId), 1u);
    const zt_core::Json& stored = office->state().orders.at(orderId).body;
    EXPECT_EQ(stored.value("paymentStatus", std::string()), "Paid");
    EXPECT_EQ(zt_core::toMinorUnits(stored.value("grossBill", 0.0)), zt_core::toMinorUnits(total));
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u);
    // The file: the one order, paid; no payment left to settle, no task to send.
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM order_entity"), 1);
    EXPECT_EQ(roadCount(QStringLiteral("SELECT COUNT(*) FROM order_entity WHERE order_i_d = '%1' AND payment_status = 'Paid'")
                            .arg(orderId).toStdString()), 1);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    EXPECT_EQ(next->pageState().holders().cart().itemState(), nullptr) << "the till starts a new sale";

    // A third start finds nothing to recover.
    closeRoot();
    BillingPage* third = openTill();
    settle(500);
    EXPECT_FALSE(third->checkout().isRecoveryDialogOpen());
    EXPECT_EQ(office->state().orders.size(), 1u);
}

// The back office books the sale but its answer comes after the till gave
// up. The till finds the booking before it calls the sale failed, shows it
// saved and prints it; nothing is left to send and the back office, which
// refuses a known order id as the order service does, holds it once.
TEST_F(RetailRoadRecoveryTest, APostAnsweredTooLateIsFoundBookedAndBookedOnce) {
    office->state().rejectKnownOrderIds = true;
    // One client for every look-up of the back office, the order post's among
    // them, that stops waiting after two seconds.
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<RoadReceiveLimit>(2000));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
    office->addFault(QStringLiteral("POST v1/merchant/*/order=commit-timeout:5000"));
    BillingPage* page = openTill();
    sellForCash(page);
    ASSERT_TRUE(roadWaitSaved(page->pageState().holders().createOrder()))
        << roadSaveFailure(page->pageState().holders().createOrder());
    ASSERT_NE(roadWaitFor<OrderSuccessPage>(), nullptr) << roadTrace();
    EXPECT_EQ(roadShown<OrderCreationErrorDialog>(), nullptr) << "no failure shown for a booked sale";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return roadPrintedText().contains("Tax Invoice"); }, 15000))
        << roadPrintedText().toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return printer->closedCount() == static_cast<int>(printer->connections().size()); }));
    roadShot("fault_late_answer");
    EXPECT_GE(office->requests("POST", QStringLiteral("v1/merchant/*/orderDetail")).size(), 1u)
        << "the till gave up on the answer and looked the sale up: " << [&] {
               QStringList seen;
               for (const auto& r : office->requests()) seen << QString::fromLatin1(r.method) + QLatin1Char(' ') + r.path;
               return seen.join(QStringLiteral(", ")).toStdString();
           }();
    // The late answer arrives meanwhile; the outbox, flushed, sends nothing.
    settle(4000);
    EXPECT_EQ(office->state().orders.size(), 1u) << "booked once";
    EXPECT_EQ(office->requests("POST", QStringLiteral("v1/merchant/*/order")).size(), 1u);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM sync_outbox_entity WHERE is_synced = 0"), 0);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM order_entity"), 0) << "a paid sale keeps no local copy";
}
