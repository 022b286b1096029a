# The configuration of each build folder, in one place: scripts/test.sh builds and tests them,
# and scripts/run.sh builds the program in the same normal build, so that the first build a user
# makes is the one the tests passed on, and running the tests and then the program rebuilds
# nothing. Sourced from the repository's root.

pelmora_jobs=${PELMORA_JOBS:-$(nproc)}

# Each build compiles its targets in unity batches (CMAKE_UNITY_BUILD): the Qt and gtest headers
# are parsed once a batch instead of once a file.
pelmora_unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8)

# Line tables (-g1) in place of full debug information: backtraces still name the lines, and the
# biggest test files compile in two thirds of the time.
pelmora_normal=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

# pelmora_configure DIR ARGS...: configures a build folder quietly. A new folder is made with
# Ninja, which starts no make process per target; a folder made earlier keeps its generator.
pelmora_configure() {
  local dir=$1 generator=()
  shift
  if [[ ! -f "$dir/CMakeCache.txt" ]] && command -v ninja >/dev/null; then
    generator=(-GNinja)
  fi
  cmake -S . -B "$dir" "${generator[@]}" "$@" >/dev/null
}

# The normal build, in build/: the one the tests run in and the program is started from.
pelmora_configure_normal() {
  pelmora_configure build "${pelmora_unity[@]}" "${pelmora_normal[@]}"
}
