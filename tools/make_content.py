#!/usr/bin/env python3
"""Generate the content tree the game and the engine's tests read.

Usage: make_content.py --out DIR [--jobs N] [--force]

The generator is the package content/ beside this script (see its docstring for the tree
and the module that makes each part). Its pieces are made by N processes (default: one a
core). A tree made from the same generator and inputs, with its files as they were left,
is up to date and nothing is done; --force makes it again all the same.
"""

import argparse
import glob
import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def stamp_path(root):
    """Beside the tree: what it was made from, and its files as written."""
    return root.rstrip(os.sep) + ".inputs.json"


def generator_files(extra):
    """This script, the package's modules and the other files it read."""
    return [os.path.abspath(__file__)] + sorted(glob.glob(os.path.join(HERE, "content", "*.py"))) + list(extra)


def fingerprint(files):
    digest = hashlib.sha256()
    for path in files:
        digest.update(path.encode() + b"\0")
        try:
            with open(path, "rb") as f:
                digest.update(f.read())
        except OSError:
            digest.update(b"missing")
        digest.update(b"\0")
    return digest.hexdigest()


def file_states(root, rels):
    states = {}
    for rel in rels:
        st = os.stat(os.path.join(root, rel))
        states[rel] = [st.st_size, st.st_mtime_ns]
    return states


def up_to_date(root):
    """Whether the tree's stamp names today's generator and inputs and its files stand as written."""
    try:
        with open(stamp_path(root), encoding="utf-8") as f:
            stamp = json.load(f)
        if stamp["fingerprint"] != fingerprint(generator_files(stamp["inputs"])):
            return False
        return file_states(root, stamp["files"]) == stamp["files"]
    except (OSError, ValueError, KeyError, TypeError):
        return False


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="content folder to create or update")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="processes (default: one a core)")
    parser.add_argument("--force", action="store_true", help="make the tree even when it is up to date")
    args = parser.parse_args(argv)
    root = os.path.abspath(args.out)
    if not args.force and up_to_date(root):
        print("make_content: %s is up to date" % root)
        return 0
    sys.path.insert(0, HERE)
    from content import INPUTS, generate  # noqa: E402

    stamp_file = stamp_path(root)
    if os.path.exists(stamp_file):
        os.remove(stamp_file)  # a run that fails half way leaves no stamp
    out = generate(root, workers=max(1, args.jobs))
    files = generator_files(INPUTS)
    stamp = {"fingerprint": fingerprint(files), "inputs": list(INPUTS),
             "files": file_states(root, sorted(out.written + out.unchanged))}
    with open(stamp_file + ".tmp", "w", encoding="utf-8") as f:
        json.dump(stamp, f, indent=0, sort_keys=True)
    os.replace(stamp_file + ".tmp", stamp_file)
    print("make_content: %d written, %d unchanged in %s" % (len(out.written), len(out.unchanged), out.root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
