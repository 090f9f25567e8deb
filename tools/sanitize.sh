#!/usr/bin/env bash
# Builds the program and its tests with clang's AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there; undefined behaviour stops the test that met it.
# Takes about 20 minutes on two cores. Not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/setup.sh
command -v clang++ >/dev/null || { echo "sanitize.sh needs clang (apt-get install clang)" >&2; exit 1; }
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMEDIORKA_TESTS=ON \
      -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan
cd build-asan
# Qt's own caches outlive the tests on purpose; only errors count here, not leaks.
QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1 ASAN_OPTIONS=detect_leaks=0 \
  ctest --output-on-failure --timeout 600 -j2
