#!/usr/bin/env python3
"""The effect sheets: every shot and effect picture."""

import unittest

from content_tree import TreeReading
from content import names


class EffectSheets(TreeReading, unittest.TestCase):
    # Effect-sheet types the shots, snowballs and effects show.
    EFFECTS_SHOWN = [93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                     121, 122, 123, 124, 125]

    def test_both_effect_sheets_carry_every_shot_and_effect_picture(self):
        for sheet, suffix in (("fx_01", ""), ("fx_02", "_b")):
            frames = self.sheet_frames(sheet)[0]
            for t in self.EFFECTS_SHOWN:
                with self.subTest(sheet=sheet, type=t):
                    self.assertIn(names.effect_frame_name(t, 1)[:-len(".png")] + suffix + ".png", frames)


if __name__ == "__main__":
    unittest.main()
