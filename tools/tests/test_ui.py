#!/usr/bin/env python3
"""Interface pictures: score pictures, the on-screen controls, result and game-over
frames, control settings and the menus."""

import os
import unittest

from content_tree import CLEAR, OPAQUE, Png, TreeReading


class GamePictures(TreeReading, unittest.TestCase):
    # The score pictures "Ui/num/ui_game_point_<name>.png" by the points they show.
    POINT_PICTURES = dict([("item_%d" % n, n) for n in (100, 200, 300, 400, 600, 800, 1000, 1200, 1500, 2000)]
                          + [("money_10000", 10000), ("money_20000", 20000)]
                          + [("kill_%d" % n, n) for n in (500, 1000, 2000, 3000, 4000, 6000, 8000)])

    def test_each_score_picture_shows_its_number(self):
        seen = {}
        for name, points in sorted(self.POINT_PICTURES.items()):
            with self.subTest(picture=name):
                png = Png.load(self.path("Ui/num/ui_game_point_%s.png" % name))
                # Digits are runs of columns holding the number's colour, apart from one another
                # (an outline round them may join them up in its own colour).
                colours = {png.get(x, y) for y in range(png.height) for x in range(png.width)} - {CLEAR}
                runs = {}
                for colour in colours:
                    columns = [any(png.get(x, y) == colour for y in range(png.height)) for x in range(png.width)]
                    runs[colour] = sum(1 for x, ink in enumerate(columns) if ink and (x == 0 or not columns[x - 1]))
                self.assertEqual(max(runs.values()), len(str(points)))
                seen[png.pixels] = name
        self.assertEqual(len(seen), len(self.POINT_PICTURES), "two score pictures look the same")

    def ink(self, png):
        return {(x, y) for y in range(png.height) for x in range(png.width) if png.get(x, y)[3]}

    def test_control_pictures_fit_the_layout(self):
        # A button's touch radius is half its width: 76.5 for the default layout's spacing.
        for name in ("a_1", "a_2", "b_1", "b_2"):
            png = Png.load(self.path("Images/ui_control_btn_%s.png" % name))
            self.assertEqual((png.width, png.height), (153, 153), name)
        pad = Png.load(self.path("Images/ui_control_idle.png"))
        self.assertEqual((pad.width, pad.height), (244, 244))
        # Each arrow lies on its own side of the pad's centre, and lit differs from unlit.
        sides = {"r": lambda x, y: x > 122, "l": lambda x, y: x < 122,
                 "u": lambda x, y: y < 122, "d": lambda x, y: y > 122}
        for direction, side in sides.items():
            with self.subTest(arrow=direction):
                unlit, lit = (Png.load(self.path("Images/ui_control_btn_%s_%02d.png" % (direction, k)))
                              for k in (1, 2))
                self.assertEqual((unlit.width, unlit.height), (244, 244))
                points = self.ink(lit)
                self.assertTrue(points and all(side(x, y) for x, y in points))
                self.assertEqual(points, self.ink(unlit))
                self.assertNotEqual(lit.pixels, unlit.pixels)

    def test_frames_of_the_result_and_game_over_can_be_told_apart(self):
        for pattern, count in (("Ui/ui_game_clear_star_%02d.png", 3), ("Ui/ui_gameover01_%02d.png", 13),
                               ("Ui/ui_gameover02_%02d.png", 2)):
            frames = {Png.load(self.path(pattern % (i + 1))).pixels for i in range(count)}
            self.assertEqual(len(frames), count, pattern)

    def test_control_settings_pictures_fit_their_page(self):
        # The edit rows sit 150 points apart; the main page's lower pair 200 apart.
        for name, width_limit in (("back", 150), ("defa", 150), ("save", 150), ("size", 200), ("opa", 200),
                                  ("resume_02", 200)):
            png = Png.load(self.path("Ui/btn/ui_game_btn_%s.png" % name))
            self.assertLess(png.width, width_limit, name)
        track = Png.load(self.path("Ui/btn/ui_game_bar_def.png"))
        thumb = Png.load(self.path("Ui/btn/ui_game_cursor.png"))
        self.assertLess(track.height, 60)  # two landscape opacity rows are 60 apart
        self.assertGreater(thumb.height, track.height)
        for name in ("custo", "size", "ab", "move"):
            self.assertTrue(os.path.exists(self.path("Ui/btn/ui_game_%s.png" % name)), name)


class MenuPictures(TreeReading, unittest.TestCase):
    """The menus' pictures at the sizes their placement implies, each state told apart."""

    def load(self, rel):
        return Png.load(self.path(rel))

    def test_the_seven_ratings_light_ever_more_star(self):
        lit = []
        for f in range(1, 8):
            png = self.load("Ui/stage/ui_sc_img_star%02d.png" % f)
            lit.append(sum(1 for y in range(png.height) for x in range(png.width)
                           if png.get(x, y) == OPAQUE((250, 200, 40))))
        self.assertEqual(lit[0], 0)
        self.assertEqual(lit, sorted(set(lit)), "each half star adds light")

    def test_pages_and_edge_cover_the_screen_and_leave_its_middle_open(self):
        for rel in ("Ui/stage/ui_sc_img_unha_01.png", "Ui/stage/ui_sc_img_unha_02.png",
                    "Ui/stage/ui_sc_img_edge.png", "Ui/stage/ui_map_bg.png"):
            png = self.load(rel)
            self.assertEqual((png.width, png.height), (640, 960), rel)
        edge = self.load("Ui/stage/ui_sc_img_edge.png")
        self.assertEqual(edge.get(320, 480), CLEAR)
        self.assertEqual(edge.get(0, 0)[3], 255)
        page = self.load("Ui/stage/ui_sc_img_unha_01.png")
        self.assertLess(page.get(320, 480)[3], 255, "the map shows through a page")
        self.assertEqual(page.get(4, 480), CLEAR, "the edge shows beside a page")

    def test_every_state_has_its_own_picture(self):
        groups = [
            ["Ui/stage/ui_sc_ori_clear.png", "Ui/stage/ui_sc_had_clear.png"],
            ["Ui/stage/ui_sc_ori_prin_01.png", "Ui/stage/ui_sc_ori_prin_02.png"],
            ["Ui/stage/ui_sc_ori_bg.png", "Ui/stage/ui_sc_had_bg.png"],
            ["Ui/btn/ui_sc_btn_eage_01.png", "Ui/btn/ui_sc_btn_eage_02.png", "Ui/btn/ui_sc_btn_hard_03.png"],
            ["Ui/btn/ui_sc_btn_hard_01.png", "Ui/btn/ui_sc_btn_hard_02.png"],
            ["Ui/btn/ui_sc_btn_stg_%02d.png" % k for k in range(1, 11)] + ["Ui/btn/ui_sc_btn_lock.png"],
            ["Ui/btn/ui_title_btn_%d_1.png" % n for n in (20, 60, 150, 400)],
            ["Ui/stage/ui_sc_img_page01.png", "Ui/stage/ui_sc_img_page02.png"],
            ["Ui/stage/ui_sc_ori_stg%02d_clo.png" % w for w in (0, 2, 3, 4, 5)]
            + ["Ui/stage/ui_sc_had_stg%02d_clo.png" % w for w in (0, 2, 3, 4, 5)],
        ]
        for group in groups:
            with self.subTest(first=group[0]):
                self.assertEqual(len({self.load(rel).pixels for rel in group}), len(group))

    def test_level_buttons_fit_their_page_with_room_for_the_ratings(self):
        # Buttons stand 175 apart across and 174 apart down; the stars hang 28 above a
        # button's bottom from x 42, the badge 174 above it.
        button = self.load("Ui/btn/ui_sc_btn_stg_01.png")
        lock = self.load("Ui/btn/ui_sc_btn_lock.png")
        stars = self.load("Ui/stage/ui_sc_img_star01.png")
        badge = self.load("Ui/stage/ui_sc_img_onekill.png")
        self.assertEqual((lock.width, lock.height), (button.width, button.height))
        self.assertLess(button.width, 175)
        self.assertLess(button.height, 174)
        self.assertLessEqual(42 + stars.width, button.width)
        self.assertLessEqual(badge.width, button.width)


if __name__ == "__main__":
    unittest.main()
