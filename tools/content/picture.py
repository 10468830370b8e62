"""RGBA pictures drawn from plain shapes, and their PNG encoding.

Canvas, rgba        RGBA picture with fill/outline rect, ellipse, circle, blit
fill_triangle       filled triangle on a canvas
png_bytes           PNG encoder (8-bit RGBA, filter 0, zlib)
"""

import math
import struct
import zlib

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
CLEAR = (0, 0, 0, 0)


def rgba(colour):
    """Accept (r,g,b) or (r,g,b,a); opaque when alpha is left out."""
    if len(colour) == 3:
        return (colour[0], colour[1], colour[2], 255)
    return tuple(colour)


class Canvas:
    """An RGBA picture. Drawing replaces pixels (no blending) and clips to the picture."""

    def __init__(self, width, height, fill=CLEAR):
        if width <= 0 or height <= 0:
            raise ValueError("picture size must be positive: %dx%d" % (width, height))
        self.width = width
        self.height = height
        self.pixels = bytearray(bytes(rgba(fill))) * (width * height)  # a bytearray repeats much faster than bytes

    def get(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.pixels[i:i + 4])

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 4
            self.pixels[i:i + 4] = bytes(rgba(colour))

    def _hspan(self, x0, x1, y, ink):
        # Fills [x0, x1) of row y (in range) with the pixel bytes ink, clipped in x.
        x0, x1 = max(x0, 0), min(x1, self.width)
        if x0 < x1:
            i = (y * self.width + x0) * 4
            self.pixels[i:i + (x1 - x0) * 4] = ink * (x1 - x0)

    def fill_rect(self, x, y, w, h, colour):
        x0, x1 = max(x, 0), min(x + w, self.width)
        if x0 >= x1:
            return
        span = bytes(rgba(colour)) * (x1 - x0)
        pixels, stride = self.pixels, self.width * 4
        for i in range(max(y, 0) * stride + x0 * 4, min(y + h, self.height) * stride, stride):
            pixels[i:i + len(span)] = span

    def outline_rect(self, x, y, w, h, colour, thickness=1):
        t = min(thickness, (w + 1) // 2, (h + 1) // 2)
        self.fill_rect(x, y, w, t, colour)
        self.fill_rect(x, y + h - t, w, t, colour)
        self.fill_rect(x, y, t, h, colour)
        self.fill_rect(x + w - t, y, t, h, colour)

    def fill_ellipse(self, x, y, w, h, colour):
        """Fills the ellipse inscribed in the rectangle; a pixel is in when its centre is."""
        rx, ry = w / 2.0, h / 2.0
        cx, cy = x + rx, y + ry
        ink, pixels, width = bytes(rgba(colour)), self.pixels, self.width
        for row in range(max(y, 0), min(y + h, self.height)):
            dy = (row + 0.5 - cy) / ry
            if dy * dy > 1.0:
                continue
            half = rx * math.sqrt(1.0 - dy * dy)
            # Pixel columns whose centres lie within [cx - half, cx + half], clipped.
            x0 = max(math.ceil(cx - half - 0.5), 0)
            x1 = min(math.floor(cx + half - 0.5) + 1, width)
            if x0 < x1:
                i = (row * width + x0) * 4
                pixels[i:i + (x1 - x0) * 4] = ink * (x1 - x0)

    def fill_circle(self, cx, cy, r, colour):
        self.fill_ellipse(cx - r, cy - r, 2 * r, 2 * r, colour)

    def blit(self, src, x, y):
        """Copies src with its top-left at (x, y), clipped."""
        x0, x1 = max(x, 0), min(x + src.width, self.width)
        if x0 >= x1:
            return
        n = (x1 - x0) * 4
        source, pixels = src.pixels, self.pixels
        for row in range(max(-y, 0), min(src.height, self.height - y)):
            s = (row * src.width + (x0 - x)) * 4
            d = ((y + row) * self.width + x0) * 4
            pixels[d:d + n] = source[s:s + n]

    def stamp(self, src, x, y):
        """Copies the drawn (not fully clear) pixels of src with its top-left at (x, y), clipped."""
        source, pixels, w = src.pixels, self.pixels, src.width
        for i, alpha in enumerate(source[3::4]):
            if alpha:
                tx, ty = x + i % w, y + i // w
                if 0 <= tx < self.width and 0 <= ty < self.height:
                    d = (ty * self.width + tx) * 4
                    pixels[d:d + 4] = source[4 * i:4 * i + 4]


def fill_triangle(c, p0, p1, p2, colour):
    """Fills the triangle whose corners are given (pixel centres inside are in)."""
    ys = [p[1] for p in (p0, p1, p2)]
    ink = bytes(rgba(colour))
    for row in range(max(0, int(min(ys))), min(c.height, int(math.ceil(max(ys))) + 1)):
        y = row + 0.5
        xs = []
        for (ax, ay), (bx, by) in ((p0, p1), (p1, p2), (p2, p0)):
            if (ay <= y < by) or (by <= y < ay):
                xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
        if len(xs) >= 2:
            c._hspan(int(math.ceil(min(xs) - 0.5)), int(math.floor(max(xs) - 0.5)) + 1, row, ink)


def _png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def png_bytes(canvas):
    """PNG file of the canvas: 8-bit RGBA, no interlace, filter 0 on every row."""
    stride = canvas.width * 4
    raw = bytearray()
    for row in range(canvas.height):
        raw.append(0)
        raw += canvas.pixels[row * stride:(row + 1) * stride]
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _png_chunk(b"IHDR", header)
            + _png_chunk(b"IDAT", zlib.compress(raw, 9)) + _png_chunk(b"IEND", b""))
