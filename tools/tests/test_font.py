#!/usr/bin/env python3
"""The pixel font."""

import unittest

import content_tree  # noqa: F401 (puts tools/ on the path)
from content import font, picture


class Font(unittest.TestCase):
    def test_text_size_matches_what_is_drawn(self):
        for text, scale, spacing in [("0", 3, 1), ("AB 19", 1, 1), ("WXYZ", 2, 2)]:
            with self.subTest(text=text):
                w, h = font.text_size(text, scale, spacing)
                c = picture.Canvas(w + 4, h + 4)
                font.draw_text(c, 2, 2, text, (9, 9, 9), scale, spacing)
                ink = [(x, y) for y in range(c.height) for x in range(c.width) if c.get(x, y)[3]]
                self.assertEqual(min(x for x, _ in ink), 2)
                self.assertEqual(max(x for x, _ in ink), w + 1)
                self.assertEqual((min(y for _, y in ink), max(y for _, y in ink)), (2, h + 1))
        with self.assertRaises(KeyError):
            font.draw_text(picture.Canvas(10, 10), 0, 0, "#", (1, 1, 1))


if __name__ == "__main__":
    unittest.main()
