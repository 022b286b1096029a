#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Pelmora needs.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsqlite3-dev zlib1g-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  xvfb xauth imagemagick fonts-noto-cjk
  qt6-translations-l10n
  clang clang-format libclang-rt-14-dev
  pst-utils pff-tools
)
# Node.js runs a third PST reader in the store tests; a machine may already have its own build.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
