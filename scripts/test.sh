#!/usr/bin/env bash
# Builds Pelmora and runs every test: the normal build, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time. Each phase prints
# its wall and CPU time, so that the step that grows shows in the CI log.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/build-config.sh
source scripts/build-checks.sh
jobs=$pelmora_jobs
fuzz_seconds=${PELMORA_FUZZ_SECONDS:-20}
TIMEFORMAT="-- %0R s wall, %0U s user, %0S s sys"

echo "== clang-format"
# Every C++ file git knows, build folders never among them.
time (git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)

echo "== build checks"
time bash scripts/test-build-checks.sh

echo "== normal build"
time {
  pelmora_configure_normal
  cmake --build build -j "$jobs"
}

# The run command builds the program in the same folder with the same configuration: after the
# normal build, its build must succeed and have nothing left to do, whichever generator made
# build/.
echo "== run command's build"
time pelmora_nothing_rebuilt build bash scripts/run.sh --build-only

# The sanitizer build, with clang: the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets beside them, so that the engine compiles once
# for both. It keeps the asserts of a debug build, at -O1: the tests run several times faster
# than at -O0, and line tables (-g1) are all a sanitizer report needs. It compiles file by file,
# as a build configured by hand does: a unity batch lets a file lean on what an earlier file of
# its batch included, and this build proves that each file includes what it uses.
echo "== sanitizer build"
time {
  CC=clang CXX=clang++ pelmora_configure build-asan -DCMAKE_UNITY_BUILD=OFF -DCMAKE_BUILD_TYPE=Debug \
    -DPELMORA_SANITIZE=ON -DPELMORA_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1"
  cmake --build build-asan -j "$jobs"
  pelmora_check_sanitized build-asan
  # The libraries the fuzz targets link, each compiled with libFuzzer's coverage hooks.
  pelmora_check_fuzz_coverage build-asan pelmora_platform pelmora_format pelmora_pst \
    pelmora_state pelmora_scan pelmora_split pelmora_writers pelmora_batch pststore_core \
    pststore_formats pelmora_scan_tables pststore_recording_dispatch
}

echo "== sanitizer tests"
time (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

# Each target fuzzes on one core for the same time; the cores take the targets in turn.
fuzz_one() {
  local target=$1 name corpus status=0
  name=$(basename "$target")
  corpus="build-asan/corpus/$name"
  mkdir -p "$corpus"
  "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" fuzz/seeds >"build-asan/$name.log" 2>&1 || status=$?
  echo "$name:"
  tail -n 3 "build-asan/$name.log"
  return "$status"
}
export -f fuzz_one
export fuzz_seconds
echo "== fuzz targets"
time (find build-asan/fuzz -maxdepth 1 -name 'fuzz-*' -type f -perm -u+x -print0 | sort -z |
  xargs -0 -r -n 1 -P "$jobs" bash -c 'fuzz_one "$0"')

echo "== tests"
time (cd build && ctest --output-on-failure -j "$jobs")
