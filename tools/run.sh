#!/usr/bin/env bash
# Builds Mediorka and starts it from its program folder.
set -euo pipefail
cd "$(dirname "$0")/.."
./tools/build.sh -DMEDIORKA_TESTS=OFF
exec ./build/program/mediorka "$@"
