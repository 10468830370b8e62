"""Stage maps ("TileMaps/").

The fifty levels, index L = 0-49 (world L // 10 + 1, stage L % 10 + 1), as the game's
file-name tables name them:
    TileMaps/st<w>_<s>.tmx     the stage map: 14x14 tiles of 48 pixels (672x672), written
                               with the helpers of tmx
    TileMaps/<w>_<s>.png       the stage picture the player sees, 672x720: the world's
                               backdrop with every floor, platform, pillar and slope drawn
                               as a solid block where its object lies; its top 48 rows are
                               sky above the field, shown only while the next map scrolls
                               in (the next map comes in 720 above), so no gap opens
    TileMaps/<w>_<s>_c.png     the hidden colour picture, only on L = 1, 9, 17, 19, 29, 30,
                               38, 39, 49: the same layout over a bright backdrop
    TileMaps/stage_tiles.png   tileset of the maps that carry a tile layer: per world a
                               block tile (GID w) and a pillar tile (GID 5 + w), 5x2 tiles

A map holds two object groups, "floor" (the bottom floor and the platforms: top 1, sides 0)
and "blocks" (pillars: top 1, left 1, right 1, so they are walls one can stand on; slopes:
"rectType" 1 or 2 with corner points relative to the object), and one position group,
"enemies", with the spawn records of that world's enemy kinds. Levels with L % 3 == 0 carry
a base64+gzip tile layer of the blocks, L % 3 == 1 an uncompressed base64 one, the rest
no layer. Boss levels (L % 10 == 9) are open arenas shaped for their bosses, with an empty
position group.

Layout rules, in tiles (col 0-13 from the left, row 0-13 from the top): the floor is row 13
(top at y 48, where the player starts) and may have one gap, never under the start points
(cols 4-7). Platforms lie on rows 11, 9, 7, 5, 3, one jump (96 pixels) apart, and each
overlaps a surface two rows below it, so every platform can be reached by jumping up through
it. Pillars stand on the floor (row 12) against a side wall (col 0 or 13) where row 11 is
free, so they wall off no pit. Slopes are edge ramps on row 12: kind 1 at cols 0-2 falling
toward +x, kind 2 at cols 11-13 rising toward +x. No block lies in the band of the stage title
shown centred on the field (STAGE_TITLE_BAND): the platforms of the row it crosses are cut
round it.
"""

import functools

from .palette import mix
from .picture import Canvas, png_bytes
from .tmx import MAP_SIZE, MAP_TILE, map_document, map_position, map_rect, map_slope, map_tile_data, map_tileset

STAGE_COLS = STAGE_ROWS = MAP_SIZE
STAGE_FLOOR_ROW = 13
STAGE_TIER_ROWS = (11, 9, 7, 5, 3)
STAGE_PLAYER_COLS = range(4, 8)
# The stage title ("1 - 1" to "5 - 10", glyphs 22x28) is shown centred on the field, rows
# 322-350 from the top, x 270-402 at its widest: no block lies there, so it reads whole.
STAGE_TITLE_BAND = (270, 322, 402, 350)  # left, top, right, bottom
STAGE_TITLE_ROWS = set(range(STAGE_TITLE_BAND[1] // MAP_TILE, STAGE_TITLE_BAND[3] // MAP_TILE + 1))
STAGE_TITLE_COLS = set(range(STAGE_TITLE_BAND[0] // MAP_TILE, STAGE_TITLE_BAND[2] // MAP_TILE + 1))
STAGE_COLOUR_LEVELS = (1, 9, 17, 19, 29, 30, 38, 39, 49)
# The next map scrolls in from 720 above the field; a stage picture that tall fills the
# gap over the 672 of the field with its own sky.
STAGE_PICTURE_HEIGHT = 720
STAGE_SKY_ABOVE = STAGE_PICTURE_HEIGHT - MAP_SIZE * MAP_TILE
# Pillars stand against a side wall. One further in walls off a pit between it and the
# wall: whatever walks in turns back and forth there, and shots from beside the pillar
# burst on it.
STAGE_PILLAR_COLS = (0, STAGE_COLS - 1)
# Map enemies (monster types) per world: bigno 0, beast 1, firebreath 2, ninja 3, sumo 4,
# fireball 5, dash 6, owl 7.
STAGE_WORLD_ENEMIES = {1: (0, 1, 2), 2: (0, 1, 2, 3), 3: (0, 1, 2, 3, 4), 4: (0, 1, 3, 5), 5: (6, 7)}
STAGE_TILESET = dict(name="stage_tiles", columns=5, rows=2, margin=0, spacing=0, first_gid=1)
# Platform rows (col, length) to choose from, tier by tier.
STAGE_TIER_PATTERNS = [
    [(0, 4), (10, 4)], [(4, 6)], [(0, 5), (9, 5)], [(2, 4), (8, 4)], [(0, 3), (5, 4), (11, 3)],
    [(1, 12)], [(3, 8)], [(0, 6)], [(8, 6)], [(0, 9)], [(5, 9)], [(2, 3), (9, 3)],
]
# Boss arenas: the platform rows by level, keeping clear where each boss comes in.
STAGE_BOSS_TIERS = {
    # The boss lands on the high right shelf and jumps between it and the floor: nothing
    # may lie under the shelf where it drifts (x 358 and right), and its triple jump from
    # the floor must not reach the shelf.
    9: {11: [(0, 4)], 9: [(2, 5)], 7: [(6, 8)]},
    # The boss rises mid-field, in a column it never leaves: the low shelves stop a tile
    # short of it, so a player on them steps down outside its reach.
    19: {11: [(0, 3), (11, 3)], 9: [(2, 3), (9, 3)], 7: [(0, 4), (10, 4)], 5: [(3, 3), (8, 3)]},
    29: {11: [(4, 6)], 9: [(2, 3), (9, 3)], 7: [(2, 3), (9, 3)]},                  # two hover at the sides
    # Two drop at the edges; the top shelf, which neither they nor their guards reach of
    # themselves, lies above the stage title's row. A boss looking up walks on until a shelf
    # is over it, walls or not: the corner shelves lie over the floor's ends, and the middle
    # shelf stops short of them, so from it they fall to the floor rather than reach a wall.
    39: {11: [(0, 2), (4, 6), (12, 2)], 9: [(2, 3), (9, 3)], 7: [(2, 3), (9, 3)], 5: [(4, 6)]},
    49: {11: [(5, 4)]},                                                            # the ending walk below
}
# Backdrop top and bottom, block, snow cap and outline colours per world.
STAGE_PALETTES = {
    1: ((40, 70, 150), (120, 170, 230), (120, 80, 50), (245, 250, 255), (60, 40, 25)),
    2: ((20, 60, 50), (90, 150, 110), (95, 95, 110), (205, 235, 205), (40, 40, 50)),
    3: ((120, 50, 60), (230, 150, 90), (180, 130, 70), (250, 225, 165), (90, 60, 30)),
    4: ((40, 20, 60), (110, 70, 130), (135, 60, 60), (225, 185, 195), (60, 25, 30)),
    5: ((10, 15, 40), (50, 80, 140), (90, 160, 200), (230, 250, 255), (30, 60, 90)),
}


class StageRandom:
    """A small fixed linear congruential generator, so layouts never depend on the
    library's random module."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0x7FFFFFFF

    def below(self, n):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return (self.state >> 8) % n


def stage_names(level):
    world, stage = level // 10 + 1, level % 10 + 1
    colour = "TileMaps/%d_%d_c.png" % (world, stage) if level in STAGE_COLOUR_LEVELS else None
    return "TileMaps/st%d_%d.tmx" % (world, stage), "TileMaps/%d_%d.png" % (world, stage), colour


def _cols(segments):
    return {c for col, length in segments for c in range(col, col + length)}


def _cut_title(segments):
    """The segments with the stage title's columns taken out, pieces under two tiles gone."""
    pieces = []
    for col, length in segments:
        run = []
        for c in list(range(col, col + length)) + [None]:
            if c is not None and c not in STAGE_TITLE_COLS:
                run.append(c)
                continue
            if len(run) >= 2:
                pieces.append((run[0], len(run)))
            run = []
    return pieces


def _overlaps(segment, below):
    col, length = segment
    return any(c in below for c in range(col, col + length))


def stage_layout(level):
    """The level's shapes in tiles: floor [(col, len)], platforms [(col, row, len)],
    pillars [(col, row)], slopes [(kind, col, row, width)], enemies [(col, row of the
    surface stood on, monster, direction)] (assign_patterns adds each one's pattern)."""
    world, stage = level // 10 + 1, level % 10
    rng = StageRandom(level + 1)
    layout = dict(floor=[(0, STAGE_COLS)], platforms=[], pillars=[], slopes=[], enemies=[])
    if stage == 9:
        for row, segments in sorted(STAGE_BOSS_TIERS[level].items(), reverse=True):
            layout["platforms"] += [(col, row, length) for col, length in segments]
        return layout

    if level % 4 == 3:
        layout["floor"] = [(0, 9), (11, 3)]  # a hole at cols 9-10 to fall through
    ramps = {2: (1, 2), 5: (1,), 7: (2,)}.get(stage, ())
    for kind in ramps:
        layout["slopes"].append((kind, 0 if kind == 1 else STAGE_COLS - 3, 12, 3))
    ramp_cols = set()
    for kind, col, _, width in layout["slopes"]:
        ramp_cols |= set(range(col, col + width))

    below = _cols(layout["floor"])
    for tier in range(3 + stage // 3):
        row = STAGE_TIER_ROWS[tier]
        start = rng.below(len(STAGE_TIER_PATTERNS))
        segments = [(5, 4)]  # mid-field: every candidate below reaches it
        for k in range(len(STAGE_TIER_PATTERNS)):
            candidate = STAGE_TIER_PATTERNS[(start + k) % len(STAGE_TIER_PATTERNS)]
            # Above a ramp the first row stays clear, so the ramp keeps its headroom.
            if tier == 0 and ramp_cols & _cols(candidate):
                continue
            if row in STAGE_TITLE_ROWS:
                candidate = _cut_title(candidate)
            if candidate and all(_overlaps(s, below) for s in candidate):
                segments = candidate
                break
        layout["platforms"] += [(col, row, length) for col, length in segments]
        below = _cols(segments)

    if stage in (1, 4, 8):
        free = _cols(layout["floor"]) - _cols([(c, n) for c, r, n in layout["platforms"] if r == 11])
        free -= ramp_cols | set(STAGE_PLAYER_COLS)
        for col in STAGE_PILLAR_COLS:
            if col in free and len(layout["pillars"]) < 2:
                layout["pillars"].append((col, 12))

    # Spawn spots: inside every platform, then on the floor away from the start.
    spots = [(c, row) for col, row, length in layout["platforms"] for c in range(col + 1, col + length - 1)]
    spots += [(c, STAGE_FLOOR_ROW) for c in sorted(_cols(layout["floor"]) - ramp_cols)
              if c not in STAGE_PLAYER_COLS and not any(p == c for p, _ in layout["pillars"])]
    kinds = STAGE_WORLD_ENEMIES[world]
    for i in range(3 + stage // 2):
        if not spots:
            break
        col, row = spots[rng.below(len(spots))]
        # Its neighbours are taken off too, so no two enemies land on one another.
        spots = [(c, r) for c, r in spots if r != row or abs(c - col) > 1]
        monster = kinds[(i + level) % len(kinds)]
        layout["enemies"].append((col, row, monster, 0 if col >= STAGE_COLS // 2 else 1))
    return layout


def _floor_segment(layout, col):
    return next(((c, n) for c, n in layout["floor"] if c <= col < c + n), None)


def _reaches_ramp(layout, col):
    # A floor walker reaches a ramp when its floor runs on to the ramp's low end.
    segment = _floor_segment(layout, col)
    for kind, ramp_col, _, width in layout["slopes"]:
        next_to = ramp_col + width if kind == 1 else ramp_col - 1
        if segment and segment[0] <= next_to < segment[0] + segment[1]:
            return True
    return False


def _reaches_pillar(layout, col):
    segment = _floor_segment(layout, col)
    return bool(segment) and any(segment[0] <= c < segment[0] + segment[1] for c, _ in layout["pillars"])


# What a pattern needs of its spawn spot (col, row), by name.
SPOT_NEEDS = {
    None: lambda layout, col, row: True,
    "floor": lambda layout, col, row: row == STAGE_FLOOR_ROW,             # under the platform stack
    "platform": lambda layout, col, row: row < STAGE_FLOOR_ROW,           # something to jump down from
    "high": lambda layout, col, row: row <= 7,                            # above most of the field
    "ramp": lambda layout, col, row: row == STAGE_FLOOR_ROW and _reaches_ramp(layout, col),
    "pillar": lambda layout, col, row: row == STAGE_FLOOR_ROW and _reaches_pillar(layout, col),
}


def _patterns(count, **needs):
    return {p: needs.get("p%d" % p) for p in range(1, count + 1)}


# The behaviour patterns of each map enemy kind (monster type -> pattern -> its spot need):
# every one of them is played on some level. Bigno 2 climbs the platform stack above it and
# 4 slides down ramps; beast 1-8 differ and 9 stands for every higher one; firebreath 1-14
# breathe by their scripts, 15-17 hunt from above and 16 also jumps onto blocks; ninja 1-13
# run their scripts (6 takes its first side jump onto a block for certain), 14 stands for
# every other; sumo 2 and 3 stamp less often; fireball 3 climbs its stack, 4 first jumps
# down, 5 chases at once; dash 1-3 patrol first, 4 does not; owl 1-4 perch differently.
ENEMY_PATTERNS = {
    0: _patterns(4, p2="floor", p4="ramp"),
    1: _patterns(9),
    2: _patterns(17, p15="high", p16="pillar", p17="high"),
    3: _patterns(14, p6="pillar"),
    4: _patterns(3),
    5: _patterns(5, p3="floor", p4="platform"),
    6: _patterns(4),
    7: _patterns(4),
}
# The first levels keep every enemy on pattern 1, the plainest.
STAGE_FIRST_PATTERN_LEVELS = (0, 1, 2)


def assign_patterns(layouts):
    """Gives every map enemy a pattern, (col, row, monster, direction, pattern): each the
    first pattern of its kind not yet played that its spot allows, else the next of its
    kind's patterns its spot allows in turn; a pattern still missing then takes over an
    enemy whose kind and pattern are played elsewhere too."""
    played = {}
    turns = {}
    chosen = {}
    for level in sorted(layouts):
        layout = layouts[level]
        for i, (col, row, monster, _direction) in enumerate(layout["enemies"]):
            if level in STAGE_FIRST_PATTERN_LEVELS:
                pattern = 1
            else:
                fits = [p for p, need in sorted(ENEMY_PATTERNS[monster].items()) if SPOT_NEEDS[need](layout, col, row)]
                fresh = [p for p in fits if (monster, p) not in played]
                if fresh:
                    pattern = fresh[0]
                else:
                    pattern = fits[turns.get(monster, 0) % len(fits)]
                    turns[monster] = turns.get(monster, 0) + 1
            chosen[(level, i)] = (monster, pattern)
            played[(monster, pattern)] = played.get((monster, pattern), 0) + 1
    for monster, pattern in sorted((m, p) for m in ENEMY_PATTERNS for p in ENEMY_PATTERNS[m]):
        if (monster, pattern) in played:
            continue
        need = ENEMY_PATTERNS[monster][pattern]
        for (level, i), pair in sorted(chosen.items()):
            col, row = layouts[level]["enemies"][i][:2]
            if (level not in STAGE_FIRST_PATTERN_LEVELS and played[pair] > 1
                    and monster in STAGE_WORLD_ENEMIES[level // 10 + 1]
                    and SPOT_NEEDS[need](layouts[level], col, row)):
                played[pair] -= 1
                chosen[(level, i)] = (monster, pattern)
                played[(monster, pattern)] = 1
                break
        else:
            raise ValueError("no level can play pattern %d of monster type %d" % (pattern, monster))
    for (level, i), (monster, pattern) in chosen.items():
        col, row, _, direction = layouts[level]["enemies"][i]
        layouts[level]["enemies"][i] = (col, row, monster, direction, pattern)
    return layouts


@functools.lru_cache(maxsize=None)
def stage_layouts():
    """Level -> its layout, with the enemies' patterns (made once; read only)."""
    return assign_patterns({level: stage_layout(level) for level in range(50)})


def stage_slope_points(kind, width, height):
    """Corner points P0-P3 relative to the object's top-left, y down."""
    if kind == 1:  # high at the left: P1 top-left down to P2 bottom-right
        return [(0, height), (0, 0), (width, height), (0, height)]
    return [(width, 0), (width, height), (width, height), (0, height)]  # P3 up to P0


def stage_objects(layout):
    t = MAP_TILE
    floor = [map_rect("floor", col * t, STAGE_FLOOR_ROW * t, length * t, t) for col, length in layout["floor"]]
    floor += [map_rect("platform", col * t, row * t, length * t, t) for col, row, length in layout["platforms"]]
    blocks = [map_rect("pillar", col * t, row * t, t, t, top=1, left=1, right=1) for col, row in layout["pillars"]]
    for kind, col, row, width in layout["slopes"]:
        blocks.append(map_slope("slope", col * t, row * t, width * t, t, kind,
                                stage_slope_points(kind, width * t, t)))
    return floor, blocks


def stage_grid(layout, world):
    """Tile GIDs of the blocks, top row first: block tile w, pillar tile 5 + w."""
    grid = [[0] * STAGE_COLS for _ in range(STAGE_ROWS)]
    for col, length in layout["floor"]:
        for c in range(col, col + length):
            grid[STAGE_FLOOR_ROW][c] = world
    for col, row, length in layout["platforms"]:
        for c in range(col, col + length):
            grid[row][c] = world
    for kind, col, row, width in layout["slopes"]:
        for c in range(col, col + width):
            grid[row][c] = world
    for col, row in layout["pillars"]:
        grid[row][col] = 5 + world
    return grid


def _stage_block(canvas, x, y, w, h, block, cap, edge):
    canvas.fill_rect(x, y, w, h, block)
    for sx in range(x + MAP_TILE, x + w, MAP_TILE):  # seams between the tiles of a block
        canvas.fill_rect(sx - 1, y + 8, 2, h - 8, edge)
    canvas.fill_rect(x, y, w, 8, cap)
    canvas.outline_rect(x, y, w, h, edge, 2)


def _stage_slope(canvas, kind, x, y, w, h, block, cap, edge):
    for row in range(h):
        # Pixels from the surface to the ramp's high side.
        reach = int(round((row + 1) * w / h))
        x0, x1 = (x, x + reach) if kind == 1 else (x + w - reach, x + w)
        canvas.fill_rect(x0, y + row, x1 - x0, 1, block)
        surface = x1 - 1 if kind == 1 else x0
        canvas.fill_rect(surface - 3, y + row, 7, 1, cap)
    canvas.fill_rect(x, y + h - 2, w, 2, edge)


def stage_picture(level, layout, colour=False):
    world = level // 10 + 1
    top, bottom, block, cap, edge = STAGE_PALETTES[world]
    if colour:
        top, bottom = mix(top, (255, 245, 210), 0.7), mix(bottom, (255, 255, 255), 0.7)
    size = STAGE_COLS * MAP_TILE
    canvas = Canvas(size, STAGE_PICTURE_HEIGHT, top)
    y0 = STAGE_SKY_ABOVE  # the field's top row
    for band in range(STAGE_ROWS):  # the sky darkens toward the top
        canvas.fill_rect(0, y0 + band * MAP_TILE, size, MAP_TILE, mix(top, bottom, band / (STAGE_ROWS - 1)))
    canvas.fill_circle(80 + (level * 53) % 500, y0 + 96, 30, mix(bottom, (255, 255, 230), 0.6))
    hills = mix(bottom, top, 0.35)
    for i in range(4):
        cx = (level * 37 + i * 190) % (size + 100) - 50
        canvas.fill_ellipse(cx - 120, y0 + size - 200, 240, 160, hills)
    t = MAP_TILE
    for col, length in layout["floor"]:
        _stage_block(canvas, col * t, y0 + STAGE_FLOOR_ROW * t, length * t, t, block, cap, edge)
    for col, row, length in layout["platforms"]:
        _stage_block(canvas, col * t, y0 + row * t, length * t, t, block, cap, edge)
    for col, row in layout["pillars"]:
        _stage_block(canvas, col * t, y0 + row * t, t, t, mix(block, edge, 0.45), cap, edge)
    for kind, col, row, width in layout["slopes"]:
        _stage_slope(canvas, kind, col * t, y0 + row * t, width * t, t, block, cap, edge)
    return canvas


def stage_map_document(level, layout):
    world = level // 10 + 1
    floor, blocks = stage_objects(layout)
    positions = [map_position("enemy%d" % (i + 1), col * MAP_TILE, (row - 1) * MAP_TILE, monster, direction,
                              pattern=pattern)
                 for i, (col, row, monster, direction, pattern) in enumerate(layout["enemies"])]
    tilesets, layers = [], []
    if level % 3 != 2:
        tilesets = [lambda x: map_tileset(x, STAGE_TILESET, "stage_tiles.png")]
        data_attrs = [("encoding", "base64")] + ([("compression", "gzip")] if level % 3 == 0 else [])
        layers = [("blocks", [], data_attrs, map_tile_data(stage_grid(layout, world),
                                                             "gzip" if level % 3 == 0 else None), [])]
    world_no, stage_no = level // 10 + 1, level % 10 + 1
    return map_document(tilesets, layers,
                        object_groups=[("floor", floor, None, []), ("blocks", blocks, None, [])],
                        postion_groups=[("enemies", positions, None, [])],
                        props=[("world", str(world_no)), ("stage", str(stage_no))])


def stage_tileset_picture():
    canvas = Canvas(STAGE_TILESET["columns"] * MAP_TILE, STAGE_TILESET["rows"] * MAP_TILE)
    for world in range(1, 6):
        _, _, block, cap, edge = STAGE_PALETTES[world]
        x = (world - 1) * MAP_TILE
        _stage_block(canvas, x, 0, MAP_TILE, MAP_TILE, block, cap, edge)
        _stage_block(canvas, x, MAP_TILE, MAP_TILE, MAP_TILE, mix(block, edge, 0.45), cap, edge)
    return canvas


def build_stage_tiles(out):
    out.write("TileMaps/stage_tiles.png", png_bytes(stage_tileset_picture()))


def build_stage_map(out, level):
    """One level's map, its picture and (where it has one) its colour picture."""
    layout = stage_layouts()[level]
    tmx, picture, colour = stage_names(level)
    out.write(tmx, stage_map_document(level, layout))
    out.write(picture, png_bytes(stage_picture(level, layout)))
    if colour:
        out.write(colour, png_bytes(stage_picture(level, layout, colour=True)))


def build_stage_maps(out):
    build_stage_tiles(out)
    for level in sorted(stage_layouts()):
        build_stage_map(out, level)
