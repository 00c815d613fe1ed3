// A settled table is told free to the store however its page and the sale's
// answer cross: the order of events that left a paid order running at the
// back office, played on purpose. The sale's post is answered late, and
// meanwhile the table's order leaves the page, as the sale's own booking
// step does when it resets the table before the sale's result is handed on.

#include <gtest/gtest.h>

#include "rodi/app/ui/billing/billing_page.h"
#include "rodi/app/ui/order_success_page/order_success_page.h"
#include "rodi/app/ui/payment/payment_page.h"
#include "rodi/domain/usecases/zeza_rovu/dining_use_cases.h"
#include "soak_table_steps.h"
#include "soak_tables.h"
#include "tools/backoffice_sim/core/realtime_hub.h"
#include "zt_database/daos/order_dao.h"

using namespace rodi_soak;

namespace {

int framesNamed(const backoffice_sim::RealtimeHub& hub, const char* name, std::size_t from) {
    int count = 0;
    const auto& heard = hub.diningFramesHeard();
    for (std::size_t i = from; i < heard.size(); ++i) {
        if (heard[i].value("eventName", std::string()) == name) ++count;
    }
    return count;
}

std::string frameNames(const backoffice_sim::RealtimeHub& hub) {
    std::string out;
    for (const auto& f : hub.diningFramesHeard()) out += f.value("eventName", std::string()) + " ";
    return out;
}

}  // namespace

// Under the old order of things the page took the table's order gone for a
// table freed elsewhere and left before the sale's result, which alone told
// the table free: the back office kept the paid order running there, and
// the cashier got no success page nor receipt. Now the page stays for its
// sale, and the sale tells the table free itself, once.
TEST_F(SoakTablesTest, ATableWhoseOrderLeavesBeforeTheSalesAnswerIsToldFreeOnce) {
    seed_ = 181;
    begin();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(runStep(tableStepOf(1, Action::openTable)).rfind("seated table 1", 0), 0u) << roadTrace();
    ASSERT_EQ(runStep(tableStepOf(2, Action::billTable)), "billed table 1") << roadTrace();
    rodi::BillingPage* billing = openTable(1);
    ASSERT_NE(billing, nullptr) << inFront();
    const QPointer<rodi::BillingPage> page(billing);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page && page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
    }));
    ASSERT_NE(openTableCart(billing), nullptr);
    ASSERT_TRUE(pressCartBar(QStringLiteral("Charge")));
    rodi::PaymentPage* payment = nullptr;
    ASSERT_TRUE(zt_testing::spinUntil([&] { return (payment = shownPayment()) != nullptr; }));
    ASSERT_TRUE(tapTile(QStringLiteral("Cash")));
    // The sale's post is answered 1.2 s late (within the till's 2.5 s receive limit):
    // the table's order goes meanwhile.
    const auto late = backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/order=delay:1200"));
    ASSERT_TRUE(late.has_value());
    office->addFault(late->forNext(1));
    backoffice_sim::RealtimeHub& hub = *office->realtimeHub();
    const std::size_t framesBefore = hub.diningFramesHeard().size();
    const std::size_t bookedBefore = office->state().orders.size();
    QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        return page && std::holds_alternative<rodi::CreateOrderLoading>(page->pageState().holders().createOrder().state());
    })) << "the sale did not start";
    const auto reset = zt_core::CoreDependencyInjection::inject<rodi::ResetTableUseCase>();
    zt_testing::await(reset->call(1));
    EXPECT_FALSE(zt_testing::spinWithin([&] {
        return (page.isNull() || !page->stillShown()) && roadShown<rodi::OrderSuccessPage>() == nullptr;
    }, 1000))
        << "the page left its sale under way; in front: " << inFront();

    EXPECT_TRUE(zt_testing::spinUntil([&] { return roadShown<rodi::OrderSuccessPage>() != nullptr; }, 15000))
        << "the sale's success page; in front: " << inFront();
    EXPECT_EQ(office->state().orders.size(), bookedBefore + 1) << "the sale booked once";
    const backoffice_sim::DiningLedger& ledger = hub.diningLedger(QStringLiteral("3"), QStringLiteral("12"));
    EXPECT_TRUE(zt_testing::spinUntil([&] { return ledger.tableStatus(1) == QLatin1String("OPEN"); }, 10000))
        << "the back office still holds table 1 as " << ledger.tableStatus(1).toStdString() << ": "
        << ledger.tableDetails(1).dump() << "\nheard: " << frameNames(hub);
    // Told once: a second free table would clear what the next guests send.
    EXPECT_FALSE(zt_testing::spinWithin([&] { return framesNamed(hub, "OPEN_TABLE", framesBefore) > 1; }, 1500))
        << frameNames(hub);
    EXPECT_EQ(framesNamed(hub, "OPEN_TABLE", framesBefore), 1) << frameNames(hub);
    const auto orders = zt_core::CoreDependencyInjection::inject<zt_database::OrderDao>();
    EXPECT_TRUE(zt_testing::await(orders->getActiveOrdersByTable(1)).empty());
}
