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

import os

from .boss_art import boss_sheets
from .character_art import character_sheets
from .databases import build_databases
from .effect_art import effect_sheets
from .engine_content import build_engine
from .maps import build_stage_maps
from .output import Output
from .reader_maps import build_maps
from .sheet import write_sheet
from .sounds import build_sounds
from .tiled_maps import build_tiled_maps
from .ui import build_ui


def game_sheets():
    """Sheet path -> its frames, for every sheet the game loads."""
    sheets = {}
    sheets.update(character_sheets())
    sheets.update(effect_sheets())
    sheets.update(boss_sheets())
    return sheets


def build_sheets(out):
    for path, frames in sorted(game_sheets().items()):
        write_sheet(out, path, frames)


BUILDERS = [build_engine, build_databases, build_maps, build_tiled_maps, build_stage_maps, build_ui, build_sounds, build_sheets]


def generate(root):
    os.makedirs(root, exist_ok=True)
    out = Output(root)
    for build in BUILDERS:
        build(out)
    return out
