// A card sale the store's cloud terminal declines, as the simulator runs
// it on loopback: the terminal says so in the shape of an upload still
// open, with its own code. The terminal page ends the attempt at that
// answer and polls no more, the cashier reads the decline, nothing waits
// for the next start, and another tender pays the sale, booked once.

#include <QPointer>

#include <gtest/gtest.h>

#include "card_refund_road.h"

using namespace rodi;

namespace {

struct DeclineCase {
    const char* name;
    const char* outcome;  // how the terminal ends the sale's upload
    int pendingPolls;     // status checks answered "uploaded" first
    const char* said;     // the terminal's words the cashier reads
};

void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }

const DeclineCase kDeclineCases[] = {
    {"declinedAtOnce", "declined", 0, "TXN DECLINED"},
    {"declinedAfterTheCardWasRead", "declined", 2, "TXN DECLINED"},
    {"failed", "failed", 0, "TXN FAILED"},
};

}  // namespace

class RetailRoadCardDeclineTest : public CardRefundRoad, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(RetailRoadCardDeclineTest, ADeclinedCardEndsTheTerminalPageAndAnotherTenderPaysOnce) {
    const DeclineCase& c = GetParam();
    zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()->putBool(QStringLiteral("enable_payment_recovery"),
                                                                               true);
    office->state().terminalScripts.push_back({QString::fromLatin1(c.outcome), c.pendingPolls});
    BillingPage* page = openTill();
    const qint64 id = page->pageState().holders().products().products()->front().id;
    QTest::mouseClick(page->findChild<ProductTile*>(QStringLiteral("productTile_%1").arg(id)), Qt::LeftButton);
    ASSERT_TRUE(zt_testing::spinUntil(
        [page] { return page->pageState().holders().calculateCart().state().amountDetail.total() > 0; }));
    page->proceed();
    const QPointer<ExternalPaymentPage> terminal = rodi_test::startTerminalCard(scope);
    ASSERT_FALSE(terminal.isNull()) << roadTrace();
    auto* payment = roadShown<PaymentPage>();
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 1) << "the started card waits for recovery";

    // The terminal page polls until the decline, then goes.
    ASSERT_TRUE(zt_testing::spinUntil([&] {
        if (timers->pendingCount() > 0) timers->advance(3000);
        return terminal.isNull() || !terminal->isVisible();
    }, 20000)) << roadTrace();
    const std::size_t checks = office->requests("POST", kCloudStatus).size();
    EXPECT_EQ(checks, static_cast<std::size_t>(c.pendingPolls + 1));
    EXPECT_TRUE(snackBars().join(u'|').contains(QString::fromLatin1(c.said))) << roadTrace();
    roadShot(QStringLiteral("card_decline_%1").arg(QString::fromLatin1(c.name)));
    // No poll is left: time passing asks the terminal nothing more.
    for (int tick = 0; tick < 4; ++tick) {
        timers->advance(3000);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(office->requests("POST", kCloudStatus).size(), checks) << "a declined card is still polled";
    // Nothing taken: no tender on the page, nothing for the next start.
    ASSERT_EQ(roadShown<PaymentPage>(), payment) << "the payment page stays for another tender";
    EXPECT_TRUE(payment->tenders().empty());
    EXPECT_EQ(payment->remainingMinor(), zt_core::toMinorUnits(payment->total()));
    EXPECT_EQ(roadCount("SELECT COUNT(*) FROM pending_payment_entity"), 0);
    EXPECT_TRUE(office->state().orders.empty());

    // Cash pays it: one booking, cash alone, under the sale's id.
    roadPayCash(payment);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return office->state().orders.size() == 1u; }, 20000)) << roadTrace();
    const zt_core::Json& booked = office->state().orders.begin()->second.body;
    ASSERT_TRUE(booked.contains("paymentList")) << booked.dump();
    std::vector<std::string> tenders;
    for (const auto& line : booked["paymentList"]) tenders.push_back(line.value("paymentType", std::string()));
    EXPECT_EQ(tenders, std::vector<std::string>{"PAYMENT_CASH"}) << booked["paymentList"].dump();
    EXPECT_EQ(office->requests("POST", kCloudUpload).size(), 1u) << "the declined card is not uploaded again";
    zt_testing::await(zt_core::CoreDependencyInjection::inject<zt_data_source::OutboxQueue>()->flush());
    EXPECT_EQ(office->state().orders.size(), 1u) << "the outbox books nothing more";
}

INSTANTIATE_TEST_SUITE_P(Terminal, RetailRoadCardDeclineTest, ::testing::ValuesIn(kDeclineCases),
                         [](const ::testing::TestParamInfo<DeclineCase>& info) {
                             return std::string(info.param.name);
                         });
