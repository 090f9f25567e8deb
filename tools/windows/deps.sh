#!/usr/bin/env bash
# Builds Qt (Core, Gui, Widgets, PrintSupport, Test) and QuaZip for 64-bit Windows from Debian's
# own source packages, once, into a cache folder outside the clone. The folder's name carries a
# hash of this recipe (this script, the toolchain and the patches), so a changed recipe builds
# anew and an unchanged one is reused. Prints the folder on its last line.
#   MEDIORKA_WIN64_CACHE  the cache's parent folder (default ~/.cache/mediorka)
#   MEDIORKA_JOBS         parallel compile jobs (default: the number of cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
jobs=${MEDIORKA_JOBS:-$(nproc)}

recipe_hash=$(cd "$here" && cat deps.sh toolchain.cmake patches/*.patch | sha256sum | cut -c1-12)
prefix=${MEDIORKA_WIN64_CACHE:-$HOME/.cache/mediorka}/win64-$recipe_hash
export MEDIORKA_WIN64_PREFIX=$prefix
work=$prefix.work
# The host's Qt tools (moc, rcc, uic) from Debian's packages.
host_qt=(-DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake")
mkdir -p "$prefix"

fetch_source() { # package [patch...] -> its upstream tarball in $work/<package>/src, patched, once
  local package=$1 dir=$work/$1 try p
  shift
  [ -d "$dir/src" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir"
  for try in 1 2 3; do
    (cd "$dir" && apt-get source --download-only -qq "$package") && break
    [ "$try" = 3 ] && { echo "apt-get source $package failed" >&2; return 1; }
    sleep $((try * 15))
  done
  mkdir "$dir/src"
  tar -xf "$dir"/*.orig.tar.* -C "$dir/src" --strip-components=1
  for p in "$@"; do
    patch -d "$dir/src" -p1 -s <"$p"
  done
}

if [ ! -f "$prefix/qt.done" ]; then
  fetch_source qt6-base
  # Debian's tarball leaves out the Wintab headers (no tablet events), and Qt 6.4 keeps the
  # dynamic OpenGL loader on unless the OpenGL input is said to be none.
  cmake -S "$work/qt6-base/src" -B "$work/qt-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" "${host_qt[@]}" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF \
    -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_system_zlib=ON -DFEATURE_tabletevent=OFF \
    -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
    -DFEATURE_sql=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF
  cmake --build "$work/qt-build" --parallel "$jobs"
  cmake --install "$work/qt-build"
  # Qt's own Czech texts (standard dialogs, buttons): the same files on every system.
  mkdir -p "$prefix/translations"
  cp /usr/share/qt6/translations/qtbase_cs.qm "$prefix/translations/"
  touch "$prefix/qt.done"
fi

if [ ! -f "$prefix/quazip.done" ]; then
  # Debian's Qt 5 source package carries the same upstream tarball as the Qt 6 one. For Qt 6,
  # QuaZip asks for Core5Compat (QTextCodec) only for file name encodings: the patch makes it
  # optional, with a minimal codec on QStringDecoder and QStringEncoder.
  fetch_source libquazip1-qt5 "$here"/patches/quazip-*.patch
  # QuaZip would fetch bzip2 from the network on Windows: it is not used.
  cmake -S "$work/libquazip1-qt5/src" -B "$work/quazip-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DQUAZIP_QT_MAJOR_VERSION=6 \
    -DQUAZIP_FETCH_LIBS=OFF -DQUAZIP_BZIP2=OFF -DQUAZIP_ENABLE_TESTS=OFF "${host_qt[@]}"
  cmake --build "$work/quazip-build" --parallel "$jobs"
  cmake --install "$work/quazip-build"
  touch "$prefix/quazip.done"
fi

rm -rf "$work"
echo "$prefix"
