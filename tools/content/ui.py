"""Interface pictures ("Ui/..."): title, store, play-field status, result, banners, game
over, continue countdown, pause menu, control settings and stage selection, with their
number fonts; and the on-screen controls ("Images/...")."""

import math

from .font import FONT_H, FONT_W, draw_text, text_size
from .palette import DARK, GOLD, GREY, NAVY, ORANGE, SKY, SKY_LOW, SNOW, shade
from .picture import WHITE, Canvas, fill_triangle, png_bytes

def glyph_strip(chars, cell_w, cell_h, colour=WHITE):
    """A character map: one row of cell_w x cell_h glyphs. Digits and letters use the pixel
    font; '-', '.', '/' and ' ' are drawn as plain marks (or left blank)."""
    canvas = Canvas(cell_w * len(chars), cell_h)
    scale = max(1, min(cell_w // (FONT_W + 1), cell_h // (FONT_H + 1)))
    gw, gh = text_size("0", scale)
    for i, ch in enumerate(chars):
        x0, y0 = i * cell_w + (cell_w - gw) // 2, (cell_h - gh) // 2
        if ch == "-":
            canvas.fill_rect(x0, y0 + gh // 2 - scale // 2, gw, max(1, scale), colour)
        elif ch == ".":
            canvas.fill_rect(x0 + gw // 2 - scale // 2, y0 + gh - scale, scale, scale, colour)
        elif ch == "/":
            for k in range(gh):
                canvas.fill_rect(x0 + (gw - 1) * (gh - 1 - k) // max(1, gh - 1), y0 + k, max(1, scale), 1, colour)
        elif ch != " ":
            draw_text(canvas, x0, y0, ch, colour, scale)
    return canvas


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


def ui_pictures():
    """Every interface picture the scenes and the play field load, by path."""
    pics = {}

    def add(path, canvas):
        pics["Ui/" + path] = canvas

    # Logo, title, help, store.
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
    coin = Canvas(56, 56)
    coin.fill_circle(28, 28, 27, GOLD)
    coin.fill_circle(28, 28, 20, shade(GOLD, 0.8))
    add("ui_title_coin.png", coin)
    add("ui_title_coinx.png", glyph_strip("X", 24, 26, WHITE))
    add("ui_title_coinnum.png", glyph_strip("0123456789", 18, 26, WHITE))
    add("ui_title_help.png", panel(560, 640, (24, 40, 96), "HELP"))
    add("ui_title_get.png", panel(630, 90, NAVY, "GET COINS", GOLD))
    for pack in (20, 60, 150, 400):
        add("btn/ui_title_btn_%d_1.png" % pack, button(264, 120, "%d COINS" % pack, (200, 120, 24)))
        add("btn/ui_title_btn_%d_2.png" % pack, button(264, 120, "%d COINS" % pack, (200, 120, 24), pressed=True))
    add("btn/ui_title_btn_back.png", button(100, 60, "BACK", (160, 40, 40)))

    # Play field: ending, status, result, banners, game over.
    add("game/stg21_bg.png", Canvas(672, 672, SKY))
    add("game/stg21_medal.png", button(120, 120, "", GOLD))
    sun = Canvas(316, 316)
    sun.fill_circle(158, 158, 150, ORANGE)
    add("game/stg21_sun.png", sun)
    add("game/stg21_img.png", panel(672, 218, (236, 244, 255), "", border=SNOW))
    add("game/stg21_thank.png", panel(480, 120, NAVY, "THANK YOU", GOLD))
    add("ui_game_1p.png", glyph_strip("1P", 28, 28, GOLD))
    add("ui_game_cha.png", button(40, 40, "", SNOW))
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
    add("num/ui_game_num_sco.png", glyph_strip("-./0123456789", 18, 28, WHITE))
    add("num/ui_game_num_stg.png", glyph_strip("-./0123456789", 22, 28, WHITE))
    for name, points in POINT_PICTURES:
        add("num/ui_game_point_%s.png" % name, point_picture(points, POINT_COLOURS[name.split("_")[0]]))

    # Continue countdown, button bar, pause menu.
    add("ui_counter.png", panel(260, 200, NAVY, ""))
    add("ui_counternum.png", glyph_strip("0123456789", 78, 100, GOLD))
    add("ui_coutinue.png", panel(360, 70, NAVY, "CONTINUE", GOLD))
    add("ui_counter_coin.png", coin)
    for name, label, colour in (("yes", "YES", (40, 160, 80)), ("no", "NO", (160, 40, 40))):
        add("ui_counter_btn_%s_01.png" % name, button(120, 64, label, colour))
        add("ui_counter_btn_%s_02.png" % name, button(120, 64, label, colour, pressed=True))
    add("btn/ui_game_btn_pause.png", button(44, 44, "II", GREY))
    add("btn/ui_game_btn_display_a.png", button(44, 44, "P", GREY))
    add("btn/ui_game_btn_display_b.png", button(44, 44, "L", GREY))
    add("btn/ui_game_btn_contop.png", button(120, 44, "KEYS", GREY))
    add("btn/ui_game_conhelp.png", panel(560, 420, NAVY, "CONTROLS"))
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

    # Stage selection: the loading scene caches all of these.
    for name in STAGE_PICTURES:
        if name.startswith("Ui/btn/"):
            label = name[len("Ui/btn/ui_sc_btn_"):-len(".png")].upper().replace("_", " ")
            switch = "_stg_" not in name and not name.endswith("_01.png")
            pics[name] = button(120, 96, label, (32, 96, 200), pressed=switch)
        elif "_unha_" in name:
            dot = Canvas(20, 20)
            dot.fill_circle(10, 10, 8, WHITE if name.endswith("_02.png") else GREY)
            pics[name] = dot
        elif "_bg" in name:
            pics[name] = panel(640, 960 if name.endswith("_bg.png") else 320, shade(SKY, 0.8), "")
        else:
            label = name[len("Ui/stage/ui_"):-len(".png")].upper().replace("_", " ")
            pics[name] = panel(120, 60, NAVY, label)
    return pics


STAGE_PICTURES = (
    ["Ui/stage/ui_map_bg.png", "Ui/stage/ui_sc_had_bg.png"]
    + ["Ui/stage/ui_sc_had_st%02d_bg01.png" % w for w in range(1, 6)]
    + ["Ui/stage/ui_sc_had_stg%s_clo.png" % w for w in ("00", "02", "03")]
    + ["Ui/stage/ui_sc_had_stg04_%02d.png" % i for i in range(1, 4)] + ["Ui/stage/ui_sc_had_stg04_clo.png"]
    + ["Ui/stage/ui_sc_had_stg05_bobl_%02d.png" % i for i in range(1, 12)] + ["Ui/stage/ui_sc_had_stg05_clo.png"]
    + ["Ui/stage/ui_sc_img_%s.png" % n for n in ("edge", "line", "onekill", "page01", "page02", "score", "stage")]
    + ["Ui/stage/ui_sc_img_star%02d.png" % i for i in range(1, 8)]
    + ["Ui/stage/ui_sc_img_stg1.png"] + ["Ui/stage/ui_sc_img_stg%02d.png" % w for w in range(2, 6)]
    + ["Ui/stage/ui_sc_img_unha_01.png", "Ui/stage/ui_sc_img_unha_02.png", "Ui/stage/ui_sc_ori_bg.png"]
    + ["Ui/stage/ui_sc_ori_st%02d_bg01.png" % w for w in range(1, 6)]
    + ["Ui/stage/ui_sc_ori_stg00_01.png", "Ui/stage/ui_sc_ori_stg00_02.png", "Ui/stage/ui_sc_ori_stg00_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg01_%02d.png" % i for i in range(1, 4)]
    + ["Ui/stage/ui_sc_ori_stg02_%02d.png" % i for i in range(1, 5)] + ["Ui/stage/ui_sc_ori_stg02_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg03_%02d.png" % i for i in range(1, 12)] + ["Ui/stage/ui_sc_ori_stg03_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg04_%02d.png" % i for i in range(1, 4)] + ["Ui/stage/ui_sc_ori_stg04_clo.png"]
    + ["Ui/stage/ui_sc_ori_stg05_%02d.png" % i for i in range(1, 6)] + ["Ui/stage/ui_sc_ori_stg05_clo.png"]
    + ["Ui/stage/ui_sc_img_side_l.png", "Ui/stage/ui_sc_img_side_r.png"]
    + ["Ui/btn/ui_sc_btn_back.png", "Ui/btn/ui_sc_btn_eage_01.png", "Ui/btn/ui_sc_btn_eage_02.png"]
    + ["Ui/btn/ui_sc_btn_hard_%02d.png" % i for i in range(1, 4)]
    + ["Ui/btn/ui_sc_btn_lock.png", "Ui/btn/ui_sc_btn_normal_01.png", "Ui/btn/ui_sc_btn_normal_02.png"]
    + ["Ui/btn/ui_sc_btn_stg_%02d.png" % i for i in range(1, 11)]
)


def build_ui(out):
    pictures = ui_pictures()
    pictures.update(control_pictures())
    for path, canvas in sorted(pictures.items()):
        out.write(path, png_bytes(canvas))
