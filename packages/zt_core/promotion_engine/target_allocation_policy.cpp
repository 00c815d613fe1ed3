/*
 * Decides how often a buy-get offer fits a cart and which target units it discounts.
 * `GreedyBaseConsumptionPolicy` plays the offer through round by round on a copy of the quantities
 * and returns the number of complete rounds. The target policies turn that count into (line,
 * quantity) pairs by sorting the targets by price and filling them in order. Line keys index
 * straight into the value vectors, so each key must be a valid position there.
 */
#include "zt_core/promotion_engine/target_allocation_policy.h"

#include <algorithm>
#include <cmath>

namespace zt_core {

namespace {

// Works on its own copy, so the caller's list keeps its order; equal elements stay in the order
// given.
template <typename Less>
LineKeys sortedBy(LineKeys keys, Less less) {
    std::stable_sort(keys.begin(), keys.end(), less);
    return keys;
}

}  // namespace

LineKeys TargetAllocationPolicy::baseReservationOrder(const LineKeys& lines, const LineValues& prices) const {
    return sortedBy(lines, [&](int a, int b) { return prices[a] < prices[b]; });
}

// Takes what each line has until the total is met. Two applications of 2 units over lines with 3
// and 5 available give 3 and 1. Lines that contribute nothing get no entry, and if the lines run
// short the result sums to less than the total.
LineAllocation TargetAllocationPolicy::allocateInOrder(const LineKeys& ordered, int applications,
                                                       const LineValues& availability, double targetQty) {
    LineAllocation out;
    double total = applications * targetQty;
    for (int line : ordered) {
        if (total <= 0) break;
        const double q = std::clamp(availability[line], 0.0, total);
        if (q > 0) {
            out.emplace_back(line, q);
            total -= q;
        }
    }
    return out;
}

// Reserves the dearest shared lines as base, the reverse of the default, so that the cheap units
// this policy discounts stay free.
LineKeys CheapestFirstTargetPolicy::baseReservationOrder(const LineKeys& lines, const LineValues& prices) const {
    return sortedBy(lines, [&](int a, int b) { return prices[a] > prices[b]; });
}

LineAllocation CheapestFirstTargetPolicy::allocate(int applications, const LineValues& availability,
                                                   const LineValues& prices, const LineKeys& targets,
                                                   double targetQty) const {
    const LineKeys ordered = sortedBy(targets, [&](int a, int b) { return prices[a] < prices[b]; });
    return allocateInOrder(ordered, applications, availability, targetQty);
}

LineAllocation CostliestFirstTargetPolicy::allocate(int applications, const LineValues& availability,
                                                    const LineValues& prices, const LineKeys& targets,
                                                    double targetQty) const {
    const LineKeys ordered = sortedBy(targets, [&](int a, int b) { return prices[a] > prices[b]; });
    return allocateInOrder(ordered, applications, availability, targetQty);
}

// Example: one line of 7 units is both base and target in a buy 2, get 1 offer. Each round uses 3
// units, 7 to 4 to 1; the third finds only 1 base unit, so the result is 2.
int GreedyBaseConsumptionPolicy::resolveApplications(const LineKeys& baseLines, const LineValues& available,
                                                     std::optional<long long> maxRepeat, const LineKeys& targetLines,
                                                     double minBaseQty, double targetQty) const {
    if (baseLines.empty() || targetLines.empty()) return 0;
    // An offer that asks for nothing and grants nothing would repeat forever.
    if (minBaseQty <= 0 && targetQty <= 0) return 0;
    // A NaN requirement would make `taken < minBaseQty` or `got < targetQty` false and let a round
    // pass with nothing taken.
    if (!std::isfinite(minBaseQty) || !std::isfinite(targetQty)) return 0;

    const std::size_t n = available.size();
    std::vector<char> isBase(n, 0), isTarget(n, 0);
    for (int l : baseLines) isBase[l] = 1;
    for (int l : targetLines) isTarget[l] = 1;
    auto byQtyDesc = [&](int a, int b) { return available[a] > available[b]; };

    LineKeys baseOrder, baseAlsoTarget;
    for (int l : baseLines) (isTarget[l] ? baseAlsoTarget : baseOrder).push_back(l);
    std::stable_sort(baseOrder.begin(), baseOrder.end(), byQtyDesc);
    std::stable_sort(baseAlsoTarget.begin(), baseAlsoTarget.end(), byQtyDesc);
    baseOrder.insert(baseOrder.end(), baseAlsoTarget.begin(), baseAlsoTarget.end());

    LineKeys targetOrder, targetAlsoBase;
    // Targets likewise come first from lines that are not base, which saves shared units for later
    // base needs.
    for (int l : sortedBy(targetLines, byQtyDesc)) (isBase[l] ? targetAlsoBase : targetOrder).push_back(l);
    targetOrder.insert(targetOrder.end(), targetAlsoBase.begin(), targetAlsoBase.end());

    // Exhausted lines never come back, so each pass starts after the run of
    // exhausted lines at the front of its order: a cart of many units is
    // counted in time proportional to the units, not units times lines.
    LineValues remaining = available;
    LineValues baseTaken(n, 0);
    // Takes of the current round, base entries first and then targets. `remaining` is untouched
    // until the round is complete, so a failed round uses up nothing.
    std::vector<std::pair<int, double>> noted;
    std::size_t baseStart = 0, targetStart = 0;
    int count = 0;
    while (true) {
        noted.clear();
        while (baseStart < baseOrder.size() && remaining[baseOrder[baseStart]] <= 0) ++baseStart;
        while (targetStart < targetOrder.size() && remaining[targetOrder[targetStart]] <= 0) ++targetStart;

        double taken = 0;
        for (std::size_t i = baseStart; i < baseOrder.size() && taken < minBaseQty; ++i) {
            const int l = baseOrder[i];
            if (remaining[l] <= 0) continue;
            const double take = std::min(std::max(minBaseQty - taken, 0.0), remaining[l]);
            if (take > 0) {
                baseTaken[l] += take;
                noted.emplace_back(l, take);
                taken += take;
            }
        }
        // Marks where the base entries end, since target takes are appended to the same list.
        const std::size_t baseNotes = noted.size();
        auto clearBase = [&] {
            for (std::size_t i = 0; i < baseNotes; ++i) baseTaken[noted[i].first] = 0;
        };
        if (taken < minBaseQty) {
            clearBase();
            break;
        }

        double got = 0;
        for (std::size_t i = targetStart; i < targetOrder.size() && got < targetQty; ++i) {
            const int l = targetOrder[i];
            // Units this round has just taken as base cannot also be its targets.
            const double free = remaining[l] - baseTaken[l];
            if (free <= 0) continue;
            const double take = std::min(std::max(targetQty - got, 0.0), free);
            if (take > 0) {
                noted.emplace_back(l, take);
                got += take;
            }
        }
        clearBase();
        if (got < targetQty) break;

        // A line used as both base and target has two entries here, and both are subtracted.
        for (const auto& [l, q] : noted) remaining[l] -= q;
        ++count;
        // A missing, zero or negative `maxRepeat` sets no limit.
        if (maxRepeat && *maxRepeat > 0 && count >= *maxRepeat) break;
    }
    return count;
}

}  // namespace zt_core
