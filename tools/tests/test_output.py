#!/usr/bin/env python3
"""The tree on disk: reruns rewrite only what changed, and paths stay inside it."""

import content
import os
import shutil
import tempfile

from content_tree import tree_files, tree_root
import unittest
from content import output


class Rewriting(unittest.TestCase):
    def test_rerun_rewrites_only_changed_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "content")
            shutil.copytree(tree_root(), root)
            rels = sorted(tree_files(root))
            old = 1_000_000_000
            for rel in rels:
                os.utime(os.path.join(root, rel), (old, old))
            damaged = "engine/test_sheet.plist"
            with open(os.path.join(root, damaged), "wb") as f:
                f.write(b"junk")
            os.utime(os.path.join(root, damaged), (old, old))

            again = content.generate(root)
            self.assertEqual(again.written, [damaged])
            self.assertEqual(sorted(again.written + again.unchanged), rels)
            for rel in rels:
                mtime = os.stat(os.path.join(root, rel)).st_mtime
                self.assertEqual(mtime != old, rel == damaged, rel)
            with open(os.path.join(root, damaged), "rb") as f:
                self.assertIn(b"<plist", f.read())
            self.assertFalse([n for n in os.listdir(os.path.join(root, "engine"))
                              if n.endswith(".tmp")])

    def test_output_paths_stay_inside_the_tree(self):
        out = output.Output(tempfile.gettempdir())
        for bad in ["../x.png", "/abs.png", "a//b.png", "a/./b.png", "a/../../b.png", ""]:
            with self.subTest(path=bad):
                with self.assertRaises(ValueError):
                    out.path(bad)


if __name__ == "__main__":
    unittest.main()
