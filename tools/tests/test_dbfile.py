#!/usr/bin/env python3
"""The database file writer."""

import unittest
import xml.etree.ElementTree as ET

import content_tree  # noqa: F401 (puts tools/ on the path)
from content import dbfile


class DatabaseWriter(unittest.TestCase):
    def test_database_writer_spreads_tiered_values_and_skips_empty_ones(self):
        data = dbfile.database_bytes([
            ("r1", {"nHP": dbfile.Tiered(3, 2, 4), "sSound": "", "fDly": 0.25, "nSlope": 40}),
            ("r2", {"fPower": dbfile.tiered(100.0), "nJump": dbfile.same(7)}),
        ])
        root = ET.fromstring(data)
        got = [[(c.tag, c.text) for c in d] for d in root]
        self.assertEqual(got, [
            [("desc_", "r1"), ("n_nHP", "3"), ("e_nHP", "2"), ("h_nHP", "4"), ("fDly", "0.25"), ("nSlope", "40")],
            [("desc_", "r2"), ("n_fPower", "100"), ("e_fPower", "85"), ("h_fPower", "120"),
             ("n_nJump", "7"), ("e_nJump", "7"), ("h_nJump", "7")],
        ])
        with self.assertRaises(ValueError):
            dbfile.database_bytes([("a", {}), ("a", {})])
        with self.assertRaises(TypeError):
            dbfile.database_bytes([("a", {"bFlag": True})])


if __name__ == "__main__":
    unittest.main()
