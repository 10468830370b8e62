"""The content tree the game and the engine's tests read, drawn from plain shapes
(Python 3 standard library only).

The output is deterministic: no timestamps, no unseeded randomness, fixed dictionary and
packing orders. A file is rewritten only when its bytes change, so a rebuild over an
existing tree leaves it untouched.

Content tree (paths relative to the output folder) and the module that makes it
-------------------------------------------------------------------------------
    engine/...            engine_content  the engine's test sheet, picture, tone, digits
    *.xml                 databases       the five XML databases
    map_tests/...         reader_maps     small maps exercising the map reader
    tiled_tests/...       tiled_maps      maps as the map editor saves them (external tilesets)
    TileMaps/...          maps            the fifty stage maps and their pictures
    Ui/...                ui              every interface picture
    Images/...            ui              the on-screen controls
    Sounds/...            sounds          every music and effect file
    zwoptex/<sheet>.*     character_art   a sheet per character kind (kinds.KINDS)
                          effect_art      the effect, thorn and item sheets
                          boss_art        the five boss sheets

Writers that rarely change: picture (Canvas, PNG), font, sheet (packing, property lists),
audio (the chip synthesiser, WAV, MP3 through lame), xmldoc (XML), dbfile (database
files), tmx (stage-map files), output (the tree on disk). Shared content tables: palette
(colours), names (frame names), kinds (one record per character kind: database record,
frame delays and sheet).
"""

import multiprocessing
import os

from . import sounds
from .boss_art import boss_sheets
from .character_art import character_sheets
from .databases import build_databases
from .effect_art import effect_sheets
from .engine_content import build_engine
from .maps import build_stage_map, build_stage_maps, build_stage_tiles, stage_layouts
from .output import Output
from .picture import png_bytes
from .reader_maps import build_maps
from .sheet import write_sheet
from .sounds import build_sounds
from .tiled_maps import build_tiled_maps
from .ui import UI_GROUPS, build_ui

# Files other than the generator's own modules that it reads.
INPUTS = list(sounds.NAME_SOURCES)


def game_sheets():
    """Sheet path -> what makes its frames, for every sheet the game loads."""
    sheets = {}
    sheets.update(character_sheets())
    sheets.update(effect_sheets())
    sheets.update(boss_sheets())
    return sheets


def build_sheets(out):
    for path, frames in sorted(game_sheets().items()):
        write_sheet(out, path, frames())


BUILDERS = [build_engine, build_databases, build_maps, build_tiled_maps, build_stage_maps, build_ui, build_sounds, build_sheets]


# The parallel run: each piece writes files of its own.

def _whole(out, build):
    build(out)


def _ui_group(out, group):
    for path, canvas in sorted(UI_GROUPS[group]().items()):
        out.write(path, png_bytes(canvas))


def _sound(out, path):
    out.write(path, sounds.render(path))


def _sheet(out, path):
    write_sheet(out, path, game_sheets()[path]())


def _pieces():
    """(function, argument) of each piece, the longest kinds first (the tunes take the
    longest), so that no long piece starts last and the workers finish together."""
    tunes = set(sounds.MUSIC_FILES)
    return ([(_sound, path) for path in sounds.SOUND_FILES if path in tunes]
            + [(_ui_group, group) for group in range(len(UI_GROUPS))]
            + [(_sheet, path) for path in sorted(game_sheets())]
            + [(build_stage_map, level) for level in sorted(stage_layouts())]
            + [(_sound, path) for path in sounds.SOUND_FILES if path not in tunes]
            + [(_whole, build) for build in (build_engine, build_databases, build_maps, build_tiled_maps,
                                             build_stage_tiles)])


def _run_piece(task):
    root, (function, argument) = task
    out = Output(root)
    function(out, argument)
    return out.written, out.unchanged


def generate(root, workers=1):
    """Writes the tree under root; with workers > 1 its pieces are made by that many
    processes (the same bytes)."""
    os.makedirs(root, exist_ok=True)
    out = Output(root)
    if workers <= 1:
        for build in BUILDERS:
            build(out)
        return out
    sounds.check_sources()
    tasks = [(out.root, piece) for piece in _pieces()]
    with multiprocessing.get_context("fork").Pool(workers) as pool:
        for written, unchanged in pool.imap_unordered(_run_piece, tasks):
            out.written.extend(written)
            out.unchanged.extend(unchanged)
    out.written.sort()
    out.unchanged.sort()
    return out
