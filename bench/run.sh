#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them; prints the table for the README's
# "Performance" section: each figure and its ratio to the floor of the same run.
#
#   ./bench/run.sh                 # 5 repetitions of each timing, the best one is shown
#   REPETITIONS=3 ./bench/run.sh
#
# MEDIORKA_BENCH_BUILD (default build-bench) and MEDIORKA_SOURCE (default this tree) choose
# where to build and from which sources.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="${MEDIORKA_SOURCE:-$(dirname "$here")}"
build_dir="${MEDIORKA_BENCH_BUILD:-$(dirname "$here")/build-bench}"
repetitions="${REPETITIONS:-5}"

command -v python3 >/dev/null || { echo "run.sh needs python3 for the table" >&2; exit 1; }

cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DMEDIORKA_BENCH=ON -DMEDIORKA_TESTS=OFF >/dev/null
cmake --build "$build_dir" --target mediorka_bench >/dev/null

bench="$build_dir/bench/mediorka_bench"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen

# Memory first, each figure and size in a process of its own, so nothing measured before is
# still held: the loaded category, then the history of panel edits.
for n in 1000 32767 100000; do
    for memory in Memory MemoryOfHistory; do
        "$bench" --benchmark_filter="^BM_$memory/$n/" \
                 --benchmark_out="$out/$memory-$n.json" --benchmark_out_format=json >&2
    done
done
# Then every timing (all but the BM_Memory ones), repeated; the table shows the best repetition
# of each (the JSON also has mean and median).
"$bench" --benchmark_filter='^BM_[^M]' --benchmark_repetitions="$repetitions" \
         --benchmark_report_aggregates_only=true \
         --benchmark_out="$out/time.json" --benchmark_out_format=json >&2

python3 "$here/table.py" "$out"/Memory*.json "$out/time.json"
