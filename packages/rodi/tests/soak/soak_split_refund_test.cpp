// The refund of a sale split between the card and cash, on the real pages
// and the simulator's terminal: the card part goes back to the card once,
// the cash part in cash, and the terminal's log holds the sale's card part
// and its one refund beside the bookings.

#include <gtest/gtest.h>

#include "soak_walk.h"

using namespace rodi_soak;

TEST_F(SoakWalkTest, ASplitCardAndCashSaleIsRefundedToTheCardOnceAndTheRestInCash) {
    {
        Step split;
        split.index = 1;
        split.action = Action::sellByTap;
        split.tender = Tender::cardAndCash;
        split.lines = 2;
        split.pick = 3;
        Step refund;
        refund.index = 2;
        refund.action = Action::refundSale;
        // A one-line step still gives a sale with a card part back whole.
        refund.lines = 1;
        const Report report = walkSteps(182, {split, refund});
        ASSERT_FALSE(HasFatalFailure());
        std::printf("%s", report.text().c_str());
        ASSERT_EQ(report.outcomes.size(), 2u);
        EXPECT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
        EXPECT_EQ(report.outcomes[1].rfind("refunded ", 0), 0u) << report.text();
        EXPECT_TRUE(report.violations.empty()) << report.text();
        // Two uploads, both approved: the sale's card part and its refund.
        ASSERT_EQ(report.books.terminalCharges.size(), 2u) << report.text();
        for (const TerminalCharge& c : report.books.terminalCharges) EXPECT_EQ(c.status, "success") << c.reference;
        EXPECT_EQ(report.books.terminalCharges[0].amount, report.books.terminalCharges[1].amount)
            << "the card gets back what it paid";
        // The refund booked once, by both tenders.
        ASSERT_EQ(report.books.bookedRefunds.size(), 1u) << report.text();
        const auto& booked = report.books.bookedRefunds.begin()->second;
        ASSERT_EQ(booked.size(), 1u);
        std::set<std::string> tenders;
        for (const auto& p : booked.front().value("refundPayments", zt_core::Json::array())) {
            tenders.insert(p.value("paymentType", std::string()));
        }
        EXPECT_EQ(tenders, (std::set<std::string>{"PAYMENT_CARD", "PAYMENT_CASH"})) << booked.front().dump();
    }
}
