#!/usr/bin/env bash
# Formats the C++ sources with clang-format and the project's .clang-format:
#   ./tools/format.sh          rewrites the files that are out of format
#   ./tools/format.sh --check  changes nothing; lists them and fails when there are any (CI)
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || ./tools/setup.sh
mapfile -t files < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ "${1:-}" = "--check" ]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "clang-format: ${#files[@]} files in format"
else
  clang-format -i "${files[@]}"
fi
