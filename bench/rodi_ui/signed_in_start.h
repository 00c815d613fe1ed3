#pragma once

namespace rodi_bench {

// The measured starts of a signed-in terminal each run in a process of their
// own, started by the benchmark: with "--signed-in-child=<mode>" on its
// command line this process is one of them, runs that mode and returns its
// exit code; otherwise it returns -1 and the benchmarks run.
int runSignedInTerminalChild(int argc, char** argv);

}  // namespace rodi_bench
