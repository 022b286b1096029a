# Checks of what a build did, for any CMake generator. Sourced by scripts/test.sh and by
# scripts/test-build-checks.sh, which proves that each check fails where it should.

# The files under DIR that a compiler or linker wrote after the file STAMP: objects,
# precompiled headers, libraries and executables. The generators rewrite their own bookkeeping
# (Ninja's log, the Makefiles' dependency lists) on a build that has nothing to do, so only
# these tell that something was built again.
pelmora_built_since() {
  local stamp=$1 dir=$2
  find "$dir" -type f -newer "$stamp" \( -name '*.o' -o -name '*.pch' -o -name '*.gch' \
    -o -name '*.a' -o -name '*.so' -o -name '*.so.*' -o -perm -u+x \) -print
}

# pelmora_nothing_rebuilt DIR COMMAND...: runs COMMAND, which builds in DIR, and fails, with its
# output and the files it wrote, if it fails or builds anything again.
pelmora_nothing_rebuilt() {
  local dir=$1 stamp output status=0 rebuilt
  shift
  stamp=$(mktemp)
  output=$("$@" 2>&1) || status=$?
  rebuilt=$(pelmora_built_since "$stamp" "$dir")
  rm -f "$stamp"
  if ((status != 0)) || [[ -n $rebuilt ]]; then
    echo "$output"
    ((status == 0)) || { echo "the build failed" >&2; return 1; }
    echo "$rebuilt"
    echo "the build made these files again though nothing had changed" >&2
    return 1
  fi
}

# pelmora_check_sanitized DIR: fails, naming the files, unless every file compiled in the clang
# sanitizer build DIR is instrumented for both sanitizers. clang gives every object compiled
# with AddressSanitizer a constructor that calls __asan_init, even one that defines nothing, so
# an object without that reference was compiled without it. UndefinedBehaviorSanitizer leaves
# no such mark in an object that has nothing to check: its flags are read from the compile
# commands instead, where none may turn a sanitizer off.
pelmora_check_sanitized() {
  local dir=$1 objects bare commands
  # Every object of the build's targets; CMake's compiler probes are not among them.
  objects=$(find "$dir" -type f -name '*.o' -not -path "$dir/CMakeFiles/[0-9]*" | sort)
  [[ -n $objects ]] || { echo "no object files in $dir" >&2; return 1; }
  bare=$(comm -23 <(echo "$objects") <(tr '\n' '\0' <<<"$objects" | xargs -0 nm -A -u 2>/dev/null |
    sed -n 's/^\(.*\.o\): *U __asan_init$/\1/p' | sort -u))
  if [[ -n $bare ]]; then
    echo "$bare"
    echo "these objects of $dir were compiled without AddressSanitizer" >&2
    return 1
  fi
  commands=$(grep '"command":' "$dir/compile_commands.json")
  bare=$({ grep -v -e '-fsanitize=address,undefined ' <<<"$commands"
    grep -e '-fno-sanitize=' <<<"$commands"; } | sed 's/.* -o \([^ ]*\) .*/\1/' || true)
  if [[ -n $bare ]]; then
    echo "$bare"
    echo "these files of $dir are compiled without a sanitizer" >&2
    return 1
  fi
}

# pelmora_check_fuzz_coverage DIR TARGET...: fails, naming them, unless each target compiles
# files in the build DIR and every one of them with libFuzzer's coverage hooks. A fuzz target
# whose libraries lost the hooks still runs and passes: it only stops steering by their code.
pelmora_check_fuzz_coverage() {
  local dir=$1 target own bare=()
  shift
  for target in "$@"; do
    own=$(grep '"command":' "$dir/compile_commands.json" |
      grep -E "[ /]CMakeFiles/${target//./\\.}\.dir/" || true)
    if [[ -z $own ]] || grep -q -v -e '-fsanitize=fuzzer-no-link' <<<"$own"; then
      bare+=("$target")
    fi
  done
  if ((${#bare[@]})); then
    echo "${bare[*]}"
    echo "these targets of $dir are compiled without libFuzzer's coverage hooks" >&2
    return 1
  fi
}
