"""Small maps in the form the Tiled map editor saves them, under tiled_tests/: the maps in
one folder, their tilesets as external ".tsx" files in a sibling folder named with "..",
tile layers compressed with zlib (the editor's default) and gzip or left as plain base64,
a version other than "1.0", and the editor's extra attributes (ids, tile counts, columns,
picture sizes) that the reader passes over.

    tiled_tests/tilesets/terrain.tsx/.png   32 tiles of 16x16 in 8 columns
    tiled_tests/tilesets/props.tsx/.png     6 tiles of 16x16 in 3 columns, margin 1, spacing 2
    tiled_tests/maps/meadow.tmx             20x12; a zlib, a gzip and a plain base64 layer over
                                            both tilesets (each layer's GIDs within one), the
                                            highest tile of each used, objects
    tiled_tests/maps/cave.tmx               9x7; one zlib layer over the terrain tileset only

The map reader's tests decode these files themselves (zlib directly) and compare.
"""

import base64
import struct
import zlib

from .picture import png_bytes
from .reader_maps import map_tileset_picture

TILE = 16
TERRAIN = dict(name="terrain", columns=8, rows=4, margin=0, spacing=0)
PROPS = dict(name="props", columns=3, rows=2, margin=1, spacing=2)
EDITOR = 'version="1.10" tiledversion="1.10.2"'


def picture_size(info):
    width = 2 * info["margin"] + info["columns"] * TILE + (info["columns"] - 1) * info["spacing"]
    height = 2 * info["margin"] + info["rows"] * TILE + (info["rows"] - 1) * info["spacing"]
    return width, height


def tsx(info, tile_props=()):
    width, height = picture_size(info)
    count = info["columns"] * info["rows"]
    spacing = ' spacing="%d"' % info["spacing"] if info["spacing"] else ""
    margin = ' margin="%d"' % info["margin"] if info["margin"] else ""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tileset %s name="%s" tilewidth="%d" tileheight="%d"%s%s tilecount="%d" columns="%d">'
             % (EDITOR, info["name"], TILE, TILE, spacing, margin, count, info["columns"]),
             ' <image source="%s.png" width="%d" height="%d"/>' % (info["name"], width, height)]
    for tile_id, name, value in tile_props:
        lines += [' <tile id="%d">' % tile_id, '  <properties>',
                  '   <property name="%s" value="%s"/>' % (name, value), '  </properties>', ' </tile>']
    lines.append('</tileset>')
    return ("\n".join(lines) + "\n").encode("utf-8")


def layer_text(grid, compression):
    """Base64 of the GIDs on one line between the editor's line breaks."""
    raw = b"".join(struct.pack("<I", gid) for row in grid for gid in row)
    if compression == "zlib":
        raw = zlib.compress(raw, 9)
    elif compression == "gzip":
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)  # no time stamp: the bytes never change
        raw = packer.compress(raw) + packer.flush()
    return "\n   " + base64.b64encode(raw).decode("ascii") + "\n  "


def layer(layer_id, name, grid, compression):
    comp = ' compression="%s"' % compression if compression else ""
    return (' <layer id="%d" name="%s" width="%d" height="%d">\n  <data encoding="base64"%s>%s</data>\n </layer>'
            % (layer_id, name, len(grid[0]), len(grid), comp, layer_text(grid, compression)))


def tmx(width, height, tilesets, layers, objects):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<map %s orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
             'tilewidth="%d" tileheight="%d" infinite="0" nextlayerid="%d" nextobjectid="%d">'
             % (EDITOR, width, height, TILE, TILE, len(layers) + 2, len(objects) + 1)]
    for first_gid, info in tilesets:
        lines.append(' <tileset firstgid="%d" source="../tilesets/%s.tsx"/>' % (first_gid, info["name"]))
    lines += layers
    if objects:
        lines.append(' <objectgroup id="%d" name="Collision">' % (len(layers) + 1))
        for n, (name, x, y, w, h) in enumerate(objects, 1):
            lines.append('  <object id="%d" name="%s" x="%d" y="%d" width="%d" height="%d"/>' % (n, name, x, y, w, h))
        lines.append(' </objectgroup>')
    lines.append('</map>')
    return ("\n".join(lines) + "\n").encode("utf-8")


def meadow_layers():
    """Ground over terrain (GIDs 1-32), decor over props (33-38), detail over terrain."""
    w, h = 20, 12
    ground = [[0] * w for _ in range(h)]
    for col in range(w):
        ground[h - 1][col] = 1 + col % 8
        ground[h - 2][col] = 9 + col % 8
    for row in range(h - 2):
        ground[row][0] = 17 + row % 8
    ground[0][w - 1] = 32  # the tileset's last tile
    decor = [[0] * w for _ in range(h)]
    for n, col in enumerate(range(2, 20, 3)):
        decor[h - 3][col] = 33 + n % 6
    decor[3][5] = 38  # the last tile of the second tileset
    detail = [[0] * w for _ in range(h)]
    for col in range(4, 9):
        detail[6][col] = 21 + col  # terrain 25-29
    return w, h, ground, decor, detail


def cave_grid():
    w, h = 9, 7
    return [[(1 + (x * 5 + y * 3) % 32) if (x + y) % 3 else 0 for x in range(w)] for y in range(h)]


def build_tiled_maps(out):
    for info, seed in ((TERRAIN, 4), (PROPS, 5)):
        out.write("tiled_tests/tilesets/%s.png" % info["name"], png_bytes(map_tileset_picture(seed=seed, tile=TILE, **info)))
    out.write("tiled_tests/tilesets/terrain.tsx", tsx(TERRAIN, [(31, "kind", "last")]))
    out.write("tiled_tests/tilesets/props.tsx", tsx(PROPS, [(0, "kind", "flower")]))

    w, h, ground, decor, detail = meadow_layers()
    out.write("tiled_tests/maps/meadow.tmx", tmx(
        w, h, [(1, TERRAIN), (33, PROPS)],
        [layer(1, "Ground", ground, "zlib"), layer(2, "Decor", decor, "gzip"), layer(3, "Detail", detail, None)],
        [("floor", 0, (h - 2) * TILE, w * TILE, 2 * TILE), ("wall", 0, 0, TILE, (h - 2) * TILE)]))
    cave = cave_grid()
    out.write("tiled_tests/maps/cave.tmx", tmx(len(cave[0]), len(cave), [(1, TERRAIN)],
                                               [layer(1, "Rock", cave, "zlib")], []))
