#!/usr/bin/env bash
# Runs one test program (its arguments as given) under the sanitizers, and
# once more when LeakSanitizer's own tracer crashed at the program's exit
# ("Tracer caught signal 11", then "LeakSanitizer has encountered a fatal
# error"): every test had passed, but the leak check never ran, and the exit
# code said failure. It is a fault of the checker's stop-the-world step, seen
# about once in a dozen suites on a loaded machine. A second run decides.
# Anything else (a failed test, a leak reported, a crash of the program)
# stands as it came.
set -u

log=$(mktemp "${TMPDIR:-/tmp}/leak_check_retry.XXXXXX")
trap 'rm -f "$log"' EXIT

"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

if [ "$status" -ne 0 ] &&
    grep -q "Tracer caught signal" "$log" &&
    grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    ! grep -q -e "\[  FAILED  \]" -e "ERROR OCCURRED" "$log"; then
  echo "leak_check_retry: LeakSanitizer's tracer crashed at the exit of $1; running it once more" >&2
  "$@"
  exit $?
fi
exit "$status"
