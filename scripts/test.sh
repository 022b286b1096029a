#!/usr/bin/env bash
# Builds Pelmora and runs every test: the normal build, the same tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time. Each phase prints
# its wall and CPU time, so that the step that grows shows in the CI log.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=${PELMORA_JOBS:-$(nproc)}
fuzz_seconds=${PELMORA_FUZZ_SECONDS:-45}
TIMEFORMAT="-- %0R s wall, %0U s user, %0S s sys"

# Each build compiles its targets in unity batches (CMAKE_UNITY_BUILD): the Qt and gtest headers
# are parsed once a batch instead of once a file. A new build folder is made with Ninja, which
# starts no make process per target; a folder made earlier keeps its generator.
generator() {
  if [[ ! -f "$1/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    echo "-GNinja"
  fi
}
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8)

echo "== clang-format"
# Every C++ file git knows, build folders never among them.
time (git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror)

# Line tables (-g1) in place of full debug information: backtraces still name the lines, and the
# biggest test files compile in two thirds of the time.
echo "== normal build"
time {
  cmake -S . -B build $(generator build) "${unity[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
  cmake --build build -j "$jobs"
}

# The sanitizer build keeps the asserts of a debug build, at -O1: the tests run several times
# faster than at -O0, and line tables (-g1) are all a sanitizer report needs.
echo "== sanitizer build"
time {
  cmake -S . -B build-asan $(generator build-asan) "${unity[@]}" -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" >/dev/null
  cmake --build build-asan -j "$jobs"
}

# The fuzz build at -O1 with line tables too, as libFuzzer suggests: it compiles much faster
# than -O2 -g, and crash reports still name the lines.
echo "== fuzz build"
time {
  CC=clang CXX=clang++ cmake -S . -B build-fuzz $(generator build-fuzz) "${unity[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_FUZZ=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
  cmake --build build-fuzz -j "$jobs" --target pelmora_fuzz_targets
}

echo "== sanitizer tests"
time (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j "$jobs")

# Each target fuzzes on one core for the same time; the cores take the targets in turn.
fuzz_one() {
  local target=$1 name corpus status=0
  name=$(basename "$target")
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    "$corpus" fuzz/seeds >"build-fuzz/$name.log" 2>&1 || status=$?
  echo "$name:"
  tail -n 3 "build-fuzz/$name.log"
  return "$status"
}
export -f fuzz_one
export fuzz_seconds
echo "== fuzz targets"
time (find build-fuzz/fuzz -maxdepth 1 -name 'fuzz-*' -type f -perm -u+x -print0 | sort -z |
  xargs -0 -r -n 1 -P "$jobs" bash -c 'fuzz_one "$0"')

echo "== tests"
time (cd build && ctest --output-on-failure -j "$jobs")
