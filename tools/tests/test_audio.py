#!/usr/bin/env python3
"""The sound writer."""

import io
import struct
import unittest
import wave

import content_tree  # noqa: F401 (puts tools/ on the path)
from content import audio


class Audio(unittest.TestCase):
    def test_wav_clips_and_noise_repeats(self):
        data = audio.wav_bytes([2.0, -2.0, 0.5, 0.0])
        with wave.open(io.BytesIO(data), "rb") as w:
            self.assertEqual(struct.unpack("<4h", w.readframes(4)), (32767, -32767, 16384, 0))
        a, b = audio.noise(0.05, seed=3), audio.noise(0.05, seed=4)
        self.assertEqual(a, audio.noise(0.05, seed=3))
        self.assertNotEqual(a, b)
        self.assertTrue(all(-0.5 <= s <= 0.5 for s in a))


if __name__ == "__main__":
    unittest.main()
