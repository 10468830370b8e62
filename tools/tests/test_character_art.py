#!/usr/bin/env python3
"""The character sheets: every picture a kind's state table shows."""

import unittest

from content_tree import TreeReading
from content import names


class CharacterSheets(TreeReading, unittest.TestCase):
    # Sprite types each kind's sheet must carry: what its state-to-picture table and its
    # hooks show (dying and dead pictures included).
    SHOWN = {
        "chr_1up": [1, 4, 5, 6, 7, 8, 17, 22, 23, 28, 32, 33, 34, 36, 37, 38, 39, 40, 41, 42, 43, 52],
        "mob_bigno": [1, 4, 8, 17, 22, 23, 29, 32, 33, 34, 35, 43, 52],
        "mob_beast": [1, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 17, 20, 21, 22, 32, 33, 34, 35, 43, 52],
        "mob_dash": [1, 4, 8, 17, 22, 23, 29, 30, 31, 32, 33, 34, 43, 52],
        "mob_fireball": [1, 4, 6, 8, 9, 10, 11, 12, 14, 15, 17, 22, 23, 32, 33, 34, 38, 42, 43, 52],
        "mob_firebreath": [1, 4, 8, 17, 22, 23, 24, 32, 33, 34, 35, 43, 52],
        "mob_ghost": [1, 2, 3, 8, 22],
        "mob_jack": [1, 2, 3, 8, 22, 23],
        "mob_ninja": [1, 4, 8, 17, 22, 23, 25, 26, 27, 32, 33, 34, 43, 52],
        "mob_owl": [1, 4, 6, 8, 17, 22, 28, 29, 32, 33, 34, 38, 43],
        "mob_snow": [1, 3, 4, 8, 17, 22, 42, 44, 46, 48, 50],
        "mob_sumo": [1, 4, 22, 23],
        "mob_gud10": [1, 2, 4, 43, 52],
        "mob_gud20": [1, 2, 4, 5, 8, 18, 19, 29, 32, 33, 43],
        "mob_gud30": [1, 2, 4, 43, 52],
        "mob_gud40": [1, 4, 6, 8, 14, 17, 20, 22, 28, 29, 32, 35, 38, 42, 43, 52],
        "mob_gud40fire": [1, 2, 4, 8, 17, 29, 43],
        "mob_gud50": [1, 2, 4, 43, 52],
    }
    def types_of(self, base, frames):
        """Sprite type -> frame count, from the frame names' words (frames named
        <base>_<motion>[_<variant>]_<NN>.png)."""
        words_to_type = {words: t for t, words in names.MOTION_WORDS.items()}
        counts = {}
        for name in frames:
            words = name[len(base) + 1:-len(".png")].split("_")[:-1]
            key = (words[0], words[1] if len(words) > 1 else None)
            self.assertIn(key, words_to_type, name)
            counts[words_to_type[key]] = counts.get(words_to_type[key], 0) + 1
        return counts

    def test_every_kind_sheet_has_each_picture_its_state_table_shows(self):
        characters = set(self.load_database("sbdb.xml"))
        self.assertEqual(set(self.SHOWN), characters)
        for base, shown in sorted(self.SHOWN.items()):
            with self.subTest(sheet=base):
                counts = self.types_of(base, self.sheet_frames(base)[0])
                self.assertEqual([t for t in shown if t not in counts], [])

    def test_the_players_jump_up_picture_lasts_the_rise(self):
        # The game sets its frame delay to a fifth of the rise.
        counts = self.types_of("chr_1up", self.sheet_frames("chr_1up")[0])
        self.assertEqual(counts[8], 5)


if __name__ == "__main__":
    unittest.main()
