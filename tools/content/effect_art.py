"""Effect and item art: the two effect sheets ("zwoptex/fx_01", "fx_02"), the thorn
ceiling ("zwoptex/fx_50_thorn") and the item sheet ("zwoptex/itm_01").

Both effect sheets carry every picture: objects choose their sheet by atlas selector, and
each kind finds its pictures on either. The engine's frame cache keys frames by name
across all sheets, so the second sheet's names carry one more word, "b", after the frame
number; the game never reads that far (fx_snow_def_01_b.png is type 93 with database key
fx_snow_def all the same).

Each effect or item type has its drawing function (EFFECT_DRAWERS, ITEM_DRAWERS), called
with the type and the frame index.
"""

import math
from functools import partial

from .font import draw_text, text_size
from .names import EFFECT_WORDS, ITEM_WORDS, effect_frame_name, item_frame_name
from .palette import GOLD, GREY, INK, ORANGE, PALE_BLUE, SNOW, YELLOW, shade
from .picture import CLEAR, WHITE, Canvas, fill_triangle
from .sheet import canvas_frame


def _disc_frame(size, colour, rim=None):
    c = Canvas(size, size)
    c.fill_circle(size // 2, size // 2, size // 2 - 1, rim or colour)
    if rim:
        c.fill_circle(size // 2, size // 2, size // 2 - 3, colour)
    return c


def _dot_ring(c, centre, count, radius, dot, colour, phase=0.0):
    """count dots of radius dot evenly round a circle about (centre, centre), turned by phase."""
    for k in range(count):
        a = k * math.pi * 2 / count + phase
        c.fill_circle(int(centre + math.cos(a) * radius), int(centre + math.sin(a) * radius), dot, colour)


def _snow_shot(t, n):
    """The snow shot, plain and with the power potion."""
    size = 18 if t == 93 else 26
    c = _disc_frame(size, SNOW if t == 93 else PALE_BLUE, rim=(120, 170, 240))
    c.fill_circle(size // 3, size // 3, 2 + n, WHITE)
    return c


def _snow_splash(t, n):
    """The snow shot bursting."""
    c = Canvas(32, 32)
    _dot_ring(c, 16, 6, 5 + n * 5, 3, SNOW, n * 0.4)
    return c


def _snow_cover(t, n):
    """Snow cover over an enemy: more of the picture each level."""
    c = Canvas(56, 56)
    share = {96: 0.35, 97: 0.6, 98: 0.85}[t]
    y = int(56 * (1 - share))
    c.fill_ellipse(2, y - 4 * n, 52, 56 - y + 4 * n, SNOW)
    c.fill_circle(14, y + 6, 3, (200, 220, 245))
    return c


def _snowball(t, n):
    """Full balls: a marking turns with the frames as the ball rolls."""
    c = _disc_frame(56, PALE_BLUE if t == 100 else SNOW, rim=(150, 190, 240) if t == 100 else (200, 215, 235))
    a = n * math.pi / 2
    c.fill_circle(int(28 + math.cos(a) * 17), int(28 + math.sin(a) * 17), 5, (170, 200, 235))
    if t >= 101:
        letter = "SNOW"[t - 101]
        tw, th = text_size(letter, 4)
        draw_text(c, (56 - tw) // 2, (56 - th) // 2, letter, (32, 64, 200), 4)
    return c


def _snowball_breaking(t, n):
    """A snowball breaking up."""
    c = Canvas(64, 64)
    _dot_ring(c, 32, 8, 8 + n * 9, 6 - n, SNOW)
    return c


def _appearing(t, n):
    """A character appearing: a widening ring."""
    c = Canvas(64, 64)
    r = 10 + n * 9
    c.fill_circle(32, 32, r, YELLOW)
    c.fill_circle(32, 32, max(1, r - 4), CLEAR)
    return c


def _leaving(t, n):
    """A character leaving: a puff."""
    c = Canvas(64, 64)
    _dot_ring(c, 32, 4, 6 + n * 8, 9 - n * 2, (170, 170, 180), math.pi / 4)
    c.fill_circle(32, 32, 6, WHITE)
    return c


def _fire_breath(t, n):
    """Fire breath: starting, travelling, fading."""
    c = Canvas(48, 24)
    fade = {108: 1.0, 109: 1.0, 110: 0.6}[t]
    length = 24 + n * 8 if t == 108 else (44 if t == 109 else 40 - n * 10)
    c.fill_ellipse(48 - length, 2, length, 20, shade(ORANGE, fade))
    c.fill_ellipse(48 - length + length // 3, 7, length // 2, 10, shade(YELLOW, fade))
    return c


def _shuriken(t, n):
    """The ninja's shuriken, turning."""
    c = Canvas(20, 20)
    if n % 2:
        fill_triangle(c, (10, 0), (13, 10), (7, 10), GREY)
        fill_triangle(c, (10, 20), (7, 10), (13, 10), GREY)
        fill_triangle(c, (0, 10), (10, 7), (10, 13), GREY)
        fill_triangle(c, (20, 10), (10, 13), (10, 7), GREY)
    else:
        fill_triangle(c, (3, 3), (12, 8), (8, 12), GREY)
        fill_triangle(c, (17, 17), (8, 12), (12, 8), GREY)
        fill_triangle(c, (17, 3), (12, 12), (8, 8), GREY)
        fill_triangle(c, (3, 17), (8, 8), (12, 12), GREY)
    c.fill_circle(10, 10, 2, INK)
    return c


def _sumo_flame(t, n):
    """The sumo's flame."""
    c = _disc_frame(24, (250, 90, 30), rim=(200, 30, 10))
    c.fill_circle(9, 9, 3 + n, YELLOW)
    return c


def _fireball(t, n):
    """The fireball enemy's lob."""
    c = _disc_frame(28, YELLOW, rim=(230, 50, 20))
    c.fill_circle(14, 14, 4 + n * 2, WHITE)
    return c


def _fire_burst(t, n):
    """A fireball's fire wall."""
    c = Canvas(40, 40)
    _dot_ring(c, 20, 5, 6 + n * 5, 8 - n * 2, ORANGE if t == 124 else (230, 50, 20), n)
    c.fill_circle(20, 20, 6, YELLOW)
    return c


def _appear_bubble(t, n):
    """The stage-20 boss's appear bubble, centred on the boss: wide enough to hold the
    whole boss (176 across), so its rim runs round the boss and never across its face;
    brighter while the boss waits to rise (111) than after (112)."""
    size = 196
    c = Canvas(size, size)
    rim = (200, 160, 255, 200) if t == 111 else (190, 150, 240, 120)
    c.fill_circle(size // 2, size // 2, size // 2 - 1, rim)
    c.fill_circle(size // 2, size // 2, size // 2 - 5, CLEAR)
    c.fill_circle(size // 4, size // 4, 7, (255, 255, 255, 200))
    c.fill_circle(size // 4 + 14, size // 4 - 6, 3, (255, 255, 255, 200))
    return c


def _boss20_shot(t, n):
    """The stage-20 boss's shots, one for each fire point: left ones point left."""
    c = Canvas(40, 40)
    c.fill_circle(20, 20, 12 + (t - 113) % 3, (190, 70, 240))
    c.fill_circle(20, 20, 6, WHITE)
    left = t <= 115
    x0 = 0 if left else 28
    c.fill_rect(x0, 18, 12, 4 + 2 * n, (230, 180, 255))
    return c


def _boss20_damage(t, n):
    """The stage-20 boss's damage flame."""
    c = Canvas(48, 48)
    for k in range(6):
        a = k * math.pi / 3 + n * 0.5
        fill_triangle(c, (24, 24), (24 + math.cos(a) * 22, 24 + math.sin(a) * 22),
                      (24 + math.cos(a + 0.4) * 14, 24 + math.sin(a + 0.4) * 14), (240, 40, 40))
    c.fill_circle(24, 24, 6, YELLOW)
    return c


def _bubble(t, n):
    """The stage-50 bubbles, young and mature."""
    size = 60 if t == 126 else 72
    c = Canvas(size, size)
    c.fill_circle(size // 2, size // 2, size // 2 - 1, (120, 220, 255, 140))
    c.fill_circle(size // 2, size // 2, size // 2 - 4, (170, 235, 255, 90))
    c.fill_circle(size // 3, size // 3, 5 + n, WHITE)
    return c


def _bubble_burst(t, n):
    """A stage-50 bubble bursting."""
    c = Canvas(72, 72)
    _dot_ring(c, 36, 8, 20 + n * 8, 5 - n, (170, 235, 255))
    return c


def _fire_wall(t, n):
    """The stage-50 fire."""
    c = Canvas(48, 96)
    c.fill_ellipse(4, 16 - n * 6, 40, 80 + n * 6, (240, 80, 20))
    c.fill_ellipse(14, 40 - n * 4, 20, 50, YELLOW)
    return c


def _princess_bubble(t, n):
    """The princesses' help and rescue bubbles."""
    c = Canvas(72, 44)
    colour = WHITE if t == 130 else GOLD
    c.fill_ellipse(0, 0, 72, 36, colour)
    fill_triangle(c, (30, 30), (42, 30), (34, 44), colour)
    if t == 130:
        tw, th = text_size("HELP", 2)
        draw_text(c, (72 - tw) // 2, (36 - th) // 2, "HELP", (200, 40, 40), 2)
    else:
        c.fill_circle(36, 18, 10 + n, YELLOW)
        c.fill_circle(36, 18, 6, colour)
    return c


EFFECT_DRAWERS = {
    93: _snow_shot, 94: _snow_shot, 95: _snow_splash,
    96: _snow_cover, 97: _snow_cover, 98: _snow_cover,
    99: _snowball, 100: _snowball, 101: _snowball, 102: _snowball, 103: _snowball, 104: _snowball,
    105: _snowball_breaking, 106: _appearing, 107: _leaving,
    108: _fire_breath, 109: _fire_breath, 110: _fire_breath,
    111: _appear_bubble, 112: _appear_bubble,
    113: _boss20_shot, 114: _boss20_shot, 115: _boss20_shot, 116: _boss20_shot, 117: _boss20_shot,
    118: _boss20_shot, 119: _boss20_damage,
    121: _shuriken, 122: _sumo_flame, 123: _fireball, 124: _fire_burst, 125: _fire_burst,
    126: _bubble, 127: _bubble, 128: _bubble_burst, 129: _fire_wall,
    130: _princess_bubble, 131: _princess_bubble,
}


def draw_effect(t, n):
    """Canvas of frame n of effect type t."""
    if t not in EFFECT_DRAWERS:
        raise ValueError("no picture for effect %d" % t)
    return EFFECT_DRAWERS[t](t, n)


# Frames per effect type (two unless listed).
EFFECT_FRAMES = {95: 3, 99: 4, 100: 4, 101: 4, 102: 4, 103: 4, 104: 4, 105: 3, 106: 3, 107: 3,
                 108: 3, 110: 3, 124: 3, 125: 3, 128: 3}


def effect_frames(suffix=""):
    frames = []
    for t in sorted(EFFECT_WORDS):
        for n in range(EFFECT_FRAMES.get(t, 2)):
            name = effect_frame_name(t, n + 1)
            if suffix:
                name = name[:-len(".png")] + "_" + suffix + ".png"
            frames.append(canvas_frame(name, draw_effect(t, n)))
    return frames


def thorn_frames():
    """The last stage's thorn ceiling: frame 1 its normal look, frame 2 the flash."""
    frames = []
    for n, (band, spike) in enumerate((((80, 80, 96), (180, 180, 200)), ((160, 60, 60), (255, 120, 120)))):
        c = Canvas(336, 140)
        c.fill_rect(0, 0, 336, 40, band)
        for k in range(14):
            fill_triangle(c, (k * 24, 38), (k * 24 + 24, 38), (k * 24 + 12, 139), spike)
        frames.append(canvas_frame("fx_50_thorn_%02d.png" % (n + 1), c))
    return frames


POTION_COLOURS = {132: (230, 40, 40), 133: (40, 90, 230), 134: (240, 210, 30), 135: (170, 60, 220)}


def _potion(c, t, n):
    c.fill_rect(13, 2, 10, 10, (220, 220, 230))
    c.fill_ellipse(3, 10, 30, 28, POTION_COLOURS[t])
    c.fill_circle(12, 20, 3 + n, WHITE)
    if t == 135:
        c.outline_rect(0, 0, 36, 40, GOLD, 2)


def _sumo_item(c, t, n):
    c.fill_circle(18, 20, 16, (240, 190, 140))
    c.fill_rect(2, 24, 32, 6, (60, 60, 160))
    c.fill_circle(12, 14, 2, INK)
    c.fill_circle(24, 14, 2, INK)


def _snow_item(c, t, n):
    c.fill_rect(2, 4, 32, 32, (48, 120, 240))
    for a in range(3):
        ang = a * math.pi / 3 + n * 0.2
        for s in (-1, 1):
            for r in range(0, 14):
                c.fill_rect(int(18 + s * math.cos(ang) * r) - 1, int(20 + s * math.sin(ang) * r) - 1, 3, 3, SNOW)


def _points_coin(c, t, n):
    points = ITEM_WORDS[t][1:]
    c.fill_circle(18, 20, 17, GOLD if t != 147 else (240, 240, 255))
    c.fill_circle(18, 20, 14, shade(GOLD, 0.85) if t != 147 else GOLD)
    tw, th = text_size(points)
    draw_text(c, (36 - tw) // 2, (40 - th) // 2, points, INK)
    if n:
        c.fill_circle(9, 10, 2, WHITE)


# Potions, the sumo's item and the snow item; every other item is a coin showing its points.
ITEM_DRAWERS = {t: _potion for t in POTION_COLOURS}
ITEM_DRAWERS.update({146: _sumo_item, 148: _snow_item})
ITEM_DRAWERS.update({t: _points_coin for t in ITEM_WORDS if t not in ITEM_DRAWERS})


def draw_item(t, n):
    c = Canvas(36, 40)
    ITEM_DRAWERS[t](c, t, n)
    return c


def item_frames():
    return [canvas_frame(item_frame_name(t, n + 1), draw_item(t, n)) for t in sorted(ITEM_WORDS) for n in range(2)]


def effect_sheets():
    """Sheet path -> what makes the frames of the effect, thorn and item sheets."""
    return {
        "zwoptex/fx_01.plist": effect_frames,
        "zwoptex/fx_02.plist": partial(effect_frames, "b"),
        "zwoptex/fx_50_thorn.plist": thorn_frames,
        "zwoptex/itm_01.plist": item_frames,
    }
