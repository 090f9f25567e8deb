#!/usr/bin/env bash
# Cross-builds Mediorka for 64-bit Windows on Debian: installs what it needs (setup.sh), builds
# Qt and QuaZip once into a cache outside the clone (deps.sh), builds the program and its tests
# into build-win64/ and writes build-win64/mediorka-<version>-win64.zip (portable) and
# build-win64/mediorka-<version>-win64-setup.exe (installer). Options go to CMake.
#   MEDIORKA_JOBS  parallel compile jobs (default: the number of cores)
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${MEDIORKA_JOBS:-$(nproc)}

./tools/windows/setup.sh
# deps.sh shows its progress and names the prefix on its last line. (Not `tee /dev/stderr`: when
# the log is a file, that opens it anew and empties it.)
deps_log=$(mktemp)
trap 'rm -f "$deps_log"' EXIT
MEDIORKA_JOBS=$jobs ./tools/windows/deps.sh | tee "$deps_log"
prefix=$(tail -n 1 "$deps_log")

cmake -S . -B build-win64 -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=tools/windows/toolchain.cmake -DMEDIORKA_WIN64_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(gcc -dumpmachine)/cmake" \
  -DMEDIORKA_TESTS=ON "$@" >/dev/null
cmake --build build-win64 --parallel "$jobs"
(cd build-win64 && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)
ls -l build-win64/mediorka-*-win64.zip build-win64/mediorka-*-win64-setup.exe
