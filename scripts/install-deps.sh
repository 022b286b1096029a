#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Pelmora needs, and the npm
# package of the third PST reader that the store tests compare with.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev zlib1g-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  xvfb xauth imagemagick fonts-noto-cjk
  qt6-translations-l10n
  clang clang-format lld
  pst-utils pff-tools
)
# Node.js runs the third PST reader; a machine may already have its own build.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
updated=""
install_missing() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  [ -n "$updated" ] || { $sudo_cmd apt-get update -qq && updated=1; }
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
install_missing "${packages[@]}"

# The fuzz build links clang's sanitizer and fuzzer runtimes, which come in a package of the
# compiler's own major version: take it from the clang that is installed.
clang_major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\)\..*/\1/p' | head -n 1)
[ -n "$clang_major" ] || { echo "cannot tell the version of clang" >&2; exit 1; }
install_missing "libclang-rt-${clang_major}-dev"

# The third reader, pinned with its dependencies by the lock file beside it; installed once.
reader=tests/pststore/pst-extractor
npm ls --prefix "$reader" >/dev/null 2>&1 || npm ci --prefix "$reader" --no-audit --no-fund --silent
