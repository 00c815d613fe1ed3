// The soak's credit notes and gift vouchers: their books over records
// written by hand, and a walk on the real pages against the simulator that
// redeems vouchers, one code twice, one under a failed post.

#include <gtest/gtest.h>

#include <functional>

#include "soak_walk.h"

using namespace rodi_soak;

namespace {

std::string redemptionLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

Step redeeming(int index, Action action, Tender tender, PostFault fault = PostFault::none, std::uint32_t pick = 0) {
    Step s;
    s.index = index;
    s.action = action;
    s.tender = tender;
    s.fault = fault;
    s.pick = pick;
    return s;
}

}  // namespace

// Each row one way a note or a voucher can be spent twice, past its balance
// or without the back office's hold; the clean rows find nothing.
TEST(SoakRedemptionBooksTest, EachNoteAndVoucherPaysForOneSaleWithinWhatTheBackOfficeHolds) {
    using Json = zt_core::Json;
    const auto sold = [](Books& b, const char* order, Json payment, bool kept = false) {
        Taken t;
        t.step = static_cast<int>(b.taken.size()) + 1;
        t.key = order;
        t.tenders = {{payment.value("paymentType", std::string()), static_cast<std::int64_t>(payment.value("amount", 0.0) * 100)}};
        b.taken.push_back(t);
        const Json order_{{"orderID", order}, {"paymentList", Json::array({payment})}};
        if (kept) b.tasks.push_back({"order", order, false, "", Json{{"request", order_}}});
        else b.bookedOrders[order] = order_;
    };
    const auto note = [](std::int64_t id, double amount) {
        return Json{{"paymentType", "PAYMENT_CREDIT_NOTE"}, {"amount", amount}, {"creditNoteID", id}};
    };
    const auto voucher = [](const char* code, double amount) {
        return Json{{"paymentType", "PAYMENT_VOUCHER"}, {"amount", amount}, {"transactionID", code}};
    };
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;  // null: nothing found
    };
    const std::vector<Case> cases{
        {"one note and one voucher, each once", [&](Books& b) {
             sold(b, "O1", note(11, 40.0));
             sold(b, "O2", voucher("GV-1001", 25.0));
         }, nullptr},
        {"a note spent whole to its balance, the sale kept for the outbox", [&](Books& b) {
             sold(b, "O1", note(11, 120.0), /*kept=*/true);
         }, nullptr},
        {"one note on two booked sales", [&](Books& b) {
             sold(b, "O1", note(11, 10.0));
             sold(b, "O2", note(11, 10.0));
         }, "a credit note paid for two sales"},
        {"one note on a booked sale and a kept one", [&](Books& b) {
             sold(b, "O1", note(11, 10.0));
             sold(b, "O2", note(11, 10.0), /*kept=*/true);
         }, "a credit note paid for two sales"},
        {"a note past its balance", [&](Books& b) { sold(b, "O1", note(11, 120.01)); },
         "a credit note paid more than its balance"},
        {"a note the back office never gave", [&](Books& b) { sold(b, "O1", note(77, 1.0)); },
         "a credit note the back office does not hold"},
        {"one voucher on two sales", [&](Books& b) {
             sold(b, "O1", voucher("GV-1001", 5.0));
             sold(b, "O2", voucher("GV-1001", 5.0), /*kept=*/true);
         }, "a voucher paid for two sales"},
        {"a voucher the back office's check never held", [&](Books& b) { sold(b, "O1", voucher("GV-9999", 5.0)); },
         "a voucher the back office does not hold"},
        {"a withdrawn sale's voucher is not spent", [&](Books& b) {
             sold(b, "O1", voucher("GV-1001", 5.0));
             sold(b, "O2", voucher("GV-1001", 5.0));
             b.bookedOrders.erase("O2");
             b.taken[1].withdrawn = true;
         }, nullptr},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 12;
        books.redemptionsRead = true;
        books.noteBalances = {{11, 12000}, {12, 5000}};
        books.heldVouchers = {"GV-1001", "GV-1002"};
        c.make(books);
        const auto found = books.redemptionViolations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << redemptionLines(found);
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos && v.find("seed 12") != std::string::npos;
        })) << c.name << "\n" << redemptionLines(found);
    }
}

// Gift vouchers on the real pages: one code redeemed, tried again on the
// next sale and refused by the back office's check (nothing taken), a second
// code double tapped, a third under a 503 kept for the outbox and sent at the
// flush; each booked once with its voucher part, a credit note's sale beside
// them. The books hold each code spent once and the tenders to the cent.
TEST_F(SoakWalkTest, SalesPaidByVouchersAreEachBookedOnceAndACodeRedeemedIsRefused) {
    Step doubled = redeeming(3, Action::sellByTap, Tender::voucher, PostFault::none, 1);
    doubled.interruption = Interruption::doubleTap;
    const Report report = walkSteps(195, {redeeming(1, Action::sellByTap, Tender::voucher),
                                          redeeming(2, Action::sellByScan, Tender::voucher),
                                          doubled,
                                          redeeming(4, Action::sellByTap, Tender::voucher, PostFault::status503, 2),
                                          redeeming(5, Action::sellByTap, Tender::creditNote, PostFault::answerLost, 1)});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 5u);
    EXPECT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[1], "skipped: voucher GV-1001 was not taken") << report.text();
    EXPECT_EQ(report.outcomes[2].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[3].rfind("failed", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    std::map<std::string, int> codes;
    int notes = 0;
    for (const auto& [id, body] : report.books.bookedOrders) {
        for (const auto& p : body["paymentList"]) {
            if (p.value("paymentType", std::string()) == "PAYMENT_VOUCHER") ++codes[p.value("transactionID", std::string())];
            notes += p.value("paymentType", std::string()) == "PAYMENT_CREDIT_NOTE";
        }
    }
    EXPECT_EQ(codes, (std::map<std::string, int>{{"GV-1001", 1}, {"GV-1002", 1}, {"GV-1003", 1}})) << report.text();
    EXPECT_EQ(notes, 1) << report.text();
    EXPECT_EQ(report.books.bookedOrders.size(), 4u) << report.text();
}
