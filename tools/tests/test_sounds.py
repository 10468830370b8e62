#!/usr/bin/env python3
"""The music and effect files: the names the game's tables give, tunes of their own that
loop without a click, MP3 that decoders trim to the exact loop, shaped effects."""

import itertools
import math
import os
import tempfile
import unittest
import wave

from content_tree import TreeReading
from content import sounds

MP3_SAMPLES_PER_FRAME = 576  # MPEG-2 layer III, as at 22050 Hz


def mp3_length(data):
    """Samples a gapless decoder gives for an MP3 with an encoder info tag: the tag's frame
    count times the frame size, less the encoder's delay and padding."""
    if data[:2] != b"\xff\xf3":
        raise ValueError("not an MPEG-2 layer III frame at the start")
    at = data.find(b"Info", 0, 200)
    if at < 0:
        raise ValueError("no info tag in the first frame")
    flags = int.from_bytes(data[at + 4:at + 8], "big")
    if not flags & 1:
        raise ValueError("the info tag holds no frame count")
    frames = int.from_bytes(data[at + 8:at + 12], "big")
    lame = at + 8 + 4 + (4 if flags & 2 else 0) + (100 if flags & 4 else 0) + (4 if flags & 8 else 0)
    if data[lame:lame + 4] != b"LAME":
        raise ValueError("no encoder tag after the info tag")
    d = data[lame + 21:lame + 24]
    delay, padding = (d[0] << 4) | (d[1] >> 4), ((d[1] & 0x0F) << 8) | d[2]
    return frames * MP3_SAMPLES_PER_FRAME - delay - padding


def windows(samples, width):
    """Root mean square level of each run of width samples."""
    return [math.sqrt(sum(v * v for v in samples[i:i + width]) / width)
            for i in range(0, len(samples) - width + 1, width)]


class SoundNames(TreeReading, unittest.TestCase):
    def test_the_tree_holds_exactly_the_files_of_the_games_tables(self):
        self.assertEqual((len(sounds.MUSIC_FILES), len(sounds.EFFECT_FILES)), (8, 33))
        self.assertEqual(sounds.EFFECT_FILES[sounds.SOUND_IDS["FX_BONUS"]],
                         sounds.EFFECT_FILES[sounds.SOUND_IDS["FX_LIFE_UP"]])
        self.assertEqual(sounds.music_file("BGM_ENDING"), sounds.MUSIC_FILES[7])
        on_disk = {"Sounds/" + n for n in os.listdir(self.path("Sounds"))}
        self.assertEqual(on_disk, set(sounds.MUSIC_FILES) | set(sounds.EFFECT_FILES))
        self.assertEqual(len(on_disk), 40)

    def test_a_table_missing_from_the_sources_is_reported(self):
        saved = list(sounds.NAME_SOURCES)
        with tempfile.TemporaryDirectory() as tmp:
            for i, text in enumerate(("int kBgmFiles = 0;", "enum enBgm { BGM_MAIN = 0 };")):
                sounds.NAME_SOURCES[i] = os.path.join(tmp, "%d.h" % i)
                with open(sounds.NAME_SOURCES[i], "w") as f:
                    f.write(text)
            try:
                with self.assertRaisesRegex(ValueError, "no table kBgmFiles"):
                    sounds._read_names()
            finally:
                sounds.NAME_SOURCES[:] = saved


class Music(TreeReading, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.tunes = {path: sounds.samples_of(path) for path in sounds.MUSIC_FILES}

    def test_each_file_is_a_tune_of_at_least_twenty_seconds_in_its_format(self):
        for path, samples in self.tunes.items():
            with self.subTest(tune=path):
                with open(self.path(path), "rb") as f:
                    data = f.read()
                if path.endswith(".mp3"):
                    # The decoded length is the synthesised loop's, not a frame longer.
                    self.assertEqual(mp3_length(data), len(samples))
                else:
                    with wave.open(self.path(path), "rb") as w:
                        self.assertEqual((w.getnchannels(), w.getframerate()), (1, sounds.SAMPLE_RATE))
                        self.assertEqual(w.getnframes(), len(samples))
                self.assertGreaterEqual(len(samples) / sounds.SAMPLE_RATE, 20.0)

    def test_tunes_differ_in_melody_not_only_in_key(self):
        shapes = {}
        for name, tune in sounds.TUNES.items():
            _, notes, _ = sounds._compose(tune)
            lead = [n for part, start, _, n in notes if part == "lead" and start < 128]
            shapes[name] = tuple(b - a for a, b in zip(lead, lead[1:]))
        for a, b in itertools.combinations(shapes, 2):
            self.assertNotEqual(shapes[a], shapes[b], (a, b))

    def test_a_melody_over_a_bass_line_with_a_beat_in_every_bar(self):
        for name, tune in sounds.TUNES.items():
            steps, notes, drums = sounds._compose(tune)
            with self.subTest(tune=name):
                for bar in range(steps // 16):
                    inside = lambda start: bar * 16 <= start < bar * 16 + 16  # noqa: E731
                    lead = [n for part, s, _, n in notes if part == "lead" and inside(s)]
                    bass = [n for part, s, _, n in notes if part == "bass" and inside(s)]
                    self.assertTrue(lead and bass, bar)
                    self.assertGreater(min(lead), max(bass), bar)
                    self.assertEqual({k for k, s in drums if inside(s)}, {"kick", "snare", "hat"}, bar)
                self.assertGreaterEqual(len({tune.lead, tune.bass, tune.arp, "noise"}), 3)

    def test_the_loop_joins_without_a_click(self):
        edge = 32
        for path, samples in self.tunes.items():
            with self.subTest(tune=path):
                # Both sides of the seam are near silence and meet: no step across it.
                self.assertLess(max(map(abs, samples[-edge:])), 0.05)
                self.assertLess(abs(samples[0]), 0.01)
                self.assertLess(abs(samples[-1] - samples[0]), 0.01)
                self.assertLess(max(map(abs, samples)), 1.0, "clipped")

    def test_the_tunes_are_heard_throughout(self):
        # A tune falls silent for no beat (no gap before the loop either).
        for path, samples in self.tunes.items():
            beat = int(sounds.SAMPLE_RATE * 60 / sounds.TUNES[sounds.SOURCES[path][1]].bpm)
            levels = windows(samples, beat)
            with self.subTest(tune=path):
                self.assertGreater(min(levels), 0.02)


class Effects(TreeReading, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.effects = {path: sounds.samples_of(path) for path in set(sounds.EFFECT_FILES)}

    def test_effects_are_short_wave_files_that_start_and_end_in_silence(self):
        for path, samples in self.effects.items():
            with self.subTest(effect=path):
                with wave.open(self.path(path), "rb") as w:
                    self.assertEqual(w.getnframes(), len(samples))
                self.assertLess(len(samples), sounds.SAMPLE_RATE)
                self.assertLess(abs(samples[0]), 0.01)
                self.assertLess(abs(samples[-1]), 0.01)
                self.assertLess(max(map(abs, samples)), 1.0, "clipped")

    def test_effects_are_shaped_and_told_apart(self):
        seen = {}
        for path, samples in self.effects.items():
            levels = windows(samples, sounds.SAMPLE_RATE // 100)
            with self.subTest(effect=path):
                # Loudness moves (an attack and a decay, or notes), not a flat beep.
                self.assertGreater(max(levels), 2 * levels[-1])
                self.assertGreater(max(levels), 0.05)
            seen.setdefault(tuple(round(v, 3) for v in samples[:2000]), []).append(path)
        self.assertEqual([paths for paths in seen.values() if len(paths) > 1], [])


if __name__ == "__main__":
    unittest.main()
