#!/usr/bin/env bash
# Installs what building and testing Mediorka needs from Debian's packages; does nothing when
# everything is there already. Run as root (or with sudo available).
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libquazip1-qt6-dev libgl-dev qt6-translations-l10n xvfb
  xauth fonts-dejavu-core poppler-utils desktop-file-utils appstream dpkg-dev clang-format)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
