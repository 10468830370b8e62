"""The engine's own test content under engine/: a small sheet, a banded picture, a tone
and a digit character map."""

from .audio import tone, wav_bytes
from .font import draw_text, text_size
from .palette import BLUE, DARK_RED, GREEN, RED, YELLOW
from .picture import WHITE, Canvas, png_bytes
from .sheet import Frame, box, disc, write_sheet

CHARMAP_CELL = (18, 26)
CHARMAP_SCALE = 3


def engine_test_frames():
    return [
        Frame("test_red_0001.png", 32, 32, RED),
        Frame("test_red_0002.png", 32, 32, DARK_RED),
        Frame("test_green_0001.png", 16, 48, GREEN),
        Frame("test_blue_0001.png", 48, 16, BLUE),
        Frame("test_box_0001.png", 24, 24, box(WHITE)),
        # Trimmed: 20x20 kept at (10,8) of a 32x32 source, so offset {4,-2} (x and y differ in sign).
        Frame("test_ball_0001.png", 20, 20, disc(YELLOW), source_size=(32, 32), source_pos=(10, 8)),
    ]


def charmap(chars, colour=WHITE):
    """One row of CHARMAP_CELL cells, each glyph scaled and centred in its cell."""
    cw, ch = CHARMAP_CELL
    gw, gh = text_size("0", CHARMAP_SCALE)
    canvas = Canvas(cw * len(chars), ch)
    for i, c in enumerate(chars):
        draw_text(canvas, i * cw + (cw - gw) // 2, (ch - gh) // 2, c, colour, CHARMAP_SCALE)
    return canvas


def build_engine(out):
    write_sheet(out, "engine/test_sheet.plist", engine_test_frames())

    bands = Canvas(64, 32)
    for i, colour in enumerate((RED, GREEN, BLUE, WHITE)):
        bands.fill_rect(i * 16, 0, 16, 32, colour)
    out.write("engine/test_picture.png", png_bytes(bands))

    out.write("engine/test_tone.wav", wav_bytes(tone(440.0, 0.1)))
    out.write("engine/charmap_digits.png", png_bytes(charmap("0123456789")))
