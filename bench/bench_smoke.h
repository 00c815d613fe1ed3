#pragma once

#include <cstdint>
#include <cstdlib>

// The smoke run: the suite runs every benchmark program once with
// ZT_BENCH_SMOKE=1 (bench/CMakeLists.txt), to show that it still starts, runs
// each benchmark to its end and reports no error. Each benchmark then takes one
// iteration over a small data set, so the run costs seconds in a sanitized
// build; its figures mean nothing.
namespace zt_bench {

inline bool smokeRun() {
    static const bool on = [] {
        const char* value = std::getenv("ZT_BENCH_SMOKE");
        return value != nullptr && *value != '\0' && *value != '0';
    }();
    return on;
}

// A data size: the shop's in a measuring run, the small one in the smoke run.
inline int benchSize(int shop, int smoke) { return smokeRun() ? smoke : shop; }

// An iteration count fixed at registration (->Iterations(n)), which the
// command line's minimum time does not shorten: one in the smoke run.
inline std::int64_t benchIterations(std::int64_t measured) { return smokeRun() ? 1 : measured; }

}  // namespace zt_bench
