#!/usr/bin/env python3
"""The driver: its pieces made in parallel give the tree a serial run gives, and a tree
made from today's generator and inputs, its files as written, is left alone."""

import contextlib
import io
import os
import tempfile
import unittest

from content_tree import tree_files, tree_root
import make_content


def run(root, *extra):
    with contextlib.redirect_stdout(io.StringIO()) as said:
        status = make_content.main(["--out", root, "--jobs", "4"] + list(extra))
    return status, said.getvalue()


class Driver(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "content")
        cls.status, cls.said = run(cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_parallel_pieces_write_the_serial_tree(self):
        self.assertEqual(self.status, 0)
        serial, parallel = tree_files(tree_root()), tree_files(self.root)
        self.assertEqual(sorted(serial), sorted(parallel))
        for rel in serial:
            self.assertEqual(serial[rel], parallel[rel], rel)
        self.assertIn("%d written" % len(serial), self.said)

    def test_up_to_date_tree_is_left_alone_until_a_file_or_an_input_changes(self):
        status, said = run(self.root)
        self.assertEqual(status, 0)
        self.assertIn("up to date", said)
        # A file of the tree changed by hand: made again, that file only rewritten.
        damaged = os.path.join(self.root, "engine", "test_sheet.plist")
        with open(damaged, "wb") as f:
            f.write(b"junk")
        self.assertFalse(make_content.up_to_date(self.root))
        status, said = run(self.root)
        self.assertIn("1 written", said)
        self.assertTrue(make_content.up_to_date(self.root))
        # A file removed, a stamp of other inputs, no stamp: not up to date.
        os.remove(damaged)
        self.assertFalse(make_content.up_to_date(self.root))
        run(self.root)
        with tempfile.NamedTemporaryFile("w", suffix=".h", delete=False) as other:
            other.write("one")
        try:
            files = make_content.generator_files([other.name])
            self.assertNotEqual(make_content.fingerprint(files), make_content.fingerprint(files[:-1]))
            before = make_content.fingerprint(files)
            with open(other.name, "w") as f:
                f.write("two")
            self.assertNotEqual(make_content.fingerprint(files), before)
        finally:
            os.remove(other.name)
        self.assertFalse(make_content.up_to_date(os.path.join(self.tmp.name, "elsewhere")))

    def test_force_makes_it_again(self):
        status, said = run(self.root, "--force")
        self.assertEqual(status, 0)
        self.assertIn("unchanged", said)


if __name__ == "__main__":
    unittest.main()
