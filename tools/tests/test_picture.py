#!/usr/bin/env python3
"""The canvas's drawing."""

import unittest

import content_tree  # noqa: F401 (puts tools/ on the path)
from content import picture


class Drawing(unittest.TestCase):
    def test_drawing_clips_at_the_edges_without_wrapping(self):
        ink = (1, 1, 1)
        patch = picture.Canvas(3, 3, ink)
        holed = picture.Canvas(2, 2, ink)  # its top-left pixel clear
        holed.set(0, 0, picture.CLEAR)
        cases = [
            ("rect past the right edge", lambda c: c.fill_rect(2, 0, 10, 1, ink),
             ["..##", "....", "...."]),
            ("rect past left and bottom", lambda c: c.fill_rect(-5, 1, 6, 5, ink),
             ["....", "#...", "#..."]),
            ("blit past top and right", lambda c: c.blit(patch, 3, -2),
             ["...#", "....", "...."]),
            ("blit past left and bottom", lambda c: c.blit(patch, -2, 1),
             ["....", "#...", "#..."]),
            ("ellipse past top-left", lambda c: c.fill_ellipse(-3, -3, 6, 6, ink),
             ["###.", "###.", "##.."]),
            ("ellipse past the right edge", lambda c: c.fill_ellipse(2, 0, 6, 3, ink),
             ["...#", "..##", "...#"]),
            ("stamp past the right edge leaves what lies under its clear pixel",
             lambda c: (c.set(3, 1, ink), c.stamp(holed, 3, 1)), ["....", "...#", "...#"]),
            ("stamp past top and left", lambda c: c.stamp(holed, -1, -1), ["#...", "....", "...."]),
            ("stamp of a clear pixel over nothing", lambda c: c.stamp(holed, 0, 1), ["....", ".#..", "##.."]),
            ("outline wholly outside", lambda c: c.outline_rect(-10, -10, 2, 2, ink),
             ["....", "....", "...."]),
        ]
        for label, draw, rows in cases:
            with self.subTest(case=label):
                c = picture.Canvas(4, 3)
                draw(c)
                got = ["".join("#" if c.get(x, y)[3] else "." for x in range(4)) for y in range(3)]
                self.assertEqual(got, rows)

    def test_ellipse_is_symmetric_and_fills_its_box(self):
        for w, h in [(20, 20), (7, 5), (1, 1), (16, 4)]:
            with self.subTest(size=(w, h)):
                c = picture.Canvas(w, h)
                c.fill_ellipse(0, 0, w, h, (1, 2, 3))
                ink = {(x, y) for y in range(h) for x in range(w) if c.get(x, y)[3]}
                self.assertEqual(ink, {(w - 1 - x, y) for x, y in ink})
                self.assertEqual(ink, {(x, h - 1 - y) for x, y in ink})
                self.assertEqual({x for x, _ in ink}, set(range(w)))
                self.assertEqual({y for _, y in ink}, set(range(h)))
                if w > 2 and h > 2:
                    self.assertNotIn((0, 0), ink)

    def test_triangles_fill_between_their_corners(self):
        c = picture.Canvas(10, 10)
        picture.fill_triangle(c, (0, 0), (10, 0), (0, 10), (255, 255, 255))
        self.assertEqual(c.get(1, 1)[3], 255)
        self.assertEqual(c.get(8, 0)[3], 255)
        self.assertEqual(c.get(8, 8)[3], 0)
        self.assertEqual(c.get(0, 9)[3], 255)


if __name__ == "__main__":
    unittest.main()
