"""The game art's shared colours and colour arithmetic."""

RED, DARK_RED = (255, 0, 0), (128, 0, 0)
GREEN, BLUE, YELLOW = (0, 255, 0), (0, 0, 255), (255, 255, 0)
SKY, SKY_LOW = (96, 160, 232), (200, 228, 255)
SNOW = (250, 252, 255)
NAVY, GOLD, ORANGE = (24, 40, 96), (250, 200, 40), (240, 128, 32)
GREY, DARK = (128, 128, 136), (40, 40, 48)
INK = (24, 24, 32)
PALE_BLUE = (190, 220, 255)
FLASH = (255, 244, 244)


def shade(colour, k):
    """The colour scaled by k, clamped, opaque."""
    return tuple(max(0, min(255, int(c * k))) for c in colour[:3])


def mix(a, b, k):
    """The colour k of the way from a to b."""
    return tuple(int(round(x + (y - x) * k)) for x, y in zip(a, b))
