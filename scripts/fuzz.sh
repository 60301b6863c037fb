#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz and fuzzes each one for
# a bounded time, starting from its committed corpus in tests/fuzz/corpus/<target>. New inputs
# go to a temporary folder, so the repository is never changed. Any crash, hang (-timeout),
# out-of-memory (-rss_limit_mb) or sanitizer report fails the run; the input that found it is
# kept under build-fuzz/findings/ to be added to the corpus as a regression case.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET]      (default 40; FUZZ_SECONDS works too)
#
# The report sheet target gets twice the time: each input draws a whole page.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-${FUZZ_SECONDS:-40}}
targets=(textfile parsenumber wallline calculatewall reportsheet house)

scripts/install-deps.sh --fuzz
cmake -S . -B build-fuzz -DWALL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:allocator_may_return_null=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=build-fuzz/findings
mkdir -p "$findings"

passed=0
failed=0
for target in "${targets[@]}"; do
    mkdir -p "$work/$target"
    dict=()
    [[ "$target" == textfile || "$target" == parsenumber ]] || dict=(-dict=tests/fuzz/wall.dict)
    budget=$seconds
    [[ "$target" == reportsheet ]] && budget=$((seconds * 2))
    log="build-fuzz/fuzz_$target.log"
    echo "== fuzz_$target: ${budget}s"
    if build-fuzz/tests/fuzz/fuzz_$target "$work/$target" "tests/fuzz/corpus/$target" "${dict[@]}" \
        -max_total_time="$budget" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$findings/$target-" >"$log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
        echo "fuzz_$target: $runs executions, no finding"
        passed=$((passed + 1))
    else
        tail -n 60 "$log"
        echo "fuzz_$target: FINDING, input kept in $findings/ (log $log)"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
