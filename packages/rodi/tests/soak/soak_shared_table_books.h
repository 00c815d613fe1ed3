#pragma once

// The books of one table worked from two tills: after a settlement on one,
// what the other till's own table list says of that table once the back
// office's frames reached it; and a settlement the other till tried of a
// table the first had settled, which must take no money.

#include <cstdint>
#include <string>
#include <vector>

namespace rodi_soak {

struct SharedTableBooks {
    std::uint32_t seed = 0;
    // A table settled (or its bill printed) on one till, as the other one lists it.
    struct SeenByOther {
        int step = 0;
        std::int64_t table = 0;
        std::string settledOn;
        std::string seenOn;
        std::string status;  // the other till's stored status of the table
        std::string wanted;  // what it should list: empty for free
    };
    // A settlement tried on the other till of a table settled already: the
    // sale it took, if any (empty: refused, or nothing to charge).
    struct SettledAgain {
        int step = 0;
        std::int64_t table = 0;
        std::string settledOrder;  // the first settlement's order
        std::string chargedOrder;
        std::int64_t charged = 0;  // minor units
    };
    std::vector<SeenByOther> seen;
    std::vector<SettledAgain> again;

    std::vector<std::string> violations() const;
};

// A till's stored status of a table that reads as free.
bool tableReadsFree(const std::string& status);

}  // namespace rodi_soak
