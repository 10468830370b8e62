"""Sounds ("Sounds/..."): every music and effect file the game's tables name, and the
names the databases use.

The file names come from the game's own tables (data/SoundFiles.h, ids from the enums of
core/SoundManager.h), read here rather than typed twice. Each file is made on its own by
render(path), so the files can be made in parallel; build_sounds(out) makes them all.

Music: a tune per file, written out of a few numbers (key, scale, tempo, chords, rhythm,
voices) by one composer: a melody of repeated and varied phrases over the chords, a bass
line, an arpeggio and a beat (kick, snare, hi-hat), each voice with its own wavetable.
Every note starts and ends at zero, so the tune loops without a click. Effects: a few
layers each, voices with envelopes and pitch sweeps, under a second.
"""

import operator
import os
import re

from .audio import (SAMPLE_RATE, envelope, fade_tail, mix_into, mp3_bytes, seconds_to_samples, shaped, voice,
                    wav_bytes)

_ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The game's sources that hold the sound names; the build regenerates the tree when they change.
NAME_SOURCES = [os.path.join(_ROOT, "data", "SoundFiles.h"), os.path.join(_ROOT, "core", "SoundManager.h")]


def _read_names():
    with open(NAME_SOURCES[0], encoding="utf-8") as f:
        files = f.read()
    with open(NAME_SOURCES[1], encoding="utf-8") as f:
        enums = f.read()
    tables = {}
    for table in ("kBgmFiles", "kEffectFiles"):
        body = re.search(r"\b%s\[\]\s*=\s*\{(.*?)\};" % table, files, re.S)
        if not body:
            raise ValueError("%s: no table %s" % (NAME_SOURCES[0], table))
        tables[table] = re.findall(r'"([^"]+)"', body.group(1))
    ids = {}
    for enum in ("enBgm", "enEffect"):
        body = re.search(r"\benum %s\b[^{]*\{(.*?)\};" % enum, enums, re.S)
        if not body:
            raise ValueError("%s: no enum %s" % (NAME_SOURCES[1], enum))
        ids.update((name, int(value)) for name, value in re.findall(r"\b(\w+)\s*=\s*(\d+)", body.group(1)))
    return tables["kBgmFiles"], tables["kEffectFiles"], ids


# Music ids 0-7 and effect ids 0-32 by file name (16 and 17 share one file).
MUSIC_FILES, EFFECT_FILES, SOUND_IDS = _read_names()


def music_file(name):
    return MUSIC_FILES[SOUND_IDS[name]]


def effect_file(name):
    return EFFECT_FILES[SOUND_IDS[name]]


SND_JUMP = effect_file("FX_JUMP")
SND_ITEM = effect_file("FX_ITEM")
SND_THROW = effect_file("FX_SNOW_HIT")
SND_DEATH = effect_file("FX_DEATH")
SND_NEXT = effect_file("FX_STAGE_NEXT")
SND_APPEAR = effect_file("FX_APPEAR")
SND_ENEMY_KILL = effect_file("FX_ENEMY_KILL")
SND_FIRE = effect_file("FX_LASER")
SND_KICK = effect_file("FX_SNOW_KICK")
SND_BOOM = effect_file("FX_SNOW_BOOM")
SND_BYE = effect_file("FX_SNOW_BYE")
SND_BOSS_DEATH = effect_file("FX_BOSS_DEATH")
SND_BOSS3_DEATH = effect_file("FX_BOSS3_DEATH")
SND_BOSS4_DEATH = effect_file("FX_BOSS4_DEATH")


def midi_freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


# ---------------------------------------------------------------------------------------
# Music

SCALES = {
    "major": (0, 2, 4, 5, 7, 9, 11),
    "minor": (0, 2, 3, 5, 7, 8, 10),
    "harmonic": (0, 2, 3, 5, 7, 8, 11),
    "dorian": (0, 2, 3, 5, 7, 9, 10),
    "mixolydian": (0, 2, 4, 5, 7, 9, 10),
}

# One bar's drum patterns (16 sixteenths: x a hit, . a rest) by name.
BEATS = {
    "rock": ("x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."),
    "drive": ("x...x...x...x...", "....x.......x..x", "xxxxxxxxxxxxxxxx"),
    "march": ("x.....x.x.......", "....x.......x.xx", "x.x.x.x.x.x.x.x."),
    "shuffle": ("x.....x...x.....", "....x.......x...", "x..xx..xx..xx..x"),
    "gallop": ("x..x..x.x..x..x.", "....x.......x...", "x.xxx.xxx.xxx.xx"),
    "gentle": ("x.......x.......", "............x...", "x...x...x...x..."),
}
FILL = "....x...x.x.xxxx"  # the snare in the last bar of each phrase

# Melody rhythms: (start, length) in sixteenths within a bar.
RHYTHMS = {
    "even": ((0, 4), (4, 2), (6, 2), (8, 4), (12, 4)),
    "skip": ((0, 3), (3, 3), (6, 2), (8, 2), (10, 2), (12, 4)),
    "run": ((0, 2), (2, 2), (4, 2), (6, 2), (8, 4), (12, 2), (14, 2)),
    "long": ((0, 6), (6, 2), (8, 8)),
    "dotted": ((0, 3), (3, 1), (4, 3), (7, 1), (8, 4), (12, 4)),
    "syncop": ((0, 2), (2, 4), (6, 2), (8, 2), (10, 4), (14, 2)),
    "hold": ((0, 12), (12, 4)),
}


class Tune:
    """What one tune is made of: key (MIDI root of the melody), scale, tempo, the chords of
    its two phrases (scale degrees, one a bar), the order of phrases, the melody's two
    rhythms, the voices' wavetables, the bass figure and the beat."""

    def __init__(self, root, scale, bpm, chords_a, chords_b, form, rhythms, lead, bass, bass_style, beat,
                 arp=None, seed=1):
        self.root, self.scale, self.bpm = root, SCALES[scale], bpm
        self.chords = {"A": chords_a, "B": chords_b}
        self.form, self.rhythms = form, rhythms
        self.lead, self.bass, self.bass_style, self.beat, self.arp = lead, bass, bass_style, beat, arp
        self.seed = seed


TUNES = {
    "BGM_MAIN": Tune(60, "major", 132, (0, 4, 5, 3), (3, 4, 2, 5), "AABA", ("even", "run"),
                     "square", "triangle", "pump", "rock", arp="pulse25", seed=11),
    "BGM_MAIN_HARD": Tune(57, "minor", 144, (0, 5, 2, 6), (3, 4, 0, 4), "AABA", ("syncop", "run"),
                          "pulse25", "triangle", "drive", "drive", arp="pulse12", seed=23),
    "BGM_STAGE_A": Tune(67, "major", 150, (0, 3, 0, 4), (5, 3, 4, 0), "ABAB", ("skip", "dotted"),
                        "square", "triangle", "oompah", "march", arp="pulse25", seed=37),
    "BGM_STAGE_B": Tune(62, "dorian", 120, (0, 3, 0, 6), (2, 3, 6, 0), "AABA", ("dotted", "long"),
                        "pulse25", "triangle", "walk", "shuffle", arp="triangle", seed=41),
    "BGM_FINAL_BOSS": Tune(64, "harmonic", 168, (0, 5, 3, 4), (0, 3, 5, 4), "AABB", ("run", "syncop"),
                           "pulse12", "square", "drive", "gallop", arp="pulse25", seed=53),
    "BGM_BOSS": Tune(60, "minor", 156, (0, 0, 5, 6), (3, 6, 0, 4), "ABAB", ("syncop", "even"),
                     "pulse25", "triangle", "pump", "drive", arp="pulse12", seed=67),
    "BGM_SNOW": Tune(74, "major", 176, (0, 3, 4, 0), (5, 3, 1, 4), "ABAB", ("run", "skip"),
                     "square", "triangle", "pump", "drive", arp="pulse12", seed=71),
    "BGM_ENDING": Tune(58, "major", 92, (0, 5, 3, 4), (3, 4, 2, 5), "AB", ("long", "hold"),
                       "triangle", "triangle", "long", "gentle", arp="pulse25", seed=83),
}

MIN_TUNE_SECONDS = 20.5
# Peak gains, chosen so the voices together stay inside full scale.
LEAD, BASS, ARP, KICK, SNARE, HAT = 0.25, 0.24, 0.08, 0.22, 0.13, 0.06


class _Rng:
    """A small fixed generator for the composer's choices (same on every run)."""

    def __init__(self, seed):
        self.state = seed

    def pick(self, options):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return options[(self.state >> 8) % len(options)]


def _note(tune, degree):
    scale = tune.scale
    return tune.root + 12 * (degree // len(scale)) + scale[degree % len(scale)]


def _chord_tones(chord):
    return [chord + k for k in (0, 2, 4)]


def _phrase_melody(tune, chords, rhythm, rng, cadence, lift):
    """(start sixteenth, length, scale degree) of one phrase's melody: chord tones on the
    bar's strong beats, steps between, the last bar landing on the cadence degree."""
    notes, previous = [], 2 + lift
    for bar, chord in enumerate(chords):
        last_bar = bar == len(chords) - 1
        pattern = RHYTHMS[rhythm if not last_bar else "long"]
        for k, (start, length) in enumerate(pattern):
            if last_bar and k == len(pattern) - 1:
                degree = min((cadence + 7 * o for o in (-1, 0, 1, 2)), key=lambda t: abs(t - previous))
            elif start % 8 == 0:
                tones = [t + 7 * o for t in _chord_tones(chord) for o in (-1, 0, 1)]
                degree = min(tones, key=lambda t: (abs(t - previous), t))
                degree += rng.pick((0, 0, 2, -2)) if k else 0
            else:
                degree = previous + rng.pick((1, -1, 2, -1, 1, -2, 3))
            degree = max(lift, min(9 + lift, degree))
            notes.append((bar * 16 + start, length, degree))
            previous = degree
    return notes


def _bass_line(tune, chord):
    """(start, length, degree below the melody) for one bar of the bass figure."""
    r = chord - 14
    figures = {
        "pump": [(s, 2, r + (7 if (s // 2) % 2 else 0)) for s in range(0, 16, 2)],
        "drive": [(s, 2, r) for s in range(0, 16, 2)],
        "oompah": [(0, 4, r), (4, 4, r + 4), (8, 4, r), (12, 4, r + 4)],
        "walk": [(0, 4, r), (4, 4, r + 2), (8, 4, r + 4), (12, 4, r + 5)],
        "long": [(0, 8, r), (8, 8, r + 4)],
    }
    return figures[tune.bass_style]


def _compose(tune):
    """Every note of the tune: (voice, start sixteenth, length, MIDI note) and the drum
    hits (kind, start sixteenth), over a whole number of phrases of four bars."""
    bar_seconds = 4 * 60.0 / tune.bpm
    phrases = tune.form
    while len(phrases) * 4 * bar_seconds < MIN_TUNE_SECONDS:
        phrases += tune.form
    rng = _Rng(tune.seed)
    melodies = {
        "A": _phrase_melody(tune, tune.chords["A"], tune.rhythms[0], rng, 0, 0),
        "B": _phrase_melody(tune, tune.chords["B"], tune.rhythms[1], rng, 4, 2),
    }
    notes, drums = [], []
    for p, name in enumerate(phrases):
        base = p * 64
        melody = melodies[name]
        if name == "A" and phrases[:p].count("A") % 2:
            # The answering A: same opening, its own last bar toward the tonic.
            ending = _phrase_melody(tune, tune.chords["A"], tune.rhythms[0], _Rng(tune.seed + p), 7, 0)
            melody = [n for n in melody if n[0] < 48] + [n for n in ending if n[0] >= 48]
        notes += [("lead", base + s, n, _note(tune, d)) for s, n, d in melody]
        for bar, chord in enumerate(tune.chords[name]):
            at = base + bar * 16
            notes += [("bass", at + s, n, _note(tune, d)) for s, n, d in _bass_line(tune, chord)]
            if tune.arp:
                tones = [_note(tune, t) + 12 for t in _chord_tones(chord)]
                tones.append(tones[0] + 12)
                notes += [("arp", at + s, 1, tones[(s // 2 if tune.bpm > 150 else s) % 4]) for s in range(0, 16, 1 if tune.bpm <= 150 else 2)]
            kick, snare, hat = BEATS[tune.beat]
            if bar == 3:
                snare = FILL
            for kind, row in (("kick", kick), ("snare", snare), ("hat", hat)):
                drums += [(kind, at + s) for s, mark in enumerate(row) if mark == "x"]
    return len(phrases) * 64, notes, drums


def _drum(kind, step_samples):
    """One drum hit: the kick a falling sine, the snare noise over a short low tone, the
    hi-hat a short burst of fast noise."""
    if kind == "kick":
        n = seconds_to_samples(0.16)
        return shaped(voice("sine", 150.0, n, 45.0), envelope(n, KICK, 20, 200, half_life=n / 4))
    if kind == "snare":
        n = seconds_to_samples(0.14)
        body = shaped(voice("triangle", 190.0, n, 140.0), envelope(n, SNARE * 0.6, 10, 150, half_life=n / 6))
        rattle = shaped(voice("noise", 9000.0, n), envelope(n, SNARE, 10, 200, half_life=n / 5))
        return list(map(operator.add, body, rattle))
    n = min(seconds_to_samples(0.05), step_samples)
    return shaped(voice("noise", 16000.0, n), envelope(n, HAT, 5, 100, half_life=n / 4))


def render_tune(name):
    """The samples of one tune, ready to loop."""
    tune = TUNES[name]
    step = seconds_to_samples(60.0 / tune.bpm / 4)
    steps, notes, drums = _compose(tune)
    track = [0.0] * (steps * step)
    cache = {}
    voices = {"lead": (tune.lead, LEAD, 0.85), "bass": (tune.bass, BASS, 0.9), "arp": (tune.arp, ARP, 0.7)}
    for part, start, length, note in notes:
        key = (part, length, note)
        samples = cache.get(key)
        if samples is None:
            shape, gain, gate = voices[part]
            n = int(length * step * gate)
            half_life = None if part == "bass" else (0.35 if part == "lead" else 0.04) * SAMPLE_RATE
            samples = shaped(voice(shape, midi_freq(note), n), envelope(n, gain, 60, 250, half_life=half_life))
            cache[key] = samples
        mix_into(track, samples, start * step)
    hits = {}
    for kind, start in drums:
        if kind not in hits:
            hits[kind] = _drum(kind, step)
        mix_into(track, hits[kind], start * step)
    fade_tail(track, seconds_to_samples(0.004))
    return track


# ---------------------------------------------------------------------------------------
# Effects: layers of (wavetable, start Hz, end Hz, start s, length s, gain, half-life s or
# None for held); a jingle is a run of notes.

def _layer(shape, f0, f1, t0, length, gain, half_life=None, attack=0.004, release=0.02):
    n = seconds_to_samples(length)
    hl = None if half_life is None else half_life * SAMPLE_RATE
    gains = envelope(n, gain, seconds_to_samples(attack), seconds_to_samples(release), half_life=hl)
    return seconds_to_samples(t0), shaped(voice(shape, f0, n, f1), gains)


def _jingle(shape, notes, step, gain, gap=0.85, t0=0.0):
    """A run of (MIDI note, length in steps) notes, step seconds each."""
    layers, at = [], t0
    for note, length in notes:
        if note is not None:
            layers.append((shape, midi_freq(note), None, at, length * step * gap, gain, 0.12))
        at += length * step
    return layers


EFFECTS = {
    # The play field starting: a rising fanfare.
    "FX_START_PLAY": _jingle("square", [(72, 1), (76, 1), (79, 1), (84, 3)], 0.09, 0.3)
    + _jingle("triangle", [(48, 3), (55, 3)], 0.09, 0.3),
    # Snow on a boss: a soft thud with a crunch.
    "FX_BOSS_SNOW": [("noise", 6000.0, 1500.0, 0.0, 0.18, 0.35, 0.04), ("triangle", 220.0, 90.0, 0.0, 0.15, 0.3, 0.05)],
    # A laser meeting a boss: a fast falling zap.
    "FX_BOSS_LASER": [("pulse25", 1800.0, 300.0, 0.0, 0.25, 0.3, 0.1), ("noise", 12000.0, None, 0.0, 0.08, 0.12, 0.02)],
    # A blow on a boss's body: a low knock.
    "FX_BOSS_BODY": [("square", 110.0, 55.0, 0.0, 0.2, 0.35, 0.05), ("noise", 3000.0, 800.0, 0.0, 0.1, 0.25, 0.03)],
    # The stage-10 boss changing its motion: a growl.
    "FX_BOSS_MOUSE": [("square", 90.0, 120.0, 0.0, 0.3, 0.25, None), ("pulse12", 93.0, 70.0, 0.0, 0.4, 0.2, 0.2)],
    # A boss going down: a long falling rumble over a tumbling tone.
    "FX_BOSS_DEATH": [("noise", 5000.0, 300.0, 0.0, 0.9, 0.4, 0.25), ("square", 400.0, 50.0, 0.0, 0.8, 0.25, 0.3)],
    # A boss throwing a guard: a whoosh up.
    "FX_BOSS_ENEMY": [("noise", 1500.0, 9000.0, 0.0, 0.3, 0.3, None), ("triangle", 200.0, 500.0, 0.0, 0.25, 0.2, 0.1)],
    "FX_BOSS2_SNOW": [("noise", 8000.0, 2000.0, 0.0, 0.15, 0.35, 0.03), ("pulse25", 300.0, 120.0, 0.0, 0.12, 0.2, 0.04)],
    "FX_BOSS2_ENEMY_A": [("pulse25", 300.0, 900.0, 0.0, 0.2, 0.25, None), ("pulse25", 900.0, 300.0, 0.2, 0.2, 0.25, None)],
    "FX_BOSS2_ENEMY_B": [("noise", 2000.0, 10000.0, 0.0, 0.25, 0.3, None), ("square", 250.0, 600.0, 0.0, 0.2, 0.15, 0.1)],
    "FX_BOSS3_SNOW": [("noise", 5000.0, 1200.0, 0.0, 0.2, 0.35, 0.05), ("sine", 180.0, 70.0, 0.0, 0.2, 0.35, 0.06)],
    "FX_BOSS3_DEATH": [("noise", 4000.0, 200.0, 0.0, 0.95, 0.4, 0.3), ("pulse25", 600.0, 40.0, 0.0, 0.9, 0.2, 0.35)],
    "FX_BOSS3_ENEMY": [("noise", 1000.0, 7000.0, 0.0, 0.35, 0.3, None), ("pulse12", 150.0, 450.0, 0.0, 0.3, 0.15, 0.1)],
    "FX_BOSS4_DEATH": [("noise", 6000.0, 250.0, 0.0, 0.95, 0.4, 0.28), ("triangle", 300.0, 30.0, 0.0, 0.9, 0.35, 0.4)],
    "FX_BOSS4_ENEMY": [("noise", 2500.0, 8000.0, 0.0, 0.25, 0.3, None), ("triangle", 350.0, 700.0, 0.0, 0.2, 0.25, 0.08)],
    "FX_BOSS5_ENEMY": [("noise", 800.0, 6000.0, 0.0, 0.4, 0.3, None), ("square", 120.0, 480.0, 0.0, 0.35, 0.15, 0.12)],
    # All four letters, or a life: a bright arpeggio up.
    "FX_BONUS": _jingle("square", [(76, 1), (79, 1), (84, 1), (88, 1), (91, 3)], 0.07, 0.28)
    + _jingle("pulse25", [(None, 1), (76, 1), (79, 1), (84, 1), (88, 3)], 0.07, 0.12),
    # The stage before a boss ends: a slow ominous fall.
    "FX_STAGE_BOSS": _jingle("pulse25", [(64, 2), (63, 2), (62, 2), (57, 4)], 0.08, 0.28)
    + _jingle("triangle", [(40, 10)], 0.08, 0.35),
    # Game over: a sad falling line, then its low last chord.
    "FX_GAMEOVER_A": _jingle("square", [(67, 2), (66, 2), (65, 2), (64, 5)], 0.08, 0.28)
    + _jingle("triangle", [(43, 6), (36, 5)], 0.08, 0.35),
    "FX_GAMEOVER_B": [("triangle", midi_freq(36), None, 0.0, 0.9, 0.35, 0.35),
                      ("pulse25", midi_freq(48), None, 0.0, 0.9, 0.12, 0.3),
                      ("pulse25", midi_freq(51), None, 0.0, 0.9, 0.12, 0.3)],
    # An interface button: a short blip.
    "FX_BUTTON": [("pulse25", 1200.0, 1600.0, 0.0, 0.06, 0.25, 0.02, 0.002, 0.01)],
    # A character appearing: a rising shimmer.
    "FX_APPEAR": [("triangle", 400.0, 1600.0, 0.0, 0.35, 0.3, None), ("pulse12", 800.0, 3200.0, 0.05, 0.3, 0.1, 0.1)],
    # The player dying: a warbling fall.
    "FX_DEATH": [("square", 900.0, 120.0, 0.0, 0.7, 0.28, 0.35), ("triangle", 450.0, 60.0, 0.0, 0.7, 0.25, 0.35)],
    # An enemy knocked out for points: a two-note ding.
    "FX_ENEMY_KILL": _jingle("square", [(84, 1), (91, 3)], 0.06, 0.25) + _jingle("triangle", [(72, 1), (79, 3)], 0.06, 0.2),
    # An item taken: a quick run up.
    "FX_ITEM": _jingle("pulse25", [(79, 1), (83, 1), (86, 1), (91, 2)], 0.05, 0.28),
    # The player's jump: a rising sweep.
    "FX_JUMP": [("square", 260.0, 820.0, 0.0, 0.18, 0.25, None, 0.003, 0.05)],
    # An enemy's shot: a short zap.
    "FX_LASER": [("pulse12", 1400.0, 400.0, 0.0, 0.15, 0.25, 0.05), ("noise", 7000.0, None, 0.0, 0.05, 0.1, 0.01)],
    # A snowball bursting: a noisy boom.
    "FX_SNOW_BOOM": [("noise", 7000.0, 400.0, 0.0, 0.45, 0.45, 0.1), ("sine", 120.0, 40.0, 0.0, 0.35, 0.4, 0.1)],
    # A snowball rolling away off the stage: a falling whistle.
    "FX_SNOW_BYE": [("triangle", 1200.0, 200.0, 0.0, 0.4, 0.3, None), ("noise", 3000.0, 800.0, 0.0, 0.3, 0.1, 0.1)],
    # The player's throw (and a rolling snowball turning at a wall): a whoosh and a splat.
    "FX_SNOW_HIT": [("noise", 3000.0, 9000.0, 0.0, 0.08, 0.2, None), ("noise", 6000.0, 1500.0, 0.08, 0.1, 0.3, 0.03),
                    ("triangle", 300.0, 150.0, 0.08, 0.08, 0.2, 0.03)],
    # A snowball kicked: a punch and the rumble of the roll.
    "FX_SNOW_KICK": [("sine", 160.0, 50.0, 0.0, 0.15, 0.45, 0.05), ("noise", 4000.0, 1000.0, 0.0, 0.05, 0.3, 0.01),
                     ("noise", 600.0, 400.0, 0.1, 0.5, 0.18, None), ("triangle", 70.0, 55.0, 0.1, 0.5, 0.18, None)],
    # A stage cleared: a short victory tune.
    "FX_STAGE_NEXT": _jingle("square", [(72, 1), (72, 1), (72, 1), (76, 2), (79, 4)], 0.08, 0.28)
    + _jingle("triangle", [(48, 3), (52, 2), (55, 4)], 0.08, 0.3),
}


def render_effect(name):
    layers = [_layer(*layer) for layer in EFFECTS[name]]
    track = [0.0] * max(at + len(samples) for at, samples in layers)
    for at, samples in layers:
        mix_into(track, samples, at)
    return track


# ---------------------------------------------------------------------------------------
# Files

def _sources():
    """File -> (render function, name) for every sound file, each file once."""
    files = {}
    for name, bgm in SOUND_IDS.items():
        if name in TUNES:
            files.setdefault(MUSIC_FILES[bgm], (render_tune, name))
    for name in EFFECTS:
        files.setdefault(effect_file(name), (render_effect, name))
    return files


SOURCES = _sources()
SOUND_FILES = sorted(SOURCES)


def samples_of(path):
    render, name = SOURCES[path]
    return render(name)


def render(path):
    """The bytes of one sound file: MP3 for a ".mp3" name, WAV otherwise."""
    samples = samples_of(path)
    return mp3_bytes(samples) if path.endswith(".mp3") else wav_bytes(samples)


def check_sources():
    """Every sound file the game names has its sound."""
    missing = (set(MUSIC_FILES) | set(EFFECT_FILES)) - set(SOURCES)
    if missing:
        raise ValueError("no sound made for %s" % sorted(missing))


def build_sounds(out):
    check_sources()
    for path in SOUND_FILES:
        out.write(path, render(path))
