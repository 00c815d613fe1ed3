// The store's second till gives back on the card terminal what the first
// till took by card: the sale's card part on the terminal, its cash part
// in cash, and the books of both tills reconciled with the terminal's log.

#include <gtest/gtest.h>

#include "soak_terminals.h"

using namespace rodi_soak;

// By hand: the first till sells by card, then by card and cash; the second
// refunds each whole, the second under a 503 on its post (kept, then sent by
// its next start's flush). The terminal takes two charges and gives two back,
// each sale is refunded once on the back office, by the second till's device,
// with its card part on the card.
TEST_F(SoakTwoTillsTest, TheSecondTillGivesBackOnTheCardTerminalWhatTheFirstTookByCard) {
    Step byCard;
    byCard.index = 1;
    byCard.action = Action::sellByTap;
    byCard.lines = 2;
    byCard.tender = Tender::card;
    Step split = byCard;
    split.index = 2;
    split.pick = 5;
    split.tender = Tender::cardAndCash;
    const SecondStep first{1, SecondAct::refundWhole, PostFault::none, 0, false};
    const SecondStep second{2, SecondAct::refundWhole, PostFault::status503, 1, false};
    const Report report = walkTwoTillsSteps(183, {byCard, split}, {first, second});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 4u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("second till: refunded ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[3].rfind("second till: refunded ", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    // The sales' card parts, then the same amounts given back, each once.
    std::map<std::string, std::int64_t> cardTaken, cardBack;
    for (const Taken& t : report.books.taken) {
        const auto card = t.tenders.find("PAYMENT_CARD");
        if (card == t.tenders.end()) continue;
        (t.kind == Taken::Kind::refund ? cardBack : cardTaken)[t.key] += card->second;
    }
    EXPECT_EQ(cardTaken.size(), 2u) << report.text();
    EXPECT_EQ(cardBack, cardTaken) << report.text();
    EXPECT_EQ(report.books.terminalCharges.size(), 4u) << report.text();
    for (const TerminalCharge& c : report.books.terminalCharges) EXPECT_EQ(c.status, "success") << c.reference;
    for (const auto& [key, amount] : cardTaken) {
        const auto booked = office->state().refunds.find(QString::fromStdString(key));
        ASSERT_NE(booked, office->state().refunds.end()) << key << "\n" << report.text();
        ASSERT_EQ(booked->second.size(), 1u) << key;
        const zt_core::Json& body = booked->second.front().body;
        EXPECT_EQ(body.value("deviceID", std::string()), "1102") << body.dump();
        EXPECT_NE(body.dump().find("PAYMENT_CARD"), std::string::npos) << body.dump();
    }
}

// A card sale the second till refunded whole, asked of it again: the books
// refuse it before the terminal is reached, so the card gets its money back
// once and the back office holds one refund.
TEST_F(SoakTwoTillsTest, ACardSaleRefundedOnceIsNotGivenBackOnTheTerminalAgain) {
    Step byCard;
    byCard.index = 1;
    byCard.action = Action::sellByTap;
    byCard.lines = 2;
    byCard.tender = Tender::card;
    Step cash = byCard;
    cash.index = 2;
    cash.pick = 5;
    cash.tender = Tender::cash;
    const SecondStep whole{1, SecondAct::refundWhole, PostFault::none, 0, false};
    const SecondStep again{2, SecondAct::refundRefunded, PostFault::none, 0, false};
    const Report report = walkTwoTillsSteps(184, {byCard, cash}, {whole, again});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 4u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("second till: refunded ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[3].find("second till: refunded "), std::string::npos) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    // One charge and one give-back on the terminal, one refund booked.
    EXPECT_EQ(report.books.terminalCharges.size(), 2u) << report.text();
    std::size_t refunds = 0;
    for (const auto& [id, booked] : office->state().refunds) refunds += booked.size();
    EXPECT_EQ(refunds, 1u) << report.text();
}
