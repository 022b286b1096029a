#!/usr/bin/env bash
# Checks that every source file of the normal build compiles on its own, as it does in a build
# configured without unity batches: a unity batch lets a file lean on a header that an earlier
# file of its batch included. Configures build-solo/ file by file, runs moc there (the only
# generated files a source includes), and parses each translation unit of its compile database
# with -fsyntax-only, side by side, with the compiler of the normal build (clang, a fifth faster,
# refuses some C++20 that gcc takes). The fuzz targets are compiled file by file
# in their own build. An argument narrows the check to the files whose path matches it (a regular
# expression), as `bash scripts/compile-alone.sh ui/` does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/build-config.sh

dir=build-solo
pelmora_configure "$dir" -DCMAKE_UNITY_BUILD=OFF "${pelmora_normal[@]}"
# moc only: its targets' own dependencies (the libraries below them) need not be built.
find "$dir" -path '*_autogen.dir/AutogenInfo.json' -print0 |
  xargs -0 -r -n 1 -P "$pelmora_jobs" bash -c 'cmake -E cmake_autogen "$0" RelWithDebInfo'

# One shell command a line: each source file (files the build generates left out), in its
# target's folder with its target's flags.
jq -r --arg generated "$PWD/$dir/" --arg only "${1:-}" \
  '.[] | select((.file | startswith($generated) | not) and (.file | test($only)))
   | "cd \(.directory) && \(.command) -fsyntax-only"' \
  "$dir/compile_commands.json" >"$dir/alone-commands"
echo "$(wc -l <"$dir/alone-commands") translation units"
# xargs exits non-zero when any command fails; each failure prints its compiler's errors.
tr '\n' '\0' <"$dir/alone-commands" | xargs -0 -r -n 1 -P "$pelmora_jobs" bash -c 'eval "$0"'
