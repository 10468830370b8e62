"""Stage maps in the TMX 1.0 subset the map reader accepts: tile layers, tilesets, floor,
wall and slope objects, enemy spawn positions, properties.

Every map is 14x14 tiles of 48 pixels (672 pixels high). Object and position coordinates
are file pixels, y down from the map's top edge; the reader flips them.
"""

import base64
import struct
import zlib

from .xmldoc import XmlWriter

MAP_TILE = 48
MAP_SIZE = 14


def map_tile_data(grid, compression=None):
    """Base64 text of the grid's GIDs (32-bit little-endian), gzip-compressed on request,
    wrapped and indented as map editors write it."""
    raw = b"".join(struct.pack("<I", gid) for row in grid for gid in row)
    if compression == "gzip":
        # wbits 31: a gzip stream; zlib writes no time stamp, so the bytes never change.
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)
        raw = packer.compress(raw) + packer.flush()
    text = base64.b64encode(raw).decode("ascii")
    lines = [text[i:i + 76] for i in range(0, len(text), 76)]
    return "\n\t\t\t" + "\n\t\t\t".join(lines) + "\n\t\t"


def map_properties(x, props):
    if props:
        with x.element("properties"):
            for name, value in props:
                x.leaf("property", None, [("name", name), ("value", value)])


def map_tileset(x, info, image, tiles_props=()):
    with x.element("tileset", [("firstgid", info["first_gid"]), ("name", info["name"]),
                               ("tilewidth", MAP_TILE), ("tileheight", MAP_TILE),
                               ("spacing", info["spacing"]), ("margin", info["margin"])]):
        width = 2 * info["margin"] + info["columns"] * MAP_TILE + (info["columns"] - 1) * info["spacing"]
        height = 2 * info["margin"] + info["rows"] * MAP_TILE + (info["rows"] - 1) * info["spacing"]
        x.leaf("image", None, [("source", image), ("width", width), ("height", height)])
        for tile_id, props in tiles_props:
            with x.element("tile", [("id", tile_id)]):
                map_properties(x, props)


def map_rect(name, x, y, w, h, top=1, bottom=0, left=0, right=0, props=()):
    """An object: a floor (top) or wall (left/right) rectangle, file pixels, y down.
    A flag given as None is left out."""
    attrs = [("name", name), ("type", "rect"), ("x", x), ("y", y), ("width", w), ("height", h),
             ("top", top), ("bottom", bottom), ("left", left), ("right", right)]
    return [(k, v) for k, v in attrs if v is not None], props


def map_slope(name, x, y, w, h, kind, points, props=()):
    """A slope object: kind 1 or 2, four corner points relative to its top-left (y down)."""
    attrs, _ = map_rect(name, x, y, w, h, top=1)
    attrs.append(("rectType", kind))
    for n, (px, py) in enumerate(points):
        attrs += [("ptX%d" % n, px), ("ptY%d" % n, py)]
    attrs += [("rectWidth", w), ("rectHeight", h)]
    return attrs, props


def map_position(name, x, y, monster, direction=0, ai=1, pattern=1, props=()):
    """An enemy spawn position, file pixels, y down; the game reads the behaviour pattern
    as "aiType" + 1."""
    attrs = [("name", name), ("type", "enemy"), ("x", x), ("y", y), ("width", MAP_TILE), ("height", MAP_TILE),
             ("ai", ai), ("aiType", pattern - 1), ("aiType2", 0), ("directionType", direction),
             ("monsterType", monster)]
    return attrs, props


def map_group(x, tag, child, name, members, offset=None, props=()):
    attrs = [("name", name)]
    if offset:
        attrs += [("x", offset[0]), ("y", offset[1])]
    with x.element(tag, attrs):
        map_properties(x, props)
        for attrs, member_props in members:
            if member_props:
                with x.element(child, attrs):
                    map_properties(x, member_props)
            else:
                x.leaf(child, None, attrs)


def map_document(tilesets, layers, object_groups=(), postion_groups=(), props=()):
    """A TMX 1.0 map. tilesets: callables writing into the writer; layers: (name, attrs,
    data attrs, data text or callable, props); groups: (name, members, offset, props)."""
    x = XmlWriter()
    with x.element("map", [("version", "1.0"), ("orientation", "orthogonal"), ("width", MAP_SIZE),
                           ("height", MAP_SIZE), ("tilewidth", MAP_TILE), ("tileheight", MAP_TILE)]):
        map_properties(x, props)
        for write_tileset in tilesets:
            write_tileset(x)
        for name, attrs, data_attrs, data, layer_props in layers:
            with x.element("layer", [("name", name), ("width", MAP_SIZE), ("height", MAP_SIZE)] + list(attrs)):
                map_properties(x, layer_props)
                if callable(data):
                    with x.element("data", data_attrs):
                        data(x)
                else:
                    x.leaf("data", data, data_attrs)
        for name, members, offset, group_props in object_groups:
            map_group(x, "objectgroup", "object", name, members, offset, group_props)
        for name, members, offset, group_props in postion_groups:
            map_group(x, "postiongroup", "postion", name, members, offset, group_props)
    return x.bytes()
