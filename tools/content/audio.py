"""16-bit mono PCM sounds at 22050 Hz: tones, fixed noise bursts, a small chip synthesiser
(wavetable voices, envelopes, pitch sweeps, mixing) and the WAV and MP3 file forms.

The synthesiser works on whole lists at once (list comprehensions, which Python 3.11 runs
faster than chains of map over operator functions, and accumulate chains), so a 30-second
tune takes a fraction of a second."""

import array
import io
import math
import operator
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from itertools import accumulate, islice, repeat

SAMPLE_RATE = 22050


def _envelope(samples, fade):
    # Short linear fade at both ends so the sounds do not click.
    n = min(int(fade * SAMPLE_RATE), len(samples) // 2)
    for i in range(n):
        k = i / n
        samples[i] *= k
        samples[-1 - i] *= k
    return samples


def tone(freq, seconds, volume=0.5, fade=0.005):
    """Sine tone, samples in [-1, 1]."""
    n = int(round(seconds * SAMPLE_RATE))
    w = 2.0 * math.pi * freq / SAMPLE_RATE
    return _envelope([volume * math.sin(w * i) for i in range(n)], fade)


def _lcg(seed, n):
    state = seed & 0xFFFFFFFF
    out = []
    for _ in range(n):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        out.append(state / 2147483648.0 - 1.0)
    return out


def noise(seconds, volume=0.5, seed=1, fade=0.005):
    """White-noise burst from a fixed linear congruential generator (same on every run)."""
    n = int(round(seconds * SAMPLE_RATE))
    return _envelope([volume * v for v in _lcg(seed, n)], fade)


# Wavetables of one cycle each; a voice reads them at its phase.
TABLE_BITS = 10
TABLE_SIZE = 1 << TABLE_BITS
NOISE_SIZE = 4096


def _tables():
    half = TABLE_SIZE // 2
    tables = {
        "sine": [math.sin(2 * math.pi * i / TABLE_SIZE) for i in range(TABLE_SIZE)],
        "triangle": [(4.0 * i / TABLE_SIZE - 1.0) if i < half else (3.0 - 4.0 * i / TABLE_SIZE)
                     for i in range(TABLE_SIZE)],
        "saw": [2.0 * i / TABLE_SIZE - 1.0 for i in range(TABLE_SIZE)],
    }
    for name, duty in (("square", 0.5), ("pulse25", 0.25), ("pulse12", 0.125)):
        edge = int(TABLE_SIZE * duty)
        tables[name] = [1.0 if i < edge else -1.0 for i in range(TABLE_SIZE)]
    tables["noise"] = _lcg(0x5EED, NOISE_SIZE)
    return tables


TABLES = _tables()
SHAPES = tuple(sorted(TABLES))


def seconds_to_samples(seconds):
    return int(round(seconds * SAMPLE_RATE))


def voice(shape, freq, n, freq_end=None):
    """n samples of a wavetable voice at freq Hz, swept exponentially to freq_end when given.
    For "noise" freq is the rate of new random values per second."""
    table = TABLES[shape]
    size = len(table)
    mask = size - 1
    step = freq * size / SAMPLE_RATE
    if freq_end is None or freq_end == freq or n < 2:
        return [table[int(i * step) & mask] for i in range(n)]
    ratio = (freq_end / freq) ** (1.0 / (n - 1))
    steps = accumulate(repeat(ratio, n - 1), operator.mul, initial=step)
    return [table[int(phase) & mask] for phase in islice(accumulate(steps, operator.add, initial=0.0), n)]


def ramp(start, end, n):
    """n values from start toward end in equal steps (end itself is not reached)."""
    if n <= 0:
        return []
    return list(accumulate(repeat((end - start) / n, n - 1), operator.add, initial=start))


def decay(start, n, half_life):
    """n values falling from start by half every half_life samples."""
    if n <= 0:
        return []
    return list(accumulate(repeat(0.5 ** (1.0 / max(half_life, 1.0)), n - 1), operator.mul, initial=start))


def envelope(n, volume, attack, release, sustain=1.0, half_life=None):
    """Gain for n samples: a linear attack to volume, then either held at volume * sustain
    or decaying by half_life samples, and a linear release to silence over the last
    release samples, so every note starts and ends at zero."""
    attack = min(attack, n // 2)
    release = min(release, n - attack)
    body = n - attack - release
    level = volume * sustain
    if half_life is None:
        middle = [level] * body
        last = level
    else:
        middle = decay(volume, body, half_life)
        last = middle[-1] * 0.5 ** (1.0 / half_life) if middle else volume
    return ramp(0.0, volume, attack) + middle + ramp(last, 0.0, release)


def shaped(samples, gains):
    return list(map(operator.mul, samples, gains))


def mix_into(track, samples, at):
    """Adds samples into track from index at (clipped to the track's end)."""
    end = min(len(track), at + len(samples))
    if end > at:
        track[at:end] = [a + b for a, b in zip(track[at:end], samples)]


def fade_tail(track, n):
    """Brings the last n samples of track down to silence, so that whatever sounds across
    its end stops there instead of being cut (a loop restarts from silence)."""
    n = min(n, len(track))
    if n:
        track[-n:] = map(operator.mul, track[-n:], ramp(1.0, 0.0, n))


def pcm16(samples):
    """Little-endian 16-bit PCM of samples in [-1, 1], clipped."""
    if samples and (max(samples) > 1.0 or min(samples) < -1.0):
        samples = [max(min(x, 1.0), -1.0) for x in samples]
    # Rounded half up: floor(x + 0.5).
    floor = math.floor
    data = array.array("h", [floor(x * 32767.0 + 0.5) for x in samples])
    if sys.byteorder == "big":
        data.byteswap()
    return data.tobytes()


def wav_from_pcm(pcm):
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(pcm)
    return buf.getvalue()


def wav_bytes(samples):
    """16-bit mono PCM WAV at SAMPLE_RATE; samples in [-1, 1] are clipped."""
    return wav_from_pcm(pcm16(samples))


MP3_ENCODER = "lame"
MP3_BITRATE = 64


def mp3_bytes(samples):
    """MP3 of samples through the lame encoder (constant bit rate). The encoder writes its
    info tag (which tells decoders to trim its delay and padding, so a loop joins up
    exactly) only into a file it can seek in, hence the temporary file. Without lame the
    samples come back as WAV, which the players also read by content."""
    pcm = pcm16(samples)
    encoder = shutil.which(MP3_ENCODER)
    if encoder is None:
        _warn_once("make_content: %s not found; music is written as WAV data" % MP3_ENCODER)
        return wav_from_pcm(pcm)
    with tempfile.TemporaryDirectory() as folder:
        target = os.path.join(folder, "out.mp3")
        subprocess.run([encoder, "--quiet", "-m", "m", "-b", str(MP3_BITRATE), "-q", "7", "--noreplaygain", "-", target],
                       input=wav_from_pcm(pcm), check=True)
        with open(target, "rb") as f:
            return f.read()


_warned = set()


def _warn_once(text):
    if text not in _warned:
        _warned.add(text)
        print(text, file=sys.stderr)
