// The reconciliation's card and stock checks, over books written by hand:
// each row one way the terminal's log or a booked document's lines can
// disagree with what the till took.

#include <gtest/gtest.h>

#include <functional>

#include "soak_books.h"

using namespace rodi_soak;

namespace {

using Json = zt_core::Json;

// A sale of `cents` by card (and `cashCents` in cash), selling `lines`.
Taken cardSale(int step, const char* id, std::int64_t cents, std::int64_t cashCents = 0,
               std::map<std::int64_t, std::int64_t> lines = {}) {
    Taken t;
    t.step = step;
    t.key = id;
    t.tenders = {{"PAYMENT_CARD", cents}};
    // Only a non-zero cash part becomes a tender, so a plain card sale carries a single tender.
    if (cashCents) t.tenders["PAYMENT_CASH"] = cashCents;
    t.lines = std::move(lines);
    return t;
}

// The back office's copy of that sale: its tenders and its lines.
Json booked(const Taken& t, const Json& products = Json::array()) {
    // Starts as an array so that a sale without tenders still yields a list and not null.
    Json payments = Json::array();
    // Cents go out as a decimal amount, as the back office's documents have them: 86550 becomes
    // 865.5.
    for (const auto& [tender, cents] : t.tenders) payments.push_back({{"paymentType", tender}, {"amount", double(cents) / 100.0}});
    return {{"paymentList", payments}, {"productsList", products}};
}

// Quantity is in whole units here, while a Taken's lines count thousandths: 3 here matches 3000
// there, since the stock check multiplies by 1000 and rounds.
Json line(std::int64_t product, double quantity) { return {{"productID", product}, {"quantity", quantity}}; }

TerminalCharge charge(const char* reference, std::int64_t cents, const char* status = "success") {
    // Only the status "success" counts as a charge; any other is merely quoted in the violation's
    // text.
    return {reference, cents, status};
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

}  // namespace

TEST(SoakCardAndStockBooksTest, EachDisagreementWithTheTerminalOrTheStockIsReported) {
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        const char* expected;  // a text of a violation found, or null for none
    };
    // The stock texts include the step, which ties the violation to its document; the card texts
    // leave it out, since the terminal is matched by amount and those violations are raised with
    // step 0.
    const std::vector<Case> cases{
        {"a card sale charged once and booked", [](Books& b) {
             // The cash part equals the card part on purpose: only the card tender is counted, so
             // one charge of 86550 is enough.
             b.taken = {cardSale(1, "O1", 86550, 86550, {{9001, 3000}})};
             b.bookedOrders["O1"] = booked(b.taken[0], Json::array({line(9001, 3)}));
             b.terminalCharges = {charge("880011", 86550)};
         }, nullptr},
        {"the card charged twice for one sale", [](Books& b) {
             b.taken = {cardSale(2, "O2", 1200)};
             b.bookedOrders["O2"] = booked(b.taken[0]);
             // One card part of 1200 is expected and two are charged, so 2 > 1 reports the
             // surplus.
             b.terminalCharges = {charge("880011", 1200), charge("880012", 1200)};
         }, "a card was charged on the terminal that no booking of the till says"},
        {"a card part the terminal never approved", [](Books& b) {
             b.taken = {cardSale(3, "O3", 1200)};
             b.bookedOrders["O3"] = booked(b.taken[0]);
             // The pending upload is not counted, which leaves 0 approved against 1 expected.
             b.terminalCharges = {charge("880011", 1200, "pending")};
         }, "a card part the till took or gave back has no approved upload on the terminal"},
        {"a card charged for another amount", [](Books& b) {
             b.taken = {cardSale(4, "O4", 1200)};
             b.bookedOrders["O4"] = booked(b.taken[0]);
             // This raises two violations, 1201 charged with none expected and 1200 expected with
             // none charged; the row looks for the first.
             b.terminalCharges = {charge("880011", 1201)};
         }, "a card was charged on the terminal that no booking of the till says"},
        {"a withdrawn sale's card charged and given back", [](Books& b) {
             b.taken = {cardSale(5, "O5", 700)};
             // Both flags together make the card part count twice, the charge and its void. A
             // withdrawn sale is skipped by the stock check, so no booking is needed.
             b.taken[0].withdrawn = b.taken[0].cardGivenBack = true;
             b.terminalCharges = {charge("880011", 700), charge("880012", 700)};
         }, nullptr},
        {"a withdrawn sale's card given back with no void on the terminal", [](Books& b) {
             b.taken = {cardSale(6, "O6", 700)};
             b.taken[0].withdrawn = b.taken[0].cardGivenBack = true;
             b.terminalCharges = {charge("880011", 700)};
         }, "a card part the till took or gave back has no approved upload on the terminal"},
        {"a card refund given back on the terminal", [](Books& b) {
             b.taken = {cardSale(1, "O7", 500, 0, {{9002, 1000}})};
             b.bookedOrders["O7"] = booked(b.taken[0], Json::array({line(9002, 1)}));
             // The refund shares the sale's key and amount, so 500 is expected twice, once for
             // each document.
             Taken refund = cardSale(2, "O7", 500, 0, {{9002, 1000}});
             refund.kind = Taken::Kind::refund;
             b.taken.push_back(refund);
             // Neither side names a refund id, so the two meet by amount: 5.0 is 500 cents.
             b.bookedRefunds["O7"] = {{{"voidAmount", 5.0},
                                       {"refundsList", Json::array({{{"productID", 9002}, {"voidQuantity", 1.0}}})}}};
             b.terminalCharges = {charge("880011", 500), charge("880012", 500)};
         }, nullptr},
        {"a booked sale moves a line twice", [](Books& b) {
             b.taken = {cardSale(8, "O8", 900, 0, {{9001, 2000}})};
             // Repeated products are summed before comparing: 2000 + 2000 gives 4000 against the
             // 2000 sold.
             b.bookedOrders["O8"] = booked(b.taken[0], Json::array({line(9001, 2), line(9001, 2)}));
             b.terminalCharges = {charge("880011", 900)};
         }, "step 8: the stock a sale moves differs from the lines sold"},
        {"a booked sale lost a line", [](Books& b) {
             b.taken = {cardSale(9, "O9", 900, 0, {{9001, 1000}, {9003, 500}})};
             b.bookedOrders["O9"] = booked(b.taken[0], Json::array({line(9001, 1)}));
             b.terminalCharges = {charge("880011", 900)};
         }, "step 9: the stock a sale moves differs from the lines sold"},
        {"a kept sale's task carries its lines", [](Books& b) {
             b.taken = {cardSale(10, "O10", 900, 0, {{9001, 1000}})};
             // With no booking for O10, the stock check falls back to the lines in the pending
             // task's payload.
             b.tasks = {{"create_order", "O10", false, "503", booked(b.taken[0], Json::array({line(9001, 1)}))}};
             b.terminalCharges = {charge("880011", 900)};
         }, nullptr},
        {"a kept sale's task moves another product", [](Books& b) {
             b.taken = {cardSale(11, "O11", 900, 0, {{9001, 1000}})};
             // The quantity agrees, but lines are compared by product, so 9004 cannot stand in for
             // 9001.
             b.tasks = {{"create_order", "O11", false, "503", booked(b.taken[0], Json::array({line(9004, 1)}))}};
             b.terminalCharges = {charge("880011", 900)};
         }, "step 11: the stock a sale moves differs from the lines sold"},
        {"a booked refund moves back more than was given back", [](Books& b) {
             Taken sale;
             sale.step = 1;
             sale.key = "O12";
             sale.tenders = {{"PAYMENT_CASH", 300}};
             sale.lines = {{9001, 2000}};
             b.taken = {sale};
             b.bookedOrders["O12"] = booked(sale, Json::array({line(9001, 2)}));
             // The copy keeps the key, which places the refund under the sale's order; step, kind,
             // lines and tenders are then replaced.
             Taken refund = sale;
             refund.step = 2;
             refund.kind = Taken::Kind::refund;
             refund.lines = {{9001, 1000}};
             refund.tenders = {{"PAYMENT_CASH", 150}};
             b.taken.push_back(refund);
             // The money agrees (1.5 is 150 cents), so the refund finds its booking and only the
             // lines differ: 2000 moved against 1000 given back.
             b.bookedRefunds["O12"] = {{{"voidAmount", 1.5},
                                        {"refundsList", Json::array({{{"productID", 9001}, {"voidQuantity", 2.0}}})}}};
         }, "step 2: the stock a refund moves back differs from the lines given back"},
    };
    for (const Case& c : cases) {
        // Fresh books for each row, so no sale, charge or task carries over into the next.
        Books books;
        books.seed = 7;
        c.make(books);
        const auto found = books.violations();
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << joinedLines(found);
            // Must leave before the search below, which would read a null text.
            continue;
        }
        // One match is enough, as a row may raise further violations besides the one it names.
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos;
        })) << c.name << "\n" << joinedLines(found);
        for (const std::string& v : found) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix check, made on every violation and not just the expected one.
            EXPECT_EQ(v.rfind("seed 7 ", 0), 0u) << c.name << ": " << v;
            EXPECT_NE(v.find("\n  back office:"), std::string::npos) << c.name;
        }
    }
}
