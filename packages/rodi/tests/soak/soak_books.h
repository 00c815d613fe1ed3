#pragma once

// The soak's reconciliation: what the till took, step by step, against what
// the back office booked and what the outbox still keeps. Amounts are in
// minor units, tenders by their wire name ("PAYMENT_CASH").

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "zt_core/json/json.h"

namespace rodi_soak {

// A payment the till took (a sale) or gave back (a refund).
struct Taken {
    enum class Kind { sale, refund };
    int step = 0;
    Kind kind = Kind::sale;
    std::string key;      // the sale's order id, or the refunded order's id
    std::string heldId;   // a sale billed from a held order: that order's id
    std::map<std::string, std::int64_t> tenders;
    // Withdrawn at the counter (the failure dialog's Cancel gave the money
    // back): nothing may be booked or kept for it.
    bool withdrawn = false;
    std::int64_t total() const;
};

// An outbox task as the till's file holds it.
struct KeptTask {
    std::string taskType;
    std::string key;
    bool synced = false;
    std::string lastError;
    zt_core::Json payload;
};

struct Books {
    std::uint32_t seed = 0;
    std::vector<Taken> taken;
    std::map<std::string, zt_core::Json> bookedOrders;  // by order id, as posted
    // Each order's booked refunds: "refundOrderID" and "voidAmount" as posted.
    std::map<std::string, std::vector<zt_core::Json>> bookedRefunds;
    std::vector<KeptTask> tasks;
    std::vector<std::string> stillHeld;  // the held orders' ids left in the file

    // Every disagreement, one line each, naming the seed, the step and the two records.
    std::vector<std::string> violations() const;
    // One line: payments taken, bookings reconciled, tasks kept.
    std::string summary() const;
};

}  // namespace rodi_soak
