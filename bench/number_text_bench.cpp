/*
 * Times two small conversions on their own, rounding a double and reading typed values out of a
 * JSON row, with no database or network involved.
 */
#include <benchmark/benchmark.h>

#include "zt_core/json/map_parse.h"
#include "zt_core/utils/number_formatter.h"

// The catalogue download reads prices through these paths tens of thousands of times.
static void BM_RoundDouble(benchmark::State& state) {
    double v = 1234.565;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zt_core::NumberFormatter::roundDouble(v));
        // The input moves on each pass (1234.565, 1234.566, ...), so the rounding cannot be
        // computed once and reused.
        v += 0.001;
    }
}
BENCHMARK(BM_RoundDouble);

static void BM_ParseProductRow(benchmark::State& state) {
    // Three values are stored in another type than the one read: text as int, 120.0 as string, 1
    // as bool.
    const zt_core::Json row = {{"productID", "1201"}, {"price", 120.0}, {"name", "Masala Chai"}, {"active", 1}};
    for (auto _ : state) {
        // One iteration is four reads, so the reported time covers the row, not one field.
        benchmark::DoNotOptimize(zt_core::MapParse::parseInt(row, "productID"));
        benchmark::DoNotOptimize(zt_core::MapParse::parseString(row, "price"));
        benchmark::DoNotOptimize(zt_core::MapParse::parseString(row, "name"));
        benchmark::DoNotOptimize(zt_core::MapParse::parseBool(row, "active"));
    }
}
BENCHMARK(BM_ParseProductRow);
