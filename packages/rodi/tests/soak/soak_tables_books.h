#pragma once

// The restaurant's books: what the walk did at its tables (the lines sent to
// the kitchen, each ticket send, each settlement) against what the kitchen
// printer got and what the back office holds (its booked orders, and the
// tables and running orders its fine-dining channel knows). Quantities are
// in thousandths of the unit, amounts in minor units.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zt_core/json/json.h"

namespace rodi_soak {

using TableLines = std::map<std::int64_t, std::int64_t>;  // product id → thousandths

struct TableBooks {
    std::uint32_t seed = 0;
    // One tap of a table's "Print KOT" (or two, in one turn of the event
    // loop): the tickets the kitchen printer got for it. Each till that
    // prints it puts one on paper: the till that sent it, and every other
    // till of the store that hears it (the store's one kitchen printer then
    // gets a copy from each).
    struct KotSend {
        int step = 0;
        std::int64_t table = 0;
        int printed = 0;
        int tills = 1;
        // Of those, the copies without the table's name: a till that heard
        // the ticket prints it so, the till that sent it with the name.
        int heard = 0;
        // The send carried dishes the kitchen had not had yet: one ticket is owed.
        bool dishes = false;
    };
    // A table's bill paid at the till: the sale's order id and what it took.
    struct Settled {
        int step = 0;
        std::int64_t table = 0;
        std::string orderId;
        TableLines lines;  // what the walk sent to the kitchen for this sitting
        std::map<std::string, std::int64_t> tenders;
        bool withdrawn = false;  // given back at the counter: the sitting goes on
    };
    // A table the walk left with guests: the lines sent for the sitting.
    struct LeftOpen {
        int step = 0;  // the step that opened the sitting
        std::int64_t table = 0;
        TableLines lines;
    };
    // What the back office's fine-dining channel knows of a table.
    struct AtOffice {
        std::string status;  // "OPEN" when free
        TableLines lines;    // its running order's lines
        int runningOrders = 0;  // one sitting is one order
    };

    std::vector<KotSend> sends;
    std::vector<Settled> settled;
    std::vector<LeftOpen> leftOpen;
    std::map<std::int64_t, AtOffice> atOffice;
    std::map<std::string, zt_core::Json> bookedOrders;  // every booked order, by id

    // Every disagreement, one line each, with the seed, the step and both records.
    std::vector<std::string> violations() const;
};

// A booked order's lines, by product, in thousandths.
TableLines bookedLines(const zt_core::Json& order);
std::string tableLinesText(const TableLines& lines);

}  // namespace rodi_soak
