#!/usr/bin/env bash
# Installs what the Windows build needs from Debian's packages (MinGW-w64, Wine, NSIS, the host's
# Qt tools) and, when no source entry is there, a deb-src entry beside the existing package
# sources, so that `apt-get source` can fetch Qt's and QuaZip's source. Does nothing twice.
set -euo pipefail

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# apt-get with a few tries: a mirror that does not answer once should not fail a build.
apt_retry() {
  local try
  for try in 1 2 3 4; do
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o Acquire::Retries=3 "$@" && return 0
    echo "apt-get $1 failed (try $try); waiting" >&2
    sleep $((try * 15))
  done
  return 1
}

# A deb-src entry with the URIs and suites of the existing deb822 sources, once.
updated=no
src_file=/etc/apt/sources.list.d/mediorka-src.sources
if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed -E 's/^deb /deb-src /' \
      >/tmp/mediorka-src.list || true
    [ -s /tmp/mediorka-src.list ] && "${as_root[@]}" cp /tmp/mediorka-src.list /etc/apt/sources.list.d/mediorka-src.list
  fi
  [ -s "$tmp" ] && "${as_root[@]}" cp "$tmp" "$src_file"
  rm -f "$tmp"
  apt_retry update -qq
  updated=yes
fi

packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 nsis dpkg-dev cmake ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n xvfb xauth xdotool fonts-dejavu-core unzip)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  [ "$updated" = yes ] || apt_retry update -qq
  apt_retry install -y -qq --no-install-recommends "${missing[@]}"
fi
