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

// A one-line refund of a two-line cash sale: only that line's money goes
// back, and the refund booked moves back that line's stock alone.
TEST_F(SoakWalkTest, AOneLineRefundGivesBackThatLineAndMovesItsStockAlone) {
    Step sale;
    sale.index = 1;
    sale.action = Action::sellByTap;
    sale.lines = 2;
    sale.pick = 1;
    Step refund;
    refund.index = 2;
    refund.action = Action::refundSale;
    refund.lines = 1;
    const Report report = walkSteps(181, {sale, refund});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    ASSERT_EQ(report.outcomes[1].rfind("refunded one line of ", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    ASSERT_EQ(report.books.taken.size(), 2u);
    const Taken& sold = report.books.taken[0];
    const Taken& back = report.books.taken[1];
    ASSERT_EQ(sold.lines.size(), 2u) << report.text();
    ASSERT_EQ(back.lines.size(), 1u) << report.text();
    EXPECT_EQ(back.lines.begin()->second, sold.lines.at(back.lines.begin()->first)) << "the whole line goes back";
    EXPECT_GT(back.total(), 0);
    EXPECT_LT(back.total(), sold.total()) << "one line of two gives back part of the sale";
    const auto booked = report.books.bookedRefunds.find(sold.key);
    ASSERT_NE(booked, report.books.bookedRefunds.end()) << report.text();
    ASSERT_EQ(booked->second.size(), 1u);
    int linesBack = 0;
    for (const auto& line : booked->second.front()["refundsList"]) linesBack += line.value("voidQuantity", 0.0) > 0;
    EXPECT_EQ(linesBack, 1) << booked->second.front().dump();
}
