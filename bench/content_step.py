#!/usr/bin/env python3
"""The content step's time.

Usage: content_step.py [--runs N] [--jobs N] [--cores N]

From scratch (a fresh folder) and with nothing changed: wall time and the CPU time of all
its processes, the median of N runs of tools/make_content.py. Then each piece's CPU time in
one process (the least of N runs, `lame` included), by kind, and the wall time the pieces
would take on that many free cores in the order the run hands them out, which is what the
run takes on an idle machine; on a loaded one the wall time follows the CPU time.
"""

import argparse
import heapq
import os
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(ROOT, "tools", "make_content.py")
sys.path.insert(0, os.path.join(ROOT, "tools"))


def children_cpu():
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    return usage.ru_utime + usage.ru_stime


def timed(command):
    wall, cpu = time.perf_counter(), children_cpu()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - wall, children_cpu() - cpu


def step_times(runs, jobs):
    scratch, unchanged = [], []
    extra = ["--jobs", str(jobs)] if jobs else []
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "content")
            scratch.append(timed([sys.executable, SCRIPT, "--out", out] + extra))
            unchanged.append(timed([sys.executable, SCRIPT, "--out", out] + extra))
    return scratch, unchanged


def piece_times(runs):
    """Each piece's least CPU time over runs, in the order the run hands them out."""
    import content  # noqa: E402

    pieces = content._pieces()
    best = [float("inf")] * len(pieces)
    for _ in range(runs):
        with tempfile.TemporaryDirectory() as folder:
            for i, piece in enumerate(pieces):
                cpu, spawned = time.process_time(), children_cpu()
                content._run_piece((folder, piece))
                best[i] = min(best[i], time.process_time() - cpu + children_cpu() - spawned)
    kinds = {}
    for (function, argument), cpu in zip(pieces, best):
        kind = function.__name__.strip("_")
        if kind == "sound":
            kind = "tune" if argument in content.sounds.MUSIC_FILES else "effect"
        kinds[kind] = kinds.get(kind, 0.0) + cpu
    return best, kinds


def on_free_cores(times, cores):
    """The end of the last piece when each goes, in order, to the first core free."""
    free = [0.0] * cores
    end = 0.0
    for cpu in times:
        start = heapq.heappop(free)
        end = max(end, start + cpu)
        heapq.heappush(free, start + cpu)
    return end


def summary(label, pairs):
    walls, cpus = [w for w, _ in pairs], [c for _, c in pairs]
    print("%s: wall %.2f s (%.2f-%.2f), CPU %.2f s, median of %d"
          % (label, statistics.median(walls), min(walls), max(walls), statistics.median(cpus), len(pairs)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--jobs", type=int, default=0, help="make_content's --jobs (default: its own)")
    parser.add_argument("--cores", type=int, default=os.cpu_count() or 1, help="free cores of the model")
    args = parser.parse_args()
    print("load average %s" % " ".join("%.1f" % x for x in os.getloadavg()))
    scratch, unchanged = step_times(args.runs, args.jobs)
    summary("from scratch", scratch)
    summary("nothing changed", unchanged)
    wall = time.perf_counter()
    import content  # noqa: E402,F401 (its import is part of a run's start)
    start = time.perf_counter() - wall
    times, kinds = piece_times(args.runs)
    print("pieces: %.2f s of CPU (least of %d): %s" % (sum(times), args.runs, ", ".join(
        "%s %.2f" % kind for kind in sorted(kinds.items(), key=lambda k: -k[1]))))
    print("on %d free cores: %.2f s (the package's import %.2f s, then the pieces)"
          % (args.cores, start + on_free_cores(times, args.cores), start))
    print("load average %s" % " ".join("%.1f" % x for x in os.getloadavg()))


if __name__ == "__main__":
    main()
