#!/usr/bin/env python3
"""Frame names."""

import unittest

import content_tree  # noqa: F401 (puts tools/ on the path)
from content import names


class FrameNames(unittest.TestCase):
    def test_frame_names_are_composed_of_the_words_the_game_reads(self):
        for got, want in [(names.motion_frame_name("mob_bigno", 4, 2), "mob_bigno_mov_def_02.png"),
                          (names.motion_frame_name("chr#_prin", 55, 1), "chr#_prin_end01_01.png"),
                          (names.effect_frame_name(124, 3), "fx_bullet_boom_fire01_03.png"),
                          (names.effect_frame_name(93, 1), "fx_snow_def_01.png"),
                          (names.item_frame_name(147, 2), "itm_p10000_02.png"),
                          (names.boss_frame_name(61, 1), "bos_10_center_01.png"),
                          (names.boss_frame_name(73, 3), "bos_10_out_hit_03.png")]:
            self.assertEqual(got, want)


if __name__ == "__main__":
    unittest.main()
