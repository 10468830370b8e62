"""The game's five XML databases at the root of the tree (file form: see dbfile).

    sbdb.xml         one record per character kind (made from kinds.KINDS)
    animationdb.xml  the frame delays of every character sheet (kinds.KINDS)
    effectdb.xml     frame delays and sounds of every effect and item frame list
    etcdb.xml        the flight (trajectory) records of shots, throws and knock-outs
    bossdb.xml       the bosses and the stage-10 boss's guard patterns
"""

from .dbfile import Tiered, database_bytes, same, tiered
from .kinds import KINDS
from .sounds import SND_APPEAR, SND_BOOM, SND_BYE, SND_DEATH, SND_KICK, SND_THROW

CHARACTERS = [(k.base, k.record) for k in KINDS if k.record is not None]
ANIMATIONS = [(k.base, k.delays) for k in KINDS]

# Effect database ("effectdb.xml"): per effect or item frame list, named by the list's
# frames (fx_group_effect for an effect sheet's frames fx_group_effect[_variant]_NN,
# itm_item for an item sheet's itm_item_NN): its seconds per frame and the sounds played
# at its start, at its own event (a rolling snowball's bounce) and at its end.


def effect(delay, start="", event="", end=""):
    return {"delay": delay, "sStartSound": start, "sEventSound": event, "sEndSound": end}


EFFECTS = [
    # The player's snow shot: plain, with the power potion, and its splash.
    ("fx_snow_def", effect(0.05)),
    ("fx_snow_pow", effect(0.05)),
    ("fx_snow_dmg", effect(0.06)),
    # Characters appearing and leaving.
    ("fx_chr_show", effect(0.08, start=SND_APPEAR)),
    ("fx_chr_out", effect(0.08, start=SND_DEATH)),
    # The snow layer over an enemy (levels 1-3, then whole), the rolling snowball (white),
    # the boss snowball, the letters' snowballs and the snowball breaking up.
    ("fx_snowball_ing01", effect(0.1)),
    ("fx_snowball_ing02", effect(0.1)),
    ("fx_snowball_ing03", effect(0.1)),
] + [
    ("fx_snowball_" + ball, effect(0.08, start=SND_KICK, event=SND_THROW, end=SND_BOOM))
    for ball in ("white", "Blue", "s", "n", "o", "w")
] + [
    ("fx_snowball_out", effect(0.08, start=SND_BYE)),
    # Enemy shots: fire breath (starting, travelling, fading), shuriken, sumo flame,
    # fireball and its fire wall.
    ("fx_bullet_fire01", effect(0.06)),
    ("fx_bullet_fire02", effect(0.06)),
    ("fx_bullet_fire03", effect(0.06)),
    ("fx_bullet_suriken", effect(0.04)),
    ("fx_bullet_sumofire", effect(0.07)),
    ("fx_bullet_fireball", effect(0.07)),
    ("fx_bullet_boom", effect(0.08)),
    # Boss effects: the stage-20 boss's appear bubble and attack pictures, the bosses'
    # damage flames, the thorn ceiling, the stage-50 bubbles (young, mature, bursting; the
    # young one's end sound plays when a bubble goes), the fire wall and the princesses'
    # help and rescue bubbles.
    ("fx_20_boble01", effect(0.1)),
    ("fx_20_boble02", effect(0.1)),
    ("fx_20_atk", effect(0.06)),
    ("fx_20_dmg", effect(0.06)),
    ("fx_50_thorn", effect(0.2)),
    ("fx_50_bubble01", effect(0.1, end=SND_BOOM)),
    ("fx_50_bubble02", effect(0.12)),
    ("fx_50_bubbleboom", effect(0.06)),
    ("fx_50_fire", effect(0.08)),
    ("fx_50_help", effect(0.2)),
    ("fx_50_god", effect(0.2)),
] + [("itm_" + item, effect(0.1)) for item in (
    "ppotion", "rpotion", "spotion", "superpotion", "p100", "p200", "p300", "p400", "p600",
    "p800", "p1000", "p1200", "p1500", "p2000", "psumo", "p10000", "snow")]

# Etc database ("etcdb.xml"): one record per flight kind, each with all thirteen keys
# (a key left out would keep the value of whatever the object flew before). Angles are
# degrees with 0 to the right, 90 down, 180 left and 270 up (y grows upward, so an
# upward flight has a negative sine); a flight position is
#     x = x0 + power * cos(angle) * t + xpull * t * t / 2
#     y = y0 - power * sin(angle) * t - ypull * t * t / 2
# where each kind says which keys are its power, pulls and ends. Only the fire breath
# and shuriken records are per difficulty.


TRAJECTORY_DEFAULTS = {
    "fPower": 0.0, "fAngle": 0.0, "fAngleSec": 0.0, "fXTrans": 0.0, "fXResi1": 0.0, "fXResi2": 0.0,
    "fYResi1": 0.0, "fYResi2": 0.0, "fXEnd": 0.0, "fYEnd": 96.0, "fTimeX": 1.0, "fTargetX": 0.0,
    "fTargetY": 0.0,
}


def flight(**keys):
    """A trajectory record with every key: the given ones, the rest at the values a fresh
    flight starts with, so that no value of an earlier flight lingers."""
    unknown = set(keys) - set(TRAJECTORY_DEFAULTS)
    if unknown:
        raise KeyError("not a trajectory key: %s" % ", ".join(sorted(unknown)))
    return {k: keys.get(k, v) for k, v in TRAJECTORY_DEFAULTS.items()}


def flight_per_difficulty(**keys):
    """A record read per difficulty: every key prefixed, one value for all unless Tiered."""
    return {k: v if isinstance(v, Tiered) else same(v) for k, v in flight(**keys).items()}


def thrown(power, angle, gravity, x_pull=0.0):
    """A ballistic arc: launch speed and angle, a constant downward pull (fYResi1) and a
    constant sideways one (fXResi1)."""
    return flight(fPower=float(power), fAngle=float(angle), fXResi1=float(x_pull), fYResi1=float(gravity))


def snow_shot(power, angle, switch, drop_pull, x_end):
    """The player's shot, given for a throw to the left (mirrored for the right): it flies
    nearly straight until `switch` units out (fXTrans), then falls under drop_pull
    (fYResi2) while slowing sideways (fXResi2); it stops going sideways x_end units out
    (fXEnd) and bursts once 96 units below its start (fYEnd)."""
    return flight(fPower=float(power), fAngle=float(angle), fXTrans=float(switch), fXResi1=0.0,
                  fXResi2=240.0, fYResi1=0.0, fYResi2=float(drop_pull), fXEnd=float(x_end), fYEnd=96.0,
                  fTimeX=1.0)


def guard_throw(power, angle, switch, drop_pull, x_end):
    """A stage-10 guard thrown to the left: nearly straight until `switch` units out, then
    falling under drop_pull; x freezes x_end units out (0: never)."""
    return flight(fPower=float(power), fAngle=float(angle), fXTrans=float(switch), fXResi1=0.0,
                  fXResi2=60.0, fYResi2=float(drop_pull), fXEnd=float(x_end), fTimeX=1.0)


def guard_flight(power, angle, gravity, x_end):
    """A stage-20 or stage-30 guard's arc; fXEnd is where its sideways flight stops (for
    the stage-20 guards an offset from the start, negative to the left)."""
    return flight(fPower=float(power), fAngle=float(angle), fYResi1=float(gravity), fXEnd=float(x_end))


TRAJECTORIES = [
    # The player's shot without and with the range potion.
    ("snowbulletdef", snow_shot(400, 190, 48, 900, 176)),
    ("snowbulletpow", snow_shot(460, 190, 96, 900, 288)),
    # Fire breath forward (speed fPower, range fXEnd) and downward (speed fPower, depth
    # fYEnd below the mouth); the ninja's shuriken (speed fPower, range fXEnd).
    ("firebulletfront", flight_per_difficulty(fPower=tiered(240.0, 0.85, 1.25), fXEnd=Tiered(192.0, 144.0, 240.0))),
    ("firebulletdown", flight_per_difficulty(fPower=tiered(200.0, 0.85, 1.25), fYEnd=Tiered(144.0, 96.0, 192.0))),
    ("surikenbullet", flight_per_difficulty(fPower=tiered(300.0, 0.85, 1.25), fXEnd=Tiered(384.0, 288.0, 480.0))),
] + [
    # Four sumo flames, the same for either facing: up-left steep and shallow, up-right
    # shallow and steep, falling back under 520 and leaving below the field.
    ("sumofirebullet_%02d" % (i + 1), thrown(300, angle, 520))
    for i, angle in enumerate((235, 255, 285, 305))
] + [
    # The fireball enemy's lob, given for a throw to the right: straight ahead, dropping
    # under its pull; it moves sideways only for its first 23 units of drop.
    ("fireballbullet", thrown(220, 0, 420)),
] + [
    # The owl's three flights: speed fPower, turning fAngleSec degrees per second toward a
    # target fTargetX ahead of and fTargetY below the point where it takes off (or meets a
    # side edge, which sets the target again). It takes off up and ahead at 315 degrees
    # (225 facing left), so the slowest turner rises past the platform above it; the target
    # lies below the floor from any height on the screen, so every flight curves down onto
    # a top instead of circling a point in the air.
    ("owl_%02d" % (i + 1), flight(fPower=float(power), fAngle=315.0, fAngleSec=float(turn),
                                  fTargetX=float(tx), fTargetY=-720.0))
    for i, (power, turn, tx) in enumerate(((120, 60, 288), (140, 36, 480), (160, 24, 960)))
] + [
    # Stage-10 boss: guards thrown to the left, low and short to high and long.
    ("boss10_%02d" % (i + 1), guard_throw(power, angle, switch, 700, x_end))
    for i, (power, angle, switch, x_end) in enumerate((
        (240, 200, 48, 144), (280, 205, 96, 240), (320, 210, 144, 336),
        (300, 225, 72, 192), (340, 230, 120, 288), (380, 235, 168, 0)))
] + [
    # Stage-20 boss: guards launched from its left fire points to the left (1-3) and from
    # its right ones to the right (4-6), floating under a light pull and hanging still
    # once fXEnd from their start. The longest right throw starts at the outermost right
    # fire point, so it stops 240 out, with the guard still wholly inside the field.
    ("boss20_%02d" % (i + 1), guard_flight(power, angle, 160, x_end))
    for i, (power, angle, x_end) in enumerate((
        (220, 195, -120), (240, 210, -200), (260, 200, -280),
        (220, 345, 120), (240, 330, 200), (260, 340, 240)))
] + [
    # Stage-30 boss: three throws to the left (1-3) and the same three to the right (4-6),
    # landing on the fifth, third and first floor; the sideways flight stops fXEnd out.
    ("boss30_%02d" % (i + 1), guard_flight(power, angle, 600, x_end))
    for i, (power, angle, x_end) in enumerate((
        (300, 240, 96), (340, 220, 192), (380, 205, 288),
        (300, 300, 96), (340, 320, 192), (380, 335, 288)))
] + [
    # Stage-40 boss: the fire bomb slides fXEnd ahead at fPower, then drops.
    ("boss40_01", flight(fPower=200.0, fXEnd=150.0)),
] + [
    # Stage-50 bosses: six bubble launches, given for a boss facing right (the bosses sit
    # in the bottom corners): speed fPower, heading fAngle, turn rate fAngleSec.
    ("boss50_%02d" % (i + 1), flight(fPower=float(power), fAngle=float(angle), fAngleSec=float(turn)))
    for i, (power, angle, turn) in enumerate((
        (120, 285, 40), (140, 295, 50), (160, 305, 60), (130, 315, 45), (150, 325, 55), (170, 335, 70)))
] + [
    # ... and six points the bubbles steer to (x from the boss's own side), over the
    # upper floors, below where the thorn ceiling stops.
    ("boss50_%02d" % (i + 7), flight(fTargetX=float(x), fTargetY=float(y)))
    for i, (x, y) in enumerate(((120, 440), (216, 504), (312, 456), (408, 520), (504, 464), (336, 392)))
] + [
    # A defeated enemy's flight, given for facing right: launched up and out (one of three
    # at random), pulled down by fYResi1. It passes through tiles until it has risen 96
    # above where it was struck, so each launch rises 120 to 126 (the peak is
    # (fPower sin fAngle)^2 / 2 fYResi1) before it falls onto the first platform below that.
    ("dying01_%02d" % (i + 1), thrown(power, angle, 1000))
    for i, (power, angle) in enumerate(((530, 290), (580, 300), (640, 310)))
] + [
    # ... relaunched after a wall, rising about 100 to 110: the farther it has flown, the
    # longer the next hop.
    ("dying02_%02d" % (i + 1), thrown(power, angle, 1000))
    for i, (power, angle) in enumerate(((520, 300), (560, 305), (610, 310), (660, 315)))
] + [
    # ... and knocked back down off the ceiling: heading down, for it would be relaunched
    # here again at once if it rose above the ceiling once more.
    ("dying03_01", thrown(200, 30, 1000)),
]

# Boss database ("bossdb.xml"): the five bosses and the ten guard-spawn patterns of the
# first. nHP (per difficulty) is the number of rolling-snowball hits a boss takes; the
# other keys are one value for all.

BOSSES = [
    ("boss10", {
        "nHP": Tiered(6, 5, 8),
        "MvSpd": 240.0,     # rise and fall speed of its ordinary jumps
        "MvSpd2": 360.0,    # rise and fall speed of its high jump, and of its fall when beaten
        "Jump01": 96.0,     # height of an ordinary jump
        "Jump02": 120.0,    # height of the high jump: from the floor it stays under the shelf
        "XMove": 84.0,      # sideways distance of a drifting jump: two leave it over the shelf
        "idle": 0.4,        # seconds per step while standing
        "provoke": 0.3,     # seconds per step while taunting
        "out": 0.5,         # seconds per step of the beaten motion
        "FireX01": -60.0,   # where guards are thrown from, relative to the boss
        "FireY01": 40.0,
    }),
    ("boss20", dict([
        ("nHP", Tiered(8, 6, 10)),
        ("MvSpd", 60.0),    # rise and sink speed
        ("MvSpd2", 120.0),  # sink speed when beaten
        ("delay01", 0.15),  # seconds of the short steps of its motions
        ("delay02", 0.3),   # seconds of the long steps
        ("delay03", 1.0),   # the last step of its launch motion
        ("delay04", 1.5),   # kept in the record, unused
        ("delay05", 2.0),   # kept in the record, unused
    ] + [
        # Six fire points (guard launches and attack pictures) around the body, three on
        # its left for launches to the left, three on its right.
        (key % i, float(v)) for i, (x, y) in enumerate(((-96, 24), (-72, 96), (-40, 144),
                                                         (40, 144), (72, 96), (96, 24)), 1)
        for key, v in (("FireX%02d", x), ("FireY%02d", y))])),
    ("boss30", {
        "nHP": Tiered(9, 7, 12),
        "YEnd": 480.0,      # height its picture's lower edge rises to
        "YDead": 120.0,     # height it gains crossing the arena when beaten
        "YSSpd": 240.0,     # fall speed (arrival, knock-down)
        "YUpSpd": 120.0,    # rise speed
        "XMvSpd1": 60.0,    # glide speeds of its four move sets, sideways and up or down:
        "YMvSpd1": 30.0,    # each phase of damage moves faster
        "XMvSpd2": 90.0,
        "YMvSpd2": 45.0,
        "XMvSpd3": 120.0,
        "YMvSpd3": 60.0,
        "XMvSpd4": 150.0,
        "YMvSpd4": 75.0,
        "delay01": 0.15,    # seconds per step of most motions
        "delay02": 0.3,     # seconds per step of its throw
        "FireX01": 0.0,     # throw point relative to the boss
        "FireY01": -30.0,
    }),
    ("boss40", {
        "nHP": Tiered(10, 8, 12),
        "MvSpd": 80.0,      # walking speed during a stride
        "XMove": 96.0,      # length of one stride (a whole number)
        "JpSpd": 300.0,     # up and down speed of its jumps and falls
        "JpSpd2": 420.0,    # up and down speed of its arrival and of its beaten hop
        "delay01": 1.0,     # standing time before each stride
        "delay04": 0.2,     # step of its turn
        "delay05": 0.2,     # the four steps of its throw
        "delay06": 0.3,
        "delay07": 0.3,
        "delay08": 0.4,
        "FireX01": -40.0,   # throw point of its fire bombs
        "FireY01": 60.0,
    }),
    ("boss50", {
        "nHP": Tiered(8, 6, 10),
        "MvSpd": 80.0,      # rise speed of its face when attacking (it sinks twice as fast)
        "MvSpd2": 40,       # rise speed of the face when beaten (a whole number)
        "UpY": 96.0,        # how far the face rises to attack
        "UpY2": 120.0,      # how far it rises when beaten
        "DownY": -60.0,     # where it stops sinking when beaten
        "delay01": 2.0,     # wait before the first volley of bubbles
        "delay02": 1.0,     # wait before the later volleys
        "delay03": 1.5,     # length of the attack
        "FireX01": 60.0,    # bubble launch point relative to the boss
        "FireY01": 120.0,
    }),
]

# Per pattern of the stage-10 boss: up to three guards as (x, y, floor, throw), y being the
# height the guard appears at (the record holds it 50 higher), floor the floor it lands
# on (1 the bottom one) and throw which of the six stage-10 flights it takes.
BOSS10_PATTERNS = [
    [(560, 180, 1, 1)],
    [(560, 280, 3, 2)],
    [(560, 180, 1, 1), (560, 280, 3, 3)],
    [(560, 380, 5, 5)],
    [(560, 230, 2, 4), (560, 330, 4, 2)],
    [(560, 180, 1, 1), (560, 280, 3, 2), (560, 380, 5, 3)],
    [(560, 230, 2, 6)],
    [(560, 330, 4, 5), (560, 180, 1, 4)],
    [(560, 380, 5, 6), (560, 280, 3, 5), (560, 180, 2, 1)],
    [(560, 280, 3, 3), (560, 230, 1, 4)],
]


def boss_pattern(guards):
    if not 0 <= len(guards) <= 3:
        raise ValueError("a pattern spawns at most three guards")
    fields = {}
    for i, (x, y, floor, throw) in enumerate(guards, 1):
        if not 1 <= throw <= 6:
            raise ValueError("a guard takes one of the six stage-10 throws")
        fields.update({"pX%02d" % i: float(x), "pY%02d" % i: float(y + 50),
                       "floor%02d" % i: floor, "type%02d" % i: throw})
    return fields


BOSS_RECORDS = BOSSES + [("boss10_pattern%02d" % (i + 1), boss_pattern(p))
                         for i, p in enumerate(BOSS10_PATTERNS)]

DATABASES = [
    ("sbdb.xml", CHARACTERS),
    ("animationdb.xml", ANIMATIONS),
    ("effectdb.xml", EFFECTS),
    ("etcdb.xml", TRAJECTORIES),
    ("bossdb.xml", BOSS_RECORDS),
]


def build_databases(out):
    for file_name, records in DATABASES:
        out.write(file_name, database_bytes(records))
