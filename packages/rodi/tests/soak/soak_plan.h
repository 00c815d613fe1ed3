#pragma once

// The soak's walk as data: each step a cashier's action, what may interrupt
// it and the back office's fault on its post, all drawn from one generator
// seeded once. A step's line is the whole of what was drawn for it, so two
// walks of one seed log the same lines whatever the till answered.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "soak_tenders.h"

namespace rodi_soak {

enum class Action { sellByTap, sellByScan, sellSplit, holdSale, billHeldBack, refundSale,
                    // Drawn only by a plan with the customers' accounts (soak_accounts).
                    settleCredit, topUpBalance, billOnlineOrder,
                    // Drawn only by a plan with the restaurant's tables (soak_tables).
                    openTable, addToTable, billTable, settleTable };
enum class Interruption { none, escape, backArrow, tapBesideSheet, doubleTap };
// The simulator's answers to the step's post: a 500, a 503, a refusal inside
// a 200, the booking kept and its answer lost, the answer after the
// receive limit, no answer at all for a while (the network gone).
enum class PostFault { none, status500, status503, refusedIn200, answerLost, lateAnswer, networkGone };
// A SIGKILL of the till's process: after the step, at rest; with the step's
// post out and never seen by the back office (the network gone under it); or
// with the post booked and its answer not back yet. A step that posts
// nothing is killed at rest instead.
enum class Kill { none, atRest, postUnseen, postUnanswered };

struct Step {
    int index = 0;
    Action action = Action::sellByTap;
    Interruption interruption = Interruption::none;
    PostFault fault = PostFault::none;
    int lines = 1;           // how many products a sale takes, 1 to 3
    std::uint32_t pick = 0;  // which products, which held sale, which order to refund
    bool keepOnFailure = true;  // the failure dialog's "Keep Sale", else its "Cancel"
    Kill kill = Kill::none;     // drawn only by a plan with kills
    Tender tender = Tender::cash;  // how a sale is paid (a split step pays cash twice)

    std::string line() const;
};

const char* toString(Action action);
const char* toString(Interruption interruption);
const char* toString(PostFault fault);
const char* toString(Kill kill);

// The walk's generator: step after step, as many as the run's time allows.
// With kills, they come from a generator of their own seeded from the same
// seed, so a seed's actions, interruptions and faults are the same with kills
// as without.
class Plan {
public:
    explicit Plan(std::uint32_t seed, bool kills = false, bool accounts = false, bool tables = false,
                  bool redemptions = false)
        : seed_(seed), random_(seed), kills_(kills), killRandom_(seed ^ 0x6b696c6cu), accounts_(accounts),
          accountRandom_(seed ^ 0x61636374u), tables_(tables), tableRandom_(seed ^ 0x7461626cu),
          redemptions_(redemptions), redemptionRandom_(seed ^ 0x72646d70u) {}
    Step next();
    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
    std::mt19937 random_;
    bool kills_;
    std::mt19937 killRandom_;
    // The customers' accounts (a sale on credit or by UPI, a settlement, a
    // top-up) come from draws of their own too, laid over the step's.
    bool accounts_;
    std::mt19937 accountRandom_;
    // A restaurant's walk: each step's action one of the tables' family,
    // drawn by weights of its own from a generator of its own.
    bool tables_;
    std::mt19937 tableRandom_;
    // A till's lives (soak_redemption_lives): now and then a sale paid by a
    // gift voucher or a credit note, from draws of their own.
    bool redemptions_;
    std::mt19937 redemptionRandom_;
    int drawn_ = 0;
};

// The first `count` steps of a seed's walk.
std::vector<Step> draw(std::uint32_t seed, int count, bool kills = false, bool accounts = false, bool tables = false,
                       bool redemptions = false);

// soak_tables: over a drawn step, from the tables' own generator, the
// table's action in its place, paid in cash.
void drawTables(std::mt19937& random, Step& step);

}  // namespace rodi_soak
