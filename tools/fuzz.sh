#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/, clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS. Fails on any crash, failed check, leak
# or slow input; the input that did it is kept in build-fuzz/artifacts/<target>/.
#
# Usage: tools/fuzz.sh [SECONDS [JOBS]]    SECONDS per target (default 60); JOBS targets at a
# time (default 1). What each run found is kept in build-fuzz/corpus/<target>/ for the next;
# the seeds in fuzz/corpus/<target>/ are read, never written.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
seconds=${1:-60}
jobs=${2:-1}
install_packages $BUILD_PACKAGES clang libclang-rt-14-dev

dir=build-fuzz
[ -f "$dir/build.ninja" ] ||
    cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUARLOW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" --target fuzzers

targets=(fuzz_wave fuzz_help_text fuzz_picture fuzz_text_file)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

run_one() {
    local t=$1 log="$dir/logs/$1.log"
    mkdir -p "$dir/corpus/$t" "$dir/artifacts/$t" "$dir/logs"
    local dict=()
    [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
    # -timeout: one input taking longer than this counts as a hang.
    if "$dir/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "${dict[@]}" -artifact_prefix="$dir/artifacts/$t/" "$dir/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
        # The final figures: executions, coverage (cov: edges, ft: features) and corpus size.
        echo "$t: $(grep -E '^Done [0-9]+ runs' "$log" | tail -1); $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" |
            tail -1 | sed -E 's/^#[0-9]+[[:space:]]+DONE +//')"
    else
        echo "$t: FAILED"
        grep -E 'ERROR|SUMMARY|check failed|Test unit written' "$log" | head -20
        echo "(whole log: $log; inputs kept in $dir/artifacts/$t/)"
        return 1
    fi
}

failed=0
running=0
pids=()
for t in "${targets[@]}"; do
    run_one "$t" &
    pids+=($!)
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
[ "$failed" -eq 0 ] || { echo "fuzzing found a fault"; exit 1; }
echo "fuzzing found nothing in $seconds s per target"
