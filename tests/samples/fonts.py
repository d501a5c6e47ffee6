"""Font containers: one of plain blocks, whose measures the text tests know by heart, a small cut of the real fonts, and
blocks whose control value table is too short to hold one value."""

import io
import string
import sys
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables.DefaultTable import DefaultTable

from builder.fonts import RANGES, cut_font, pack_container

UNITS_PER_PIXEL = 64  # at a size of 16

# In pixels: the advance, then the left, bottom, right and top of the block.
MISSING = (5, 0, 0, 4, 4)
LATIN = {letter: (8, 1, 0, 7, 10) for letter in string.ascii_letters + string.digits} | {
    " ": (4,),
    ".": (2, 0, 0, 1, 1),
    "g": (8, 1, -3, 7, 7),
    "^": (8, 1, 0, 7, 20),
}
EAST_ASIAN = {"語": (16, 1, -1, 15, 13)}


def block_glyph(*edges):
    pen = TTGlyphPen(None)
    if edges:
        left, bottom, right, top = (edge * UNITS_PER_PIXEL for edge in edges)
        pen.moveTo((left, bottom))
        for corner in (left, top), (right, top), (right, bottom):
            pen.lineTo(corner)
        pen.closePath()
    return pen.glyph()


def block_font(blocks, control_values=None):
    named = {".notdef": MISSING} | {f"uni{ord(character):04X}": block for character, block in blocks.items()}
    builder = FontBuilder(16 * UNITS_PER_PIXEL)
    builder.updateHead(created=0, modified=0)
    builder.setupGlyphOrder(list(named))
    builder.setupCharacterMap(dict(zip(map(ord, blocks), list(named)[1:])))
    builder.setupGlyf({name: block_glyph(*block[1:]) for name, block in named.items()})
    builder.setupHorizontalMetrics(
        {name: [n * UNITS_PER_PIXEL for n in (*block, 0)[:2]] for name, block in named.items()}
    )
    builder.setupHorizontalHeader()
    builder.setupPost()
    if control_values is not None:
        builder.font["cvt "] = DefaultTable("cvt ")
        builder.font["cvt "].data = control_values
    output = io.BytesIO()
    builder.save(output)
    return output.getvalue()


def main(folder):
    folder.mkdir(parents=True, exist_ok=True)
    blocks = [(0x20, 0x7E, block_font(LATIN)), (0x3000, 0x9FFF, block_font(EAST_ASIAN))]
    (folder / "blocks.bin").write_bytes(pack_container(blocks))
    cuts = zip((RANGES[0], RANGES[-1]), ("Ag éЖ", "語"))
    real = [(entry.first, entry.last, cut_font(entry, set(map(ord, text)))) for entry, text in cuts]
    (folder / "real.bin").write_bytes(pack_container(real))
    (folder / "short_control_values.bin").write_bytes(pack_container([(0x20, 0x7E, block_font(LATIN, b"\0"))]))


if __name__ == "__main__":
    main(Path(sys.argv[1]) / "font_container")
