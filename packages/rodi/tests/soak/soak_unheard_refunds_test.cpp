// A refund its till was killed before hearing the id of: the books read its
// id from the task the till's file kept for it, so a second booking of the
// same sum (another refund of the sale posted twice) is not taken for it.
// Over books written by hand.

#include <gtest/gtest.h>

#include <functional>

#include "soak_books.h"

using namespace rodi_soak;

TEST(SoakRefundBooksTest, ARefundNeverHeardIsMatchedByTheIdItsTillsFileKept) {
    using Json = zt_core::Json;
    const auto refund = [](int step, const char* id) {
        Taken t;
        t.step = step;
        t.kind = Taken::Kind::refund;
        t.key = "O1";
        t.refundId = id;
        t.tenders = {{"PAYMENT_CASH", 300}};
        return t;
    };
    const auto booking = [](const char* id) { return Json{{"refundOrderID", id}, {"voidAmount", 3.0}}; };
    const auto task = [](const char* id, bool synced) {
        return KeptTask{"refund_order", id, synced, "", Json{{"request", {{"orderID", "O1"}, {"refundOrderID", id}}}}};
    };
    struct Case {
        const char* name;
        std::function<void(Books&)> make;
        std::vector<const char*> expected;  // every violation's text, in any order; empty: none
    };
    const std::vector<Case> cases{
        {"unheard, booked under the id its task kept", [&](Books& b) {
             b.bookedRefunds["O1"] = {booking("R1"), booking("R9")};
             b.tasks = {task("R1", true), task("R9", true)};
         }, {}},
        {"unheard, its task still kept, not booked", [&](Books& b) {
             b.bookedRefunds["O1"] = {booking("R1")};
             b.tasks = {task("R1", true), task("R9", false)};
         }, {}},
        // The planted fault: the heard refund booked twice (under a new id)
        // and the unheard one never booked. By amount alone the double met
        // the unheard refund and neither was said.
        {"unheard and lost, the heard one booked twice", [&](Books& b) {
             b.bookedRefunds["O1"] = {booking("R1"), booking("R1-again")};
             b.tasks = {task("R1", true), task("R9", true)};
         }, {"step 4: a refund paid out was neither booked nor kept", "step 4: a refund was booked twice"}},
        // No task tells (the file kept none): matched by amount, as before.
        {"unheard, no task kept, a booking of its sum", [&](Books& b) {
             b.bookedRefunds["O1"] = {booking("R1"), booking("R1-again")};
             b.tasks = {task("R1", true)};
         }, {}},
    };
    for (const Case& c : cases) {
        Books books;
        books.seed = 41;
        Taken sale;
        sale.step = 1;
        sale.key = "O1";
        sale.tenders = {{"PAYMENT_CASH", 600}};
        books.taken = {sale, refund(2, "R1"), refund(4, "")};
        c.make(books);
        const auto found = books.refundViolations();
        std::string listed;
        for (const std::string& v : found) listed += v + "\n";
        EXPECT_EQ(found.size(), c.expected.size()) << c.name << "\n" << listed;
        for (const char* expected : c.expected) {
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
                return v.rfind(std::string("seed 41 ") + expected, 0) == 0;
            })) << c.name << ": " << expected << "\n" << listed;
        }
    }
}
