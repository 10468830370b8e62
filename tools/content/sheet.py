"""Sprite sheets: frames packed into one atlas picture plus the property list naming them.

Sprite-sheet property list read by the engine
---------------------------------------------
An XML property list 1.0 (<plist version="1.0">) whose root <dict> holds:

    "frames"    dict: frame name (e.g. "test_red_0001.png") -> dict with
        "frame"            string "{{x,y},{w,h}}"  the frame's rectangle in the atlas,
                           in pixels, x right and y down from the atlas's top-left
        "offset"           string "{x,y}"  offset of the trimmed frame's centre from
                           the untrimmed picture's centre, x right and y UP
        "rotated"          <true/> or <false/>  true would mean the frame is stored
                           rotated 90 degrees clockwise in the atlas; always false here
        "sourceColorRect"  string "{{x,y},{w,h}}"  the trimmed rectangle inside the
                           untrimmed picture, y down from its top-left
        "sourceSize"       string "{w,h}"  the untrimmed picture's size
    "metadata"  dict:
        "format"           integer 2
        "textureFileName"  string, the atlas picture's file name (same folder)
        "size"             string "{W,H}", the atlas size in pixels

Keys appear in this order; frames are sorted by name. Numbers inside the strings are
integers (a real such as "0.5" only where a trimmed offset is odd). For a frame of
size (w,h) at (sx,sy) inside a source of size (W,H):
    offset = (sx + w/2 - W/2, H/2 - (sy + h/2))
An untrimmed frame has offset {0,0}, sourceColorRect {{0,0},{w,h}}, sourceSize {w,h}.
"""

import math
import os
from xml.sax.saxutils import escape

from .picture import CLEAR, Canvas, png_bytes
from .xmldoc import number_text


class Frame:
    """One sheet frame: the kept (trimmed) picture of width x height drawn by draw.

    draw is a callable taking a Canvas of width x height, or a colour to fill it with.
    A trimmed frame gives source_size, the untrimmed picture's size, and source_pos,
    where the kept rectangle's top-left lies inside it (y down).
    """

    def __init__(self, name, width, height, draw, source_size=None, source_pos=(0, 0)):
        self.name = name
        self.width = width
        self.height = height
        self.draw = draw
        self.source_size = tuple(source_size) if source_size else (width, height)
        self.source_pos = tuple(source_pos)
        sx, sy = self.source_pos
        if sx < 0 or sy < 0 or sx + width > self.source_size[0] or sy + height > self.source_size[1]:
            raise ValueError("frame %s does not fit in its source size" % name)

    def render(self):
        canvas = Canvas(self.width, self.height)
        if callable(self.draw):
            self.draw(canvas)
        else:
            canvas.fill_rect(0, 0, self.width, self.height, self.draw)
        return canvas

    def offset(self):
        (sx, sy), (sw, sh) = self.source_pos, self.source_size
        return (sx + self.width / 2.0 - sw / 2.0, sh / 2.0 - (sy + self.height / 2.0))


def solid(colour):
    return lambda c: c.fill_rect(0, 0, c.width, c.height, colour)


def box(colour, thickness=2):
    return lambda c: c.outline_rect(0, 0, c.width, c.height, colour, thickness)


def disc(colour):
    return lambda c: c.fill_ellipse(0, 0, c.width, c.height, colour)


def _next_pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p


class PackedSheet:
    def __init__(self, atlas, places):
        self.atlas = atlas          # Canvas
        self.places = places        # frame name -> (frame, x, y), sorted by name


def pack_frames(frames, padding=2, power_of_two=True):
    """Shelf-packs the frames into one atlas, tallest first, padding pixels apart."""
    names = [f.name for f in frames]
    if len(set(names)) != len(names):
        raise ValueError("duplicate frame names in a sheet")
    if not frames:
        raise ValueError("a sheet needs at least one frame")
    order = sorted(frames, key=lambda f: (-f.height, -f.width, f.name))
    widest = max(f.width for f in frames)
    area = sum((f.width + padding) * (f.height + padding) for f in frames)
    shelf_width = max(widest, int(math.ceil(math.sqrt(area))))
    if power_of_two:
        shelf_width = _next_pow2(shelf_width)
    x = y = shelf_h = 0
    spots = {}
    for f in order:
        if x > 0 and x + f.width > shelf_width:
            x, y, shelf_h = 0, y + shelf_h + padding, 0
        spots[f.name] = (f, x, y)
        x += f.width + padding
        shelf_h = max(shelf_h, f.height)
    used_w = max(fx + f.width for f, fx, _ in spots.values())
    used_h = max(fy + f.height for f, _, fy in spots.values())
    if power_of_two:
        used_w, used_h = _next_pow2(used_w), _next_pow2(used_h)
    atlas = Canvas(used_w, used_h)
    for f, fx, fy in spots.values():
        atlas.blit(f.render(), fx, fy)
    return PackedSheet(atlas, {n: spots[n] for n in sorted(spots)})


def _pair(a, b):
    return "{%s,%s}" % (number_text(a), number_text(b))


def _rect(x, y, w, h):
    return "{%s,%s}" % (_pair(x, y), _pair(w, h))


def sheet_plist(sheet, texture_file_name):
    """The property-list value (see above) of a packed sheet."""
    frames = {}
    for name, (f, x, y) in sheet.places.items():
        frames[name] = {
            "frame": _rect(x, y, f.width, f.height),
            "offset": _pair(*f.offset()),
            "rotated": False,
            "sourceColorRect": _rect(f.source_pos[0], f.source_pos[1], f.width, f.height),
            "sourceSize": _pair(*f.source_size),
        }
    return {
        "frames": frames,
        "metadata": {
            "format": 2,
            "textureFileName": texture_file_name,
            "size": _pair(sheet.atlas.width, sheet.atlas.height),
        },
    }


def write_sheet(out, plist_path, frames, **pack_options):
    """Packs frames and writes plist_path plus the picture beside it (same stem, .png)."""
    sheet = pack_frames(frames, **pack_options)
    png_path = os.path.splitext(plist_path)[0] + ".png"
    out.write(png_path, png_bytes(sheet.atlas))
    out.write(plist_path, plist_bytes(sheet_plist(sheet, os.path.basename(png_path))))
    return sheet


# Property lists

def _plist_value(value, depth, lines):
    pad = "\t" * depth
    # bool before int: bool is a subclass of int.
    if isinstance(value, bool):
        lines.append(pad + ("<true/>" if value else "<false/>"))
    elif isinstance(value, int):
        lines.append("%s<integer>%d</integer>" % (pad, value))
    elif isinstance(value, float):
        if not math.isfinite(value):
            raise ValueError("property lists hold finite reals only")
        lines.append("%s<real>%s</real>" % (pad, repr(value)))
    elif isinstance(value, str):
        lines.append("%s<string>%s</string>" % (pad, escape(value)))
    elif isinstance(value, dict):
        lines.append(pad + "<dict>")
        for key, item in value.items():
            if not isinstance(key, str):
                raise TypeError("property-list keys are strings: %r" % (key,))
            lines.append("%s\t<key>%s</key>" % (pad, escape(key)))
            _plist_value(item, depth + 1, lines)
        lines.append(pad + "</dict>")
    elif isinstance(value, (list, tuple)):
        lines.append(pad + "<array>")
        for item in value:
            _plist_value(item, depth + 1, lines)
        lines.append(pad + "</array>")
    else:
        raise TypeError("no property-list form for %r" % (value,))


def plist_bytes(value):
    """XML property list 1.0 of value; dict keys keep their insertion order."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">']
    _plist_value(value, 0, lines)
    lines.append("</plist>")
    return ("\n".join(lines) + "\n").encode("utf-8")


# Frames cut from whole pictures

def crop_frame(name, canvas):
    """A trimmed Frame of the canvas's drawn part (its untrimmed size is the canvas's)."""
    stride = canvas.width * 4
    rows = [r for r in range(canvas.height) if any(canvas.pixels[r * stride + 3:(r + 1) * stride:4])]
    if not rows:
        # Nothing drawn: keep one clear pixel so the frame still has the full size.
        return Frame(name, 1, 1, CLEAR, source_size=(canvas.width, canvas.height))
    left, right = canvas.width, 0
    for r in rows:
        alpha = bytes(canvas.pixels[r * stride + 3:(r + 1) * stride:4])
        left = min(left, len(alpha) - len(alpha.lstrip(b"\0")))
        right = max(right, len(alpha.rstrip(b"\0")))
    top, bottom = rows[0], rows[-1] + 1
    kept = Canvas(right - left, bottom - top)
    for r in range(top, bottom):
        s = r * stride + left * 4
        d = (r - top) * kept.width * 4
        kept.pixels[d:d + kept.width * 4] = canvas.pixels[s:s + kept.width * 4]
    return Frame(name, kept.width, kept.height, lambda c, src=kept: c.blit(src, 0, 0),
                 source_size=(canvas.width, canvas.height), source_pos=(left, top))


def canvas_frame(name, canvas):
    return Frame(name, canvas.width, canvas.height, lambda c, src=canvas: c.blit(src, 0, 0))
