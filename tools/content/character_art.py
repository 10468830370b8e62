"""Character art: the sheets of the player, the princesses, the enemies and the guards
("zwoptex/<base>.plist"), one per kind of kinds.KINDS.

Pictures face left (the game flips them to face right). Each kind has its own colour and
marking (its look: "colour", "accent" and "feature"); a sprite type gives the pose (POSES),
and the pose changes the figure (feet, arms, mouth, eyes), so a screenshot tells the
player and each enemy kind apart and shows what each is doing.
"""

import math
from functools import partial

from .font import draw_text, text_size
from .kinds import KINDS
from .names import motion_frame_name
from .palette import GOLD, GREY, INK, ORANGE, SNOW, YELLOW, shade
from .picture import WHITE, Canvas, fill_triangle
from .sheet import canvas_frame

# Pose of each motion type: what the creature drawer changes.
POSES = {
    1: "idle", 2: "show", 3: "show", 4: "walk", 5: "run", 6: "push", 7: "push", 8: "jump",
    9: "climb", 10: "climb", 11: "climb", 12: "climb", 13: "climb", 14: "jump", 15: "jump",
    16: "jump", 17: "fall", 18: "fall", 19: "fall", 20: "crouch", 21: "crouch", 22: "turn",
    23: "attack", 24: "attack", 25: "spin", 26: "spin", 27: "spin", 28: "kick", 29: "attack",
    30: "attack", 31: "attack", 32: "dying", 33: "dying", 34: "dead", 35: "dead", 36: "burnt",
    37: "burnt", 38: "ride", 39: "super", 40: "super", 41: "super", 42: "leave", 43: "snowed",
    44: "letter", 46: "letter", 48: "letter", 50: "letter", 52: "recover", 55: "cheer",
    56: "jump", 57: "cheer", 58: "idle", 59: "super", 60: "help",
}

LETTER_OF = {44: "S", 46: "N", 48: "O", 50: "W"}

# Frames per motion type (two unless listed).
MOTION_FRAMES = {1: 2, 4: 4, 5: 4, 6: 2, 7: 2, 22: 2, 23: 3, 29: 3, 32: 2, 33: 2, 34: 2, 35: 2,
                 43: 2, 44: 2, 46: 2, 48: 2, 50: 2, 52: 2}



class Figure:
    """Where the parts of one frame's figure go; the part drawers below read it."""

    def __init__(self, c, look, sprite_type, frame):
        self.c, self.sprite_type, self.frame = c, sprite_type, frame
        self.w, self.h = w, h = c.width, c.height
        self.pose = pose = POSES.get(sprite_type, "idle")
        self.body = POSE_BODY_COLOURS.get(pose, lambda body, _: body)(look["colour"], frame)
        self.accent = look.get("accent", WHITE)
        self.feature = look.get("feature")
        squash = h // 5 if pose in ("crouch", "dead") else 0
        self.top = 6 + squash + (2 if pose == "idle" and frame % 2 else 0)
        self.foot = h - 6
        self.bw, self.bh = w - 6, self.foot - self.top - 2
        self.cx, self.eye_y = w // 2, self.top + self.bh // 3
        # Eyes sit toward the left (the facing), in the middle while turning.
        self.ex = self.cx - w // 6 if pose != "turn" else self.cx - w // 10
        self.er = max(4, w // 7) if self.feature == "bigeyes" else max(2, w // 12)


POSE_BODY_COLOURS = {
    "dying": lambda body, _: shade(body, 0.6),
    "dead": lambda body, _: shade(body, 0.6),
    "burnt": lambda body, _: (70, 40, 30),
    "recover": lambda body, frame: shade(body, 1.3) if frame % 2 else body,
}


def _feet(f):
    # Walking and running swing them by frame.
    c, w = f.c, f.w
    step = {"walk": (f.frame % 4) - 1.5, "run": ((f.frame % 4) - 1.5) * 1.6,
            "push": (f.frame % 2) * 3 - 1.5}.get(f.pose, 0)
    fw = max(6, w // 5)
    lx, rx = int(w * 0.28 + step * 2), int(w * 0.62 - step * 2)
    lift = 4 if f.pose in ("jump", "fall", "kick") else 0
    c.fill_rect(lx, f.foot - 4 - lift, fw, 8, shade(f.body, 0.6))
    c.fill_rect(rx, f.foot - 4, fw, 8, shade(f.body, 0.6))


def _curled(f):
    # Curled into a ball; the marking shows where it has turned.
    c, w, h = f.c, f.w, f.h
    c.fill_circle(w // 2, h // 2, min(w, h) // 2 - 3, f.body)
    a = f.frame * math.pi / 2 + (f.sprite_type - 25) * 0.7
    c.fill_circle(int(w / 2 + math.cos(a) * w / 4), int(h / 2 + math.sin(a) * h / 4), max(3, w // 10), f.accent)


# Bodies: a round one unless the feature gives its own.

def _round_body(f):
    f.c.fill_ellipse(3, f.top, f.bw, f.bh, f.body)
    f.c.fill_ellipse(3 + f.bw // 4, f.top + f.bh // 3, f.bw // 2, f.bh // 2, shade(f.body, 1.25))


def _bomb_body(f):
    c, w, h = f.c, f.w, f.h
    c.fill_circle(w // 2, h // 2 + 2, min(w, h) // 2 - 4, f.body)
    c.fill_rect(w // 2 - 3, 2, 6, 6, GREY)
    c.fill_circle(w // 2 + 4, 3, 3 + f.frame % 2, ORANGE if f.frame % 2 else YELLOW)


def _ghost_body(f):
    # A rounded top and a wavy hem.
    c, w = f.c, f.w
    c.fill_ellipse(3, f.top, f.bw, f.bh - 6, f.body)
    for k in range(4):
        c.fill_circle(6 + k * (f.bw - 6) // 3, f.top + f.bh - 8 + ((k + f.frame) % 2) * 3, max(3, w // 9), f.body)


FEATURE_BODIES = {"bomb": _bomb_body, "tail": _ghost_body}
FEET_LESS = ("tail", "bomb")


def _eyes(f):
    c, w, er = f.c, f.w, f.er
    for dx in ((0, w // 4) if f.pose == "turn" else (0, w // 5)):
        x = f.ex + dx
        if f.pose in ("dying", "dead", "burnt"):
            c.fill_rect(x - er, f.eye_y - 1, 2 * er + 1, 2, INK)
            c.fill_rect(x - 1, f.eye_y - er, 2, 2 * er + 1, INK)
        else:
            c.fill_circle(x, f.eye_y, er, WHITE)
            c.fill_circle(x - er // 2, f.eye_y, max(1, er // 2), INK)


# Features drawn under the eyes, then the ones drawn over the finished face.

FEATURES_UNDER_EYES = {
    "band": lambda f: f.c.fill_rect(3, f.eye_y - f.er - 1, f.bw, 2 * f.er + 2, INK),
    "helmet": lambda f: f.c.fill_ellipse(3, f.top - 2, f.bw, f.bh // 3, f.accent),
}


def _jack_face(f):
    c, w, ex, er, eye_y = f.c, f.w, f.ex, f.er, f.eye_y
    fill_triangle(c, (ex - er, eye_y - er), (ex + er, eye_y - er), (ex, eye_y + er), INK)
    c.fill_rect(w // 4, eye_y + f.bh // 4, w // 2, 3, INK)
    c.fill_rect(f.cx - 2, f.top - 5, 4, 6, (40, 120, 40))


def _horns(f):
    c, w, top = f.c, f.w, f.top
    fill_triangle(c, (w * 0.2, top + 4), (w * 0.34, top + 2), (w * 0.18, top - 6), WHITE)
    fill_triangle(c, (w * 0.6, top + 2), (w * 0.74, top + 4), (w * 0.76, top - 6), WHITE)


def _crest(f):
    w, top = f.w, f.top
    for k in range(3):
        fill_triangle(f.c, (w * 0.3 + k * 7, top + 3), (w * 0.3 + k * 7 + 7, top + 3),
                      (w * 0.33 + k * 7 + 2, top - 6 - (k + f.frame) % 2 * 2), ORANGE)


def _streak(f):
    for k in range(3):
        f.c.fill_rect(f.w - 10, f.top + f.bh // 3 + k * 5, 8 - k * 2, 2, f.accent)


def _crown(f):
    c, w, top = f.c, f.w, f.top
    c.fill_rect(w // 3, top - 4, w // 3, 5, GOLD)
    for k in range(3):
        fill_triangle(c, (w // 3 + k * w // 9, top - 3), (w // 3 + (k + 1) * w // 9, top - 3),
                      (w // 3 + k * w // 9 + w // 18, top - 9), GOLD)


def _cap(f):
    f.c.fill_ellipse(6, f.top - 4, f.bw - 6, f.bh // 3, f.accent)
    f.c.fill_rect(2, f.top + f.bh // 8, f.w // 3, 4, f.accent)


def _star(f):
    f.c.fill_rect(f.cx - 1, f.top + f.bh // 2, 3, 9, f.accent)
    f.c.fill_rect(f.cx - 4, f.top + f.bh // 2 + 3, 9, 3, f.accent)


FEATURES_OVER_FACE = {
    "jack": _jack_face, "horns": _horns, "crest": _crest,
    "belt": lambda f: f.c.fill_rect(3, f.top + f.bh * 2 // 3, f.bw, 6, f.accent),
    "streak": _streak, "crown": _crown, "cap": _cap, "star": _star,
}


# Pose marks over the figure.

def _mouth_and_arm(f):
    open_h = 3 + (f.frame % 3) * 2
    f.c.fill_ellipse(f.ex - 3, f.eye_y + max(5, f.bh // 5), 10, open_h, INK)
    f.c.fill_rect(0, f.top + f.bh // 2, 8 + f.frame * 2, 5, f.accent)  # the arm or breath thrown forward


def _arms_up(f):
    f.c.fill_rect(4, f.top - 2, 5, 10, shade(f.body, 0.7))
    f.c.fill_rect(f.w - 9, f.top - 2, 5, 10, shade(f.body, 0.7))


def _arm_forward(f):
    f.c.fill_rect(0, f.top + f.bh // 2 - 2, 6, 6, shade(f.body, 0.7))


def _leaving(f):
    fill_triangle(f.c, (f.cx - 6, 8), (f.cx + 6, 8), (f.cx, 0), f.accent)


def _recovering(f):
    for k in range(3):
        f.c.fill_circle(6 + k * (f.w - 12) // 2, f.top + f.bh - 6, 3, WHITE)


def _snow_pile(f):
    # Snow piled over the lower half.
    f.c.fill_ellipse(1, f.top + f.bh // 3 - f.frame * 2, f.w - 2, f.bh - f.bh // 3 + 4, SNOW)


def _letter_pile(f):
    c, w, top, bh = f.c, f.w, f.top, f.bh
    rise = bh // 2 if f.frame == 0 else bh // 5
    c.fill_ellipse(1, top + rise, w - 2, bh - rise + 4, SNOW)
    letter = LETTER_OF[f.sprite_type]
    tw, th = text_size(letter, 2)
    draw_text(c, (w - tw) // 2, top + bh // 2, letter, (32, 64, 200), 2)


def _glints(colour):
    """Four small star glints at the picture's corners, turned by frame: a character
    appearing or powered up shines rather than standing in a box."""
    def draw(f):
        c, w, h = f.c, f.w, f.h
        arm = 3 + f.frame % 2
        for x, y in ((3, 3), (w - 4, 3), (3, h - 4), (w - 4, h - 4))[f.frame % 2::2] + ((w // 2, 2),):
            c.fill_rect(x - arm, y, 2 * arm + 1, 1, colour)
            c.fill_rect(x, y - arm, 1, 2 * arm + 1, colour)
    return draw


POSE_MARKS = {
    "attack": (_mouth_and_arm,), "kick": (_mouth_and_arm,),
    "super": (_mouth_and_arm, _glints(GOLD)),
    "jump": (_arms_up,), "climb": (_arms_up,), "help": (_arms_up,), "cheer": (_arms_up,),
    "ride": (_arm_forward,), "push": (_arm_forward,),
    "leave": (_leaving,),
    "show": (_glints(YELLOW),),
    "recover": (_recovering,), "snowed": (_snow_pile,), "letter": (_letter_pile,),
}


def draw_creature(c, look, sprite_type, frame):
    """A character of a kind's look in the pose of a motion type, frame `frame` of it."""
    f = Figure(c, look, sprite_type, frame)
    if f.pose not in ("dead", "spin", "letter") and f.feature not in FEET_LESS:
        _feet(f)
    if f.pose == "spin":
        _curled(f)
        return
    FEATURE_BODIES.get(f.feature, _round_body)(f)
    if f.feature in FEATURES_UNDER_EYES:
        FEATURES_UNDER_EYES[f.feature](f)
    _eyes(f)
    if f.feature in FEATURES_OVER_FACE:
        FEATURES_OVER_FACE[f.feature](f)
    for mark in POSE_MARKS.get(f.pose, ()):
        mark(f)


def character_frames(kind):
    frames = []
    drawn = {}  # types of one pose share their pictures
    for t in kind.types:
        for n in range(kind.frames.get(t, MOTION_FRAMES.get(t, 2))):
            pose = POSES.get(t, "idle")
            key = (pose, n, t if pose in ("spin", "letter") else None)
            if key not in drawn:
                drawn[key] = Canvas(*kind.size)
                draw_creature(drawn[key], kind.look, t, n)
            frames.append(canvas_frame(motion_frame_name(kind.base, t, n + 1), drawn[key]))
    return frames


def character_sheets():
    """Sheet path -> what makes the frames of each character kind."""
    return {"zwoptex/%s.plist" % k.base: partial(character_frames, k) for k in KINDS}
