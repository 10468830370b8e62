#!/usr/bin/env python3
"""Soak of the desktop program: runs it headless, once per seed, with a replay script of
seeded random input (taps and drags anywhere and on the title's, the pad's and the
buttons' places, several fingers, back and menu keys), and fails on a nonzero exit, a
sanitizer report or a run that does not end in time.

Usage: soak.py --program PATH [--seeds FIRST:COUNT] [--frames N] [--jobs J]
               [--timeout SECONDS] [--keep DIR]

Each run starts in a fresh folder (so its settings store is new) with the seed both for
the script and for the program's --seed. A failing run's script and error output are kept
in --keep (default: the current folder) as soak-<seed>.txt and soak-<seed>.err.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 640, 960

# Places worth touching more often than chance would: the title's buttons, the stage's
# pad and buttons, the bar at the top, the middle of message boxes and menus.
HOT_SPOTS = [(320, 405), (320, 520), (320, 617), (320, 742), (555, 55),  # title
             (160, 824), (90, 824), (230, 824), (160, 760), (160, 890),  # pad
             (418, 869), (540, 780),                                    # A, B
             (30, 22), (520, 22), (610, 22),                            # top bar
             (320, 300), (320, 355), (320, 480), (200, 560), (440, 560), (10, 10)]

# Some runs begin by closing the gift notice and starting a game, so each seed spends
# more of its frames past the title.
OPENING = [(30, "down", 10, 10), (31, "up", 10, 10), (60, "down", 320, 405), (62, "up", 320, 405),
           (100, "down", 320, 300), (101, "up", 320, 300)]

SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                   "WARNING: AddressSanitizer", "ThreadSanitizer", "SUMMARY: ")


def place(rng):
    if rng.random() < 0.6:
        x, y = rng.choice(HOT_SPOTS)
        return max(0, x + rng.randint(-25, 25)), max(0, y + rng.randint(-25, 25))
    # Now and then just off the surface as well.
    return round(rng.uniform(0, WIDTH + 20), 1), round(rng.uniform(0, HEIGHT + 20), 1)


def make_script(seed, frames):
    """Lines of the replay script: frame, then the event."""
    rng = random.Random(seed)
    lines = []
    frame = 1
    if rng.random() < 0.7:
        lines += ["%d %s %s %s" % e for e in OPENING]
        frame = OPENING[-1][0] + 1
    while True:
        frame += rng.randint(1, 40)
        if frame > frames:
            break
        roll = rng.random()
        if roll < 0.04:
            lines.append("%d key %s" % (frame, rng.choice(("back", "back", "menu"))))
        elif roll < 0.55:  # a tap or a hold
            x, y = place(rng)
            lines.append("%d down %s %s" % (frame, x, y))
            frame += rng.choice((0, 1, 2, 5, 30, 90))
            lines.append("%d up %s %s" % (frame, x, y))
        elif roll < 0.85:  # a drag
            x, y = place(rng)
            lines.append("%d down %s %s" % (frame, x, y))
            for _ in range(rng.randint(1, 12)):
                frame += rng.randint(0, 4)
                x = max(0, x + rng.randint(-60, 60))
                y = max(0, y + rng.randint(-60, 60))
                lines.append("%d move %s %s" % (frame, x, y))
            lines.append("%d up %s %s" % (frame + rng.randint(0, 3), x, y))
        else:  # a second finger over a held first
            (x1, y1), (x2, y2) = place(rng), place(rng)
            hold = rng.randint(5, 60)
            lines.append("%d down %s %s 0" % (frame, x1, y1))
            lines.append("%d down %s %s 1" % (frame + 2, x2, y2))
            lines.append("%d up %s %s %d" % (frame + hold // 2, x2, y2, 1))
            lines.append("%d up %s %s 0" % (frame + hold, x1, y1))
            frame += hold
    return "\n".join(lines) + "\n"


def run_seed(program, seed, frames, timeout, keep):
    """None when the run was clean, else the reason."""
    script = make_script(seed, frames)
    folder = tempfile.mkdtemp(prefix="tandrel-soak-")
    try:
        with open(os.path.join(folder, "script.txt"), "w") as f:
            f.write(script)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "dummy"))
        # The screenshot makes the host keep every frame's drawing and paint the last one.
        cmd = [program, "--headless", "--frames", str(frames), "--seed", str(seed), "--input", "script.txt",
               "--screenshot", "last.png"]
        try:
            done = subprocess.run(cmd, cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                  timeout=timeout)
            err = done.stderr.decode("utf-8", "replace")
            reason = None
            if done.returncode != 0:
                reason = "exit status %d" % done.returncode
            mark = next((m for m in SANITIZER_MARKS if m in err), None)
            if mark:
                reason = "sanitizer report (%s)" % mark
        except subprocess.TimeoutExpired as e:
            err = (e.stderr or b"").decode("utf-8", "replace")
            reason = "no end within %d s (hang)" % timeout
        if reason:
            os.makedirs(keep, exist_ok=True)
            with open(os.path.join(keep, "soak-%d.txt" % seed), "w") as f:
                f.write(script)
            with open(os.path.join(keep, "soak-%d.err" % seed), "w") as f:
                f.write(err)
        return reason
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--seeds", default="1:8", help="FIRST:COUNT")
    parser.add_argument("--frames", type=int, default=3000)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=180, help="seconds a run may take")
    parser.add_argument("--keep", default=os.getcwd())
    args = parser.parse_args(argv)
    args.program = os.path.abspath(args.program)  # each run starts in a folder of its own
    first, count = (int(v) for v in args.seeds.split(":"))
    seeds = range(first, first + count)

    start = time.time()
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = {pool.submit(run_seed, args.program, s, args.frames, args.timeout, args.keep): s for s in seeds}
        for done in concurrent.futures.as_completed(runs):
            reason = done.result()
            if reason:
                failures.append((runs[done], reason))
                print("soak: seed %d: %s" % (runs[done], reason), flush=True)
    seconds = time.time() - start
    print("soak: %d runs of %d frames (%d frames, seeds %d to %d) in %.0f s: %d failed"
          % (count, args.frames, count * args.frames, first, first + count - 1, seconds, len(failures)))
    for seed, reason in sorted(failures):
        print("  seed %d: %s; script and errors in %s/soak-%d.*" % (seed, reason, args.keep, seed))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
