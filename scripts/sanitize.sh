#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer (GCC) in
# build-asan and runs it through ctest: any finding, leaks included, ends the test that hit it
# and fails the run. Benchmarks are not built. Extra arguments go to ctest (-R regex, ...).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The "sanitize" preset: -O1 keeps the sanitized tests quick to build and to run.
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize --parallel "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --preset sanitize "$@"
