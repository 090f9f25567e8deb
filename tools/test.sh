#!/usr/bin/env bash
# Builds Mediorka with its tests and runs every test (windows are tested offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh -DMEDIORKA_TESTS=ON
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2
