"""Boss art: the five boss sheets ("zwoptex/bos_<stage>.plist").

A boss shows its part pictures as children centred on its own display picture, the
"center" frame, which is clear. Every part frame is trimmed from a picture of the boss's
full size, so the parts line up over the centre. Each boss maps its part words
(names.BOSS_PART_WORDS) to drawing functions, called with a canvas of the boss's size,
the sprite type and the frame index.
"""

import math
from functools import partial

from .names import BOSS_PART_WORDS, boss_frame_name
from .palette import FLASH, INK, ORANGE, YELLOW, shade
from .picture import WHITE, Canvas, fill_triangle
from .sheet import crop_frame


def _hit(t):
    return BOSS_PART_WORDS[t][2] == "hit"


# Stage 10: a horned beast of parts; its hit pictures flash.

BOSS10_BODY, BOSS10_DARK = (170, 40, 40), (110, 25, 25)


def _boss10_body(c, t, n):
    colour = FLASH if _hit(t) else None
    c.fill_ellipse(24, 56, 128, 96, colour or BOSS10_BODY)
    c.fill_ellipse(52, 80, 72, 56, colour or (210, 90, 80))


def _boss10_leg(c, t, n):
    colour = FLASH if _hit(t) else None
    lift = (0, 10, 4)[n % 3]
    c.fill_rect(44, 138 - lift, 28, 36, colour or BOSS10_DARK)
    c.fill_rect(104, 138 - (10 - lift if n else 0), 28, 36, colour or BOSS10_DARK)


def _boss10_head(c, t, n):
    hit = _hit(t)
    c.fill_circle(72, 52, 34, FLASH if hit else BOSS10_BODY)
    if not hit:
        c.fill_circle(58, 44, 7, WHITE if n == 0 else YELLOW)
        c.fill_circle(84, 44, 7, WHITE if n == 0 else YELLOW)
        c.fill_circle(56, 44, 3, INK)
        c.fill_circle(82, 44, 3, INK)


def _boss10_horn(c, t, n):
    colour = FLASH if _hit(t) else None
    tip = -4 if n == 0 else 4
    fill_triangle(c, (44, 34), (60, 24), (34 + tip, 0), colour or (240, 230, 200))
    fill_triangle(c, (84, 24), (100, 34), (110 - tip, 0), colour or (240, 230, 200))


def _boss10_jaw(c, t, n):
    hit = _hit(t)
    colour = FLASH if hit else BOSS10_DARK
    if n == 0:
        c.fill_rect(50, 78, 44, 10, colour)
    else:
        c.fill_rect(50, 80, 44, 22, colour)
        if not hit:
            for k in range(4):
                fill_triangle(c, (52 + k * 11, 80), (62 + k * 11, 80), (57 + k * 11, 88), WHITE)


def _boss10_out(c, t, n):
    hit = _hit(t)
    flat = n * 8
    c.fill_ellipse(8, 40 + flat, 160, 70 - flat, FLASH if hit else shade(BOSS10_BODY, 0.7))
    if not hit:
        for x in (40, 64):
            c.fill_rect(x - 6, 60 + flat // 2, 13, 3, INK)
            c.fill_rect(x - 1, 54 + flat // 2, 3, 13, INK)


# Stage 20: a robed figure that taunts (prov) and sinks when beaten (out).

def _boss20_robe(t):
    return FLASH if _hit(t) else (110, 50, 170)


def _boss20_provoke(c, t, n):
    hit, robe = _hit(t), _boss20_robe(t)
    c.fill_ellipse(28, 40, 120, 130, robe)
    c.fill_circle(88, 44, 32, FLASH if hit else (230, 200, 170))
    fill_triangle(c, (52, 30), (124, 30), (88, -10 + n * 3), FLASH if hit else (70, 30, 130))
    arm = (0, 14, 28, 14)[n % 4]
    c.fill_rect(8, 90 - arm, 30, 12, robe)
    c.fill_rect(138, 90 - (28 - arm), 30, 12, robe)
    if not hit:
        c.fill_circle(74, 46, 4, INK)
        c.fill_circle(100, 46, 4, INK)
        c.fill_ellipse(78, 60, 20, 6 + n * 2, INK)


def _boss20_out(c, t, n):
    sink = n * 18
    c.fill_ellipse(28, 60 + sink, 120, 110 - sink, shade(_boss20_robe(t), 0.6))
    c.fill_circle(88, 64 + sink, 28, (190, 170, 150))
    for x in (76, 100):
        c.fill_rect(x - 5, 62 + sink, 11, 3, INK)


BOSS30_COLOURS = {79: (240, 210, 40), 80: (250, 130, 190), 81: (70, 140, 240), 82: (150, 150, 160)}
BOSS40_COLOURS = {84: (60, 180, 80), 85: (70, 140, 240), 86: (250, 130, 190), 87: (150, 150, 160)}


def _boss30_bird(c, t, n):
    """A big bird in one of four colours; the twelve frames beat its wings."""
    colour = BOSS30_COLOURS[t]
    wing = math.sin(n * math.pi / 6) * 40
    fill_triangle(c, (60, 80), (20, 60 - wing), (4, 90 - wing / 2), shade(colour, 0.8))
    fill_triangle(c, (100, 80), (140, 60 - wing), (156, 90 - wing / 2), shade(colour, 0.8))
    c.fill_ellipse(36, 40, 88, 96, colour)
    c.fill_ellipse(56, 70, 48, 50, shade(colour, 1.2))
    c.fill_circle(66, 62, 7, WHITE)
    c.fill_circle(94, 62, 7, WHITE)
    c.fill_circle(64, 62, 3, INK)
    c.fill_circle(92, 62, 3, INK)
    fill_triangle(c, (72, 76), (88, 76), (80, 92 + (n % 2) * 4), ORANGE)


def _boss40_walker(c, t, n):
    """A heavy walker in one of four colours: stand, stride, knocked down, turn, then the
    four throwing frames."""
    colour = BOSS40_COLOURS[t]
    if n == 2:
        c.fill_ellipse(8, 90, 160, 70, shade(colour, 0.7))
        return
    stride = 12 if n == 1 else 0
    c.fill_rect(44 - stride, 140, 30, 34, shade(colour, 0.6))
    c.fill_rect(102 + stride, 140, 30, 34, shade(colour, 0.6))
    c.fill_ellipse(20, 30, 136, 120, colour)
    c.fill_ellipse(48, 70, 80, 60, shade(colour, 1.2))
    ex = 88 if n == 3 else 64
    c.fill_circle(ex, 60, 9, WHITE)
    c.fill_circle(ex + 30, 60, 9, WHITE)
    c.fill_circle(ex - 3, 60, 4, INK)
    c.fill_circle(ex + 27, 60, 4, INK)
    if n >= 4:
        raise_by = (n - 4) * 16
        c.fill_rect(4, 60 - raise_by, 30, 14, shade(colour, 0.8))
        c.fill_ellipse(60, 96, 40, 10 + (n - 4) * 4, INK)


# Stage 50: a great face with a dropping jaw.

def _boss50_face(c, t, n):
    variant = BOSS_PART_WORDS[t][2]
    colour = {None: (200, 190, 170), "hit": FLASH, "out": (110, 100, 95)}[variant]
    c.fill_ellipse(20, 10, 200, 170, colour)
    if variant != "hit":
        for x in (80, 160):
            if variant == "out":
                c.fill_rect(x - 16, 78, 33, 5, INK)
                c.fill_rect(x - 2, 64, 5, 33, INK)
            else:
                c.fill_circle(x, 80, 20, INK)
                c.fill_circle(x, 80, 7, (240, 40, 40))


def _boss50_jaw(c, t, n):
    drop = n * 24
    c.fill_rect(60, 170 + drop, 120, 34, (170, 160, 140))
    for k in range(6):
        c.fill_rect(64 + k * 19, 166 + drop, 12, 10, WHITE)


BOSS_SHEETS = [
    # stage, part types with their frame counts, the boss's size, part word -> drawer
    ("10", {61: 1, 62: 2, 63: 1, 64: 3, 65: 2, 66: 2, 67: 3, 68: 2, 69: 1, 70: 3, 71: 2, 72: 2, 73: 3},
     (176, 176), {"body": _boss10_body, "leg": _boss10_leg, "head": _boss10_head, "horn": _boss10_horn,
                  "jaw": _boss10_jaw, "out": _boss10_out}),
    ("20", {74: 1, 75: 4, 76: 4, 77: 4}, (176, 176), {"prov": _boss20_provoke, "out": _boss20_out}),
    ("30", {78: 1, 79: 12, 80: 12, 81: 12, 82: 12}, (160, 160),
     {part: _boss30_bird for part in ("yellow", "pink", "blue", "gray")}),
    ("40", {83: 1, 84: 8, 85: 8, 86: 8, 87: 8}, (176, 176),
     {part: _boss40_walker for part in ("green", "blue", "pink", "gray")}),
    ("50", {88: 1, 89: 1, 90: 1, 91: 1, 92: 2}, (240, 240), {"face": _boss50_face, "jaw": _boss50_jaw}),
]


def boss_frames(counts, size, drawers):
    frames = []
    for t, count in sorted(counts.items()):
        part = BOSS_PART_WORDS[t][1]
        for n in range(count):
            c = Canvas(*size)
            if part != "center":  # the centre stays clear
                drawers[part](c, t, n)
            frames.append(crop_frame(boss_frame_name(t, n + 1), c))
    return frames


def boss_sheets():
    """Sheet path -> what makes the frames of each boss sheet."""
    return {"zwoptex/bos_%s.plist" % stage: partial(boss_frames, counts, size, drawers)
            for stage, counts, size, drawers in BOSS_SHEETS}
