#!/usr/bin/env python3
"""Races the command-line mode against figlet, whole process, pair by pair.

Each pair runs kaligron and figlet one right after the other (which goes first alternates),
and the ratio of their wall times is taken per pair, so that a machine whose speed drifts
still gives a fair figure; the median of the pairs is what counts. Peak resident memory comes
from /usr/bin/time, whose own small size keeps it out of the figure.

usage: bench/cli_race.py [--kaligron build/kaligron] [--pairs 25]
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def wall_seconds(command, stdin_path):
    with open(stdin_path or os.devnull, "rb") as stdin, open(os.devnull, "wb") as devnull:
        start = time.perf_counter()
        pid = os.posix_spawn(command[0], command, os.environ,
                             file_actions=[(os.POSIX_SPAWN_DUP2, stdin.fileno(), 0),
                                           (os.POSIX_SPAWN_DUP2, devnull.fileno(), 1)])
        _, status = os.waitpid(pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(command)} failed")
    return elapsed


def peak_kilobytes(command, stdin_path, runs=5):
    peaks = []
    for _ in range(runs):
        with open(stdin_path or os.devnull, "rb") as stdin:
            done = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdin=stdin,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True)
        peaks.append(int(done.stderr.split()[-1]))
    return statistics.median(peaks)


def race(name, ours, theirs, stdin_path, pairs, target):
    for command in (ours, theirs):  # one warm-up each
        wall_seconds(command, stdin_path)
    ratios, our_times, their_times = [], [], []
    for pair in range(pairs):
        if pair % 2 == 0:
            a, b = wall_seconds(ours, stdin_path), wall_seconds(theirs, stdin_path)
        else:
            b, a = wall_seconds(theirs, stdin_path), wall_seconds(ours, stdin_path)
        our_times.append(a)
        their_times.append(b)
        ratios.append(a / b)
    print(f"{name}: kaligron {statistics.median(our_times) * 1000:.2f} ms, "
          f"figlet {statistics.median(their_times) * 1000:.2f} ms, "
          f"median ratio of {pairs} pairs {statistics.median(ratios):.3f} (target <= {target})")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kaligron", default="build/kaligron")
    parser.add_argument("--pairs", type=int, default=25)
    options = parser.parse_args()
    kaligron = os.path.abspath(options.kaligron)
    figlet = "/usr/bin/figlet"
    if not os.path.exists(figlet):
        sys.exit("figlet is not installed (Debian package figlet); it is the yardstick")

    with tempfile.TemporaryDirectory() as folder:
        inputs = {}
        for lines in (1000, 5000, 100000):
            path = os.path.join(folder, f"{lines}.txt")
            with open(path, "w") as out:
                out.write("HELLO WORLD\n" * lines)
            inputs[lines] = path

        banner = [kaligron, "-f", "1", "HELLO", "WORLD"]
        race("one banner", banner, [figlet, "HELLO", "WORLD"], None, options.pairs, 0.8)
        race("5000 lines on standard input", [kaligron, "-f", "1"], [figlet], inputs[5000],
             options.pairs, 0.5)

        ours, theirs = peak_kilobytes(banner, None), peak_kilobytes([figlet, "HELLO", "WORLD"], None)
        print(f"peak resident memory, one banner: kaligron {ours} KB, figlet {theirs} KB "
              f"(target: at most figlet's)")
        few = peak_kilobytes([kaligron, "-f", "1"], inputs[1000])
        many = peak_kilobytes([kaligron, "-f", "1"], inputs[100000])
        print(f"peak resident memory, standard input: 1,000 lines {few} KB, "
              f"100,000 lines {many} KB (target: flat)")


if __name__ == "__main__":
    main()
