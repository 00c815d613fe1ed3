#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace zt_core {

// An amount in whole hundredths, half away from zero.
inline long long toMinorUnits(double amount) { return std::llround(amount * 100); }

// Splits `units` whole minor units over `weights` (out of `totalWeight`) so the
// parts add up to `units` exactly: each part takes the floor of its exact
// share, and the units still missing go one each to the largest cut-off
// remainders, the lower index first on a tie. Negative amounts work the same
// way. Rounding each share on its own could miss the total (or pass a cap) by
// a unit.
inline std::vector<long long> splitByLargestRemainder(const std::vector<double>& weights, double totalWeight,
                                                      long long units) {
    const std::size_t n = weights.size();
    std::vector<long long> parts(n);
    std::vector<double> remainders(n);
    long long given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double exact = weights[i] * static_cast<double>(units) / totalWeight;
        const double base = std::floor(exact);
        parts[i] = static_cast<long long>(base);
        remainders[i] = exact - base;
        given += parts[i];
    }
    long long missing = units - given;
    if (missing > 0) {
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return remainders[a] > remainders[b]; });
        for (std::size_t j = 0; j < n && missing > 0; ++j, --missing) ++parts[order[j]];
    }
    return parts;
}

}  // namespace zt_core
