#!/usr/bin/env python3
"""Start-up of the program as a process, measured from outside under a bare Xvfb (xvfb-run): from the start
to the main window shown, and to the program idle (no more processor time for 100 ms), with the
processor time it took; the median of the rounds. The program opens a database folder holding a
generated category ("books") of each size, with that category remembered. Given the Windows
build too, the Windows program is measured the same way under Wine (its wineserver kept running
between the rounds, as Windows is), beside the Linux figures, with the ratio of the times to the
window.

    bench/startup.py BUILD_DIR [ROUNDS [WIN64_BUILD_DIR]]     (bench/startup.sh calls it)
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
windows = sys.argv[3] if len(sys.argv) > 3 else None
program = os.path.join(build, "program", "mediorka")
generator = os.path.join(build, "bench", "mediorka_genfolder")
ticks = os.sysconf("SC_CLK_TCK")
IDLE = 0.1  # seconds without processor time


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


class Linux:
    ini = os.path.join(build, "program", "vtkmedia.ini")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")  # xvfb-run (startup.sh) sets DISPLAY

    def command(self, folder):
        return [program, folder]

    def stop(self, proc):
        proc.send_signal(signal.SIGTERM)
        proc.wait(timeout=30)


class Wine:
    """The Windows program in the Wine prefix of its build (tools/windows/test.sh makes it).
    The process Popen starts becomes the program: the wine script execs the loader."""

    def __init__(self, build_win64):
        self.program = os.path.join(build_win64, "program", "mediorka.exe")
        self.ini = os.path.join(build_win64, "program", "vtkmedia.ini")
        self.env = dict(os.environ, WINEPREFIX=os.path.join(build_win64, "wine"),
                        WINEDEBUG="-all")
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)

    def command(self, folder):
        # Wine's drive Z: is the root of the file system. (Not winepath: the Wine processes it
        # starts keep its output open.)
        return ["wine", self.program, "Z:" + folder.replace("/", "\\")]

    def stop(self, proc):
        # Windows asks a program to end with WM_CLOSE.
        subprocess.run(["wine", "taskkill", "/im", "mediorka.exe"], env=self.env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        proc.wait(timeout=60)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env)


def one_start(system, folder):
    env = system.env
    start = time.monotonic()
    proc = subprocess.Popen(system.command(folder), env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE)
    # xdotool's own --sync looks every half second: ask again and again instead.
    # (A window that goes while xdotool looks at it makes it complain: not counted.)
    while subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Mediorka"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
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
    system.stop(proc)
    return shown, idle, last_cpu


def medians(system, folder):
    with open(system.ini, "wb") as f:
        f.write(b"[Application]\r\nloadTitle=books\r\nWindowState=0\r\n")
    one_start(system, folder)  # warm the caches
    runs = [one_start(system, folder) for _ in range(rounds)]
    return [statistics.median(r[i] for r in runs) for i in range(3)]


def main():
    systems = [Linux()] + ([Wine(windows)] if windows else [])
    head = "| titles | window shown | idle | processor time |"
    if windows:
        head += " under Wine: window shown | idle | processor time | Wine / Linux (window) |"
    print(head)
    print("|---" * (head.count("|") - 1) + "|")
    for titles in (1000, 32767, 100000):
        folder = tempfile.mkdtemp(prefix="mediorka-startup-")
        subprocess.run([generator, folder, str(titles)], check=True)
        row = f"| {titles:,} |"
        figures = [medians(system, folder) for system in systems]
        for med in figures:
            row += f" {med[0]:.3f} s | {med[1]:.3f} s | {med[2]:.2f} s |"
        if windows:
            row += f" {figures[1][0] / figures[0][0]:.1f} |"
        print(row, flush=True)
        shutil.rmtree(folder)
    if windows:
        systems[1].close()


main()
