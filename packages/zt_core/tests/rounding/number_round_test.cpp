// roundDouble computes arithmetically what writing two decimals and reading the
// text back gives; these tests hold it to the text round trip on hard cases and
// on a sweep of more than ten million values.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

#include "zt_core/utils/number_formatter.h"
#include "zt_core/utils/number_text.h"

using zt_core::NumberFormatter;

namespace {

// The rounding as it was: the two-decimal text of the exact value, read back.
double roundByText(double value) {
    return zt_core::parseRealText(zt_core::toStringAsFixed(value, 2)).value_or(value);
}

// Equal bit for bit (the sign of zero counts), any NaN equal to any NaN.
bool sameDouble(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

double up(double v, int steps) {
    for (int i = 0; i < steps; ++i) v = std::nextafter(v, std::numeric_limits<double>::infinity());
    return v;
}
double down(double v, int steps) {
    for (int i = 0; i < steps; ++i) v = std::nextafter(v, -std::numeric_limits<double>::infinity());
    return v;
}

}  // namespace

TEST(RoundDoubleTest, HardCasesMatchTheTextRoundTrip) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.125, 0.13},    // an exact binary tie goes away from zero
        {-0.125, -0.13},  //
        {0.375, 0.38},
        {2.5, 2.5},
        {2.675, 2.67},  // stored just below 2.675
        {up(2.675, 1), 2.68},
        {down(2.675, 1), 2.67},
        {1.005, 1.0},  // stored just below 1.005
        {up(1.005, 1), 1.01},
        {1.015, 1.01},
        {1.025, 1.02},
        {1.045, 1.04},
        {10.005, 10.01},
        {99.995, 100.0},
        {-99.995, -100.0},
        {0.005, 0.01},
        {down(0.005, 1), 0.0},
        {-0.004, -0.0},
        {-0.0, -0.0},
        {0.0, 0.0},
        {1234.565, 1234.57},  // stored just above
        {1e-320, 0.0},
        {-1e-320, -0.0},
        {std::numeric_limits<double>::min(), 0.0},
        {0.995, 0.99},
        {0.9999999999999999, 1.0},
        {70368744177663.995, 70368744177663.99},  // the largest cents below the exact path's end
        {70368744177664.0, 70368744177664.0},
        {70368744177664.015625, 70368744177664.015625},
        {123456789012.345, 123456789012.35},
        {4503599627370495.5, 4503599627370495.5},
        {9007199254740993.0, 9007199254740993.0},
        {1e21, 1e21},
        {1.7976931348623157e308, 1.7976931348623157e308},
        {inf, inf},
        {-inf, -inf},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(sameDouble(NumberFormatter::roundDouble(c.value), roundByText(c.value)))
            << c.value << " gives " << NumberFormatter::roundDouble(c.value) << ", the text gives "
            << roundByText(c.value);
        EXPECT_TRUE(sameDouble(NumberFormatter::roundDouble(c.value), c.expected)) << c.value;
    }
    EXPECT_TRUE(std::isnan(NumberFormatter::roundDouble(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(NumberFormatter::roundDouble(-std::numeric_limits<double>::quiet_NaN())));
}

// Every cent's tie and its three neighbours on each side up to 25,000.00, the
// ties near the large magnitudes where the exact path ends, and random bit
// patterns over the whole range of doubles and over money-sized values: each
// rounds exactly as the text round trip does.
TEST(RoundDoubleTest, SweepOfTenMillionValuesMatchesTheTextRoundTrip) {
    std::vector<double> values;
    values.reserve(15'000'000);
    auto withNeighbours = [&](double v) {
        double lo = v;
        double hi = v;
        values.push_back(v);
        for (int i = 0; i < 3; ++i) {
            lo = down(lo, 1);
            hi = up(hi, 1);
            values.push_back(lo);
            values.push_back(hi);
        }
    };
    for (int cents = 0; cents < 2'500'000; cents += 2) {
        // Both ways of computing a tie land on different doubles; take both.
        withNeighbours((cents + 0.5) / 100);
        values.push_back(-(cents + 0.5) / 100);
        values.push_back(cents * 0.01 + 0.005);
    }
    for (double scale : {1e6, 1e9, 1e12, 3e13, 7e13, 7.0368744177664e13}) {
        for (int k = 0; k < 20'000; ++k) withNeighbours(scale + k + 0.005 + 0.01 * (k % 100));
    }
    std::uint64_t s = 0x0DDB1A5E5BADDEEDULL;
    auto next = [&s] {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    };
    for (int i = 0; i < 1'000'000; ++i) values.push_back(std::bit_cast<double>(next()));
    for (int i = 0; i < 1'000'000; ++i) {
        values.push_back(static_cast<double>(next() % 1'000'000'000'000ULL) / 1000 * (i % 2 ? 1 : -1));
    }
    ASSERT_GE(values.size(), 10'000'000u);

    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<std::size_t> mismatches{0};
    std::atomic<std::size_t> firstBad{values.size()};
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) {
        threads.emplace_back([&, w] {
            for (std::size_t i = w; i < values.size(); i += workers) {
                if (sameDouble(NumberFormatter::roundDouble(values[i]), roundByText(values[i]))) continue;
                ++mismatches;
                std::size_t seen = firstBad.load();
                while (i < seen && !firstBad.compare_exchange_weak(seen, i)) {
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    const double bad = firstBad < values.size() ? values[firstBad] : 0;
    EXPECT_EQ(mismatches.load(), 0u) << "first: " << zt_core::doubleToText(bad) << " gives "
                                     << NumberFormatter::roundDouble(bad) << ", the text gives " << roundByText(bad);
}
