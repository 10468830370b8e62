"""Frame names of the game's sprite sheets ("zwoptex/...").

Every sheet the game loads is "zwoptex/<base>.plist" with its atlas "zwoptex/<base>.png"
(see sheet). The game never asks for a frame by its place in the sheet: it cuts each
frame name at "." (the first piece is the name without ".png") and at "_" into words w0,
w1, w2, ..., and files the frame under the sprite type those words give. So a frame name is composed as follows, by the category
that the sheet's first word names:

  chr_ / chr#_ / mob_  <base>_<motion>_<NN>.png            motion without a variant word,
                       <base>_<motion>_<variant>_<NN>.png  e.g. mob_bigno_idle_01.png (1),
                                                           mob_bigno_mov_def_02.png (4)
                       The motion and variant words pick the type (MOTION_WORDS below);
                       the frame number NN takes the variant's place when there is none,
                       where it is not read. The table's delay key in the animation
                       database is "<motion>" for four words, "<motion>_<variant>" for five.
  fx_                  fx_<group>_<effect>_<NN>.png          e.g. fx_snow_def_01.png (93)
                       fx_<group>_<effect>_<variant>_<NN>.png  e.g. fx_bullet_boom_fire01_01.png
                       The group word (snow, snowball, chr, bullet, 10/20/50) picks the table,
                       the effect word (and for "boom" and "atk" the variant) the type
                       (EFFECT_WORDS); the effect database key is fx_<group>_<effect>.
                       fx_02 repeats fx_01's frames with one more word (see effect_art).
                       The thorn ceiling's sheet fx_50_thorn names its frames
                       fx_50_thorn_<NN>.png: group 50, effect thorn (120).
  itm_                 itm_<item>_<NN>.png                   e.g. itm_ppotion_01.png (132);
                       effect database key itm_<item>.
  bos_                 bos_<stage>_<part>_<variant>_<NN>.png  e.g. bos_10_horn_hit_01.png (68)
                       bos_<stage>_<part>_<NN>.png            the stage number picks the boss,
                       the part word (and variant) the type (BOSS_PART_WORDS); "center"
                       never reads its variant: bos_30_center_01.png (78).

Frames of one type sort in byte order, which with two-digit numbers is their number
order: NN = 01, 02, ... is the order in which the game plays them.

Pictures face left (the game flips them to face right). Each kind has its own colour
and marking; motions change the pose (feet, arms, mouth, eyes), so a screenshot tells
the player, each enemy kind, snowballs (growing white discs), shots, effects and items
"""

MOTION_WORDS = {
    1: ("idle", None), 2: ("show", None), 3: ("show02", None), 4: ("mov", "def"),
    5: ("mov", "fast"), 6: ("push", "def"), 7: ("push", "fast"), 8: ("jpup", None),
    9: ("climb01", None), 10: ("climb02", None), 11: ("climb03", None), 12: ("climb04", None),
    13: ("climb05", None), 14: ("jpdn01", None), 15: ("jpdn02", None), 16: ("jpdn03", None),
    17: ("fall", None), 18: ("fall01", None), 19: ("fall02", None), 20: ("jpready", None),
    21: ("land", None), 22: ("trs", "def"), 23: ("atk", "def"), 24: ("atk", "down"),
    25: ("atk", "spin01"), 26: ("atk", "spin02"), 27: ("atk", "spin03"), 28: ("atk", "kick"),
    29: ("atk", "def01"), 30: ("atk", "def03"), 31: ("atk", "def04"), 32: ("out", "def01"),
    33: ("out", "def02"), 34: ("out", "def03"), 35: ("out", "def04"), 36: ("out", "fire01"),
    37: ("out", "fire02"), 38: ("atk", "snowin"), 39: ("atk", "super01"), 40: ("atk", "super02"),
    41: ("atk", "super03"), 42: ("next", None), 43: ("dmg", None), 44: ("dmg", "s01"),
    46: ("dmg", "n01"), 48: ("dmg", "o01"), 50: ("dmg", "w01"), 52: ("rcv", None),
    55: ("end01", None), 56: ("end02", None), 57: ("end03", None), 58: ("end04", None),
    59: ("god", None), 60: ("help", None),
}

EFFECT_WORDS = {
    93: ("snow", "def", None), 94: ("snow", "pow", None), 95: ("snow", "dmg", None),
    96: ("snowball", "ing01", None), 97: ("snowball", "ing02", None), 98: ("snowball", "ing03", None),
    99: ("snowball", "white", None), 100: ("snowball", "Blue", None), 101: ("snowball", "s", None),
    102: ("snowball", "n", None), 103: ("snowball", "o", None), 104: ("snowball", "w", None),
    105: ("snowball", "out", None), 106: ("chr", "show", None), 107: ("chr", "out", None),
    108: ("bullet", "fire01", None), 109: ("bullet", "fire02", None), 110: ("bullet", "fire03", None),
    111: ("20", "boble01", None), 112: ("20", "boble02", None), 113: ("20", "atk", "left01"),
    114: ("20", "atk", "left02"), 115: ("20", "atk", "left03"), 116: ("20", "atk", "right01"),
    117: ("20", "atk", "right02"), 118: ("20", "atk", "right03"), 119: ("20", "dmg", None),
    121: ("bullet", "suriken", None), 122: ("bullet", "sumofire", None),
    123: ("bullet", "fireball", None), 124: ("bullet", "boom", "fire01"),
    125: ("bullet", "boom", "fire02"), 126: ("50", "bubble01", None), 127: ("50", "bubble02", None),
    128: ("50", "bubbleboom", None), 129: ("50", "fire", None), 130: ("50", "help", None),
    131: ("50", "god", None),
}

ITEM_WORDS = {
    132: "ppotion", 133: "rpotion", 134: "spotion", 135: "superpotion", 136: "p100", 137: "p200",
    138: "p300", 139: "p400", 140: "p600", 141: "p800", 142: "p1000", 143: "p1200", 144: "p1500",
    145: "p2000", 146: "psumo", 147: "p10000", 148: "snow",
}

BOSS_PART_WORDS = {
    61: ("10", "center", None), 62: ("10", "horn", None), 63: ("10", "body", None),
    64: ("10", "leg", None), 65: ("10", "jaw", None), 66: ("10", "head", None),
    67: ("10", "out", None), 68: ("10", "horn", "hit"), 69: ("10", "body", "hit"),
    70: ("10", "leg", "hit"), 71: ("10", "jaw", "hit"), 72: ("10", "head", "hit"),
    73: ("10", "out", "hit"), 74: ("20", "center", None), 75: ("20", "prov", "def"),
    76: ("20", "out", "def"), 77: ("20", "prov", "hit"), 78: ("30", "center", None),
    79: ("30", "yellow", None), 80: ("30", "pink", None), 81: ("30", "blue", None),
    82: ("30", "gray", None), 83: ("40", "center", None), 84: ("40", "green", None),
    85: ("40", "blue", None), 86: ("40", "pink", None), 87: ("40", "gray", None),
    88: ("50", "center", None), 89: ("50", "face", None), 90: ("50", "face", "hit"),
    91: ("50", "face", "out"), 92: ("50", "jaw", None),
}


def motion_frame_name(base, sprite_type, n):
    motion, variant = MOTION_WORDS[sprite_type]
    words = [base, motion] + ([variant] if variant else []) + ["%02d" % n]
    return "_".join(words) + ".png"


def effect_frame_name(sprite_type, n):
    group, effect, variant = EFFECT_WORDS[sprite_type]
    words = ["fx", group, effect] + ([variant] if variant else []) + ["%02d" % n]
    return "_".join(words) + ".png"


def item_frame_name(sprite_type, n):
    return "itm_%s_%02d.png" % (ITEM_WORDS[sprite_type], n)


def boss_frame_name(sprite_type, n):
    stage, part, variant = BOSS_PART_WORDS[sprite_type]
    words = ["bos", stage, part] + ([variant] if variant else []) + ["%02d" % n]
    return "_".join(words) + ".png"
