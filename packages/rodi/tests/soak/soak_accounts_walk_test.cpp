// The soak's steps on the customers' accounts: the plan that draws them,
// their books over records written by hand, and walks on the real pages
// against the simulator, clean and under the faults each post can meet.

#include <gtest/gtest.h>

#include <functional>

#include "soak_walk.h"

using namespace rodi_soak;

namespace {

std::string joinedText(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

Step stepOf(int index, Action action, Tender tender = Tender::cash, PostFault fault = PostFault::none,
            std::uint32_t pick = 0) {
    Step s;
    s.index = index;
    s.action = action;
    s.tender = tender;
    s.fault = fault;
    s.pick = pick;
    return s;
}

}  // namespace

// The accounts come from draws of their own laid over a step's: without
// them a seed walks what it always walked, with them only a step's action
// or tender differs, and over a long walk each of theirs is drawn.
TEST(SoakAccountsPlanTest, AccountsLayOverTheSeedsStepsAndEachIsDrawn) {
    for (const std::uint32_t seed : {1u, 2u, 5u, 178u}) {
        const auto plain = draw(seed, 300);
        const auto withAccounts = draw(seed, 300, /*kills=*/false, /*accounts=*/true);
        EXPECT_EQ(withAccounts.size(), plain.size());
        std::set<std::string> seen;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            Step laid = withAccounts[i];
            seen.insert(toString(laid.action));
            seen.insert(toString(laid.tender));
            // Put back what the accounts changed: the rest is the plain step.
            if (laid.action == Action::settleCredit || laid.action == Action::topUpBalance ||
                laid.action == Action::billOnlineOrder) {
                laid.action = plain[i].action;
            }
            if (laid.tender == Tender::onCredit || laid.tender == Tender::upi || laid.tender == Tender::creditNote ||
                laid.tender == Tender::voucher) {
                laid.tender = plain[i].tender;
            }
            EXPECT_EQ(laid.line(), plain[i].line()) << seed << " step " << i + 1;
        }
        for (const char* drawn : {"settle-credit", "top-up", "bill-online-order", "credit", "upi", "credit-note", "voucher"}) {
            EXPECT_TRUE(seen.count(drawn)) << seed << " " << drawn;
        }
        EXPECT_EQ(draw(seed, 40, false, true).front().line(), withAccounts.front().line()) << "a seed replays";
    }
}

// The accounts' books, over records written by hand: each row one way a
// settlement or a top-up can be lost, doubled or given back and booked.
TEST(SoakAccountsBooksTest, EachSettlementAndTopUpIsBookedOnceOrKeptOnce) {
    using Json = zt_core::Json;
    const auto settlement = [](int step, const char* order, std::int64_t cents) {
        AccountTaken t;
        t.step = step;
        t.kind = AccountTaken::Kind::settlement;
        t.customerId = 2;
        t.orderIds = {order};
        t.tenders = {{"PAYMENT_CASH", cents}};
        return t;
    };
    const auto topUp = [](int step, std::int64_t customer, std::int64_t cents) {
        AccountTaken t;
        t.step = step;
        t.kind = AccountTaken::Kind::topUp;
        t.customerId = customer;
        t.tenders = {{"PAYMENT_CASH", cents}};
        return t;
    };
    const auto settledBody = [](const char* order, std::int64_t cents, const char* tender = "PAYMENT_CASH") {
        return Json{{"orderIDArray", Json::array({order})},
                    {"totalAmountPaid", double(cents) / 100.0},
                    {"paymentList", Json::array({{{"paymentType", tender}, {"amount", double(cents) / 100.0}}})}};
    };
    const auto creditSale = [](Books& b, const char* order, std::int64_t cents) {
        Taken t;
        t.step = 1;
        t.key = order;
        t.tenders = {{"PAYMENT_CREDIT", cents}};
        b.taken.push_back(t);
        b.bookedOrders[order] = Json{{"paymentList", Json::array({{{"paymentType", "PAYMENT_CREDIT"},
                                                                  {"amount", double(cents) / 100.0}}})}};
    };
    const auto keptTask = [](const char* type, Json request, std::int64_t customer = 0) {
        return KeptTask{type, "K1", false, "503", Json{{"customerId", customer}, {"request", std::move(request)}}};
    };
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;  // a text of a violation found, or null for none
    };
    const std::vector<Case> cases{
        {"a settlement booked once", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsBooked.settlements = {settledBody("C1", 5000)};
             b.accountsBooked.settledInto["C1"] = 5000;
         }, nullptr},
        {"a settlement kept in the outbox", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.tasks = {keptTask("credit_settlement", settledBody("C1", 5000))};
         }, nullptr},
        {"a settlement neither booked nor kept", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
         }, "step 2: a settlement paid was neither booked nor kept"},
        {"a settlement booked twice", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsBooked.settlements = {settledBody("C1", 5000), settledBody("C1", 5000)};
         }, "step 2: a settlement was booked twice"},
        {"a settlement booked and still queued", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsBooked.settlements = {settledBody("C1", 5000)};
             b.tasks = {keptTask("credit_settlement", settledBody("C1", 5000))};
         }, "step 2: a booked settlement is still queued"},
        {"a settlement given back and booked", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsTaken[0].withdrawn = true;
             b.accountsBooked.settlements = {settledBody("C1", 5000)};
         }, "step 2: a settlement given back was booked or is still kept"},
        {"a settlement booked for another amount", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsBooked.settlements = {settledBody("C1", 4999)};
         }, "a settlement was booked that the till took no payment for"},
        {"a settlement booked under another tender", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsBooked.settlements = {settledBody("C1", 5000, "PAYMENT_UPI")};
         }, "the settlements' tender total differs"},
        {"one settlement kept, another booked: the totals count the booked one", [&](Books& b) {
             creditSale(b, "C1", 5000);
             creditSale(b, "C2", 7000);
             b.accountsTaken = {settlement(2, "C1", 5000), settlement(3, "C2", 7000)};
             b.accountsBooked.settlements = {settledBody("C2", 7000)};
             b.tasks = {keptTask("credit_settlement", settledBody("C1", 5000))};
         }, nullptr},
        {"a credit sale paid into beyond its due", [&](Books& b) {
             creditSale(b, "C1", 5000);
             b.accountsTaken = {settlement(2, "C1", 5000)};
             b.accountsBooked.settlements = {settledBody("C1", 5000)};
             b.accountsBooked.settledInto["C1"] = 10000;
         }, "a credit sale was paid into beyond what it left due"},
        {"a top-up credited once", [&](Books& b) {
             b.accountsTaken = {topUp(3, 2, 50000)};
             b.accountsBooked.topUps[2] = {50000};
         }, nullptr},
        {"a top-up kept in the outbox", [&](Books& b) {
             b.accountsTaken = {topUp(3, 2, 50000)};
             b.tasks = {keptTask("add_balance", Json{{"totalAmountPaid", 500.0}}, 2)};
         }, nullptr},
        {"a top-up neither credited nor kept", [&](Books& b) { b.accountsTaken = {topUp(3, 2, 50000)}; },
         "step 3: a top-up paid was neither credited nor kept"},
        {"a top-up credited twice", [&](Books& b) {
             b.accountsTaken = {topUp(3, 2, 50000)};
             b.accountsBooked.topUps[2] = {50000, 50000};
         }, "step 3: a top-up was credited more often than it was paid"},
        {"a top-up credited to another customer", [&](Books& b) {
             b.accountsTaken = {topUp(3, 2, 50000)};
             b.accountsBooked.topUps[3] = {50000};
         }, "a top-up was credited more often than it was paid"},
        {"a top-up credited and still queued", [&](Books& b) {
             b.accountsTaken = {topUp(3, 2, 50000)};
             b.accountsBooked.topUps[2] = {50000};
             b.tasks = {keptTask("add_balance", Json{{"totalAmountPaid", 500.0}}, 2)};
         }, "step 3: a credited top-up is still queued"},
        {"an online order billed twice", [&](Books& b) {
             b.bookedOrders["O1"] = Json{{"PINumber", "UP1"}};
             b.bookedOrders["O2"] = Json{{"PINumber", "UP1"}};
             b.bookedOrders["O3"] = Json{{"PINumber", nullptr}};
         }, "an online order was billed twice"},
        {"two top-ups of one amount, both credited", [&](Books& b) {
             b.accountsTaken = {topUp(3, 2, 50000), topUp(4, 2, 50000)};
             b.accountsBooked.topUps[2] = {50000, 50000};
         }, nullptr},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 9;
        c.make(books);
        const auto found = books.violations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << joinedText(found);
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos;
        })) << c.name << "\n" << joinedText(found);
        for (const std::string& v : found) {
            EXPECT_EQ(v.rfind("seed 9 ", 0), 0u) << c.name << ": " << v;
            EXPECT_NE(v.find("\n  back office:"), std::string::npos) << c.name;
        }
    }
}

// A sale on a customer's credit, one by UPI, that credit settled in cash
// and a balance topped up, on the real pages; each booked once, and the
// tenders' totals agree to the cent.
TEST_F(SoakWalkTest, ASaleOnCreditItsSettlementAUpiSaleAndATopUpReconcile) {
    const Report report = walkSteps(190, {stepOf(1, Action::sellByTap, Tender::onCredit),
                                          stepOf(2, Action::sellByScan, Tender::upi),
                                          stepOf(3, Action::settleCredit),
                                          stepOf(4, Action::topUpBalance, Tender::cash, PostFault::none, 4)});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 4u);
    EXPECT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("sold ", 0), 0u) << report.text();
    EXPECT_NE(report.outcomes[2].find(": booked"), std::string::npos) << report.text();
    EXPECT_NE(report.outcomes[3].find(": credited"), std::string::npos) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    ASSERT_EQ(report.books.accountsBooked.settlements.size(), 1u) << report.text();
    ASSERT_EQ(report.books.accountsBooked.topUps.size(), 1u) << report.text();
    std::set<std::string> tenders;
    for (const auto& [id, body] : report.books.bookedOrders) {
        for (const auto& p : body["paymentList"]) tenders.insert(p.value("paymentType", std::string()));
    }
    EXPECT_EQ(tenders, (std::set<std::string>{"PAYMENT_CREDIT", "PAYMENT_UPI"})) << report.text();
    // The two sales moved their stock on the back office's ledger, once each.
    std::set<std::string> moved;
    for (const Books::StockMoved& m : report.books.stockMoves) moved.insert(m.document);
    EXPECT_EQ(moved.size(), 2u) << report.text();
}

// Each post of the accounts under a fault the simulator draws for it: the
// sale on credit, its settlement and a top-up failing by a 503, a lost
// answer, a late one, the network gone and a refusal inside a 200 (the
// refused settlement given back; the refused top-ups kept once, given back
// once). After the flush with the
// network back each is booked once, kept once, or given back and neither;
// a double tap on a tender's accept books one sale.
TEST_F(SoakWalkTest, TheAccountsPostsUnderEachFaultAreBookedOnceOrKeptOnce) {
    std::vector<Step> steps;
    const auto add = [&](Action action, Tender tender, PostFault fault, std::uint32_t pick, bool keep = true) {
        Step s = stepOf(static_cast<int>(steps.size()) + 1, action, tender, fault, pick);
        s.keepOnFailure = keep;
        steps.push_back(s);
    };
    // Three customers, each sold to on credit, then settled under a fault.
    add(Action::sellByTap, Tender::onCredit, PostFault::none, 0);
    add(Action::sellByTap, Tender::onCredit, PostFault::status503, 1);
    add(Action::sellByScan, Tender::onCredit, PostFault::none, 2);
    add(Action::settleCredit, Tender::cash, PostFault::answerLost, 0);
    add(Action::sellByTap, Tender::onCredit, PostFault::none, 0);
    add(Action::settleCredit, Tender::cash, PostFault::refusedIn200, 1, /*keep=*/false);
    add(Action::settleCredit, Tender::cash, PostFault::status500, 0);
    add(Action::topUpBalance, Tender::cash, PostFault::lateAnswer, 3);
    add(Action::topUpBalance, Tender::cash, PostFault::networkGone, 4);
    add(Action::topUpBalance, Tender::cash, PostFault::refusedIn200, 5);
    add(Action::topUpBalance, Tender::cash, PostFault::refusedIn200, 6, /*keep=*/false);
    add(Action::sellByTap, Tender::upi, PostFault::answerLost, 1);
    // A double tap on the tender's accept, in the same turn: one sale each.
    add(Action::sellByScan, Tender::upi, PostFault::none, 2);
    steps.back().interruption = Interruption::doubleTap;
    add(Action::sellByTap, Tender::onCredit, PostFault::lateAnswer, 2);
    steps.back().interruption = Interruption::doubleTap;
    const Report report = walkSteps(191, steps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), steps.size());
    int skipped = 0;
    for (const std::string& outcome : report.outcomes) skipped += outcome.rfind("skipped", 0) == 0;
    EXPECT_EQ(skipped, 0) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    EXPECT_EQ(report.books.bookedOrders.size(), 7u) << "seven sales, each booked once: " << report.text();
}

// The back office's stock ledger against the documents the till took: each
// row one way stock can move twice, move for nothing, or not move.
TEST(SoakStockLedgerBooksTest, StockMovesOncePerBookedDocumentOnTheBackOfficesLedger) {
    using Json = zt_core::Json;
    const auto sold = [](Books& b, const char* id, std::map<std::int64_t, std::int64_t> lines) {
        Taken t;
        t.step = 1;
        t.key = id;
        t.tenders = {{"PAYMENT_CASH", 100}};
        t.lines = std::move(lines);
        b.taken.push_back(t);
        Json products = Json::array();
        for (const auto& [product, quantity] : t.lines) products.push_back({{"productID", product}, {"quantity", quantity / 1000.0}});
        b.bookedOrders[id] = Json{{"paymentList", Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 1.0}}})},
                                  {"productsList", products}};
    };
    const auto refunded = [](Books& b, const char* id, std::int64_t product, std::int64_t quantity) {
        Taken r;
        r.step = 2;
        r.kind = Taken::Kind::refund;
        r.key = id;
        r.tenders = {{"PAYMENT_CASH", 100}};
        r.lines = {{product, quantity}};
        b.taken.push_back(r);
        b.bookedRefunds[id] = {{{"voidAmount", 1.0},
                                {"refundsList", Json::array({{{"productID", product}, {"voidQuantity", quantity / 1000.0}}})}}};
    };
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"a sale and its refund, each moved once", [&](Books& b) {
             sold(b, "O1", {{9001, 2000}, {9002, 500}});
             refunded(b, "O1", 9001, 1000);
             b.stockMoves = {{"sale O1", 9001, -2000}, {"sale O1", 9002, -500}, {"refund O1", 9001, 1000}};
         }, nullptr},
        {"a sale moved twice", [&](Books& b) {
             sold(b, "O2", {{9001, 1000}});
             b.stockMoves = {{"sale O2", 9001, -1000}, {"sale O2", 9001, -1000}};
         }, "step 1: the back office's stock moved otherwise than the document's lines"},
        {"a booked sale that moved nothing", [&](Books& b) { sold(b, "O3", {{9001, 1000}}); },
         "step 1: the back office's stock moved otherwise than the document's lines"},
        {"a refund that put back another product", [&](Books& b) {
             sold(b, "O4", {{9001, 1000}});
             refunded(b, "O4", 9001, 1000);
             b.stockMoves = {{"sale O4", 9001, -1000}, {"refund O4", 9002, 1000}};
         }, "step 2: the back office's stock moved otherwise than the document's lines"},
        {"stock moved for a sale the till withdrew", [&](Books& b) {
             sold(b, "O5", {{9001, 1000}});
             b.bookedOrders.erase("O5");
             b.taken[0].withdrawn = true;
             b.stockMoves = {{"sale O5", 9001, -1000}};
         }, "the back office's stock moved for a document the till booked none of"},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 11;
        books.stockLedgerRead = true;
        c.make(books);
        const auto found = books.ledgerViolations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << joinedText(found);
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos;
        })) << c.name << "\n" << joinedText(found);
    }
}

// A seed CI walks with the customers' accounts: a sale on credit, a UPI
// sale left by the back arrow, two top-ups (one answered late), the credit
// settled and an online order billed, among the seed's plain steps.
class SoakAccountsSeedTest : public SoakWalkTest, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(SoakAccountsSeedTest, WalksItsStepsWithTheAccountsAndTheBooksReconcile) {
    constexpr int kSteps = 10;
    accounts_ = true;
    const Report report = walk(GetParam(), kSteps);
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    std::vector<std::string> planned;
    for (const Step& s : draw(GetParam(), kSteps, /*kills=*/false, /*accounts=*/true)) planned.push_back(s.line());
    EXPECT_EQ(report.steps, planned) << "the walk logs the plan's steps in order";
    EXPECT_TRUE(report.violations.empty()) << report.text();
    EXPECT_LT(2 * report.skipped, kSteps) << report.text();
    EXPECT_FALSE(report.books.accountsTaken.empty()) << report.text();
}

INSTANTIATE_TEST_SUITE_P(CiSeeds, SoakAccountsSeedTest, ::testing::Values(121u));

// Two aggregator orders billed from the Online Orders page, the first under
// a lost answer, the second under a 503: each booked once (the first found
// booked, the second sent by the outbox), their stock moved once.
TEST_F(SoakWalkTest, OnlineOrdersUnderALostAnswerAndA503AreEachBilledOnce) {
    const Report report = walkSteps(192, {stepOf(1, Action::billOnlineOrder, Tender::cash, PostFault::answerLost),
                                          stepOf(2, Action::billOnlineOrder, Tender::cash, PostFault::status503)});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    for (const std::string& outcome : report.outcomes) EXPECT_EQ(outcome.rfind("billed online order ", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    std::set<std::string> online;
    for (const auto& [id, body] : report.books.bookedOrders) online.insert(body.value("PINumber", std::string()));
    EXPECT_EQ(online.size(), 2u) << report.text();
}

// A sale paid by UPI is given back by UPI: its refund, whole or one line,
// is booked once with the UPI tender, and the cash drawer gives nothing.
TEST_F(SoakWalkTest, ASaleByUpiIsRefundedByUpi) {
    Step sale = stepOf(1, Action::sellByTap, Tender::upi);
    sale.lines = 2;
    Step refund = stepOf(2, Action::refundSale);
    refund.lines = 2;
    const Report report = walkSteps(193, {sale, refund});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    EXPECT_EQ(report.outcomes[1].rfind("refunded ", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    ASSERT_EQ(report.books.bookedRefunds.size(), 1u) << report.text();
    const zt_core::Json& booked = report.books.bookedRefunds.begin()->second.front();
    ASSERT_TRUE(booked.contains("refundPayments")) << booked.dump();
    for (const auto& p : booked["refundPayments"]) EXPECT_EQ(p.value("paymentType", std::string()), "PAYMENT_UPI") << booked.dump();
}

// Sales paid by customers' credit notes from earlier refunds, the rest in
// cash, one under a 503 kept for the outbox: each note redeemed once, each
// sale booked once with its note's part and its cash part. (The second
// customer's note is whole: a part-redeemed one is the walk below.)
TEST_F(SoakWalkTest, SalesPaidByCreditNotesAndCashReconcile) {
    const Report report = walkSteps(194, {stepOf(1, Action::sellByTap, Tender::creditNote),
                                          stepOf(2, Action::sellByScan, Tender::creditNote, PostFault::status503, 1)});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 2u);
    EXPECT_EQ(report.outcomes[0].rfind("sold ", 0), 0u) << report.text();
    EXPECT_EQ(report.outcomes[1].rfind("failed", 0), 0u) << report.text();
    EXPECT_TRUE(report.violations.empty()) << report.text();
    int notes = 0;
    for (const auto& [id, body] : report.books.bookedOrders) {
        for (const auto& p : body["paymentList"]) notes += p.value("paymentType", std::string()) == "PAYMENT_CREDIT_NOTE";
    }
    EXPECT_EQ(notes, 2) << report.text();
}

// A customer's second note, part redeemed (its balance half its amount),
// chosen for the next sale: it pays what is left of it, the rest in cash,
// and each booked note's part is the smaller of its balance and the sale.
TEST_F(SoakWalkTest, APartRedeemedCreditNotePaysNoMoreThanItsBalance) {
    const Report report = walkSteps(194, {stepOf(1, Action::sellByTap, Tender::creditNote),
                                          stepOf(2, Action::sellByScan, Tender::creditNote)});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    EXPECT_TRUE(report.violations.empty()) << report.text();
    ASSERT_TRUE(report.books.redemptionsRead);
    int notes = 0;
    bool partSpent = false;
    for (const auto& [id, body] : report.books.bookedOrders) {
        std::int64_t paid = 0, note = 0, noteId = 0;
        for (const auto& p : body["paymentList"]) {
            paid += zt_core::toMinorUnits(p.value("amount", 0.0));
            if (p.value("paymentType", std::string()) != "PAYMENT_CREDIT_NOTE") continue;
            ++notes;
            note = zt_core::toMinorUnits(p.value("amount", 0.0));
            noteId = p.value("creditNoteID", std::int64_t(0));
        }
        if (!noteId) continue;
        const auto balance = report.books.noteBalances.find(noteId);
        ASSERT_NE(balance, report.books.noteBalances.end()) << noteId << "\n" << report.text();
        EXPECT_EQ(note, std::min(balance->second, paid)) << id << " note " << noteId << "\n" << report.text();
        partSpent = partSpent || balance->second < paid;
    }
    EXPECT_EQ(notes, 2) << report.text();
    EXPECT_TRUE(partSpent) << "a sale larger than what is left of its note\n" << report.text();
}
