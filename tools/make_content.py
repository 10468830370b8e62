#!/usr/bin/env python3
"""Generate the content tree the game and the engine's tests read.

Usage: make_content.py --out DIR

The generator is the package content/ beside this script (see its docstring for the tree
and the module that makes each part).
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from content import generate  # noqa: E402


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="content folder to create or update")
    args = parser.parse_args(argv)
    out = generate(args.out)
    print("make_content: %d written, %d unchanged in %s"
          % (len(out.written), len(out.unchanged), out.root))
    return 0


if __name__ == "__main__":
    sys.exit(main())
