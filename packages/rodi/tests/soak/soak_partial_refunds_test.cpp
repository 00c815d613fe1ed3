// Two refunds of one sale: the books take each refund as a document of its
// own (by its id, else by its order and amount), so a second partial refund
// reconciles while one refund booked or queued twice still shows; and the
// walk gives back one more line of a sale refunded in part.

#include <gtest/gtest.h>

#include "soak_walk.h"

using namespace rodi_soak;

namespace {

std::string allOf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// A cash sale of two products (1 and 2, one each), booked.
void soldTwoLines(Books& b, const char* order) {
    Taken t;
    t.step = 1;
    t.key = order;
    t.tenders = {{"PAYMENT_CASH", 500}};
    t.lines = {{1, 1000}, {2, 1000}};
    b.taken.push_back(t);
    b.bookedOrders[order] = zt_core::Json{
        {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 5.0}}})},
        {"productsList", zt_core::Json::array({{{"productID", 1}, {"quantity", 1.0}}, {{"productID", 2}, {"quantity", 1.0}}})}};
}

// A cash sale of two units of product 1, booked.
void soldTwoOfOne(Books& b, const char* order) {
    Taken t;
    t.step = 1;
    t.key = order;
    t.tenders = {{"PAYMENT_CASH", 500}};
    t.lines = {{1, 2000}};
    b.taken.push_back(t);
    b.bookedOrders[order] = zt_core::Json{
        {"paymentList", zt_core::Json::array({{{"paymentType", "PAYMENT_CASH"}, {"amount", 5.0}}})},
        {"productsList", zt_core::Json::array({{{"productID", 1}, {"quantity", 2.0}}})}};
}

// A refund of one product's line, paid out in cash under `id` (empty: the id unheard).
Taken paidBack(int step, const char* order, const char* id, std::int64_t cents, std::int64_t product) {
    Taken t;
    t.step = step;
    t.kind = Taken::Kind::refund;
    t.key = order;
    t.refundId = id;
    t.tenders = {{"PAYMENT_CASH", cents}};
    t.lines = {{product, 1000}};
    return t;
}

// The refund as the back office books it (or the till keeps it).
zt_core::Json refundBody(const char* order, const char* id, double amount, std::int64_t product) {
    return {{"orderID", order}, {"refundOrderID", id}, {"voidAmount", amount},
            {"refundsList", zt_core::Json::array({{{"productID", product}, {"voidQuantity", 1.0}}})}};
}

KeptTask keptRefund(const char* order, const char* id, double amount, std::int64_t product) {
    return {"refund_order", id, false, "503", {{"storeId", 11}, {"request", refundBody(order, id, amount, product)}}};
}

}  // namespace

TEST(SoakRefundBooksTest, EachRefundOfASaleIsItsOwnDocument) {
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;  // a violation's text, or null for none
    };
    const std::vector<Case> cases{
        {"two partial refunds, both booked", [](Books& b) {
             soldTwoLines(b, "O1");
             b.taken.push_back(paidBack(2, "O1", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O1", "R-2", 300, 2));
             b.bookedRefunds["O1"] = {refundBody("O1", "R-1", 2.0, 1), refundBody("O1", "R-2", 3.0, 2)};
         }, nullptr},
        {"booked in another order than paid out", [](Books& b) {
             soldTwoLines(b, "O1");
             b.taken.push_back(paidBack(2, "O1", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O1", "R-2", 300, 2));
             b.bookedRefunds["O1"] = {refundBody("O1", "R-2", 3.0, 2), refundBody("O1", "R-1", 2.0, 1)};
         }, nullptr},
        {"the first booked, the second kept", [](Books& b) {
             soldTwoLines(b, "O2");
             b.taken.push_back(paidBack(2, "O2", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O2", "R-2", 300, 2));
             b.bookedRefunds["O2"] = {refundBody("O2", "R-1", 2.0, 1)};
             b.tasks = {keptRefund("O2", "R-2", 3.0, 2)};
         }, nullptr},
        {"renumbered after its payout, matched by amount", [](Books& b) {
             // R-2 was refused as another order's (the back office booked
             // it there): the till sent the same refund again as R-7.
             soldTwoLines(b, "O3");
             soldTwoLines(b, "O3b");
             b.taken.push_back(paidBack(2, "O3", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O3b", "R-2", 200, 1));
             b.taken.push_back(paidBack(4, "O3", "R-2", 300, 2));
             b.bookedRefunds["O3"] = {refundBody("O3", "R-1", 2.0, 1), refundBody("O3", "R-7", 3.0, 2)};
             b.bookedRefunds["O3b"] = {refundBody("O3b", "R-2", 2.0, 1)};
         }, nullptr},
        {"under another id with no refusal to move it, the lines its own", [](Books& b) {
             // The till moves a refund to a new id only when the back office
             // says its id is another order's: none did here.
             soldTwoLines(b, "O3c");
             b.taken.push_back(paidBack(2, "O3c", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O3c", "R-2", 300, 2));
             b.bookedRefunds["O3c"] = {refundBody("O3c", "R-1", 2.0, 1), refundBody("O3c", "R-7", 3.0, 2)};
         }, "step 3: a refund paid out was neither booked nor kept"},
        {"killed before its id came back", [](Books& b) {
             soldTwoLines(b, "O4");
             b.taken.push_back(paidBack(2, "O4", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O4", "", 300, 2));
             b.bookedRefunds["O4"] = {refundBody("O4", "R-1", 2.0, 1), refundBody("O4", "R-2", 3.0, 2)};
         }, nullptr},
        {"the second neither booked nor kept", [](Books& b) {
             soldTwoLines(b, "O5");
             b.taken.push_back(paidBack(2, "O5", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O5", "R-2", 300, 2));
             b.bookedRefunds["O5"] = {refundBody("O5", "R-1", 2.0, 1)};
         }, "step 3: a refund paid out was neither booked nor kept"},
        {"the first's booking not taken for the second's", [](Books& b) {
             // Same amounts: a refund id booked belongs to its own payout.
             soldTwoLines(b, "O6");
             b.taken.push_back(paidBack(2, "O6", "R-1", 250, 1));
             b.taken.push_back(paidBack(3, "O6", "R-2", 250, 2));
             b.bookedRefunds["O6"] = {refundBody("O6", "R-1", 2.5, 1)};
         }, "step 3: a refund paid out was neither booked nor kept"},
        {"one of two booked twice under another id", [](Books& b) {
             soldTwoLines(b, "O7");
             b.taken.push_back(paidBack(2, "O7", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O7", "R-2", 300, 2));
             b.bookedRefunds["O7"] = {refundBody("O7", "R-1", 2.0, 1), refundBody("O7", "R-2", 3.0, 2),
                                      refundBody("O7", "R-3", 3.0, 2)};
         }, "step 3: a refund was booked twice"},
        {"booked and still queued under its id", [](Books& b) {
             soldTwoLines(b, "O8");
             b.taken.push_back(paidBack(2, "O8", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O8", "R-2", 300, 2));
             b.bookedRefunds["O8"] = {refundBody("O8", "R-1", 2.0, 1), refundBody("O8", "R-2", 3.0, 2)};
             b.tasks = {keptRefund("O8", "R-2", 3.0, 2)};
         }, "step 3: a booked refund is still queued"},
        {"kept twice, under two ids", [](Books& b) {
             soldTwoLines(b, "O9");
             b.taken.push_back(paidBack(2, "O9", "R-1", 200, 1));
             b.tasks = {keptRefund("O9", "R-1", 2.0, 1), keptRefund("O9", "R-4", 2.0, 1)};
         }, "step 2: a refund paid out is queued twice"},
        {"the second booked for another amount", [](Books& b) {
             soldTwoLines(b, "O10");
             b.taken.push_back(paidBack(2, "O10", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O10", "R-2", 300, 2));
             b.bookedRefunds["O10"] = {refundBody("O10", "R-1", 2.0, 1), refundBody("O10", "R-2", 3.5, 2)};
         }, "step 3: the refund booked differs from the money given back"},
        {"the second's lines booked otherwise", [](Books& b) {
             soldTwoLines(b, "O11");
             b.taken.push_back(paidBack(2, "O11", "R-1", 200, 1));
             b.taken.push_back(paidBack(3, "O11", "R-2", 300, 2));
             b.bookedRefunds["O11"] = {refundBody("O11", "R-1", 2.0, 1), refundBody("O11", "R-2", 3.0, 1)};
         }, "step 3: the stock a refund moves back differs from the lines given back"},
        {"one booked twice under a new id, the other of the same lines lost", [](Books& b) {
             // Both give back one of two units: the second booking is the
             // first refund's again, not the second's renumbered.
             soldTwoOfOne(b, "O12");
             b.taken.push_back(paidBack(2, "O12", "R-1", 250, 1));
             b.taken.push_back(paidBack(3, "O12", "R-2", 250, 1));
             b.bookedRefunds["O12"] = {refundBody("O12", "R-1", 2.5, 1), refundBody("O12", "R-3", 2.5, 1)};
         }, "step 3: a refund paid out was neither booked nor kept"},
        {"one kept twice under a new id, the other of the same lines lost", [](Books& b) {
             soldTwoOfOne(b, "O13");
             b.taken.push_back(paidBack(2, "O13", "R-1", 250, 1));
             b.taken.push_back(paidBack(3, "O13", "R-2", 250, 1));
             b.tasks = {keptRefund("O13", "R-1", 2.5, 1), keptRefund("O13", "R-3", 2.5, 1)};
         }, "step 3: a refund paid out was neither booked nor kept"},
        {"renumbered since its id was another order's, the same lines as the first", [](Books& b) {
             soldTwoOfOne(b, "O14");
             soldTwoLines(b, "O15");
             b.taken.push_back(paidBack(2, "O15", "R-2", 200, 1));
             b.taken.push_back(paidBack(3, "O14", "R-1", 250, 1));
             b.taken.push_back(paidBack(4, "O14", "R-2", 250, 1));
             b.bookedRefunds["O15"] = {refundBody("O15", "R-2", 2.0, 1)};
             b.bookedRefunds["O14"] = {refundBody("O14", "R-1", 2.5, 1), refundBody("O14", "R-3", 2.5, 1)};
         }, nullptr},
        {"a refund booked of a sale the till gave nothing back of", [](Books& b) {
             soldTwoLines(b, "O16");
             b.bookedRefunds["O16"] = {refundBody("O16", "R-1", 2.0, 1)};
         }, "step 0: a refund was booked that the till paid out nothing for"},
        {"a refund queued of a sale the till gave nothing back of", [](Books& b) {
             soldTwoLines(b, "O17");
             b.tasks = {keptRefund("O17", "R-1", 2.0, 1)};
         }, "step 0: a refund is queued that the till paid out nothing for"},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 43;
        c.make(books);
        const auto found = books.violations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << allOf(found);
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.rfind(std::string("seed 43 ") + c.expected, 0) == 0;
        })) << c.name << "\n" << allOf(found);
    }
}

// The back office's stock ledger names both refunds of a sale by the sale:
// their lines are summed there, and a refund booked twice moves twice.
TEST(SoakRefundBooksTest, TheStockLedgerSumsTheRefundsOfOneSale) {
    struct Case {
        const char* name;
        std::vector<Books::StockMoved> refundMoves;  // beside the sale's own
        bool violation;
        std::vector<zt_core::Json> bookedBeside = {};  // bookings beyond the two paid out
    };
    const std::vector<Case> cases{
        {"each line back once", {{"refund O1", 1, 1000}, {"refund O1", 2, 1000}}, false},
        {"the second refund's line missing", {{"refund O1", 1, 1000}}, true},
        {"a line back twice", {{"refund O1", 1, 1000}, {"refund O1", 2, 1000}, {"refund O1", 2, 1000}}, true},
        {"a refund booked twice, its line back twice",
         {{"refund O1", 1, 1000}, {"refund O1", 2, 1000}, {"refund O1", 2, 1000}}, true,
         {refundBody("O1", "R-3", 3.0, 2)}},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 44;
        soldTwoLines(books, "O1");
        books.taken.push_back(paidBack(2, "O1", "R-1", 200, 1));
        books.taken.push_back(paidBack(3, "O1", "R-2", 300, 2));
        books.bookedRefunds["O1"] = {refundBody("O1", "R-1", 2.0, 1), refundBody("O1", "R-2", 3.0, 2)};
        for (const zt_core::Json& body : c.bookedBeside) books.bookedRefunds["O1"].push_back(body);
        books.stockLedgerRead = true;
        books.stockMoves = {{"sale O1", 1, -1000}, {"sale O1", 2, -1000}};
        books.stockMoves.insert(books.stockMoves.end(), c.refundMoves.begin(), c.refundMoves.end());
        const auto found = books.ledgerViolations();
        EXPECT_EQ(!found.empty(), c.violation) << c.name << "\n" << allOf(found);
    }
}

TEST(SoakRefundBooksTest, HalfTheOneLineRefundStepsGiveBackALineMoreOfASaleRefundedInPart) {
    int oneLine = 0, again = 0;
    for (const Step& s : draw(1, 2000)) {
        if (s.action != Action::refundSale || s.lines != 1) {
            EXPECT_FALSE(refundsAgainInPart(s)) << s.line();
            continue;
        }
        ++oneLine;
        if (refundsAgainInPart(s)) ++again;
    }
    EXPECT_GT(again, oneLine / 4);
    EXPECT_LT(again, 3 * oneLine / 4);
}

// The walk's own road: a sale of three lines, one refunded, then one more
// line of the same sale; two refunds booked under two ids, books that reconcile.
TEST_F(SoakWalkTest, ASecondPartialRefundOfOneSaleIsBookedAsARefundOfItsOwn) {
    Step sell;
    sell.index = 1;
    sell.action = Action::sellByTap;
    sell.lines = 3;
    Step first;
    first.index = 2;
    first.action = Action::refundSale;
    first.lines = 1;
    first.pick = 1u << 24;  // a first refund
    Step second = first;
    second.index = 3;
    second.pick = 0;  // one more line of a sale refunded in part
    ASSERT_FALSE(refundsAgainInPart(first));
    ASSERT_TRUE(refundsAgainInPart(second));
    const Report report = walkSteps(180, {sell, first, second});
    ASSERT_FALSE(HasFatalFailure());
    std::printf("%s", report.text().c_str());
    ASSERT_EQ(report.outcomes.size(), 3u);
    ASSERT_EQ(report.outcomes[1].rfind("refunded one line of ", 0), 0u) << report.text();
    ASSERT_EQ(report.outcomes[2].rfind("refunded one more line of ", 0), 0u) << report.text();
    ASSERT_EQ(report.books.bookedRefunds.size(), 1u) << report.text();
    const auto& booked = report.books.bookedRefunds.begin()->second;
    ASSERT_EQ(booked.size(), 2u) << report.text();
    EXPECT_NE(booked[0].value("refundOrderID", std::string()), booked[1].value("refundOrderID", std::string()));
    EXPECT_TRUE(report.violations.empty()) << report.text();
}
