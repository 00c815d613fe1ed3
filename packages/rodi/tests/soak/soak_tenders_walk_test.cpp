// The soak's card steps on the real pages: a card alone and a card split
// with cash on the simulator's terminal, one of them under a failed post,
// then the card sale refunded back to the card; the terminal's log, the
// bookings, the outbox and the stock of each document agree after.

#include <gtest/gtest.h>

#include "soak_walk.h"

using namespace rodi_soak;

TEST_F(SoakWalkTest, CardSalesAndACardRefundReconcileWithTheTerminalsLog) {
    Step byCard;
    byCard.index = 1;
    byCard.action = Action::sellByTap;
    byCard.tender = Tender::card;
    byCard.lines = 2;
    Step split = byCard;
    split.index = 2;
    split.tender = Tender::cardAndCash;
    split.lines = 1;
    split.pick = 5;
    split.fault = PostFault::status503;  // kept for the outbox, booked at the flush
    Step refund;
    refund.index = 3;
    refund.action = Action::refundSale;  // the only booked sale: the card one
    const Report report = walkSteps(180, {byCard, split, refund});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 3u);
    EXPECT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("failed", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[2].rfind("refunded ", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    // Three approved uploads: the two card parts taken and the one given back.
    int approved = 0;
    for (const TerminalCharge& c : report.books.terminalCharges) approved += c.status == "success";
    EXPECT_EQ(approved, 3) << report.text();
    // Every sale carries its lines, and both are booked with them.
    ASSERT_GE(report.books.taken.size(), 3u);
    for (const Taken& t : report.books.taken) EXPECT_FALSE(t.lines.empty()) << t.key;
    EXPECT_EQ(report.books.bookedOrders.size(), 2u) << report.text();
}
