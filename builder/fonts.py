"""The font container: TrueType fonts cut to the characters in use, each responsible for a range of characters."""

import io
import struct
from dataclasses import dataclass
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTFont

from builder.autohint import autohint
from builder.errors import BuildError

FONT_FOLDER = Path("/usr/share/fonts/truetype")
LATIN_FONT = FONT_FOLDER / "roboto/unhinted/RobotoCondensed-Regular.ttf"
KOREAN_FONT = FONT_FOLDER / "nanum/NanumBarunGothic.ttf"
CJK_FONT = FONT_FOLDER / "droid/DroidSansFallbackFull.ttf"

# Other drivers' texts are not known when the image is built, so these are always there: Latin-1, Cyrillic, and the
# dashes, quotation marks and signs that come with them.
ALWAYS_PRESENT = {*range(0x20, 0x7F), *range(0xA0, 0x100), *range(0x400, 0x460), *map(ord, "–—‘’“”„•…€№™")}
# The markers that switch between narrow and wide glyphs are never drawn.
WIDTH_MARKERS = {0xFFF0, 0xFFF1}


@dataclass(frozen=True)
class Range:
    first: int
    last: int
    font: Path
    hinted: bool = False


# The first range that holds a character serves it.
RANGES = (
    Range(0x0000, 0x218F, LATIN_FONT, hinted=True),
    Range(0x2190, 0x2DFF, KOREAN_FONT),  # arrows and shapes
    Range(0xAC00, 0xD7A3, KOREAN_FONT),
    Range(0x2E00, 0xFFEF, CJK_FONT),
)


def cut_font(entry: Range, characters: set[int]) -> bytes:
    font = TTFont(entry.font, recalcTimestamp=False)
    missing = sorted(characters - font.getBestCmap().keys())
    if missing:
        raise BuildError(f"{entry.font.name} lacks " + ", ".join(f"{chr(code)} (U+{code:04X})" for code in missing))
    options = subset.Options(hinting=False, layout_features=[], notdef_outline=True)
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "FFTM", "vhea", "vmtx"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)
    output = io.BytesIO()
    font.save(output)
    return autohint(output.getvalue()) if entry.hinted else output.getvalue()


def font_container(text: str) -> bytes:
    """A container that can draw every character of `text`."""
    characters = (set(map(ord, text)) | ALWAYS_PRESENT) - WIDTH_MARKERS
    faces = []
    for entry in RANGES:
        own = {code for code in characters if entry.first <= code <= entry.last}
        characters = characters - own
        if own:
            faces.append((entry.first, entry.last, cut_font(entry, own)))
    if characters:
        raise BuildError(f"no font serves U+{min(characters):04X}")
    return pack_container(faces)


def pack_container(faces: list[tuple[int, int, bytes]]) -> bytes:
    """Each face is its first character, its last and its TrueType file."""
    header = b"$FONTS" + struct.pack("<H", len(faces))
    record = struct.Struct("<IIHH")
    offset = len(header) + record.size * len(faces)
    for first, last, font in faces:
        header += record.pack(offset, len(font), first, last)
        offset += len(font)
    return header + b"".join(font for *_, font in faces)
