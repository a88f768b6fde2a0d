#!/usr/bin/env bash
# Installs what building, testing and running the station needs on Debian 12.
# Works as root; as another user it goes through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev qt6-declarative-dev libgl-dev
  firebird-dev libfbclient2 firebird3.0-server firebird3.0-server-core firebird3.0-utils
  libgtest-dev libgmock-dev libbenchmark-dev libzint-dev
  qt6-translations-l10n
  xvfb xauth x11-apps imagemagick fonts-dejavu-core
  cups printer-driver-cups-pdf poppler-utils zbar-tools
  python3 clang-format file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
${SUDO:+$SUDO -E} apt-get install -y -qq "${missing[@]}" >/dev/null
