// The restaurant's books, tightened: a ticket send of new dishes that the
// kitchen's printer never got is said, and each booking of a table is the
// bill of one of its sittings (not only as many bookings as settlements
// over the walk). Over books written by hand.

#include <gtest/gtest.h>

#include <functional>

#include "soak_tables_books.h"

using namespace rodi_soak;

TEST(SoakTablesBooksTest, ASendOfNewDishesPrintsAndEachBookingIsTheBillOfOneSitting) {
    const auto bookedAt = [](std::int64_t table) { return zt_core::Json{{"tableID", table}}; };
    struct Case {
        const char* name;
        std::function<void(TableBooks&)> make;
        const char* expected;  // a violation's text, or null for none
    };
    const std::vector<Case> cases{
        {"new dishes sent, one ticket", [](TableBooks& b) { b.sends = {{.step = 2, .table = 1, .printed = 1, .dishes = true}}; }, nullptr},
        {"new dishes sent, no ticket", [](TableBooks& b) { b.sends = {{.step = 2, .table = 1, .printed = 0, .dishes = true}}; },
         "step 2: a KOT send of new dishes printed nothing"},
        {"new dishes sent, two tickets", [](TableBooks& b) { b.sends = {{.step = 2, .table = 1, .printed = 2, .dishes = true}}; },
         "step 2: a KOT was printed twice for one send"},
        {"two sittings, each its own bill", [&](TableBooks& b) {
             b.settled = {{3, 1, "O1", {}, {}, false}, {7, 1, "O2", {}, {}, false}};
             b.bookedOrders = {{"O1", bookedAt(1)}, {"O2", bookedAt(1)}};
         }, nullptr},
        // Two settlements, two bookings: the count over the walk agrees, yet
        // the first sitting was billed twice while the second is still in
        // the outbox.
        {"the first sitting billed twice, the second kept", [&](TableBooks& b) {
             b.settled = {{3, 1, "O1", {}, {}, false}, {7, 1, "O2", {}, {}, false}};
             b.bookedOrders = {{"O1", bookedAt(1)}, {"O1-again", bookedAt(1)}};
         }, "step 7: a table's booking is the bill of none of its sittings"},
        {"another table's settlement booked here too", [&](TableBooks& b) {
             b.settled = {{3, 1, "O1", {}, {}, false}, {4, 2, "O2", {}, {}, false}};
             b.bookedOrders = {{"O1", bookedAt(1)}, {"O2", bookedAt(2)}, {"O3", bookedAt(1)}};
         }, "step 3: a table's booking is the bill of none of its sittings"},
        {"a withdrawn sitting's sale booked", [&](TableBooks& b) {
             b.settled = {{3, 1, "O1", {}, {}, true}, {5, 1, "O2", {}, {}, false}};
             b.bookedOrders = {{"O1", bookedAt(1)}, {"O2", bookedAt(1)}};
         }, "a table's booking is the bill of none of its sittings"},
    };
    for (const Case& c : cases) {
        TableBooks books;
        books.seed = 23;
        c.make(books);
        const auto found = books.violations();
        std::string listed;
        for (const std::string& v : found) listed += v + "\n";
        if (!c.expected) {
            EXPECT_TRUE(found.empty()) << c.name << "\n" << listed;
            continue;
        }
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const std::string& v) {
            return v.find(c.expected) != std::string::npos && v.rfind("seed 23 ", 0) == 0;
        })) << c.name << "\n" << listed;
    }
}
