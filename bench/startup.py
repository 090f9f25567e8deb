#!/usr/bin/env python3
"""Start-up of the program as a process, measured from outside under a bare Xvfb (xvfb-run): from the start
to the main window shown, and to the program idle (no more processor time for 100 ms), with the
processor time it took; the median of the rounds. The program opens a database folder holding a
generated category ("books") of each size, with that category remembered.

    bench/startup.py BUILD_DIR [ROUNDS]     (bench/startup.sh builds and calls it)
"""
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

build = sys.argv[1]
rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
program = os.path.join(build, "program", "mediorka")
generator = os.path.join(build, "bench", "mediorka_genfolder")
ticks = os.sysconf("SC_CLK_TCK")
IDLE = 0.1  # seconds without processor time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


def one_start(folder, env):
    start = time.monotonic()
    proc = subprocess.Popen([program, folder], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    # xdotool's own --sync looks every half second: ask again and again instead.
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Mediorka"], env=env,
                         stdout=subprocess.DEVNULL).returncode != 0:
        if proc.poll() is not None:
            sys.exit(f"the program ended ({proc.returncode}) before its window showed: "
                     + proc.stderr.read().decode(errors="replace")[-400:])
        time.sleep(0.002)
    shown = time.monotonic() - start
    last_cpu, last_change = cpu_seconds(proc.pid), time.monotonic()
    while time.monotonic() - last_change < IDLE:
        time.sleep(0.002)
        now = cpu_seconds(proc.pid)
        if now != last_cpu:
            last_cpu, last_change = now, time.monotonic()
    idle = last_change - start
    proc.send_signal(signal.SIGTERM)
    proc.wait(timeout=30)
    return shown, idle, last_cpu


def main():
    # Run under xvfb-run (startup.sh does), which sets DISPLAY.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    ini = os.path.join(build, "program", "vtkmedia.ini")
    if True:  # one display for every round
        print("| titles | window shown | idle | processor time |")
        print("|---|---|---|---|")
        for titles in (1000, 32767, 100000):
            folder = tempfile.mkdtemp(prefix="mediorka-startup-")
            subprocess.run([generator, folder, str(titles)], check=True)
            with open(ini, "wb") as f:
                f.write(b"[Application]\r\nloadTitle=books\r\nWindowState=0\r\n")
            one_start(folder, env)  # warm the caches
            runs = [one_start(folder, env) for _ in range(rounds)]
            med = [statistics.median(r[i] for r in runs) for i in range(3)]
            print(f"| {titles:,} | {med[0]:.3f} s | {med[1]:.3f} s | {med[2]:.2f} s |")
            shutil.rmtree(folder)


main()
