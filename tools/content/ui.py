"""Interface pictures ("Ui/..."): title, store, help, play-field status, result, banners, game
over, continue countdown, pause menu, control settings and stage selection, with their
number fonts; and the on-screen controls ("Images/...")."""

import math

from .font import FONT_H, FONT_W, draw_text, text_size
from .character_art import draw_creature
from .kinds import KIND_BY_BASE
from .palette import DARK, GOLD, GREY, INK, NAVY, ORANGE, SKY, SKY_LOW, SNOW, mix, shade
from .picture import WHITE, Canvas, fill_triangle, png_bytes, rgba

def glyph_strip(chars, cell_w, cell_h, colour=WHITE, outline=None):
    """A character map: one row of cell_w x cell_h glyphs. Digits and letters use the pixel
    font; '-', '.', '/' and ' ' are drawn as plain marks (or left blank). With an outline
    colour each glyph is ringed with it and shadowed below right, so it reads on any
    background."""
    canvas = Canvas(cell_w * len(chars), cell_h)
    scale = max(1, min(cell_w // (FONT_W + 1), cell_h // (FONT_H + 1)))
    gw, gh = text_size("0", scale)
    for i, ch in enumerate(chars):
        cell = Canvas(cell_w, cell_h)
        x0, y0 = (cell_w - gw) // 2, (cell_h - gh) // 2
        if ch == "-":
            cell.fill_rect(x0, y0 + gh // 2 - scale // 2, gw, max(1, scale), colour)
        elif ch == ".":
            cell.fill_rect(x0 + gw // 2 - scale // 2, y0 + gh - scale, scale, scale, colour)
        elif ch == "/":
            for k in range(gh):
                cell.fill_rect(x0 + (gw - 1) * (gh - 1 - k) // max(1, gh - 1), y0 + k, max(1, scale), 1, colour)
        elif ch != " ":
            draw_text(cell, x0, y0, ch, colour, scale)
        if outline:
            cell = outlined(cell, outline)
        canvas.blit(cell, i * cell_w, 0)
    return canvas


# Where the outline goes around each drawn pixel: a ring one pixel wide and a shadow a
# further pixel down and to the right.
OUTLINE_REACH = [(dx, dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)] + [(2, 1), (1, 2), (2, 2), (2, 0), (0, 2)]


def outlined(src, colour):
    """A copy of src with every clear pixel next to a drawn one (OUTLINE_REACH) in colour."""
    w, h = src.width, src.height
    c = Canvas(w, h)
    ink, pixels = bytes(rgba(colour)), c.pixels
    drawn = [(i % w, i // w) for i, alpha in enumerate(src.pixels[3::4]) if alpha]
    for x, y in drawn:
        for dx, dy in OUTLINE_REACH:
            if 0 <= x + dx < w and 0 <= y + dy < h:
                i = ((y + dy) * w + x + dx) * 4
                pixels[i:i + 4] = ink
    c.stamp(src, 0, 0)
    return c


def button(w, h, label, colour, pressed=False, text_colour=WHITE):
    """A rounded button with a lighter rim and its label centred; pressed ones are darker."""
    base = shade(colour, 0.7) if pressed else colour
    c = Canvas(w, h)
    r = min(w, h) // 4
    c.fill_rect(r, 0, w - 2 * r, h, shade(base, 1.25))
    c.fill_rect(0, r, w, h - 2 * r, shade(base, 1.25))
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        c.fill_circle(cx, cy, r, shade(base, 1.25))
    inner = 3
    c.fill_rect(r, inner, w - 2 * r, h - 2 * inner, base)
    c.fill_rect(inner, r, w - 2 * inner, h - 2 * r, base)
    for cx, cy in ((r, r), (w - r, r), (r, h - r), (w - r, h - r)):
        c.fill_circle(cx, cy, r - inner, base)
    if label:
        scale = max(1, min(4, (h - 12) // FONT_H, (w - 12) // max(1, text_size(label)[0])))
        tw, th = text_size(label, scale)
        draw_text(c, (w - tw) // 2, (h - th) // 2 + (2 if pressed else 0), label, text_colour, scale)
    return c


def panel(w, h, colour, label=None, text_colour=WHITE, border=WHITE):
    c = Canvas(w, h, colour)
    c.outline_rect(0, 0, w, h, border, max(2, min(w, h) // 40))
    if label:
        scale = max(1, min((h - 8) // (FONT_H + 2), (w - 8) // max(1, text_size(label)[0])))
        tw, th = text_size(label, scale)
        draw_text(c, (w - tw) // 2, (h - th) // 2, label, text_colour, scale)
    return c


# The rising score pictures: item, money and kill points, each showing its number.
POINT_PICTURES = ([("item_%d" % n, n) for n in (100, 200, 300, 400, 600, 800, 1000, 1200, 1500, 2000)]
                  + [("money_%d" % n, n) for n in (10000, 20000)]
                  + [("kill_%d" % n, n) for n in (500, 1000, 2000, 3000, 4000, 6000, 8000)])
POINT_COLOURS = {"item": WHITE, "money": GOLD, "kill": ORANGE}


def point_picture(points, colour, scale=2):
    """The number in the pixel font over a dark outline one pixel wide."""
    text = str(points)
    tw, th = text_size(text, scale)
    c = Canvas(tw + 2, th + 2)
    for dx, dy in ((0, 1), (2, 1), (1, 0), (1, 2)):
        draw_text(c, dx, dy, text, DARK, scale)
    draw_text(c, 1, 1, text, colour, scale)
    return c


def life_icon(size=40):
    """The spare-lives mark: the player's head (his idle picture's face and cap), outlined."""
    head = Canvas(size - 4, size - 4)
    draw_creature(head, KIND_BY_BASE["chr_1up"].look, 1, 0)
    c = Canvas(size, size)
    c.blit(head, 1, 1)
    return outlined(c, INK)


def times_sign():
    """The small x between the title's coin and its count. The count's top lies 8 points
    above this picture's top, so the x is drawn low, ending on the digits' bottom row."""
    c = Canvas(24, 18)
    for k in range(7):
        for x in (k, 6 - k):
            c.fill_rect(5 + 2 * x, 2 + 2 * k, 2, 2, WHITE)
    return outlined(c, INK)


def title_background(w=640, h=960):
    c = Canvas(w, h)
    for y in range(h):
        k = y / (h - 1)
        row = tuple(int(SKY[i] + (SKY_LOW[i] - SKY[i]) * k) for i in range(3))
        c.fill_rect(0, y, w, 1, row)
    # Snowy hills along the bottom and a few fixed flakes.
    c.fill_ellipse(-160, h - 260, 560, 420, SNOW)
    c.fill_ellipse(260, h - 220, 560, 380, (236, 244, 255))
    state = 7
    for _ in range(60):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = state % w
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = state % (h - 300)
        c.fill_circle(x, y, 2 + state % 3, SNOW)
    return c


def emblem(w=480, h=260):
    c = Canvas(w, h)
    c.fill_ellipse(0, 0, w, h, NAVY)
    c.fill_ellipse(8, 8, w - 16, h - 16, (48, 88, 176))
    # A snowman between the two words.
    c.fill_circle(w // 2, h // 2 + 30, 46, SNOW)
    c.fill_circle(w // 2, h // 2 - 40, 32, SNOW)
    c.fill_rect(w // 2 - 12, h // 2 - 46, 6, 6, DARK)
    c.fill_rect(w // 2 + 6, h // 2 - 46, 6, 6, DARK)
    c.fill_rect(w // 2 - 4, h // 2 - 36, 8, 6, ORANGE)
    tw, th = text_size("TANDREL", 5)
    draw_text(c, (w - tw) // 2, 18, "TANDREL", GOLD, 5)
    tw, th = text_size("SNOW", 4)
    draw_text(c, (w - tw) // 2, h - th - 22, "SNOW", WHITE, 4)
    return c


# The control settings' page buttons: name, label, colour, size.
CONTROL_SETTING_BUTTONS = (
    ("ui_game_btn_size", "SIZE", (32, 96, 200), (180, 80)),
    ("ui_game_btn_opa", "OPACITY", (32, 96, 200), (180, 80)),
    ("ui_game_btn_resume_02", "RESUME", (40, 160, 80), (180, 80)),
    ("ui_game_btn_back", "BACK", (160, 40, 40), (130, 60)),
    ("ui_game_btn_defa", "DEFAULT", (200, 120, 24), (130, 60)),
    ("ui_game_btn_save", "SAVE", (40, 160, 80), (130, 60)),
)


def star_points(centre, outer=21, inner=9):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        points.append((centre + r * math.cos(a), centre - r * math.sin(a)))
    return points


def result_star(fill):
    """A five-pointed star: 0 grey (empty), 1 its left half gold, 2 all gold."""
    size = 44
    points = star_points(size / 2.0)
    c = Canvas(size, size)
    gold = Canvas(size, size)
    for k in range(10):
        corner, next_corner = points[k], points[(k + 1) % 10]
        fill_triangle(c, (size / 2.0, size / 2.0), corner, next_corner, GREY)
        fill_triangle(gold, (size / 2.0, size / 2.0), corner, next_corner, GOLD)
    width = (0, size // 2, size)[fill]
    for y in range(size):
        for x in range(width):
            if gold.get(x, y)[3]:
                c.set(x, y, GOLD)
    return c


def game_over_frame(index, count):
    """Frame index of the first game-over picture: the words appear letter by letter over a
    bar that grows frame by frame."""
    text = "GAME OVER"
    shown = text[:min(len(text), index + 1)]
    c = panel(400, 90, (120, 24, 24), "")
    tw, th = text_size(text, 4)
    draw_text(c, (400 - tw) // 2, 20, shown, WHITE, 4)
    c.fill_rect(10, 72, (380 * (index + 1)) // count, 10, GOLD)
    return c


def control_button(letter, colour, pressed):
    """A round on-screen button, 153 points across (its touch radius is half the width)."""
    size = 153
    c = Canvas(size, size)
    rim = shade(colour, 0.6 if pressed else 1.3)
    c.fill_circle(size // 2, size // 2, size // 2, rim)
    c.fill_circle(size // 2, size // 2, size // 2 - 8, shade(colour, 0.7) if pressed else colour)
    tw, th = text_size(letter, 8)
    draw_text(c, (size - tw) // 2, (size - th) // 2 + (3 if pressed else 0), letter, WHITE, 8)
    return c


PAD_SIZE = 244


def pad_background():
    c = Canvas(PAD_SIZE, PAD_SIZE)
    half = PAD_SIZE // 2
    c.fill_circle(half, half, half, shade(GREY, 0.8))
    c.fill_circle(half, half, half - 6, DARK)
    c.fill_circle(half, half, 26, shade(GREY, 0.8))
    return c


def pad_arrow(direction, lit):
    """One arrow of the pad on a clear picture of the pad's size, centred on the pad."""
    c = Canvas(PAD_SIZE, PAD_SIZE)
    half = PAD_SIZE / 2.0
    colour = GOLD if lit else SNOW
    # Tip, then the two base corners, for an arrow pointing right; turned for the others.
    tip, base, spread = 112.0, 58.0, 30.0
    turn = {"r": (1, 0), "u": (0, -1), "l": (-1, 0), "d": (0, 1)}[direction]
    def at(along, across):
        return (half + turn[0] * along - turn[1] * across, half + turn[1] * along + turn[0] * across)
    fill_triangle(c, at(tip, 0), at(base, -spread), at(base, spread), colour)
    return c


def control_pictures():
    """The on-screen controls under "Images/": buttons A and B, the pad and its arrows."""
    pics = {}
    for letter, colour in (("a", (200, 48, 48)), ("b", (48, 96, 220))):
        for state in (1, 2):
            pics["Images/ui_control_btn_%s_%d.png" % (letter, state)] = control_button(letter.upper(), colour,
                                                                                      state == 2)
    pics["Images/ui_control_idle.png"] = pad_background()
    for direction in "rldu":
        for state in (1, 2):
            pics["Images/ui_control_btn_%s_%02d.png" % (direction, state)] = pad_arrow(direction, state == 2)
    return pics


def control_help(w=560, h=420):
    """The first play's help: what the pad and the two buttons do."""
    c = panel(w, h, NAVY, "")
    tw, _ = text_size("CONTROLS", 5)
    draw_text(c, (w - tw) // 2, 24, "CONTROLS", GOLD, 5)
    for row, line in enumerate(("PAD   WALK", "A     THROW OR KICK", "B     JUMP", "", "TAP TO PLAY")):
        draw_text(c, 40, 110 + row * 52, line, WHITE, 3)
    return c


# ---------------------------------------------------------------------------
# Menus: logo, title, store, help and the stage selection. Sizes follow where the menus
# place each picture (top-left corners in the 640x960 design area, y up).

def menu_text(canvas, x, y, text, colour, scale):
    """draw_text with '.' drawn as a dot, for prices."""
    for i, part in enumerate(text.split(".")):
        if i:
            canvas.fill_rect(x, y + (FONT_H - 1) * scale, scale, scale, colour)
            x += 2 * scale
        if part:
            draw_text(canvas, x, y, part, colour, scale)
            x += text_size(part, scale)[0] + scale


def menu_text_width(text, scale):
    parts = text.split(".")
    return sum(text_size(p, scale)[0] + scale for p in parts if p) + 2 * scale * (len(parts) - 1) - scale


def centred_text(canvas, y, text, colour, scale, x0=0, width=None):
    width = canvas.width - x0 if width is None else width
    menu_text(canvas, x0 + (width - menu_text_width(text, scale)) // 2, y, text, colour, scale)


def coin_picture(size=56):
    coin = Canvas(size, size)
    coin.fill_circle(size // 2, size // 2, size // 2 - 1, GOLD)
    coin.fill_circle(size // 2, size // 2, size * 5 // 14, shade(GOLD, 0.8))
    return coin


def cloud(w, h, colour, rim):
    """A rounded cloud filling most of its box: a body and a row of puffs along each edge."""
    c = Canvas(w, h)
    r = max(8, min(w, h) // 6)
    for cx in range(r, w - r + 1, max(1, r)):
        c.fill_circle(cx, r, r, rim)
        c.fill_circle(cx, h - r, r, rim)
    for cy in range(r, h - r + 1, max(1, r)):
        c.fill_circle(r, cy, r, rim)
        c.fill_circle(w - r, cy, r, rim)
    c.fill_rect(r // 2, r // 2, w - r, h - r, rim)
    c.fill_rect(r, r, w - 2 * r, h - 2 * r, colour)
    return c



def star_row(half_stars, size=22):
    """Three stars of which half_stars halves are lit, left to right: 0 (none) to 6 (all)."""
    c = Canvas(3 * size, size)
    for i in range(3):
        lit = min(2, max(0, half_stars - 2 * i))
        x0 = i * size
        centre = (x0 + size / 2.0, size / 2.0)
        pts = []
        for k in range(10):
            r = (size / 2.0 - 1) * (1.0 if k % 2 == 0 else 0.45)
            a = math.pi * (k / 5.0 - 0.5)
            pts.append((centre[0] + r * math.cos(a), centre[1] + r * math.sin(a)))
        for k in range(10):
            fill_triangle(c, centre, pts[k], pts[(k + 1) % 10], GREY)
        if lit:
            star = Canvas(3 * size, size)
            for k in range(10):
                fill_triangle(star, centre, pts[k], pts[(k + 1) % 10], GOLD)
            # A half star lights its left half only.
            right = x0 + (size if lit == 2 else size // 2)
            for y in range(size):
                for x in range(x0, right):
                    if star.get(x, y)[3]:
                        c.set(x, y, GOLD)
    return c


def princess(frame, w=40, h=56):
    c = Canvas(w, h)
    pink, skin = (240, 120, 180), (250, 214, 180)
    fill_triangle(c, (w / 2, 22), (4, h - 1), (w - 4, h - 1), pink)
    c.fill_circle(w // 2, 14, 9, skin)
    c.fill_rect(w // 2 - 8, 2, 16, 5, GOLD)
    # One arm waves: up in frame 0, down in frame 1.
    if frame == 0:
        c.fill_rect(w - 10, 8, 4, 18, skin)
    else:
        c.fill_rect(w - 10, 24, 4, 16, skin)
    c.fill_rect(6, 24, 4, 16, skin)
    return c


# The five worlds of the map: colour, label and a shape drawn over the island.
WORLD_LOOKS = [((90, 170, 90), "W1"), ((40, 120, 60), "W2"), ((220, 180, 90), "W3"),
               ((170, 70, 50), "W4"), ((120, 100, 190), "W5")]


def world_art(w, h, world, frame, frames, hard=False):
    """A world's island on the map: its ground, a landmark and its label; the frames move
    a light across the landmark."""
    colour, label = WORLD_LOOKS[world]
    if hard:
        colour = shade(colour, 0.6)
    c = Canvas(w, h)
    c.fill_ellipse(0, h // 3, w, h - h // 3, shade(colour, 0.8))
    c.fill_ellipse(6, h // 3 + 6, w - 12, h - h // 3 - 12, colour)
    mx, top = w // 2, 6
    if world == 0:  # a snow house
        c.fill_rect(mx - 30, h // 2 - 10, 60, 40, SNOW)
        fill_triangle(c, (mx - 40, h // 2 - 10), (mx + 40, h // 2 - 10), (mx, top + 10), (200, 60, 60))
    elif world == 1:  # trees
        for dx in (-40, 0, 40):
            fill_triangle(c, (mx + dx - 22, h // 2 + 20), (mx + dx + 22, h // 2 + 20), (mx + dx, top), (20, 90, 40))
    elif world == 2:  # a pyramid
        fill_triangle(c, (mx - 70, h // 2 + 30), (mx + 70, h // 2 + 30), (mx, top), (240, 210, 120))
    elif world == 3:  # a volcano
        fill_triangle(c, (mx - 70, h // 2 + 30), (mx + 70, h // 2 + 30), (mx, top + 20), (110, 60, 50))
        c.fill_rect(mx - 8, top + 14, 16, 10, ORANGE)
    else:  # a castle
        c.fill_rect(mx - 60, top + 30, 120, h // 2 - 10, (200, 200, 220))
        for dx in (-60, -20, 20, 48):
            c.fill_rect(mx + dx, top + 16, 12, 14, (200, 200, 220))
    # The light that moves frame by frame.
    lx = 10 + (w - 20) * frame // max(1, frames - 1) if frames > 1 else w // 2
    c.fill_circle(lx, h - 14, 6, GOLD)
    tw, _ = text_size(label, 2)
    draw_text(c, (w - tw) // 2, h - 34, label, WHITE, 2)
    return c


def bubble(frame, size=36):
    """The hard look's world-5 bubble, growing and shrinking over eleven frames."""
    c = Canvas(size, size)
    r = 8 + int(9 * math.sin(math.pi * frame / 10.0))
    c.fill_circle(size // 2, size // 2, r, (150, 200, 255))
    c.fill_circle(size // 2 - r // 3, size // 2 - r // 3, max(2, r // 4), WHITE)
    return c


def map_background(w=640, h=960):
    """The snowfield of the world map with a soft patch under every world and the path."""
    c = Canvas(w, h, (214, 232, 250))
    for x, y, pw, ph, colour in ((20, 640, 260, 250, (180, 220, 180)), (300, 600, 330, 330, (170, 210, 170)),
                                 (320, 250, 300, 270, (236, 220, 170)), (20, 250, 300, 260, (220, 180, 170)),
                                 (140, 450, 300, 230, (200, 190, 236)), (170, 90, 300, 200, (250, 236, 180))):
        c.fill_ellipse(x, y, pw, ph, colour)
    # The path: world 1 -> 2 -> 3 -> 4 -> 5 (picture rows run downward).
    path = [(225, 780), (520, 860), (525, 400), (160, 380), (280, 560)]
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) // 18)
        for i in range(steps + 1):
            c.fill_circle(x0 + (x1 - x0) * i // max(1, steps), y0 + (y1 - y0) * i // max(1, steps), 4, (150, 130, 110))
    return c


def edge_frame(w=640, h=960, colour=NAVY, thickness=14):
    c = Canvas(w, h)
    c.outline_rect(0, 0, w, h, colour, thickness)
    c.outline_rect(thickness, thickness, w - 2 * thickness, h - 2 * thickness, GOLD, 3)
    return c


def level_page(w=640, h=960):
    """A page of the level strip: a pale panel behind the header and the ten buttons,
    leaving the edge frame around it free."""
    c = Canvas(w, h)
    c.fill_rect(24, 120, w - 48, h - 150, (24, 40, 96, 110))
    c.outline_rect(24, 120, w - 48, h - 150, (255, 255, 255, 200), 3)
    return c


def difficulty_toggle(label, colour, state):
    """state: 'chosen' (bright, framed), 'other' (dim) or 'locked' (grey with a lock)."""
    if state == "locked":
        c = button(160, 56, "LOCKED", GREY, text_colour=(220, 220, 220))
        return c
    c = button(160, 56, label, colour if state == "chosen" else shade(colour, 0.45),
               text_colour=WHITE if state == "chosen" else (170, 170, 170))
    if state == "chosen":
        c.outline_rect(0, 0, 160, 56, GOLD, 4)
    return c


def lock_button(size=150):
    c = button(size, size, "", GREY)
    c.fill_rect(size // 2 - 30, size // 2 - 8, 60, 46, (90, 90, 96))
    c.outline_rect(size // 2 - 22, size // 2 - 36, 44, 32, (90, 90, 96), 7)
    c.fill_rect(size // 2 - 5, size // 2 + 6, 10, 18, DARK)
    return c


def title_pictures():
    """The logo, the title screen, the help screen and the credit store."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    logo = Canvas(400, 200)
    logo.fill_ellipse(0, 0, 400, 200, NAVY)
    tw, _ = text_size("KELO", 8)
    draw_text(logo, (400 - tw) // 2, 72, "KELO", WHITE, 8)
    add("ui_title_kelo.png", logo)
    add("ui_title_full_bg.png", title_background())
    add("ui_title_emblem.png", emblem())
    for name, label in (("new", "NEW GAME"), ("continue", "CONTINUE"), ("help", "HELP"), ("get", "GET COINS")):
        add("ui_title_btn_%s_1.png" % name, button(300, 64, label, (32, 96, 200)))
        add("ui_title_btn_%s_2.png" % name, button(300, 64, label, (32, 96, 200), pressed=True))
    add("btn/ui_title_btn_sound_01.png", button(110, 56, "SOUND", (40, 160, 80)))
    add("btn/ui_title_btn_sound_02.png", button(110, 56, "MUTE", GREY))
    add("ui_title_coin.png", coin_picture())
    add("ui_title_coinx.png", times_sign())
    add("ui_title_coinnum.png", glyph_strip("0123456789", 18, 26, WHITE, outline=INK))
    helpful = panel(560, 640, (24, 40, 96), None)
    centred_text(helpful, 30, "HELP", GOLD, 6)
    for i, line in enumerate(("THROW SNOW AT ENEMIES", "UNTIL EACH IS A SNOWBALL", "", "KICK THE SNOWBALL",
                              "TO ROLL OVER THE OTHERS", "", "CLEAR EVERY STAGE", "OF FIVE WORLDS", "",
                              "ONE COIN STARTS A RUN")):
        if line:
            centred_text(helpful, 120 + 44 * i, line, WHITE, 3)
    add("ui_title_help.png", helpful)
    heading = panel(630, 90, NAVY, None)
    menu_text(heading, 24, 24, "GET COINS", GOLD, 6)
    add("ui_title_get.png", heading)
    for pack, price, colour in ((20, "1.99 USD", (200, 120, 24)), (60, "4.99 USD", (190, 90, 30)),
                                (150, "9.99 USD", (180, 60, 40)), (400, "19.99 USD", (160, 40, 90))):
        for state, pressed in ((1, False), (2, True)):
            c = button(264, 120, "", colour, pressed=pressed)
            c.stamp(coin_picture(44), 16, 16)
            menu_text(c, 72, 28, "%d COINS" % pack, WHITE, 3)
            centred_text(c, 76, price, GOLD, 3)
            add("btn/ui_title_btn_%d_%d.png" % (pack, state), c)
    add("btn/ui_title_btn_back.png", button(100, 60, "BACK", (160, 40, 40)))
    return pics


# The world map as the stage selection lays it out (design points, y up, each picture's
# top-left corner): the header, the art of each world (0 the one-coin run) and the cover
# slot of each world's cover. Sizes are ours: the art and covers stay inside the edge
# frame (MAP_FRAME wide), apart from one another and below the header.
MAP_FRAME = 17
MAP_HEADER = (16, 872, 608, 64)
MAP_ARTS = {  # world: (x, top, width, height, frames)
    1: (168, 275, 115, 160, 3), 2: (432, 156, 190, 136, 4), 3: (425, 661, 196, 200, 11),
    4: (57, 643, 200, 170, 3), 5: (130, 450, 300, 150, 5), 0: (198, 868, 240, 166, 2),
}
MAP_ONE_COIN_DRAWN = 66  # rows of the one-coin art left clear, under the header
MAP_COVER_AT = {27: (287, 415), 28: (315, 697), 29: (18, 713), 30: (129, 503), 31: (165, 848)}
MAP_COVERS = {27: "02", 28: "03", 29: "04", 30: "05", 31: "00"}
MAP_COVER_WORLD = {27: 2, 28: 3, 29: 4, 30: 5, 31: 0}
MAP_COVER_MARGIN = 4


def map_art_rect(world):
    """(left, bottom, right, top) in design points of what a world's art draws."""
    x, top, w, h, _ = MAP_ARTS[world]
    if world == 0:
        top -= MAP_ONE_COIN_DRAWN
        h -= MAP_ONE_COIN_DRAWN
    return x, top - h, x + w, top


def map_cover_cloud(slot):
    """((x, y, w, h) of the cloud in the cover picture, y down; the picture's size) for a
    cover slot: its world's art and a margin, cut to the frame and the header."""
    left, bottom, right, top = map_art_rect(MAP_COVER_WORLD[slot])
    m = MAP_COVER_MARGIN
    left, right = max(left - m, MAP_FRAME), min(right + m, 640 - MAP_FRAME)
    bottom, top = max(bottom - m, MAP_FRAME), min(top + m, MAP_HEADER[1] - MAP_HEADER[3] - m)
    cx, cy = MAP_COVER_AT[slot]
    left, top = max(left, cx), min(top, cy)
    x, y = left - cx, cy - top
    return (x, y, right - left, top - bottom), (right - cx, cy - bottom)


def world_map_pictures():
    """The stage selection's world map: its art, covers and badges."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    add("stage/ui_map_bg.png", map_background())
    add("stage/ui_sc_img_edge.png", edge_frame())
    for look, colour, words in (("ori", NAVY, "WORLD MAP"), ("had", (120, 20, 30), "HARD MAP")):
        header = panel(MAP_HEADER[2], MAP_HEADER[3], colour, None, border=GOLD)
        centred_text(header, (MAP_HEADER[3] - FONT_H * 4) // 2, words, WHITE, 4)
        add("stage/ui_sc_%s_bg.png" % look, header)
    for world, (_, _, w, h, frames) in MAP_ARTS.items():
        if world == 0:
            continue
        for f in range(frames):
            add("stage/ui_sc_ori_stg%02d_%02d.png" % (world, f + 1), world_art(w, h, world - 1, f, frames))
    for f in range(3):
        add("stage/ui_sc_had_stg04_%02d.png" % (f + 1), world_art(*MAP_ARTS[4][2:4], 3, f, 3, hard=True))
    for f in range(11):
        add("stage/ui_sc_had_stg05_bobl_%02d.png" % (f + 1), bubble(f))
    _, _, one_w, one_h, _ = MAP_ARTS[0]
    for f in range(2):
        # Its picture starts under the header; the run's flag and button are drawn below it.
        one = Canvas(one_w, one_h)
        y0 = MAP_ONE_COIN_DRAWN
        one.fill_rect(10, y0, 4, 24, DARK)
        fill_triangle(one, (14, y0), (14, y0 + 14), (40, y0 + 7), (200, 40, 40) if f == 0 else GOLD)
        body = button(one_w, one_h - y0 - 18, "", (200, 150, 30) if f == 0 else (230, 180, 50))
        body.stamp(coin_picture(50), 14, (body.height - 50) // 2)
        menu_text(body, 76, (body.height - FONT_H * 3) // 2, "ONE COIN", WHITE, 3)
        one.stamp(body, 0, y0 + 18)
        add("stage/ui_sc_ori_stg00_%02d.png" % (f + 1), one)
    # Covers over what is not open yet: each picture is placed where the map puts it and
    # draws its cloud over its own world's art only, inside the frame and under the header.
    for slot, key in MAP_COVERS.items():
        (x, y, w, h), picture = map_cover_cloud(slot)
        for look, colour, rim in (("ori", (176, 184, 200, 230), (220, 226, 236)), ("had", (90, 60, 70, 230), (140, 100, 110))):
            c = cloud(w, h, colour, rim)
            centred_text(c, h // 2 - 14, "LOCKED", WHITE, 4 if w >= 180 else 3)
            cover = Canvas(*picture)
            cover.blit(c, x, y)
            add("stage/ui_sc_%s_stg%s_clo.png" % (look, key), cover)
    for look, colour in (("ori", (40, 160, 80)), ("had", (200, 40, 40))):
        badge = button(110, 50, "CLEAR", colour, text_colour=GOLD)
        add("stage/ui_sc_%s_clear.png" % look, badge)
    for f in range(2):
        add("stage/ui_sc_ori_prin_%02d.png" % (f + 1), princess(f))
    return pics


def level_page_pictures():
    """The stage selection's level pages, their buttons and ratings, and the difficulty toggles."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    add("stage/ui_sc_img_stage.png", panel(180, 40, NAVY, "STAGE", GOLD))
    add("stage/ui_sc_img_stg1.png", panel(250, 44, (48, 88, 176), "WORLD 1"))
    for world in range(2, 6):
        add("stage/ui_sc_img_stg%02d.png" % world, panel(250, 44, (48, 88, 176), "WORLD %d" % world))
    add("stage/ui_sc_img_line.png", Canvas(574, 4, GOLD))
    for name, colour in (("page01", GOLD), ("page02", GREY)):
        dot = Canvas(12, 12)
        dot.fill_circle(6, 6, 6, colour)
        add("stage/ui_sc_img_%s.png" % name, dot)
    add("stage/ui_sc_img_score.png", panel(120, 28, NAVY, "SCORE"))
    for name in ("unha_01", "unha_02"):
        add("stage/ui_sc_img_%s.png" % name, level_page())
    for name, tip, base in (("side_l", 0, 17), ("side_r", 17, 0)):
        arrow = Canvas(18, 60)
        fill_triangle(arrow, (tip, 30), (base, 4), (base, 56), GOLD)
        add("stage/ui_sc_img_%s.png" % name, arrow)
    for k in range(1, 11):
        add("btn/ui_sc_btn_stg_%02d.png" % k, button(150, 150, str(k), (32, 96, 200)))
    add("btn/ui_sc_btn_lock.png", lock_button())
    for f in range(7):
        add("stage/ui_sc_img_star%02d.png" % (f + 1), star_row(f))
    add("stage/ui_sc_img_onekill.png", button(150, 36, "ONE KILL", (200, 40, 40), text_colour=GOLD))

    # Difficulty toggles and the back button.
    for name, label, colour in (("eage", "EASY", (40, 160, 80)), ("normal", "NORMAL", (32, 96, 200)),
                                ("hard", "HARD", (200, 40, 40))):
        add("btn/ui_sc_btn_%s_01.png" % name, difficulty_toggle(label, colour, "chosen"))
        add("btn/ui_sc_btn_%s_02.png" % name, difficulty_toggle(label, colour, "other"))
    add("btn/ui_sc_btn_hard_03.png", difficulty_toggle("HARD", GREY, "locked"))
    add("btn/ui_sc_btn_back.png", button(80, 56, "BACK", (160, 40, 40)))

    # Pictures the loading scene caches that no screen shows now.
    for look in ("ori", "had"):
        for world in range(1, 6):
            add("stage/ui_sc_%s_st%02d_bg01.png" % (look, world), panel(640, 320, shade(SKY, 0.8), ""))

    return pics


# The ending on the 672x672 field (y down here): the ground picture's top, the horizon,
# lies 218 above the field's bottom; the sun and the medal share one 316x316 picture
# place, which rises until its top is 550 above the bottom; the thank-you picture is
# centred on the field.
ENDING_HORIZON = 672 - 218
ENDING_SUN_SIZE = 316
ENDING_MEDAL_CENTRE = (158, 110)  # in its picture: high, so the thank-you lies below it


def ending_sky():
    """Dawn: night blue at the top warming to gold at the horizon, the last stars above."""
    c = Canvas(672, 672)
    night, dawn, glow = (24, 32, 88), (236, 120, 120), (255, 214, 140)
    for y in range(672):
        k = min(1.0, y / ENDING_HORIZON)
        c.fill_rect(0, y, 672, 1, mix(night, dawn, k * k) if k < 0.8 else mix(dawn, glow, (k - 0.8) / 0.2))
    state = 11
    for _ in range(40):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        x = state % 672
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        y = state % 220
        c.fill_rect(x, y, 2 + state % 2, 2 + state % 2, (255, 250, 220))
    return c


def ending_sun():
    """The rising sun: a glowing disc with rays, on a clear square."""
    size = ENDING_SUN_SIZE
    c = Canvas(size, size)
    mid = size / 2.0
    for k in range(12):
        a = k * math.pi / 6
        tip = (mid + math.cos(a) * 154, mid + math.sin(a) * 154)
        left = (mid + math.cos(a - 0.12) * 100, mid + math.sin(a - 0.12) * 100)
        right = (mid + math.cos(a + 0.12) * 100, mid + math.sin(a + 0.12) * 100)
        fill_triangle(c, tip, left, right, (255, 196, 80, 200))
    for r, colour in ((112, (255, 170, 60, 150)), (100, (255, 150, 40)), (90, (255, 190, 60)), (70, (255, 226, 120))):
        c.fill_circle(size // 2, size // 2, r, colour)
    return c


def ending_medal():
    """The reward the sun leaves behind: a gold medal on a ribbon, a snow star on it."""
    c = Canvas(ENDING_SUN_SIZE, ENDING_SUN_SIZE)
    cx, cy = ENDING_MEDAL_CENTRE
    fill_triangle(c, (cx - 34, 48), (cx - 6, 48), (cx + 4, cy), (200, 40, 50))
    fill_triangle(c, (cx + 34, 48), (cx + 6, 48), (cx - 4, cy), (40, 80, 190))
    c.fill_circle(cx, cy, 62, shade(GOLD, 0.7))
    c.fill_circle(cx, cy, 56, GOLD)
    c.fill_circle(cx, cy, 44, shade(GOLD, 1.12))
    for k in range(3):  # a six-armed snow star
        a = k * math.pi / 3
        dx, dy = math.cos(a), math.sin(a)
        for t in range(-34, 35):
            c.fill_rect(int(cx + dx * t) - 2, int(cy + dy * t) - 2, 4, 4, WHITE)
    c.fill_circle(cx, cy, 8, WHITE)
    return c


def ending_ground():
    """The snowfield the princesses come home to: far hills, pines and a snow house."""
    w, h = 672, 218
    c = Canvas(w, h)
    c.fill_rect(0, 30, w, h - 30, SNOW)
    for x, width, colour in ((-60, 300, (196, 214, 240)), (200, 360, (210, 226, 246)), (480, 300, (196, 214, 240))):
        c.fill_ellipse(x, 0, width, 90, colour)
    c.fill_rect(0, 44, w, h - 44, SNOW)
    for x, y in ((40, 40), (90, 56), (580, 44), (624, 60)):
        fill_triangle(c, (x - 22, y + 50), (x + 22, y + 50), (x, y - 6), (30, 100, 70))
        fill_triangle(c, (x - 14, y + 18), (x + 14, y + 18), (x, y - 6), SNOW)
        c.fill_rect(x - 3, y + 50, 6, 8, (110, 70, 40))
    # A snow house on the left, lit from inside.
    c.fill_ellipse(150, 30, 90, 70, (236, 244, 255))
    c.fill_rect(186, 62, 18, 32, (255, 200, 90))
    for x in range(0, w, 56):
        c.fill_ellipse(x, 150 + (x // 56) % 2 * 6, 80, 20, (226, 236, 252))
    return c


def ending_thanks():
    """THANK YOU on a ribbon, snow stars at its ends."""
    w, h = 480, 80
    c = Canvas(w, h)
    c.fill_rect(24, 8, w - 48, h - 16, NAVY)
    for x0, x1 in ((0, 24), (w, w - 24)):
        fill_triangle(c, (x0, 8), (x1, 8), (x1, h // 2), shade(NAVY, 0.8))
        fill_triangle(c, (x0, h - 8), (x1, h - 8), (x1, h // 2), shade(NAVY, 0.8))
    c.outline_rect(24, 8, w - 48, h - 16, GOLD, 3)
    words = Canvas(w, h)
    tw, th = text_size("THANK YOU", 6)
    draw_text(words, (w - tw) // 2, (h - th) // 2, "THANK YOU", GOLD, 6)
    c.stamp(outlined(words, INK), 0, 0)
    return c


def ending_pictures():
    return {"Ui/game/stg21_bg.png": ending_sky(), "Ui/game/stg21_sun.png": ending_sun(),
            "Ui/game/stg21_medal.png": ending_medal(), "Ui/game/stg21_img.png": ending_ground(),
            "Ui/game/stg21_thank.png": ending_thanks()}


def play_field_pictures():
    """The play field's status, result, banners, game over, score and points."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    add("ui_game_1p.png", glyph_strip("1P", 28, 28, GOLD, outline=INK))
    add("ui_game_cha.png", life_icon())
    for letter in "snow":
        add("ui_game_def_%s.png" % letter, panel(44, 44, GREY, letter.upper()))
        add("ui_game_bl_%s.png" % letter, panel(44, 44, (48, 120, 240), letter.upper()))
    add("ui_game_clear_bg.png", panel(290, 200, NAVY, "CLEAR", GOLD))
    add("ui_game_clear_all.png", panel(200, 40, (200, 40, 40), "ONE KILL"))
    for i in range(3):
        add("ui_game_clear_star_%02d.png" % (i + 1), result_star(i))
    add("ui_game_clear_num.png", glyph_strip("0123456789", 18, 26, GOLD))
    add("ui_game_start.png", panel(168, 60, (40, 160, 80), "START"))
    add("ui_game_con.png", panel(392, 60, NAVY, "CONGRATULATIONS"))
    add("ui_game_let.png", panel(204, 50, NAVY, "LETS GO"))
    for name, label in (("stg2", "WORLD 2"), ("stg3", "WORLD 3"), ("stg4", "WORLD 4"), ("final", "FINAL")):
        add("ui_game_%s.png" % name, panel(244, 70, (48, 88, 176), label, GOLD))
    for i in range(13):
        add("ui_gameover01_%02d.png" % (i + 1), game_over_frame(i, 13))
    for i in range(2):
        add("ui_gameover02_%02d.png" % (i + 1), panel(300, 60, DARK if i else (200, 40, 40), "SEE YOU"))
    # The play field's score, lives and stage title read over any stage picture.
    add("num/ui_game_num_sco.png", glyph_strip("-./0123456789", 18, 28, WHITE, outline=INK))
    add("num/ui_game_num_stg.png", glyph_strip("-./0123456789", 22, 28, WHITE, outline=INK))
    for name, points in POINT_PICTURES:
        add("num/ui_game_point_%s.png" % name, point_picture(points, POINT_COLOURS[name.split("_")[0]]))
    return pics


def pause_pictures():
    """The continue countdown, the button bar, the pause menu and the control settings."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    add("ui_counter.png", panel(260, 200, NAVY, ""))
    add("ui_counternum.png", glyph_strip("0123456789", 78, 100, GOLD))
    add("ui_coutinue.png", panel(360, 70, NAVY, "CONTINUE", GOLD))
    add("ui_counter_coin.png", coin_picture())
    for name, label, colour in (("yes", "YES", (40, 160, 80)), ("no", "NO", (160, 40, 40))):
        add("ui_counter_btn_%s_01.png" % name, button(120, 64, label, colour))
        add("ui_counter_btn_%s_02.png" % name, button(120, 64, label, colour, pressed=True))
    add("btn/ui_game_btn_pause.png", button(44, 44, "II", GREY))
    add("btn/ui_game_btn_display_a.png", button(44, 44, "P", GREY))
    add("btn/ui_game_btn_display_b.png", button(44, 44, "L", GREY))
    add("btn/ui_game_btn_contop.png", button(120, 44, "KEYS", GREY))
    add("btn/ui_game_conhelp.png", control_help())
    add("btn/ui_game_pause.png", panel(300, 80, NAVY, "PAUSE", GOLD))
    add("btn/ui_game_btn_resume.png", button(240, 80, "RESUME", (40, 160, 80)))
    add("btn/ui_game_btn_menu.png", button(160, 80, "MENU", (32, 96, 200)))
    add("btn/ui_game_btn_sound_01.png", button(160, 80, "SOUND", (40, 160, 80)))
    add("btn/ui_game_btn_sound_02.png", button(160, 80, "MUTE", GREY))

    # Control settings: heading, page buttons, captions, slider.
    add("btn/ui_game_custo.png", panel(320, 80, NAVY, "CONTROLS", GOLD))
    for name, label, colour, (w, h) in CONTROL_SETTING_BUTTONS:
        add("btn/%s.png" % name, button(w, h, label, colour))
    for name, label in (("ui_game_size", "SIZE"), ("ui_game_ab", "BUTTONS"), ("ui_game_move", "PAD")):
        add("btn/%s.png" % name, panel(150, 50, DARK, label))
    track = Canvas(300, 24)
    track.fill_rect(0, 6, 300, 12, GREY)
    track.fill_rect(0, 9, 300, 6, SNOW)
    add("btn/ui_game_bar_def.png", track)
    add("btn/ui_game_cursor.png", button(36, 44, "", GOLD))
    return pics


# Each makes pictures of its own, so the groups can be made apart (in parallel).
UI_GROUPS = (title_pictures, ending_pictures, play_field_pictures, pause_pictures, world_map_pictures,
             level_page_pictures, control_pictures)


def all_ui_pictures():
    """Path -> canvas of every interface picture and on-screen control."""
    pictures = {}
    for group in UI_GROUPS:
        made = group()
        if made.keys() & pictures.keys():
            raise ValueError("pictures made by two groups: %s" % sorted(made.keys() & pictures.keys()))
        pictures.update(made)
    return pictures


def build_ui(out):
    for path, canvas in sorted(all_ui_pictures().items()):
        out.write(path, png_bytes(canvas))
