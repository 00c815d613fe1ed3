#pragma once

// The customers' accounts in the soak's books: what the till took into a
// customer's account (a settlement of credit, a top-up of a balance) against
// what the back office booked of it and what the outbox still keeps.
// Amounts in minor units, tenders by their wire name.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zt_core/json/json.h"

namespace rodi_soak {

struct AccountTaken {
    enum class Kind { settlement, topUp };
    int step = 0;
    Kind kind = Kind::settlement;
    std::int64_t customerId = 0;
    std::vector<std::string> orderIds;  // a settlement: the credit sales it pays into
    std::map<std::string, std::int64_t> tenders;
    // Given back at the counter after the back office refused it: nothing
    // may be booked or kept for it.
    bool withdrawn = false;
    std::int64_t total() const;
};

// The back office's side: each settlement as it was applied (its body as
// posted), and each customer's advance credit notes (a top-up's), by amount.
struct AccountsBooked {
    std::vector<zt_core::Json> settlements;
    std::map<std::int64_t, std::vector<std::int64_t>> topUps;
    // What each credit sale has had paid into it, by order id.
    std::map<std::string, std::int64_t> settledInto;
};

}  // namespace rodi_soak
