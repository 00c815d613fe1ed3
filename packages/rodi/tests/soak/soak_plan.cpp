#include "soak_plan.h"

#include <array>

namespace rodi_soak {

namespace {

// The weights say how often a cashier does each: mostly sales, now and then
// a hold, a bill back or a refund. Faults stay rarer than clean posts, so a
// walk also builds up the books that the faulted steps could disturb.
constexpr std::array kActionWeights{30, 18, 12, 10, 10, 20};
constexpr std::array kInterruptionWeights{70, 8, 8, 7, 7};
constexpr std::array kFaultWeights{55, 8, 8, 8, 8, 6, 7};
// A kill costs a start of the till: about one step in eight, most of them
// under a post, where money is in flight.
constexpr std::array kKillWeights{88, 4, 4, 4};

template <std::size_t N>
int weighted(std::mt19937& random, const std::array<int, N>& weights) {
    int sum = 0;
    for (int w : weights) sum += w;
    // Drawn by hand, not by a standard distribution: their results differ
    // between standard libraries, and a seed must replay everywhere.
    int roll = static_cast<int>(random() % static_cast<std::uint32_t>(sum));
    for (std::size_t i = 0; i < N; ++i) {
        if (roll < weights[i]) return static_cast<int>(i);
        roll -= weights[i];
    }
    return 0;
}

}  // namespace

const char* toString(Action action) {
    switch (action) {
    case Action::sellByTap: return "sell-by-tap";
    case Action::sellByScan: return "sell-by-scan";
    case Action::sellSplit: return "sell-split";
    case Action::holdSale: return "hold";
    case Action::billHeldBack: return "bill-held-back";
    case Action::refundSale: return "refund";
    case Action::settleCredit: return "settle-credit";
    case Action::topUpBalance: return "top-up";
    case Action::billOnlineOrder: return "bill-online-order";
    case Action::openTable: return "open-table";
    case Action::addToTable: return "add-to-table";
    case Action::billTable: return "bill-table";
    case Action::settleTable: return "settle-table";
    }
    return "?";
}

const char* toString(Interruption interruption) {
    switch (interruption) {
    case Interruption::none: return "none";
    case Interruption::escape: return "escape";
    case Interruption::backArrow: return "back-arrow";
    case Interruption::tapBesideSheet: return "tap-beside-sheet";
    case Interruption::doubleTap: return "double-tap";
    }
    return "?";
}

const char* toString(PostFault fault) {
    switch (fault) {
    case PostFault::none: return "none";
    case PostFault::status500: return "500";
    case PostFault::status503: return "503";
    case PostFault::refusedIn200: return "refused-in-200";
    case PostFault::answerLost: return "answer-lost";
    case PostFault::lateAnswer: return "late-answer";
    case PostFault::networkGone: return "network-gone";
    }
    return "?";
}

const char* toString(Kill kill) {
    switch (kill) {
    case Kill::none: return "none";
    case Kill::atRest: return "at-rest";
    case Kill::postUnseen: return "post-unseen";
    case Kill::postUnanswered: return "post-unanswered";
    }
    return "?";
}

std::string Step::line() const {
    return "step " + std::to_string(index) + " " + toString(action) + " lines=" + std::to_string(lines) +
           " pick=" + std::to_string(pick) + " interrupt=" + toString(interruption) + " fault=" + toString(fault) +
           (keepOnFailure ? " on-failure=keep" : " on-failure=cancel") + " tender=" + toString(tender) +
           (kill == Kill::none ? "" : std::string(" kill=") + toString(kill));
}

Step Plan::next() {
    Step step;
    step.index = ++drawn_;
    step.action = static_cast<Action>(weighted(random_, kActionWeights));
    step.interruption = static_cast<Interruption>(weighted(random_, kInterruptionWeights));
    step.fault = static_cast<PostFault>(weighted(random_, kFaultWeights));
    step.lines = 1 + static_cast<int>(random_() % 3u);
    step.pick = random_();
    step.keepOnFailure = random_() % 4u != 0;
    step.tender = drawTender(random_);
    if (kills_) step.kill = static_cast<Kill>(weighted(killRandom_, kKillWeights));
    if (accounts_) drawAccounts(accountRandom_, step);
    if (redemptions_) drawRedemptions(redemptionRandom_, step);
    if (tables_) drawTables(tableRandom_, step);
    return step;
}

std::vector<Step> draw(std::uint32_t seed, int count, bool kills, bool accounts, bool tables, bool redemptions) {
    Plan plan(seed, kills, accounts, tables, redemptions);
    std::vector<Step> steps;
    for (int i = 0; i < count; ++i) steps.push_back(plan.next());
    return steps;
}

}  // namespace rodi_soak
