// Gift vouchers and credit notes inside the kill lives: the plan's own draws
// of them leave every other draw of a seed as it was; the books find a
// voucher the back office still holds for no sale; and a walk whose lives
// pay by a credit note and a voucher, each killed under its post, books each
// redemption once.

#include <gtest/gtest.h>

#include "soak_walk.h"

using namespace rodi_soak;

namespace {

std::string tenderOf(const std::string& line) {
    const auto at = line.find(" tender=");
    return line.substr(at + 8, line.find(' ', at + 8) - at - 8);
}

std::string withoutTender(std::string line) {
    const auto at = line.find(" tender=");
    line.erase(at, line.find(' ', at + 1) == std::string::npos ? std::string::npos : line.find(' ', at + 1) - at);
    return line;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

// With and without the accounts: only a sale by tap or scan that would have
// gone in cash or by card changes, and only its tender; both kinds are drawn.
TEST(SoakPlanTest, RedemptionsLeaveEverySeedsOtherDrawsAsTheyAre) {
    for (const bool accounts : {false, true}) {
        for (const std::uint32_t seed : {1u, 2u, 178u, 1207u}) {
            const auto plain = draw(seed, 300, /*kills=*/true, accounts);
            const auto redeeming = draw(seed, 300, /*kills=*/true, accounts, /*tables=*/false, /*redemptions=*/true);
            std::map<Tender, int> drawn;
            for (std::size_t i = 0; i < plain.size(); ++i) {
                const Step& was = plain[i];
                const Step& now = redeeming[i];
                EXPECT_EQ(withoutTender(now.line()), withoutTender(was.line())) << seed << " " << accounts;
                if (now.tender == was.tender) continue;
                ++drawn[now.tender];
                EXPECT_TRUE(now.tender == Tender::voucher || now.tender == Tender::creditNote) << now.line();
                EXPECT_TRUE(was.action == Action::sellByTap || was.action == Action::sellByScan) << now.line();
                EXPECT_TRUE(was.tender == Tender::cash || was.tender == Tender::card || was.tender == Tender::cardAndCash)
                    << was.line();
            }
            EXPECT_GT(drawn[Tender::voucher], 0) << seed << " " << accounts;
            EXPECT_GT(drawn[Tender::creditNote], 0) << seed << " " << accounts;
            EXPECT_EQ(tenderOf(redeeming.front().line()), toString(redeeming.front().tender));
        }
    }
}

// Each row one way a voucher the walk typed can end: spent by a booked or a
// kept sale, released, or held by the back office for nothing.
TEST(SoakRedemptionBooksTest, AVoucherTheBackOfficeStillHoldsIsSpentByABookedOrKeptSale) {
    using Json = zt_core::Json;
    const auto order = [](const char* id, const char* code) {
        return Json{{"orderID", id},
                    {"paymentList", Json::array({{{"paymentType", "PAYMENT_VOUCHER"}, {"amount", 5.0}, {"transactionID", code}}})}};
    };
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        bool found;
    };
    const std::vector<Case> cases{
        {"held and booked", [&](Books& b) { b.bookedOrders["O1"] = order("O1", "GV-1001"); }, false},
        {"held and kept for the outbox",
         [&](Books& b) { b.tasks = {{"create_order", "O1", false, "503", Json{{"request", order("O1", "GV-1001")}}}}; }, false},
        {"released by the withdrawn sale", [](Books& b) { b.heldVouchers.clear(); }, false},
        {"held, its sale withdrawn and never booked", [](Books&) {}, true},
        {"held, only a sent task names it",
         [&](Books& b) { b.tasks = {{"create_order", "O1", true, "", Json{{"request", order("O1", "GV-1001")}}}}; }, true},
        {"held, another code booked", [&](Books& b) { b.bookedOrders["O2"] = order("O2", "GV-1002"); }, true},
        {"held but never typed by the walk", [](Books& b) { b.vouchersTried.clear(); }, false},
        {"typed twice, refused the second time, booked once", [&](Books& b) {
             b.vouchersTried.push_back({4, "GV-1001"});
             b.bookedOrders["O1"] = order("O1", "GV-1001");
         }, false},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 31;
        books.redemptionsRead = true;
        books.heldVouchers = {"GV-1001"};
        books.vouchersTried = {{3, "GV-1001"}};
        c.make(books);
        const auto found = books.heldVoucherViolations();
        if (!c.found) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << listed(found);
            continue;
        }
        ASSERT_EQ(found.size(), 1u) << c.name << "\n" << listed(found);
        EXPECT_EQ(found[0].rfind("seed 31 step 3: a voucher is held with no sale booked or kept for it", 0), 0u) << found[0];
        // Read with the rest of the books, it is said there too.
        const auto all = books.violations();
        EXPECT_NE(std::find(all.begin(), all.end(), found[0]), all.end()) << c.name;
    }
}

// One voucher spent on two sales, whichever way a kill or a lost answer left
// them: the books say so, as a code spent twice or as the booking that no
// payment taken accounts for; never hidden behind the held code's one
// booking.
TEST(SoakRedemptionBooksTest, OneVoucherOnTwoSalesIsSaidHoweverTheSecondWasLeft) {
    using Json = zt_core::Json;
    const auto order = [](const char* id) {
        return Json{{"orderID", id},
                    {"paymentList", Json::array({{{"paymentType", "PAYMENT_VOUCHER"}, {"amount", 5.0}, {"transactionID", "GV-1001"}}})}};
    };
    const auto sale = [](int step, const char* key, bool withdrawn = false) {
        Taken t;
        t.step = step;
        t.key = key;
        t.tenders = {{"PAYMENT_VOUCHER", 500}};
        t.withdrawn = withdrawn;
        return t;
    };
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"one booked, the other killed under its post and kept", [&](Books& b) {
             b.taken = {sale(3, "O1"), sale(6, "O2")};
             b.bookedOrders = {{"O1", order("O1")}};
             b.tasks = {{"create_order", "O2", false, "", Json{{"request", order("O2")}}}};
         }, "step 6: a voucher paid for two sales"},
        {"both booked, the second after its till started again", [&](Books& b) {
             b.taken = {sale(3, "O1"), sale(6, "O2")};
             b.bookedOrders = {{"O1", order("O1")}, {"O2", order("O2")}};
         }, "step 6: a voucher paid for two sales"},
        {"the first withdrawn at the counter yet booked, the second booked", [&](Books& b) {
             b.taken = {sale(3, "O1", /*withdrawn=*/true), sale(6, "O2")};
             b.bookedOrders = {{"O1", order("O1")}, {"O2", order("O2")}};
         }, "step 3: a withdrawn sale was booked"},
        {"the second booked under an id no payment was taken for", [&](Books& b) {
             b.taken = {sale(3, "O1")};
             b.bookedOrders = {{"O1", order("O1")}, {"O1-again", order("O1-again")}};
         }, "an order was booked that the till took no payment for"},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 37;
        books.redemptionsRead = true;
        books.heldVouchers = {"GV-1001"};
        books.vouchersTried = {{3, "GV-1001"}, {6, "GV-1001"}};
        c.make(books);
        const auto found = books.violations();
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.rfind("seed 37 ", 0) == 0 && v.find(c.expected) != std::string::npos;
        })) << c.name << "\n" << listed(found);
    }
}

// Seed 1207's lives: killed at rest after a cash sale, then a sale paid by a
// credit note killed with its post booked and unanswered, then one paid by a
// voucher killed with its post unseen; each next life starts on the files
// and its outbox posts what the kill cut off.
TEST_F(SoakWalkTest, LivesPayByCreditNotesAndVouchersAndEachRedemptionIsBookedOnce) {
    constexpr std::uint32_t kSeed = 1207;
    constexpr int kSteps = 6;
    redemptions_ = true;
    const Report report = walkLives(kSeed, kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    std::vector<std::string> planned;
    for (const Step& s : draw(kSeed, kSteps, /*kills=*/true, false, false, /*redemptions=*/true)) planned.push_back(s.line());
    EXPECT_EQ(report.steps, planned) << "the lives log the plan's steps in order";
    EXPECT_EQ(report.kills, 3) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    // What the lives took by note and by voucher, each killed under its post.
    std::map<std::string, int> takenBy;
    for (const Taken& t : report.books.taken) {
        for (const auto& [tender, amount] : t.tenders) {
            if (amount > 0 && !t.withdrawn) ++takenBy[tender];
        }
    }
    EXPECT_EQ(takenBy["PAYMENT_CREDIT_NOTE"], 1) << report.text();
    EXPECT_EQ(takenBy["PAYMENT_VOUCHER"], 1) << report.text();
    // Booked once each, the voucher's code held for the sale that spent it.
    std::map<std::string, int> booked;
    std::string code;
    for (const auto& [id, body] : report.books.bookedOrders) {
        for (const auto& p : body["paymentList"]) {
            const std::string type = p.value("paymentType", std::string());
            ++booked[type];
            if (type == "PAYMENT_VOUCHER") code = p.value("transactionID", std::string());
        }
    }
    EXPECT_EQ(booked["PAYMENT_CREDIT_NOTE"], 1) << report.text();
    EXPECT_EQ(booked["PAYMENT_VOUCHER"], 1) << report.text();
    EXPECT_EQ(report.books.heldVouchers, std::vector<std::string>{code}) << report.text();
    ASSERT_EQ(report.books.vouchersTried.size(), 1u) << report.text();
    EXPECT_EQ(report.books.vouchersTried[0].code, code);
    EXPECT_EQ(report.books.vouchersTried[0].step, 5);
}

// A sale paid in part by a gift voucher or a credit note, then refunded:
// its cash part goes back in cash and the rest by the same tender's tile
// (the page gives no more in cash than the sale took in cash), booked once.
struct RedeemedRefund {
    Tender tender;
    std::uint32_t pick;
    const char* back;  // the redeemed part's tender as given back
};

void PrintTo(const RedeemedRefund& c, std::ostream* out) { *out << toString(c.tender); }

class SoakRedeemedRefundTest : public SoakWalkTest, public ::testing::WithParamInterface<RedeemedRefund> {};

TEST_P(SoakRedeemedRefundTest, EachPartGoesBackTheWayItCameAndTheRefundIsBooked) {
    Step sell;
    sell.index = 1;
    sell.action = Action::sellByScan;
    sell.lines = 3;
    sell.pick = GetParam().pick;
    sell.tender = GetParam().tender;
    Step refund;
    refund.index = 2;
    refund.action = Action::refundSale;
    refund.lines = 1;
    const Report report = walkSteps(181, {sell, refund});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    ASSERT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("refunded ", 0), 0u) << report.text();
    EXPECT_NE(report.outcomes[1].find(": booked"), std::string::npos) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    ASSERT_EQ(report.books.taken.size(), 2u) << report.text();
    const Taken& sold = report.books.taken[0];
    const Taken& back = report.books.taken[1];
    EXPECT_EQ(back.tenders, sold.tenders) << "each part goes back the way it came\n" << report.text();
    EXPECT_GT(back.tenders.count(GetParam().back), 0u) << report.text();
}

INSTANTIATE_TEST_SUITE_P(Tenders, SoakRedeemedRefundTest,
                         ::testing::Values(RedeemedRefund{Tender::voucher, 1703301249u, "PAYMENT_VOUCHER"},
                                           RedeemedRefund{Tender::creditNote, 1u, "PAYMENT_CREDIT_NOTE"}));

// A customer whose every note the walk has spent: the step is skipped as
// soon as the back office's list is drawn, not after the wait's whole guard
// (a minute a step, most of a long soak's time where such steps are drawn).
TEST_F(SoakWalkTest, ACustomerWithEveryNoteSpentIsSkippedOnceTheListIsDrawn) {
    std::vector<Step> steps;
    for (int i = 1; i <= 2; ++i) {
        Step sell;
        sell.index = i;
        sell.action = Action::sellByScan;
        sell.lines = 1;
        sell.pick = 1;  // the note holder with one note
        sell.tender = Tender::creditNote;
        steps.push_back(sell);
    }
    ::testing::internal::CaptureStderr();
    const Report report = walkSteps(182, steps);
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    EXPECT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[1], "skipped: the customer has no credit note left") << report.text();
    EXPECT_EQ(said.find("ms guard"), std::string::npos) << "a wait ran out its guard\n" << said.substr(said.find("ms guard") - 200, 600);
    EXPECT_TRUE(report.violations.empty()) << report.text();
}
