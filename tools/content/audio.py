"""16-bit mono PCM sounds at 22050 Hz: tones, fixed noise bursts and their WAV file form."""

import io
import math
import struct
import wave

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


def noise(seconds, volume=0.5, seed=1, fade=0.005):
    """White-noise burst from a fixed linear congruential generator (same on every run)."""
    n = int(round(seconds * SAMPLE_RATE))
    state = seed & 0xFFFFFFFF
    out = []
    for _ in range(n):
        state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
        out.append(volume * (state / 2147483648.0 - 1.0))
    return _envelope(out, fade)


def wav_bytes(samples):
    """16-bit mono PCM WAV at SAMPLE_RATE; samples in [-1, 1] are clipped."""
    pcm = struct.pack("<%dh" % len(samples),
                      *(int(round(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SAMPLE_RATE)
        w.writeframes(pcm)
    return buf.getvalue()
