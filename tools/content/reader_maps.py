"""Small maps under map_tests/, each exercising one part of the map reader, with their
tileset pictures:
    map_tests/tiles.png        8 tiles of 48x48 in 4 columns, margin 1, spacing 2 (200x100)
    map_tests/tiles_b.png      4 tiles of 48x48 in 2 columns, no margin or spacing (96x96)
    map_tests/tiles_b.tsx      external tileset (firstgid 9) over tiles_b.png
    map_tests/plain.tmx        tile data as plain XML <tile gid> elements (not supported:
                               the layer is dropped), rectangles, map properties
    map_tests/base64.tmx       uncompressed base64 layer plus an invisible one, tile
                               properties, rectangles, a slope ("rectType" points), groups
                               with and without offsets, position groups, properties at
                               every level
    map_tests/gzip.tmx         a stage-like map: base64+gzip layer, floors, walls, slopes,
                               enemy positions
    map_tests/external.tmx     an inline tileset and the external one; its layer uses the
                               external tileset
"""

from .font import draw_text, text_size
from .picture import BLACK, WHITE, Canvas, png_bytes
from .tmx import MAP_SIZE, MAP_TILE, map_document, map_position, map_rect, map_slope, map_tile_data, map_tileset
from .xmldoc import XmlWriter

MAP_TILES_A = dict(name="tiles", columns=4, rows=2, margin=1, spacing=2, first_gid=1)
MAP_TILES_B = dict(name="tiles_b", columns=2, rows=2, margin=0, spacing=0, first_gid=9)


def map_tileset_picture(columns, rows, margin, spacing, seed, tile=MAP_TILE, **_):
    """A tileset picture: each tile a colour of its own with its number, outlined."""
    width = 2 * margin + columns * tile + (columns - 1) * spacing
    height = 2 * margin + rows * tile + (rows - 1) * spacing
    canvas = Canvas(width, height)
    for n in range(columns * rows):
        x = margin + (n % columns) * (tile + spacing)
        y = margin + (n // columns) * (tile + spacing)
        colour = ((seed * 70 + n * 53) % 200 + 40, (seed * 30 + n * 97) % 200 + 40, (n * 31 + seed * 110) % 200 + 40)
        canvas.fill_rect(x, y, tile, tile, colour)
        canvas.outline_rect(x, y, tile, tile, BLACK)
        label = str(n + 1)
        scale = max(1, tile // 16)
        tw, th = text_size(label, scale)
        draw_text(canvas, x + (tile - tw) // 2, y + (tile - th) // 2, label, WHITE, scale)
    return canvas


def map_stage_grid(first_gid=1):
    """Rows of GIDs, top row first: walls at the sides, a floor, two platforms."""
    grid = [[0] * MAP_SIZE for _ in range(MAP_SIZE)]
    for row in range(MAP_SIZE):
        grid[row][0] = grid[row][MAP_SIZE - 1] = first_gid
    for col in range(MAP_SIZE):
        grid[MAP_SIZE - 1][col] = first_gid + 1
    for col in range(3, 7):
        grid[9][col] = first_gid + 2
    for col in range(8, 12):
        grid[5][col] = first_gid + 3
    return grid


def map_stage_objects():
    """Floors, walls and slopes of the stage grid (file pixels, y down)."""
    t, n = MAP_TILE, MAP_SIZE
    return [
        map_rect("floor", 0, (n - 1) * t, n * t, t),
        map_rect("platform_low", 3 * t, 9 * t, 4 * t, t),
        map_rect("platform_high", 8 * t, 5 * t, 4 * t, t),
        map_rect("wall_left", 0, 0, t, n * t, top=0, right=1),
        map_rect("wall_right", (n - 1) * t, 0, t, n * t, top=0, left=1),
        map_slope("slope_up", 1 * t, 12 * t, 2 * t, t, 2, [(0, 48), (96, 0), (96, 48), (0, 48)]),
        map_slope("slope_down", 11 * t, 12 * t, 2 * t, t, 1, [(0, 0), (0, 0), (96, 48), (0, 48)]),
    ]


def map_stage_positions():
    t = MAP_TILE
    return [
        map_position("enemy1", 4 * t, 8 * t, monster=1),
        map_position("enemy2", 9 * t, 4 * t, monster=2, direction=1),
        map_position("enemy3", 6 * t, 12 * t, monster=1, ai=2),
    ]


def build_maps(out):
    out.write("map_tests/tiles.png", png_bytes(map_tileset_picture(seed=1, **MAP_TILES_A)))
    out.write("map_tests/tiles_b.png", png_bytes(map_tileset_picture(seed=2, **MAP_TILES_B)))
    tiles_a = lambda x, props=(): map_tileset(x, MAP_TILES_A, "tiles.png", props)  # noqa: E731
    grid = map_stage_grid()

    # Plain XML tile data: one <tile gid> element per cell.
    def plain_cells(x):
        for row in grid:
            for gid in row:
                x.leaf("tile", None, [("gid", gid)])
    out.write("map_tests/plain.tmx", map_document(
        [tiles_a], [("ground", [], [], plain_cells, [])],
        object_groups=[("floors", map_stage_objects()[:3], None, [])],
        props=[("kind", "plain")]))

    deco = [[0] * MAP_SIZE for _ in range(MAP_SIZE)]
    deco[0][0] = 5
    out.write("map_tests/base64.tmx", map_document(
        [lambda x: tiles_a(x, [(0, [("solid", "1")]), (3, [("solid", "0"), ("kind", "platform")])])],
        [("ground", [("opacity", "0.5")], [("encoding", "base64")], map_tile_data(grid),
          [("cc_vertexz", "-5")]),
         ("hidden", [("visible", "0")], [("encoding", "base64")], map_tile_data(deco), [])],
        object_groups=[
            ("shapes", [map_rect("floor", 96, 576, 48, 48, props=[("note", "first")]),
                        map_rect("odd", "12.9", 0, "48.5", 48, top=None, bottom=""),
                        map_slope("slope", 96, 576, 96, 48, 2, [(0, 48), (96, 0), (96, 48), (0, 48)])],
             None, [("group", "shapes")]),
            ("shifted", [map_rect("floor", 96, 576, 48, 48)], (1, 1), [])],
        postion_groups=[
            ("enemies", [map_position("enemy1", 192, 624, monster=3, props=[("aiType", "7")])], None,
             [("wave", "1")]),
            ("shifted", [map_position("enemy1", 192, 624, monster=3)], (1, 1), [])],
        props=[("kind", "base64"), ("stage", "test")]))

    out.write("map_tests/gzip.tmx", map_document(
        [tiles_a], [("ground", [], [("encoding", "base64"), ("compression", "gzip")],
                     map_tile_data(grid, "gzip"), [])],
        object_groups=[("collision", map_stage_objects(), None, [])],
        postion_groups=[("enemies", map_stage_positions(), None, [])],
        props=[("kind", "gzip")]))

    tsx = XmlWriter()
    map_tileset(tsx, MAP_TILES_B, "tiles_b.png", [(1, [("kind", "external")])])
    out.write("map_tests/tiles_b.tsx", tsx.bytes())
    ext_grid = map_stage_grid(first_gid=MAP_TILES_B["first_gid"])
    out.write("map_tests/external.tmx", map_document(
        [tiles_a, lambda x: x.leaf("tileset", None, [("firstgid", MAP_TILES_B["first_gid"]),
                                                      ("source", "tiles_b.tsx")])],
        [("ground", [], [("encoding", "base64"), ("compression", "gzip")], map_tile_data(ext_grid, "gzip"), [])],
        object_groups=[("collision", map_stage_objects(), None, [])],
        props=[("kind", "external")]))
