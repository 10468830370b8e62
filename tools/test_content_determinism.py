#!/usr/bin/env python3
"""The content generator writes the same bytes on every run: two processes with different
hash seeds (which catches any dependence on set order) and a run inside this process."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "tests"))
from content_tree import tree_files  # noqa: E402 (puts tools/ on the path too)
import content  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_content.py")


class Determinism(unittest.TestCase):
    def test_output_is_deterministic_across_processes(self):
        with tempfile.TemporaryDirectory() as tmp:
            roots, runs = [], []
            for seed in ("1", "2"):
                roots.append(os.path.join(tmp, "seed" + seed, "nested", "content"))
                env = dict(os.environ, PYTHONHASHSEED=seed)
                runs.append(subprocess.Popen([sys.executable, SCRIPT, "--out", roots[-1]], env=env,
                                             stdout=subprocess.DEVNULL))
            roots.append(os.path.join(tmp, "in_process"))
            content.generate(roots[-1])
            for run in runs:
                self.assertEqual(run.wait(), 0)
            trees = [tree_files(r) for r in roots]
            self.assertIn(os.path.join("engine", "test_sheet.png"), trees[0])
            for other in trees[1:]:
                self.assertEqual(sorted(trees[0]), sorted(other))
                for rel in trees[0]:
                    self.assertEqual(trees[0][rel], other[rel], rel)


if __name__ == "__main__":
    unittest.main()
