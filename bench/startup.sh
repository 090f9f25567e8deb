#!/usr/bin/env bash
# Start-up of the program as a process under a bare Xvfb (bench/startup.py): builds build-bench
# (Release) with the program and the folder generator, then prints the table.
#   --windows  also the Windows program of build-win64 under Wine, beside the Linux figures
#              (./tools/windows/test.sh builds it and prepares its Wine prefix)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(dirname "$here")"
build_dir="${MEDIORKA_BENCH_BUILD:-$source_dir/build-bench}"
windows=()
if [ "${1:-}" = --windows ]; then
  windows=("$source_dir/build-win64")
  [ -f "$source_dir/build-win64/program/mediorka.exe" ] && [ -d "$source_dir/build-win64/wine" ] \
    || { echo "--windows needs build-win64 and its Wine prefix (./tools/windows/test.sh)" >&2; exit 1; }
fi
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null \
    || { echo "startup.sh needs xvfb-run and xdotool (apt-get install xvfb xdotool)" >&2; exit 1; }
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DMEDIORKA_BENCH=ON -DMEDIORKA_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target mediorka mediorka_genfolder >/dev/null
xvfb-run -a -s "-screen 0 1280x900x24 -noreset" python3 "$here/startup.py" "$build_dir" "${ROUNDS:-5}" \
  "${windows[@]}"
