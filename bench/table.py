#!/usr/bin/env python3
"""Turns the benchmark's JSON output into the README's table: medians, ratios to the floor of
the same run, growth from 32,767 to 100,000 titles, and whether each target holds."""
import json
import sys

SIZES = [1000, 32767, 100000]
STATISTIC = "min"
HISTORY_EDITS = 100  # historyEdits of bench_main.cpp  # the best of the repetitions; "median" is in the JSON too

# name, label, target kind, target value
ROWS = [
    ("BM_Floor", "floor: read the file and decode it", None, None),
    ("BM_LoadDatabase", "`loadDatabase` (list, view, counters, marks)", "floor", 3.0),
    ("BM_CategorySwitchBack", "back to a category visited before (file unchanged)", "ms", 16.0),
    ("BM_EncodeFile", "the file's bytes made from the titles (no write)", "ms", 8.0),
    ("BM_SaveDatabase", "`saveDatabase`", None, None),
    ("BM_EditRoundTrip", "inline edit round trip (typed, saved before leaving)", "save", 16.0),
    ("BM_UndoEdit", "undo of a panel edit (and the save)", "save", 5.0),
    ("BM_RedoEdit", "redo of it (and the save)", "save", 5.0),
    ("BM_UndoDelete", "undo of a delete (the title back, saved)", None, None),
    ("BM_RedoDelete", "redo of it (deleted again, saved)", None, None),
    ("BM_UndoImport", "undo of an import into an empty category (saved)", None, None),
    ("BM_RedoImport", "redo of it (the titles back, saved)", None, None),
    ("BM_SortByTitle", "header click: sort by title", "ms", 16.0),
    ("BM_SortByTitleReverse", "second click: reverse it", "ms", 2.0),
    ("BM_SearchLast", "search that finds only the last title", "ms", 20.0),
    ("BM_StartUp", "start-up to the first paint", "ms", 500.0),
    ("BM_BriefList", "brief-list page", None, None),
    ("BM_LoansRead", "loans of ten such categories read (start-up, another folder)", "ms", 500.0),
    ("BM_LoansWindow", "loans window opened on them (rows built, shown)", "ms", 500.0),
    ("BM_DeskLoansWindow", "loans window opened on ten such categories holding 5,000 loans", "ms",
     50.0),
    ("BM_DeskStatusAfterLend", "status counts after a lend there (list row, counters, loans, "
     "history record, overdue count)", "ms", 2.0),
    ("BM_HistoryRead", "loan history of that many records read for its window", "ms", 200.0),
    ("BM_ExportCsv", "export to CSV (write the file)", "ms", 1000.0),
    ("BM_ImportCsv", "import that CSV into an empty category (read, dialog, add, save)",
     "ms", 1000.0),
    ("BM_ImportTellico",
     "import of a Tellico collection with description lines (read, prepare, dialog, add, save)",
     "ms", 1000.0),
    ("BM_FilterFirstLetter", "filter: first letter after a load", "ms", 50.0),
    ("BM_FilterBlank", "filter: a blank (most titles shown)", "ms", 50.0),
    ("BM_FilterCleared", "filter cleared (Esc)", "ms", 50.0),
]


def load(paths):
    times, memory, history, context = {}, {}, {}, None
    for path in paths:
        with open(path) as f:
            data = json.load(f)
        context = context or data.get("context", {})
        for b in data["benchmarks"]:
            if b.get("error_occurred"):
                sys.exit(f"{b['name']}: {b.get('error_message')}")
            name, size = b["run_name"].split("/")[:2]
            size = int(size)
            if name == "BM_Memory":
                memory[size] = b
            elif name == "BM_MemoryOfHistory":
                history[size] = b
            elif b.get("run_type") != "aggregate" or b.get("aggregate_name") == STATISTIC:
                scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
                times[(name, size)] = b["real_time"] * scale
    return times, memory, history, context


def ms(value):
    if value >= 100:
        return f"{value:.0f} ms"
    if value >= 10:
        return f"{value:.1f} ms"
    return f"{value:.2f} ms"


def main():
    times, memory, history, context = load(sys.argv[1:])
    floor = {n: times[("BM_Floor", n)] for n in SIZES}
    files = {n: memory[n]["file_bytes"] for n in SIZES if n in memory}
    head = "| measurement | " + " | ".join(f"{n:,} titles" for n in SIZES) + \
        " | 100,000 / 32,767 | target | holds |"
    print(head)
    print("|" + "---|" * (len(SIZES) + 4))
    if files:
        print("| file size | " + " | ".join(f"{files[n] / 1e6:.2f} MB" for n in SIZES) +
              f" | {files[100000] / files[32767]:.2f} | | |")
    for name, label, kind, target in ROWS:
        if not all((name, n) in times for n in SIZES[:2]):
            continue  # not run this time (--benchmark_filter)
        cells, verdicts = [], []
        for n in SIZES:
            t = times.get((name, n))
            # A category holds at most 32,767 titles: no import of more.
            cells.append(f"{ms(t)} ({t / floor[n]:.1f}×)" if t is not None
                         else "— (a category holds at most 32,767)")
        growth = (times[(name, 100000)] / times[(name, 32767)]
                  if (name, 100000) in times else None)
        if kind == "floor":
            goal = f"≤ {target:g}× floor"
            verdicts += [times[(name, n)] / floor[n] <= target
                         for n in (32767, 100000) if (name, n) in times]
        elif kind == "save":
            # Within the target of the save alone of the same size and run.
            save = times.get(("BM_SaveDatabase", 32767))
            goal = f"≤ save + {target:g} ms at 32,767"
            if save is not None:
                verdicts.append(times[(name, 32767)] <= save + target)
        elif kind == "ms":
            goal = f"< {target:g} ms at 32,767"
            verdicts.append(times[(name, 32767)] < target)
        else:
            goal = ""
        if name != "BM_Floor" and growth is not None:
            goal = (goal + ", " if goal else "") + "growth ≤ 3.5"
            verdicts.append(growth <= 3.5)
        holds = ("yes" if all(verdicts) else "**no**") if verdicts else ""
        shown = f"{growth:.2f}" if growth is not None else ""
        print(f"| {label} | " + " | ".join(cells) + f" | {shown} | {goal} | {holds} |")
    if memory:
        cells, verdicts = [], []
        for n in SIZES:
            held = memory[n]["rss_held_bytes"]
            cells.append(f"{held / 1e6:.1f} MB ({held / files[n]:.2f}× file)")
            verdicts.append(held / files[n] <= 3.0)
        growth = memory[100000]["rss_held_bytes"] / memory[32767]["rss_held_bytes"]
        verdicts.append(growth <= 3.5)
        print("| memory held after loading (RSS) | " + " | ".join(cells) +
              f" | {growth:.2f} | ≤ 3× file size, growth ≤ 3.5 | " +
              ("yes" if all(verdicts) else "**no**") + " |")
        print("| memory held after the file was read three times more (RSS) | " + " | ".join(
            f"{memory[n]['rss_held_after_reloads_bytes'] / 1e6:.1f} MB "
            f"({memory[n]['rss_held_after_reloads_bytes'] / files[n]:.2f}× file)" for n in SIZES) +
            " | | | |")
        print("| peak RSS during the first load | " + " | ".join(
            f"{memory[n]['peak_over_start_bytes'] / 1e6:.1f} MB "
            f"({memory[n]['peak_over_start_bytes'] / files[n]:.2f}× file)" for n in SIZES) +
            " | | | |")
    if history:
        cells, verdicts = [], []
        for n in SIZES:
            if n not in history:
                cells.append("—")
                continue
            held = history[n]["rss_history_bytes"]
            cells.append(f"{held / 1e6:.2f} MB ({held / history[n]['history_steps'] / 1e3:.1f} kB "
                         "a step)")
            verdicts.append(held <= 1e6)
        print(f"| memory held by a history of {HISTORY_EDITS} panel edits (RSS over the loaded "
              "category) | " + " | ".join(cells) + " | | ≤ 1 MB | " +
              ("yes" if all(verdicts) else "**no**") + " |")
    print()
    cpus = context.get("num_cpus", "?")
    mhz = context.get("mhz_per_cpu", "?")
    print(f"Best of the repetitions, wall-clock time, offscreen; in brackets the ratio to the floor of the same "
          f"size and run. Machine: {cpus} × {mhz} MHz, load average "
          f"{', '.join(f'{x:.1f}' for x in context.get('load_avg', []))} at the start.")


if __name__ == "__main__":
    main()
