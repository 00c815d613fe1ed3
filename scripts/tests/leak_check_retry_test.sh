#!/usr/bin/env bash
# Runs cmake/leak_check_retry.sh over a stand-in program that fails its first
# run in a chosen way and passes the next: only a crash of LeakSanitizer's
# tracer after passing tests earns the second run.
set -uo pipefail

wrapper="$(cd "$(dirname "$0")/../.." && pwd)/cmake/leak_check_retry.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# The stand-in: the first run prints its case's lines and exits 1, every
# later run exits 0; each run is counted in the scratch folder.
cat > "$scratch/program" <<'PROGRAM'
#!/usr/bin/env bash
runs_file="$1/runs"
runs=$(( $(cat "$runs_file" 2>/dev/null || echo 0) + 1 ))
echo "$runs" > "$runs_file"
[ "$runs" -gt 1 ] && exit 0
shift
for line in "$@"; do echo "$line" >&2; done
exit 1
PROGRAM
chmod +x "$scratch/program"

# check NAME WANTED_STATUS WANTED_RUNS LINE...
check() {
  local name=$1 wanted_status=$2 wanted_runs=$3
  shift 3
  rm -f "$scratch/runs"
  bash "$wrapper" "$scratch/program" "$scratch" "$@" > /dev/null 2>&1
  local status=$? runs
  runs=$(cat "$scratch/runs")
  if [ "$status" -ne "$wanted_status" ] || [ "$runs" -ne "$wanted_runs" ]; then
    echo "FAIL $name: exit $status after $runs run(s), wanted $wanted_status after $wanted_runs"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

tracer="Tracer caught signal 11: addr=0x21abc0 pc=0x55efa6cbd15a sp=0x7f5ec79ffd40"
fatal="==22118==LeakSanitizer has encountered a fatal error."
check "the tracer crashed after passing tests" 0 2 "[  PASSED  ] 197 tests." "$tracer" "$fatal"
check "a failed test beside the crash" 1 1 "[  FAILED  ] A.B (12 ms)" "$tracer" "$fatal"
check "a benchmark error beside the crash" 1 1 "ERROR OCCURRED: 'no frame'" "$tracer" "$fatal"
check "a leak reported" 1 1 "==1==ERROR: LeakSanitizer: detected memory leaks"
check "a crash of the program" 1 1 "==1==ERROR: AddressSanitizer: SEGV on unknown address"
check "the fatal error without the tracer" 1 1 "$fatal"

[ "$failures" -eq 0 ]
