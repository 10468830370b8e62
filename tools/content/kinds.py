"""Character kinds: one record per kind, from which its character-database record
("sbdb.xml"), its frame delays ("animationdb.xml") and its sprite sheet
("zwoptex/<base>.plist") are all made.

A kind is named by its sheet's base name (chr_ for the player and the princesses, mob_
for enemies and guards). Its record lists:
    look     the sheet's colours and marking (see character_art.draw_creature)
    size     the frame size in pixels
    types    the sprite (motion) types its sheet carries, by the numbers of
             names.MOTION_WORDS
    record   its character record (character(...)), or None for a kind without one
    delays   seconds per frame of each of its frame lists (motions(...))
    frames   frame counts of the sprite types whose count differs from the usual one

Character records: keys that differ by difficulty are Tiered; units are play-field units
(the field is 672 x 672, a floor is 48 high) and seconds.

Frame delays: a list is keyed by the name its frames give it: the motion word ("idle")
for frames named sheet_motion_NN, motion_variant ("mov_def") for frames named
sheet_motion_variant_NN.
"""

from .dbfile import same, tiered
from .palette import GOLD, ORANGE
from .picture import WHITE
from .sounds import SND_APPEAR, SND_DEATH, SND_ENEMY_KILL, SND_FIRE, SND_ITEM, SND_JUMP, SND_NEXT, SND_THROW


def character(**overrides):
    """A character record: the enemy defaults, with the given keys replaced."""
    fields = {
        # Per difficulty.
        "nHP": tiered(40),          # life of the character; kept in the record, unused in play
        "nMvSpd": tiered(70),       # walking speed, units per second
        "nMvSpd2": tiered(120),     # faster run (the player: with the speed potion)
        "nJump": same(192),         # highest platform step a high or downward jump reaches (four floors)
        "nJpSpd": tiered(380, 0.95, 1.05),   # rising speed of a jump, units per second
        "nJpSpd2": tiered(420, 0.95, 1.05),  # rising speed with the speed potion
        "nSwPwr": same(1),          # snow strength; kept in the record, unused in play
        "nAtPwr": same(1),          # snow (or fire) a shot of this character puts on its target
        "nAtPwr2": same(1),         # the same with the power potion
        "fAtDly": tiered(2.5, 1.2, 0.8),    # seconds between two attacks
        "nAtRan": same(200),        # attack range; kept in the record, unused in play
        "nLife": same(1),           # lives; kept in the record, unused in play
        "nSwRcv": tiered(8, 0.75, 1.4),     # snow melting off a snowed enemy, gauge units per second
        # One value for all.
        "nAtkType": 0,              # the rest down to fTimeWarp: kept in the record, unused in play
        "nMelSpeed": 10,
        "fMelTime": 4.0,
        "fBomTime": 0.5,
        "nBulSpeed": 0,
        "fBulAngle": 0.0,
        "fBulPower": 0.0,
        "fTimeWarp": 0.0,
        "nSlope": 40,               # drift down a slope tile, units per second
        "sSpawnSound": SND_APPEAR,  # kept in the record, never played
        "sDeadSound": SND_ENEMY_KILL,  # played when the character starts dying
        "sJumpSound": "",           # the player's jump
        "sItemSound": "",           # the player taking an item
        "sAtkSound": "",            # the player's throw; the shooting enemies' attack
        "sNextSound": "",           # the player moving on to the next (non-boss) stage
    }
    unknown = set(overrides) - set(fields)
    if unknown:
        raise KeyError("not a character key: %s" % ", ".join(sorted(unknown)))
    fields.update(overrides)
    return fields


MOTION_DELAYS = {
    "idle": 0.15,         # standing
    "show": 0.1,          # appearing on the stage
    "show02": 0.1,        # a second appearing picture
    "mov_def": 0.1,       # walking
    "mov_fast": 0.07,     # running
    "push_def": 0.1,      # pushing a snowball
    "push_fast": 0.07,    # pushing it with the speed potion
    "jpup": 0.1,          # rising in a jump
    "climb01": 0.08,      # the five stages of climbing a high step
    "climb02": 0.08,
    "climb03": 0.08,
    "climb04": 0.08,
    "climb05": 0.08,
    "jpdn01": 0.1,        # the three stages of jumping down
    "jpdn02": 0.1,
    "jpdn03": 0.1,
    "fall": 0.1,          # falling
    "fall01": 0.1,
    "fall02": 0.1,
    "jpready": 0.08,      # crouching before a jump
    "land": 0.08,         # landing
    "trs_def": 0.1,       # turning round
    "atk_def": 0.08,      # attacking: throwing, breathing fire, stamping
    "atk_down": 0.08,     # attacking downward
    "atk_spin01": 0.06,   # the ninja's flying spin: start, spin, end
    "atk_spin02": 0.05,
    "atk_spin03": 0.06,
    "atk_kick": 0.08,     # kicking a snowball
    "atk_def01": 0.08,    # charging
    "atk_def03": 0.06,    # dashing
    "atk_def04": 0.06,
    "out_def01": 0.08,    # knocked out: flying off, tumbling, landing, lying
    "out_def02": 0.08,
    "out_def03": 0.08,
    "out_def04": 0.12,
    "out_fire01": 0.08,   # burnt
    "out_fire02": 0.08,
    "atk_snowin": 0.08,   # the player riding a snowball
    "atk_super01": 0.06,  # the player's super form
    "atk_super02": 0.06,
    "atk_super03": 0.06,
    "next": 0.1,          # walking on to the next stage
    "dmg": 0.1,           # snowed over
    "dmg_s01": 0.1,       # the letter enemies snowed over, each its own letter
    "dmg_n01": 0.1,
    "dmg_o01": 0.1,
    "dmg_w01": 0.1,
    "rcv": 0.12,          # shaking the snow off
    "end01": 0.15,        # the ending's steps
    "end02": 0.15,
    "end03": 0.15,
    "end04": 0.15,
    "god": 0.12,          # a rescued princess
    "help": 0.12,         # a captive princess calling
}


def motions(**overrides):
    """Every motion list a character sheet may carry, with the kind's own delays."""
    unknown = set(overrides) - set(MOTION_DELAYS)
    if unknown:
        raise KeyError("not a motion list: %s" % ", ".join(sorted(unknown)))
    return dict(MOTION_DELAYS, **overrides)


def delays_of(*lists):
    """Frame delays of only the given lists, at their usual values."""
    return {k: MOTION_DELAYS[k] for k in lists}


# Motion types of every enemy and guard sheet: the enemy base's state pictures with their
# fast variants, the show, attack, dying and dead pictures, plus the climbing and jumping
# stages of the kinds that climb.
ENEMY_TYPES = [1, 2, 3, 4, 5, 6, 7, 8, 17, 22, 23, 28, 29, 32, 33, 34, 35, 38, 42, 43, 52]
CLIMB_TYPES = [9, 10, 11, 12, 13, 14, 15, 16, 20, 21]


class Kind:
    def __init__(self, base, look, size, types, record, delays, frames=None):
        self.base = base
        self.look = look
        self.size = size
        self.types = types
        self.record = record
        self.delays = delays
        self.frames = frames or {}  # sprite type -> frame count, where it differs from the usual


def enemy(base, look, size, extra_types=(), record=None, delays=None):
    """A map enemy or guard: the enemy sheet's types plus its own, the enemy record."""
    return Kind(base, look, size, ENEMY_TYPES + CLIMB_TYPES + list(extra_types),
                record if record is not None else character(), delays if delays is not None else motions())


def guard(base, colour, record, extra_types=(), delays=None, helmet=(220, 220, 220)):
    """A guard a boss throws: the helmeted guard look in its own colours."""
    return enemy(base, {"colour": colour, "accent": helmet, "feature": "helmet"}, (40, 44),
                 extra_types, record=record, delays=delays)


# The snow gauge of an enemy fills up to 130 and wraps it whole above 64, so a shot of 17
# wraps in four hits and one of 23 (power potion) in three.
KINDS = [
    Kind("chr_1up", {"colour": (40, 110, 235), "accent": (230, 40, 40), "feature": "cap"}, (44, 52),
         sorted(set(ENEMY_TYPES + CLIMB_TYPES + [24, 25, 26, 27, 30, 31, 36, 37, 39, 40, 41])),
         record=character(
             nHP=same(1), nMvSpd=same(160), nMvSpd2=same(220), nJump=same(192), nJpSpd=same(430),
             nJpSpd2=same(480), nSwPwr=same(1), nAtPwr=same(17), nAtPwr2=same(23), fAtDly=same(0.3),
             nAtRan=same(1), nLife=same(2), nSwRcv=same(0), nMelSpeed=0, fMelTime=0.0, fBomTime=0.0,
             sSpawnSound="", sDeadSound=SND_DEATH, sJumpSound=SND_JUMP, sItemSound=SND_ITEM,
             sAtkSound=SND_THROW, sNextSound=SND_NEXT),
         delays=motions(idle=0.12, mov_def=0.08, atk_def=0.05),
         # The game sets the jump-up delay to a fifth of the rise, so the picture lasts the rise.
         frames={8: 5}),
    # The captive princesses of the last stage: waiting, calling for help, rescued, the ending.
    Kind("chr#_prin", {"colour": (250, 150, 200), "accent": GOLD, "feature": "crown"}, (44, 56),
         [1, 8, 17, 55, 56, 57, 58, 59, 60], record=None,
         delays=delays_of("idle", "jpup", "fall", "end01", "end02", "end03", "end04", "god", "help")),
    enemy("mob_bigno", {"colour": (220, 50, 50), "accent": WHITE}, (48, 48),
          record=character(nMvSpd=tiered(60), nMvSpd2=tiered(100))),
    enemy("mob_beast", {"colour": (150, 95, 45), "accent": WHITE, "feature": "horns"}, (56, 52),
          record=character(nHP=tiered(50), nMvSpd=tiered(60), nMvSpd2=tiered(150)),
          delays=motions(mov_fast=0.06)),
    enemy("mob_firebreath", {"colour": (200, 40, 160), "accent": ORANGE, "feature": "crest"}, (52, 52), [24],
          record=character(nMvSpd=tiered(55), nAtPwr=same(1), fAtDly=tiered(3.0, 1.2, 0.8), sAtkSound=SND_FIRE),
          delays=motions(atk_def=0.1)),
    enemy("mob_ninja", {"colour": (70, 50, 110), "accent": (200, 200, 210), "feature": "band"}, (44, 52),
          [24, 25, 26, 27],
          record=character(nMvSpd=tiered(90), nMvSpd2=tiered(140), nJpSpd=tiered(440, 0.95, 1.05),
                           nAtPwr=same(1), fAtDly=tiered(2.0, 1.2, 0.8), sAtkSound=SND_FIRE),
          delays=motions(mov_def=0.08)),
    enemy("mob_sumo", {"colour": (240, 190, 140), "accent": (60, 60, 160), "feature": "belt"}, (64, 60), [24],
          record=character(nHP=tiered(60), nMvSpd=tiered(50), nMvSpd2=tiered(90), nAtPwr=same(1),
                           fAtDly=tiered(3.5, 1.2, 0.8), nSwRcv=tiered(10, 0.75, 1.4), sAtkSound=SND_FIRE),
          delays=motions(mov_def=0.14, atk_def=0.12)),
    enemy("mob_fireball", {"colour": (230, 190, 20), "accent": (230, 60, 20)}, (48, 52),
          record=character(nMvSpd=tiered(70), nAtPwr=same(1), fAtDly=tiered(2.8, 1.2, 0.8), sAtkSound=SND_FIRE)),
    enemy("mob_dash", {"colour": (40, 170, 70), "accent": WHITE, "feature": "streak"}, (52, 44), [30, 31],
          record=character(nMvSpd=tiered(100), nMvSpd2=tiered(220)),
          delays=motions(atk_def03=0.05, atk_def04=0.05)),
    # The owl's flying speed comes from its flight records; this is its walk.
    enemy("mob_owl", {"colour": (125, 100, 60), "accent": (240, 220, 160), "feature": "bigeyes"}, (48, 52),
          [30, 31], record=character(nHP=tiered(30), nMvSpd=tiered(80), nMvSpd2=tiered(130)),
          delays=motions(jpup=0.08)),
    enemy("mob_snow", {"colour": (0, 200, 220), "accent": WHITE, "feature": "star"}, (44, 48), [44, 46, 48, 50],
          record=character(nHP=tiered(30), nMvSpd=tiered(75), nMvSpd2=tiered(110), nSwRcv=tiered(6, 0.75, 1.4))),
    # The hurry-up enemy and its ghosts cannot be snowed.
    enemy("mob_jack", {"colour": (255, 140, 0), "accent": (40, 120, 40), "feature": "jack"}, (52, 52),
          record=character(nHP=same(1), nMvSpd=tiered(90), nMvSpd2=tiered(140), nJpSpd=tiered(360),
                           nSwRcv=same(0)),
          delays=motions(mov_def=0.12)),
    enemy("mob_ghost", {"colour": (205, 205, 255, 210), "accent": WHITE, "feature": "tail"}, (44, 48),
          record=character(nHP=same(1), nMvSpd=tiered(60), nMvSpd2=tiered(90), nSwRcv=same(0)),
          delays=motions(idle=0.2, mov_def=0.15)),
    # Guards the bosses throw.
    guard("mob_gud10", (0, 150, 140), character(nHP=tiered(30), nMvSpd=tiered(70))),
    # Its two fall pictures: before and after its attack warning.
    guard("mob_gud20", (150, 80, 220), character(nHP=tiered(30), nMvSpd=tiered(80)), [18, 19]),
    guard("mob_gud30", (150, 200, 40), character(nHP=tiered(35), nMvSpd=tiered(85))),
    # Orange under a dark helmet: nothing like the blue, red-capped player it chases.
    guard("mob_gud40", (235, 140, 40), character(nHP=tiered(35), nMvSpd=tiered(90)), helmet=(60, 60, 72)),
    # The stage-40 boss's fire bomb walks after the player, then burns.
    enemy("mob_gud40fire", {"colour": (45, 45, 55), "accent": (230, 60, 20), "feature": "bomb"}, (36, 40),
          record=character(nHP=tiered(35), nMvSpd=tiered(100), nAtPwr=same(1), sAtkSound=SND_FIRE),
          delays=motions(mov_def=0.08)),
    guard("mob_gud50", (140, 30, 50), character(nHP=tiered(40), nMvSpd=tiered(95))),
]

KIND_BY_BASE = {k.base: k for k in KINDS}
