#!/usr/bin/env bash
# Proves the checks of scripts/build-checks.sh on a project of two files, in a scratch folder:
# the rebuild check passes a build that has nothing to do and fails one that compiles again,
# with Ninja and with Makefiles, the sanitizer check fails a build where one file is compiled
# without the sanitizers, and the coverage check one whose library lacks libFuzzer's hooks.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# expect pass|fail WHAT CHECK ARGS...: runs a check as scripts/test.sh does, where a command that
# fails ends the script.
expect() {
  local want=$1 what=$2 status=0
  shift 2
  bash -euo pipefail -c 'source scripts/build-checks.sh; "$@"' - "$@" >"$scratch/out" 2>&1 ||
    status=$?
  if [[ $want == pass && $status -ne 0 || $want == fail && $status -eq 0 ]]; then
    echo "FAILED: $what should $want" >&2
    cat "$scratch/out" >&2
    failures=$((failures + 1))
  fi
}

# A library, a program that links it with a precompiled header, and, when asked, the library's
# file compiled with a sanitizer turned off, as a flag added to one target would do.
mkdir "$scratch/src"
cat >"$scratch/src/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.22)
project(checks CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
option(SANITIZE "" OFF)
set(LIBRARY_SANITIZERS_OFF "" CACHE STRING "")
option(PLAIN_OBJECT "" OFF)
option(FUZZ_COVERAGE "" OFF)
if(SANITIZE)
  add_compile_options(-fsanitize=address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
add_library(lib STATIC lib.cpp)
if(LIBRARY_SANITIZERS_OFF)
  target_compile_options(lib PRIVATE -fno-sanitize=${LIBRARY_SANITIZERS_OFF})
endif()
if(FUZZ_COVERAGE)
  target_compile_options(lib PRIVATE -fsanitize=fuzzer-no-link)
endif()
add_executable(program main.cpp)
target_link_libraries(program PRIVATE lib)
target_precompile_headers(program PRIVATE <vector>)
# An object that no compile command of the build lists, compiled without any flag of its own:
# only the object itself can show that it lacks AddressSanitizer.
if(PLAIN_OBJECT)
  add_custom_command(OUTPUT plain.o COMMAND ${CMAKE_CXX_COMPILER} -c
    ${CMAKE_CURRENT_SOURCE_DIR}/lib.cpp -o plain.o DEPENDS lib.cpp)
  add_custom_target(plain ALL DEPENDS plain.o)
endif()
EOF
echo 'int next(int value) { return value + 1; }' >"$scratch/src/lib.cpp"
cat >"$scratch/src/main.cpp" <<'EOF'
#include <vector>
int next(int value);
int main() { return next(std::vector<int>{-1}.front()); }
EOF

for generator in Ninja "Unix Makefiles"; do
  build="$scratch/build-${generator// /}"
  cmake -S "$scratch/src" -B "$build" -G "$generator" >/dev/null
  cmake --build "$build" >/dev/null
  # The run command configures again with the same settings, then builds one target.
  expect pass "a second build with $generator" pelmora_nothing_rebuilt "$build" \
    bash -c 'cmake -S "$1" -B "$2" && cmake --build "$2" --target program' - "$scratch/src" "$build"
  touch "$scratch/src/lib.cpp"
  expect fail "a build with $generator after a source changed" pelmora_nothing_rebuilt "$build" \
    cmake --build "$build" --target program
  expect fail "a build with $generator that fails" pelmora_nothing_rebuilt "$build" \
    cmake --build "$build" --target no-such-target
done

# The library compiled with every sanitizer, without any, and without the one that leaves no
# mark in an object; the same folder configured again each time.
build="$scratch/sanitized"
for off in "" all undefined; do
  CXX=clang++ cmake -S "$scratch/src" -B "$build" -G Ninja -DSANITIZE=ON \
    -DLIBRARY_SANITIZERS_OFF="$off" >/dev/null
  cmake --build "$build" >/dev/null
  expect "$([[ -z $off ]] && echo pass || echo fail)" \
    "the sanitizer check of a build with ${off:-no} sanitizer turned off" pelmora_check_sanitized "$build"
done
# Every compile command instrumented, and one object beside them that is not.
CXX=clang++ cmake -S "$scratch/src" -B "$build" -G Ninja -DSANITIZE=ON -DLIBRARY_SANITIZERS_OFF= \
  -DPLAIN_OBJECT=ON >/dev/null
cmake --build "$build" >/dev/null
expect fail "the sanitizer check of a build with an object compiled outside its commands" \
  pelmora_check_sanitized "$build"

# The library with libFuzzer's coverage hooks and without them.
for coverage in ON OFF; do
  CXX=clang++ cmake -S "$scratch/src" -B "$build" -G Ninja -DSANITIZE=ON -DPLAIN_OBJECT=OFF \
    -DFUZZ_COVERAGE=$coverage >/dev/null
  expect "$([[ $coverage == ON ]] && echo pass || echo fail)" \
    "the coverage check of a library built with the hooks $coverage" \
    pelmora_check_fuzz_coverage "$build" lib
done
expect fail "the coverage check of a target the build does not have" \
  pelmora_check_fuzz_coverage "$build" no-such-library

((failures == 0)) || exit 1
echo "build checks: all cases behave"
